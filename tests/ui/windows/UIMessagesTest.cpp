/*
 * Drives the interface by posting message names and running frames, then checks which window ends
 * up on top. PostMessage only queues a name; a later Frame dispatches it, and Top reads the
 * outcome. The fixture registers one small counting window class for several window types, so
 * opening a window can be checked by a cast. Game state reaches the interface through replaceable
 * static callbacks, which must be set before the frame that reads them. The later tests build
 * input boxes and list pickers directly and push them on the same window stack.
 */
#include "DialogsFixture.h"

#include "core/content/ContentServices.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "fixtures/ScreenParts.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoScreens.h"
#include "fixtures/text/TextRscWriter.h"
#include "text/DefaultTextProvider.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "fixtures/LogCapture.h"
#include "fixtures/media/FntWriter.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/VerticalScrollBar.h"
#include "fixtures/media/VidWriter.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIRegistration.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/fonts/KorvanmereFont.h"

#include <filesystem>
#include <string>
#include <vector>

namespace km {
namespace {

using M = KorvanmereUIMessages;

// A persistent window that counts its pushes.
class Counted : public KorvanmerePopupWindow
{
public:
    // The default argument lets this one constructor serve two of the three registered signatures:
    // the manager alone, and the manager with a previous window.
    Counted(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr)
        : KorvanmerePopupWindow(manager, std::move(previous))
    {
    }
    // Completes the third registered signature. The flag is unnamed and ignored, so a window made
    // this way equals one made without it.
    Counted(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous, bool)
        : Counted(manager, std::move(previous))
    {
    }
    // Replaces the popup's own handler instead of extending it, so nothing the base class does on
    // a push happens for these windows.
    void OnPush() override { ++pushes; }
    int pushes = 0;
};

class UIMessagesTest : public fixtures::DialogsFixture
{
protected:
    // Runs anew for each test, since the test library builds a fresh fixture object every time.
    UIMessagesTest()
    {
        // Each type gets the same class with three constructor shapes, so the window can be made
        // whichever of those argument lists is used.
        for (UIWindowType type : {UIWindowType::Inventory, UIWindowType::CharacterSheet, UIWindowType::TravelMap,
                                  UIWindowType::SpellBook, UIWindowType::UseMagicItem})
            UIWindowFactory::RegisterWindowClass(
                type, UIWindowFactory::ClassOf<Counted>(
                          "Counted", UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>>{},
                          UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>, bool>{},
                          UIWindowConstructor<IUserInterfaceManager*>{}));
        // Must follow the registration: the persistent windows are made again here so that they
        // are Counted objects, which the cast in Persistent depends on.
        ui->ReinstantiatePersistentWindowInstances();
        // Every key comes back in angle brackets, "key" as "<key>", so no text table is needed to
        // give a box its words.
        ContentServices::GetLocalizedText = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    }

    // Null when there is no window for the type or when it is not a Counted. The pointer owns
    // nothing and is good only as long as something else, such as ui, holds the window.
    Counted* Persistent(UIWindowType type) const
    {
        return dynamic_cast<Counted*>(ui->GetPersistentWindow(type).get());
    }

