/*
 * Checks the vitals bars, the breath bar and the damage flash in pixels, fractions and colours.
 * Most tests write values into the fake player entity and run a frame; the VitalsChangeDetector
 * compares them with what it saw before, and the bars follow its findings. Frame length matters
 * throughout: a frame of zero seconds lets a change be noticed without moving any slide or fade,
 * and longer frames then play it out. The damage flash is tested without a HUD, on a component of
 * its own.
 */
#include "HUDFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/VerticalProgressSmoother.h"
#include "ui/hud/HUDBreathBar.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/ShowPlayerDamage.h"

#include <cmath>

namespace km {
namespace {

class HUDVitalsTest : public fixtures::HUDFixture
{
protected:
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    // Writes the settings before MakeHUD so that the HUD is built with them in force.
    // ValidatedCore comes first because the settings belong to the core; MakeHUD calls it again,
    // and the values must survive that.
    KorvanmereHUD* MakeHUDWith(bool indicators, bool onTop = false, bool swap = false)
    {
        ValidatedCore();
        Settings().SetEnableVitalsIndicators(indicators);
        Settings().SetHUDGoesOnTop(onTop);
        Settings().SetSwapHealthAndFatigueColors(swap);
        KorvanmereHUD* hud = MakeHUD();
        Frame();
        return hud;
    }
};

TEST_F(HUDVitalsTest, TheBarsStandTenPixelsInFromTheBottomOrTopLeftCornerAndTheBreathBarRightOfTheMiddle)
{
    // 1280 x 720: the native panel's scale is 3.6, a bar 14.4 x 115.2 pixels.
    for (bool onTop : {false, true})
    {
        // The HUD is built twice in this test, so the previous UI is cleared and the screen size
        // set again before each pass.
        ResetUI();
        Screen::SetSize(1280, 720);
        KorvanmereHUD* hud = MakeHUDWith(false, onTop);
        ASSERT_NE(hud, nullptr);
        HUDVitals& vitals = *hud->HUDVitals();
        EXPECT_EQ(vitals.Scale(), Vector2(3.6f, 3.6f));
        const float y = onTop ? 10.0f : 720.0f - 10.0f - 115.2f;
        // The bars are 8 native units apart: 8 x 3.6 = 28.8 pixels, then 57.6. Each is 4 units
        // wide, so a gap of 4 units is left between them.
        const float xs[] = {10.0f, 10.0f + 28.8f, 10.0f + 57.6f};
        VerticalProgress* bars[] = {&vitals.HealthBar(), &vitals.FatigueBar(), &vitals.MagickaBar()};
        for (int i = 0; i < 3; ++i)
        {
            const Rect rect = bars[i]->Rectangle();
            // (Screen rectangles are in whole pixels.)
            EXPECT_NEAR(rect.x, xs[i], 0.5f) << onTop << i;
            EXPECT_NEAR(rect.y, y, 0.5f) << onTop << i;
            EXPECT_NEAR(rect.width, 14.4f, 0.5f);
            EXPECT_NEAR(rect.height, 115.2f, 0.5f);
        }
        EXPECT_EQ(vitals.HealthBar().ProgressTexture->name(), "MAIN03I0.IMG");

        // The breath bar, bottom-aligned either way, is as tall as live
        // Endurance (50) units and ends 92 units above its panel's inner
        // corner (the panel's margins of 10 keep its children inside).
        const Rect breath = hud->HUDBreathBar()->Bar().Rectangle();
        const Rect panel = hud->HUDBreathBar()->Rectangle();
        EXPECT_NEAR(breath.height, 50 * 3.6f, 0.5f) << onTop;
        EXPECT_NEAR(breath.width, 6 * 3.6f, 1.0f) << onTop;
        EXPECT_NEAR(breath.x, 10.0f + 306 * 3.6f, 0.5f) << onTop;
        // With the panel's top at 720 the bar ends at 720 + 10 - 331.2 = 398.8, whichever corner
        // the vitals use.
        EXPECT_NEAR(breath.yMax(), panel.y + 10.0f - 92 * 3.6f, 0.5f) << onTop;
        EXPECT_EQ(panel.y, 720.0f) << onTop;
    }
}

TEST_F(HUDVitalsTest, ALossDropsTheBarAtOnceAndItsBandSlidesAfterAGainTheBarSlidesUp)
{
    // Set before the HUD is made, so the detector starts from 50 and does not see a loss from full
    // health.
    entity.health = 50;
    KorvanmereHUD* hud = MakeHUDWith(true);
    ASSERT_NE(hud, nullptr);
    HUDVitals& vitals = *hud->HUDVitals();
    ASSERT_TRUE(vitals.IndicatorsEnabled());
    EXPECT_NEAR(vitals.HealthBar().Amount(), 0.5f, 1e-5f);
    std::vector<std::string> events;
    const Connection h = detector->HealthChanged().Add([&](VitalsChangeDetector*) { events.push_back("health"); });
    const Connection f = detector->FatigueChanged().Add([&](VitalsChangeDetector*) { events.push_back("fatigue"); });
    const Connection m = detector->MagickaChanged().Add([&](VitalsChangeDetector*) { events.push_back("magicka"); });

    entity.health = 40;
    // No time passes in this frame: the loss is detected and the bars take their starting places,
    // but nothing has slid yet.
    Frame(0.0f);
    EXPECT_EQ(detector->HealthLost(), 10);
    EXPECT_FLOAT_EQ(detector->HealthLostPercent(), 0.1f);
    EXPECT_NEAR(vitals.HealthBar().Amount(), 0.4f, 1e-5f);
    // The loss band stays at the old value while the main bar is already at the new one; the
    // stretch between them, 0.4 to 0.5, is what the player sees as lost.
    EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.5f, 1e-5f);
    EXPECT_NEAR(vitals.HealthBarGain().Amount(), 0.4f, 1e-5f);
    Frame(0.5f); // the pause
    EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.5f, 1e-5f);
    Frame(0.2f);
    // After the half-second pause, 0.2 seconds of sliding bring the band about halfway from 0.5 to
    // 0.4. The next 0.25 seconds finish it.
    EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.45f, 0.01f);
    Frame(0.25f);
    EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.4f, 1e-5f);
    EXPECT_NEAR(vitals.HealthBar().Amount(), 0.4f, 1e-5f);

    // A gain: the light bar stands at the new value, the main bar slides up.
    entity.health = 70;
    Frame(0.0f);
    EXPECT_EQ(detector->HealthGain(), 30);
    EXPECT_NEAR(vitals.HealthBarGain().Amount(), 0.7f, 1e-5f);
    EXPECT_NEAR(vitals.HealthBar().Amount(), 0.4f, 1e-5f);
    // One second in all, enough for the pause and the whole slide.
    for (int i = 0; i < 10; ++i)
        Frame(0.1f);
    EXPECT_NEAR(vitals.HealthBar().Amount(), 0.7f, 1e-5f);

    // Changes in one frame are told in the order health, fatigue, magicka.
    events.clear();
    // The values are changed in the reverse of the expected order, so the order of the events
    // cannot come from the order of these lines.
    entity.magicka = 90;
    entity.fatigue = 80;
    entity.health = 60;
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"health", "fatigue", "magicka"}));
}

