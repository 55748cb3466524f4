/*
 * Runs a KorvanmereUI frame by frame and checks what its root does: making the persistent windows,
 * handing out messages, pushing the HUD, processing keys and hotkeys, and loading fonts. Window
 * classes registered with UIWindowFactory are turned into windows during a frame in which a
 * message is waiting, before the top window handles it. A test prepares folders and registrations,
 * makes the UI, posts messages or key events, runs a frame and then reads the state. The small
 * window and panel classes at the top supply good, failing and unfitting cases.
 */
#include "../UIFixture.h"

#include "engine/gui/GuiEvents.h"
#include "fixtures/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace km {
namespace {

using fixtures::TestHUD;
using fixtures::TestWindow;
using fixtures::WindowLog;
using Status = HotkeySequence::HotkeySequenceProcessStatus;

// Persistent window classes as the window subsystems would register them.
class InventoryWindow : public UserInterfaceWindow
{
public:
    // The second parameter, the previous window, is accepted and dropped. It has to be there
    // because the class is registered with a constructor list of manager and previous window.
    InventoryWindow(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow>)
        : UserInterfaceWindow(manager)
    {
    }
};
// Inherits the constructor as well, so it can be registered with the same argument list, and as a
// derived class it passes the check for the classic type.
class ModInventoryWindow : public InventoryWindow
{
public:
    using InventoryWindow::InventoryWindow;
};
// Can be constructed just like InventoryWindow but does not derive from it, so what gets it turned
// down is its type and not its constructor.
class UnrelatedWindow : public UserInterfaceWindow
{
public:
    UnrelatedWindow(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow>)
        : UserInterfaceWindow(manager)
    {
    }
};
class BrokenSheetWindow : public UserInterfaceWindow
{
public:
    explicit BrokenSheetWindow(IUserInterfaceManager*) { throw std::runtime_error("the sheet has no pictures"); }
};
class MapWindow : public UserInterfaceWindow
{
public:
    explicit MapWindow(IUserInterfaceManager* manager) : UserInterfaceWindow(manager) {}
};

using PreviousWindow = std::shared_ptr<IUserInterfaceWindow>;

UIWindowClass Inventory()
{
    return UIWindowFactory::ClassOf<InventoryWindow>(
        "InventoryWindow", UIWindowConstructor<IUserInterfaceManager*, PreviousWindow>{});
}

// A top window that notes whether the persistent windows existed when it
// first saw a message.
class WatchingWindow : public TestWindow
{
public:
    WatchingWindow(KorvanmereUI& ui) : TestWindow(&ui.UserInterfaceManager(), "Watch"), ui_(ui) {}
    void ProcessMessages() override
    {
        // The flag stays set once it is true, so it answers the question of order only when read
        // after a single frame, as the first test does.
        if (!sawInventory)
            sawInventory = ui_.GetPersistentWindow(UIWindowType::Inventory) != nullptr;
        TestWindow::ProcessMessages();
    }
    bool sawInventory = false;

private:
    KorvanmereUI& ui_;
};

// A button-like element: its hotkey is a key going down.
class HotkeyButton : public Panel
{
public:
    explicit HotkeyButton(KeyCode key) : key_(key) {}
    int clicks = 0;

protected:
    // Reads the key from the current UI's event and not from the modifiers passed in, so a UI has
    // to be current when it runs. Returning true is what ends as the Handled status; a key-up or
    // another key returns false and leaves the count alone.
    bool ProcessButtonHotkey(HotkeySequence::KeyModifiers) override
    {
        const GuiEvent& event = KorvanmereUI::Current()->KeyEvent();
        if (event.type != GuiEventType::KeyDown || event.keyCode != key_)
            return false;
        ++clicks;
        return true;
    }

private:
    KeyCode key_;
};

class KorvanmereUITest : public fixtures::UIFixture
{
};

TEST_F(KorvanmereUITest, ThePersistentWindowsAreMadeInTheFirstFrameBeforeAnyoneSeesAMessage)
{
    UIWindowFactory::RegisterWindowClass(UIWindowType::Inventory, Inventory());
    KorvanmereUI* ui = MakeUI();
    auto watch = std::make_shared<WatchingWindow>(*ui);
    ui->UserInterfaceManager().PushWindow(watch);
    int made = 0;
    ui->OnInstantiatePersistentWindowInstances().Add([&] { ++made; }).Release();
    fixtures::LogCapture logs;

    Frame(); // the empty start-up message waits, so the windows are made
    EXPECT_TRUE(watch->sawInventory);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(ui->PersistentWindowsPending());
    EXPECT_NE(dynamic_cast<InventoryWindow*>(ui->GetPersistentWindow(UIWindowType::Inventory).get()), nullptr);
    EXPECT_EQ(ui->UserInterfaceManager().MessageCount(), 0);
    // One line names every type still without a class.
    EXPECT_TRUE(logs.Contains(
        LogType::Log, "Persistent window types without a registered class: PauseOptions, CharacterSheet, Controls, "
                      "JoystickControls, CoreMouseControls, TravelMap, Automap, BookReader, QuestJournal, "
                      "PlayerHistory, Talk, SpellBook, UseMagicItem, SpellMaker, ItemMaker, PotionMaker, Court, "
                      "ExteriorAutomap"));

    // Later messages do not make them again.
    ui->UserInterfaceManager().PostMessage("kmuiOpenInventoryWindow");
    Frame();
    EXPECT_EQ(made, 1);
}

TEST_F(KorvanmereUITest, AWindowThatFailsOrDoesNotFitItsTypeIsLeftOutAndTheOthersAreMade)
{
    UIWindowFactory::RegisterWindowClass(UIWindowType::Inventory, Inventory());
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::CharacterSheet,
        UIWindowFactory::ClassOf<BrokenSheetWindow>("BrokenSheetWindow", UIWindowConstructor<IUserInterfaceManager*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::TravelMap, UIWindowFactory::ClassOf<MapWindow>("MapWindow", UIWindowConstructor<IUserInterfaceManager*>{}));
    KorvanmereUI* ui = MakeUI();
    Frame();
    EXPECT_NE(ui->GetPersistentWindow(UIWindowType::Inventory), nullptr);

    // The capture starts after the first frame, so the CharacterSheet error expected below comes
    // from a second attempt: registering a custom Inventory class also has the failed sheet tried
    // again.
    fixtures::LogCapture logs;
    // A mod's class that is no inventory window.
    UIWindowFactory::RegisterCustomUIWindow(
        UIWindowType::Inventory,
        UIWindowFactory::ClassOf<UnrelatedWindow>("UnrelatedWindow",
                                                  UIWindowConstructor<IUserInterfaceManager*, PreviousWindow>{}));
    EXPECT_TRUE(logs.Contains("KMKIT 1.9.2: RegisterCustomUIWindow: Inventory"));
    EXPECT_TRUE(ui->PersistentWindowsPending());
    // The start-up message went in the first frame, and the windows are made while a message
    // waits, so one is posted to start the pass.
    ui->UserInterfaceManager().PostMessage("kmuiOpenInventoryWindow");
    Frame();
    EXPECT_FALSE(ui->PersistentWindowsPending());
    // The InventoryWindow made in the first frame is not kept as a fallback; callers get null
    // until a fitting class is registered.
    EXPECT_EQ(ui->GetPersistentWindow(UIWindowType::Inventory), nullptr);
    EXPECT_EQ(ui->GetPersistentWindow(UIWindowType::CharacterSheet), nullptr);
    EXPECT_NE(ui->GetPersistentWindow(UIWindowType::TravelMap), nullptr);
    EXPECT_TRUE(logs.Contains(LogType::Error, "UnrelatedWindow is not the classic Inventory window"));
    EXPECT_TRUE(logs.Contains(LogType::Error, "The persistent CharacterSheet window could not be made and is left "
                                              "out: the sheet has no pictures"));

    // A class derived from the classic one fits.
    UIWindowFactory::RegisterCustomUIWindow(
        UIWindowType::Inventory,
        UIWindowFactory::ClassOf<ModInventoryWindow>("ModInventoryWindow",
                                                     UIWindowConstructor<IUserInterfaceManager*, PreviousWindow>{}));
    ui->UserInterfaceManager().PostMessage("kmuiOpenInventoryWindow");
    Frame();
    EXPECT_NE(dynamic_cast<ModInventoryWindow*>(ui->GetPersistentWindow(UIWindowType::Inventory).get()), nullptr);
}

TEST_F(KorvanmereUITest, TheRootTakesOneMessageAFrameAfterTheTopWindowTookItsOwn)
{
    KorvanmereUI* ui = MakeUI();
    UserInterfaceManager& manager = ui->UserInterfaceManager();
    Frame();
    manager.PostMessage("kmuiOpenInventoryWindow");
    manager.PostMessage("kmuiOpenCharacterSheetWindow");
    Frame();
    // With no window on top, the two messages need two frames, oldest first: the count goes 2, 1,
    // 0.
    EXPECT_EQ(manager.MessageCount(), 1);
    EXPECT_EQ(manager.PeekMessage(), "kmuiOpenCharacterSheetWindow");
    Frame();
    EXPECT_EQ(manager.MessageCount(), 0);

    // The top window's close message and the next one go in the same frame.
    auto top = Window(*ui, "Top");
    manager.PushWindow(top);
    manager.PostMessage("wmCloseWindow");
    manager.PostMessage("kmuiOpenInventoryWindow?size=3");
    // Here the count goes from 2 to 0 in one frame, since the top window takes the close message
    // first and the root then takes the one after it.
    Frame();
    EXPECT_EQ(manager.TopWindow(), nullptr);
    EXPECT_EQ(manager.MessageCount(), 0);

    // Only the top window is updated.
    auto below = Window(*ui, "Below");
    auto above = Window(*ui, "Above");
    manager.PushWindow(below);
    manager.PushWindow(above);
    Frame();
    EXPECT_EQ(below->updates, 0);
    EXPECT_EQ(above->updates, 1);
    EXPECT_EQ(above->draws, 1);
}

TEST_F(KorvanmereUITest, TheHUDIsPushedOnceTheDataFolderIsValidatedWhenEnabled)
{
    struct Case
    {
        const char* what;
        bool validated;
        bool enabled;
        bool hud;
    };
    const Case cases[] = {
        {"never validated", false, true, false},
        {"HUD disabled", true, false, false},
        {"validated and enabled", true, true, true},
    };
    for (const Case& c : cases)
    {
        // Each row starts from a fresh UI, and the folder is validated before the UI is made, so
        // no row inherits a HUD or a validated state from the one before.
        ResetUI();
        if (c.validated)
            ValidatedCore();
        KorvanmereUI* ui = MakeUI();
        ui->enableHUD = c.enabled;
        std::vector<Panel*> fadeTargets;
        UIServices::SetFadeTarget = [&](Panel* panel) { fadeTargets.push_back(panel); };
        ui->hudCreator = [](IUserInterfaceManager& manager) {
            return std::make_shared<TestHUD>(&manager, "HUD", nullptr, false);
        };
        fixtures::LogCapture logs;
        // The second frame shows that the push happens once: a repeated push would give two fade
        // targets.
        Frame();
        Frame();
        EXPECT_EQ(ui->KorvanmereHUD() != nullptr, c.hud) << c.what;
        // Set-up counts as done once the folder is validated, even with the HUD disabled and
        // nothing pushed.
        EXPECT_EQ(ui->HUDSetup(), c.validated) << c.what;
        EXPECT_EQ(logs.Contains("HUD pushed to stack."), c.hud) << c.what;
        EXPECT_EQ(fadeTargets.size(), c.hud ? 1u : 0u) << c.what;

        auto window = Window(*ui, "Map");
        ui->UserInterfaceManager().PushWindow(window);
        ui->PopToHUD();
        // With a HUD, PopToHUD removes the Map window above it. Without one there is nothing to
        // pop down to and the window stays on top.
        EXPECT_EQ(ui->UserInterfaceManager().TopWindow() == window.get(), !c.hud) << c.what;
    }
}

// Entries are sorted by text, and two entries with the same text are both kept, in the order they
// came. Registered as b, a1, a2, they run as a1, a2, b.
TEST_F(KorvanmereUITest, PauseMenuEntriesComeBackByTextInRegistrationOrder)
{
    KorvanmereUI* ui = MakeUI();
    std::string ran;
    ui->RegisterPauseOptionToDropdown("b", [&] { ran += "b"; });
    ui->RegisterPauseOptionToDropdown("a", [&] { ran += "a1"; });
    ui->RegisterPauseOptionToDropdown("a", [&] { ran += "a2"; });
    for (const auto& [text, action] : ui->GetPauseOptionsDropdownItems())
        action();
    EXPECT_EQ(ran, "a1a2b");
    // A text of blanks and an empty action are refused when registered, so a caller going through
    // the entries can call each action without a check.
    EXPECT_THROW(ui->RegisterPauseOptionToDropdown("  ", [] {}), std::invalid_argument);
    EXPECT_THROW(ui->RegisterPauseOptionToDropdown("c", nullptr), std::invalid_argument);
}

TEST_F(KorvanmereUITest, AKeyPressProcessesHotkeysInTheNextDrawingPass)
{
    KorvanmereUI* ui = MakeUI();
    Frame();
    // Without a top window nothing is found; a None key leaves the last key alone.
    ui->OnKeyPress(0, true);
    EXPECT_EQ(ui->LastKeyCode(), 0);
    EXPECT_EQ(ui->KeyEvent().type, GuiEventType::KeyDown);
    Frame();
    EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::NotFound);