    // The text of the message box on top; empty when the top is no box.
    static std::string Text(KorvanmereMessageBox& box);
};

// Reads the box it is given, wherever that stands on the stack, shown or not. The runs are joined
// with nothing between them, so words on two lines come out run together.
std::string UIMessagesTest::Text(KorvanmereMessageBox& box)
{
    std::string text;
    for (const auto& run : box.Label()->TextLabels())
        text += run->Text();
    return text;
}

TEST_F(UIMessagesTest, OneMessageIsDispatchedPerFrameAfterTheTopWindowTakesAClose)
{
    // Both names are queued before a frame runs, which is what shows the pace: the first frame may
    // open only the inventory, and the character sheet has to wait for the second.
    ui->PostMessage(M::kmuiOpenInventoryWindow);
    ui->PostMessage(M::kmuiOpenCharacterSheetWindow);
    Frame();
    ASSERT_NE(Persistent(UIWindowType::Inventory), nullptr);
    EXPECT_EQ(Top(), Persistent(UIWindowType::Inventory));
    Frame();
    EXPECT_EQ(Top(), Persistent(UIWindowType::CharacterSheet));

    // "wmCloseWindow" then a window message: both in one frame.
    ui->PostMessage(WindowMessages::wmCloseWindow);
    // The close message is taken by the character sheet on top and does not use up the frame's
    // dispatch, so the travel map opens in the same frame.
    ui->PostMessage(M::kmuiOpenTravelMapWindow);
    Frame();
    EXPECT_EQ(Top(), Persistent(UIWindowType::TravelMap));
    // The inventory still lies under the travel map, yet the count is 1: the bottom window is left
    // out, as it is for the movie over the title window in the InitGame test.
    EXPECT_EQ(ui->UserInterfaceManager().WindowCount(), 1);
}

TEST_F(UIMessagesTest, MessagesNobodyAnswersAndNamesWithParametersAreDropped)
{
    // The last two names differ from a known one only by a parameter or by case, so they show that
    // names are matched exactly and as a whole.
    for (const char* message : {M::kmuiOpenVIDPlayerWindow, M::kmuiSelectSaveGame, M::kmuiOpenSelectedSaveGame,
                                M::kmuiStartNewGame, "kmuiOpenInventoryWindow?tab=2", "kmuiopeninventorywindow"})
    {
        ui->PostMessage(message);
        Frame();
        EXPECT_EQ(Top(), nullptr) << message;
        // A dropped message must also leave the queue. If it stayed, it would be dispatched before
        // the name posted in the next pass and spoil that result.
        EXPECT_EQ(ui->UserInterfaceManager().MessageCount(), 0) << message;
    }
}

TEST_F(UIMessagesTest, RequestsAreRefusedOrGrantedByTheGameState)
{
    // One request with the game state it meets: arrange sets the callbacks after a reset, and
    // opens tells whether a Counted window must be on top afterwards.
    struct Case
    {
        const char* what;
        const char* message;
        std::function<void()> arrange;
        bool opens;
    };
    // Counts how often the pending offer is asked for. The callback answers true on its first call
    // only, and that answer keeps the travel map shut.
    int offers = 0;
    const Case cases[] = {
        {"spell book without a spellbook", M::kmuiOpenSpellBookWindow, [] {}, false},
        {"spell book with one", M::kmuiOpenSpellBookWindow, [] { UIServices::PlayerHasSpellbook = [] { return true; }; },
         true},
        {"spell book while casting", M::kmuiOpenSpellBookWindow,
         [] {
             // The player does have a spellbook here, so the cast animation is the only thing left
             // that can cause the refusal.
             UIServices::PlayerHasSpellbook = [] { return true; };
             UIServices::IsPlayingCastAnimation = [] { return true; };
         },
         false},
        {"use item with none", M::kmuiOpenUseMagicItemWindow, [] {}, false},
        {"use item with two", M::kmuiOpenUseMagicItemWindow, [] { UIServices::UpdateUsableMagicItems = [] { return 2; }; },
         true},
        {"travel with a pending offer", M::kmuiOpenTravelMapWindow,
         [&offers] { UIServices::GivePendingOffer = [&offers] { return ++offers == 1; }; }, false},
        {"travel refused by a racial override", M::kmuiOpenTravelMapWindow,
         [] { UIServices::RacialOverrideAllowsFastTravel = [] { return false; }; }, false},
    };
    for (const Case& c : cases)
    {
        // Clears the callbacks of the case before, which would otherwise still be in force. The
        // last reset also drops the callback that refers to the local offers.
        UIServices::Reset();
        c.arrange();
        ui->PostMessage(c.message);
        Frame();
        // The cast gives null for an empty stack and for any other kind of window alike, so a
        // refusal that puts up a message box still counts as not opened.
        const bool opened = dynamic_cast<Counted*>(Top()) != nullptr;
        EXPECT_EQ(opened, c.opens) << c.what;
        // Whatever the case left open is removed, down to an empty stack, and one more frame runs
        // before the next request is posted.
        ui->PopToHUD();
        while (Top())
            ui->UserInterfaceManager().PopWindow();
        Frame();
    }
    // One dispatch asks exactly once. A second call would have returned false and raised the count
    // to 2.
    EXPECT_EQ(offers, 1);
}

TEST_F(UIMessagesTest, RestShowsTheClassicRefusalsInOrder)
{
    // No enemies (no game manager): swimming refuses with record 355; the
    // enemy alert is untouched.
    bool alerted = false;
    // Both callbacks are in place before the request is posted, because the refusal is decided
    // during the frame that follows.
    UIServices::SetEnemyAlert = [&](bool) { alerted = true; };
    UIServices::PlayerIsSwimming = [] { return true; };
    // Captures from here to the end of the test. The second request opens no window, so the log is
    // where it leaves its trace.
    fixtures::LogCapture log;
    ui->PostMessage(M::kmuiOpenRestWindow);
    Frame();
    auto* box = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->ClickAnywhereToClose);
    EXPECT_FALSE(alerted);
    ui->UserInterfaceManager().PopWindow();