TEST_F(HUDVitalsTest, AChangedMaximumResetsWithoutAnEventAndAMaximumOfZeroShowsAnEmptyBar)
{
    for (bool indicators : {true, false})
    {
        ResetUI();
        Screen::SetSize(1280, 720);
        // The first pass leaves maxima of zero behind, so the second needs a fresh entity before
        // its HUD is made.
        entity = fixtures::FakePlayerEntity{};
        KorvanmereHUD* hud = MakeHUDWith(indicators);
        ASSERT_NE(hud, nullptr);
        HUDVitals& vitals = *hud->HUDVitals();
        int changes = 0, resets = 0;
        const Connection h = detector->HealthChanged().Add([&](VitalsChangeDetector*) { ++changes; });
        const Connection r = VitalsChangeDetector::OnReset().Add([&] { ++resets; });
        // Health stays at 100 while the maximum doubles, so the bar must show 100 / 200 = 0.5
        // without this counting as a loss.
        entity.maxHealth = 200;
        Frame();
        EXPECT_EQ(changes, 0) << indicators;
        EXPECT_EQ(resets, 1) << indicators;
        EXPECT_NEAR(vitals.HealthBar().Amount(), 0.5f, 1e-5f) << indicators;
        if (indicators)
        {
            EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.5f, 1e-5f);
            EXPECT_NEAR(vitals.HealthBarGain().Amount(), 0.5f, 1e-5f);
        }

        entity.health = 0;
        entity.maxHealth = 0;
        entity.maxMagicka = 0;
        entity.breath = 0;
        entity.maxBreath = 0;
        Frame();
        Frame();
        for (float amount : {vitals.HealthBar().Amount(), vitals.MagickaBar().Amount(),
                             hud->HUDBreathBar()->Breath()})
        {
            // Zero over zero would give NaN, so the empty bar needs its own case wherever a
            // fraction is formed.
            EXPECT_FALSE(std::isnan(amount)) << indicators;
            EXPECT_EQ(amount, 0.0f) << indicators;
        }
        EXPECT_EQ(detector->HealthLostPercent(), 0.0f);
    }
}

