/*
 * Drives the controls of the effect pages against the live settings and against the deploys the
 * fixture records. A key from a case table goes through Make, which gives a page set up in its own
 * panel; the test then moves a slider or ticks a box and reads the setting back through the row's
 * lambda. The settings and the deploys list are shared by all the steps of a test, so a step that
 * counts deploys clears the list just before it acts.
 */
#include "EffectsFixture.h"

#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "windows/settings/effects/AmbientOcclusionConfigPage.h"
#include "windows/settings/effects/AntialiasingConfigPage.h"
#include "windows/settings/effects/BloomConfigPage.h"
#include "windows/settings/effects/ColorBoostConfigPage.h"
#include "windows/settings/effects/DepthOfFieldConfigPage.h"
#include "windows/settings/effects/DitherConfigPage.h"
#include "windows/settings/effects/MotionBlurConfigPage.h"
#include "windows/settings/effects/RetroModeConfigPage.h"
#include "windows/settings/effects/VignetteConfigPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace km {
namespace {

using Group = CoreGameEffectSettingsGroups;

class EffectPagesTest : public fixtures::EffectsFixture
{
protected:
    // Maps a table's key to a new page, returned as the base type, which is enough for Slider and
    // CheckboxOf. Tests that need a page's own members, such as AspectBox or Method0Panel, call
    // MakePage with the type instead. A key that matches none of the comparisons is not refused
    // but ends at the last return, so a new page needs its own comparison above it.
    std::shared_ptr<GameEffectConfigPage> Make(const std::string& key)
    {
        if (key == "retroMode")
            return MakePage<RetroModeConfigPage>();
        if (key == "colorBoost")
            return MakePage<ColorBoostConfigPage>();
        if (key == "antialiasing")
            return MakePage<AntialiasingConfigPage>();
        if (key == "ambientOcclusion")
            return MakePage<AmbientOcclusionConfigPage>();
        if (key == "bloom")
            return MakePage<BloomConfigPage>();
        if (key == "motionBlur")
            return MakePage<MotionBlurConfigPage>();
        if (key == "vignette")
            return MakePage<VignetteConfigPage>();
        if (key == "depthOfField")
            return MakePage<DepthOfFieldConfigPage>();
        return MakePage<DitherConfigPage>();
    }
};

// Moving a slider to an index writes the setting (index / 10 + min for
// tenths, index + min for whole numbers, the index for choices) and
// deploys the page's group, once.
TEST_F(EffectPagesTest, EachSliderWritesItsSettingFromItsIndexAndDeploysItsGroup)
{
    // Set before a page is built, because the ambient occlusion page offers its second method, the
    // one the thickness slider belongs to, at level 45.
    SetShaderLevel(45);
    struct Case
    {
        const char* page;
        const char* control;
        // The last valid index is one less than this: 361 shutter angles run from index 0 to 360.
        int32_t entries; // the slider's number of values
        int32_t index;
        std::function<float()> setting;
        // Whole-number settings are cast to float so that one column serves all rows; numbers this
        // small convert exactly.
        float expected;
        Group group;
    };
    // The lambdas below capture this by reference, so calling one reads the setting at that
    // moment, not the value it had when the table was built.
    SettingsManager& s = Settings();
    // The expected values follow from index and minimum. The radius at index 249 is 24.9 + 0.1 =
    // 25.0, and its 500 entries reach 50.0. The bloom threshold at 6 is 0.6 + 0.1 = 0.7. The
    // sample count at 0 is its minimum, 4, and the focal length at 49 is 49 + 1 = 50. Rows that
    // use index 0 or the last index pin the ends of a range.
    const Case cases[] = {
        {"retroMode", "mode", 3, 1, [&] { return float(s.RetroRenderingMode()); }, 1.0f, Group::RetroMode},
        {"retroMode", "postProcess", 5, 4, [&] { return float(s.PostProcessingInRetroMode()); }, 4.0f, Group::RetroMode},
        {"colorBoost", "radius", 500, 249, [&] { return s.ColorBoostRadius(); }, 25.0f, Group::ColorBoost},
        {"colorBoost", "intensity", 11, 10, [&] { return s.ColorBoostIntensity(); }, 1.0f, Group::ColorBoost},
        {"colorBoost", "dungeonFalloff", 81, 80, [&] { return s.ColorBoostDungeonFalloff(); }, 8.0f, Group::ColorBoost},
        {"antialiasing", "method", 4, 3, [&] { return float(s.AntialiasingMethod()); }, 3.0f, Group::Antialiasing},
        {"antialiasing", "taaSharpness", 31, 30, [&] { return s.AntialiasingTAASharpness(); }, 3.0f, Group::Antialiasing},
        {"ambientOcclusion", "intensity", 41, 12, [&] { return s.AmbientOcclusionIntensity(); }, 1.2f, Group::AmbientOcclusion},
        {"ambientOcclusion", "thickness", 91, 0, [&] { return s.AmbientOcclusionThickness(); }, 1.0f, Group::AmbientOcclusion},
        {"ambientOcclusion", "quality", 5, 4, [&] { return float(s.AmbientOcclusionQuality()); }, 4.0f, Group::AmbientOcclusion},
        {"bloom", "intensity", 501, 52, [&] { return s.BloomIntensity(); }, 5.2f, Group::Bloom},
        {"bloom", "threshold", 100, 6, [&] { return s.BloomThreshold(); }, 0.7f, Group::Bloom},
        {"bloom", "diffusion", 91, 90, [&] { return s.BloomDiffusion(); }, 10.0f, Group::Bloom},
        {"motionBlur", "shutterAngle", 361, 360, [&] { return float(s.MotionBlurShutterAngle()); }, 360.0f, Group::MotionBlur},
        {"motionBlur", "sampleCount", 29, 0, [&] { return float(s.MotionBlurSampleCount()); }, 4.0f, Group::MotionBlur},
        {"vignette", "roundness", 11, 5, [&] { return s.VignetteRoundness(); }, 0.5f, Group::Vignette},
        {"depthOfField", "focusDistance", 1000, 999, [&] { return s.DepthOfFieldFocusDistance(); }, 100.0f, Group::DepthOfField},
        {"depthOfField", "aperture", 320, 0, [&] { return s.DepthOfFieldAperture(); }, 0.1f, Group::DepthOfField},
        {"depthOfField", "focalLength", 300, 49, [&] { return float(s.DepthOfFieldFocalLength()); }, 50.0f, Group::DepthOfField},
        {"depthOfField", "maxBlurSize", 4, 3, [&] { return float(s.DepthOfFieldMaxBlurSize()); }, 3.0f, Group::DepthOfField},
    };
    for (const Case& c : cases)
    {
        // Names the page and control in a failure message, since the rows share the same
        // assertions.
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        std::shared_ptr<GameEffectConfigPage> page = Make(c.page);
        HorizontalSlider* slider = page->Slider(c.control);
        // An assert, not an expect: the lines below dereference the slider, so a missing control
        // has to end the test here.
        ASSERT_NE(slider, nullptr);
        // The highest scroll index is the total less the displayed units, and index 0 adds one
        // more position. A choice of three therefore gives 3, for the indexes 0, 1 and 2.
        EXPECT_EQ(slider->TotalUnits() - slider->DisplayUnits() + 1, c.entries) << "the range";
        // Drops what earlier rows and the set-up of this page may have recorded, so the comparison
        // below covers the slider's move alone.
        deploys.clear();
        slider->SetScrollIndex(c.index);
        // Tenths such as 0.7 have no exact binary form, so the comparison allows a few units in
        // the last place.
        EXPECT_FLOAT_EQ(c.setting(), c.expected);
        // Comparing the whole list checks two things at once: the group is the page's own, and it
        // was deployed exactly once.
        EXPECT_EQ(deploys, std::vector<Group>{c.group});
        // One past the end stays at the end.
        slider->SetScrollIndex(c.entries);
        // With three entries, a request for index 3 leaves the slider at 2.
        EXPECT_EQ(slider->ScrollIndex(), c.entries - 1);
    }
}

// Like the slider test, but the control writes when its toggle event is raised, so the test sets
// the state and raises the event itself.
TEST_F(EffectPagesTest, EachCheckboxWritesItsStateAndDeploysItsGroup)
{
    struct Case
    {
        const char* page;
        const char* control;
        std::function<bool()> setting;
        Group group;
    };
    SettingsManager& s = Settings();
    const Case cases[] = {
        {"colorBoost", "enable", [&] { return s.ColorBoostEnable(); }, Group::ColorBoost},
        {"antialiasing", "fxaaFastMode", [&] { return s.AntialiasingFXAAFastMode(); }, Group::Antialiasing},
        {"ambientOcclusion", "enable", [&] { return s.AmbientOcclusionEnable(); }, Group::AmbientOcclusion},
        {"bloom", "enable", [&] { return s.BloomEnable(); }, Group::Bloom},
        {"bloom", "bloomFastMode", [&] { return s.BloomFastMode(); }, Group::Bloom},
        {"motionBlur", "enable", [&] { return s.MotionBlurEnable(); }, Group::MotionBlur},
        {"vignette", "enable", [&] { return s.VignetteEnable(); }, Group::Vignette},
        {"vignette", "rounded", [&] { return s.VignetteRounded(); }, Group::Vignette},
        {"depthOfField", "enable", [&] { return s.DepthOfFieldEnable(); }, Group::DepthOfField},
        {"dither", "enable", [&] { return s.DitherEnable(); }, Group::Dither},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        std::shared_ptr<GameEffectConfigPage> page = Make(c.page);
        Checkbox* box = page->CheckboxOf(c.control);
        ASSERT_NE(box, nullptr);
        // Brings the box in line with the stored setting before its starting state is checked.
        page->ReadSettings();
        // A precondition of the row: the setting starts off, so finding it true further down shows
        // that the event wrote it.
        EXPECT_FALSE(box->IsChecked());
        deploys.clear();
        // A click flips the box, then raises its event.
        box->SetIsChecked(true);
        box->OnToggleState.Raise();
        EXPECT_TRUE(c.setting());
        EXPECT_EQ(deploys, std::vector<Group>{c.group});
    }
}

// Reading shows a stored value rounded or clamped into the control's
// range, and writes nothing back nor deploys: 5.25 stays 5.25.
TEST_F(EffectPagesTest, ReadingShowsTheStoredValuesAndWritesNothingBack)
{
    SettingsManager& s = Settings();
    // Both tenths lie halfway between two steps of their sliders. The texts expected below fit
    // rounding a half to the even step: 52.5 gives 52, shown as 5.2, and 5.5 gives 6, shown as
    // 0.6.
    s.SetBloomIntensity(5.25f);
    s.SetVignetteIntensity(0.55f);
    // One below the slider's minimum of 1, so the page has to show 1 while the setting keeps its
    // 0.
    s.SetDepthOfFieldFocalLength(0);
    s.SetBloomEnable(true);
    std::shared_ptr<GameEffectConfigPage> bloom = Make("bloom");
    std::shared_ptr<GameEffectConfigPage> vignette = Make("vignette");
    std::shared_ptr<GameEffectConfigPage> depth = Make("depthOfField");
    // Cleared after the pages are built, so the check at the end speaks of ReadSettings alone.
    deploys.clear();
    for (const auto& page : {bloom, vignette, depth})
        page->ReadSettings();
    EXPECT_EQ(bloom->Slider("intensity")->IndicatorText(), "5.2");
    EXPECT_TRUE(bloom->CheckboxOf("enable")->IsChecked());
    EXPECT_EQ(vignette->Slider("intensity")->IndicatorText(), "0.6");
    EXPECT_EQ(depth->Slider("focalLength")->Value(), 1);
    // Had reading moved the sliders through their normal write path, these would now hold the
    // shown values 5.2, 0.6 and 1.
    EXPECT_FLOAT_EQ(s.BloomIntensity(), 5.25f);
    EXPECT_FLOAT_EQ(s.VignetteIntensity(), 0.55f);
    EXPECT_EQ(s.DepthOfFieldFocalLength(), 0);
    EXPECT_TRUE(deploys.empty());
}

// SetDefaults writes the settings itself, and each row picks one of them to compare. Deploying is
// left to the caller, so that a reset in the window leads to one deploy and not two.
TEST_F(EffectPagesTest, DefaultsAreThePagesOwnAndWrittenWithoutDeploying)
{
    struct Case
    {
        const char* page;
        std::function<float()> setting;
        float expected;
    };
    SettingsManager& s = Settings();
    const Case cases[] = {
        {"retroMode", [&] { return float(s.RetroModeAspectCorrection()); }, 0.0f},
        {"colorBoost", [&] { return s.ColorBoostIntensity(); }, 1.0f},
        {"colorBoost", [&] { return s.ColorBoostExteriorScale(); }, 0.2f},
        {"antialiasing", [&] { return float(s.AntialiasingSMAAQuality()); }, 1.0f},
        {"ambientOcclusion", [&] { return s.AmbientOcclusionIntensity(); }, 1.2f},
        {"ambientOcclusion", [&] { return s.AmbientOcclusionRadius(); }, 0.3f},
        {"bloom", [&] { return s.BloomIntensity(); }, 5.0f},
        {"bloom", [&] { return s.BloomDiffusion(); }, 6.0f},
        {"motionBlur", [&] { return float(s.MotionBlurSampleCount()); }, 8.0f},
        {"vignette", [&] { return s.VignetteSmoothness(); }, 0.3f},
        {"depthOfField", [&] { return s.DepthOfFieldFocusDistance(); }, 3.8f},
        {"dither", [&] { return float(s.DitherEnable()); }, 0.0f},
    };
    // The defaults expected for these two are off and 0. Moving them away first makes their rows
    // prove that SetDefaults wrote something.
    s.SetDitherEnable(true);
    s.SetRetroModeAspectCorrection(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        std::shared_ptr<GameEffectConfigPage> page = Make(c.page);
        deploys.clear();
        page->SetDefaults();
        EXPECT_FLOAT_EQ(c.setting(), c.expected);
        EXPECT_TRUE(deploys.empty()) << "the window's Reset deploys, once";
    }
}

// The choice of methods depends on the device, the setting does not: a page on a lesser device
// shows what it can offer and leaves the stored method alone.
TEST_F(EffectPagesTest, TheVolumetricMethodNeedsShaderLevel45AndAStoredOneIsKeptOnALesserDevice)
{
    SetShaderLevel(40);
    EXPECT_EQ(AmbientOcclusionConfigPage::GetSupportedMethods(), std::vector<std::string>{"scalableAmbient"});
    // The index of the volumetric method in the longer list, which level 40 does not offer.
    Settings().SetAmbientOcclusionMethod(1);
    auto low = MakePage<AmbientOcclusionConfigPage>();
    low->ReadSettings();
    // The slider falls back to the one method there is, although 1 is stored; the panels follow
    // the slider, not the setting.
    EXPECT_EQ(low->Slider("method")->ScrollIndex(), 0);
    EXPECT_TRUE(low->Method0Panel()->Enabled());
    EXPECT_FALSE(low->Method1Panel()->Enabled()) << "no thickness without the method";
    EXPECT_EQ(Settings().AmbientOcclusionMethod(), 1) << "kept until chosen";

    SetShaderLevel(45);
    EXPECT_EQ(AmbientOcclusionConfigPage::GetSupportedMethods(),
              (std::vector<std::string>{"scalableAmbient", "multiScaleVolumetric"}));
    // The 1 stored above is still there, so this page opens on the volumetric method without
    // anyone choosing it again.
    auto high = MakePage<AmbientOcclusionConfigPage>();
    high->ReadSettings();
    EXPECT_EQ(high->Slider("method")->ScrollIndex(), 1);
    EXPECT_FALSE(high->Method0Panel()->Enabled());
    EXPECT_TRUE(high->Method1Panel()->Enabled());
    // Choosing by hand swaps the panels at once, with no further ReadSettings, and now overwrites
    // the stored 1.
    high->Slider("method")->SetScrollIndex(0);
    EXPECT_TRUE(high->Method0Panel()->Enabled());
    EXPECT_EQ(Settings().AmbientOcclusionMethod(), 0);
    // Looks at the last deploy only, because the list is not cleared in this test.
    EXPECT_EQ(deploys.back(), Group::AmbientOcclusion);
}

// The three aspect boxes are one choice; a value outside 0..2 ticks none.
TEST_F(EffectPagesTest, TheAspectBoxesActAsOneChoice)
{
    // Collects all boxes in index order, so one comparison shows both which box is ticked and that
    // the others are not.
    const auto ticked = [](const RetroModeConfigPage& page) {
        std::vector<bool> boxes;
        for (int32_t i = 0; i < RetroModeConfigPage::aspectChoiceCount; ++i)
            boxes.push_back(page.AspectBox(i)->IsChecked());
        return boxes;
    };
    // One past the last choice, so no box matches it.
    Settings().SetRetroModeAspectCorrection(3);
    auto page = MakePage<RetroModeConfigPage>();
    page->ReadSettings();
    EXPECT_EQ(ticked(*page), (std::vector<bool>{false, false, false}));

    struct Click
    {
        int32_t box;
        std::vector<bool> after;
    };
    // The clicks run on one page and build on each other, so their order matters. The third
    // repeats box 1 while it is ticked: the flip clears it, and the handler has to tick it again.
    for (const Click& click : {Click{2, {false, false, true}}, Click{1, {false, true, false}},
                               Click{1, {false, true, false}}, Click{0, {true, false, false}}})
    {
        SCOPED_TRACE(click.box);
        deploys.clear();
        Checkbox* box = page->AspectBox(click.box);
        // Flips as a real click does; setting true outright would miss the case of a box that is
        // already ticked.
        box->SetIsChecked(!box->IsChecked());
        box->OnToggleState.Raise();
        EXPECT_EQ(ticked(*page), click.after) << "a ticked box clicked again stays ticked";
        EXPECT_EQ(Settings().RetroModeAspectCorrection(), click.box);
        // Holds for the repeated click too: it changes no choice but still deploys once.
        EXPECT_EQ(deploys, std::vector<Group>{Group::RetroMode});
    }
}

} // namespace
} // namespace km
