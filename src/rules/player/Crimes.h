/*
 * Lists the crimes and, in two parallel arrays, their names and reputation costs. A crime's number
 * is its position in both arrays, so the enum must stay gapless from 0 and a new crime needs an
 * entry at the same place in each array.
 */
#pragma once

#include <array>
#include <cstdint>

namespace km {

// The crimes the player can commit, and the legal reputation each costs.
enum class Crimes : int32_t
{
    None = 0,
    Attempted_Breaking_And_Entering = 1,
    Trespassing = 2,
    Breaking_And_Entering = 3,
    Assault = 4,
    Murder = 5,
    Tax_Evasion = 6,
    Criminal_Conspiracy = 7,
    Vagrancy = 8,
    Smuggling = 9,
    Piracy = 10,
    High_Treason = 11,
    Pickpocketing = 12,
    Theft = 13,
    Treason = 14,
    LoanDefault = 15,
};

// The crimes' member names in value order, as quest lines spell them.
constexpr std::array<const char*, 16> CrimeNames{"None",
                                                 "Attempted_Breaking_And_Entering",
                                                 "Trespassing",
                                                 "Breaking_And_Entering",
                                                 "Assault",
                                                 "Murder",
                                                 "Tax_Evasion",
                                                 "Criminal_Conspiracy",
                                                 "Vagrancy",
                                                 "Smuggling",
                                                 "Piracy",
                                                 "High_Treason",
                                                 "Pickpocketing",
                                                 "Theft",
                                                 "Treason",
                                                 "LoanDefault"};

// Indexed by the crime's value and stored as positive amounts to take away: Murder is 5 and entry
// 5 is 20, High_Treason is 11 and entry 11 is 75. None costs 0.
constexpr std::array<int16_t, 16> ReputationLossPerCrime{0, 10, 5, 10, 8, 20, 10, 2, 1, 2, 2, 75, 2, 8, 36, 10};

} // namespace km
