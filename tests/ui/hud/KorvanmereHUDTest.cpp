/*
 * Drives a HUD frame by frame through the shared fixture and checks what its elements show, where
 * they sit and how they react to settings, flags, keys and time. A test builds the HUD with
 * MakeHUD(), changes a setting, a flag or a service hook, runs Frame() so that the HUD's update
 * takes the change in, and then reads the element. A mid-screen message is the exception, as it
 * reaches its label at once. Settings, service hooks, the toggle event and the input state are
 * reached through static members, so a test sets what it depends on before it checks. The last
 * test leaves the HUD's own state aside and measures the glyph quads recorded by the graphics
 * device.
 */
#include "HUDFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoScreens.h"
#include "text/TextManager.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDBreathBar.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDInteractionModeIcon.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDPlaceMarker.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/HUDActiveSpells.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace km {
namespace {

class KorvanmereHUDTest : public fixtures::HUDFixture
{
protected:
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }
};

// The gate is a latch over four elements. Before the game has played they stay disabled even
// though their flags are on; one frame with playing set opens it, and clearing playing again does
// not close it. After that the flags alone decide, which is why the flag table can only be run
// once the gate is open.
TEST_F(KorvanmereHUDTest, FlagsSwitchTheElementsAndTheStartUpGateHoldsUntilTheGameFirstPlays)
{
    ValidatedCore();
    Settings().SetCrosshair(true);
    Settings().SetInteractionModeIcon("None");
    // Built with false, the HUD starts with its gate closed. The tests that call MakeHUD() without
    // an argument find vitals and similar elements enabled without ever setting playing.
    KorvanmereHUD* hud = MakeHUD(false);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->ShowCrosshair);
    EXPECT_FALSE(hud->ShowInteractionModeIcon); // "None", whatever its case
    EXPECT_FALSE(hud->PauseWhileOpen());

    // These four wait for the gate. The large HUD is listed too, although its setting keeps it
    // disabled after the gate has opened.
    const std::vector<BaseScreenComponent*> gated = {hud->LargeHUD(), hud->HUDVitals(), hud->Crosshair(),
                                                     hud->HUDCompass()};
    Frame();
    EXPECT_FALSE(hud->StartupComplete());
    for (BaseScreenComponent* element : gated)
        EXPECT_FALSE(element->Enabled());
    EXPECT_TRUE(hud->HUDBreathBar()->Enabled()); // not held by the gate
    playing = true;
    Frame();
    EXPECT_TRUE(hud->StartupComplete());
    playing = false; // latched: stays open
    Frame();
    EXPECT_TRUE(hud->HUDVitals()->Enabled());
    EXPECT_TRUE(hud->Crosshair()->Enabled());
    EXPECT_TRUE(hud->HUDCompass()->Enabled());
    EXPECT_FALSE(hud->LargeHUD()->Enabled()); // its setting is off

    // Each flag governs its element.
    const struct
    {
        bool KorvanmereHUD::*flag;
        std::function<BaseScreenComponent*()> element;
    } flags[] = {
        {&KorvanmereHUD::ShowPopupText, [&] { return hud->PopupText(); }},
        {&KorvanmereHUD::ShowMidScreenText, [&] { return hud->MidScreenTextLabel(); }},
        {&KorvanmereHUD::ShowCrosshair, [&] { return hud->Crosshair(); }},
        {&KorvanmereHUD::ShowVitals, [&] { return hud->HUDVitals(); }},
        {&KorvanmereHUD::ShowBreathBar, [&] { return hud->HUDBreathBar(); }},
        {&KorvanmereHUD::ShowCompass, [&] { return hud->HUDCompass(); }},
        {&KorvanmereHUD::ShowInteractionModeIcon, [&] { return hud->InteractionModeIcon(); }},
        {&KorvanmereHUD::ShowLocalQuestPlaces, [&] { return hud->PlaceMarker(); }},
        {&KorvanmereHUD::ShowEscortingFaces, [&] { return hud->EscortingFaces(); }},
        {&KorvanmereHUD::ShowActiveSpells, [&] { return hud->ActiveSpells(); }},
    };
    // Each flag is written through its member pointer, on and then off, with a frame after each
    // write because Enabled() follows in the HUD's update. Switching the flag back on afterwards
    // keeps one row from hiding anything a later row looks at. The mode icon's flag began as false
    // from the "None" setting, so its row also shows that the flag can be raised directly.
    for (const auto& f : flags)
    {
        for (bool on : {true, false})
        {
            hud->*f.flag = on;
            Frame();
            EXPECT_EQ(f.element()->Enabled(), on);
        }
        hud->*f.flag = true;
    }
    EXPECT_FALSE(hud->QuestDebugger()->Enabled()); // hidden until its shortcut
}

