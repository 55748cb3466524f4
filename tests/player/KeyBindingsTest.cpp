/*
 * Checks how key, axis and joystick bindings travel between the key bindings file and a running
 * input manager. A test typically writes a file, calls StartInput, then queries the manager and
 * parses the file again, because start-up both loads and saves. Files, log captures and event
 * handlers that concern loading have to be in place before StartInput, which runs the frame that
 * loads. The fixture resets the shared static state around each test, and a test that starts a
 * second manager calls ResetPlayer itself. In the results 0, or an empty text for an axis, means
 * unbound.
 */
#include "PlayerInputFixture.h"

#include "engine/scene/SceneRegistry.h"
#include "fixtures/LogCapture.h"

#include <nlohmann/json.hpp>

namespace km {
namespace {

using Actions = InputManager::Actions;
using AxisActions = InputManager::AxisActions;
using JoystickUIActions = InputManager::JoystickUIActions;
using Json = nlohmann::ordered_json;

// Adds JSON access to the bindings file. The ordered JSON type keeps members in file order, which
// the checks on first, last and overall order rely on.
class KeyBindingsTest : public fixtures::PlayerInputFixture
{
protected:
    // Parses the disk file afresh on each call, so a copy taken earlier stays a snapshot when the
    // manager saves again. Malformed text throws and fails the calling test.
    Json SavedFile() const { return Json::parse(ReadFile(KeyBindsPath())); }

