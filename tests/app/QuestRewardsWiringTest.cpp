/*
 * Runs one-line quests whose reward or effect must reach the player through the real windows,
 * containers, clock and effect manager. Each test arrives in town, starts a quest built around a
 * single action line and lets frames pass so that the action can run. It then looks at that action
 * and at what the player, the container or the topmost window shows. Starting a quest changes
 * nothing the tests look at until frames run, so values to compare with are taken beforehand.
 */
#include "GameSceneFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "magic/EntityEffectManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/GivePc.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// A quest's reward as the game hands it over: a new character outside in
// Harrowgate by day.
class QuestRewardsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Builds the script around the one line under test. With name REWARD and line "give pc
    // _purse_" it reads: quest name, QRC with the given messages, QBN with the purse, a blank
    // line, then the action. The purse is declared even when the line does not use it.
    Quest& StartReward(const std::string& name, const std::vector<std::string>& qrc, const std::string& line)
    {
        std::vector<std::string> lines = {"Quest: " + name, "QRC:"};
        lines.insert(lines.end(), qrc.begin(), qrc.end());
        lines.insert(lines.end(), {"QBN:", "Item _purse_ gold range 150 to 150", "", line});
        QuestMachine& machine = *QuestMachine::Instance();
        return machine.StartQuest(machine.ParseQuest(name, lines, 0, false));
    }
    // The line handed to StartReward is the first action of the first task. Casting to a reference
    // throws if that action is of another kind, so a misread script cannot pass as a gift.
    static GivePc& GiftOf(Quest& quest) { return dynamic_cast<GivePc&>(*quest.Tasks()[0]->Actions()[0]); }
};

TEST_F(QuestRewardsWiringTest, TheOfferOpensTheInventoryOnItsContainerWhenTheMessageCloses)
{
    ASSERT_TRUE(Arrive());
    Quest& quest = StartReward("REWARD", {"Message: 1004", "Your purse, as promised.", ""}, "give pc _purse_");
    Frames(12);
    GivePc& gift = GiftOf(quest);
    ASSERT_TRUE(gift.IsComplete());
    EXPECT_TRUE(quest.QuestSuccess());
    KorvanmereLoot* loot = gift.RewardLoot();
    ASSERT_NE(loot, nullptr) << "a container under the player";
    ASSERT_EQ(loot->Items().Count(), 1);
    const auto* purse = dynamic_cast<const KorvanmereCoreItem*>(loot->Items().Items()[0].get());
    ASSERT_NE(purse, nullptr);
    // The range 150 to 150 leaves one possible amount, so the count can be checked exactly. The
    // gold is a single item with a stack of 150, which is why the container counts one.
    EXPECT_EQ(purse->stackCount, 150);
    EXPECT_FALSE(purse->IsQuestItem()) << "a reward is the player's to keep";
    EXPECT_EQ(loot->ContainerImage, KorvanmereLoot::InventoryContainerImages::Merchant);

    auto box = TopAs<KorvanmereMessageBox>();
    ASSERT_TRUE(box) << "the quest-complete message";
    box->CloseWindow();
    // The inventory is looked for a few frames after the message closes, not straight after the
    // call.
    Frames(3);
    auto inventory = TopAs<KorvanmereInventoryWindow>();
    ASSERT_TRUE(inventory) << "opened on the reward";
    EXPECT_EQ(inventory->LootTarget(), loot);
}

TEST_F(QuestRewardsWiringTest, WithoutTheQuestCompleteMessageTheContainerJustLiesThere)
{
    ASSERT_TRUE(Arrive());
    // Taken before the quest starts, so that the comparison below shows whether any window came on
    // top.
    IUserInterfaceWindow* before = Top();
    // The script has message 1011 but no 1004, the one the test above supplies for its
    // quest-complete box.
    Quest& quest = StartReward("NOTEXT", {"Message: 1011", "Unused.", ""}, "give pc _purse_");
    Frames(12);
    GivePc& gift = GiftOf(quest);
    ASSERT_TRUE(gift.IsComplete());
    ASSERT_NE(gift.RewardLoot(), nullptr);
    EXPECT_EQ(gift.RewardLoot()->Items().Count(), 1) << "nothing lost";
    EXPECT_EQ(Top(), before) << "nothing opens";
    EXPECT_EQ(TopAs<KorvanmereInventoryWindow>(), nullptr);
    EXPECT_TRUE(log.Contains("lies in a container under the player"));
}

TEST_F(QuestRewardsWiringTest, TravelOrRestMakesThePendingNoticeAtOnce)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(UIServices::GivePendingOffer) << "the quests fill the root's hook";
    // With no offer waiting the hook returns false, so its later true means that it really made
    // one.
    EXPECT_FALSE(UIServices::GivePendingOffer()) << "nothing pending";

    // The hour is set before the quest starts, so the action's first run already finds night.
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 3;
    Quest& quest = StartReward("NOTICE", {"Message: 1011", "Found in your pack.", ""}, "give pc _purse_ notify 1011");
    Frames(12);
    GivePc& gift = GiftOf(quest);
    EXPECT_TRUE(gift.WaitingForTown()) << "at night";
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 9;
    Frames(12);
    // Daylight alone does not finish the gift: it has stopped waiting for the hour but is still
    // held as the pending offer, which the hook below then releases.
    ASSERT_FALSE(gift.IsComplete());
    ASSERT_EQ(GivePc::PendingOffer(), &gift) << "the root remembers the pending offer";
    // Read before the offer is made. An unchanged number afterwards shows that the 150 pieces were
    // not added to the purse total but arrived as the quest's item.
    const int32_t gold = PlayerEntity::Current()->GoldPieces();
    EXPECT_TRUE(UIServices::GivePendingOffer());
    Frames(12);
    EXPECT_TRUE(gift.IsComplete());
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold) << "a notice gives the purse as an item";
    EXPECT_TRUE(PlayerEntity::Current()->Items().Contains(quest.UID(), Symbol("_purse_")));
}

// The player is made to pass each saving throw and must still fall ill, so the disease cannot have
// gone through a throw.
TEST_F(QuestRewardsWiringTest, AQuestsDiseaseTakesNoSavingThrow)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(manager, nullptr);
    // First-level characters never fall ill.
    PlayerEntity::Current()->SetLevel(2);
    // Every saving throw the player makes succeeds.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("AlwaysSaves", 1), "SavingThrow",
                                    [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                        return 0;
                                    });
    // Rules out immunity, which would otherwise look the same as a resisted disease in the count
    // below.
    ASSERT_FALSE(manager->IsEntityImmuneToDisease()) << "the new character can catch diseases";
    const int32_t before = manager->DiseaseCount();
    Quest& quest = StartReward("ILL", {"Message: 1011", "You feel unwell.", ""}, "make pc ill with marsh_ague");
    Frames(12);
    EXPECT_TRUE(quest.Tasks()[0]->Actions()[0]->IsComplete());
    // Compared with the earlier count, so the test does not depend on the character starting
    // healthy.
    EXPECT_EQ(manager->DiseaseCount(), before + 1);
}

} // namespace
} // namespace km
