// Demo data for the classic tables: class files, monster
// careers, magic items and a stand-in executable holding the item table.
#include "DemoData.h"

#include "classic_data/tables/ItemsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/ItemTableWriter.h"
#include "fixtures/tables/MagicDefWriter.h"
#include "fixtures/tables/MonsterBsaWriter.h"

#include <fmt/format.h>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

// Writes one career file per index, CLASS00.CFG to CLASS17.CFG, then CLASS18.CFG for the watch.
// Indices below 6 are casters and the rest fighters, and that split drives the attributes, skills
// and flags below. Values come from the index alone, so repeated runs give the same careers.
void BuildClasses(const fs::path& dataFolder)
{
    // The position is the class number. kClasses in DemoText.cpp holds the same names in the same
    // order for text records 2100 + i and 4116 + i, so a change here must be made there too.
    const char* names[18] = {"Arcanist", "Runeblade", "Wayfarer", "Seer",     "Hedge Witch", "Alchemist",
                             "Lamplighter", "Skald",  "Cutpurse", "Scout",    "Duelist",     "Shade",
                             "Outrider", "Vanguard",  "Templar",  "Sellsword", "Warden",     "Champion"};
    for (int i = 0; i < 18; ++i)
    {
        const bool caster = i < 6;
        // The second argument runs from 8 to 10 for casters and from 14 to 20 for the others.
        KMCareer::CFGData cfg = fixtures::MakeCareer(names[i], static_cast<uint16_t>(caster ? 8 + i % 3 : 14 + i % 7),
                                                     50);
        cfg.Attributes = {static_cast<uint16_t>(caster ? 40 : 60), static_cast<uint16_t>(caster ? 65 : 40),
                          static_cast<uint16_t>(caster ? 60 : 45), 50, 50, 50, 50, 50};
        // Skills: casters lead with the magic schools, the others with weapons.
        const uint8_t first = static_cast<uint8_t>(caster ? 22 + i % 6 : 28 + i % 7);
        // Pointers to the twelve separate skill fields let one loop fill them in order of rank.
        uint8_t* skills[12] = {&cfg.PrimarySkill1, &cfg.PrimarySkill2, &cfg.PrimarySkill3, &cfg.MajorSkill1,
                               &cfg.MajorSkill2,   &cfg.MajorSkill3,   &cfg.MinorSkill1,   &cfg.MinorSkill2,
                               &cfg.MinorSkill3,   &cfg.MinorSkill4,   &cfg.MinorSkill5,   &cfg.MinorSkill6};
        // Steps of 3 reach at most 33, below the modulus 35, so a class never gets the same skill
        // twice. Class 0 starts at 22 and gets 22, 25, 28, 31, 34, then 37 wraps to 2.
        for (int s = 0; s < 12; ++s)
            *skills[s] = static_cast<uint8_t>((first + 3 * s) % 35);
        // Fixed point with 16 fraction bits: 0x4000 is a quarter, so class 2 gets 0x18000, or 1.5.
        cfg.AdvancementMultiplier = 0x10000 + static_cast<uint32_t>(i % 4) * 0x4000; // 1.0 to 1.75
        // The value goes in the high byte and the low byte stays zero. Class 3 gets 12 << 8 =
        // 0x0C00, and every non-caster 0x1000.
        cfg.AbilityFlagsAndSpellPointsBitfield = static_cast<uint16_t>((caster ? (i % 4) * 4 : 16) << 8);
        if (!caster)
            cfg.WeaponArmorShieldsBitfield = (i % 2) ? 0x010000u : 0;
        fixtures::WriteFile(dataFolder / fmt::format("CLASS{:02}.CFG", i), fixtures::EncodeCareerRecord(cfg));
    }
    // The city watch's class (number 18): sturdy fighters.
    KMCareer::CFGData watch = fixtures::MakeCareer("Watchman", 12, 50);
    watch.Attributes = {60, 40, 45, 50, 60, 40, 50, 50};
    fixtures::WriteFile(dataFolder / "CLASS18.CFG", fixtures::EncodeCareerRecord(watch));
}