    // Grounded and not swimming: the Rest window would open (none exists yet: logged).
    UIServices::PlayerIsSwimming = nullptr;
    ui->PostMessage(M::kmuiOpenRestWindow);
    Frame();
    EXPECT_EQ(Top(), nullptr);
    EXPECT_TRUE(log.Contains("Rest"));
}

TEST_F(UIMessagesTest, StatusShowsTwoChainedBoxesAndTheHealthBoxSaysWhatAilsThePlayer)
{
    ui->PostMessage(M::kmuiStatusInfo);
    Frame();
    auto* first = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(first, nullptr);
    // The second box already hangs on the first before any click; it is not made when the first
    // one closes.
    ASSERT_NE(first->NextMessageBox(), nullptr);
    // The binding of the Status action also moves both boxes on, so the two must hold the same
    // binding.
    EXPECT_EQ(first->ExtraProceedBinding, input->GetBinding(InputManager::Actions::Status));
    EXPECT_EQ(first->NextMessageBox()->ExtraProceedBinding, first->ExtraProceedBinding);
    // The first click replaces the first box by its follower, the second closes that one and
    // leaves the stack empty.
    Click();
    EXPECT_EQ(Top(), first->NextMessageBox().get());
    Click();
    EXPECT_EQ(Top(), nullptr);

    // The health box: the contracted diseases joined by new lines.
    UIServices::ContractedDiseaseMessages = [] {
        return std::vector<std::vector<TextFile::Token>>{{TextFile::CreateTextToken("Plague")},
                                                         {TextFile::CreateTextToken("Fever")}};
    };
    // The box is built without a previous window and is not pushed, so its label can be read
    // without running a frame.
    std::shared_ptr<KorvanmereMessageBox> health = ui->CreateHealthStatusBox(nullptr);
    EXPECT_TRUE(health->ClickAnywhereToClose);
    // There is no gap because Text joins the runs directly; the new line between the two diseases
    // is not part of any run.
    EXPECT_EQ(Text(*health), "PlagueFever");
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), nullptr) << "made, not shown";
}

