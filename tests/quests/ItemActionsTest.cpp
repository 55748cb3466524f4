/*
 * Short quests are parsed from script lines and ticked by hand, and the results are read from the
 * action's own state, the player's purse and items, and the box on top of the interface. Actions
 * written before the first task header land in the quest's first task, which is where the helpers
 * look for them. A gift can wait for a place and an hour and then for a number of ticks, so those
 * tests move the world and the clock between updates.
 */
#include "MemoryQuestWorld.h"
#include "PlainFonts.h"
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "quests/actions/GetItem.h"
#include "quests/actions/GiveItem.h"
#include "quests/actions/GivePc.h"
#include "quests/actions/MakePcDiseased.h"
#include "quests/actions/PayMoney.h"
#include "quests/actions/TakeItem.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;

// Quests that give, take and charge the player, who stands outside in
// Harrowgate at noon with 100 gold pieces; the interface shows their boxes.
class ItemActionsTest : public QuestFixture
{
protected:
    ItemActionsTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        fixtures::WritePlainFonts(Assets());
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        ui = SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>();
        world.AddTown("Harrowgate", 100, {});
        world.currentIndex = 0;
        player.SetGoldPieces(100);
        SetHour(12);
    }
    // The pending offer is static and would otherwise carry a gift of this test's quest into the
    // next test.
    ~ItemActionsTest() override
    {
        KorvanmereUI::ResetStatics();
        GivePc::SetPendingOffer(nullptr);
    }

    // Finds the action whose pattern fits the line and lets it build itself without a quest, which
    // is enough to look at parsed fields. The result is null when no action fits or the one that
    // fits is not a T.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    // Adds two empty tasks after the given lines, as targets for the two branches of a payment.
    // The default messages serve the tests: 1004 for a quest that ends well, 1011 for "saying" and
    // "notify" lines.
    Quest& StartWith(const std::vector<std::string>& qbn,
                     const std::vector<std::string>& qrc = {"Message: 1004", "Well done.", "", "Message: 1011",
                                                            "Take this.", ""})
    {
        std::vector<std::string> lines = qbn;
        for (const char* task : {"", "_paid_ task:", "", "_short_ task:"})
            lines.emplace_back(task);
        return machine->StartQuest(machine->ParseQuest("GIFTS", Script("GIFTS", lines, qrc), 0, false));
    }
    // The index counts actions, not resources: after two Item lines, the second "get item" line is
    // 1. A wrong type throws std::bad_cast.
    template <typename T>
    static T& ActionOf(Quest& quest, size_t index = 0)
    {
        return dynamic_cast<T&>(*quest.Tasks()[0]->Actions()[index]);
    }
    static Item& ItemOf(Quest& quest, const char* symbol)
    {
        return dynamic_cast<Item&>(*quest.GetResource(Symbol(symbol)));
    }
    bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }
    void SetHour(int32_t hour) { core->WorldTime().Now().Hour = hour; }
    // Null also when some other window is on top, since the cast fails, so null means no message
    // box there, not an empty stack.
    KorvanmereMessageBox* TopBox() const
    {
        return dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    }

    MemoryQuestWorld world;
    PlayerEntity player{nullptr};
    KorvanmereUI* ui = nullptr;
};