    // A file with these primary bindings (and the other members as given).
    void WriteBindings(Json primary, Json rest = Json::object()) const
    {
        // Assigned after the caller's members, so it replaces an actionKeyBinds passed in rest and
        // otherwise stands last in the text. Loading must therefore cope with another member order
        // than the one a save writes.
        rest["actionKeyBinds"] = std::move(primary);
        WriteFile(KeyBindsPath(), rest.dump());
    }
};

TEST_F(KeyBindingsTest, TheFirstStartWritesEveryDefault)
{
    InputManager* input = StartInput();
    const Json saved = SavedFile();
    const std::vector<std::string> members{"actionKeyBinds",       "secondaryActionKeyBinds", "axisActionKeyBinds",
                                           "axisActionInversions", "joystickUIKeyBinds",      "removedPrimaryActions"};
    // Collected into a vector so that the comparison covers the order of the members as well as
    // their names.
    std::vector<std::string> written;
    for (const auto& [name, value] : saved.items())
        written.push_back(name);
    EXPECT_EQ(written, members);
    EXPECT_EQ(saved["actionKeyBinds"].size(), 45u);
    EXPECT_EQ(saved["actionKeyBinds"].begin().key(), "Escape");
    EXPECT_EQ(saved["actionKeyBinds"]["Mouse3"], "ActivateCenterObject");
    EXPECT_EQ(saved["actionKeyBinds"]["BackQuote"], "ToggleConsole");
    EXPECT_EQ(saved["secondaryActionKeyBinds"], Json::object());
    EXPECT_EQ(saved["removedPrimaryActions"], Json::array());
    EXPECT_EQ(saved["axisActionKeyBinds"],
              Json::parse(R"({"Axis1":"MovementHorizontal","Axis2":"MovementVertical","Axis4":"CameraHorizontal",)"
                          R"("Axis5":"CameraVertical"})"));
    EXPECT_EQ(saved["joystickUIKeyBinds"],
              Json::parse(R"({"JoystickButton0":"LeftClick","JoystickButton3":"RightClick",)"
                          R"("JoystickButton2":"MiddleClick","JoystickButton1":"Back"})"));
    // Inversions are stored as the texts True and False, not as JSON booleans.
    for (const auto& [axis, inverted] : saved["axisActionInversions"].items())
        EXPECT_EQ(inverted, "False") << axis;
    // Without this count an empty member would pass, since the loop above would then check
    // nothing.
    EXPECT_EQ(saved["axisActionInversions"].size(), 4u);

    for (const auto& binding : InputManager::DefaultBindings())
        EXPECT_EQ(input->GetBinding(binding.action), ToCode(binding.key)) << InputManager::ActionName(binding.action);
    // Custom01 has no default key, so it reads as 0 even on a first start.
    EXPECT_EQ(input->GetBinding(Actions::Custom01), 0);
    EXPECT_EQ(input->GetAxisBinding(AxisActions::CameraVertical), "Axis5");
    EXPECT_EQ(input->GetJoystickUIBinding(JoystickUIActions::RightClick), ToCode(KeyCode::JoystickButton3));
}

TEST_F(KeyBindingsTest, AKeyTakenInTheFileLeavesItsDefaultActionUnbound)
{
    // W is the default key of MoveForwards, and Space that of Jump. The file's entry wins both
    // ways: MoveForwards cannot take W back, and Jump, being bound already, does not also receive
    // Space.
    WriteBindings({{"W", "Jump"}});
    InputManager* input = StartInput();
    EXPECT_EQ(input->GetBinding(Actions::Jump), ToCode(KeyCode::W));
    EXPECT_EQ(input->GetBinding(Actions::MoveForwards), 0);
    EXPECT_EQ(input->GetActionBoundToKeycode(ToCode(KeyCode::Space)), Actions::Unknown);
    EXPECT_EQ(input->GetBinding(Actions::Run), ToCode(KeyCode::LeftShift));
    // The 45 defaults without MoveForwards and Jump leave 43, and the file's own W entry makes 44.
    EXPECT_EQ(SavedFile()["actionKeyBinds"].size(), 44u);
}

TEST_F(KeyBindingsTest, AnAxisOrButtonTakenInTheFileLeavesItsDefaultActionUnbound)
{
    // Both entries take a control that is another action's default: Axis2 belongs to
    // MovementVertical and JoystickButton0 to LeftClick. The actions named here also give up their
    // own defaults, Axis1 and JoystickButton1.
    WriteBindings(Json::object(), {{"axisActionKeyBinds", {{"Axis2", "MovementHorizontal"}}},
                                   {"joystickUIKeyBinds", {{"JoystickButton0", "Back"}}}});
    InputManager* input = StartInput();
    EXPECT_EQ(input->GetAxisBinding(AxisActions::MovementHorizontal), "Axis2");
    EXPECT_EQ(input->GetAxisBinding(AxisActions::MovementVertical), "");
    EXPECT_EQ(input->GetAxisBinding(AxisActions::CameraVertical), "Axis5");
    EXPECT_EQ(input->GetJoystickUIBinding(JoystickUIActions::Back), ToCode(KeyCode::JoystickButton0));
    EXPECT_EQ(input->GetJoystickUIBinding(JoystickUIActions::LeftClick), 0);
    EXPECT_EQ(input->GetJoystickUIBinding(JoystickUIActions::RightClick), ToCode(KeyCode::JoystickButton3));

    // The file written reads back into the same bindings.
    const Json saved = SavedFile();
    EXPECT_EQ(saved["axisActionKeyBinds"],
              Json::parse(R"({"Axis2":"MovementHorizontal","Axis4":"CameraHorizontal","Axis5":"CameraVertical"})"));
    // Clears the manager and its statics, so that the second start can get these bindings only
    // from the file.
    ResetPlayer();
    InputManager* again = StartInput();
    EXPECT_EQ(again->GetAxisBinding(AxisActions::MovementHorizontal), "Axis2");
    EXPECT_EQ(again->GetAxisBinding(AxisActions::MovementVertical), "");
    // A load followed by a save must change nothing; otherwise bindings would drift from one start
    // to the next.
    EXPECT_EQ(SavedFile(), saved);
}

TEST_F(KeyBindingsTest, RemovedPrimaryBindingsStayRemovedUnlessTheActionIsBoundElsewhere)
{
    // Of the four listed removals only Jump survives. StealMode is bound to F1 in the same file,
    // and Rest has K as its secondary key and gets its default R back as primary.
    WriteBindings({{"F1", "StealMode"}},
                  {{"secondaryActionKeyBinds", {{"K", "Rest"}}}, {"removedPrimaryActions", {"Jump", "rest", "Flying", "StealMode"}}});
    InputManager* input = StartInput();
    EXPECT_EQ(input->GetBinding(Actions::Jump), 0);
    // The second argument picks the table: true asks for the primary key, false for the secondary
    // one.
    EXPECT_EQ(input->GetBinding(Actions::Rest, true), ToCode(KeyCode::R)); // its removal was dropped
    EXPECT_EQ(input->GetBinding(Actions::Rest, false), ToCode(KeyCode::K));
    EXPECT_EQ(input->GetSecondaryBinding(ToCode(KeyCode::R)), ToCode(KeyCode::K));
    EXPECT_EQ(SavedFile()["removedPrimaryActions"], Json::array({"Jump"}));

    // Binding the action again takes it off the list.
    input->SetBinding(ToCode(KeyCode::J), Actions::Jump, true);
    input->SaveKeyBinds();
    EXPECT_EQ(SavedFile()["removedPrimaryActions"], Json::array());
}

TEST_F(KeyBindingsTest, KeyTextsAndCombinationCodes)
{
    // A combination packs the first key into the upper 16 bits and the second into the lower 16.
    // LeftControl is 306 and Q is 113, so the code is 20054016 + 113 = 20054129.
    constexpr int32_t ControlQ = 306 * 65536 + 113;
    EXPECT_EQ(InputManager::GetComboString(306, 113), "LeftControl + Q");
    EXPECT_EQ(InputManager::GetKeyString(ControlQ), "LeftControl + Q");
    // Axis button codes count up from 5000 with two per axis: 5003 is 3 past the start, 1 * 2 + 1,
    // which gives the second axis and its button 1.
    EXPECT_EQ(InputManager::GetKeyString(5003), "JoystickAxis2Button1");
    EXPECT_EQ(InputManager::GetKeyString(5000), "JoystickAxis1Button0");
    // A code without a name is shown as its decimal number.
    EXPECT_EQ(InputManager::GetKeyString(314), "314");
    EXPECT_EQ(InputManager::AxisKeyCodeToInputAxis(5003), "Axis2");
    EXPECT_EQ(InputManager::AxisKeyCodeToInputAxis(97), "");
    // One text and the code it must parse to; 0 stands for a text that names no usable key or
    // combination.
    struct Case
    {
        const char* text;
        int32_t code;
    };
    // Spaces around the plus sign are optional, and either half may be a joystick code. Two names
    // can share a code, as LeftApple and LeftMeta do with 310, so a code alone does not tell which
    // text it came from.
    const Case cases[] = {
        {"LeftControl + Q", ControlQ},
        {"LeftControl+Q", ControlQ},
        {"LeftControl + LeftShift + Q", 0}, // three keys
        {"JoystickAxis2Button1", 5003},
        {"LeftControl + JoystickAxis1Button0", 306 * 65536 + 5000},
        {"LeftApple", 310},
        {"LeftMeta", 310},
        {"q", 0}, // names are case-sensitive
        {"LeftControl + ", 0},
        {"+", 0},
        {"Joystick1Button0 + Q", 350 * 65536 + 113},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputManager::ParseKeyCodeString(c.text), c.code) << c.text;
    // 0x8000 * 65536 is 2147483648, one more than an int32_t can hold, so the pair is refused with
    // 0 instead of wrapping to a negative code.
    EXPECT_EQ(InputManager::GetComboCode(0x8000, 1), 0);
    EXPECT_EQ(InputManager::ConvertJoystickButtonKeyCode(373), ToCode(KeyCode::JoystickButton3));
    // 349 lies just below 350, the code of Joystick1Button0, and comes back unchanged.
    EXPECT_EQ(InputManager::ConvertJoystickButtonKeyCode(349), 349);
}

TEST_F(KeyBindingsTest, InversionsReadOnlyTheExactTextTrue)
{
    // The lower-case text counts as false, and CameraHorizontal, which is absent here, falls back
    // to false too.
    WriteBindings(Json::object(), {{"axisActionInversions",
                                    {{"MovementVertical", "true"}, {"CameraVertical", "True"}}}});
    InputManager* input = StartInput();
    EXPECT_FALSE(input->GetAxisActionInversion(AxisActions::MovementVertical));
    EXPECT_TRUE(input->GetAxisActionInversion(AxisActions::CameraVertical));
    EXPECT_FALSE(input->GetAxisActionInversion(AxisActions::CameraHorizontal));
    EXPECT_EQ(SavedFile()["axisActionInversions"]["CameraVertical"], "True");
}

TEST_F(KeyBindingsTest, EntriesThatCannotBeBoundSurviveASaveAsTheyWere)
{
    fixtures::LogCapture log;
    // Three kinds of entry that cannot bind: an unknown action (F7), unreadable key names (Foo and
    // Bar), and a second name for a code already in use. LeftApple and LeftMeta are both 310, so
    // the earlier one gives it to Rest and Status has to do without.
    WriteBindings({{"F7", "FlyToTheMoons"}, {"Foo", "Jump"}, {"Bar", "Jump"}, {"LeftApple", "Rest"},
                   {"LeftMeta", "Status"}},
                  {{"secondaryActionKeyBinds", {{"G", "Teleport"}}}});
    InputManager* input = StartInput();
    EXPECT_TRUE(log.Contains("Unknown key action detected: FlyToTheMoons"));
    // An unknown key action is only logged and kept; it must not count as a failed load, which
    // would set the file aside.
    EXPECT_FALSE(log.Contains("Could not load keybinds file"));
    const Json saved = SavedFile();
    EXPECT_EQ(saved["actionKeyBinds"]["F7"], "FlyToTheMoons");
    EXPECT_EQ(saved["actionKeyBinds"]["Foo"], "Jump");
    EXPECT_EQ(saved["actionKeyBinds"]["Bar"], "Jump");
    // Unreadable key texts parse to 0, and that code must not be saved as if it were a key.
    EXPECT_FALSE(saved["actionKeyBinds"].contains("None"));
    EXPECT_EQ(saved["actionKeyBinds"]["LeftMeta"], "Status"); // 310 was taken by Rest
    EXPECT_EQ(saved["secondaryActionKeyBinds"]["G"], "Teleport");
    // The unreadable keys did not bind Jump, so its default filled in; 310 is Rest's.
    EXPECT_EQ(input->GetBinding(Actions::Jump), ToCode(KeyCode::Space));
    EXPECT_EQ(input->GetActionBoundToKeycode(310), Actions::Rest);
    EXPECT_EQ(input->GetBinding(Actions::Status), ToCode(KeyCode::I));

    // A real binding takes the key text from a kept entry.
    input->SetBinding(ToCode(KeyCode::F7), Actions::Custom01, true);
    input->SaveKeyBinds();
    EXPECT_EQ(SavedFile()["actionKeyBinds"]["F7"], "Custom01");
}

TEST_F(KeyBindingsTest, AFileThatFailsToLoadIsKeptAsideAndTheDefaultsFillIn)
{
    struct Case
    {
        const char* name;
        std::string text;
        // True when the fault turns up after the primary bindings were applied. W then stays with
        // Jump, which leaves MoveForwards unbound and 44 saved entries instead of 45.
        bool keepsTheBindingBeforeTheFault;
    };
    // Only the unknown axis action fails late enough for W to stay on Jump. The wrongly typed
    // removedPrimaryActions also follows a good W entry, yet nothing of that file may be applied.
    const Case cases[] = {
        {"not JSON", "{\"actionKeyBinds\": {\"W\": \"Jump\"", false},
        {"a member of the wrong type", R"({"actionKeyBinds": {"W": "Jump"}, "removedPrimaryActions": "Jump"})", false},
        {"no primary bindings", R"({"secondaryActionKeyBinds": {}})", false},
        {"an unknown axis action", R"({"actionKeyBinds": {"W": "Jump"}, "axisActionKeyBinds": {"Axis1": "Fly"}})",
         true},
        {"nested 30 000 deep", "{\"actionKeyBinds\": " + std::string(30000, '[') + std::string(30000, ']') + "}",
         false},
    };
    for (const Case& c : cases)
    {
        // Each pass needs a fresh manager; bindings left from the previous case would hide what
        // this file did.
        ResetPlayer();
        std::filesystem::remove(KeyBindsPath());
        WriteFile(KeyBindsPath(), c.text);
        // Created anew in each pass, so a message from an earlier case cannot satisfy the checks
        // below.
        fixtures::LogCapture log;
        InputManager* input = StartInput();
        EXPECT_TRUE(log.Contains("Could not load keybinds file. The exception was: '")) << c.name;
        EXPECT_TRUE(log.Contains("Setting default key binds after failed load.")) << c.name;
        // The += appends to the file name itself and gives KeyBinds.txt.bad, where the / operator
        // would make a path below it. The cast makes a copy to append to.
        EXPECT_EQ(ReadFile(std::filesystem::path(KeyBindsPath()) += ".bad"), c.text) << c.name;
        EXPECT_EQ(input->GetBinding(Actions::MoveForwards), c.keepsTheBindingBeforeTheFault ? 0 : ToCode(KeyCode::W))
            << c.name;
        EXPECT_EQ(input->GetAxisBinding(AxisActions::MovementHorizontal), "Axis1") << c.name;
        // Start-up rewrote the file whole.
        EXPECT_EQ(SavedFile()["actionKeyBinds"].size(), c.keepsTheBindingBeforeTheFault ? 44u : 45u) << c.name;
    }
}

TEST_F(KeyBindingsTest, AFileOfThousandsOfUnknownEntriesKeepsTheFirstOnesAndSaysSoOnce)
{
    std::string text = R"({"actionKeyBinds": {"W": "MoveForwards")";
    // With W in front, the loop brings the member to 5001 entries. The first 4096 are W and Key0
    // to Key4094, so Key4095 is the first one dropped.
    for (int i = 0; i < 5000; ++i)
        text += ", \"Key" + std::to_string(i) + "\": \"NoSuchAction" + std::to_string(i) + "\"";
    text += "}}";
    WriteFile(KeyBindsPath(), text);
    fixtures::LogCapture log;
    StartInput();
    // The excess is reported in one message, not once per entry.
    EXPECT_EQ(log.Count("The key bindings file holds 5001 entries in 'actionKeyBinds'; only the first 4096 are read."),
              1);
    EXPECT_FALSE(log.Contains("Could not load keybinds file"));
    // The rewrite keeps what was read; the whole file is kept aside first.
    EXPECT_EQ(ReadFile(std::filesystem::path(KeyBindsPath()) += ".bad"), text);
    EXPECT_EQ(log.Count("The oversized key bindings file was kept as 'KeyBinds.txt.bad'."), 1);
    const Json saved = SavedFile()["actionKeyBinds"];
    // The 45 bound defaults (W among them), then the 4095 kept entries in the file's order.
    EXPECT_EQ(saved.size(), 45u + 4095u);
    EXPECT_EQ(saved["Key0"], "NoSuchAction0");
    EXPECT_EQ(saved["Key4094"], "NoSuchAction4094");
    EXPECT_FALSE(saved.contains("Key4095"));
    EXPECT_EQ(std::prev(saved.end()).key(), "Key4094");
}

TEST_F(KeyBindingsTest, ASaveCutBeforeTheRenameLeavesTheOldFileWhole)
{
    InputManager* input = StartInput();
    const std::string before = ReadFile(KeyBindsPath());
    input->SetBinding(ToCode(KeyCode::K), Actions::Jump, true);
    // Throwing at this stage stops the save after the new text has been prepared but before it
    // replaces the old file.
    AtomicFile::SetStageHook([](AtomicFile::Stage stage) {
        if (stage == AtomicFile::Stage::BeforeRename)
            throw std::runtime_error("power cut");
    });
    EXPECT_THROW(input->SaveKeyBinds(), std::runtime_error);
    // The hook is static and would break later saves. EXPECT_THROW does not end the test when it
    // fails, so this line is reached either way.
    AtomicFile::SetStageHook({});
    EXPECT_EQ(ReadFile(KeyBindsPath()), before);
    std::vector<std::filesystem::path> files;
    // Finding rfind at position 0 is a prefix test, so a leftover whose name starts with KeyBinds
    // would be listed as well.
    for (const auto& entry : std::filesystem::directory_iterator(Persistent()))
        if (entry.path().filename().string().rfind("KeyBinds", 0) == 0)
            files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"KeyBinds.txt"});
}