// On the demo's parchment, fonts and texts at 1280 x 800: the health box
// follows the first one below it, both whole on the screen, neither over
// the other's words.
TEST_F(UIMessagesTest, TheTwoStatusBoxesStandOneAboveTheOther)
{
    const std::filesystem::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
    ASSERT_TRUE(std::filesystem::exists(demo)) << "the demo tool failed";
    // At this size the 320 x 200 native area scales by exactly 4 both ways (1280 / 320 and 800 /
    // 200), so it fills the screen with no margin.
    Screen::SetSize(1280, 800);
    fixtures::DemoScreens::CopyPictures(demo, Classic());
    fixtures::DemoScreens::UseFonts(demo, *ui, true);
    // The status text as the game shows it once its macros are filled in.
    std::vector<uint8_t> status = fixtures::TextBytes("You are Ryn.");
    status.push_back(0x00); // a new line
    for (const uint8_t byte : fixtures::TextBytes("Today is Midvar, the 4th of Morning Star."))
        status.push_back(byte);
    status.push_back(0xFE);
    fixtures::TextRscWriter text;
    // The status box takes its words from this record; the last check of the test looks for the
    // second line in the first box.
    text.Record(22, status);
    fixtures::WriteFile(Classic() / "TEXT.RSC", text.Build());
    // Set only after TEXT.RSC is written, so the file is there whenever the provider reads it.
    KorvanmereCore::Instance()->SetTextProvider(std::make_shared<DefaultTextProvider>());
    // Two ailments make the second box two lines high.
    UIServices::ContractedDiseaseMessages = [] {
        return std::vector<std::vector<TextFile::Token>>{{TextFile::CreateTextToken("You have the wasting fever.")},
                                                         {TextFile::CreateTextToken("You have the grey cough.")}};
    };

    ui->PostMessage(M::kmuiStatusInfo);
    Frame();
    auto* first = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(first, nullptr);
    Click();
    auto* second = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_EQ(second, first->NextMessageBox().get());
    // Gives the second box a further frame on top before its rectangle is read.
    Frame();
    const Rect screen(0, 0, 320, 200);
    // Each box is measured against its own native panel. Both rectangles are therefore in native
    // units and can be compared, although they belong to different windows.
    const fixtures::ScreenParts upper(*first->NativePanel(), *first->NativePanel());
    const fixtures::ScreenParts lower(*second->NativePanel(), *second->NativePanel());
    const Rect a = upper.Native(*first->MessagePanel()), b = lower.Native(*second->MessagePanel());
    EXPECT_TRUE(fixtures::ScreenParts::Holds(screen, a)) << fixtures::ScreenParts::Describe(a);
    EXPECT_TRUE(fixtures::ScreenParts::Holds(screen, b)) << fixtures::ScreenParts::Describe(b);
    EXPECT_FALSE(fixtures::ScreenParts::Overlap(a, b))
        << "the health box " << fixtures::ScreenParts::Describe(b) << " covers the first "
        << fixtures::ScreenParts::Describe(a);
    // Not overlapping would also hold for a health box above the first one, so the order is
    // checked as well: a first box at y 60 and 40 high needs the second at 100 or lower down the
    // screen.
    EXPECT_LE(a.y + a.height, b.y) << "the health box follows below";
    // Makes sure that the real status text was laid out, since a box without it would have a size
    // that proves nothing about the placing.
    EXPECT_NE(Text(*first).find("Today is"), std::string::npos) << Text(*first);
}

