/*
 * Checks when the player's torch object is switched on and how strongly its light shines, both by
 * place and hour and when the light comes from a carried item. The fixture replaces the
 * environment, HUD and text services with lambdas over its own members, so that clearing the
 * equipped item, removing it and telling the player show up in equipped, removed and hud. Settings
 * have to be made before CreateTorch, which builds a new player, torch and light; Frame and Burn
 * then pass the time in which an item wears down.
 */
#include "EnvironmentFixture.h"

#include "core/content/ContentServices.h"
#include "engine/render/Light.h"
#include "world/environment/EnablePlayerTorch.h"
#include "world/environment/ILightSourceItem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

class FakeLightItem : public ILightSourceItem
{
public:
    FakeLightItem(std::string name, int32_t condition, bool lantern = false)
        : name(std::move(name)), condition(condition), lantern(lantern)
    {
    }
    uint64_t UID() const override { return 77; }
    std::string ItemName() const override { return name; }
    int32_t currentCondition() const override { return condition; }
    void SetCurrentCondition(int32_t value) override { condition = value; }
    // The light's range is expected to equal this value while the item is equipped.
    int32_t capacityOrTarget() const override { return 6; }
    bool IsLantern() const override { return lantern; }

    std::string name;
    int32_t condition;
    bool lantern;
};

// The player with a torch object whose light has intensity 2, a torch
// light scale of 0.5, and an entity whose light source, items and HUD
// text the test sees.
class EnablePlayerTorchTest : public fixtures::EnvironmentFixture
{
protected:
    EnablePlayerTorchTest()
    {
        Settings().SetPlayerTorchLightScale(0.5f);
        EnvironmentServices::PlayerLightSource = [this] { return equipped; };
        EnvironmentServices::ClearPlayerLightSource = [this] { equipped.reset(); };
        EnvironmentServices::RemovePlayerItem = [this](const ILightSourceItem& item) { removed.push_back(item.ItemName()); };
        GameServices::AddHUDText = [this](const std::string& text) { hud.push_back(text); };
        // The %it in the pattern is to be replaced by the item's name, giving for example "Your
        // Torch has burnt out." Other keys yield an empty text.
        ContentServices::GetLocalizedText = [](std::string_view key) {
            return key == "lightDies" ? std::string("Your %it has burnt out.") : std::string();
        };
    }
    // ResetEnvironment does not reset ContentServices, so the text lookup set above is taken back
    // here.
    ~EnablePlayerTorchTest() override { ContentServices::Reset(); }

    void CreateTorch()
    {
        // ItemMode can be called repeatedly in one test. Destroying the old player takes its torch
        // along and leaves one torch component at work.
        if (player)
            Object::Destroy(player);
        player = SceneObject::Create("Player");
        torch = SceneObject::Create("PlayerTorch", &player->transform());
        light = torch->AddComponent<Light>();
        // Set before the torch component is added, so that it finds 2 as the light's own strength
        // to scale from.
        light->SetIntensity(2.0f);
        player->AddComponent<EnablePlayerTorch>()->PlayerTorch = torch;
    }

    void ItemMode(std::shared_ptr<FakeLightItem> item)
    {
        Settings().SetPlayerTorchFromItems(true);
        // A null item is allowed and stands for having no light source equipped.
        equipped = item;
        CreateTorch();
        Frame(0.25f);
    }

    // Quarter-second frames: the 80th brings the burn time to exactly 20 s.
    static void Burn(int32_t frames)
    {
        // A quarter is exact in binary floating point, so 80 frames add up to exactly 20 and a
        // test can tell reaching 20 s from passing it.
        for (int32_t i = 0; i < frames; ++i)
            Frame(0.25f);
    }

    SceneObject* player = nullptr;
    SceneObject* torch = nullptr;
    Light* light = nullptr;
    std::shared_ptr<ILightSourceItem> equipped;
    std::vector<std::string> removed;
    std::vector<std::string> hud;
};

TEST_F(EnablePlayerTorchTest, WithoutItemsTheTorchShinesInDungeonsAndUnderCityLights)
{
    CreateTorch();
    struct Case
    {
        PlayerPlace place;
        int32_t hour;
        int32_t minute;
        bool on;
    };
    // Outdoors the torch goes off at 8:00 and comes on at 17:00, both to the minute. A building
    // keeps it off even at night, and a dungeon keeps it on at noon.
    const Case cases[] = {
        {{}, 7, 59, true},          {{}, 8, 0, false},          {{}, 16, 59, false},
        {{}, 17, 0, true},          {Building(), 22, 0, false}, {Building(), 3, 0, false},
        {Dungeon(), 12, 0, true},
    };
    for (const Case& c : cases)
    {
        game.place = c.place;
        SetTime(c.hour, c.minute);
        Frame();
        EXPECT_EQ(torch->activeSelf(), c.on) << c.hour << ":" << c.minute;
        EXPECT_FLOAT_EQ(light->intensity(), 1.0f * 2.0f * 0.5f);
    }
}