    auto window = Window(*ui, "Spells");
    auto button = std::make_shared<HotkeyButton>(KeyCode::F5);
    window->ParentPanel()->Components().Add(button);
    ui->UserInterfaceManager().PushWindow(window);
    // The press sets the last key at once, but the button is clicked in the following frame, when
    // hotkeys are processed.
    ui->OnKeyPress(static_cast<int32_t>(KeyCode::F5), true);
    EXPECT_EQ(ui->LastKeyCode(), static_cast<int32_t>(KeyCode::F5));
    Frame();
    EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::Handled);
    EXPECT_EQ(button->clicks, 1);
    Frame(); // no new key: nothing processed
    EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::NotFound);
    EXPECT_EQ(button->clicks, 1);

    // A focus element that keeps hotkeys for itself disables them, asked or not.
    auto box = std::make_shared<Panel>();
    box->SetOverridesHotkeySequences(true);
    window->ParentPanel()->Components().Add(box);
    window->SetFocus(box.get());
    // No key was pressed before this frame, yet the status becomes Disabled from focus alone. The
    // F5 press after it is not passed to the button, whose count stays at 1.
    Frame();
    EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::Disabled);
    ui->OnKeyPress(static_cast<int32_t>(KeyCode::F5), true);
    Frame();
    EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::Disabled);
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(KorvanmereUITest, TypedKeysLastFromTheDrawingPassToTheNextUpdate)
{
    KorvanmereUI* ui = MakeUI();
    GuiEvents::Post(GuiEvent::Character(U'x'));
    GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyDown, KeyCode::Return));
    // The events are stored in the drawing pass, which follows the update, so they can be read
    // here. The next frame begins with an update, which clears both values before its own drawing
    // pass.
    Frame();
    EXPECT_EQ(ui->LastCharacterTyped(), U'x');
    EXPECT_EQ(ui->LastKeyCode(), static_cast<int32_t>(KeyCode::Return));
    Frame();
    EXPECT_EQ(ui->LastCharacterTyped(), 0u);
    EXPECT_EQ(ui->LastKeyCode(), 0);
}