TEST_F(KeyBindingsTest, EditingKeepsACodeInOneTableAndPairsTheTwoBindings)
{
    InputManager* input = StartInput();
    // False puts K in the secondary table, so Jump keeps Space as its primary key and the two form
    // a pair.
    input->SetBinding(ToCode(KeyCode::K), Actions::Jump, false);
    // The edit goes into the cache before the pair is looked up; GetBinding further down is asked
    // straight after SetBinding.
    input->UpdateBindingCache();
    EXPECT_EQ(input->GetSecondaryBinding(ToCode(KeyCode::Space)), ToCode(KeyCode::K));
    EXPECT_EQ(input->GetSecondaryBinding(ToCode(KeyCode::K)), ToCode(KeyCode::Space));

    // K as another action's primary key leaves the secondary table.
    input->SetBinding(ToCode(KeyCode::K), Actions::Rest, true);
    // A code may serve one action in one table only, so giving K to Rest takes it from Jump.
    EXPECT_EQ(input->GetBinding(Actions::Jump, false), 0);
    EXPECT_EQ(input->GetBinding(Actions::Rest, true), ToCode(KeyCode::K));

    // None only unbinds.
    input->SetBinding(0, Actions::Rest, true);
    EXPECT_TRUE(input->GetBindings(Actions::Rest).empty());
    // Records the removal for the file; an unbound action that is not listed would get its default
    // back at the next start.
    input->AddRemovedPrimaryAction(Actions::Rest);
    input->SaveKeyBinds();
    EXPECT_FALSE(SavedFile()["actionKeyBinds"].contains("None"));
    EXPECT_EQ(SavedFile()["removedPrimaryActions"], Json::array({"Rest"}));

    // The defaults button restores every primary binding and forgets removals.
    input->ResetDefaults(false);
    EXPECT_EQ(input->GetBinding(Actions::Rest), ToCode(KeyCode::R));
    input->SaveKeyBinds();
    EXPECT_EQ(SavedFile()["removedPrimaryActions"], Json::array());
}

