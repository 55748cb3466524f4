/*
 * Plays the developer console in a running game scene and checks both what it prints and what
 * changes in the game. Each test first arrives from a classic save with the console setting on or
 * off, then works the console through reported key presses or ToggleConsole. Commands typed in a
 * test go through the UI component's submit handler, and their answers are read from the tail of
 * its output text.
 */
#include "GameSceneFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "ui/console/ConsoleController.h"
#include "ui/console/ConsoleObject.h"
#include "ui/console/ConsoleUI.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

// The developer console in the running game: its key, the pause, and the
// built-in commands reaching their owners.
class ConsoleWiringTest : public fixtures::GameSceneFixture
{
protected:
    bool ArriveFromTheClassicSave(bool consoleOn = true)
    {
        // Both values are written before Arrive, so they are in place when the scene comes up.
        KorvanmereCore::Settings().SetMirrex_GameConsole(consoleOn);
        CommandLine::Current().startMethod = "classic:0";
        return Arrive();
    }

    static ConsoleUI* UI()
    {
        // Looked up afresh on each call; null without the object, and the helpers below
        // dereference the result unchecked.
        SceneObject* object = SceneObject::Find(ConsoleObject::objectName);
        return object ? object->GetComponent<ConsoleUI>() : nullptr;
    }

    static void PressKey(KeyCode key)
    {
        // One frame sees the key down and one sees it up, so a second call counts as a new press.
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(1);
    }

    // Submits the line as typed into the window; the last output line.
    static std::string Type(const std::string& line)
    {
        UI()->OnSubmit(line);
        const std::string& text = UI()->OutputText();
        return text.substr(text.rfind('\n') + 1);
    }

    static std::string LastLines(int32_t count)
    {
        // Steps back one newline per line wanted: for "a\nb\nc" and a count of 2 it stops at index
        // 1 and returns "b\nc". With too few newlines rfind gives npos, and npos + 1 wraps to 0,
        // so the whole text comes back.
        const std::string& text = UI()->OutputText();
        size_t at = text.size();
        for (int32_t i = 0; i < count && at != std::string::npos && at > 0; ++i)
            at = text.rfind('\n', at - 1);
        return text.substr(at + 1);
    }
};

TEST_F(ConsoleWiringTest, TheBackQuoteOpensAPausingConsoleWhoseCommandsReachTheGame)
{
    ASSERT_TRUE(ArriveFromTheClassicSave());
    // Every library's command set was handed in (QUIT, HELP and LOAD among them).
    EXPECT_TRUE(log.Contains("DefaultCommands: 78 commands registered"));
    ASSERT_NE(UI(), nullptr);
    ASSERT_FALSE(UI()->isConsoleOpen());
    ASSERT_FALSE(GameManager::IsGamePaused());

    PressKey(KeyCode::BackQuote);
    ASSERT_TRUE(UI()->isConsoleOpen());
    EXPECT_TRUE(GameManager::IsGamePaused());

    PlayerEntity& player = *PlayerEntity::Current();
    const int32_t gold = player.GoldPieces();
    EXPECT_EQ(Type("tgm"), "Godmode enabled: True");
    EXPECT_TRUE(player.GodMode());
    EXPECT_EQ(Type("add gold 250"), "Added 250 gold pieces");
    EXPECT_EQ(player.GoldPieces(), gold + 250);
    // The command reports success although the level stops at 30, not 99.
    EXPECT_EQ(Type("setlevel 99"), "Finished");
    EXPECT_EQ(player.Level(), 30);
    EXPECT_EQ(Type("tele2pixel 0 0"), "Invalid Coordinates");
    EXPECT_EQ(Type("print_crimecommitted"), "None");
    EXPECT_EQ(Type("startquest HGBARROW"), "Started quest 'The Barrow Ward'");
    EXPECT_EQ(QuestMachine::Instance()->FindQuests("HGBARROW").size(), 1u);
    EXPECT_EQ(Type("showbankwindow"), "Finished");
    EXPECT_NE(dynamic_cast<KorvanmereBankingWindow*>(Top()), nullptr);
    // The bank window must go before the closing key press, as the key is ignored under a window.
    Windows().PopWindow();
    Type("help tgm");
    EXPECT_EQ(LastLines(3), "<b>tgm Command</b>\r\n    <b>Description:</b> Toggle god mode\r\n    <b>Usage:</b> tgm");
    EXPECT_EQ(Type("foo"), "Command FOO not found.");

    PressKey(KeyCode::BackQuote);
    EXPECT_FALSE(UI()->isConsoleOpen());
    EXPECT_FALSE(GameManager::IsGamePaused());
}

TEST_F(ConsoleWiringTest, TheKeyDoesNothingWithTheSettingOffOrAWindowOnTop)
{
    ASSERT_TRUE(ArriveFromTheClassicSave(false));
    PressKey(KeyCode::BackQuote);
    EXPECT_FALSE(UI()->isConsoleOpen());

    KorvanmereCore::Settings().SetMirrex_GameConsole(true);
    // Run through the database directly, because the console itself is still closed.
    ConsoleCommandsDatabase::ExecuteCommand("showbankwindow", {});
    Frames(2);
    PressKey(KeyCode::BackQuote);
    EXPECT_FALSE(UI()->isConsoleOpen());
    Windows().PopWindow();
    Frames(2);
    PressKey(KeyCode::BackQuote);
    EXPECT_TRUE(UI()->isConsoleOpen());
}

TEST_F(ConsoleWiringTest, ClosingKeepsAPauseThatHeldBeforeOpening)
{
    ASSERT_TRUE(ArriveFromTheClassicSave());
    GameManager::Instance()->PauseGame(true);
    UI()->ToggleConsole(true);
    ASSERT_TRUE(UI()->isConsoleOpen());
    // The same call with the same argument now closes the console.
    UI()->ToggleConsole(true);
    EXPECT_FALSE(UI()->isConsoleOpen());
    EXPECT_TRUE(GameManager::IsGamePaused());
    // Releasing the earlier pause must leave the game running, which shows that the console kept
    // none of its own.
    GameManager::Instance()->PauseGame(false);
    EXPECT_FALSE(GameManager::IsGamePaused());
}

} // namespace
} // namespace km
