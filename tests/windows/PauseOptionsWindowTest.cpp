/*
 * Drives the pause menu and its dropdown through a real UI manager and checks what each control
 * does to the settings, the renderer's quality level, the window stack and the settings file. The
 * base fixture's constructor makes one menu window per test, and Open() pushes that same object,
 * so a test can close it and open it again with its state kept. Tests prepare settings, services
 * and dropdown entries before the first Open(), since the menu takes them up there. Hooks such as
 * GameServices::IsSavingPrevented are static and outlive a test, so the fixtures' destructors
 * clear them.
 */
#include "SettingsFixture.h"

#include "core/game/GameServices.h"
#include "engine/platform/Platform.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/SaveWindowMode.h"
#include "windows/WindowsServices.h"
#include "ui/root/UIServices.h"
#include "windows/settings/GameEffectsConfigWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"
#include "windows/settings/PauseOptionsDropdown.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

namespace km {
namespace {

using PauseWindow = KorvanmerePauseOptionsWindow;

// Stands for the save window: remembers how it was made.
class SaveWindowStandIn : public KorvanmerePopupWindow
{
public:
    // The parameter order has to match the UIWindowConstructor type list used when this class is
    // registered with the window factory.
    SaveWindowStandIn(IUserInterfaceManager* manager, SaveWindowMode mode, std::shared_ptr<IUserInterfaceWindow> previous,
                      bool mostRecent)
        : KorvanmerePopupWindow(manager, previous), mode(mode), mostRecent(mostRecent)
    {
    }
    SaveWindowMode mode;
    bool mostRecent;
};

// The quality level is process-wide, so it is set to the top both before the window is made and
// after the test; a test that lowers it cannot change the starting point of the next one.
class PauseOptionsWindowTest : public fixtures::SettingsFixture
{
protected:
    PauseOptionsWindowTest()
    {
        Platform::SetQualityLevel(Platform::MaxQualityLevel);
        window = std::make_shared<PauseWindow>(&ui->UserInterfaceManager());
    }
    ~PauseOptionsWindowTest() override
    {
        // The hook may hold a lambda that captures a test's local variable by reference. That
        // local is gone once the test body returns, so the hook must not survive into the next
        // test.
        GameServices::IsSavingPrevented = nullptr;
        Platform::SetQualityLevel(Platform::MaxQualityLevel);
    }
    void Open() { Push(window); }
    static std::filesystem::path SettingsFile()
    {
        return SettingsManager::PersistentDataPath() / SettingsManager::settingsIniName;
    }

    // Shared ownership keeps the menu alive after the manager has popped it, so tests can still
    // read its state or push it again.
    std::shared_ptr<PauseWindow> window;
};

TEST_F(PauseOptionsWindowTest, AVolumeBarClickSetsTheVolumeInHundredthsAndFillsTheBar)
{
    Open();
    SettingsManager& settings = KorvanmereCore::Settings();
    struct Case
    {
        float x;
        float volume;
        float fill;
    };
    // The volume is the click's share of the bar, rounded to hundredths: 30 / 109.1 = 0.275 gives
    // 0.27. The fill stays at the clicked 30 and is not recomputed from the volume, which would
    // give about 29.5. Near the ends both snap: 0.5 empties the bar, and 108.5 fills it to 109.1
    // with volume 1, although its share is only about 0.994.
    for (const Case& c : {Case{0.5f, 0.0f, 0.0f}, Case{54.55f, 0.5f, 54.55f}, Case{108.5f, 1.0f, 109.1f},
                          Case{30.0f, 0.27f, 30.0f}})
    {
        SCOPED_TRACE(c.x);
        window->SoundBarClick(c.x);
        EXPECT_FLOAT_EQ(settings.SoundVolume(), c.volume);
        EXPECT_FLOAT_EQ(window->SoundBar()->Size().x, c.fill);
    }
    // A click of the mouse 30 units into the music bar.
    ClickNative(85.0f + 6.15f + 30.0f, 40.0f + 30.85f + 2.75f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.27f);
    EXPECT_NEAR(window->MusicBar()->Size().x, 30.0f, 0.01f);
    // The click changes the setting at once but only marks the file as due; writing waits until
    // the menu is left.
    EXPECT_TRUE(window->SaveSettingsPending());
}

TEST_F(PauseOptionsWindowTest, TheDetailBarPicksOneOfSixLevelsHalvesToEven)
{
    Open();
    EXPECT_FLOAT_EQ(window->DetailBar()->Size().x, PauseWindow::barMaxLength) << "the renderer starts at its top level";
    struct Case
    {
        float share;
        int32_t level;
    };
    // The level is the share times 5, with halves going to the even number: 0.5 gives 2.5 and so
    // level 2, while 0.7 gives 3.5 and so level 4. The fill then snaps to the level, so a click at
    // half the bar leaves it 2/5 full.
    for (const Case& c : {Case{0.5f, 2}, Case{0.2f, 1}, Case{0.0f, 0}, Case{1.0f, 5}, Case{0.7f, 4}})
    {
        SCOPED_TRACE(c.share);
        window->DetailBarClick(c.share * PauseWindow::barMaxLength);
        EXPECT_EQ(Platform::qualityLevel(), c.level);
        EXPECT_EQ(KorvanmereCore::Settings().QualityLevel(), c.level);
        EXPECT_FLOAT_EQ(window->DetailBar()->Size().x, static_cast<float>(c.level) / 5.0f * PauseWindow::barMaxLength);
    }
}

TEST_F(PauseOptionsWindowTest, TheTicksFollowTheLargeHUDAndHeadBobbingSettings)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    settings.SetLargeHUD(false);
    settings.SetHeadBobbing(true);
    Open();
    // This tick is the inverse of its setting: it shows while the large HUD is off. The head
    // bobbing tick follows its setting directly.
    EXPECT_TRUE(window->FullScreenTick()->Enabled());
    EXPECT_TRUE(window->HeadBobbingTick()->Enabled());
    window->FullScreenButton()->TriggerMouseClick();
    window->HeadBobbingButton()->TriggerMouseClick();
    EXPECT_TRUE(settings.LargeHUD());
    EXPECT_FALSE(settings.HeadBobbing());
    EXPECT_FALSE(window->FullScreenTick()->Enabled());
    EXPECT_FALSE(window->HeadBobbingTick()->Enabled());

