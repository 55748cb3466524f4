/*
 * Tests what a knightly order gives its members: rooms, ship travel, one piece of armour per rank
 * and a single house. The order asks about region, houses and message boxes through static hooks,
 * which the fixture replaces with functions that read its fields and record what was shown or
 * given. A gift runs from ReceiveArmor or ReceiveHouse through a message to the choice or the
 * house, and ends in a flag that is saved with the membership. The destructor has to put the hooks
 * back.
 */
#include "GuildFixture.h"

#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "social/SocialServices.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/KnightlyOrder.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using O = KnightlyOrder::Orders;

// An order of the Rose, with the world, bank and boxes the gifts ask of
// replaced by records of what was shown and given.
class KnightlyOrderTest : public fixtures::GuildFixture
{
protected:
    KnightlyOrderTest()
    {
        KnightlyOrder::Surroundings& world = KnightlyOrder::World();
        // The hooks read the fields when they are called, so a test can change region or ownsHouse
        // midway and the same order sees the new value.
        world.CurrentRegion = [this] { return region; };
        world.OwnsHouse = [this] { return ownsHouse; };
        world.HousesForSale = [this] { return forSale; };
        world.GiveHouse = [this](const BuildingSummary& house, int32_t regionIndex) {
            given.push_back({house.buildingKey, regionIndex});
        };
        // Reports the box as closed at once, so whatever the order does after the message runs
        // within the same call. The check is needed because calling an empty std::function throws.
        world.ShowRecord = [this](int32_t id, std::function<void()> closed) {
            shown.push_back(std::to_string(id));
            if (closed)
                closed();
        };
        world.ShowText = [this](const std::string& text) { shown.push_back(text); };
        // Nothing is picked here. The list and the callback are kept so that a test can look at
        // the offer first, then pick, or walk away by not calling pick.
        SocialServices::ChooseOneItem = [this](std::shared_ptr<ItemCollection> items,
                                               std::function<void(const ItemPtr&)> picked) {
            offered = std::move(items);
            pick = std::move(picked);
        };
    }

    // The hooks are static and capture this, so leaving them in place would let later calls reach
    // a destroyed fixture.
    ~KnightlyOrderTest() override
    {
        KnightlyOrder::ResetWorld();
        SocialServices::ChooseOneItem = nullptr;
    }

    // A new order of the Rose with no gifts taken, put at the rank directly.
    static KnightlyOrder At(int32_t rank)
    {
        KnightlyOrder order(O::Rose);
        order.SetRank(rank);
        return order;
    }

    // Not the home region of the Rose, which is 5, so free rooms have to come from the rank.
    int32_t region = 3;
    bool ownsHouse = false;
    std::vector<BuildingSummary> forSale;
    // Building key and region index of each house handed over.
    std::vector<std::pair<int32_t, int32_t>> given;
    // Record ids as digits and plain texts share one list, which also keeps their order.
    std::vector<std::string> shown;
    std::shared_ptr<ItemCollection> offered;
    std::function<void(const ItemPtr&)> pick;
};

TEST_F(KnightlyOrderTest, OrdersAreOnlyTheirOwnFactions)
{
    EXPECT_EQ(KnightlyOrder::GetOrder(409), O::Rose);
    EXPECT_EQ(KnightlyOrder::GetOrder(368), O::Dragon);
    for (int32_t factionId : {407, 412, 24})
    {
        try
        {
            KnightlyOrder::GetOrder(factionId);
            // Without this line a call that fails to throw would pass unnoticed.
            ADD_FAILURE() << factionId << " named an order";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "There is no Order that matches the factionId: " + std::to_string(factionId));
        }
    }
}

TEST_F(KnightlyOrderTest, RestoringAnOlderRecordConvertsItsSingleArmourFlag)
{
    struct Case
    {
        int32_t rank;
        int32_t flags;
        int32_t expected;
    };
    // In the new form rank r has the bit 4 << r, so rank 0 is 4 and rank 4 is 64. An old record at
    // rank 4 with flag 1 becomes 1 + 60 + 64 = 125. With flag 0 it becomes 60: the earlier ranks
    // count as used and the current piece is still to be had. The value 68 is 4 + 64 and stays as
    // it is.
    const Case cases[] = {
        {4, 1, 1 + 4 + 8 + 16 + 32 + 64}, // ranks 0 to 3 and the current one
        {4, 0, 4 + 8 + 16 + 32},          // ranks 0 to 3 only
        {4, 68, 68},                      // already in the new form
        {0, 2, 2},                        // house given, no armour yet
    };
    for (const Case& c : cases)
    {
        KnightlyOrder order(O::Dragon);
        // The order is built as Dragon on purpose: the faction 409 in the record has to override
        // it and make it Rose.
        order.RestoreGuildData({c.rank, 100, 409, c.flags});
        EXPECT_EQ(order.Flags(), c.expected) << "rank " << c.rank << " flags " << c.flags;
        EXPECT_EQ(order.Order(), O::Rose);
        EXPECT_EQ(order.GetGuildData(), (GuildMembership_v1{c.rank, 100, 409, c.expected}));
    }
}

