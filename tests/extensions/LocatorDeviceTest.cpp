/*
 * Covers the dungeon locator: how much exploration an item needs, what using it does, and how
 * items are given, removed, saved and restored. An item holds its state in nativeMaterialValue,
 * while the LocatorDevice component is enabled as long as a marker is to be shown. Using an item
 * consults the static LocatorDevice::world hooks, which here read the fixture's fields, and shows
 * its result in the message list, the carried items and the component. Tests set the fields first,
 * then use an item or call a handler, and compare these results.
 */
#include "ArchaeologistsGuildFixture.h"

#include "engine/scene/SceneObject.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "quests/Quest.h"
#include "quests/resources/Place.h"
#include "save/SaveData_v1.h"
#include "scene/QuestServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class LocatorDeviceTest : public fixtures::ArchaeologistsGuildFixture
{
protected:
    LocatorDeviceTest()
    {
        device = SceneObject::Create(LocatorDevice::ObjectName)->AddComponent<LocatorDevice>();
        // The hooks read the fields on each call, so a test changes the world by assigning a
        // field, even though the component already exists.
        LocatorDevice::world.InsideDungeon = [this] { return inDungeon; };
        LocatorDevice::world.ExploredPercentage = [this] { return explored; };
        LocatorDevice::world.SmallerDungeons = [this] { return smaller; };
        LocatorDevice::world.QuestMarkerHere = [this](QuestMarker& m, Vector3& origin) {
            if (!hasMarker)
                return false;
            m = marker;
            origin = Vector3(10.0f, 20.0f, 30.0f);
            return true;
        };
        marker.dungeonX = 1;
        marker.dungeonZ = 2;
        marker.flatPosition = Vector3(3.0f, 4.0f, 5.0f);
    }

    std::shared_ptr<LocatorItem> Carry(int32_t value, int32_t state = LocatorItem::INACTIVE,
                                       ItemCollection* where = nullptr)
    {
        auto item = std::make_shared<LocatorItem>(value);
        // The state goes straight into the item, so a test can start with an activated device
        // without passing the exploration check or switching the component on.
        item->nativeMaterialValue = state;
        (where ? *where : player->Items()).AddItem(item, ItemCollection::AddPosition::Back, true);
        return item;
    }
    std::vector<int32_t> States(const ItemCollection& items) const
    {
        // An empty result means that no device is left, which is how the tests recognise one that
        // crumbled.
        std::vector<int32_t> states;
        for (const auto& item : LocatorDevice::GetLocators(items))
            states.push_back(item->nativeMaterialValue);
        return states;
    }

    LocatorDevice* device = nullptr;
    bool inDungeon = true;
    int32_t explored = 0;
    bool smaller = false;
    bool hasMarker = true;
    QuestMarker marker;
};

TEST_F(LocatorDeviceTest, TheExplorationADeviceNeedsFallsWithItsValue)
{
    struct Case
    {
        int32_t value;
        bool smaller;
        int32_t required;
    };
    // The rows fit value / 60 cut to a whole number, limited to 40 and only then doubled for
    // smaller dungeons: 700 / 60 gives 11, 5000 stops at 40, and 2400 in a smaller dungeon needs
    // 80, beyond the limit itself.
    for (const Case& c : {Case{2100, false, 35}, Case{1800, false, 30}, Case{1500, false, 25}, Case{1200, false, 20},
                          Case{700, false, 11}, Case{66, false, 1}, Case{2400, false, 40}, Case{5000, false, 40},
                          Case{1200, true, 40}, Case{2400, true, 80}})
        EXPECT_EQ(LocatorItem::RequiredExploration(c.value, c.smaller), c.required) << c.value << " " << c.smaller;
}

TEST_F(LocatorDeviceTest, AFullPriceDeviceActivatesAtTwentyPercentAndPointsAtTheMarker)
{
    std::shared_ptr<LocatorItem> item = Carry(1200);
    explored = 19;
    // UseItem returns true for this refusal as well as for the activation below, so only the
    // message, the state and the component tell the two apart.
    EXPECT_TRUE(item->UseItem(player->Items()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], LocatorItem::EXPLORATION_NEEDED_MSG);
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE}));
    EXPECT_FALSE(device->enabled());

    // The limit is inclusive: 19 percent is refused and exactly 20 is enough for a value of 1200.
    explored = 20;
    EXPECT_TRUE(item->UseItem(player->Items()));
    EXPECT_EQ(shown.back(), LocatorItem::ACTIVATION_MSG);
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::ACTIVATED}));
    EXPECT_EQ(LocatorDevice::GetLocators(player->Items())[0]->value, LocatorItem::BASEVALUE);
    EXPECT_TRUE(device->enabled());
    // The target is block position plus flat position plus dungeon origin. Blocks are 51.2 units
    // apart, so block 1, 2 gives x = 51.2 + 3 + 10 = 64.2 and z = 102.4 + 5 + 30 = 137.4; the
    // block adds nothing to the height, 4 + 20 = 24.
    EXPECT_EQ(device->questTargetPos, Vector3(51.2f + 3.0f + 10.0f, 4.0f + 20.0f, 102.4f + 5.0f + 30.0f));
    EXPECT_TRUE(log.Contains("Explored: 20  Required: 20"));

    // Used again inside the dungeon it crumbles.
    std::shared_ptr<KorvanmereCoreItem> active = LocatorDevice::GetLocators(player->Items())[0];
    active->UseItem(player->Items());
    EXPECT_TRUE(States(player->Items()).empty());
    EXPECT_FALSE(device->enabled());
    EXPECT_EQ(device->questTargetPos, Vector3());
    EXPECT_EQ(shown.back(), (std::vector<std::string>{LocatorItem::DEACTIVATION_MSG}));
}