TEST_F(UIMessagesTest, TheFourRootFormsShowClickToCloseBoxesOverTheTopWindow)
{
    auto below = Window(*ui, "below");
    ui->UserInterfaceManager().PushWindow(below);
    // Functions and not finished boxes, because a form shows its box at once over the window on
    // top. Made all together, the later boxes would have an earlier box as their previous window.
    const std::vector<std::function<std::shared_ptr<KorvanmereMessageBox>()>> forms = {
        [] { return KorvanmereUI::MessageBox(std::string("one")); },
        [] { return KorvanmereUI::MessageBox(std::vector<std::string>{"a", "b"}); },
        [] { return KorvanmereUI::MessageBox(18); },
        [] { return KorvanmereUI::MessageBox(std::vector<TextFile::Token>{TextFile::CreateTextToken("t")}); },
    };
    for (const auto& form : forms)
    {
        std::shared_ptr<KorvanmereMessageBox> box = form();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Top(), box.get());
        EXPECT_TRUE(box->ClickAnywhereToClose);
        EXPECT_EQ(box->PreviousWindow(), below);
        // Brings the window below back to the top, which the check of the previous window needs in
        // the next pass.
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(UIMessagesTest, InitGamePushesTheTitleAndItsMovieOnlyWithMoviesOn)
{
    // The title window is registered with the manager as its only constructor argument, unlike the
    // window types set up by the fixture.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Start, UIWindowFactory::ClassOf<Counted>("Counted", UIWindowConstructor<IUserInterfaceManager*>{}));
    UIRegistration::RegisterMovies();
    for (const char* name : {"ANIM0001.VID", "ANIM0012.VID"})
    {
        // The smallest useful movie: 4 x 2 pixels, hence 8 index bytes in its frame, and 256
        // colours of 3 bytes, hence 768 in the palette.
        fixtures::VidWriter vid(4, 2, 1);
        vid.Palette(std::vector<uint8_t>(768, 10)).StartFrame(10, std::vector<uint8_t>(8, 1)).EndOfFile();
        fixtures::WriteFile(Classic() / name, vid.Build());
    }
    const struct
    {
        const char* message;
        bool videos;
        const char* movie; // nullptr: no movie window
    } cases[] = {{M::kmuiInitGame, false, nullptr},
                 {M::kmuiInitGame, true, "ANIM0001.VID"},
                 {M::kmuiInitGameFromDeath, true, "ANIM0012.VID"}};
    for (const auto& c : cases)
    {
        // Set before the message is posted, as the choice between title alone and title with movie
        // is made when the message is dispatched.
        ui->enableVideos = c.videos;
        ui->PostMessage(c.message);
        Frame();
        auto* movie = dynamic_cast<KorvanmereVidPlayerWindow*>(ui->UserInterfaceManager().TopWindowPtr().get());
        if (c.movie)
        {
            ASSERT_NE(movie, nullptr) << c.message;
            EXPECT_EQ(movie->PlayOnStart, c.movie);
            // Two windows are on the stack, title and movie, and the count leaves out the bottom
            // one. A movie without the title beneath it would give 0.
            EXPECT_EQ(ui->UserInterfaceManager().WindowCount(), 1) << "over the title window";
        }
        else
        {
            EXPECT_EQ(movie, nullptr);
            EXPECT_NE(dynamic_cast<Counted*>(Top()), nullptr);
        }
        // The stack is emptied so that a title or movie of this case cannot be mistaken for the
        // next one's.
        while (Top())
            ui->UserInterfaceManager().PopWindow();
    }
}

// ------------------------------------------------------------ input box

TEST_F(UIMessagesTest, AnInputBoxEndsOnReturnWithAnEmptyTextAndRestoresTheInputMethod)
{
    // Starts from a known mode that differs from the one the box sets, so that the return to it
    // can be seen at the end.
    Input::SetImeCompositionMode(IMECompositionMode::Off);
    auto box = std::make_shared<KorvanmereInputMessageBox>(&ui->UserInterfaceManager());
    std::vector<std::string> heard;
    // Starts as false, so the check fails too if the handler is never called.
    bool offStackWhenHeard = false;
    box->OnGotUserInput().Add([&](KorvanmereInputMessageBox*, const std::string& text) {
        heard.push_back(text);
        // The box has left the stack by the time its listeners hear the text, so a listener can
        // open another window without the box being on top.
        offStackWhenHeard = Top() != box.get();
    }).Release();
    box->Show();
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On);
    Frame();
    Frame(2.0f);
    Tap(KeyCode::Return);
    ASSERT_EQ(heard, std::vector<std::string>{""});
    EXPECT_TRUE(offStackWhenHeard);
    EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Off);
    // The slack of 0.05 seconds allows for time that passes between the closing of the box and
    // this check.
    EXPECT_NEAR(ui->TimeClosedInputMessageBox(), Time::realtimeSinceStartup(), 0.05f);
}

