/*
 * Names the values a record's leading type byte can hold; SaveTree uses them to choose the class
 * that parses a record and to search the tree. The numbers are those stored in the file, so they
 * must not change. They have gaps (21, 47 to 50, 55 to 63), and a byte that falls in one is still
 * cast to this type, so a switch needs a default.
 */
#pragma once

#include <cstdint>

namespace km {

// The type byte of a classic save-tree record.
enum class RecordTypes : int32_t
{
    Null = 0,
    World = 1,
    Item = 2,
    Character = 3,
    CharacterPositionRecord = 4,
    CharacterCamera = 5,
    Interactable3dObject = 6,
    Light = 7,
    NPCFlat = 8,
    Spell = 9,
    GuildMembership = 10,
    DiseaseOrPoison = 11,
    UnusedClass = 12,
    UnusedKeyword = 13,
    QBNData = 14,
    UnusedKeyHolder = 15,
    QuestHolder = 16,
    UnusedNPC = 17,
    EnemyMobile = 18,
    Trap = 19,
    TrappedSoul = 20,
    SpellcastingCreatureListHead = 22,
    Options = 23,
    Logbook = 24,
    BankAccount = 25,
    UnusedBankInfo = 26,
    UnusedSafetyBox = 27,
    OldClass = 28,
    OldGuild = 29,
    UnusedBless = 30,
    Potion = 31,
    Door = 32,
    Treasure = 33,
    Marker = 34,
    UnusedRumor = 35,
    Goods = 36,
    UnusedDeed = 37,
    House = 38,
    NonWorld = 39,
    RegionMark = 40,
    NPCMark = 41,
    OneShot = 42,
    MysteryRecord2 = 43,
    Corpse = 44,
    NPC = 45,
    GenericNPC = 46,
    DungeonAutomapData = 51,
    Container = 52,
    NPCMobile = 53,
    ItemLeftForRepair = 54,
    TavernRoom = 64,
    QuestNPC = 65,
};

} // namespace km