TEST_F(HUDVitalsTest, AChangedMaximumEndsTheRunningSlideAndTheBarsStayAtTheNewFraction)
{
    entity.health = 60;
    entity.maxHealth = 120;
    KorvanmereHUD* hud = MakeHUDWith(true);
    ASSERT_NE(hud, nullptr);
    HUDVitals& vitals = *hud->HUDVitals();
    // From 60 / 120 = 0.5 to 84 / 120 = 0.7. Seven frames of 0.1 seconds get past the pause but
    // not to the end of the slide, which the assertion confirms.
    entity.health = 84;
    Frame(0.0f);
    for (int i = 0; i < 7; ++i)
        Frame(0.1f);
    ASSERT_TRUE(vitals.HealthBar().IsChanging());

    // 84 / 168 is 0.5 again. A slide left running would carry the main bar on towards 0.7 during
    // the frames below.
    entity.maxHealth = 168;
    Frame(0.0f);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(vitals.HealthBar().Amount(), 0.5f, 1e-5f) << i;
        EXPECT_NEAR(vitals.HealthBarLoss().Amount(), 0.5f, 1e-5f) << i;
        EXPECT_NEAR(vitals.HealthBarGain().Amount(), 0.5f, 1e-5f) << i;
        Frame(0.1f);
    }
}

TEST_F(HUDVitalsTest, SwappedColoursExchangeTheHealthAndFatiguePicturesAndTheBreathBarWarnsWhenShort)
{
    KorvanmereHUD* hud = MakeHUDWith(true, false, true);
    ASSERT_NE(hud, nullptr);
    HUDVitals& vitals = *hud->HUDVitals();
    EXPECT_EQ(vitals.HealthBar().ProgressTexture->name(), "MAIN04I0.IMG");
    EXPECT_EQ(vitals.FatigueBar().ProgressTexture->name(), "MAIN03I0.IMG");
    EXPECT_EQ(vitals.MagickaBar().ProgressTexture->name(), "MAIN05I0.IMG");
    // The loss and gain colours change places together with the pictures, while magicka keeps its
    // own.
    EXPECT_EQ(vitals.HealthBarLoss().Color(), Color32(HUDVitals::fatigueLossColor));
    EXPECT_EQ(vitals.FatigueBarGain().Color(), Color32(HUDVitals::healthGainColor));

    // Live Endurance 50: short of breath below (50 >> 3) + 4 = 10.
    const struct
    {
        int32_t breath;
        Color32 color;
    } cases[] = {{25, HUDBreathBar::normalBreathColor},
                 {10, HUDBreathBar::normalBreathColor},
                 {9, HUDBreathBar::shortOnBreathColor},
                 {0, HUDBreathBar::shortOnBreathColor}};
    // The limit itself still counts as enough: 10 is normal and 9 is short. The bar's fraction is
    // taken of a maximum of 25, so 10 shows as 0.4.
    for (const auto& c : cases)
    {
        entity.breath = c.breath;
        Frame();
        EXPECT_EQ(hud->HUDBreathBar()->Bar().Color(), c.color) << c.breath;
        EXPECT_FLOAT_EQ(hud->HUDBreathBar()->Breath(), c.breath / 25.0f) << c.breath;
    }
}

TEST_F(HUDVitalsTest, TheDamageFlashFadesFromPointFourAndANewFlashStartsItAgain)
{
    SceneObject* object = SceneObject::Create("Player");
    auto* damage = object->AddComponent<ShowPlayerDamage>();
    Frame();
    EXPECT_FALSE(damage->FadingOut());
    damage->Flash();
    Frame(0.1f);
    // The fade loses 0.07 in a tenth of a second, so 0.4 becomes 0.33 after this frame.
    EXPECT_NEAR(damage->AlphaFadeValue(), 0.33f, 1e-5f);
    const std::vector<GuiBatchCommand> batches = Graphics::recorder().CommandsOf<GuiBatchCommand>();
    // One batch with one quad covers the whole screen, and its alpha is the fade value itself.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].alphaBlend);
    ASSERT_EQ(batches[0].quads.size(), 1u);
    EXPECT_EQ(batches[0].quads[0].rect, Rect(0, 0, 1280, 720));
    EXPECT_NEAR(batches[0].quads[0].tint.a, 0.33f, 1e-5f);
    EXPECT_EQ(batches[0].quads[0].tint.r, 1.0f);
    EXPECT_EQ(batches[0].quads[0].tint.g, 0.0f);

    // Flashing again during a fade goes back to the full 0.4 instead of adding to the 0.33 that is
    // left.
    damage->Flash();
    Frame(0.0f);
    EXPECT_NEAR(damage->AlphaFadeValue(), 0.4f, 1e-5f);
    for (int i = 0; i < 6; ++i)
        Frame(0.1f); // 0.4 - 0.42 <= 0
    EXPECT_FALSE(damage->FadingOut());
    // The sixth step would go below zero, so the value is held at exactly 0 and the fade ends.
    EXPECT_EQ(damage->AlphaFadeValue(), 0.0f);
    // The recorder is read after one more frame, to show that a finished fade draws nothing at
    // all, not even a transparent quad.
    Frame(0.1f);
    EXPECT_TRUE(Graphics::recorder().CommandsOf<GuiBatchCommand>().empty());
}

} // namespace
} // namespace km