TEST_F(KeyBindingsTest, ACombinationBoundOnlyAsPrimaryStillSwallowsItsSecondKey)
{
    WriteBindings({{"LeftControl + Q", "QuickSave"}});
    InputManager* input = StartInput();
    EXPECT_EQ(input->GetBinding(Actions::Slide), 0); // its default key is a combination's first key
    // The first key has to be down for a frame before Q follows, so that Q arrives as the second
    // half of the combination.
    Hold(KeyCode::LeftControl);
    Frame();
    Hold(KeyCode::Q);
    Frame();
    EXPECT_TRUE(input->HasAction(Actions::QuickSave));
    // The Q press counts once, for the combination, and must not also trigger the action of the
    // single key.
    EXPECT_FALSE(input->HasAction(Actions::RecastSpell));
}

TEST_F(KeyBindingsTest, TheDistributionSuffixNamesTheFile)
{
    // Written before the start; its text goes between the file's stem and extension, after a
    // hyphen.
    WriteFile(Data() / "dist.suf", "steam");
    InputManager* input = StartInput();
    EXPECT_EQ(input->GetKeyBindsSavePath(), Persistent() / "KeyBinds-steam.txt");
    // Start-up has already saved, so the file exists under the suffixed name, and the plain name
    // must not appear beside it.
    EXPECT_TRUE(input->HasKeyBindsSave());
    EXPECT_FALSE(std::filesystem::exists(KeyBindsPath()));
}

TEST_F(KeyBindingsTest, LoadSaveAndQuitRaiseTheEvents)
{
    WriteBindings({{"W", "MoveForwards"}});
    int loaded = 0;
    int saved = 0;
    // Subscribed before StartInput, since the load and the first save both happen inside it.
    auto onLoaded = InputManager::OnLoadedKeyBinds().Add([&] { ++loaded; });
    auto onSaved = InputManager::OnSavedKeyBinds().Add([&] { ++saved; });
    InputManager* input = StartInput();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(saved, 1);
    // Quitting saves what the controls changed.
    input->SetBinding(ToCode(KeyCode::K), Actions::Jump, true);
    SceneRegistry::Get().NotifyApplicationQuit();
    // One save came from start-up and the second from quitting, with no call to SaveKeyBinds here.
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(SavedFile()["actionKeyBinds"]["K"], "Jump");
}

} // namespace
} // namespace km
