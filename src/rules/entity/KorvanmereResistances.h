#pragma once

#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>
#include <span>

namespace km {

// The five resistances of a living thing, indexed by KMCareer::Elements:
// permanent values (0 for a new record) and the live modifiers that effects
// hand over whole; the live value is their sum. Main thread only.
class KorvanmereResistances
{
public:
    static constexpr int32_t Count = 5;

    int32_t Fire = 0;
    int32_t Frost = 0;
    int32_t DiseaseOrPoison = 0;
    int32_t Shock = 0;
    int32_t Magic = 0;
    // Live modifier of each resistance.
    std::array<int32_t, Count> mods{};

    // Every permanent value 0, no modifiers.
    void SetDefaults();
    // Takes the other's permanent values; the modifiers stay.
    void Copy(const KorvanmereResistances& other);

    // 0 for an element or index outside 0..4.
    int32_t GetPermanentResistanceValue(KMCareer::Elements resistance) const;
    int32_t GetPermanentResistanceValue(int32_t index) const;
    // An element or index outside 0..4 changes nothing.
    void SetPermanentResistanceValue(KMCareer::Elements resistance, int32_t value);
    void SetPermanentResistanceValue(int32_t index, int32_t value);
    // Permanent plus modifier; 0 for an element or index outside 0..4.
    int32_t GetLiveResistanceValue(KMCareer::Elements resistance) const;
    int32_t GetLiveResistanceValue(int32_t index) const;

    int32_t LiveFire() const { return GetLiveResistanceValue(KMCareer::Elements::Fire); }
    int32_t LiveFrost() const { return GetLiveResistanceValue(KMCareer::Elements::Frost); }
    int32_t LiveDiseaseOrPoison() const { return GetLiveResistanceValue(KMCareer::Elements::DiseaseOrPoison); }
    int32_t LiveShock() const { return GetLiveResistanceValue(KMCareer::Elements::Shock); }
    int32_t LiveMagic() const { return GetLiveResistanceValue(KMCareer::Elements::Magic); }
    int32_t PermanentFire() const { return Fire; }
    int32_t PermanentFrost() const { return Frost; }
    int32_t PermanentDiseaseOrPoison() const { return DiseaseOrPoison; }
    int32_t PermanentShock() const { return Shock; }
    int32_t PermanentMagic() const { return Magic; }

    // Copies the first five modifiers. An array shorter than five changes
    // nothing and logs an error.
    void AssignMods(std::span<const int32_t> resistanceMods);

    bool operator==(const KorvanmereResistances&) const = default;

private:
    // The field of an element index (const or not); null outside 0..4.
    template <typename Self>
    static auto Slot(Self& self, int32_t index) -> decltype(&self.Fire);
};

} // namespace km