// The HUD compares the setting with the state it last applied, so the event comes once per change
// and not once per frame: on gives a count of 1, a further frame leaves it at 1, and off gives 2.
TEST_F(KorvanmereHUDTest, TheLargeHUDReplacesVitalsCompassAndModeIconAndItsToggleIsRaisedOnce)
{
    ValidatedCore();
    Settings().SetInteractionModeIcon("classic");
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    int toggles = 0;
    // The event is static while the handler writes to a local counter. The connection is declared
    // after the counter and is therefore destroyed before it.
    const Connection counted = KorvanmereHUD::OnLargeHUDToggle().Add([&] { ++toggles; });
    // A first frame with the large HUD off must not count as a change, or every count below would
    // be one too high.
    Frame();
    EXPECT_EQ(toggles, 0);

    Settings().SetLargeHUD(true);
    Frame();
    EXPECT_EQ(toggles, 1);
    Frame();
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(hud->LargeHUD()->Enabled());
    for (BaseScreenComponent* element : std::initializer_list<BaseScreenComponent*>{
             hud->HUDVitals(), hud->HUDCompass(), hud->InteractionModeIcon(), hud->ArrowCountTextLabel()})
        EXPECT_FALSE(element->Enabled());
    EXPECT_EQ(hud->LargeHUD()->AutoSize(), AutoSizeModes::ScaleToFit);

    // Undocked: scaled, aligned by the setting; None shows centred. Docking
    // and alignment changes raise nothing.
    Settings().SetLargeHUDDocked(false);
    // Settings 0 and 2 both give the centre, 1 the left and 3 the right. Each row needs its own
    // frame, since the alignment is applied in the update.
    const struct
    {
        int32_t setting;
        HorizontalAlignment alignment;
    } alignments[] = {{0, HorizontalAlignment::Center},
                      {1, HorizontalAlignment::Left},
                      {2, HorizontalAlignment::Center},
                      {3, HorizontalAlignment::Right}};
    for (const auto& a : alignments)
    {
        Settings().SetLargeHUDUndockedAlignment(a.setting);
        Frame();
        EXPECT_EQ(hud->LargeHUD()->AutoSize(), AutoSizeModes::Scale);
        EXPECT_EQ(hud->LargeHUD()->HorizontalAlignment(), a.alignment) << a.setting;
    }
    // The stored value is still the last one set, so the HUD does not write back to the setting.
    // The count is still 1 after one docking change and four alignment changes.
    EXPECT_EQ(Settings().LargeHUDUndockedAlignment(), 3);
    EXPECT_EQ(toggles, 1);

    Settings().SetLargeHUD(false);
    // The second frame would raise the event again if the HUD did not remember that it had already
    // switched over.
    Frame();
    Frame();
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(hud->LargeHUD()->Enabled());
    EXPECT_TRUE(hud->HUDVitals()->Enabled());
}

// The timer counts up from 0 and a message goes when the timer exceeds its delay, not when it
// equals it. Setting a message replaces the text, puts the timer back to 0 and hands the text to
// the notebook hook.
TEST_F(KorvanmereHUDTest, AMidScreenMessageIsClearedOnceItsTimeIsOverAndANewOneRestartsTheTimer)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    std::vector<std::string> notebook;
    // The hook records each text as it is sent, so the final comparison proves both the order and
    // that neither message was sent twice.
    UIServices::AddNotebookMessage = [&](const std::string& text) { notebook.push_back(text); };
    TextLabel* label = hud->MidScreenTextLabel();
    EXPECT_EQ(label->Position().y, KorvanmereHUD::midScreenTextDefaultY);

    KorvanmereUI::SetMidScreenText("First", 1.5f);
    EXPECT_EQ(label->Text(), "First");
    EXPECT_EQ(hud->MidScreenTextTimer(), 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame(0.5f); // 1.5 s: not yet over
    EXPECT_EQ(label->Text(), "First");
    // The timer stands at 1.5 here. Without a restart, the next half second would bring it to 2.0,
    // past the new delay of 1.0, and "Second" would vanish too early.
    KorvanmereUI::SetMidScreenText("Second", 1.0f);
    EXPECT_EQ(label->Text(), "Second");
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(label->Text(), "Second"); // 1.0 does not exceed 1.0
    // The timer reaches 0.5 + 0.5 + 0.25 = 1.25, which exceeds 1.0. The text is emptied and the
    // timer takes -1, its value while no message is running.
    Frame(0.25f);
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(hud->MidScreenTextTimer(), -1.0f);
    EXPECT_EQ(notebook, (std::vector<std::string>{"First", "Second"}));

    // With the large HUD on the message moves above it, and stays there.
    Settings().SetLargeHUD(true);
    Frame();
    Frame();
    const int32_t largeHeight = hud->LargeHUD()->ScreenHeight();
    ASSERT_GT(largeHeight, 0);
    KorvanmereUI::SetMidScreenText("Above", 1.5f);
    // The space above the large HUD is measured in pixels, divided by the label's scale to get the
    // label's own units, lowered by 7 and truncated. With a height of 120 and a scale of 3.2 that
    // is 600 / 3.2 - 7 = 180.5, so 180. The minimum lets the message move up from its default
    // place but never down.
    const float expected = std::min(
        KorvanmereHUD::midScreenTextDefaultY, std::trunc((720.0f - largeHeight) / label->LocalScale().y - 7.0f));
    EXPECT_EQ(label->Position().y, expected);
    Settings().SetLargeHUD(false);
    Frame();
    KorvanmereUI::SetMidScreenText("Still", 1.5f);
    EXPECT_EQ(label->Position().y, expected);
}

