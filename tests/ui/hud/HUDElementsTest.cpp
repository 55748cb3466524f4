/*
 * Runs the smaller HUD elements and checks their state after simulated frames: spell icons, escort
 * faces, near-death tint, crosshair, quest overlay and large bar. Most tests build a whole HUD
 * with MakeHUD, then change the fake player entity, the settings or the HUDServices callbacks, and
 * run frames so the change reaches the panels. Settings needed before the HUD exists are written
 * after ValidatedCore, and they have to outlast the second ValidatedCore call inside MakeHUD. The
 * layout and picture-set tables are checked through static functions that need no HUD.
 */
#include "HUDFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDFlickerController.h"
#include "ui/hud/HUDInteractionModeIcon.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDVitals.h"
#include "ui/elements/VerticalProgressSmoother.h"

namespace km {
namespace {

class HUDElementsTest : public fixtures::HUDFixture
{
protected:
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    // Makes a bundle with a single live effect, which is enough to earn it one icon. Tests then
    // alter liveEffects[0] in place to make a bundle expiring or hidden.
    static HUDEffectBundle Bundle(std::string name, bool self, int32_t rounds)
    {
        HUDEffectBundle bundle;
        bundle.name = std::move(name);
        bundle.casterIsPlayer = self;
        bundle.liveEffects.push_back({true, rounds});
        return bundle;
    }
};

TEST_F(HUDElementsTest, IconSchemesLayOutTheirIconsAndAnUnknownSchemeLaysThemOutAsClassic)
{
    // Both outputs are reused from case to case, so GetPositioning has to overwrite them even when
    // it returns false. If "sideways" left them alone, the 8 x 8 icons of "smallhorzbottom" would
    // still be there and the size check would fail.
    HUDActiveSpells::IconsPositioning self, other;
    const struct
    {
        const char* scheme;
        bool known;
        Vector2 size, selfOrigin, otherOrigin;
        int32_t columns;
    } cases[] = {
        {"Classic", true, {16, 16}, {27, 16}, {27, 177}, 12},
        {"medium", true, {12, 12}, {27, 16}, {27, 177}, 16},
        {"SmallDeckRight", true, {8, 8}, {296, 28}, {296, 165}, 6},
        {"smallhorzbottom", true, {8, 8}, {27, 177}, {27, 167}, 0},
        {"sideways", false, {16, 16}, {27, 16}, {27, 177}, 12},
        {"", false, {16, 16}, {27, 16}, {27, 177}, 12},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(HUDActiveSpells::GetPositioning(c.scheme, self, other), c.known) << c.scheme;
        EXPECT_EQ(self.iconSize, c.size) << c.scheme;
        EXPECT_EQ(self.origin, c.selfOrigin) << c.scheme;
        EXPECT_EQ(other.origin, c.otherOrigin) << c.scheme;
        EXPECT_EQ(self.iconColumns, c.columns) << c.scheme;
    }
}

TEST_F(HUDElementsTest, SpellIconsUseAPoolOf24LoseTheLeadingMarksOfTheirNamesAndExpiringOnesBlink)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    std::vector<HUDEffectBundle> live;
    // Every third bundle, starting with bundle 0, is cast by someone else, which gives 10 other
    // icons and 20 self icons. Bundle 1 is therefore the first self icon.
    for (int i = 0; i < 30; ++i)
        live.push_back(Bundle("!!Shield!" + std::to_string(i), i % 3 != 0, 10));
    live[1].liveEffects[0].roundsRemaining = 1; // expiring
    // This bundle's only effect asks for no icon, so it must not count: the total below stays at
    // 30 with 31 bundles live.
    live.push_back(Bundle("Hidden", true, 10));
    live.back().liveEffects[0].showSpellIcon = false;
    // The list is captured by reference, so clearing it later changes what the next call delivers.
    HUDServices::EffectBundles = [&](std::vector<HUDEffectBundle>& out) { out = live; };
    // No frame runs between this event and the checks, so the icon lists have to be rebuilt while
    // the event is being raised.
    HUDServices::OnNewMagicRound().Raise();
    HUDActiveSpells& spells = *hud->ActiveSpells();
    // The lists hold all 30 icons although only 24 panels can show them; the pool limits what is
    // drawn, not what is listed.
    EXPECT_EQ(spells.SelfIcons().size() + spells.OtherIcons().size(), 30u);
    EXPECT_EQ(spells.OtherIcons().size(), 10u);
    // Only the marks in front are dropped: "!!Shield!1" keeps the one inside the name.
    EXPECT_EQ(spells.SelfIcons()[0].displayName, "Shield!1");
    int enabled = 0;
    for (int i = 0; i < HUDActiveSpells::maxIconPool; ++i)
        enabled += spells.PoolPanel(i).Enabled() ? 1 : 0;
    EXPECT_EQ(enabled, 24);