    // The large HUD switched elsewhere: the next opening shows it.
    window->CancelWindow();
    Frame();
    settings.SetLargeHUD(false);
    Open();
    EXPECT_TRUE(window->FullScreenTick()->Enabled());
}

TEST_F(PauseOptionsWindowTest, SaveIsRefusedWhileSavingIsPreventedAndBothOpenTheSaveWindowOverTheMenu)
{
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::CoreSaveGame,
        UIWindowFactory::ClassOf<SaveWindowStandIn>(
            "SaveWindowStandIn", UIWindowConstructor<IUserInterfaceManager*, SaveWindowMode,
                                                     std::shared_ptr<IUserInterfaceWindow>, bool>{}));
    Open();
    bool prevented = true;
    // The lambda reads the local by reference, so changing prevented below changes the answer
    // without setting the hook again.
    GameServices::IsSavingPrevented = [&] { return prevented; };
    window->SaveButton()->TriggerMouseClick();
    EXPECT_EQ(BoxText(), Internal("cannotSaveNow"));
    // Takes the refusal box off the stack, so that the menu is on top again before the next
    // clicks.
    ui->UserInterfaceManager().PopWindow();

    prevented = false;
    for (const SaveWindowMode mode : {SaveWindowMode::SaveGame, SaveWindowMode::LoadGame})
    {
        (mode == SaveWindowMode::SaveGame ? window->SaveButton() : window->LoadButton())->TriggerMouseClick();
        auto* save = dynamic_cast<SaveWindowStandIn*>(Top());
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->mode, mode);
        EXPECT_EQ(save->PreviousWindow(), window);
        EXPECT_FALSE(save->mostRecent);
        ui->UserInterfaceManager().PopWindow();
    }
    // Loading is never refused.
    prevented = true;
    window->LoadButton()->TriggerMouseClick();
    EXPECT_NE(dynamic_cast<SaveWindowStandIn*>(Top()), nullptr);
}

TEST_F(PauseOptionsWindowTest, ExitAsksFirstAndYesSavesTheChangedSettingsAndLeaves)
{
    Open();
    // With the file removed first, its existence at the end proves that leaving the game wrote it.
    std::filesystem::remove(SettingsFile());
    window->ExitButton()->TriggerMouseClick();
    EXPECT_EQ(BoxText(), "Leave the game?");
    // Button 1 is No: the box goes, the menu stays on top and no message is posted. Button 0, used
    // further down, is Yes.
    TopBox()->Buttons()[1]->TriggerMouseClick();
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(ui->UserInterfaceManager().MessageCount(), 0);

    // Gives the exit something to save, because an unchanged menu writes no file.
    window->MusicBarClick(20.0f);
    window->ExitButton()->TriggerMouseClick();
    TopBox()->Buttons()[0]->TriggerMouseClick();
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(ui->UserInterfaceManager().PeekMessage(), "kmuiExitGame");
    EXPECT_TRUE(window->Cancelled());
}

