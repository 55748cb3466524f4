/*
 * Checks how KorvanmereShortcut turns a dialog button into a key sequence, first with small tables
 * written by the test and then with the shipped one. Each test puts a table in place through the
 * fixture, which replaces the text manager, and then asks for bindings while a log capture records
 * complaints. Bindings outlive the text manager, so a table put in place after the first lookup
 * shows up only after a reset.
 */
#include "../UIFixture.h"

#include "engine/input/KeyCode.h"
#include "fixtures/LogCapture.h"
#include "player/KeyBindings.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereShortcut.h"

#include <map>
#include <set>

namespace km {
namespace {

using Buttons = KorvanmereShortcut::Buttons;
using Mods = HotkeySequence::KeyModifiers;

// The "DialogShortcuts" table in the Text folder, read by the scene's text manager.
class KorvanmereShortcutTest : public fixtures::UIFixture
{
protected:
    // The file is written before the manager is replaced, so the new manager finds the new text.
    // Destroy is followed by a frame so that the old manager is gone before Instance() is asked
    // again; otherwise that call could hand back the old one with the earlier table.
    void UseTable(const std::string& text)
    {
        WriteFile(Assets() / "Text" / "DialogShortcuts.txt", text);
        if (TextManager::HasInstance())
        {
            SceneObject::Destroy(&TextManager::Instance()->sceneObject());
            Frame();
        }
        TextManager::Instance();
    }

    // Matches whole messages, so an expected text has to be given complete, and repeats are
    // counted, which a plain Contains would not show.
    static int Count(const fixtures::LogCapture& log, const std::string& text)
    {
        int count = 0;
        for (const auto& entry : log.Entries())
            count += entry.message == text ? 1 : 0;
        return count;
    }
};

TEST_F(KorvanmereShortcutTest, ButtonsFindTheirEntryOnceAndAMissingEntryIsLoggedOncePerRun)
{
    EXPECT_EQ(KorvanmereShortcut::ButtonCount, 240);
    EXPECT_EQ(KorvanmereShortcut::ButtonName(Buttons::InventoryExit), "InventoryExit");
    EXPECT_EQ(KorvanmereShortcut::ButtonFromName("ExtAutomapMaxZoom2"), Buttons::ExtAutomapMaxZoom2);
    EXPECT_EQ(static_cast<int32_t>(Buttons::ExtAutomapMaxZoom2), 239);

    UseTable("schema: *key, $text\n"
             "Yes, \"Alpha1\"\n"
             "OK, \"Alpha1\"\n"
             "No, \"LeftShift-F7\"\n"
             "Cancel, \"None\"\n"
             "Reject, \"Ctrl-Nope\"\n");
    fixtures::LogCapture log;
    const struct
    {
        Buttons button;
        HotkeySequence expected;
    } cases[] = {
        {Buttons::Yes, HotkeySequence(static_cast<int32_t>(KeyCode::Alpha1), Mods::None)},
        {Buttons::OK, HotkeySequence(static_cast<int32_t>(KeyCode::Alpha1), Mods::None)}, // one key, two buttons
        {Buttons::No, HotkeySequence(static_cast<int32_t>(KeyCode::F7), Mods::LeftShift)},
        {Buttons::Cancel, HotkeySequence::None},
        {Buttons::Reject, HotkeySequence::None}, // a text that does not read
        {Buttons::Pause, HotkeySequence::None},  // no entry
        {Buttons::None, HotkeySequence::None},
    };
    // Three rounds ask for the same buttons again, so a missing entry that was logged at each
    // lookup would give a count of 3 below instead of 1.
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(KorvanmereShortcut::GetBinding(c.button), c.expected) << KorvanmereShortcut::ButtonName(c.button);
    EXPECT_EQ(Count(log, "DialogShortcuts: no Pause entry"), 1);
    EXPECT_EQ(Count(log, "DialogShortcuts: no Yes entry"), 0);
    EXPECT_EQ(Count(log, "DialogShortcuts: no None entry"), 0);

    // The table is read once a run: a new table changes nothing until the next.
    UseTable("schema: *key, $text\nYes, \"Alpha9\"\n");
    EXPECT_EQ(KorvanmereShortcut::GetBinding(Buttons::Yes).keyCode(), static_cast<int32_t>(KeyCode::Alpha1));
    KorvanmereShortcut::Reset();
    EXPECT_EQ(KorvanmereShortcut::GetBinding(Buttons::Yes).keyCode(), static_cast<int32_t>(KeyCode::Alpha9));
}

TEST_F(KorvanmereShortcutTest, TheShippedTableBindsEveryButtonToAKeyNoActionUsesAndNoWindowTwice)
{
    UseTable(ReadFile(SourceAsset("Text") / "DialogShortcuts.txt"));
    fixtures::LogCapture log;
    // Key codes go in without modifiers, so a shortcut such as Ctrl plus an action's key counts as
    // a clash too.
    std::set<int32_t> actionKeys;
    for (const KeyBindings::DefaultBinding& binding : KeyBindings::DefaultBindings())
        actionKeys.insert(static_cast<int32_t>(binding.key));

    // The buttons one screen shows at once, by the start of their names.
    const std::vector<std::vector<std::string>> screens = {
        {"Pause", "LargeHUDToggle", "HUDToggle", "ToggleRetroPP", "Debugger"},
        {"GameSetup"}, {"MainMenu"}, {"Options"}, {"Rest"}, {"Transport"}, {"TravelMap"}, {"Talk"},
        {"Spellbook"}, {"TravelBegin", "TravelExit", "TravelSpeed", "TravelTransport", "TravelInn"},
        {"CharacterSheet"}, {"History"}, {"Journal"}, {"Inventory"}, {"Merchant"}, {"Trade"}, {"Tavern"},
        {"GuildsJoin", "GuildsTalk", "GuildsExit", "GuildsGetQuest", "GuildsTraining"}, {"Witches"},
        {"SpellMaker"}, {"Automap"}, {"ExtAutomap"},
    };
    std::vector<std::map<std::string, std::string>> taken(screens.size()); // sequence -> button
    for (int32_t i = 1; i < KorvanmereShortcut::ButtonCount; ++i)
    {
        const auto button = static_cast<Buttons>(i);
        const std::string name(KorvanmereShortcut::ButtonName(button));
        const HotkeySequence sequence = KorvanmereShortcut::GetBinding(button);
        EXPECT_NE(sequence, HotkeySequence::None) << name;
        EXPECT_FALSE(actionKeys.contains(sequence.keyCode())) << name << " takes an action's key";
        // Within one screen no prefix may begin another, since a name matching both would be
        // entered twice and reported as sharing with itself. ExtAutomapMaxZoom2 matches ExtAutomap
        // but not Automap, because the match is at the start of the name.
        for (size_t s = 0; s < screens.size(); ++s)
            for (const std::string& prefix : screens[s])
                if (name.starts_with(prefix))
                {
                    const auto [at, fresh] = taken[s].emplace(sequence.ToString(), name);
                    EXPECT_TRUE(fresh) << name << " and " << at->second << " share " << at->first;
                }
    }
    EXPECT_EQ(KorvanmereShortcut::GetBinding(Buttons::Pause), HotkeySequence(static_cast<int32_t>(KeyCode::Pause), Mods::None));
    // By now the loop has looked up the buttons from 1 to 239, so a gap in the table or an
    // unreadable key would have been logged.
    EXPECT_FALSE(log.Contains("DialogShortcuts: no"));
    EXPECT_FALSE(log.Contains("Failed parsing hotkey"));
}

} // namespace
} // namespace km