    // Classic layout: self icons from (27, 16) 24 apart; the others from (27, 177).
    EXPECT_EQ(spells.PoolPanel(0).Position(), Vector2(27, 177)); // bundle 0 is another's
    // Panels follow the order of the bundles, not self icons first. Panel 1 is the first self icon
    // at x = 27, and panel 2 is the second at 27 + 24 = 51.
    EXPECT_EQ(spells.PoolPanel(1).Position(), Vector2(27, 16));
    EXPECT_EQ(spells.PoolPanel(2).Position(), Vector2(51, 16));

    // The expiring icon blinks every quarter second.
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i)
    {
        // Two frames of 0.13 make 0.26 seconds, just over one blink period, so the expiring icon
        // switches once in a pass while its neighbour stays on.
        Frame(0.13f);
        Frame(0.13f);
        shown.push_back(spells.PoolPanel(1).Enabled());
        EXPECT_TRUE(spells.PoolPanel(2).Enabled());
    }
    // Neighbouring samples are compared with each other rather than with fixed values, so it does
    // not matter in which phase the blinking starts.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);

    // No bundles: no icons.
    live.clear();
    HUDServices::OnRemoveBundle().Raise();
    EXPECT_EQ(spells.SelfIcons().size() + spells.OtherIcons().size(), 0u);
    // Panel 2 is the one to ask because it never blinked above; panel 1 could be off merely
    // because of its blink.
    EXPECT_FALSE(spells.PoolPanel(2).Enabled());
}