TEST_F(PauseOptionsWindowTest, ThePauseKeyOrTheBackControlClosesItButNotAfterAShortcut)
{
    // The pause action on P: releasing P closes the menu, so does Escape (the back control).
    input->SetBinding(ToCode(KeyCode::P), KeyBindings::Actions::Escape, true);
    input->UpdateBindingCache();
    for (const KeyCode key : {KeyCode::P, KeyCode::Escape})
    {
        SCOPED_TRACE(static_cast<int>(key));
        Open();
        ASSERT_EQ(Top(), window.get());
        Tap(key, 2);
        EXPECT_NE(Top(), window.get());
    }

    // A shortcut (F, the full-screen option) taken while the pause key is held: its release does not close.
    KorvanmereCore::Settings().SetLargeHUD(false);
    Open();
    // Each key change gets its own frame, so the menu sees P go down, then F while P is held, then
    // P released. The flipped large HUD setting shows that the shortcut was taken.
    Input::ReportKey(KeyCode::P, true);
    Frame();
    Input::ReportKey(KeyCode::F, true);
    Frame();
    Input::ReportKey(KeyCode::P, false);
    Frame();
    Frame();
    EXPECT_EQ(Top(), window.get());
    EXPECT_TRUE(KorvanmereCore::Settings().LargeHUD());
    Input::ReportKey(KeyCode::F, false);
    Frame();
    // The shortcut spoils only the release it was combined with; a fresh press and release of P
    // closes the menu again.
    Tap(KeyCode::P, 2);
    EXPECT_NE(Top(), window.get());
}

