#pragma once

#include <cstdint>

namespace km {

// The standard services of guild halls and temples; a mod's own service is
// its NPC faction id instead (outside 0 to 19).
enum class GuildServices : int32_t
{
    Training = 0,
    Quests = 1,
    Repair = 2,
    Identify = 3,
    Donate = 4,
    CureDisease = 5,
    BuyPotions = 6,
    MakePotions = 7,
    BuySpells = 8,
    BuySpellsMages = 9,
    MakeSpells = 10,
    BuyMagicItems = 11,
    MakeMagicItems = 12,
    SellMagicItems = 13,
    Teleport = 14,
    VoraiSummoning = 15,
    Spymaster = 16,
    BuySoulgems = 17,
    ReceiveArmor = 18,
    ReceiveHouse = 19,
};

} // namespace km
