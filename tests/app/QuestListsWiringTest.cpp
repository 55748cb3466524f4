/*
 * Checks in one run of the game that the quest lists are made and reachable through the service
 * hooks, that they offer the quests they should, and that the accepted one-time quests come back
 * from a quick save. The steps build on each other: the start quests are chosen, the game arrives,
 * the hooks and offers are checked, and the save comes last.
 */
#include "GameSceneFixture.h"

#include "core/game/StartServices.h"
#include "magic/MagicServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestEngineServices.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The quest lists in the game: made when the new character arrives, asked
// by the hooks, and their one-time quests kept by a save.
class QuestListsWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(QuestListsWiringTest, TheListsServeTheGameAndTheirOneTimeQuestsSurviveASave)
{
    // Comes before Arrive, so the choice stands when the new game asks for its start quests.
    StartTheListsQuests();
    ASSERT_TRUE(Arrive());
    EXPECT_EQ(QuestMachine::Instance()->FindQuests("HGBARROW").size(), 1u) << "the Harrowgate pack's start quest runs";
    for (bool registered :
         {bool(StartServices::InitAtGameStartQuests), bool(MagicServices::StartGuildQuest),
          bool(SaveServices::GetOneTimeQuestsAccepted), bool(SaveServices::RestoreOneTimeQuestsAccepted),
          bool(QuestEngineServices::ModQuestLists), bool(QuestEngineServices::ModTextAssetLines),
          bool(QuestEngineServices::AnyModContainsQuest)})
        EXPECT_TRUE(registered);
    // Asked ahead of this test's first call to Instance, so that the call cannot itself be what
    // made the lists.
    ASSERT_TRUE(QuestListsManager::HasInstance()) << "the new game asked for its start-of-game quests";

    // Harrowgate's townsfolk offer the Barrow Ward from the game's own list.
    QuestListsManager& lists = QuestListsManager::Instance();
    // The quest comes back owned by the caller and is not started here.
    std::unique_ptr<Quest> barrow = lists.GetSocialQuest(FactionFile::SocialGroups::Commoners, 0,
                                                         PlayerEntity::Current()->Gender(), 0, 1);
    ASSERT_NE(barrow, nullptr);
    EXPECT_EQ(barrow->QuestName(), "HGBARROW");
    EXPECT_FALSE(MagicServices::StartGuildQuest(static_cast<int32_t>(FactionFile::GuildGroups::Vampires), 0, 0, 1))
        << "no list offers the clans a quest";

    lists.SetOneTimeQuestsAccepted(std::vector<std::string>{"KMONCE"});
    ASSERT_TRUE(QuickSaved());
    // Emptied between save and load, so that the name can come back only from the save.
    lists.SetOneTimeQuestsAccepted(std::vector<std::string>{});
    ASSERT_TRUE(QuickLoaded());
    EXPECT_EQ(QuestListsManager::Instance().OneTimeQuestsAccepted(), std::vector<std::string>{"KMONCE"});
}

} // namespace
} // namespace km