TEST_F(PauseOptionsWindowTest, ClosingWritesTheSettingsFileOnlyAfterAChange)
{
    std::filesystem::remove(SettingsFile());
    Open();
    // Closing without a change must leave the file absent; only the second round, after a toggle,
    // creates it.
    ClickOn(*window->ContinueButton());
    EXPECT_NE(Top(), window.get());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    Open();
    window->HeadBobbingButton()->TriggerMouseClick();
    ClickOn(*window->ContinueButton());
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(PauseOptionsWindowTest, TheVersionLineAndTheDropdownScaleWithTheScreen)
{
    Open();
    Frame();
    EXPECT_EQ(window->VersionTextLabel()->Text(), "Korvanmere Core Release 1.1.1");
    // At a screen scale of 3.6 the version text is drawn at three quarters of it, 2.7, and the 20
    // unit toggle button becomes 72 wide.
    EXPECT_FLOAT_EQ(window->VersionTextLabel()->TextScale(), 3.6f * 0.75f);
    PauseOptionsDropdown& dropdown = *window->Dropdown();
    EXPECT_FLOAT_EQ(dropdown.Scale().x, 3.6f);
    EXPECT_FLOAT_EQ(dropdown.ToggleButton()->Size().x, 20.0f * 3.6f);
    EXPECT_FALSE(dropdown.Expanded());
}

class PauseOptionsDropdownTest : public PauseOptionsWindowTest
{
protected:
    // Runs before the base destructor and drops the service hooks, one of which captures a test's
    // local vector by reference.
    ~PauseOptionsDropdownTest() override { WindowsServices::Reset(); }
    PauseOptionsDropdown& Dropdown() const { return *window->Dropdown(); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> texts;
        for (const auto& item : Dropdown().DropdownList()->ListItems())
            texts.push_back(item->textLabel->Text());
        return texts;
    }
};

TEST_F(PauseOptionsDropdownTest, TheBuiltInEntriesComeFirstThenTheModsByTextAndNoModMeansADisabledEntry)
{
    int zeta = 0;
    // Zeta is registered before Alpha, so the expected order can only come from sorting by text.
    // Both come after the window object is made but before its first opening, which is when the
    // list is filled.
    ui->RegisterPauseOptionToDropdown("Zeta", [&] { ++zeta; });
    ui->RegisterPauseOptionToDropdown("Alpha", [] {});
    Open();
    EXPECT_EQ(Entries(), (std::vector<std::string>{Internal("modSettings"), Internal("gameEffectsSettings"), "Alpha",
                                                   "Zeta"}));
    ListBox& list = *Dropdown().DropdownList();
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_FALSE(list.GetItem(0).Enabled());
    ClickOn(*Dropdown().ToggleButton());
    EXPECT_TRUE(Dropdown().Expanded());
    list.SelectIndex(0);
    EXPECT_EQ(Top(), window.get()) << "a disabled entry does nothing";
    // Rows 0 and 1 are the built-in entries and Alpha is row 2, so row 3 runs Zeta's callback. The
    // selection then returns to -1.
    list.SelectIndex(3);
    EXPECT_EQ(zeta, 1);
    EXPECT_EQ(list.SelectedIndex(), -1) << "the choice is forgotten";
    // The effects entry pushes the UI root's one effects window.
    UIServices::CreateGameEffectsConfigWindow = [](IUserInterfaceManager* manager) {
        return std::make_shared<GameEffectsConfigWindow>(manager, nullptr);
    };
    list.SelectIndex(1);
    ASSERT_NE(ui->GameEffectsConfigWindow(), nullptr);
    EXPECT_EQ(Top(), ui->GameEffectsConfigWindow().get());
    ui->UserInterfaceManager().PopWindow();
    EXPECT_EQ(Top(), window.get());
    EXPECT_LE(list.Size().y, PauseOptionsDropdown::maxListHeight * 3.6f);

    // Entries registered once the menu is made do not join it; closing the menu folds the list.
    ui->RegisterPauseOptionToDropdown("Beta", [] {});
    ClickOn(*window->ContinueButton());
    EXPECT_FALSE(Dropdown().Expanded());
    // Reopening does not rebuild the list: it still has the two built-in entries, Alpha and Zeta,
    // without Beta.
    Open();
    EXPECT_EQ(Entries().size(), 4u);
}

TEST_F(PauseOptionsDropdownTest, AModWithLiveSettingsIsPickedFromAListAndItsWindowOpens)
{
    // A mod with live settings is what enables entry 0; the hook is in place before the menu first
    // opens. The picker keeps the order given here, so Harvest stays at row 1 rather than being
    // sorted ahead of Lanterns.
    WindowsServices::LiveSettingsMods = [] { return std::vector<std::string>{"Lanterns", "Harvest"}; };
    std::vector<std::string> opened;
    WindowsServices::OpenModSettings = [&](const std::string& title) { opened.push_back(title); };
    WritePicker();
    Open();
    ListBox& list = *Dropdown().DropdownList();
    ASSERT_TRUE(list.GetItem(0).Enabled());
    list.SelectIndex(0);
    Frame();
    Frame();
    // Held as the UI root holds the top window while it updates.
    auto picker = std::dynamic_pointer_cast<KorvanmereListPickerWindow>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->ListBox().Count(), 2);
    EXPECT_EQ(picker->ListBox().GetItem(1).textLabel->Text(), "Harvest");
    // Raises the pick directly instead of clicking a row. The picked text, not the index, reaches
    // OpenModSettings as the title.
    picker->OnItemPicked().Raise(1, std::string("Harvest"));
    EXPECT_EQ(opened, std::vector<std::string>{"Harvest"});
    EXPECT_EQ(Top(), window.get()) << "the picker closed itself";
}

TEST_F(PauseOptionsDropdownTest, MoreThanTenEntriesScrollWithTheListAndTheBarAtOneIndex)
{
    // Numbering from 10 to 21 keeps two digits in each name, so text order equals number order.
    // With the two built-in entries this makes 14 rows, of which 10 show.
    for (int i = 0; i < 12; ++i)
        ui->RegisterPauseOptionToDropdown("Entry " + std::to_string(10 + i), [] {});
    Open();
    ListBox& list = *Dropdown().DropdownList();
    VerticalScrollBar& bar = *Dropdown().Scroller();
    EXPECT_EQ(list.Count(), 14);
    EXPECT_EQ(bar.TotalUnits(), 14);
    EXPECT_EQ(bar.DisplayUnits(), 10);
    // The index is passed on in both directions: setting the bar moves the list to 3, and
    // scrolling the list moves the bar to 4, the last index that still fills the view (14 - 10).
    bar.SetScrollIndex(3);
    EXPECT_EQ(list.ScrollIndex(), 3);
    list.ScrollDown();
    EXPECT_EQ(bar.ScrollIndex(), 4);
    EXPECT_LE(list.Size().y, PauseOptionsDropdown::maxListHeight * 3.6f + 0.01f) << "at most 70 units high";
}

} // namespace
} // namespace km