TEST_F(HUDElementsTest, EscortFacesSkipWhatCannotBeMadeKeepTheGeneratorAndRestoreFromASave)
{
    // Four children's heads of 32 x 38.
    std::vector<fixtures::CifRciFileWriter::Image> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back({0, 0, 32, 38, 0, std::vector<uint8_t>(32 * 38, static_cast<uint8_t>(20 + i))});
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    // The heads are written after the HUD is made; it is enough that they exist before the first
    // face is added.
    fixtures::WriteFile(Classic() / "KIDS00I0.CIF", fixtures::CifRciFileWriter::BuildSequence(kids));
    EscortingNPCFacePanel& faces = *hud->EscortingFaces();

    EscortPerson child;
    child.questUID = 7;
    child.symbol = {"child_", "_child_"};
    child.factionId = EscortingNPCFacePanel::childFactionId;
    child.gender = Genders::Female;
    // The seeded draw leaves the engine generator as it was.
    Random::InitState(1234);
    const int32_t expected = Random::Range(0, 1000000);
    Random::InitState(1234);
    faces.AddFace(child);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    ASSERT_EQ(faces.Faces().size(), 1u);
    EXPECT_TRUE(faces.Faces()[0].isChild);
    const int32_t female = static_cast<int32_t>(Genders::Female);
    // The draw chooses between two heads for the gender, the gender's own value or that plus 2, so
    // either result is right.
    EXPECT_TRUE(faces.Faces()[0].faceIndex == female || faces.Faces()[0].faceIndex == female + 2);

    // A grown person's head comes from the race's heads file, which nothing
    // names here: logged and left out, the child still shows.
    fixtures::LogCapture log;
    EscortPerson grown;
    grown.questUID = 8;
    grown.symbol = {"guard_", "_guard_"};
    faces.AddFace(grown);
    EXPECT_TRUE(log.Contains(EscortingNPCFacePanel::faceErrorMessage));
    // The record is kept even though no panel could be made for it. Faces and FacePanels can
    // therefore differ in length, and an index into one must not be used for the other.
    EXPECT_EQ(faces.Faces().size(), 2u);
    ASSERT_EQ(faces.FacePanels().size(), 1u);
    Frame();
    EXPECT_EQ(faces.FacePanels()[0]->Position(), Vector2(8, 40));
    EXPECT_EQ(faces.FacePanels()[0]->Size(), Vector2(32, 38));

    // Saved and restored; a bad saved index is skipped like a missing file.
    std::vector<FaceDetails> saved = faces.GetSaveData();
    // The copy keeps the child's quest and symbol and changes only the picture index, to one far
    // beyond the four heads. The save now holds three records: the child, the grown person and the
    // bad copy.
    FaceDetails bad = saved[0];
    bad.faceIndex = 99;
    saved.push_back(bad);
    // The message from the failed AddFace is still in the log and would satisfy the check below by
    // itself.
    log.Clear();
    faces.RestoreSaveData(saved);
    // Restoring keeps the records exactly as saved, in order and with their indices, including the
    // two that get no panel.
    EXPECT_EQ(faces.Faces(), saved);
    EXPECT_EQ(faces.FacePanels().size(), 1u);
    EXPECT_TRUE(log.Contains(EscortingNPCFacePanel::faceErrorMessage));

    // Dropping the child removes each of its records; a quest's end removes the rest.
    faces.DropFace(child);
    // The child's record and its bad copy share quest and symbol, so one call takes the three
    // records down to one. The grown person's is left, and it has no panel.
    EXPECT_EQ(faces.Faces().size(), 1u);
    EXPECT_TRUE(faces.FacePanels().empty());
    HUDServices::OnQuestEnded().Raise(uint64_t{8});
    EXPECT_TRUE(faces.Faces().empty());
}

TEST_F(HUDElementsTest, TheNearDeathConditionFollowsTheHealthFraction)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    using Condition = HUDFlickerController::PlayerCondition;
    const struct
    {
        int32_t health;
        Condition condition;
    } cases[] = {{100, Condition::Normal}, {40, Condition::Normal},  {39, Condition::Injured},
                 {20, Condition::Injured}, {19, Condition::Wounded}, {1, Condition::Wounded},
                 {0, Condition::Dead}};
    // The limits belong to the milder condition: 40 of 100 is still Normal and 20 still Injured,
    // and one point less moves on. No frame runs between the cases, so the condition is worked out
    // from the entity's current health when asked.
    for (const auto& c : cases)
    {
        entity.health = c.health;
        EXPECT_EQ(hud->FlickerController()->GetPlayerCondition(), c.condition) << c.health;
    }
}

