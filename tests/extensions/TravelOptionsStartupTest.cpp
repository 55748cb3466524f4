/*
 * Starts the travel extension against settings written by the test and checks what its creation
 * leaves behind: fields computed from the settings, registered window classes, log lines and the
 * ready state. A test writes the travel settings, and peer packages where it needs them, before it
 * calls Start, since creation reads them. Settings() gives a default set that a test alters key by
 * key to reach one branch. The last test goes past creation and sends changed values through the
 * settings callback.
 */
#include "TravelFixture.h"

#include "engine/scene/SceneObject.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "mods/settings/ModSettingsData.h"
#include "mods/settings/TypedKey.h"
#include "ui/root/UIWindowFactory.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TravelFixture;

class TravelOptionsStartupTest : public TravelFixture
{
};

TEST_F(TravelOptionsStartupTest, OurPackageStartsWithItsDefaultsAndOnlyOncePerRun)
{
    WriteTravelOptions();
    TravelOptionsMod* travel = Start();
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->sceneObject().name(), "TravelOptions");
    EXPECT_TRUE(log.Contains("Begin mod init: TravelOptions"));
    EXPECT_TRUE(log.Contains("Finished mod init: TravelOptions"));
    EXPECT_TRUE(travelMod->IsReady);
    EXPECT_TRUE(travelMod->MessageReceiver);
    // The setting is a percentage taken off and the field is the factor that remains: 1 - 20 / 100
    // = 0.8. The fatigue minimum below is held one above its setting, so 5 becomes 6.
    EXPECT_FLOAT_EQ(travel->CautiousTravelMultiplier, 0.8f) << "speed penalty 20";
    EXPECT_EQ(travel->CautiousFatigueMin, 6) << "fatigue 5";
    // The setting is a position in a list of accelerations, not the acceleration itself: index 4
    // stands for 10, and index 10, used in the last test, for 50.
    EXPECT_EQ(travel->defaultStartingAccel, 10) << "index 4";
    EXPECT_EQ(travel->accelerationLimit, 50);
    EXPECT_EQ(travel->CautiousHealthMinPc, 5);
    EXPECT_EQ(travel->locationPause, TravelOptionsMod::LocPauseNear);
    EXPECT_TRUE(travel->TargetCoordsAllowed);
    EXPECT_FALSE(travel->enableWeather || travel->enableSounds || travel->enableGrellwick);
    EXPECT_TRUE(travel->TeleportCost);
    ASSERT_TRUE(travel->LocationColors.has_value());
    EXPECT_EQ(travel->LocationColors->size(), 14u);
    EXPECT_EQ(UIWindowFactory::GetWindowClass(UIWindowType::TravelMap)->name, "TravelOptionsMapWindow");
    EXPECT_EQ(UIWindowFactory::GetWindowClass(UIWindowType::TravelPopUp)->name, "TravelOptionsPopUp");
    // The text comes back with its placeholder still in it, at offset 12, so callers fill it in
    // themselves. An unknown key gives an empty string and no error.
    EXPECT_EQ(TravelOptionsMod::Localize("MsgTargetCoords").find("{0}"), 12u);
    EXPECT_EQ(TravelOptionsMod::Localize("NoSuchKey"), "");

    // The mod manager may call the entry point again: nothing more is made.
    TravelOptionsMod::Init(InitParams(*travelMod, 0, 1));
    EXPECT_EQ(SceneObject::FindObjectsOfType<TravelOptionsMod>(true).size(), 1u);
    // One skip message and still one begin message show that the check for an earlier start comes
    // before anything is logged or built.
    EXPECT_EQ(log.Count("TravelOptions: already started, init skipped."), 1);
    EXPECT_EQ(log.Count("Begin mod init: TravelOptions"), 1);
}