TEST_F(KorvanmereUITest, FontsComeFromTheFontsFolderOrElseTheDataFolderOnceEach)
{
    // No folder at all: an error that says so.
    {
        KorvanmereUI* ui = MakeUI();
        EXPECT_THROW(ui->GetFont(KorvanmereFont::FontName::FONT0003), std::runtime_error);
    }
    ResetUI();
    ValidatedCore();
    WriteFonts(Classic());
    KorvanmereUI* ui = MakeUI();
    fixtures::LogCapture logs;
    const auto fromData = ui->GetFont(KorvanmereFont::FontName::FONT0001);
    ui->GetFont(KorvanmereFont::FontName::FONT0002);
    // Two fonts were loaded from the data folder, but the line about the missing Fonts folder may
    // appear once, not once per font.
    size_t missingLines = 0;
    for (const auto& entry : logs.Entries())
        missingLines += entry.message.find("Fonts directory path") != std::string::npos ? 1 : 0;
    EXPECT_EQ(missingLines, 1u);
    EXPECT_EQ(fromData->GlyphCount(), 241);

    // The Fonts folder comes first; each name has its slot, others are FONT0003.
    ResetUI();
    WriteFonts(Assets() / "Fonts");
    ui = MakeUI();
    ui->SetGlobalFilterMode(FilterMode::Bilinear);
    const auto large = ui->GetFont(KorvanmereFont::FontName::FONT0000);
    EXPECT_EQ(large->Font(), KorvanmereFont::FontName::FONT0000);
    EXPECT_EQ(large, ui->GetFont(KorvanmereFont::FontName::FONT0000));
    EXPECT_EQ(large->FilterMode(), FilterMode::Bilinear);
    EXPECT_EQ(ui->GetFont(static_cast<KorvanmereFont::FontName>(7)), ui->GetFont(KorvanmereFont::FontName::FONT0003));
    EXPECT_EQ(KorvanmereUI::DefaultFont()->Font(), KorvanmereFont::FontName::FONT0003);
    EXPECT_EQ(KorvanmereUI::SmallFont()->Font(), KorvanmereFont::FontName::FONT0002);
}