TEST_F(ItemActionsTest, LinesBecomeTheirFields)
{
    const auto notify = Make<GivePc>("give pc _reward_ notify 1015");
    EXPECT_EQ(notify->ItemSymbol().Name(), "reward");
    EXPECT_EQ(notify->TextId(), 1015);
    EXPECT_FALSE(notify->AllowRearm());
    EXPECT_TRUE(Make<GivePc>("give pc nothing")->IsNothing());
    EXPECT_TRUE(Make<GivePc>("give pc _reward_ silently")->Silently());
    const auto offer = Make<GivePc>("give pc _reward_");
    EXPECT_FALSE(offer->Silently() || offer->IsNothing() || offer->TextId() != 0);

    EXPECT_EQ(Make<GetItem>("get item _coin_ saying 1012")->TextId(), 1012);
    EXPECT_EQ(Make<TakeItem>("take _coin_ from pc")->ItemSymbol().Name(), "coin");
    EXPECT_EQ(Make<GiveItem>("give item _coin_ to _rat_")->TargetSymbol().Name(), "rat");
    const auto gold = Make<PayMoney>("pay 30 gold do _a_ otherwise do _b_");
    EXPECT_EQ(gold->Amount(), 30);
    EXPECT_TRUE(gold->GoldOnly());
    EXPECT_FALSE(Make<PayMoney>("pay 30 money do _a_ otherwise do _b_")->GoldOnly());
    EXPECT_EQ(Make<MakePcDiseased>("make pc ill with barrow_chill")->DiseaseType(), Diseases::Plague);
    // A try block rather than EXPECT_THROW, because the full message is compared. Parsing itself
    // has to throw, so reaching ADD_FAILURE means the name was accepted.
    try
    {
        Make<MakePcDiseased>("make pc ill with hiccups");
        ADD_FAILURE() << "an unknown disease parsed";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "make pc ill with <aDisease> could not find disease matching 'hiccups'. See "
                                   "'Quests-Diseases' table for valid disease names.");
    }
}

