/*
 * Types console lines into the running demo game and compares the replies, then looks at the
 * player, world, quests or files that the commands should have changed. Run splits a line into a
 * command name and its arguments and hands them to the command database; RunTable does so for a
 * list of lines in the same game, so a line can depend on what an earlier one left. Tests call
 * Arrive before their first command, because the commands act on the current player and scene.
 */
#include "GameSceneFixture.h"

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/EnchantmentTypes.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/DefaultCommands.h"
#include "core/console/HelpCommand.h"
#include "core/game/GameManager.h"
#include "engine/platform/Window.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "quests/resources/Place.h"
#include "rules/console/ItemEnumNames.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/DyeColors.h"
#include "social/talk/StaticNPC.h"
#include "text/TextManager.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace km {
namespace {

// The built-in console commands in the running demo game, a table of
// lines and replies per family.
class ConsoleCommandsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // A typed line and its whole reply, matched letter by letter, spelling included. Replies with
    // a part that varies are checked outside the tables, by their start or with text built on the
    // spot.
    struct Line
    {
        std::string line;
        std::string reply;
    };

    // "add_weapon Dagger Iron" becomes the name add_weapon and the words Dagger and Iron. Two
    // spaces in a row give an empty word, and quotes have no meaning, so an argument cannot hold a
    // space.
    static std::string Run(const std::string& line)
    {
        std::vector<std::string> words;
        size_t start = 0;
        // Cuts a word at each space. "nt" has none, so the loop is skipped and the push below
        // takes the whole line; that push also means front() has a word to return.
        for (size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', start))
        {
            words.push_back(line.substr(start, space - start));
            start = space + 1;
        }
        words.push_back(line.substr(start));
        const std::string name = words.front();
        words.erase(words.begin());
        return ConsoleCommandsDatabase::ExecuteCommand(name, words);
    }

    static void RunTable(const std::vector<Line>& lines)
    {
        // EXPECT lets the table go on after a wrong reply, but later lines may then fail because
        // of the same cause.
        for (const Line& line : lines)
            EXPECT_EQ(Run(line.line), line.reply) << line.line;
    }

    // The expected help comes from the help command itself, so rewording a command's help does not
    // break the tables.
    static std::string Help(const char* name) { return HelpCommand::Block(name); }
    // Dereferences the current player, so one must exist; it is looked up again at each call.
    static PlayerEntity& Player() { return *PlayerEntity::Current(); }
};

TEST_F(ConsoleCommandsWiringTest, PlayerStateCrimeAndLegalReputation)
{
    ASSERT_TRUE(Arrive());
    // The starting mode is read, not assumed. Starting from False, the first tgm answers True and
    // the second False, which also leaves the mode as it was.
    const bool god = Player().GodMode();
    RunTable({
        {"tgm", std::string("Godmode enabled: ") + (god ? "False" : "True")},
        {"tgm", std::string("Godmode enabled: ") + (god ? "True" : "False")},
        {"nt", "NoTarget enabled: True"},
        {"nt", "NoTarget enabled: False"},
        {"set_health", Help("set_health")},
        {"set_health lots", Help("set_health")},
        {"setlevel", Help("setlevel")},
        {"setlevel 3 4", Help("setlevel")},
        {"setlevel x", Help("setlevel")},
    });
    // The level is held to 1 to 30: 0 and -5 become 1, 99 becomes 30 and 12 stays. The reply is
    // Finished even when the number was changed.
    const std::vector<std::pair<std::string, int32_t>> levels = {{"0", 1}, {"99", 30}, {"12", 12}, {"-5", 1}};
    for (const auto& [word, level] : levels)
    {
        EXPECT_EQ(Run("setlevel " + word), "Finished");
        EXPECT_EQ(Player().Level(), level) << word;
    }
    EXPECT_EQ(Run("set_health 7"), "Set health to: 7");
    EXPECT_EQ(Player().CurrentHealth(), 7);

    Player().SetCrimeCommittedQuietly(Crimes::Breaking_And_Entering);
    EXPECT_EQ(Run("print_crimecommitted"), "Breaking_And_Entering");
    EXPECT_EQ(Run("clear_crimecommitted"), "Cleared active crime state");
    EXPECT_EQ(Run("print_crimecommitted"), "None");

    // A reference, so the checks after the commands see the live data. Zeroing the regions first
    // means only those set below can be named as negative.
    auto& regions = Player().RegionData();
    for (auto& region : regions)
        region.LegalRep = 0;
    // Values on both sides of a step: 81 is revered while 80 is still esteemed. Region 4 also
    // carries punishment flags, to show that they are cleared along with the reputation.
    regions[1].LegalRep = -81;
    regions[2].LegalRep = 81;
    regions[3].LegalRep = 80;
    regions[4].LegalRep = -3;
    regions[4].SeverePunishmentFlags = 1;
    regions[5].LegalRep = 15;
    TextManager& text = *TextManager::Instance();
    // The words come from the game's own text tables, so the expected lines follow the text in use
    // and not a copy of it.
    const auto word = [&text](const char* key) { return text.GetLocalizedText(key, TextCollections::Internal, false); };
    const std::string legal = Run("print_legalrep");
    const auto line = [&text, &word](int32_t region, const char* key, int32_t rep) {
        return "In '" + text.GetLocalizedRegionName(region) + "' you are " + word(key) + " [" + std::to_string(rep) +
               "]\n";
    };
    // Region 0 must open the report; just that much is compared because more lines follow.
    EXPECT_EQ(legal.substr(0, line(0, "aCommonCitizen", 0).size()), line(0, "aCommonCitizen", 0));
    for (const auto& expected : {line(1, "hated", -81), line(2, "revered", 81), line(3, "esteemed", 80),
                                 line(4, "undependable", -3), line(5, "respected", 15)})
        EXPECT_NE(legal.find(expected), std::string::npos) << expected;
    EXPECT_TRUE(legal.ends_with("]\nFinished"));

    // Regions 1 and 4 are below zero and are named in that order; region 5 keeps its 15. The
    // second run finds nothing negative and answers with Finished alone.
    EXPECT_EQ(Run("clear_negativelegalrep"), "Cleared negative legal reputation for '" + text.GetLocalizedRegionName(1) +
                                                 "'.\nCleared negative legal reputation for '" +
                                                 text.GetLocalizedRegionName(4) + "'.\nFinished");
    EXPECT_EQ(regions[1].LegalRep, 0);
    EXPECT_EQ(regions[4].SeverePunishmentFlags, 0);
    EXPECT_EQ(regions[5].LegalRep, 15);
    EXPECT_EQ(Run("clear_negativelegalrep"), "Finished");
}

TEST_F(ConsoleCommandsWiringTest, ItemsByKeywordArtifactEnumerationNamesAndBooks)
{
    ASSERT_TRUE(Arrive());
    // The two literals join into one usage text, which the first rows of the table share.
    const char* addUsage = "add (book|weapon|armor|cloth|ingr|relig|soul|gold|magic|drug|map|torch|potion|recipe|"
                           "painting) [n]";
    // Taken before the table, so the total after it shows that the refused amounts 0 and many
    // added nothing.
    const int32_t gold = Player().GoldPieces();
    // Names are matched by case: Gold is not the keyword gold, and dagger is refused where Dagger
    // is found. Artifact 05 is refused like 23 and -1, so a leading zero is not read as 5. A book
    // name with a path in it gets the usage text.
    RunTable({
        {"add", addUsage},
        {"add gold 0", addUsage},
        {"add gold many", addUsage},
        {"add gold 250", "Added 250 gold pieces"},
        {"add Gold", "unrecognized keyword. see usage"},
        {"addArtifact", "See usage."},
        {"addArtifact 23", "Invalid artifact ID."},
        {"addArtifact 05", "Invalid artifact ID."},
        {"addArtifact -1", "Invalid artifact ID."},
        {"add_weapon Dagger", "add_weapon {Weapons} {WeaponMaterialTypes}"},
        {"add_weapon Dagger Wood", "Requested value 'Wood' was not found."},
        {"add_weapon dagger Iron", "Requested value 'dagger' was not found."},
        {"add_armor Male Vardan Helm", "add_armor {Genders} {Races} {Armor} {ArmorMaterialTypes}"},
        {"add_clothing Female Straps Vardan Blue", "Requested value 'Straps' was not found."},
        {"addbook", "addbook {id|name}"},
        {"addbook ../BOK00001.TXT", "addbook {id|name}"},
        {"addbook 999999", "Failed to create book"},
    });
    EXPECT_EQ(Player().GoldPieces(), gold + 250);

    ItemCollection& items = Player().Items();
    const int32_t before = items.Count();
    // Holds just the start of the reply, since the rest can name the item that was made.
    struct Made
    {
        std::string line;
        std::string replyStart;
    };
    // Weapons can be given by name or by number, as Dagger Iron and 120 7 show.
    for (const Made& made : std::vector<Made>{{"add torch 2", "success"},
                                               {"add map", "success"},
                                               {"addArtifact 0", "Success"},
                                               {"add_weapon Dagger Iron", "Added "},
                                               {"add_weapon 120 7", "Added "},
                                               {"add_armor Male Vardan Helm Steel", "Added "},
                                               {"add_clothing Male Straps Vardan Blue", "Added "}})
        EXPECT_TRUE(Run(made.line).starts_with(made.replyStart)) << made.line;
    // Seven lines ran and each should add something; "at least" leaves room for a line that adds
    // more than one item.
    EXPECT_GE(items.Count(), before + 7);
    // The demo's player may or may not own a spellbook, so both replies pass the first time. After
    // that there is one, and the second reply is certain.
    const std::string first = Run("addspellbook");
    EXPECT_TRUE(first == "Spellbook added" || first == "Player already has a spellbook") << first;
    EXPECT_EQ(Run("addspellbook"), "Player already has a spellbook");
}

// Every equippable piece: armour variants by material as the paper doll
// pictures them, every weapon but the arrow, clothing of the player's gender.
TEST_F(ConsoleCommandsWiringTest, AllEquipmentOfAGroup)
{
    ASSERT_TRUE(Arrive());
    ItemCollection& items = Player().Items();
    // The items the line added, as (template, material, variant).
    const auto added = [&items](const std::string& line, std::string& reply) {
        // New items are expected at the end of the collection, so those from the old count onwards
        // are the ones this line made. A command that put items at the front would push old ones
        // into that range.
        const int32_t before = items.Count();
        reply = Run(line);
        std::vector<std::tuple<int32_t, int32_t, int32_t>> made;
        for (int32_t i = before; i < items.Count(); ++i)
        {
            const ItemPtr item = items.GetItemAt(i);
            made.emplace_back(item->TemplateIndex(), item->NativeMaterialValue(), item->CurrentVariant());
        }
        return made;
    };
    const std::string genderRace = ItemEnumName(Player().Gender()) + " " + ItemEnumName(Player().Race());
    RunTable({
        {"add_all_equip", "add_all_equip (clothing|clothingAllDyes|armor|weapons|magicWeapons)"},
        {"add_all_equip armor weapons", "add_all_equip (clothing|clothingAllDyes|armor|weapons|magicWeapons)"},
        {"add_all_equip Armor", "No valid equippable item group specified."},
    });

    std::string reply;
    const auto armor = added("add_all_equip armor", reply);
    EXPECT_EQ(reply, "Added all armor types for a " + genderRace);
    // Variants are listed in the order they were added, so the expected lists fix the order as
    // well as the contents.
    const auto variantsOf = [&armor](int32_t kind, int32_t material) {
        std::vector<int32_t> variants;
        for (const auto& [kindMade, materialMade, variant] : armor)
            if (kindMade == kind && materialMade == material)
                variants.push_back(variant);
        return variants;
    };
    // The materials share the variants out without overlap: greaves have 0 and 1 in leather, 2 to
    // 5 in iron and 6 in chain. The second chain value must give no cuirass at all, or the same
    // piece would be made twice.
    constexpr int32_t cuirass = 102, greaves = 104, leather = 0, chain = 256, iron = 512, chain2 = 259;
    EXPECT_EQ(variantsOf(cuirass, leather), (std::vector<int32_t>{0}));
    EXPECT_EQ(variantsOf(greaves, leather), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(variantsOf(cuirass, chain), (std::vector<int32_t>{4}));
    EXPECT_EQ(variantsOf(greaves, chain), (std::vector<int32_t>{6}));
    EXPECT_EQ(variantsOf(cuirass, iron), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(variantsOf(greaves, iron), (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_TRUE(variantsOf(cuirass, chain2).empty());

    // magicWeapons must come last, because the enchantment check after the loop looks at the last
    // item added.
    for (const char* group : {"weapons", "magicWeapons"})
    {
        const auto weapons = added(std::string("add_all_equip ") + group, reply);
        EXPECT_EQ(reply, "Added all weapon types for any gender/race.");
        const size_t kinds = ItemHelper::GetEnumArray(ItemGroups::Weapons).size();
        // Ten pieces for each kind except the arrow: an enumeration of 19 names would give 10 * 18
        // = 180.
        EXPECT_EQ(weapons.size(), 10 * (kinds - 1)) << group;
        for (const auto& [kind, material, variant] : weapons)
            EXPECT_NE(kind, 131) << "no arrows";
    }
    const ItemPtr last = items.GetItemAt(items.Count() - 1);
    // Guards the reads below, which dereference the enchantments.
    ASSERT_TRUE(last->LegacyEnchantments());
    EXPECT_EQ(last->LegacyEnchantments()->size(), 1u);
    EXPECT_EQ(last->LegacyEnchantments()->front().type, EnchantmentTypes::CastWhenUsed);
    EXPECT_EQ(last->LegacyEnchantments()->front().param, 5);

    const auto clothing = added("add_all_equip clothing", reply);
    EXPECT_EQ(reply, "Added all clothing types for a " + genderRace);
    const ItemGroups ownGroup = Player().Gender() == Genders::Male ? ItemGroups::MensClothing : ItemGroups::WomensClothing;
    // A garment can be added in more than one variant, so the enumeration's size is the least to
    // expect.
    EXPECT_GE(clothing.size(), ItemHelper::GetEnumArray(ownGroup).size());
    // Goes over just the tail this command added; the armor and weapons from earlier steps lie
    // before it and would fail the group check.
    for (int32_t i = items.Count() - static_cast<int32_t>(clothing.size()); i < items.Count(); ++i)
    {
        EXPECT_EQ(items.GetItemAt(i)->ItemGroup(), ownGroup);
        EXPECT_EQ(items.GetItemAt(i)->dyeColor, DyeColors::White);
    }
}

// The standing changes with the faction of the person the quest machine last
// saw clicked; before any click there is no one to change it with.
TEST_F(ConsoleCommandsWiringTest, NpcReputationFollowsTheLastClickedNpc)
{
    ASSERT_TRUE(Arrive());
    RunTable({
        {"modnpcrep", Help("modnpcrep")},
        {"modnpcrep ten", Help("modnpcrep")},
        {"modnpcrep 5 5", Help("modnpcrep")},
        {"modnpcrep -5", "You must click an NPC before modifying your reputation with them."},
    });

    constexpr int32_t fightersGuild = 41;
    // The same data feeds the expected name, and the fixed name seed keeps that name the same from
    // run to run.
    StaticNPC::NPCData npc;
    npc.factionID = fightersGuild;
    npc.nameSeed = 1234;
    QuestMachine::Instance()->SetLastNPCClicked(npc);
    auto& factions = Player().FactionData();
    const int32_t before = factions.GetReputation(fightersGuild);
    // The reply repeats the amount asked for, not the amount applied: it says -500 although the
    // reputation stops at its minimum.
    RunTable({
        {"modnpcrep 5", fmt::format("Changed NPC rep for {0} by 5", StaticNPC::DisplayNameOf(npc))},
        {"modnpcrep -500", fmt::format("Changed NPC rep for {0} by -500", StaticNPC::DisplayNameOf(npc))},
    });
    EXPECT_FALSE(StaticNPC::DisplayNameOf(npc).empty());
    EXPECT_EQ(factions.GetReputation(fightersGuild), PersistentFactionData::minReputation) << "from " << before;
}

TEST_F(ConsoleCommandsWiringTest, TravelMovementAndTuning)
{
    ASSERT_TRUE(Arrive());
    // The order counts. The levitate lines switch it on and off again, and set_jump -1 and
    // set_grav -1 are accepted as special values, answered with 4.5 and 20, while -0.5 is refused.
    // The accepted gravity 9.5 and time scale 24 come last of their kind, so they are what the
    // checks below must find. The player is outdoors, so the door and exit commands refuse.
    RunTable({
        {"tele2pixel", Help("tele2pixel")},
        {"tele2pixel 5", Help("tele2pixel")},
        {"tele2pixel 0 0", "Invalid Coordinates"},
        {"tele2pixel 1000 10", "Invalid coordiantes"},
        {"tele2pixel 10 500", "Invalid coordiantes"},
        {"tele2pixel x 10", "Invalid coordiantes"},
        {"location", Help("location")},
        {"location 10", "Invalid location index"},
        {"location here", "Invalid location index"},
        {"getlocpixel", "Invalid paramaters; \n getlocpixel <region name>/<location name> (no space between region "
                        "name & location name)"},
        {"getlocpixel Nowhere/Nothing", "Invalid location.  Check spelling?"},
        {"getlocpixel a/b/c", "Invalid location.  Check spelling?"},
        {"levitate", Help("levitate")},
        {"levitate maybe", Help("levitate")},
        {"levitate ON", "Player is now levitating"},
        {"levitate off", "Player is no longer levitating"},
        {"set_jump -0.5", "Failed to set jump speed - invalid setting or PlayerMotor object not found"},
        {"set_jump -1", "Jump speed set to: 4.5"},
        {"set_grav -1", "Gravity set to: 20"},
        {"set_grav 9.5", "Gravity set to: 9.5"},
        {"set_grav fast", "Failed to set gravity - invalid setting or PlayerMotor object not found"},
        {"tac", "air control set to: True"},
        {"set_mspeed 3", "Set mouse sensitivity to: 3"},
        {"set_timescale", Help("set_timescale")},
        {"set_timescale -1", "Invalid time scale"},
        {"set_timescale quick", "Failed to set timescale - invalid setting or KorvanmereCore singleton object"},
        {"set_timescale 24", "Time Scale set to: 24"},
        {"trans_out", "Player not inside, or couldn't locate PlayerEnterExit"},
        {"tele2exit", "Player not inside dungeon, or couldn't locate player"},
        {"openalldoors", "You are not inside"},
        {"opendoor", "You are not inside"},
        {"dumpbuilding", "Failed to dump building"},
    });
    // Only the start is compared, since the speed that follows depends on the character. -2 clears
    // the modifiers, while -3 is refused.
    EXPECT_TRUE(Run("set_walkspeed -2").starts_with("Walk speed modifiers cleared. Walk speed is "));
    EXPECT_TRUE(Run("set_walkspeed -3").starts_with(
        "Failed to set walk speed - invalid setting or PlayerMotor object not found Walk speed: "));
    EXPECT_TRUE(Run("set_runspeed -3").starts_with(
        "Failed to set run speed - invalid setting or PlayerMotor object not found. Run speed is "));
    // Read from the motor itself: the refused "fast" after 9.5 must have left the gravity alone.
    EXPECT_FLOAT_EQ(GameManager::Instance()->AcrobatMotor()->gravity, 9.5f);
    EXPECT_TRUE(GameManager::Instance()->AcrobatMotor()->airControl);
    EXPECT_FLOAT_EQ(KorvanmereCore::Instance()->WorldTime().TimeScale, 24.0f);

    // A walk speed modifier is added, then removed by its uid.
    const std::string added = Run("set_walkspeed 50");
    // Must hold before the uid is cut out, as the cut relies on this exact opening.
    ASSERT_TRUE(added.starts_with("Walk speed Modifier added (UID: ")) << added;
    // The opening text is 32 characters long, so the uid runs from there to the closing bracket:
    // with the bracket at 35 it is 3 characters.
    const std::string uid = added.substr(32, added.find(')') - 32);
    EXPECT_EQ(Run("set_walkspeed " + uid), "Walk speed modifier " + uid + " removed");
    // The uid went with the first removal, so using it again fails.
    EXPECT_TRUE(Run("set_walkspeed " + uid).starts_with("Failed to set walk speed"));

    // This must come before the location commands, which work from the map pixel the player stands
    // on. location 1 then has one known answer, while location 0 may land on different places or
    // find none.
    EXPECT_EQ(Run("tele2pixel 207 213"), "Teleporting player to: 207 213");
    EXPECT_EQ(Run("location 1"), "Teleported player to Korvanmere/Korvanmere");
    const std::string random = Run("location 0");
    EXPECT_TRUE(random.starts_with("Teleported player to location at: ") || random == "No location found.") << random;
}

TEST_F(ConsoleCommandsWiringTest, WorldMagicCreaturesAndTheInterface)
{
    ASSERT_TRUE(Arrive());
    // Many rows test the edge of a range: 17 and -1 against 0-16, 12 against 0-11, 100001 popup
    // lines. WEREBOAR shows that case does not matter for the special diseases. File names with a
    // folder in them get the usage text, and tai runs twice so that the AI is on again for the
    // creature below.
    RunTable({
        {"set_weather", Help("set_weather")},
        {"set_weather 7", Help("set_weather")},
        {"set_weather 4", "Set weather: Rain"},
        {"diseaseplayer", "diseaseplayer index (a number 0-16) OR diseaseplayer vampire|werewolf|wereboar"},
        {"diseaseplayer 17", "Index 17 is out range. Must be 0-16."},
        {"diseaseplayer -1", "Index -1 is out range. Must be 0-16."},
        {"diseaseplayer pox", "Could not parse argument `pox` to a number"},
        {"diseaseplayer 1", "Player infected with Plague"},
        {"diseaseplayer WEREBOAR", "Player infected with wereboar lycanthropy."},
        {"poisonplayer", "poisonplayer index (a number 0-11)"},
        {"poisonplayer 12", "Index 12 is out range. Must be 0-11."},
        {"poisonplayer 0", "Player poisoned with Nux_Vomica"},
        {"ingredUsage now", "ingredUsage"},
        {"ingredUsage", "Finished"},
        {"tai", "AI disabled: True"},
        {"tai", "AI disabled: False"},
        {"cm", "See usage."},
        {"cm rat", "Invalid mobile ID."},
        {"cm 9999", "Invalid mobile ID."},
        {"cm 0 22", "Invalid team."},
        {"addpopuptext", "see usage"},
        {"addpopuptext 0", "Error - see usage"},
        {"addpopuptext 100001", "Error - see usage"},
        {"addpopuptext many", "Error - see usage"},
        {"addpopuptext 3", "Finished"},
        {"set_vsync", Help("set_vsync")},
        {"set_vsync 3", "Failed to toggle vsync"},
        {"playflc", "playflc {filename.flc|.cel} (e.g. playflc derur.flc | playflc warrior.cel)"},
        {"playflc ../x.flc", "playflc {filename.flc|.cel} (e.g. playflc derur.flc | playflc warrior.cel)"},
        {"playvid /tmp/a.vid", "playvid {filename.vid} (e.g. playvid anim0000.vid)"},
        {"showspellmaker", "Finished"},
    });
    const std::string vsync = Run("set_vsync 1");
    // The expected number is asked of the window and not taken as 1, since the platform may not
    // grant what was requested.
    EXPECT_EQ(vsync, "Set vSyncCount to: " + std::to_string(Window::vSyncCount()));
    // The flag is static and would outlast this test, so the second tdbg below puts it back.
    const bool debug = DefaultCommands::showDebugStrings;
    EXPECT_EQ(Run("tdbg"), std::string("Debug string show: ") + (debug ? "False" : "True"));
    EXPECT_EQ(KorvanmereCore::Instance()->WorldTime().ShowDebugString, !debug);
    Run("tdbg");

    const std::string created = Run("cm 0 1");
    // Mobile 0 on team 1. The kill count of 1 that follows also depends on there being no other
    // enemy in the scene.
    EXPECT_EQ(created, "Created Rat on team PlayerAlly");
    EXPECT_EQ(Run("killall"), "Finished.  Killed: 1 enemies.");
}

TEST_F(ConsoleCommandsWiringTest, QuestsStartListEndAndPurge)
{
    ASSERT_TRUE(Arrive());
    QuestMachine& machine = *QuestMachine::Instance();
    // Drops quests the game may already have started; the first replies below expect none.
    machine.ClearState();
    // startquest HGBARROW must stay last, because the rows above it need an empty machine.
    RunTable({
        {"print_quests", "NO QUESTS RUNNING"},
        {"endquest 1", "No quests are running"},
        {"purgeallquests", "Could not find any quests."},
        {"purgenonstoryquests", "Could not find any quests."},
        {"startquest", "startquest {quest ID}"},
        {"startquest NOSUCHQ", "Quest ID 'NOSUCHQ' could not be found"},
        {"startquest HGBARROW", "Started quest 'The Barrow Ward'"},
    });
    // The uid is given out at run time, so it is fetched from the machine and put into the lines
    // that need it.
    const std::vector<uint64_t> barrow = machine.FindQuests("HGBARROW");
    ASSERT_EQ(barrow.size(), 1u);
    const std::string uid = std::to_string(barrow.front());
    EXPECT_EQ(Run("print_quests"), "HGBARROW 'The Barrow Ward' [UID=" + uid + "] - Running\n");
    // A word that is not a number and a surplus argument both bring the help, while a number with
    // no quest gets its own reply. The real uid comes after those, as it ends the quest.
    RunTable({
        {"endquest", Help("endquest")},
        {"endquest barrow", Help("endquest")},
        {"endquest 1 2", Help("endquest")},
        {"endquest 987654", "Could not find quest 987654"},
        {"endquest " + uid, "Tombstoned quest " + uid},
        {"enddebugquest", "Quest debugger is not open."},
    });
    // An ended quest may already be gone or still be there as a tombstone; both are right.
    EXPECT_TRUE(machine.GetQuest(barrow.front()) == nullptr || machine.GetQuest(barrow.front())->QuestTombstoned());
    Run("startquest HGBARROW");
    // Counted just before the purge, since the tombstoned quest may still be held beside the new
    // one.
    const int32_t held = machine.QuestCount();
    EXPECT_EQ(Run("purgeallquests"), "Removed " + std::to_string(held) + " quests.");
    EXPECT_EQ(machine.QuestCount(), 0);
}

// Outdoors there is no quest marker to go to; the older names say so too and
// that they are going. The quests' own items go to the front of the pack.
TEST_F(ConsoleCommandsWiringTest, QuestMarkersAndQuestItems)
{
    ASSERT_TRUE(Arrive());
    // The older names must give this same text and then their note, so it is shared between the
    // rows.
    const std::string none = "Could not find quest marker at current location";
    RunTable({
        {"tele2qmarker", none},
        {"tele2qspawn", none + "...tele2qspawn is deprecated - please use tele2qmarker"},
        {"tele2qitem", none + "...tele2qitem is deprecated - please use tele2qmarker"},
        {"getallquestitems", "Could not find any active quests with Item resources."},
        {"retry_assets", "Clears records of import attempts for assets from loose files and mods."},
    });

    QuestMachine& machine = *QuestMachine::Instance();
    // The smallest quest that serves here: a message and two items. The range 5 to 5 leaves the
    // gold no choice of amount.
    const std::vector<std::string> script = {"Quest: KMITEMS", "QRC:", "Message: 1011", "Hello.", "QBN:",
                                             "Item _lamp_ lantern", "Item _purse_ gold range 5 to 5"};
    Quest& quest = machine.StartQuest(machine.ParseQuest("KMITEMS", script, 0, false));
    ItemCollection& items = Player().Items();
    EXPECT_EQ(Run("getallquestitems"), "Transferred 2 items into player inventory");
    const auto* lamp = dynamic_cast<const Item*>(quest.GetResource(Symbol("_lamp_")));
    const auto* purse = dynamic_cast<const Item*>(quest.GetResource(Symbol("_purse_")));
    ASSERT_TRUE(lamp && purse);
    // The lamp stands first in the script but second in the pack: putting items in at the front
    // one after another leaves the last one foremost. Comparing the pointers shows that the
    // quest's own objects were moved, not copies.
    EXPECT_EQ(items.GetItemAt(0), purse->KorvanmereCoreItem()) << "the quest's own item, at the front";
    EXPECT_EQ(items.GetItemAt(1), lamp->KorvanmereCoreItem());
}

// In Blackfen Barrow the quest's place is the barrow and its foe stands at
// the barrow's one quest spawn marker: tele2qmarker takes the player there.
TEST_F(ConsoleCommandsWiringTest, Tele2QMarkerGoesToTheQuestMarkerOfTheDungeon)
{
    // Must come before Arrive, as it chooses where the game begins.
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(Arrive());
    PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
    ASSERT_TRUE(enterExit->IsPlayerInsideDungeon());
    // Being inside the dungeon is not enough; the command also needs a quest linked to this site.
    EXPECT_EQ(Run("tele2qmarker"), "Could not find quest marker at current location") << "no quest links the barrow";

    QuestMachine& machine = *QuestMachine::Instance();
    const std::vector<std::string> script = {"Quest: KMMARKER", "QRC:", "Message: 1011", "Hello.", "QBN:",
                                             "Place _barrow_ permanent BlackfenBarrow", "Foe _rat_ is rat"};
    Quest& quest = machine.StartQuest(machine.ParseQuest("KMMARKER", script, 0, false));
    auto* barrow = dynamic_cast<Place*>(quest.GetResource(Symbol("_barrow_")));
    ASSERT_NE(barrow, nullptr);
    ASSERT_EQ(barrow->QuestSpawnMarkers().size(), 2u) << "the way in's spawn marker and the third block's";
    // The foe is given to the place first, so that a marker is selected, and then the site link
    // ties the quest to the barrow. The command needs both.
    barrow->AssignQuestResource(Symbol("_rat_"));
    QuestMachine::CreateSiteLink(quest, Symbol("_barrow_"));
    // There are two spawn markers, so the expected position is read from the one selected and not
    // written in as a number.
    const QuestMarker& marker = barrow->SelectedMarker();
    EXPECT_EQ(marker.markerType, QuestMarker::MarkerTypes::QuestSpawn);

    EXPECT_EQ(Run("tele2qmarker"), "Finished");
    const Vector3 at = GameManager::Instance()->PlayerObject()->transform().localPosition();
    const Vector3 expected = marker.Position();
    // Compared with a small tolerance because the positions are floats. The height is left out of
    // the comparison.
    EXPECT_NEAR(at.x, expected.x, 0.01f) << "the block's column x 51.2 + the marker's x";
    EXPECT_NEAR(at.z, expected.z, 0.01f) << "the block's row x 51.2 + the marker's z";
    EXPECT_EQ(Run("tele2qspawn"), "Finished...tele2qspawn is deprecated - please use tele2qmarker");
}

// summonvorai names its vorai by the animation's name; the demo has none of
// their quests, so a known name stops at the quest.
TEST_F(ConsoleCommandsWiringTest, SummonVoraiNamesTheVoraiAndNeedsItsQuest)
{
    ASSERT_TRUE(Arrive());
    std::string names;
    // Cuts the file name at its dot and adds a comma and a space, after the last name too, because
    // the reply ends that way.
    for (const auto& vorai : KorvanmereQuestPopupWindow::voraiData)
        names += vorai.vidFile.substr(0, vorai.vidFile.find('.')) + ", ";
    // zevivir in small letters finds ZEVIVIR, so the name is matched without regard to case.
    RunTable({
        {"summonvorai", "summonvorai [filename] (note: matches the .VID filename for daedea in /vessa2 folder.)"},
        {"summonvorai nobody", "Could not find vorai named nobody. Valid names are " + names},
        {"summonvorai zevivir", "Could not find quest X0C00Y00 for deadra zevivir"},
    });
    // "ZEVIVIR, " and "CRESSIL, " are 9 characters each, hence 18; this fixes the order of the
    // first two names.
    EXPECT_EQ(names.substr(0, 18), "ZEVIVIR, CRESSIL, ");
}

TEST_F(ConsoleCommandsWiringTest, DumpsStayInThePersistentDataFolder)
{
    ASSERT_TRUE(Arrive());
    const std::filesystem::path folder = SettingsManager::PersistentDataPath();
    EXPECT_EQ(Run("dumpblock"), "Block index data written to " + (folder / "BlockIndex.txt").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "BlockIndex.txt"));
    // An unknown block fails the same way whether its name has the ending RMB or rdb, in either
    // case of letters.
    EXPECT_EQ(Run("dumpblock NOSUCH.RMB"), "Failed to dump block");
    EXPECT_EQ(Run("dumpblock nosuch.rdb"), "Failed to dump block");
    EXPECT_EQ(Run("dumplocblocks locindex"), "Location index written to " + (folder / "LocationIndex.txt").string());
    EXPECT_EQ(Run("dumplocblocks"), "Location block names json written to " +
                                        (folder / "LocationBlockNames.json").string());
    // LOCINDEX in capitals is a block name; a name from outside is reduced to a bare one.
    EXPECT_EQ(Run("dumplocblocks LOCINDEX"),
              "Location block names json written to " + (folder / "LOCINDEX-locations.json").string());
    // The slashes go and the dots stay, so the two ".." run together into "....".
    EXPECT_EQ(Run("dumplocblocks ../../escape.RMB"),
              "Location block names json written to " + (folder / "....escape.RMB-locations.json").string());
    // Where the file would land if the two steps up were followed from the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / "escape.RMB-locations.json"));

    // The player stands in Harrowgate: its region and location records.
    PlayerGPS& gps = *GameManager::Instance()->PlayerGPS();
    // The records below exist only when the player is at a location.
    ASSERT_TRUE(gps.HasCurrentLocation());
    // A copy, so the comparisons at the end do not depend on where the GPS stands by then.
    const KMLocation here = gps.CurrentLocation();
    RunTable({{"dumpregion now", Help("dumpregion")}, {"dumplocation here", Help("dumplocation")}});
    // The file is named by the region's index, so the dump of another region would not overwrite
    // it.
    const std::filesystem::path region = folder / fmt::format("region-{0}.json", gps.CurrentRegionIndex());
    EXPECT_EQ(Run("dumpregion"), "Region data json written to " + region.string());
    const std::filesystem::path location =
        folder / fmt::format("location-{0}-{1}.json", here.RegionIndex, here.LocationIndex);
    EXPECT_EQ(Run("dumplocation"), "Location data json written to " + location.string());
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        // The last argument turns exceptions off: a missing or broken file gives a discarded
        // value, which the is_object asserts then report as an ordinary failure.
        return nlohmann::json::parse(file, nullptr, false);
    };
    const nlohmann::json regionJson = read(region);
    ASSERT_TRUE(regionJson.is_object());
    // A name and the length of a list are enough to show that the right record was written and its
    // arrays are complete in number.
    EXPECT_EQ(regionJson["Name"], gps.CurrentRegion().Name);
    EXPECT_EQ(regionJson["MapNames"].size(), gps.CurrentRegion().MapNames.size());
    const nlohmann::json locationJson = read(location);
    ASSERT_TRUE(locationJson.is_object());
    EXPECT_EQ(locationJson["Name"], here.Name);
    EXPECT_EQ(locationJson["Exterior"]["ExteriorData"]["BlockNames"].size(),
              here.Exterior.ExteriorData.BlockNames.size());
    EXPECT_EQ(locationJson["Exterior"]["Buildings"].size(), here.Exterior.Buildings.size());
}

} // namespace
} // namespace km