TEST_F(HUDElementsTest, TheNearDeathTintFlashesRedAfterAHitAndPulsesDarkWhileBadlyWounded)
{
    ValidatedCore();
    Settings().SetNearDeathWarning(true);
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    Panel* surface = hud->ParentPanel();
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    };
    frames(3);
    // At full health the surface is fully transparent, which is the baseline for the tints below.
    EXPECT_EQ(surface->BackgroundColor().a, 0.0f);

    // Injured: a red flash after the hit that times out.
    entity.health = 30;
    frames(3);
    EXPECT_NEAR(surface->BackgroundColor().r, 0.3984f, 1e-4f);
    EXPECT_GT(surface->BackgroundColor().a, 0.0f);
    frames(600);
    EXPECT_TRUE(hud->FlickerController()->FlickerFast().IsTimedOut);
    EXPECT_EQ(surface->BackgroundColor().a, 0.0f);

    // Wounded: the flash, then a dark pulse that lasts.
    entity.health = 10;
    frames(3);
    EXPECT_NEAR(surface->BackgroundColor().r, 0.3984f, 1e-4f);
    frames(600);
    // Samples taken 60 frames apart catch the pulse at different points. It stays black and only
    // its alpha moves, between 0.1 and 0.4 with a little room for rounding.
    for (int i = 0; i < 5; ++i)
    {
        frames(60);
        EXPECT_EQ(surface->BackgroundColor().r, 0.0f);
        EXPECT_GE(surface->BackgroundColor().a, 0.1f - 1e-4f);
        EXPECT_LE(surface->BackgroundColor().a, 0.4f + 1e-4f);
    }
    EXPECT_FALSE(hud->FlickerController()->FlickerSlow().IsTimedOut);

    // Dead: the tint stays as it was; with the setting off nothing changes.
    const Color before = surface->BackgroundColor();
    entity.health = 0;
    frames(30);
    EXPECT_EQ(surface->BackgroundColor(), before);
    Settings().SetNearDeathWarning(false);
    // This health would bring on a flash if the setting were on. Switching the setting off does
    // not clear the last tint either.
    entity.health = 30;
    frames(30);
    EXPECT_EQ(surface->BackgroundColor(), before);
}

TEST_F(HUDElementsTest, ModeIconSettingsChooseTheirPictureSetAndTheCrosshairSitsInTheMiddle)
{
    const struct
    {
        const char* setting;
        const char* prefix;
        float scale;
    } sets[] = {{"Classic", "classic", 3.0f},   {"classicxhair", "classic", 3.0f}, {"monochrome", "mono", 0.8f},
                {"colourXhair", "colour", 1.0f}, {"minimal", "icon", 0.5f},         {"other", "icon", 0.8f}};
    // "other" ends up with the same "icon" pictures as "minimal" but at 0.8 instead of 0.5, so the
    // prefix alone does not tell the two apart.
    for (const auto& s : sets)
    {
        const HUDInteractionModeIcon::PictureSet set = HUDInteractionModeIcon::PictureSetOf(s.setting);
        EXPECT_EQ(set.prefix, s.prefix) << s.setting;
        EXPECT_EQ(set.displayScale, s.scale) << s.setting;
    }

    // A 20 x 10 cross at the HUD's 0.75: 15 x 7.5, centred on the screen;
    // over a docked large HUD, in the middle of the view above it.
    const std::vector<Color32> cross(200, Color32{255, 255, 255, 255});
    Resources::Register("Crosshair.png", Image::EncodePng(20, 10, cross));
    ValidatedCore();
    Settings().SetCrosshair(true);
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    Frame();
    HUDCrosshair& crosshair = *hud->Crosshair();
    // crosshairSize is the picture's own size; the scale of 0.75 shows up only in the rectangle.
    EXPECT_EQ(crosshair.crosshairSize, Vector2(20, 10));
    const Rect middle = crosshair.Rectangle();
    EXPECT_NEAR(middle.x + middle.width / 2, 640.0f, 1.0f);
    EXPECT_NEAR(middle.y + middle.height / 2, 360.0f, 1.0f);
    EXPECT_NEAR(middle.width, 15.0f, 1.0f);
    Settings().SetLargeHUD(true);
    Frame();
    Frame();
    // The height is 0 until the bar has been laid out, so it is read after the frames and asserted
    // to be positive before it is used.
    const float large = static_cast<float>(hud->LargeHUD()->ScreenHeight());
    ASSERT_GT(large, 0.0f);
    // With the bar 184 pixels high the expected top is (720 - 184 - 10) / 2 = 263.
    EXPECT_NEAR(crosshair.Rectangle().y, (720.0f - large - 10.0f) * 0.5f, 1.0f);
}

