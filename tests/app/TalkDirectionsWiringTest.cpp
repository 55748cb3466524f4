/*
 * Runs the talk window and its manager inside a started demo game and checks the texts, log lines
 * and lists that result. One test looks at hooks and save file order after a plain start; the
 * other two arrive from the saved game by day, then either click a passer-by to open the window or
 * read the work pool from the manager. The expected compass word is computed from the manager's
 * own functions and looked up among the answer's words, so no direction is fixed here.
 */
#include "TalkFixture.h"

#include "rules/player/PlayerEntity.h"
#include "save/SaveFileOwners.h"
#include "save/SaveLoadManager.h"
#include "scene/towns/RMBLayout.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "text/TextServices.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace km {
namespace {

using TM = TalkManager;
using Window = KorvanmereTalkWindow;

// The demo's saved game (Aldric in Harrowgate's street) by day.
class TalkDirectionsWiringTest : public fixtures::TalkFixture
{
protected:
    bool ArriveFromTheDemoSave()
    {
        // Set before ArriveByDay, since that call starts the game and the start method must be in
        // place by then.
        CommandLine::Current().startMethod = "classic:0";
        return ArriveByDay();
    }

    // The words of a text, lower case, without punctuation.
    static std::set<std::string> Words(const std::string& text)
    {
        std::set<std::string> words;
        std::string word;
        // The added space ends the last word, which would otherwise be lost: "Go north" gives go
        // and north. Digits and hyphens split words too. Comparing whole words keeps north from
        // matching inside northwest.
        for (const char c : text + " ")
        {
            // The casts matter because a negative char passed to isalpha or tolower is undefined
            // behaviour.
            if (std::isalpha(static_cast<unsigned char>(c)))
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else if (!word.empty())
            {
                words.insert(word);
                word.clear();
            }
        }
        return words;
    }
};

TEST_F(TalkDirectionsWiringTest, TheTalksQuestHooksAndSaveFileAreTheGames)
{
    ASSERT_TRUE(StartGame(5));
    EXPECT_TRUE(TextServices::MarkKeySubjectLocationOnMap && TextServices::AddDialogForQuestInfoResource);
    ASSERT_TRUE(StreamingWorldServices::IsBuildingQuestResource);
    StreamingWorldServices::QuestBuilding building;
    EXPECT_FALSE(StreamingWorldServices::IsBuildingQuestResource(1, 2, building)) << "no quests, no quest buildings";
    const std::vector<SaveFileOwner>& owners = SaveFileOwners::All();
    // Stops the test here, as back() on an empty list is undefined.
    ASSERT_FALSE(owners.empty());
    EXPECT_EQ(owners.back().fileName, "ConversationData.txt") << "its restore follows every other file's";
    // An unknown quest's topic is logged and passed over.
    TextServices::AddDialogForQuestInfoResource(77, "_nobody_", 2, true);
    EXPECT_TRUE(log.Contains("AddDialogLinkForQuestInfoResource() could not find quest with questID 77"));
}

TEST_F(TalkDirectionsWiringTest, APasserByPointsTheWayToTheBankAndMarksItOnTheMap)
{
    ASSERT_TRUE(ArriveFromTheDemoSave());
    EXPECT_EQ(log.Count("Populated work available from NPCs."), 1) << "entering Harrowgate draws its work pool";
    TM* manager = GameManager::Instance()->TalkManager();
    // The answer must give the way for the compass check below, so the person's knowledge is not
    // left to chance.
    manager->SetBehaviorOverride(static_cast<uint8_t>(TM::NPCBehaviors::KnowEverything));
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr);

    window->SelectTopicFromTopicList(IndexOf(*window, Internal("Banks")), false);
    // Guards the index 1 used next; the bank is expected as the second entry.
    ASSERT_EQ(window->ListCurrentTopics()->size(), 2u);
    ASSERT_EQ((*window->ListCurrentTopics())[1]->caption.value_or(""), "The Bank of Korvanmere");
    const int32_t bankKey = (*window->ListCurrentTopics())[1]->buildingKey;
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // Forgotten first, so that finding the bank discovered at the end proves the talk did it and
    // not the saved game.
    gps->UndiscoverBuilding(bankKey);
    window->ButtonOkay_OnMouseClick();