TEST_F(LocatorDeviceTest, WithoutAMarkerTheDeviceIsNotUsedUp)
{
    hasMarker = false;
    // Well over the 20 percent that a 1200 device needs, so only the missing marker can cause the
    // refusal.
    explored = 50;
    std::shared_ptr<LocatorItem> item = Carry(1200);
    item->UseItem(player->Items());
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE}));
    EXPECT_FALSE(device->enabled());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{LocatorDevice::NoTargetMessage()}));
    EXPECT_TRUE(log.Contains("no quest target is known"));
}

TEST_F(LocatorDeviceTest, OtherUsesRefuseOrCrumble)
{
    // Outside a dungeon: an inactive device refuses, an activated one crumbles.
    inDungeon = false;
    std::shared_ptr<LocatorItem> idle = Carry(1200);
    idle->UseItem(player->Items());
    EXPECT_EQ(shown.back(), (std::vector<std::string>{LocatorItem::FAIL_ACTIVATE_MSG}));
    std::shared_ptr<LocatorItem> active = Carry(1200, LocatorItem::ACTIVATED);
    active->UseItem(player->Items());
    EXPECT_EQ(shown.back(), (std::vector<std::string>{LocatorItem::DEACTIVATION_MSG}));
    // The idle device survives: only the item that was used crumbles, not every device carried.
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE}));

    // Another device in use: nothing happens.
    inDungeon = true;
    explored = 100;
    // The component is on although no carried item is activated, as if another device were in use.
    // With 100 percent explored, the exploration check cannot be what holds the idle item back.
    device->SetEnabled(true);
    const size_t before = shown.size();
    idle->UseItem(player->Items());
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE}));

    // With smaller dungeons the device needs twice as much.
    device->SetEnabled(false);
    smaller = true;
    // One short of the doubled requirement of 40; in an ordinary dungeon 39 would be plenty for
    // this item.
    explored = 39;
    idle->UseItem(player->Items());
    EXPECT_EQ(shown.back(), LocatorItem::EXPLORATION_NEEDED_MSG);
}

TEST_F(LocatorDeviceTest, LeavingTheDungeonRemovesTheActivatedDevicesAndALoadShowsTheMarkerAgain)
{
    // One activated and one inactive device in the pack and an activated one in the wagon: the
    // cleanup has to search both collections and spare the inactive device.
    Carry(1200, LocatorItem::ACTIVATED);
    Carry(700);
    Carry(1200, LocatorItem::ACTIVATED, &player->WagonItems());
    device->ActivateDevice();
    ASSERT_TRUE(device->enabled());

    device->OnTransitionToDungeonExterior(
        PlayerEnterExit::TransitionEventArgs(PlayerEnterExit::TransitionType::ToBuildingExterior));
    EXPECT_TRUE(device->enabled()) << "another transition changes nothing";

    // Raised through the static event rather than by a direct call, so this also proves that the
    // component has subscribed to it.
    PlayerEnterExit::OnTransitionDungeonExterior().Raise(
        PlayerEnterExit::TransitionEventArgs(PlayerEnterExit::TransitionType::ToDungeonExterior));
    EXPECT_FALSE(device->enabled());
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE}));
    EXPECT_TRUE(States(player->WagonItems()).empty());

    // The items are put in place before the handler runs, because it decides from what is carried
    // at that moment. It switches the component off as well as on, as the emptied pack shows
    // below.
    Carry(1200, LocatorItem::ACTIVATED);
    device->SaveLoadManager_OnLoad(SaveData_v1());
    EXPECT_TRUE(device->enabled()) << "a load with an activated device carried";
    player->Items().Clear();
    device->SaveLoadManager_OnLoad(SaveData_v1());
    EXPECT_FALSE(device->enabled());
}