TEST_F(ItemActionsTest, ANoticeWaitsForATownByDayThenARandomWait)
{
    std::vector<GivePc*> raised;
    Connection pending = GivePc::OnOfferPending().Add([&raised](GivePc* sender) { raised.push_back(sender); });
    world.context = IQuestWorld::PlayerContexts::Dungeon;
    Quest& quest = StartWith({"Item _lamp_ lantern", "give pc _lamp_ notify 1011"});
    auto& gift = ActionOf<GivePc>(quest);
    for (int i = 0; i < 5; ++i)
        quest.Update();
    EXPECT_TRUE(gift.WaitingForTown()) << "in a dungeon";
    EXPECT_FALSE(gift.IsComplete());

    world.context = IQuestWorld::PlayerContexts::Exterior;
    SetHour(19);
    quest.Update();
    EXPECT_TRUE(gift.WaitingForTown()) << "in town at 19:00";

    SetHour(7);
    quest.Update();
    ASSERT_THAT(raised, testing::ElementsAre(&gift));
    EXPECT_FALSE(gift.WaitingForTown());
    // That update began the wait of 40 to 500 ticks.
    const int32_t left = gift.TicksUntilFire();
    // The update that raised the offer has already used one tick: a wait of 40 shows as 39, one of
    // 500 as 499. With 39 left, 39 more updates give nothing and the one after them gives the
    // lamp.
    EXPECT_GE(left, 39);
    EXPECT_LE(left, 499);
    for (int32_t i = 0; i < left; ++i)
        quest.Update();
    EXPECT_FALSE(gift.IsComplete());
    EXPECT_EQ(player.Items().Count(), 0);
    quest.Update();
    EXPECT_TRUE(gift.IsComplete());
    ASSERT_EQ(player.Items().Count(), 1);
    // Pointers are compared: the player holds the quest's own item, not a copy with equal fields.
    EXPECT_EQ(player.Items().GetItemAt(0).get(), ItemOf(quest, "_lamp_").KorvanmereCoreItem().get());
    EXPECT_TRUE(player.Items().GetItemAt(0)->IsQuestItem()) << "a notice gives a quest item";
    EXPECT_NE(TopBox(), nullptr) << "with its message";
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(ItemActionsTest, APendingOfferFiresOnTheNextTickWhenAskedAndIsDroppedWithItsQuest)
{
    Connection pending = GivePc::OnOfferPending().Add([](GivePc* sender) { GivePc::SetPendingOffer(sender); });
    world.context = IQuestWorld::PlayerContexts::Dungeon;
    Quest& quest = StartWith({"Item _lamp_ lantern", "give pc _lamp_ silently"});
    auto& gift = ActionOf<GivePc>(quest);
    quest.Update();
    world.context = IQuestWorld::PlayerContexts::Exterior;
    quest.Update();
    ASSERT_EQ(GivePc::PendingOffer(), &gift);
    EXPECT_GT(gift.TicksUntilFire(), 0);
    // Asking cuts the wait short and empties the pending slot; the gift completes in the next
    // update, though ticks were still left.
    EXPECT_TRUE(GivePc::GivePendingOffer());
    EXPECT_EQ(GivePc::PendingOffer(), nullptr) << "made once";
    quest.Update();
    EXPECT_TRUE(gift.IsComplete());
    EXPECT_EQ(player.Items().Count(), 1);
    EXPECT_EQ(TopBox(), nullptr) << "silently";

    // A pending offer whose quest ended, or whose quest is gone, is not made.
    std::unique_ptr<Quest> gone = machine->ParseQuest("GONE", Script("GONE", {"give pc nothing"}), 0, false);
    // This quest is parsed but not started, so the local pointer is its owner and reset() destroys
    // it while its gift is still the pending offer. The call must then return false.
    GivePc::SetPendingOffer(&ActionOf<GivePc>(*gone));
    gone.reset();
    EXPECT_FALSE(GivePc::GivePendingOffer());
    // In the dungeon the gift keeps waiting for a town, so the offer is set by hand and is still
    // pending when its quest ends.
    world.context = IQuestWorld::PlayerContexts::Dungeon;
    Quest& ended = StartWith({"Item _lamp_ lantern", "give pc _lamp_ silently"});
    GivePc::SetPendingOffer(&ActionOf<GivePc>(ended));
    ended.EndQuest();
    ended.Update();
    ended.Update();
    ASSERT_TRUE(ended.QuestComplete());
    EXPECT_FALSE(GivePc::GivePendingOffer());
}

TEST_F(ItemActionsTest, GivingNothingEndsWellWithTheQuestCompleteMessage)
{
    Quest& quest = StartWith({"give pc nothing"});
    quest.Update();
    EXPECT_TRUE(quest.QuestSuccess());
    EXPECT_TRUE(ActionOf<GivePc>(quest).IsComplete());
    EXPECT_NE(TopBox(), nullptr) << "message 1004";
    EXPECT_EQ(ActionOf<GivePc>(quest).RewardLoot(), nullptr);
    EXPECT_EQ(SceneObject::Find("DroppedLoot"), nullptr) << "no container";
}

TEST_F(ItemActionsTest, GettingGoldFillsThePurseAndOtherItemsTheItems)
{
    // The range 20 to 20 fixes the amount, so the purse must go from 100 to exactly 120.
    Quest& quest = StartWith({"Item _advance_ gold range 20 to 20", "Item _lamp_ lantern", "get item _advance_",
                              "get item _lamp_ saying 1011"});
    quest.Update();
    EXPECT_EQ(player.GoldPieces(), 120);
    ASSERT_EQ(player.Items().Count(), 1) << "no gold item, the lantern only";
    EXPECT_EQ(player.Items().GetItemAt(0).get(), ItemOf(quest, "_lamp_").KorvanmereCoreItem().get());
    EXPECT_NE(TopBox(), nullptr);

    // Run again, the lantern is not there twice.
    quest.Tasks()[0]->Actions()[1]->RearmAction();
    quest.Update();
    EXPECT_EQ(player.Items().Count(), 1);
}

TEST_F(ItemActionsTest, MissingItemsAreWaitedForOrEndTheQuest)
{
    Quest& quest = StartWith({"get item _none_", "take _none_ from pc"});
    quest.Update();
    quest.Update();
    for (const auto& action : quest.Tasks()[0]->Actions())
        EXPECT_FALSE(action->IsComplete()) << action->DebugSource();
    // Two actions fail on each of two updates, 2 x 2 = 4 entries: an action that cannot find its
    // item stays incomplete and tries again on the next tick.
    EXPECT_EQ(log.Count("Could not find Item resource symbol none"), 4);

    for (const char* line : {"give item _none_ to _lamp_", "give item _lamp_ to _none_"})
    {
        // Giving does not wait: with either the item or the receiver missing it throws, and counts
        // as complete all the same. The action is updated directly, on a quest that was not
        // started, so that the exception reaches the test.
        std::unique_ptr<Quest> parsed = machine->ParseQuest("F", Script("F", {"Item _lamp_ lantern", line}), 0, false);
        auto& give = ActionOf<GiveItem>(*parsed);
        EXPECT_THROW(give.Update(*parsed->Tasks()[0]), std::runtime_error) << line;
        EXPECT_TRUE(give.IsComplete()) << line;
    }
}

TEST_F(ItemActionsTest, TakingAndGivingAwayLeaveThePlayerWithout)
{
    Quest& quest = StartWith({"Item _lamp_ lantern", "Item _key_ lantern", "Foe _rat_ is rat", "take _lamp_ from pc",
                              "give item _key_ to _rat_"});
    player.Items().AddItem(ItemOf(quest, "_lamp_").KorvanmereCoreItem());
    player.Items().AddItem(ItemOf(quest, "_key_").KorvanmereCoreItem());
    // An ordinary item beside the two quest items shows that both actions remove just their own: 3
    // - 2 = 1.
    player.Items().AddItem(ItemBuilder::CreateItem(ItemGroups::MiscItems, 275));
    quest.Update();
    EXPECT_EQ(player.Items().Count(), 1) << "only the player's own letter stays";
    auto& rat = dynamic_cast<Foe&>(*quest.GetResource(Symbol("_rat_")));
    EXPECT_EQ(rat.ItemQueueCount(), 1) << "the key waits for the rat's enemies";

    // Nothing to take: the action still completes.
    Quest& again = StartWith({"Item _lamp_ lantern", "take _lamp_ from pc saying 1011"});
    again.Update();
    EXPECT_TRUE(ActionOf<TakeItem>(again).IsComplete());
}

TEST_F(ItemActionsTest, PayingGoldIgnoresLettersOfCreditAndMoneyUsesThem)
{
    struct Case
    {
        const char* line;
        bool paid;
        bool other;
        int32_t gold;
        int32_t credit;
    };
    // Each row starts with 100 gold and 500 credit. "gold" looks at the purse alone, so 300 fails
    // despite the letter. "money" counts 600: 300 is taken wholly from the letter, leaving 200,
    // and the purse stays at 100; 700 is too much and takes nothing. A price of 0 sets neither
    // task.
    const std::vector<Case> cases = {
        {"pay 60 gold do _paid_ otherwise do _short_", true, false, 40, 500},
        {"pay 300 gold do _paid_ otherwise do _short_", false, true, 100, 500},
        {"pay 300 money do _paid_ otherwise do _short_", true, false, 100, 200},
        {"pay 700 money do _paid_ otherwise do _short_", false, true, 100, 500},
        {"pay 0 gold do _paid_ otherwise do _short_", false, false, 100, 500},
    };
    for (const Case& c : cases)
    {
        // The rows share one player, so purse and items are put back first; otherwise one row's
        // payment or letter would count in the next.
        player.SetGoldPieces(100);
        player.Items().Clear();
        ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, 275);
        letter->value = 500;
        player.Items().AddItem(letter);
        Quest& quest = StartWith({c.line});
        quest.Update();
        EXPECT_TRUE(ActionOf<PayMoney>(quest).IsComplete()) << c.line;
        EXPECT_EQ(IsSet(quest, "paid"), c.paid) << c.line;
        EXPECT_EQ(IsSet(quest, "short"), c.other) << c.line;
        EXPECT_EQ(player.GoldPieces(), c.gold) << c.line;
        // GetGoldAmount() counts purse and letters together, so the difference is the credit left.
        EXPECT_EQ(player.GetGoldAmount() - player.GoldPieces(), c.credit) << c.line;
    }
}

} // namespace
} // namespace km