TEST_F(UIMessagesTest, AnInputBoxAtTheTopWithALabelPlacesItsTextBoxAfterTheLabel)
{
    auto top = std::make_shared<KorvanmereInputMessageBox>(&ui->UserInterfaceManager(), nullptr, 20, " > ", false,
                                                           nullptr);
    top->SetTextBoxLabel(" > ");
    auto centred = std::make_shared<KorvanmereInputMessageBox>(&ui->UserInterfaceManager());
    // Each box gets a frame on top so that it is laid out. It is popped before the checks, which
    // read the positions its panels keep.
    for (auto* box : {top.get(), centred.get()})
    {
        ui->UserInterfaceManager().PushWindow(box == top.get() ? std::static_pointer_cast<IUserInterfaceWindow>(top)
                                                               : centred);
        Frame();
        ui->UserInterfaceManager().PopWindow();
    }
    EXPECT_EQ(top->MessagePanel()->VerticalAlignment(), VerticalAlignment::Middle);
    EXPECT_FALSE(top->MessagePanel()->EnableBorder()) << "no parchment";
    // The text box begins exactly where the label ends. The check of a positive width below is
    // needed with it, since a label of width 0 and a text box at 0 would pass as well.
    EXPECT_EQ(top->TextBox().Position().x, top->TextBoxLabel()->Size().x);
    EXPECT_GT(top->TextBoxLabel()->Size().x, 0.0f);
}

// ----------------------------------------------------------- list picker

TEST_F(UIMessagesTest, APickerShowsItsRowsAndTheThumbFollowsTheList)
{
    // The picker needs its picture on disk before it is pushed; without it, it cancels itself, as
    // the last test shows.
    WritePicker();
    auto nine = std::make_shared<KorvanmereListPickerWindow>(&ui->UserInterfaceManager(), nullptr);
    auto twelve = std::make_shared<KorvanmereListPickerWindow>(&ui->UserInterfaceManager(), nullptr, nullptr, 12);
    EXPECT_EQ(nine->RowsDisplayed(), 9);
    EXPECT_EQ(twelve->RowsDisplayed(), 12);

    std::vector<std::string> items;
    for (int i = 0; i < 30; ++i)
        items.push_back("item " + std::to_string(i));
    nine->ListBox().AddItems(items);
    std::vector<int32_t> picked;
    nine->OnItemPicked().Add([&](int32_t index, const std::string&) { picked.push_back(index); }).Release();
    ui->UserInterfaceManager().PushWindow(nine);
    Frame();
    Frame();
    ASSERT_NE(nine->ScrollBar(), nullptr);
    EXPECT_EQ(nine->PickerPanel()->Size(), Vector2(197.0f, 127.0f));
    EXPECT_EQ(nine->ScrollBar()->TotalUnits(), 30);
    EXPECT_EQ(nine->ScrollBar()->DisplayUnits(), 9);

    nine->ListBox().SetScrollIndex(7);
    Frame();
    EXPECT_EQ(nine->ScrollBar()->ScrollIndex(), 7) << "list scrolling moves the thumb";

    // Dragging the thumb down scrolls the list; released, the list stays.
    nine->ListBox().SetScrollIndex(0);
    Frame();
    const Rect bar = nine->ScrollBar()->Rectangle();
    // Turns a y counted from the top into the mouse position counted from the bottom of the 720
    // pixel high screen: 100 from the top is reported as 620.
    const auto mouseAt = [](float x, float y) { Input::ReportMousePosition(Vector2(x, 720.0f - y)); };
    // The list is back at row 0, so the thumb is at the top of the bar and 4 pixels down lies on
    // it.
    mouseAt(bar.x + bar.width / 2, bar.y + 4.0f);
    Frame();
    // The press gets a frame of its own before the mouse moves, so the drag starts on the thumb
    // and not at the later position.
    Input::ReportMouseButton(0, true);
    Frame();
    mouseAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    Frame();
    Frame();
    const int32_t dragged = nine->ListBox().ScrollIndex();
    // Half the bar stands for roughly 15 of the 30 rows, less the small offset of the grip. The
    // low bound proves the drag without depending on rounding.
    EXPECT_GT(dragged, 5);
    EXPECT_EQ(dragged, nine->ScrollBar()->ScrollIndex());
    Input::ReportMouseButton(0, false);
    Frame();
    Frame();
    EXPECT_EQ(nine->ListBox().ScrollIndex(), dragged);

    nine->ListBox().SetSelectedIndex(3);
    // Raises the list's event directly in place of a key or double click; the picker must pass it
    // on with the selected index.
    nine->ListBox().OnUseSelectedItem.Raise();
    EXPECT_EQ(picked, std::vector<int32_t>{3});
    EXPECT_EQ(Top(), nine.get()) << "the picker never closes itself on a pick";
}