TEST_F(KnightlyOrderTest, RoomsShipsAndPromotionMessagesFollowTheRank)
{
    EXPECT_FALSE(At(3).FreeTavernRooms());
    // At home even rank 0 sleeps free; elsewhere it takes rank 4. Free ships start at rank 6.
    region = 5; // the order's home region
    EXPECT_TRUE(At(0).FreeTavernRooms());
    region = 3;
    EXPECT_TRUE(At(4).FreeTavernRooms());
    EXPECT_FALSE(At(5).FreeShipTravel());
    EXPECT_TRUE(At(6).FreeShipTravel());

    KnightlyOrder order = At(0);
    const std::pair<int32_t, int32_t> promotions[] = {{1, 5237}, {4, 5238}, {6, 5239}, {9, 5240}};
    for (const auto& [rank, id] : promotions)
        EXPECT_EQ(order.GetPromotionMsgId(rank), id) << rank;
    // The rank 9 message depends on whether the player owns a house at the time of asking, so the
    // same order now answers 5241 and not 5240.
    ownsHouse = true;
    EXPECT_EQ(order.GetPromotionMsgId(9), 5241);

    // The house service is open even to outsiders, because ReceiveHouse checks the rank itself and
    // answers with a message. Armour needs at least rank 0.
    EXPECT_TRUE(At(-1).CanAccessService(GuildServices::ReceiveHouse));
    EXPECT_FALSE(At(-1).CanAccessService(GuildServices::ReceiveArmor));
    EXPECT_TRUE(At(0).CanAccessService(GuildServices::ReceiveArmor));
    EXPECT_FALSE(At(9).CanAccessService(GuildServices::Training));
    EXPECT_TRUE(At(0).TrainingSkills().empty());

    player->SetGender(Genders::Female);
    EXPECT_EQ(At(5).GetTitle(), "Knight Sister");
    EXPECT_EQ(At(-1).GetTitle(), "Non-member");
}

TEST_F(KnightlyOrderTest, TheSmithGivesOnePieceOfTheRanksMaterialOncePerRank)
{
    KnightlyOrder order = At(3);
    order.ReceiveArmor(*player);
    ASSERT_EQ(shown, std::vector<std::string>{"463"});
    ASSERT_NE(offered, nullptr);
    EXPECT_GE(offered->Count(), 4);
    EXPECT_LE(offered->Count(), 7);
    for (int32_t i = 0; i < offered->Count(); ++i)
    {
        const ItemPtr item = offered->GetItemAt(i);
        EXPECT_EQ(static_cast<int32_t>(item->NativeMaterialValue()), static_cast<int32_t>(ArmorMaterialTypes::Elven));
    }
    EXPECT_EQ(order.Flags(), 0) << "nothing taken yet";
    // The flag is set by the pick and not by the offer, so a second visit offers armour again.
    // Picking then sets 4 << 3 = 32, the bit of rank 3, and closes the gift for that rank.
    order.ReceiveArmor(*player); // leaving without a piece leaves the gift
    pick(offered->GetItemAt(0));
    EXPECT_EQ(order.Flags(), 32);

    shown.clear();
    order.ReceiveArmor(*player);
    EXPECT_EQ(shown, std::vector<std::string>{"461"});

    // A membership that a load replaced while the choice was open takes nothing.
    auto member = std::make_shared<KnightlyOrder>(O::Rose);
    member->SetRank(0);
    member->ReceiveArmor(*player);
    std::weak_ptr<KnightlyOrder> gone = member;
    // The expired pointer proves that the waiting callback does not keep the order alive. Picking
    // must then do nothing, whereas the order on the stack above, which has no shared owner, still
    // had to get its flag.
    member.reset();
    ASSERT_TRUE(gone.expired());
    pick(offered->GetItemAt(0));
}

TEST_F(KnightlyOrderTest, TheSeneschalGivesAHouseAtRankNineOnlyOnce)
{
    At(8).ReceiveHouse();
    EXPECT_EQ(shown, std::vector<std::string>{"460"});

    shown.clear();
    KnightlyOrder order = At(9);
    order.ReceiveHouse(); // no house for sale in this town
    EXPECT_EQ(shown, std::vector<std::string>{"287"});
    // Nothing is for sale at this point either, yet the answer changes from 287 to 286: owning a
    // house is checked before looking for one.
    ownsHouse = true;
    order.ReceiveHouse();
    EXPECT_EQ(shown.back(), "286");

    ownsHouse = false;
    BuildingSummary house;
    house.buildingKey = 77;
    forSale = {house};
    order.ReceiveHouse();
    EXPECT_EQ(shown.back(), "462");
    EXPECT_EQ(given, (std::vector<std::pair<int32_t, int32_t>>{{77, 3}}));
    EXPECT_EQ(order.Flags(), KnightlyOrder::HouseFlagMask);
    // ownsHouse is still false here, as the hook just records the gift, so the refusal comes from
    // the order's own flag.
    order.ReceiveHouse();
    EXPECT_EQ(shown.back(), "Your order has already given you a house.");
    EXPECT_EQ(given.size(), 1u);
}

TEST_F(KnightlyOrderTest, TheManagerFindsAnOrdersBuildingOnlyForItsOwnMembers)
{
    GuildManager manager;
    manager.AddMembership(G::KnightlyOrder, manager.JoinGuild(G::KnightlyOrder, 409));
    EXPECT_TRUE(manager.GetGuild(G::KnightlyOrder, 409)->IsMember());
    // A member of the Rose counts as an outsider in a building of the Dragon, 368, though both
    // belong to the same group.
    EXPECT_EQ(manager.GetGuild(G::KnightlyOrder, 368), GuildManager::GuildNotMember());
    EXPECT_EQ(manager.GetGuild(G::KnightlyOrder, 409)->GetGuildName(), "The Order of the Rose");
}

} // namespace
} // namespace km