TEST_F(KorvanmereHUDTest, TheArrowCounterShowsTheFirstStackBesideTheCompassWhileABowIsReady)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    bool sheathed = false;
    bool bowLeft = false, bowRight = true;
    std::optional<HUDArrowStack> arrows;
    // The hooks read the locals by reference, so a case changes the player's state just by
    // assigning them before the next frame.
    HUDServices::WeaponsSheathed = [&] { return sheathed; };
    HUDServices::BowInHand = [&](bool left) { return left ? bowLeft : bowRight; };
    HUDServices::ArrowStack = [&] { return arrows; };
    // A null text means that the label must be hidden, and the colour is then not looked at.
    // Having no stack at all is not a reason to hide: the counter shows "0". Each hidden row
    // breaks one condition of the "real" row, so a failure names the condition that is not being
    // honoured. The left-hand setting picks the hand whose bow counts.
    const struct
    {
        const char* what;
        bool sheathed, bowRight, leftHandSetting, bowLeft, counter, largeHUD;
        std::optional<HUDArrowStack> arrows;
        const char* text;
        Color color;
    } cases[] = {
        {"no arrows", false, true, false, false, true, false, std::nullopt, "0", KorvanmereHUD::realArrowsColor},
        {"real", false, true, false, false, true, false, HUDArrowStack{17, false}, "17", KorvanmereHUD::realArrowsColor},
        {"conjured", false, true, false, false, true, false, HUDArrowStack{9, true}, "9",
         KorvanmereHUD::conjuredArrowsColor},
        {"left hand", false, false, true, true, true, false, HUDArrowStack{3, false}, "3", KorvanmereHUD::realArrowsColor},
        {"sheathed", true, true, false, false, true, false, HUDArrowStack{3, false}, nullptr, {}},
        {"no bow", false, false, false, false, true, false, HUDArrowStack{3, false}, nullptr, {}},
        {"bow in the other hand", false, true, true, false, true, false, HUDArrowStack{3, false}, nullptr, {}},
        {"counter off", false, true, false, false, false, false, HUDArrowStack{3, false}, nullptr, {}},
        {"large HUD", false, true, false, false, true, true, HUDArrowStack{3, false}, nullptr, {}},
    };
    for (const auto& c : cases)
    {
        sheathed = c.sheathed;
        bowRight = c.bowRight;
        bowLeft = c.bowLeft;
        arrows = c.arrows;
        Settings().SetBowLeftHandWithSwitching(c.leftHandSetting);
        Settings().SetLargeHUD(c.largeHUD);
        hud->ShowArrowCount = c.counter;
        Frame();
        Frame();
        TextLabel* label = hud->ArrowCountTextLabel();
        EXPECT_EQ(label->Enabled(), c.text != nullptr) << c.what;
        if (!c.text)
            continue;
        EXPECT_EQ(label->Text(), c.text) << c.what;
        EXPECT_EQ(label->TextColor(), c.color) << c.what;
        // Left of the compass, centred on its height (the text's size of the
        // frame before places it: the same text both frames here).
        const Vector2 compassSize = hud->HUDCompass()->Size();
        // The text ends 8 pixels before the compass, which touches the right edge of a 1280 wide
        // screen. With a compass 138 wide and a text 12 wide, x is 1280 - (138 + 12 + 8) = 1122.
        // For the height, a compass at y 680 that is 34 high and a text 8 high give 680 + 34 - (17
        // + 4) = 693.
        EXPECT_FLOAT_EQ(label->Position().x, 1280.0f - (compassSize.x + label->TextWidth() + 8.0f)) << c.what;
        EXPECT_FLOAT_EQ(label->Position().y,
                        hud->HUDCompass()->Position().y + compassSize.y -
                            (compassSize.y * 0.5f + static_cast<float>(label->TextHeight() / 2)))
            << c.what;
    }
    Settings().SetLargeHUD(false);
}