    // The compass word of the bank against the player's position reduced
    // into the town map's layout space.
    const auto bank = std::find_if(manager->ListBuildings().begin(), manager->ListBuildings().end(),
                                   [&](const TM::BuildingInfo& b) { return b.buildingKey == bankKey; });
    ASSERT_NE(bank, manager->ListBuildings().end());
    const Vector3 p = GameManager::Instance()->PlayerObject()->transform().position();
    float ox = 0, oy = 0;
    // Fills ox and oy. Bank minus player gives the vector from the player to the bank: a bank at
    // 10, 4 seen from 3, 4 gives 7, 0.
    TM::ReducePlayerPosition(p.x, p.z, ox, oy);
    const std::string word = Internal(TM::DirectionVector2DirectionHintString(bank->x - ox, bank->y - oy).c_str());
    // The newest line of the conversation is taken as the answer.
    const int32_t last = window->ConversationList()->Count() - 1;
    const std::string answer = window->ConversationList()->GetItem(last).textLabel->Text();
    EXPECT_TRUE(Words(answer).count(word)) << word << " in: " << answer;

    // The map hint names the bank and discovers it for the town map.
    const std::string hint = manager->GetKeySubjectBuildingOnMap();
    EXPECT_NE(hint.find("The Bank of Korvanmere"), std::string::npos) << hint;
    EXPECT_TRUE(Words(hint).count(word)) << hint;
    EXPECT_TRUE(gps->HasDiscoveredBuilding(bankKey));
    // Read after the hint was fetched: by then no request to mark the place may be left standing.
    EXPECT_FALSE(manager->MarkLocationOnMap());
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);
}

// The log line written when the pool is drawn serves as a counter: it must stay at one through a
// second request for the building list. The save half then puts known data in, saves, empties it
// and loads, so that what is found afterwards can only come from the save.
TEST_F(TalkDirectionsWiringTest, TheWorkPoolStaysInItsTownAndComesBackWithAQuickSave)
{
    ASSERT_TRUE(ArriveFromTheDemoSave());
    TM* manager = GameManager::Instance()->TalkManager();
    ASSERT_EQ(log.Count("Populated work available from NPCs."), 1);
    EXPECT_EQ(manager->ExteriorUsedForQuestors(), GameManager::Instance()->PlayerGPS()->CurrentLocationIndex());
    // Only the people of named buildings are in it.
    for (const auto& [seed, entry] : manager->NpcsWithWork())
    {
        const int32_t key = entry.npc.buildingKey;
        const auto building = std::find_if(manager->ListBuildings().begin(), manager->ListBuildings().end(),
                                           [key](const TM::BuildingInfo& b) { return b.buildingKey == key; });
        // Each entry must lead back to a listed building by its key; the iterator is used just
        // below, so a miss ends the test.
        ASSERT_NE(building, manager->ListBuildings().end()) << seed;
        EXPECT_TRUE(RMBLayout::IsNamedBuilding(building->buildingType)) << entry.buildingName;
        EXPECT_EQ(entry.buildingName, building->name);
    }
    // The same town again: the same pool, not drawn anew.
    manager->GetBuildingList();
    EXPECT_EQ(log.Count("Populated work available from NPCs."), 1);

    // A pool of one and a castle person spoken to, saved; then changed; the load brings both back.
    TM::SaveDataConversation state;
    // The pool is an optional member and has to be created before Set can be called on it.
    state.npcsWithWork.emplace();
    TM::NpcWorkEntry entry;
    entry.npc.nameSeed = 4242;
    entry.buildingName = "The Bank of Korvanmere";
    state.npcsWithWork->Set(4242, entry);
    state.castleNPCsSpokenTo = std::map<int32_t, bool>{{17, true}};
    manager->RestoreConversationData(state);
    ASSERT_TRUE(QuickSaved());
    // Clearing empties both containers but leaves them present, so the restore is handed an empty
    // pool rather than none.
    state.npcsWithWork->Clear();
    state.castleNPCsSpokenTo->clear();
    manager->RestoreConversationData(state);
    ASSERT_FALSE(manager->HasNPCsWithWork());
    ASSERT_TRUE(QuickLoaded());
    // Fetched anew after the load instead of relying on the pointer taken before it.
    manager = GameManager::Instance()->TalkManager();
    ASSERT_TRUE(manager->NpcsWithWork().Contains(4242));
    EXPECT_EQ(manager->NpcsWithWork().Find(4242)->buildingName, "The Bank of Korvanmere");
    // The outer parentheses keep the comma in the map's type from splitting the macro's arguments.
    EXPECT_EQ(manager->CastleNPCsSpokenTo(), (std::map<int32_t, bool>{{17, true}}));
}

} // namespace
} // namespace km
