#pragma once

#include <array>
#include <cstdint>

namespace km {

struct RegionDataRecord;

// The condition flags of a region record (the records hold 0..28 only;
// Condition29 has no slot).
enum class RegionDataFlags : int32_t
{
    WarBeginning = 0,
    WarOngoing = 1,
    WarWon = 2,
    WarLost = 3,
    PlagueBeginning = 4,
    PlagueOngoing = 5,
    PlagueEnding = 6,
    FamineBeginning = 7,
    FamineOngoing = 8,
    FamineEnding = 9,
    WitchBurnings = 10,
    CrimeWave = 11,
    NewRuler = 12,
    BadHarvest = 13,
    TGMInJail = 14,
    TGMSetFree = 15,
    TGMExecuted = 16,
    NewTGM = 17,
    PersecutedTemple = 18,
    PricesHigh = 19,
    PricesLow = 20,
    HappyHoliday = 21,
    ScaryHoliday = 22,
    HolyHoliday = 23,
    MadWizardNearby = 24,
    MadWizardDies = 25,
    Condition26 = 26,
    Condition27 = 27,
    Condition28 = 28,
    Condition29 = 29,
};

// The condition group (the Flags2 slot) of each flag 0..29: one flag of a
// group is on at a time.
inline constexpr std::array<uint8_t, 30> flagsToFlags2Map{0, 0, 0, 0, 1, 1,  1,  2,  2,  2,  6,  7,  8,  9, 3,
                                                          3, 3, 3, 10, 4, 4, 11, 12, 13, 5, 5, 0, 0, 0, 0};

// Switches one condition of one record (the player's TurnOnConditionFlag
// and TurnOffConditionFlag, for a record held anywhere): turning a flag on
// turns the rest of its group off when the group was on, and draws its
// value; a flag without a slot or value range changes nothing.
void TurnOnConditionFlag(RegionDataRecord& record, RegionDataFlags flag);
void TurnOffConditionFlag(RegionDataRecord& record, RegionDataFlags flag);

} // namespace km
