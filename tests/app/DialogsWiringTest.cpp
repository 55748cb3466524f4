/*
 * Starts the game over the demo data and works its dialogs by the ways the running game uses:
 * service hooks, key presses and posted UI messages. Each test calls StartGame first, since the
 * hooks and the window stack belong to the started game. What a key or a message does shows in the
 * frames run after it, so the tests run frames and then look at the top window. A dynamic_cast
 * tells which window that is, with null standing for another window or none.
 */
#include "GameSceneFixture.h"

#include "core/game/GameServices.h"
#include "engine/input/Input.h"
#include "player/activation/ActivationServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "time/WorldTime.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "classic_data/media/VidFile.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The dialogs and the UI messages as the game wires them.
class DialogsWiringTest : public fixtures::GameSceneFixture
{
protected:

    // A key pressed for a frame and released, then one more frame.
    static void Press(KeyCode key)
    {
        // Three frames run: one with the key down, one that sees it released, and one more for
        // whatever the release set going.
        Input::ReportKey(key, true);
        Engine::RunFrame(FrameTime);
        Input::ReportKey(key, false);
        Engine::RunFrame(FrameTime);
        Engine::RunFrame(FrameTime);
    }
};

TEST_F(DialogsWiringTest, MessageBoxHooksShowBoxesOverTheGame)
{
    ASSERT_TRUE(StartGame(5));
    // A hook that is not set ends the test here, before the calls below go through it.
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
    // Takes the first box off the stack again, so the question below does not open on top of it.
    KorvanmereUI::Current()->UserInterfaceManager().PopWindow();

    // Activation's questions: Yes and No, answered and closed once.
    ASSERT_TRUE(ActivationServices::ShowMessageBox);
    // Both callbacks write to the one list, so a single comparison checks the answer, the order
    // and the count: a second close would make it three entries.
    ActivationMessageBox question;
    question.tokens = {TextFile::CreateTextToken("Take it?")};
    question.yesNo = true;
    std::vector<std::string> heard;
    question.onButton = [&](bool yes) { heard.push_back(yes ? "yes" : "no"); };
    question.onClose = [&] { heard.push_back("closed"); };
    ASSERT_TRUE(ActivationServices::ShowMessageBox(question));
    // Held as the UI root holds the top window while it updates.
    const std::shared_ptr<IUserInterfaceWindow> held = KorvanmereUI::Current()->UserInterfaceManager().TopWindowPtr();
    // The click closes the box, which takes it off the window stack. Without the shared pointer
    // above, the box could be destroyed while its own button's handler still runs.
    auto* asked = dynamic_cast<KorvanmereMessageBox*>(held.get());
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->Buttons().size(), 2u);
    // The first button is Yes. Its answer has to be heard before the close.
    asked->Buttons()[0]->TriggerMouseClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "closed"}));
    // The held pointer also keeps the box's address in use, so a window made later cannot have the
    // same one and spoil this comparison.
    EXPECT_NE(Top(), held.get());
}

TEST_F(DialogsWiringTest, EscapeOpensThePauseMenuAndEscapeClosesItAgainAndAgain)
{
    ASSERT_TRUE(StartGame(30));
    // Two rounds, because something left behind by the first closing would show only at the second
    // opening.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        Press(KeyCode::Escape);
        ASSERT_NE(dynamic_cast<KorvanmerePauseOptionsWindow*>(Top()), nullptr);
        EXPECT_FALSE(GameManager::Instance()->IsPlayingGame()) << "the pause menu pauses the game";
        Press(KeyCode::Escape);
        EXPECT_EQ(dynamic_cast<KorvanmerePauseOptionsWindow*>(Top()), nullptr);
        // Clear of the moment after a closed window in which no key acts.
        for (int i = 0; i < 12; ++i)
            Engine::RunFrame(FrameTime);
    }
}

TEST_F(DialogsWiringTest, TheDemoDataHoldsTheDialogsPicturesTextsAndMovies)
{
    ASSERT_TRUE(StartGame(2));
    // Pictures are counted from 0, so number 20 is the twenty-first and last one needed.
    EXPECT_NE(KorvanmereUI::GetTextureFromCifRci("BUTTONS.RCI", 20), nullptr) << "all 21 buttons";
    const std::shared_ptr<Texture2D> picker = KorvanmereUI::GetTextureFromImg("PICK00I0.IMG");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->width(), 197);
    const std::shared_ptr<ITextProvider>& text = KorvanmereCore::Instance()->TextProvider();
    for (int32_t id : {18, 22, 117, 354, 355})
    {
        const auto tokens = text->GetRSCTokens(id);
        // A record that is missing and one that is empty both fail, and the id in the message
        // tells which it was.
        EXPECT_TRUE(tokens && !tokens->empty()) << id;
    }
    VidFile vid;
    EXPECT_TRUE(vid.Open((std::filesystem::path(KorvanmereCore::Instance()->Vessa2Path()) / "ANIM0012.VID").string()));
}

TEST_F(DialogsWiringTest, InitGamePlaysTheIntroMovieAndClosesAtItsEnd)
{
    ASSERT_TRUE(StartGame(5));
    // Hides the fixture's log of the same name. It is made after the start, so the movie line
    // looked for below belongs to the posted message.
    fixtures::LogCapture log;
    int ends = 0;
    Connection end = KorvanmereVidPlayerWindow::OnVideoEnd().Add([&] { ++ends; });
    KorvanmereUI::PostMessage(KorvanmereUIMessages::kmuiInitGame);
    Engine::RunFrame(FrameTime);
    ASSERT_NE(dynamic_cast<KorvanmereVidPlayerWindow*>(Top()), nullptr);
    EXPECT_TRUE(log.Contains("Playing movie ANIM0001.VID"));
    // The limit of 240 frames turns a movie that never ends into a failed check below instead of a
    // test that hangs.
    for (int i = 0; i < 240 && dynamic_cast<KorvanmereVidPlayerWindow*>(Top()); ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_EQ(dynamic_cast<KorvanmereVidPlayerWindow*>(Top()), nullptr);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogsWiringTest, TheStatusKeyShowsTheStatusBoxes)
{
    ASSERT_TRUE(StartGame(30));
    Press(KeyCode::I);
    auto* first = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->NextMessageBox(), nullptr);
    // The first box names the character and today's whole date.
    std::string said;
    // The box spreads its text over several labels. They are joined without separators, so the
    // date is found in whichever label holds it.
    for (const auto& label : first->Label()->TextLabels())
        said += label->Text();
    EXPECT_NE(said.find(KorvanmereCore::Instance()->WorldTime().Now().DateString()), std::string::npos) << said;
    // The status key is the boxes' proceed key too: a second press shows the health box.
    Press(KeyCode::I);
    EXPECT_EQ(Top(), first->NextMessageBox().get());
}

} // namespace
} // namespace km