TEST_F(KorvanmereHUDTest, FourShortcutsActOnPressAndThePauseMenuOnRelease)
{
    // The table ties each action to the key that the test presses further down, so the two must be
    // changed together. It is written before the core, the HUD and the text manager are set up.
    WriteFile(Assets() / "Text" / "DialogShortcuts.txt", "schema: *key, $text\n"
                                                          "Pause, \"P\"\n"
                                                          "LargeHUDToggle, \"F10\"\n"
                                                          "HUDToggle, \"F7\"\n"
                                                          "DebuggerToggle, \"F9\"\n"
                                                          "ToggleRetroPP, \"F8\"\n");
    ValidatedCore();
    Settings().SetEnableQuestDebugger(false);
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    TextManager::Instance();
    // Each change of a key gets a frame of its own, so a press and its release are seen apart and
    // the test can tell which of them acted.
    auto press = [](KeyCode key, bool down) {
        Input::ReportKey(key, down);
        Frame();
    };

    // The quest overlay's shortcut does nothing while its setting is off.
    press(KeyCode::F9, true);
    press(KeyCode::F9, false);
    EXPECT_EQ(hud->QuestDebugger()->State(), HUDQuestDebugger::DisplayState::Nothing);
    Settings().SetEnableQuestDebugger(true);
    press(KeyCode::F9, true);
    EXPECT_NE(hud->QuestDebugger()->State(), HUDQuestDebugger::DisplayState::Nothing);
    press(KeyCode::F9, false);

    const bool large = Settings().LargeHUD();
    press(KeyCode::F10, true);
    EXPECT_EQ(Settings().LargeHUD(), !large);
    press(KeyCode::F10, false);
    EXPECT_EQ(Settings().LargeHUD(), !large);
    // A second full press flips the setting back to the value it had before.
    press(KeyCode::F10, true);
    press(KeyCode::F10, false);

    press(KeyCode::F7, true);
    EXPECT_FALSE(hud->RenderHUD());
    press(KeyCode::F7, false);
    EXPECT_FALSE(hud->RenderHUD());
    press(KeyCode::F7, true);
    press(KeyCode::F7, false);
    EXPECT_TRUE(hud->RenderHUD());

    // The press alone must leave the message queue empty. The message that opens the pause dialog
    // is posted in the frame that sees the key come up.
    press(KeyCode::P, true);
    EXPECT_EQ(ui->UserInterfaceManager().PeekMessage(), "");
    Input::ReportKey(KeyCode::P, false);
    Frame();
    EXPECT_EQ(ui->UserInterfaceManager().PeekMessage(), "kmuiOpenPauseOptionsDialog");
}

} // namespace
} // namespace km

namespace km {
namespace {

// "You are entering Harrowgate" at 1280 x 800 in the demo's font: the line
// stays whole at the top, and as it leaves it fades out before it would
// reach the screen's top edge: no glyph of it is ever drawn cut by the edge.
TEST_F(KorvanmereHUDTest, ALeavingLineFadesBeforeItReachesTheTopEdge)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    const std::filesystem::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
    ASSERT_TRUE(std::filesystem::exists(demo)) << "the demo tool failed";
    Screen::SetSize(1280, 800);
    fixtures::DemoScreens::UseFonts(demo, *ui, true);
    Frame();

    hud->PopupText()->AddText("You are entering Harrowgate", 2.0f);
    // Both start at the far end of their range, the bottom of the 800 pixel screen and full
    // opacity, so every glyph can only lower them. If nothing were drawn the height check would
    // still hold, but the fade and frame count checks would fail.
    float highest = 800.0f, faintest = 1.0f;
    int32_t framesDrawn = 0;
    // About 64 steps of 0.05 s cover the two seconds of the line's delay and leave a good second
    // for it to move out.
    for (float t = 0.0f; t < 3.2f; t += 0.05f)
    {
        Frame(0.05f);
        bool drawn = false;
        // Only batches drawn with the font shader count, which leaves out the quads of other HUD
        // pictures.
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            if (batch.shader == "Korvanmere/SDFFont")
                for (const GuiQuad& quad : batch.quads)
                {
                    drawn = true;
                    highest = std::min(highest, quad.rect.y);
                    faintest = std::min(faintest, quad.tint.a);
                }
        framesDrawn += drawn ? 1 : 0;
    }
    EXPECT_GE(highest, 0.0f) << "a glyph was drawn above the screen's top edge";
    EXPECT_LT(faintest, 0.9f) << "the line fades as it leaves";
    // Forty frames of 0.05 s are the two seconds asked for, so the line must be seen in at least
    // one frame more than that.
    EXPECT_GT(framesDrawn, 40) << "it stays its two seconds";
    EXPECT_TRUE(hud->PopupText()->TextRows().empty());
}

} // namespace
} // namespace km
