#include "GameSceneFixture.h"

#include "core/game/GameServices.h"
#include "engine/input/Input.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/PauseStandInWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The dialogs and the UI messages as the game wires them.
class DialogsWiringTest : public fixtures::GameSceneFixture
{
protected:
    static IUserInterfaceWindow* Top() { return KorvanmereUI::Current()->UserInterfaceManager().TopWindow(); }
};

TEST_F(DialogsWiringTest, MessageBoxHooksShowBoxesOverTheGame)
{
    ASSERT_TRUE(StartGame(5));
    ASSERT_TRUE(GameServices::MessageBox);
    ASSERT_TRUE(ActionServices::ShowTextBox);
    ASSERT_TRUE(ActionServices::ShowInputBox);
    ASSERT_TRUE(DungeonServices::ShowMessage);
    ASSERT_TRUE(DungeonServices::ShowListPicker);
    GameServices::MessageBox("cannotSaveNow");
    auto* box = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->ClickAnywhereToClose);
    EXPECT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::VidPlayer));
}

TEST_F(DialogsWiringTest, ThePauseMessageOpensTheStandInThatEscapeCloses)
{
    ASSERT_TRUE(StartGame(5));
    KorvanmereUI::PostMessage(KorvanmereUIMessages::kmuiOpenPauseOptionsDialog);
    Engine::RunFrame(FrameTime);
    ASSERT_NE(dynamic_cast<PauseStandInWindow*>(Top()), nullptr);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::Escape, true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::Escape, false);
    Engine::RunFrame(FrameTime);
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(dynamic_cast<PauseStandInWindow*>(Top()), nullptr);
}

} // namespace
} // namespace km
