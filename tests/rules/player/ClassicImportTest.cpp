#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/GuildMembershipRecord.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "fixtures/LogCapture.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/SpellsWriter.h"
#include "rules/RulesServices.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace km {
namespace {

using fixtures::RecordLayout;
using fixtures::SaveTreeRecordLayout;

// A bundle that has only its name set, so a test can tell from the final name whether the import
// kept it or replaced it.
EffectBundleSettings Named(const std::string& name)
{
    EffectBundleSettings bundle;
    bundle.Name = name;
    return bundle;
}

constexpr uint8_t ItemType = 2;
constexpr uint8_t CharacterType = 3;
constexpr uint8_t SpellType = 9;
constexpr uint8_t GuildType = 10;
constexpr uint8_t DiseaseType = 11;
constexpr uint8_t TrappedSoulType = 20;
constexpr uint8_t OldGuildType = 29;
constexpr uint8_t ContainerType = 52;
constexpr uint32_t CharacterId = 2;

// Packs a picture into 16 bits, with the record in the low seven: Picture(207, 7) is 207 * 128 + 7
// = 26503. A record must stay below 128, or it spills into the archive, and the archive must not
// exceed 511.
constexpr uint16_t Picture(uint16_t archive, uint16_t record) { return static_cast<uint16_t>(archive * 128 + record); }

SaveTreeRecordLayout Item(uint32_t id, uint32_t parent, uint16_t group, uint16_t index, uint16_t picture,
                          uint16_t flags = 0)
{
    ItemRecordData item;
    item.name = "item " + std::to_string(id);
    item.group = group;
    item.index = index;
    item.flags = flags;
    item.currentCondition = item.maxCondition = 100;
    item.image1 = item.image2 = picture;
    // The slots are filled with an explicit "no enchantment" pair, so the item does not depend on
    // what a default slot would mean.
    for (auto& enchantment : item.magic)
        enchantment = {EnchantmentTypes::None, -1};
    return RecordLayout(ItemType, id, parent, fixtures::EncodeItemData(item));
}

SaveTreeRecordLayout Container(uint32_t id, bool wagon)
{
    SaveTreeRecordLayout container = RecordLayout(ContainerType, id, CharacterId, std::vector<uint8_t>(8, 0));
    // The sprite index alone tells the wagon from the carried container; the eight payload bytes
    // are zero in both. Both hang directly below the character record.
    if (wagon)
        container.spriteIndex = 4;
    return container;
}

// A classic save's record tree with its character (whose equipped ids are given) and records.
class ClassicImportTest : public fixtures::PlayerFixture
{
protected:
    // Builds a complete new save on each call, so a second Read in the same test replaces the
    // records of the first. The equipped ids go into the character's slots from 0 upwards and must
    // match ids among the records.
    void Read(const std::vector<SaveTreeRecordLayout>& records, std::vector<uint32_t> equipped = {})
    {
        CharacterRecordData character = fixtures::MakeCharacterData("Tester");
        for (size_t i = 0; i < equipped.size(); ++i)
            character.equippedItems[i] = equipped[i];
        fixtures::SaveTreeWriter writer;
        // The character is written with parent 0 and comes first; containers, guilds and diseases
        // name its id as their parent.
        writer.Record(RecordLayout(CharacterType, CharacterId, 0,
                                   fixtures::EncodeCharacterData(character, fixtures::MakeCareer("Mage"))));
        for (const SaveTreeRecordLayout& record : records)
            writer.Record(record);
        tree.Read(writer.Build());
    }
    void Clear()
    {
        player->Items().Clear();
        player->WagonItems().Clear();
        // Deleting index 0 moves the next spell into its place, so the loop runs until the book is
        // empty. A test that imports twice needs this, or the first import's items and spells
        // would be counted again.
        while (player->SpellbookCount() > 0)
            player->DeleteSpell(0);
    }
    std::vector<std::string> SpellNames() const
    {
        std::vector<std::string> names;
        // A tagged spell reads as "name/tag" and an untagged one as its name alone, so one string
        // comparison covers both fields.
        for (const EffectBundleSettings& spell : player->GetSpells())
            names.push_back(spell.Name + (spell.Tag.empty() ? "" : "/" + spell.Tag));
        return names;
    }
    // Standard spells of ids the test gives a name, converted unless named "broken".
    void StandardSpells(std::map<int32_t, std::string> names)
    {
        // The map is captured by value because the function is called after StandardSpells has
        // returned. An id outside the map gives no spell at all, while "broken" gives a spell
        // without a bundle; the two failures are kept apart.
        RulesServices::GetStandardSpell = [names](int32_t id) -> std::optional<RulesServices::StandardSpell> {
            const auto found = names.find(id);
            if (found == names.end())
                return std::nullopt;
            RulesServices::StandardSpell spell{found->second, std::nullopt};
            if (found->second != "broken")
                spell.bundle = Named("converted " + std::to_string(id));
            return spell;
        };
    }

