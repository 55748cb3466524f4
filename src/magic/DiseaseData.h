#pragma once

#include <cstdint>

namespace km {

// The classic numbers of one disease: which attributes and vitals it drains
// daily (1 or 0), the range of the daily amount and of the days its
// symptoms last (255 as the minimum: it never ends by itself).
struct DiseaseData
{
    uint8_t STR = 0, INT = 0, WIL = 0, AGI = 0, END = 0, PER = 0, SPD = 0, LUC = 0;
    uint8_t HEA = 0, FAT = 0, SPL = 0;
    uint8_t minDamage = 0, maxDamage = 0;
    uint8_t daysOfSymptomsMin = 0, daysOfSymptomsMax = 0;

    DiseaseData() = default;
    DiseaseData(uint8_t str, uint8_t intelligence, uint8_t wil, uint8_t agi, uint8_t end, uint8_t per, uint8_t spd,
                uint8_t luc, uint8_t hea, uint8_t fat, uint8_t spl, uint8_t minDamage, uint8_t maxDamage,
                uint8_t daysOfSymptomsMin, uint8_t daysOfSymptomsMax)
        : STR(str), INT(intelligence), WIL(wil), AGI(agi), END(end), PER(per), SPD(spd), LUC(luc), HEA(hea),
          FAT(fat), SPL(spl), minDamage(minDamage), maxDamage(maxDamage), daysOfSymptomsMin(daysOfSymptomsMin),
          daysOfSymptomsMax(daysOfSymptomsMax)
    {
    }

    bool operator==(const DiseaseData&) const = default;
};

} // namespace km