// Builds all careers in memory first, because the archive is encoded and written in one go.
void BuildMonsters(const fs::path& dataFolder)
{
    const char* names[] = {"Cave Rat",    "Mire Imp",    "Dusk Bat",    "Grey Wolf",   "Marsh Hound",
                           "Stone Crab",  "Barrow Wight", "Thorn Sprite", "Bog Lurker", "Hill Giant",
                           "Ash Wraith",  "Frost Drake", "Copper Golem", "River Nymph", "Bone Walker"};
    std::vector<fixtures::MonsterEntry> monsters;
    // The game numbers monster careers 0 to 42; the demo gives each one a record.
    for (int i = 0; i < 43; ++i)
    {
        // Only the first 15 numbers have a name in the array; the test keeps the index inside it,
        // and number 15 becomes "Beast 15".
        const std::string name = i < 15 ? names[i] : fmt::format("Beast {}", i);
        KMCareer::CFGData cfg = fixtures::MakeCareer(name, static_cast<uint16_t>(4 + i), static_cast<uint16_t>(30 + i));
        // Barrow Wight, Ash Wraith and Bone Walker, by position in the names above; reordering the
        // names would move these traits to other monsters.
        if (i == 6 || i == 10 || i == 14)
        {
            cfg.ImmunityFlags = 1 | 4 | 64; // the undead ignore paralysis, poison and disease
            cfg.CriticalWeaknessFlags = 8;
        }
        monsters.push_back({i, cfg, 16});
    }
    fixtures::WriteFile(dataFolder / "MONSTER.BSA", fixtures::EncodeMonsterArchive(monsters));
}

void BuildMagicItems(const fs::path& dataFolder)
{
    using fixtures::MakeMagicItem;
    std::vector<MagicItemTemplate> items = {
        MakeMagicItem("Band of Quiet Steps", MagicItemTypes::RegularMagicItem, EnchantmentTypes::CastWhenHeld, 24),
        MakeMagicItem("Ember Wand", MagicItemTypes::RegularMagicItem, EnchantmentTypes::CastWhenUsed, 0),
        MakeMagicItem("Tideglass Amulet", MagicItemTypes::ArtifactClass1, EnchantmentTypes::SpecialArtifactEffect, 3),
        MakeMagicItem("Crown of the Hollow King", MagicItemTypes::ArtifactClass2, EnchantmentTypes::ExtraSpellPts, 2),
    };
    // Groups are assigned by position in the list, so a template inserted above shifts all of
    // these lines.
    items[0].group = 4; // jewellery
    items[0].groupIndex = 1;
    items[1].group = 2; // weapons
    items[1].groupIndex = 3;
    // Fills the second enchantment slot; the first is left as MakeMagicItem set it.
    items[1].enchantments[1] = {EnchantmentTypes::ItemDeteriorates, 1};
    items[2].group = 4;
    items[2].groupIndex = 2;
    items[3].group = 4;
    items[3].groupIndex = 0;
    fixtures::WriteFile(dataFolder / "MAGIC.DEF", fixtures::EncodeMagicDef(items));
}

// Places the item table at ItemsFile's own default offset, so the writer and the reader share one
// constant.
void BuildExecutable(const fs::path& dataFolder)
{
    const char* gems[] = {"Ruby", "Emerald", "Sapphire", "Diamond", "Jade", "Turquoise", "Malachite", "Amber"};
    std::vector<KMItem> named;
    for (int i = 0; i < 8; ++i)
        named.push_back(fixtures::MakeItem(gems[i], i));
    // Filler stands in for the program; the table sits where the reader looks first.
    fixtures::WriteFile(dataFolder / ItemsFile::korvExeFilename,
                        fixtures::EncodeExecutable(fixtures::MakeItemTable(named), ItemsFile::defaultItemsOffset));
}

void BuildTables(const fs::path& dataFolder)
{
    BuildClasses(dataFolder);
    BuildMonsters(dataFolder);
    BuildMagicItems(dataFolder);
    BuildExecutable(dataFolder);
}

} // namespace

// Runs during static initialization and is the only route to BuildTables, which has internal
// linkage.
static DemoStepRegistration reg{"tables", 60, &BuildTables};

} // namespace km::demo