// The rows the picker shows: its own count lowered to those of the font
// that fit the 72-unit list (rows of glyph height plus one of spacing), a
// caller's count kept.
TEST_F(UIMessagesTest, APickersDefaultRowsFitItsList)
{
    WritePicker();
    struct Case
    {
        // The list holds 72 / (height + 1) rows: 9 for height 7, 8 for height 8 and 7 for height
        // 9. Asking for 0 rows leaves the count to the picker, while 9 rows at height 9 stay 9
        // although only 7 fit.
        int16_t glyphHeight;
        int32_t rowsAsked;
        int32_t rowsShown;
    };
    for (const Case c : {Case{7, 0, 9}, Case{9, 0, 7}, Case{8, 0, 8}, Case{9, 9, 9}, Case{9, 4, 4}})
    {
        SCOPED_TRACE("glyph height " + std::to_string(c.glyphHeight) + ", rows " + std::to_string(c.rowsAsked));
        const std::filesystem::path folder = Data() / ("tall" + std::to_string(c.glyphHeight));
        fixtures::FntWriter tall(GlyphWidth + 1, c.glyphHeight);
        // The glyphs carry no ink, because only their height bears on the row count.
        for (int i = 0; i < 240; ++i)
            tall.Glyph(i, static_cast<uint16_t>(GlyphWidth), fixtures::FntWriter::Rows{});
        fixtures::WriteFile(folder / "FONT0003.FNT", tall.Build());
        auto font = std::make_shared<KorvanmereFont>(folder, KorvanmereFont::FontName::FONT0003);
        auto picker =
            std::make_shared<KorvanmereListPickerWindow>(&ui->UserInterfaceManager(), nullptr, font, c.rowsAsked);
        // Twenty items are more than any case shows, so the list always has something to scroll.
        for (int i = 0; i < 20; ++i)
            picker->ListBox().AddItem("item " + std::to_string(i));
        ui->UserInterfaceManager().PushWindow(picker);
        Frame();
        Frame();
        EXPECT_EQ(picker->RowsDisplayed(), c.rowsShown);
        ASSERT_NE(picker->ScrollBar(), nullptr);
        EXPECT_EQ(picker->ScrollBar()->DisplayUnits(), c.rowsShown);
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(UIMessagesTest, APickerWithoutItsPictureLogsOnceAndCancels)
{
    auto picker = std::make_shared<KorvanmereListPickerWindow>(&ui->UserInterfaceManager(), nullptr);
    int cancels = 0;
    picker->OnCancel().Add([&](KorvanmerePopupWindow*) { ++cancels; }).Release();
    // Capture starts before the push, since the picture is looked for only once the picker is on
    // the stack. No WritePicker call comes first, which is the condition under test.
    fixtures::LogCapture log;
    ui->UserInterfaceManager().PushWindow(picker);
    // More frames than the failure needs, so that a picker trying again each frame would show up
    // as a second cancel or a second log line.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(log.Count("Could not load native texture"), 1);
}

} // namespace
} // namespace km