// The peers are read by title; the road peer's rivers under one guard.
TEST_F(TravelOptionsStartupTest, PeersAbsentPresentAndEnabled)
{
    struct Case
    {
        // The second and third rows of fields are inputs and expected values: whether each peer is
        // written, whether it stays switched on and whether the road peer has a rivers toggle,
        // then what the extension must conclude from that.
        const char* name;
        bool umbrasite, umbrasiteOn, pathwyn, pathwynOn, riversSetting;
        bool revealPorts, roads, waterways;
    };
    // A peer that is written but switched off counts the same as an absent one. The last row
    // separates roads from waterways: an enabled road peer is enough for roads, but waterways also
    // need its rivers toggle.
    const Case cases[] = {
        {"no peers", false, false, false, false, false, false, false, false},
        {"peers present, switched off", true, false, true, false, true, false, false, false},
        {"both enabled, rivers published", true, true, true, true, true, true, true, true},
        {"road peer without settings", false, false, true, true, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        // The extension starts once per run, so each case needs a new run before its own files are
        // written.
        FreshRun();
        nlohmann::json settings = Settings();
        // The extension's own waterways switch is on in all four cases, so the different results
        // come from the peer alone.
        SetValue(settings, "RoadsIntegration", "EnableWaterways", true);
        WriteTravelOptions(settings);
        if (c.umbrasite)
            WritePeer("Umbrasite", OneToggle("LocationTypesToReveal", "Ports", true));
        if (c.pathwyn)
            WritePeer("Pathwyn", c.riversSetting ? OneToggle("Settings", "RiversAndStreams", true) : "");
        // Start takes the titles to switch off. A peer that was not written is not listed, which
        // keeps "absent" and "switched off" apart as two cases.
        std::vector<std::string> off;
        if (c.umbrasite && !c.umbrasiteOn)
            off.push_back("Umbrasite");
        if (c.pathwyn && !c.pathwynOn)
            off.push_back("Pathwyn");
        TravelOptionsMod* travel = Start(off);
        ASSERT_NE(travel, nullptr) << c.name;
        EXPECT_EQ(travel->UmbrasiteEnabled, c.umbrasiteOn) << c.name;
        EXPECT_EQ(travel->UmbrasiteRevealPorts, c.revealPorts) << c.name;
        EXPECT_EQ(travel->RoadsIntegration, c.roads) << c.name;
        EXPECT_EQ(travel->WaterwaysEnabled, c.waterways) << c.name;
        // Without the road peer there is no path to follow, so the follow key stays unbound
        // whatever the settings name.
        if (!c.roads)
        {
            EXPECT_EQ(travel->followKeyCode, KeyCode::None) << c.name;
        }
        EXPECT_TRUE(log.Contains("Finished mod init: TravelOptions")) << c.name;
    }
}

TEST_F(TravelOptionsStartupTest, FollowKeysByIndexAndByName)
{
    struct Case
    {
        int32_t index;
        const char* custom;
        int32_t code;
    };
    // Indexes 1 to 5 are fixed keys and ignore the custom name, which is F in those rows although
    // the codes differ. Index 6 reads the name: Y gives 121, and a name that matches no key falls
    // back to 102, the code of index 1.
    const Case cases[] = {{0, "F", 0},   {1, "F", 102}, {2, "F", 103},     {3, "F", 107},
                          {4, "F", 111}, {5, "F", 120}, {6, "Y", 121},     {6, "NoSuchKey", 102}};
    for (const Case& c : cases)
    {
        FreshRun();
        nlohmann::json settings = Settings();
        SetValue(settings, "RoadsIntegration", "FollowPathsKey", c.index);
        SetValue(settings, "RoadsIntegration", "FollowPathsCustomKeyBind", c.custom);
        WriteTravelOptions(settings);
        // The road peer has to be there, or the key would stay None in every row. Its rivers
        // toggle plays no part in the key.
        WritePeer("Pathwyn", OneToggle("Settings", "RiversAndStreams", false));
        TravelOptionsMod* travel = Start();
        ASSERT_NE(travel, nullptr);
        EXPECT_EQ(static_cast<int32_t>(travel->followKeyCode), c.code) << c.index << " " << c.custom;
    }
}

TEST_F(TravelOptionsStartupTest, AMissingColourKeepsTheColoursAndCreationGoesOn)
{
    nlohmann::json settings = Settings();
    // One missing colour of the 14 empties the whole optional instead of leaving 13, and unlike
    // the missing key in the next test it does not stop creation.
    RemoveKey(settings, "LocationColours", "Hamlet");
    WriteTravelOptions(settings);
    TravelOptionsMod* travel = Start();
    ASSERT_NE(travel, nullptr);
    EXPECT_FALSE(travel->LocationColors.has_value());
    EXPECT_TRUE(log.Contains("Finished mod init: TravelOptions"));
}

TEST_F(TravelOptionsStartupTest, AnotherMissingKeyEndsTheSettingsThereAndTheCreationAfterThem)
{
    nlohmann::json settings = Settings();
    // A penalty of 30 would give 0.7 if it were read. The field still shows 0.8 below, which
    // proves that reading stopped at the missing key before it got this far.
    SetValue(settings, "CautiousTravel", "SpeedPenalty", 30);
    SetValue(settings, "GeneralOptions", "AllowWeather", true);
    RemoveKey(settings, "GeneralOptions", "LocationPause");
    WriteTravelOptions(settings);
    TravelOptionsMod* travel = Start();
    EXPECT_TRUE(log.Contains("The key <int>(GeneralOptions,LocationPause) was not present in TravelOptions settings."));
    ASSERT_NE(travel, nullptr);
    EXPECT_TRUE(travel->enableWeather) << "read before the missing key";
    EXPECT_FLOAT_EQ(travel->CautiousTravelMultiplier, 0.8f) << "not read after it";
    // Readiness, the message receiver and the window classes are set after the settings, so a
    // failure there leaves all three undone although the component itself exists.
    EXPECT_FALSE(travelMod->IsReady);
    EXPECT_FALSE(travelMod->MessageReceiver);
    EXPECT_FALSE(log.Contains("Finished mod init: TravelOptions"));
    const UIWindowClass* map = UIWindowFactory::GetWindowClass(UIWindowType::TravelMap);
    EXPECT_TRUE(!map || map->name != "TravelOptionsMapWindow");
}

// The settings callback reads every value again, except those read only at creation.
TEST_F(TravelOptionsStartupTest, ChangedSettingsAreReadAgainButCreationValuesStay)
{
    WriteTravelOptions();
    WritePeer("Pathwyn", OneToggle("Settings", "RiversAndStreams", true));
    TravelOptionsMod* travel = Start();
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(travel->RoadsIntegration);
    ASSERT_TRUE(travelMod->LoadSettingsCallback);

    // The data is shared with the ModSettings handed to the callback further down, so values
    // changed through its keys are the ones the extension reads.
    auto data = std::make_shared<ModSettingsData>(ModSettingsData::Make(*travelMod));
    // The key found is the data's own object, so setting its Value changes the data in place. A
    // failed ASSERT leaves just this lambda and the test goes on.
    const auto setInt = [&](const char* section, const char* key, int32_t value) {
        std::shared_ptr<TypedKey<int32_t>> found;
        ASSERT_TRUE(data->TryGetKey(section, key, found)) << key;
        found->Value = value;
    };
    const auto setBool = [&](const char* section, const char* key, bool value) {
        std::shared_ptr<TypedKey<bool>> found;
        ASSERT_TRUE(data->TryGetKey(section, key, found)) << key;
        found->Value = value;
    };
    setInt("CautiousTravel", "SpeedPenalty", 40);
    setInt("TimeAcceleration", "DefaultStartingAcceleration", 10);
    setInt("TimeAcceleration", "AccelerationLimit", 25);
    // Both switches were true at creation and are turned off here, so fields that remain true can
    // only mean they were not read again.
    setBool("RoadsIntegration", "Enable", false);
    setBool("RoadsIntegration", "VariableSizeDots", false);
    travelMod->LoadSettingsCallback(ModSettings(*travelMod, data), ModSettingsChange());

    EXPECT_FLOAT_EQ(travel->CautiousTravelMultiplier, 0.6f);
    // Index 10 in the list of accelerations gives 50. The limit is a plain number and arrives as
    // 25.
    EXPECT_EQ(travel->defaultStartingAccel, 50);
    EXPECT_EQ(travel->accelerationLimit, 25);
    EXPECT_TRUE(travel->RoadsIntegration) << "read once, at creation";
    EXPECT_TRUE(travel->VariableSizeDots) << "read once, at creation";
}

} // namespace
} // namespace km
