#include "TransitionsFixture.h"

#include "core/game/GameServices.h"
#include "engine/gui/GuiEvents.h"
#include "engine/input/Input.h"
#include "player/motor/MotionServices.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

// The save window as the game opens it: Escape, then the pause menu's Save
// or Load button, with the local clock fixed.
class SaveWindowWiringTest : public fixtures::TransitionsFixture
{
protected:
    static constexpr int64_t FixedTicks = 639000000000000000LL;

    SaveWindowWiringTest() { SaveLoadManager::SetLocalClock([] { return FixedTicks; }); }
    ~SaveWindowWiringTest() override { SaveLoadManager::SetLocalClock({}); }

    static SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }
    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(2);
    }
    // Characters as the window reports them: drawn in one frame, read in the next.
    static void Type(const std::string& text)
    {
        for (char c : text)
        {
            GuiEvents::Post(GuiEvent::Character(static_cast<char32_t>(c)));
            Frames(2);
        }
    }

    // Escape, then a button of the pause menu; the window it opened.
    std::shared_ptr<KorvanmereCoreSaveGameWindow> OpenFromPause(bool save)
    {
        // Clear of the moment after a closed window in which no key acts.
        Frames(12);
        Press(KeyCode::Escape);
        auto pause = TopAs<KorvanmerePauseOptionsWindow>();
        EXPECT_NE(pause, nullptr);
        if (!pause)
            return nullptr;
        (save ? pause->SaveButton() : pause->LoadButton())->TriggerMouseClick();
        Frames(2);
        auto window = TopAs<KorvanmereCoreSaveGameWindow>();
        if (window)
            EXPECT_EQ(window->PreviousWindow(), pause) << "the pause menu stays beneath";
        return window;
    }

    static std::string Internal(const std::string& key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }
};

TEST_F(SaveWindowWiringTest, ASaveNamedInTheWindowIsListedAndLoadsTheGameBack)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::CoreSaveGame));
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    int32_t loads = 0;
    const Connection onLoad = SaveLoadManager::OnLoad().Add([&](const SaveData_v1&) { ++loads; });
    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);
    const int32_t gold = entity->GoldPieces();

    // Escape, Save, a name, Go: the game is back with the save written.
    auto window = OpenFromPause(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), KorvanmereCoreSaveGameWindow::Modes::SaveGame);
    EXPECT_EQ(window->CurrentPlayerName(), entity->Name());
    Type("Before the fall");
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Before the fall");
    window->GoButton()->TriggerMouseClick();
    Frames(1);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD()) << "back to the game";
    window.reset();
    fixtures::RunFramesUntil([&] { return saves != 0; });
    ASSERT_EQ(saves, 1);
    const int32_t key = Manager()->FindSaveFolderByNames(entity->Name(), "Before the fall");
    ASSERT_NE(key, -1);
    EXPECT_TRUE(fs::exists(Manager()->GetSaveFolder(key) / "SaveData.txt"));
    EXPECT_EQ(Manager()->GetSaveInfo(key).dateAndTime.realTime, FixedTicks);

    // The game goes on; Escape, Load lists the save first and Go brings it back.
    entity->SetGoldPieces(gold + 250);
    window = OpenFromPause(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), KorvanmereCoreSaveGameWindow::Modes::LoadGame);
    ASSERT_GE(window->SavesList()->Count(), 1);
    EXPECT_EQ(window->SavesList()->SelectedItem(), "Before the fall");
    EXPECT_EQ(window->FolderLabel()->Text(), Manager()->GetSaveFolder(key).filename().string());
    Press(KeyCode::Return);
    EXPECT_TRUE(window->Loading() || loads > 0 || Manager()->LoadInProgress());
    window.reset();
    fixtures::RunFramesUntil([&] { return loads != 0 && !Manager()->LoadInProgress(); });
    ASSERT_EQ(loads, 1);
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold);
    EXPECT_EQ(TopAs<KorvanmereCoreSaveGameWindow>(), nullptr);
    EXPECT_EQ(TopAs<KorvanmerePauseOptionsWindow>(), nullptr);
}

TEST_F(SaveWindowWiringTest, SaveIsRefusedWhileSavingIsPreventedAndLoadStillOpens)
{
    ASSERT_TRUE(Arrive());
    bool hanging = true;
    MotionServices::AddPreventSaveCondition([&] { return hanging; });
    Press(KeyCode::Escape);
    auto pause = TopAs<KorvanmerePauseOptionsWindow>();
    ASSERT_NE(pause, nullptr);
    pause->SaveButton()->TriggerMouseClick();
    Frames(2);
    auto box = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TopAs<KorvanmereCoreSaveGameWindow>(), nullptr);
    std::string text;
    for (const auto& label : box->Label()->TextLabels())
        text += label->Text();
    EXPECT_EQ(text, Internal("cannotSaveNow"));
    Windows().PopWindow();
    Frames(1);

    // Loading is not prevented.
    ASSERT_EQ(TopAs<KorvanmerePauseOptionsWindow>(), pause);
    pause->LoadButton()->TriggerMouseClick();
    Frames(2);
    EXPECT_NE(TopAs<KorvanmereCoreSaveGameWindow>(), nullptr);
    hanging = false;
}

// Return saves and closes the window on its press; held on as a player holds
// it, it does not go on to free the pointer in the game it returned to.
TEST_F(SaveWindowWiringTest, TheReturnThatSavesDoesNotFreeThePointer)
{
    ASSERT_TRUE(Arrive());
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    auto window = OpenFromPause(true);
    ASSERT_NE(window, nullptr);
    Type("Held down");
    window.reset();
    Input::ReportKey(KeyCode::Return, true);
    Frames(12);
    Input::ReportKey(KeyCode::Return, false);
    Frames(2);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD()) << "back to the game";
    fixtures::RunFramesUntil([&] { return saves != 0; });
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(GameManager::Instance()->PlayerMouseLook()->cursorActive) << "the pointer stays with the view";
}

} // namespace
} // namespace km