    SaveTree tree;
    fixtures::LogCapture log;
};

TEST_F(ClassicImportTest, ItemsComeFromTheCharactersContainers)
{
    // The flag 0x1000 marks the item as summoned, and the time of its record must come back as
    // timeForItemToDisappear. The sword, which has no such flag, must report 0.
    SaveTreeRecordLayout summoned = Item(15, 19, 3, 0, Picture(207, 0), 0x1000);
    summoned.time = 777777;
    // The soul hangs below item 13 and not below the container. Its sprite index 5 is the creature
    // type expected in that gem, while gem 12, with no child, stays at None.
    SaveTreeRecordLayout soul = RecordLayout(TrappedSoulType, 14, 13);
    soul.spriteIndex = 5;
    Read({Container(19, false),
          Item(10, 19, 3, 7, Picture(207, 7)),      // a longsword, equipped
          Item(12, 19, 27, 1, Picture(209, 4)),     // an empty soul gem
          Item(13, 19, 27, 1, Picture(209, 4)), soul, // a gem with a soul
          summoned,
          Item(16, 19, 3, 0, 0), Item(17, 19, 3, 0, 0xFFFF), // no pictures: not items
          Container(20, true),
          Item(21, 20, 9, 0, Picture(210, 0)),      // a torch in the wagon, not equipped
          Item(22, 20, 3, 0, Picture(207, 0)),      // a dagger in the wagon, equipped
          Item(30, CharacterId, 3, 0, Picture(207, 0))}, // not in a container: not taken
         {10, 22});

    player->AssignItemsAndSpells(tree);

    // Ids 10, 12, 13 and 15 remain, in record order, and that order gives the indices 0 to 3 used
    // below. Items 16 and 17 fall out for their pictures, and item 30 because its parent is the
    // character itself.
    ASSERT_EQ(player->Items().Count(), 4);
    const ItemPtr sword = player->Items().GetItemAt(0);
    EXPECT_EQ(sword->ItemGroup(), ItemGroups::Weapons);
    EXPECT_EQ(sword->TemplateIndex(), 120);
    EXPECT_TRUE(sword->IsEquipped());
    EXPECT_EQ(player->Items().GetItemAt(1)->trappedSoulType, MobileTypes::None);
    EXPECT_EQ(static_cast<int32_t>(player->Items().GetItemAt(2)->trappedSoulType), 5);
    EXPECT_EQ(player->Items().GetItemAt(3)->timeForItemToDisappear, 777777u);
    EXPECT_EQ(player->Items().GetItemAt(0)->timeForItemToDisappear, 0u);
    ASSERT_EQ(player->WagonItems().Count(), 2);
    EXPECT_EQ(player->WagonItems().GetItemAt(0)->TemplateIndex(), 247);
    // Equipped state follows the list of ids and not the container: item 22 counts as equipped
    // even in the wagon, item 21 does not.
    EXPECT_FALSE(player->WagonItems().GetItemAt(0)->IsEquipped());
    EXPECT_TRUE(player->WagonItems().GetItemAt(1)->IsEquipped());
}

TEST_F(ClassicImportTest, TheSpellbooksSpellsAreImportedOrTheBookIsReplaced)
{
    // The bundle comes back as "unnamed", yet the player must end up with the names in the spell
    // records, which shows that the import sets the name itself.
    RulesServices::ClassicSpellToBundle = [](const SpellRecordData& spell) -> std::optional<EffectBundleSettings> {
        if (spell.spellName == "Broken Charm")
            return std::nullopt;
        return Named("unnamed");
    };
    // Parent 40 is the id of the spellbook item, so these spells belong to the book and not to the
    // container.
    const auto spell = [](uint32_t id, const char* name) {
        return RecordLayout(SpellType, id, 40, fixtures::EncodeSpellRecord(fixtures::MakeSpell(17, name, 3)));
    };
    Read({Container(41, false), Item(40, 41, 27, 0, Picture(209, 1)), spell(42, "Ember Bolt"),
          spell(43, "Broken Charm"), spell(44, "Mend Wounds")});
    player->AssignItemsAndSpells(tree);
    // One failed conversion drops that spell only: the spells before and after it are still
    // imported, and the book is kept.
    EXPECT_EQ(SpellNames(), (std::vector<std::string>{"Ember Bolt", "Mend Wounds"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to create effect bundle while importing classic spell 'Broken Charm'."));
    EXPECT_EQ(player->Items().Count(), 1);

    // The spells are the book's own, also when another item comes first.
    Clear();
    Read({Container(41, false), Item(39, 41, 27, 1, Picture(209, 4)), Item(40, 41, 27, 0, Picture(209, 1)),
          spell(42, "Ember Bolt"), spell(44, "Mend Wounds")});
    player->AssignItemsAndSpells(tree);
    EXPECT_EQ(SpellNames(), (std::vector<std::string>{"Ember Bolt", "Mend Wounds"}));

    // A record below the book that is not a spell: a warning, and a new book beside the old one.
    Clear();
    Read({Container(41, false), Item(40, 41, 27, 0, Picture(209, 1)), spell(42, "Ember Bolt"),
          RecordLayout(DiseaseType, 45, 40, std::vector<uint8_t>(47, 0))});
    // The wrong record does not stop the import with an exception. The failure ends as a warning,
    // and both items then held are spellbooks, index 132.
    player->AssignItemsAndSpells(tree);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to import spellbook record. Exception "));
    EXPECT_EQ(player->Items().Count(), 2);
    for (int32_t i = 0; i < player->Items().Count(); ++i)
        EXPECT_EQ(player->Items().GetItemAt(i)->TemplateIndex(), 132);
}

TEST_F(ClassicImportTest, GuildsAndLycanthropyAreTakenOver)
{
    // The record type is a parameter because old and current memberships share the same payload
    // and differ only in that type.
    const auto guild = [](uint8_t type, uint32_t id, uint16_t faction) {
        GuildMembershipRecordData data{};
        data.factionID = faction;
        return RecordLayout(type, id, CharacterId, fixtures::EncodeGuildMembershipData(data));
    };
    const auto disease = [](uint32_t id, uint8_t diseaseId) {
        DiseaseOrPoisonRecordData data;
        data.ID = diseaseId;
        return RecordLayout(DiseaseType, id, CharacterId, fixtures::EncodeDiseaseOrPoisonData(data));
    };
    Read({guild(GuildType, 50, 40), guild(OldGuildType, 51, 41), guild(GuildType, 52, 42), disease(60, 102),
          disease(61, 3), disease(62, 101)});

    std::vector<std::pair<std::vector<int32_t>, bool>> imported;
    // Writes down the factions of each call with the vampire flag, so that the grouping of the
    // records can be checked as well as their content.
    RulesServices::ImportMembershipData = [&](const std::vector<const SaveTreeBaseRecord*>& records, bool vampire) {
        std::vector<int32_t> factions;
        for (const SaveTreeBaseRecord* record : records)
            factions.push_back(dynamic_cast<const GuildMembershipRecord&>(*record).ParsedData().factionID);
        imported.emplace_back(factions, vampire);
    };
    player->AssignGuildMemberships(tree, true);
    // Records are grouped by type and not by position: 50 and 52 go together with the caller's
    // flag, then the old membership 51 goes alone, with false although the caller passed true.
    EXPECT_EQ(imported, (std::vector<std::pair<std::vector<int32_t>, bool>>{{{40, 42}, true}, {{41}, false}}));

    // Starts from Wereboar so that the result has to be written. Of the diseases 102, 3 and 101,
    // the plain 3 is passed over and 101, coming last, gives Werewolf.
    LycanthropyTypes lycanthropy = LycanthropyTypes::Wereboar;
    player->AssignDiseasesAndPoisons(tree, lycanthropy);
    EXPECT_EQ(lycanthropy, LycanthropyTypes::Werewolf); // the last werebeast record wins
    Read({disease(61, 3)});
    // The variable still holds Werewolf here, so the call must set it to None when no werebeast
    // record is found.
    player->AssignDiseasesAndPoisons(tree, lycanthropy);
    EXPECT_EQ(lycanthropy, LycanthropyTypes::None);

    // Without a character record nothing happens.
    SaveTree noCharacter;
    noCharacter.Read(fixtures::SaveTreeWriter().Record(guild(GuildType, 50, 40)).Build());
    imported.clear();
    player->AssignGuildMemberships(noCharacter, false);
    player->AssignItemsAndSpells(noCharacter);
    EXPECT_TRUE(imported.empty());
}

TEST_F(ClassicImportTest, VampireAndLycanthropySpells)
{
    struct Case
    {
        VampireClans clan;
        std::vector<std::string> spells;
    };
    // Ids 4, 90 and 91 are common to the four clans and come first; the rest belong to single
    // clans, such as 85 for Vrassen and 20 for Harvenne. Results carry the bundle's name,
    // "converted 4", and not the "a" of the map.
    StandardSpells({{4, "a"}, {90, "b"}, {91, "c"}, {85, "d"}, {20, "e"}, {33, "broken"}, {11, "f"}, {12, "g"}});
    const std::vector<Case> cases = {
        {VampireClans::Anthelis, {"converted 4/vampire", "converted 90/vampire", "converted 91/vampire"}},
        {VampireClans::Vrassen, {"converted 4/vampire", "converted 90/vampire", "converted 91/vampire",
                                 "converted 85/vampire"}},
        // A spell that does not convert, and one the effects do not know (13), are left out.
        {VampireClans::Selvarn, {"converted 4/vampire", "converted 90/vampire", "converted 91/vampire",
                                 "converted 11/vampire", "converted 12/vampire"}},
        {VampireClans::Harvenne, {"converted 4/vampire", "converted 90/vampire", "converted 91/vampire",
                                  "converted 20/vampire"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.clan));
        Clear();
        player->AssignPlayerVampireSpells(c.clan);
        EXPECT_EQ(SpellNames(), c.spells);
        for (const EffectBundleSettings& spell : player->GetSpells())
            EXPECT_TRUE(spell.MinimumCastingCost);
    }

    // Only one leading exclamation mark is removed, so "!!x" becomes "!x". Unlike the vampire
    // spells, this one takes the name of the standard spell in place of "converted 92".
    for (const auto& [name, expected] : std::vector<std::pair<std::string, std::string>>{
             {"!Lycanthropy", "Lycanthropy/lycanthrope"}, {"!!x", "!x/lycanthrope"}, {"Beast", "Beast/lycanthrope"}})
    {
        Clear();
        StandardSpells({{92, name}});
        player->AssignPlayerLycanthropySpell();
        ASSERT_EQ(player->GetSpells().size(), 1u);
        EXPECT_EQ(SpellNames()[0], expected);
        EXPECT_TRUE(player->GetSpells()[0].MinimumCastingCost);
        EXPECT_TRUE(player->GetSpells()[0].NoCastingAnims);
    }
    Clear();
    // A standard spell without a bundle adds nothing, not even an entry with defaults.
    StandardSpells({{92, "broken"}});
    player->AssignPlayerLycanthropySpell();
    EXPECT_TRUE(player->GetSpells().empty());
}

} // namespace
} // namespace km