TEST_F(LocatorDeviceTest, TheMarkerShrinksWithDistanceAndIsNotDrawnBehindTheCamera)
{
    struct Case
    {
        float depth;
        float size;
    };
    // The sizes fit 64 * 16 / depth held between 4 and 64: depth 64 gives 16, depth 8 would give
    // 128 and stays at 64, and depth 1000 would give about 1 and stays at 4.
    for (const Case& c : {Case{8.0f, 64.0f}, Case{16.0f, 64.0f}, Case{64.0f, 16.0f}, Case{256.0f, 4.0f},
                          Case{1000.0f, 4.0f}})
    {
        float left = 0, top = 0, w = 0, h = 0;
        ASSERT_TRUE(LocatorDevice::MarkerRect(Vector3(100.0f, 200.0f, c.depth), Vector2(64.0f, 64.0f), 1280.0f,
                                              720.0f, Vector2(), 0.0f, left, top, w, h));
        EXPECT_FLOAT_EQ(w, c.size) << c.depth;
        EXPECT_FLOAT_EQ(h, c.size) << c.depth;
        EXPECT_FLOAT_EQ(left, 100.0f);
        // Screen points count from the bottom and rectangles from the top, hence 720 - 200 = 520.
        // The point becomes the rectangle's top left corner, not its centre.
        EXPECT_FLOAT_EQ(top, 520.0f);
    }
    float left = 0, top = 0, w = 0, h = 0;
    // A depth of exactly 0 already counts as not visible.
    EXPECT_FALSE(LocatorDevice::MarkerRect(Vector3(100.0f, 200.0f, 0.0f), Vector2(64.0f, 64.0f), 1280.0f, 720.0f,
                                           Vector2(), 0.0f, left, top, w, h));
    // Retro rendering: the point in the 320 x 200 target, the docked HUD's 80 rows below.
    ASSERT_TRUE(LocatorDevice::MarkerRect(Vector3(160.0f, 50.0f, 10.0f), Vector2(64.0f, 64.0f), 1280.0f, 720.0f,
                                          Vector2(320.0f, 200.0f), 80.0f, left, top, w, h));
    EXPECT_FLOAT_EQ(left, 640.0f);
    // The HUD leaves 720 - 80 = 640 rows for the picture. The point lies at 50 / 200 = 0.25 of its
    // height, so top = 640 - 160 = 480; across, 160 / 320 of 1280 gives 640.
    EXPECT_FLOAT_EQ(top, 640.0f - 640.0f * 0.25f);
}

TEST_F(LocatorDeviceTest, AGuildQuestIntoADungeonGivesOneFreeDeviceUnlessTheDungeonIsSmall)
{
    auto quest = [](int32_t faction, std::vector<SiteTypes> sites) {
        auto made = std::make_unique<Quest>();
        made->SetFactionId(faction);
        int32_t n = 0;
        for (SiteTypes site : sites)
        {
            auto place = std::make_shared<Place>(made.get());
            // Numbered symbols, _place0_, _place1_ and so on, keep several places of one quest
            // apart.
            place->SetSymbol(Symbol("_place" + std::to_string(n++) + "_"));
            SiteDetails details;
            details.siteType = site;
            place->SetSiteDetails(details);
            made->AddResource(place);
        }
        return made;
    };
    // The quest is a temporary that lives until the end of this statement, so the handler may read
    // it but must not keep a reference to it.
    device->QuestMachine_OnQuestStarted(*quest(1000, {SiteTypes::Building, SiteTypes::Dungeon, SiteTypes::Dungeon}));
    EXPECT_EQ(States(player->Items()), (std::vector<int32_t>{LocatorItem::INACTIVE})) << "one for the quest";
    EXPECT_EQ(LocatorDevice::GetLocators(player->Items())[0]->value, 1200);
    device->QuestMachine_OnQuestStarted(*quest(40, {SiteTypes::Dungeon}));
    device->QuestMachine_OnQuestStarted(*quest(1000, {SiteTypes::Town}));
    EXPECT_EQ(States(player->Items()).size(), 1u) << "another guild's quest or no dungeon gives none";
    smaller = true;
    device->QuestMachine_OnQuestStarted(*quest(1000, {SiteTypes::Dungeon}));
    EXPECT_EQ(States(player->Items()).size(), 1u);
    EXPECT_EQ(shown.back(), (std::vector<std::string>{LocatorDevice::SMALLDUNGEON_MSG}));
}

TEST_F(LocatorDeviceTest, ADeviceIsSavedUnderItsClassAndComesBackAsOne)
{
    Carry(700, LocatorItem::ACTIVATED);
    ItemCollection::RegisterCustomItem(LocatorItem::ClassName,
                                       {LocatorItem::ClassName, [] { return std::make_shared<LocatorItem>(); }});
    // The factory above passes no value or state, so the 700 and the activation checked below have
    // to come from the saved record.
    const std::vector<ItemData_v1> saved = player->Items().SerializeItems();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].className, std::optional<std::string>("Archaeologists.LocatorItem"));
    ItemCollection restored;
    restored.DeserializeItems(saved);
    ASSERT_EQ(restored.Count(), 1);
    // The cast proves that the item came back as its own class and not merely as a plain item with
    // the same fields.
    auto* item = dynamic_cast<LocatorItem*>(restored.GetItemAt(0).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->value, 700);
    EXPECT_TRUE(item->IsEnchanted()) << "activated";
    EXPECT_FALSE(item->IsStackable());
}

} // namespace
} // namespace km
