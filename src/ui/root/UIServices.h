#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class HookLedger;
class ISpellIconCollection;
class IUserInterfaceManager;
class IUserInterfaceWindow;
class Panel;

// What the interface asks of player control (the screen fade, filled by the
// interface's registration from the fade on the UI root's object, and
// player activation) and of the rules (the player's notebook), each of
// which registers its part when it exists. With nothing registered no fade
// is ever in progress (nothing to clear), the HUD's panel is nobody's fade
// target, resuming the game gives the world no click delay, the HUD's popup
// lines reach no notebook (they are dropped), a colour-picker button
// opens no picker (its click says so in the log, once), and the UI
// messages find the game as each hook below says.
struct UIServices
{
    // --- the screen fade (player control) ---
    static std::function<bool()> FadeInProgress;
    // Makes the fade panel clear at once and stops any fade.
    static std::function<void()> ClearFade;
    // The panel the fade acts on (the HUD's parent panel).
    static std::function<void(Panel* target)> SetFadeTarget;

    // --- player activation (player control) ---
    // A click in the world activates nothing for `delay` seconds (0 to 1).
    static std::function<void(float delay)> SetClickDelay;

    // --- the player's notebook (rules) ---
    // Keeps a line of HUD popup text among the notebook's messages.
    static std::function<void(const std::string& message)> AddNotebookMessage;

    // --- the colour picker (settings windows) ---
    // A new picker window that edits the button's background colour, to be
    // pushed on `manager` over `previous`.
    static std::function<std::shared_ptr<IUserInterfaceWindow>(
        IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous, Button& button)>
        CreateColorPicker;
    // The post-processing effects window that the UI root makes with itself
    // and keeps (without it the pause menu's effects entry opens nothing).
    static std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager* manager)>
        CreateGameEffectsConfigWindow;

    // --- what the UI messages ask of the game (each answers as noted
    //     while nothing is registered) ---
    // The player's career takes damage from sunlight (rules; false).
    static std::function<bool()> PlayerTakesSunlightDamage;
    // A racial override effect allows fast travel / the start of a rest
    // (magic; true: no override).
    static std::function<bool()> RacialOverrideAllowsFastTravel;
    static std::function<bool()> RacialOverrideAllowsRest;
    // The contracted-message tokens of each disease whose incubation is
    // over, and whether a poison is active (magic; none and false).
    static std::function<std::vector<std::vector<TextFile::Token>>()> ContractedDiseaseMessages;
    static std::function<bool()> HasActivePoison;
    // The player's items hold a spellbook (rules; false).
    static std::function<bool()> PlayerHasSpellbook;
    // Refreshes the use-magic-item window's list and gives its count (windows; 0).
    static std::function<int32_t()> UpdateUsableMagicItems;
    // Sets the player entity's enemy alert (rules; nothing).
    static std::function<void(bool alert)> SetEnemyAlert;
    // Makes a pending quest reward offer now; true when there was one (quests; false).
    static std::function<bool()> GivePendingOffer;
    // The motor's rest ground check passes (player; true).
    static std::function<bool()> StartRestGroundedCheck;
    // The player is swimming (player; false).
    static std::function<bool()> PlayerIsSwimming;
    // The first-person spell-cast animation plays (player; false).
    static std::function<bool()> IsPlayingCastAnimation;
    // The path of a replacement movie for a classic movie name (mods; false).
    static std::function<bool(const std::string& movieName, std::string& path)> TryImportMovie;
    // The bytes of a font file that an enabled mod holds under that file
    // name ("FONT0000-SDF.otf"), the last loaded mod first (mods; false: the
    // fonts come from the Fonts folder only).
    static std::function<bool(const std::string& fileName, std::vector<uint8_t>& bytes)> TryImportFont;
    // Dresses a button in the replacement texture of that name, its label
    // tuned by the texture's sidecar (mods; without it windows take a plain
    // replacement texture, else their colour). False when there is none.
    static std::function<bool(Button& button, const std::string& textureName)> TryCustomizeButton;
    // The game-setup wizard and the demo class questions window (windows;
    // without them the message is logged and dropped).
    static std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager* manager)> CreateSetupGameWizard;
    static std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager* manager)>
        CreateDemoClassQuestions;

    // --- the setup wizard's mods (mods; without them the Mods button logs
    //     "No mod list window" and Play finds no mod manager) ---
    // The mod list window that the Mods button pushes.
    static std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager* manager)> CreateModListWindow;
    // Whether the game's version satisfies a mod: yes, no, or unknown (its
    // required version could not be read).
    enum class GameVersionCheck
    {
        Yes,
        No,
        Unknown,
    };
    struct ModVersionCheck
    {
        std::string title;
        GameVersionCheck satisfied = GameVersionCheck::Yes;
    };
    // Each enabled mod, in list order; nothing when there is no mod manager.
    static std::function<std::optional<std::vector<ModVersionCheck>>()> ModGameVersionChecks;

    // Sets the journal window's display mode: the notebook, or the active
    // quests (windows; without it the journal opens as it is).
    static std::function<void(IUserInterfaceWindow& journal, bool notebook)> SetJournalDisplayMode;

    // --- the spell icons (windows; without it the root has no collection
    //     and every spell icon is none) ---
    // Makes the run's one spell icon collection, on the root's first read.
    static std::function<std::shared_ptr<ISpellIconCollection>()> CreateSpellIconCollection;

    // The registered answers, or nothing when nothing is registered.
    static bool IsFadeInProgress();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
