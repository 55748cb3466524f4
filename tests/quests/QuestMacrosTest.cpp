/*
 * Checks the texts that quest macros expand to: names, pronouns, factions, dates, gods and
 * directions. A message is either expanded whole, through Expanded, or a single value is asked of
 * the quest's macro data source. Many answers depend on state outside the message, namely the
 * player's region and town in the in-memory world, the quest's UID, and the resource or place the
 * quest last referred to. The tests change that state between calls and compare the answers.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "core/content/NameHelper.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SingleInstance.h"
#include "quests/QuestMacroDataSource.h"
#include "social/guilds/Temple.h"
#include "text/TextManager.h"
#include "utility/KMRandom.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

// The player stands in Harrowgate (a tavern and a general store) of region
// 0; Farmoor is the region's other town. The game's own English texts.
class QuestMacrosTest : public QuestFixture
{
protected:
    QuestMacrosTest()
    {
        // The text store and the text manager are shared by the whole process, so both are cleared
        // after the copy and before registering. Otherwise texts cached by an earlier test could
        // answer.
        std::filesystem::copy(SourceAsset("Localization"), Assets() / "Localization",
                              std::filesystem::copy_options::recursive);
        LocalizationStore::Reset();
        SingleInstance<TextManager>::Clear();
        TextManager::Register();
        std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::trunc)
            << "- Factions of the tests.\nschema: *name,p1,p2,p3\nmerchants,0,9,\n";
        // Needed again because the factions table was replaced just above; the "merchants" group
        // in the scripts is looked up there.
        machine->LoadTables();
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::GeneralStore),
                       MemoryQuestWorld::MakeBuilding(3, BT::House1)});
        world.AddTown("Farmoor", 200, {MemoryQuestWorld::MakeBuilding(7, BT::Tavern)});
        // An index into the towns in the order they were added: 0 is Harrowgate, 1 is Farmoor.
        world.currentIndex = 0;
        world.AddFaction(510, 2, "The Merchants");
        world.AddFaction(511, 2, "Thebes Traders");
    }
    ~QuestMacrosTest() override
    {
        LocalizationStore::Reset();
        SingleInstance<TextManager>::Clear();
    }

    // Parses a quest with the text as message 1011 and gives it to the machine, which owns it from
    // then on. It throws on a failed parse because the ASSERT macros work only in functions
    // returning void.
    Quest& StartWith(const std::vector<std::string>& qbn, const std::string& text)
    {
        std::unique_ptr<Quest> quest = Parse("MACROS", qbn, {"Message: 1011", text});
        if (!quest)
            throw std::runtime_error("no quest");
        return machine->StartQuest(std::move(quest));
    }
    // The message's text, expanded, its tokens joined by "|".
    static std::string Expanded(Quest& quest, int32_t id = 1011)
    {
        // Empty tokens are skipped and the bar goes in front of each kept token but the first, so
        // a one-line message comes out without any bar.
        std::string joined;
        for (const TextFile::Token& token : quest.GetMessage(id)->GetTextTokens(-1, true))
            if (!token.text.empty())
                joined += (joined.empty() ? "" : "|") + token.text;
        return joined;
    }
    static std::string Text(const char* key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }
    // Works out the expected name independently of the macros. The seed has to be set right before
    // the draw, since every draw moves the shared generator on.
    std::string NameOfSeed(uint32_t seed, Genders gender)
    {
        KMRandom::SetSeed(seed);
        return core->NameHelper().FullName(NameHelper::BankTypes::Qasirin, gender);
    }

    MemoryQuestWorld world;
};

TEST_F(QuestMacrosTest, NamesAreSeededByTheQuestAndSurviveTheSave)
{
    // Region 1 names from the Qasirin bank.
    world.regionIndex = 1;
    Quest& quest = StartWith({"Foe _rat_ is rat"}, "%n %fn %mn");
    const std::string first = Expanded(quest);
    EXPECT_EQ(Expanded(quest), first) << "the same in every message";
    // Narrowed to 32 bits, the width of the generator's seed; the macro's names are expected to
    // come from that same value.
    const auto uid = static_cast<uint32_t>(quest.UID());
    auto* source = quest.GetMacroDataSource();
    EXPECT_EQ(source->FemaleName(), NameOfSeed(uid, Genders::Female));
    EXPECT_EQ(source->MaleName(), NameOfSeed(uid + 3457, Genders::Male)) << "the male name's seed is 3457 on";
    EXPECT_NE(source->FemaleName(), source->MaleName());

    // Built beside the original and filled only from the saved data, so equal names cannot come
    // from a cached string.
    Quest restored(machine);
    restored.RestoreSaveData(quest.GetSaveData());
    EXPECT_EQ(Expanded(restored), first) << "the uid is saved, so the names are too";

    // The name for no region is kept and compared twice: it must equal that of region 0 and differ
    // from that of region 2.
    world.regionIndex = -1;
    const std::string outside = quest.GetMacroDataSource()->FemaleName().value_or("");
    world.regionIndex = 0;
    EXPECT_EQ(outside, quest.GetMacroDataSource()->FemaleName()) << "no region reads the first region's bank";
    world.regionIndex = 2;
    EXPECT_NE(outside, quest.GetMacroDataSource()->FemaleName()) << "region 2 names from another bank";
}

TEST_F(QuestMacrosTest, PronounsFollowThePersonOrFoeNamedLast)
{
    // The same macros stand behind both names, so only the resource named before them can make the
    // two halves differ.
    Quest& quest = StartWith({"Person _woman_ group merchants female local", "Foe _rat_ is rat"},
                             "_woman_ %g %g2 %g2self %g3 %g4 _rat_ %g %g2 %g2self %g3 %g4");
    const std::string she = "she her herself her hers";
    const std::string he = "he him himself his his";
    const std::string text = Expanded(quest);
    EXPECT_NE(text.find(she), std::string::npos) << text;
    EXPECT_NE(text.find(he), std::string::npos) << "a monster foe is spoken of as male: " << text;
    // The positions tie each set to its resource: "she" has to follow the woman and "he" the rat,
    // not the other way round.
    EXPECT_LT(text.find(she), text.find(he)) << text;

    Quest& plain = StartWith({"Foe _rat_ is rat"}, "%g %g3");
    EXPECT_EQ(Expanded(plain), "he his") << "nobody named yet";
}

TEST_F(QuestMacrosTest, FactionHomeRegionClanAndDate)
{
    Quest& quest = StartWith({"Person _woman_ group merchants female local", "Foe _rat_ is rat"},
                             "%fon _woman_ %hrn _rat_ %hrn");
    quest.SetFactionId(510);
    auto* source = quest.GetMacroDataSource();
    EXPECT_EQ(source->FactionOrderName(), "Merchants") << "a leading \"The \" is dropped";
    // "Thebes Traders" also begins with "The" but without the space after it, so nothing may be
    // cut off.
    quest.SetFactionId(511);
    EXPECT_EQ(source->FactionOrderName(), "Thebes Traders");
    quest.SetFactionId(999);
    EXPECT_EQ(source->FactionOrderName(), std::nullopt) << "a faction the player has no record of";

    // Sets directly what expanding a name macro would leave behind, so the source can be asked
    // without expanding the message.
    quest.SetLastResourceReferenced(quest.GetResource(Symbol("_woman_")));
    EXPECT_EQ(source->HomeRegion(), "Korvanmere");
    EXPECT_EQ(source->VampireNpcClan(), std::nullopt) << "a merchant is of no clan";
    quest.SetLastResourceReferenced(quest.GetResource(Symbol("_rat_")));
    EXPECT_EQ(source->HomeRegion(), "") << "a foe has no home";
    EXPECT_EQ(source->VampireNpcClan(), std::nullopt) << "after a foe";

    EXPECT_EQ(source->QuestDate(), quest.QuestStartTime()->DateString()) << "no log entry yet: the start";
    // The clock moves before the step is logged, so the step's date is three days after the start
    // and the two dates cannot be mistaken for each other.
    AdvanceSeconds(86400 * 3);
    quest.AddLogStep(0, 1011);
    quest.SetCurrentLogMessageId(1011);
    EXPECT_EQ(source->QuestDate(), core->WorldTime().Now().DateString());
    EXPECT_NE(source->QuestDate(), quest.QuestStartTime()->DateString());
}

TEST_F(QuestMacrosTest, GodsOfTemplesWithoutOneAreAnyOfTheNine)
{
    const std::set<std::string> nine = {"Dudud",    "Zen",     "Reza",     "Iraveth", "Vararud",
                                        "Vivorozu", "Varuvuz", "Zazedazi", "Rizizero"};
    Quest& quest = StartWith({"Foe _rat_ is rat"}, "%god");
    // Region 2's temple faction is 0; a fighters' hall counted as a temple is another way to none.
    world.regionIndex = 2;
    std::set<std::string> seen;
    // One fixed god would leave a set of size one; more than three different names in sixty draws
    // shows that the choice is made per expansion.
    for (int i = 0; i < 60; ++i)
    {
        const std::string god = Expanded(quest);
        EXPECT_TRUE(nine.contains(god)) << god;
        seen.insert(god);
    }
    EXPECT_GT(seen.size(), 3u) << "drawn anew each time";

    world.regionIndex = 0;
    world.context = IQuestWorld::PlayerContexts::Interior;
    world.entered = MemoryQuestWorld::MakeBuilding(5, BT::Temple, 0, 0, 41);
    EXPECT_TRUE(nine.contains(Expanded(quest))) << "temple faction 41";
    // Only the faction changes. With a god's own faction the draw gives way to one definite name,
    // where 41 still gave any of the nine.
    world.entered.factionId = static_cast<int32_t>(FactionFile::FactionIDs::Zen);
    EXPECT_EQ(Expanded(quest), Temple::GetDivineLocalized(world.entered.factionId)) << "the temple's own god";
}

TEST_F(QuestMacrosTest, DirectionsLeadToThePlaceNamedLast)
{
    Quest& quest = StartWith({"Place _inn_ local tavern", "Place _far_ remote tavern"}, "%di");
    // The message names no place itself, so there is nothing to lead to and the error text stands
    // in.
    EXPECT_EQ(Expanded(quest), Text("resolvingError")) << "before any place";

    auto* source = quest.GetMacroDataSource();
    quest.SetLastPlaceReferenced(quest.GetResource(Symbol("_inn_")));
    const std::string here = source->Direction().value_or("");
    EXPECT_FALSE(here.empty());
    EXPECT_EQ(here.find("Harrowgate"), std::string::npos) << "in the own town only the building's way: " << here;

    // The player is now in Farmoor while the inn stays in Harrowgate, so the answer has to open
    // with the town's name.
    world.currentIndex = 1;
    const std::string there = source->Direction().value_or("");
    EXPECT_EQ(there.rfind("Harrowgate" + Text("comma"), 0), 0u) << there;
    // Longer than the name and comma alone, so some directions must follow them.
    EXPECT_GT(there.size(), std::string("Harrowgate, ").size());

    quest.SetLastPlaceReferenced(quest.GetResource(Symbol("_far_")));
    world.currentIndex = 0;
    const std::string remote = source->Direction().value_or("");
    EXPECT_EQ(remote.find("Farmoor"), std::string::npos) << "a remote place: the way only: " << remote;

    Quest& named = StartWith({"Place _shop_ local generalStore"}, "__shop_ %di");
    EXPECT_EQ(named.LastPlaceReferenced(), nullptr);
    // Called only for its side effect: expanding the shop's macro ahead of %di sets the last
    // place, which was null until then.
    Expanded(named);
    EXPECT_EQ(named.LastPlaceReferenced(), named.GetResource(Symbol("_shop_"))) << "the place macro records it";
}

} // namespace
} // namespace km
