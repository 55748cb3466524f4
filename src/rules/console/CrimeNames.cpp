/*
 * Turns crimes and legal reputation numbers into the words and text keys that the console commands
 * print.
 */
#include "rules/console/CrimeNames.h"

#include <array>

namespace km {

std::string CrimeName(Crimes crime)
{
    // A name's position is the crime's number, so the order must follow the enumeration: 5 gives
    // "Murder".
    static constexpr std::array<const char*, 16> names = {
        "None",         "Attempted_Breaking_And_Entering", "Trespassing", "Breaking_And_Entering",
        "Assault",      "Murder",                          "Tax_Evasion", "Criminal_Conspiracy",
        "Vagrancy",     "Smuggling",                       "Piracy",      "High_Treason",
        "Pickpocketing", "Theft",                          "Treason",     "LoanDefault"};
    const auto index = static_cast<int32_t>(crime);
    // Tested before the array is read, so 16 comes back as "16" and -1 as "-1".
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return std::to_string(index);
    return names[index];
}

// The first matching test wins, so the limits must stay in falling order. Both sides mirror each
// other: 80 is still "esteemed" and 81 "revered", while -80 is still "pondScum" and -81 "hated".
const char* LegalStandingKey(int32_t r)
{
    if (r > 80)
        return "revered";
    if (r > 60)
        return "esteemed";
    if (r > 40)
        return "honored";
    if (r > 20)
        return "admired";
    if (r > 10)
        return "respected";
    if (r > 0)
        return "dependable";
    if (r == 0)
        return "aCommonCitizen";
    if (r >= -10)
        return "undependable";
    if (r >= -20)
        return "aScoundrel";
    if (r >= -40)
        return "aCriminal";
    if (r >= -60)
        return "aVillain";
    if (r >= -80)
        return "pondScum";
    return "hated";
}

} // namespace km