TEST_F(HUDElementsTest, TheQuestOverlayStepsThroughItsStatesNamesTheQuestShownAndStepsBetweenQuests)
{
    // The shortcut table has to be in place before the core is validated and the HUD made, so that
    // F3 and F2 are bound when the keys are reported below.
    WriteFile(Assets() / "Text" / "DialogShortcuts.txt", "schema: *key, $text\n"
                                                          "DebuggerNextQuest, \"F3\"\n"
                                                          "DebuggerPrevQuest, \"F2\"\n");
    ValidatedCore();
    Settings().SetEnableQuestDebugger(true);
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    HUDQuestDebugger& debugger = *hud->QuestDebugger();
    using State = HUDQuestDebugger::DisplayState;
    // The three states form a ring, so the fourth step gives the first result again. It also
    // leaves the overlay in QuestState, which the label checks below rely on.
    for (State state : {State::QuestState, State::QuestStateFull, State::Nothing, State::QuestState})
    {
        debugger.NextState();
        EXPECT_EQ(debugger.State(), state);
    }
    Frame();
    Frame();
    EXPECT_TRUE(debugger.Enabled());
    EXPECT_EQ(debugger.QuestNameLabel().Text(), HUDQuestDebugger::noQuestsRunning);
    EXPECT_FALSE(debugger.CurrentQuest().has_value());

    // Three quests, the second active: it is shown first; the keys step
    // round the list.
    HUDServices::AllQuests = [] { return std::vector<uint64_t>{11, 22, 33}; };
    HUDServices::AllActiveQuests = [] { return std::vector<uint64_t>{22}; };
    HUDServices::GetQuest = [](uint64_t uid) {
        HUDQuestView view;
        view.uid = uid;
        view.questName = "Q" + std::to_string(uid);
        // Only quest 22 has a display name. For the others the label leaves out the quoted part
        // altogether, as the last label check shows.
        view.displayName = uid == 22 ? "The Lost Ring" : "";
        return std::optional<HUDQuestView>(view);
    };
    Frame();
    EXPECT_EQ(debugger.CurrentQuest(), std::optional<uint64_t>(22));
    EXPECT_EQ(debugger.QuestNameLabel().Text(), "[2 of 3] Q22 'The Lost Ring' [UID=22]");
    const struct
    {
        KeyCode key;
        uint64_t quest;
    } steps[] = {{KeyCode::F3, 33}, {KeyCode::F3, 11}, {KeyCode::F2, 33}};
    // From 22 the steps go to 33, past the end to 11, and back past the start to 33.
    for (const auto& step : steps)
    {
        Input::ReportKey(step.key, true);
        Frame();
        // The key is released for a frame so that the next report is a new press; otherwise the
        // second F3 in a row would look like a key still held down.
        Input::ReportKey(step.key, false);
        Frame();
        EXPECT_EQ(debugger.CurrentQuest(), std::optional<uint64_t>(step.quest));
    }
    EXPECT_EQ(debugger.QuestNameLabel().Text(), "[3 of 3] Q33 [UID=33]");

    // The setting off hides it.
    Settings().SetEnableQuestDebugger(false);
    Frame();
    Frame();
    EXPECT_EQ(debugger.State(), State::Nothing);
    EXPECT_FALSE(debugger.Enabled());
}