TEST_F(EnablePlayerTorchTest, WhilePausedNothingChanges)
{
    GameManager* manager = PlayingManager();
    CreateTorch();
    SetTime(7, 0);
    Frame();
    ASSERT_TRUE(torch->activeSelf());
    manager->PauseGame(true);
    // Noon outdoors would turn the torch off, so its staying on shows that the pause holds the
    // update back.
    SetTime(12, 0);
    Frame();
    EXPECT_TRUE(torch->activeSelf());
    manager->PauseGame(false);
    Frame();
    EXPECT_FALSE(torch->activeSelf());
}

TEST_F(EnablePlayerTorchTest, AnItemTorchBurnsOutOnTheTickAfterItsLastPoint)
{
    auto item = std::make_shared<FakeLightItem>("Torch", 1);
    ItemMode(item);
    EXPECT_TRUE(torch->activeSelf());
    EXPECT_FLOAT_EQ(light->range(), 6.0f);

    Burn(78); // 19.75 s with the first frame
    EXPECT_EQ(item->condition, 1);
    EXPECT_TRUE(torch->activeSelf());
    Burn(1); // exactly 20 s: not yet
    EXPECT_EQ(item->condition, 1);
    // The 81st frame brings the time to 20.25 s. The last point goes and the torch burns out in
    // this same frame.
    Burn(1);
    EXPECT_EQ(item->condition, 0);
    EXPECT_FALSE(torch->activeSelf());
    EXPECT_EQ(hud, std::vector<std::string>{"Your Torch has burnt out."});
    EXPECT_EQ(equipped, nullptr);
    EXPECT_EQ(removed, std::vector<std::string>{"Torch"});

    // Nothing is equipped any more: the torch stays off.
    Burn(100);
    EXPECT_FALSE(torch->activeSelf());
    EXPECT_EQ(hud.size(), 1u);
}

TEST_F(EnablePlayerTorchTest, ASpentLanternIsKeptButNoLongerLights)
{
    auto lantern = std::make_shared<FakeLightItem>("Lantern", 0, true);
    ItemMode(lantern);
    EXPECT_TRUE(torch->activeSelf());
    // With the frame in ItemMode this makes 81 frames, just past 20 s. A lantern at condition 0
    // shines until that tick; then it is unequipped but not removed, and its condition does not
    // drop below 0.
    Burn(80);
    EXPECT_FALSE(torch->activeSelf());
    EXPECT_EQ(lantern->condition, 0);
    EXPECT_EQ(equipped, nullptr);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(hud, std::vector<std::string>{"Your Lantern has burnt out."});
}

TEST_F(EnablePlayerTorchTest, ANearlySpentItemGuttersAndAFullOneShinesBrighter)
{
    for (int32_t condition : {1, 2, 3, 50})
    {
        auto item = std::make_shared<FakeLightItem>("Candle", condition);
        ItemMode(item);
        float low = 10.0f, high = 0.0f;
        // These 60 frames last 6 s, well under the 20 s of a tick, so the condition stays as given
        // and 3 does not slip to 2.
        for (int i = 0; i < 60; ++i)
        {
            Frame(0.1f);
            low = std::min(low, light->intensity());
            high = std::max(high, light->intensity());
        }
        const float scaled = 2.0f * 0.5f;
        // With scaled at 1, conditions 1 and 2 must waver between 0.65 and 1.05, and low < high
        // proves that the light moves. From 3 upwards it has to hold 1.25 in all frames.
        if (condition < 3)
        {
            EXPECT_GE(low, 0.65f * scaled - 1e-5f) << condition;
            EXPECT_LE(high, 1.05f * scaled + 1e-5f) << condition;
            EXPECT_LT(low, high) << condition;
        }
        else
        {
            EXPECT_FLOAT_EQ(low, 1.25f * scaled) << condition;
            EXPECT_FLOAT_EQ(high, 1.25f * scaled) << condition;
        }
    }
}

TEST_F(EnablePlayerTorchTest, ItemModeWithoutALightSourceIsDarkAndHangsTheLightForItems)
{
    Settings().SetEnableSpellShadows(true);
    ItemMode(nullptr);
    EXPECT_FALSE(torch->activeSelf());
    EXPECT_EQ(light->shadows(), LightShadows::Soft);
    // The player stands at the origin, so this world position is also the light's offset from the
    // player.
    EXPECT_EQ(light->transform().position(), Vector3(-0.3f, 1.2f, 0.2f));
}

} // namespace
} // namespace km