TEST_F(KorvanmereUITest, AScalableFontAloneInTheFontsFolderTakesTheDistanceFieldsPlaceAndLeavesTheClassicFonts)
{
    // Read from the system's font folder, so this test needs that font installed and stops at the
    // assertion if the file is missing or empty.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::vector<uint8_t> dejaVu{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(dejaVu.empty());
    const std::vector<uint8_t> damaged = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    const struct
    {
        const char* name;
        const std::vector<uint8_t>& ttf;
        bool replaced;
    } cases[] = {{"a valid font", dejaVu, true}, {"a damaged font", damaged, false}};
    for (const auto& c : cases)
    {
        ResetUI();
        ValidatedCore();
        // The built-in distance field covers just A, B and ?, so a glyph for 0xE9 can come from
        // the scalable font alone, which tells the two apart.
        RegisterBuiltInSdf(U"AB?");
        KorvanmereCore::Settings().SetSDFFontRendering(true);
        WriteFonts(Classic());
        // The Fonts folder holds the scalable font and no classic font.
        std::filesystem::remove_all(Assets() / "Fonts");
        fixtures::WriteFile(Assets() / "Fonts" / "FONT0003-SDF.ttf", c.ttf);
        KorvanmereUI* ui = MakeUI();
        fixtures::LogCapture logs;
        std::shared_ptr<KorvanmereFont> font;
        // Fonts are asked for in five successive frames, because a refused file must not be logged
        // anew at each request.
        for (int32_t frame = 0; frame < 5; ++frame)
        {
            ASSERT_NO_THROW(font = ui->GetFont(KorvanmereFont::FontName::FONT0003)) << c.name;
            ASSERT_NO_THROW(ui->GetFont(KorvanmereFont::FontName::FONT0002)) << c.name;
            Frame();
        }
        EXPECT_EQ(font->GlyphCount(), 241) << c.name << ": the classic glyphs, from the data folder";
        EXPECT_EQ(font->HasSDFGlyph(0xE9), c.replaced) << c.name << ": only the replacement has an e with acute";
        EXPECT_TRUE(font->HasSDFGlyph('A')) << c.name << ": the built-in distance field stays when refused";
        EXPECT_FALSE(logs.Contains("failed to load font")) << c.name;
        size_t refusals = 0;
        for (const auto& entry : logs.Entries())
            refusals += entry.message.find("cannot use the font file FONT0003-SDF.ttf of '" +
                                           (Assets() / "Fonts").string() + "'") != std::string::npos;
        EXPECT_EQ(refusals, c.replaced ? 0u : 1u) << c.name << ": refused once, naming the file and its folder";
    }
}

} // namespace
} // namespace km