TEST_F(HUDElementsTest, TheLargeHUDLaysOutItsBarAndClickAreasAndTurnsItsCompassThrough32Frames)
{
    KorvanmereHUD* hud = MakeHUD();
    ASSERT_NE(hud, nullptr);
    HUDLarge& large = *hud->LargeHUD();
    // The mode area's order: Steal, Talk, Grab, Info, round.
    using Modes = PlayerActivateModes;
    const Modes order[] = {Modes::Steal, Modes::Talk, Modes::Grab, Modes::Info};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(HUDLarge::NextMode(order[i]), order[(i + 1) % 4]);
        // Adding 3 modulo 4 steps back by one without a negative index: for Steal, (0 + 3) % 4 =
        // 3, which is Info.
        EXPECT_EQ(HUDLarge::PreviousMode(order[i]), order[(i + 3) % 4]);
    }
    EXPECT_EQ(large.ScreenHeight(), 0);

    // Docked at 1280 x 720 it is scaled to fit the screen's width (4 pixels
    // a unit) along the bottom.
    Settings().SetLargeHUD(true);
    Frame();
    Frame();
    EXPECT_EQ(large.CustomScale(), Vector2(3.6f, 3.6f)); // the native panel's
    const Rect bar = large.Rectangle();
    EXPECT_EQ(large.ScreenHeight(), static_cast<int32_t>(bar.height));
    EXPECT_NEAR(bar.width, 1280.0f, 1.0f);
    EXPECT_NEAR(large.ScreenHeight(), 46 * 4.0f, 1.0f);
    EXPECT_NEAR(bar.yMax(), 720.0f, 1.0f);
    // Pixels per bar unit, about 4 here, taken from the bar as laid out and not from CustomScale,
    // which is 3.6 and would put the areas in the wrong places.
    const float k = bar.width / 320.0f;
    const struct
    {
        const char* name;
        Rect native;
    } areas[] = {{"options", HUDLarge::optionsPanelRect},     {"inventory", HUDLarge::inventoryPanelRect},
                 {"map", HUDLarge::mapPanelRect},             {"compass", HUDLarge::compassPanelRect},
                 {"interactionMode", HUDLarge::interactionModePanelRect}};
    for (const auto& a : areas)
    {
        Panel* area = large.ClickArea(a.name);
        ASSERT_NE(area, nullptr) << a.name;
        const Rect rect = area->Rectangle();
        EXPECT_NEAR(rect.x - bar.x, a.native.x * k, 1.0f) << a.name;
        EXPECT_NEAR(rect.y - bar.y, a.native.y * k, 1.0f) << a.name;
        EXPECT_NEAR(rect.width, a.native.width * k, 1.0f) << a.name;
    }
    EXPECT_EQ(large.ClickArea("nowhere"), nullptr);
    // Its own bars stand where the bar's picture has them.
    EXPECT_NEAR(large.Vitals().HealthBar().Rectangle().x - bar.x, 49 * k, 1.0f);

    // The compass frame follows the heading: 32 steps round.
    large.SetCompassCamera(nullptr);
    ASSERT_NE(large.CompassTexture(0), nullptr);
    // Frames must be distinct textures, or the comparison below could pass with the wrong frame
    // showing.
    EXPECT_NE(large.CompassTexture(0), large.CompassTexture(1));
    const struct
    {
        float heading;
        int32_t frame;
    } headings[] = {{0, 0}, {11.3f, 1}, {180, 16}, {359, 31}, {400, 31}};
    // A frame covers 360 / 32 = 11.25 degrees and the result is cut down: 11.3 gives 1 and 359
    // gives 31. A heading beyond the circle is held at the last frame, so 400 gives 31 and does
    // not wrap round to 3.
    for (const auto& h : headings)
    {
        large.SetEulerAngle(h.heading);
        Frame();
        EXPECT_EQ(large.CompassPanel().BackgroundTexture().get(), static_cast<Texture*>(large.CompassTexture(h.frame).get()))
            << h.heading;
    }

    // The retro view keeps clear of the bar only while it shows (a disabled
    // bar is not updated and keeps its last height).
    HUDRegistration::RegisterWithGame();
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), static_cast<float>(large.ScreenHeight()));
    Settings().SetLargeHUD(false);
    Frame();
    Frame();
    EXPECT_FALSE(large.Enabled());
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), 0.0f);
}

} // namespace
} // namespace km
