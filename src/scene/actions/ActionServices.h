#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// The settings of a standard spell as a spell trap casts it.
struct SpellTrapSettings
{
    // The bundle's target type.
    enum class TargetTypes : int32_t
    {
        None = 0,
        CasterOnly = 1,
        ByTouch = 2,
        SingleTargetAtRange = 4,
        AreaAroundCaster = 8,
        AreaAtRange = 16,
    };

    TargetTypes TargetType = TargetTypes::None;
    // The bundle's element (fire, cold, poison, shock, magic ...), as the
    // magic system numbers them.
    int32_t ElementType = 0;
};

// What a riddle's input box looks like.
struct InputBoxRequest
{
    int32_t textId = 0; // the classic text shown as the prompt
    int32_t maxCharacters = 20;
    std::string label = " > ";
    bool useParchmentBackground = false;
    bool showAtTopOfScreen = true;
    bool allowIME = true;
    bool dimBackground = false;
};

// What action objects and doors ask of the player's control, of the user
// interface and of the magic system above them. Each registers its part at
// start-up. With nothing registered: no lock text and no move action held
// (so walk-on plates never fire), the motor is never frozen, the player
// never arrived by teleport, nothing is shown and no riddle is ever
// answered, and spell traps cast nothing.
struct ActionServices
{
    // --- the player's control and interaction ---
    // Shows the lock of an interior door mid-screen for a moment.
    static std::function<void(int32_t lockValue)> LookAtInteriorLock;
    // One of MoveForwards, MoveBackwards, MoveLeft or MoveRight is in this
    // frame's action list.
    static std::function<bool()> HasMoveAction;
    // Stops the player's motor for the seconds.
    static std::function<void(float seconds)> FreezeMotor;
    // The player entered the current dungeon by teleport.
    static std::function<bool()> PlayerTeleportedIntoDungeon;

    // --- the user interface ---
    // A message box of a classic text, closed by a click anywhere, the
    // screen behind it left undimmed.
    static std::function<void(int32_t textId)> ShowTextBox;
    // A one-line input box; `onInput` gets the text when the player ends
    // the input.
    static std::function<void(const InputBoxRequest& request, std::function<void(const std::string&)> onInput)>
        ShowInputBox;
    // Token text for the HUD's popup text, shown after `delay` seconds.
    static std::function<void(const std::vector<TextFile::Token>& tokens, float delay)> AddHUDTokens;
    // A line of HUD popup text.
    static std::function<void(const std::string& text)> PopupMessage;

    // --- the magic system ---
    // The bundle settings of the standard spell `spellId`; false when the
    // spell is absent or cannot be converted.
    static std::function<bool(int32_t spellId, SpellTrapSettings& settings)> GetSpellTrapSettings;
    // Readies the standard spell on the player.
    static std::function<void(int32_t spellId, bool noSpellPointCost)> ReadySpellOnPlayer;
    // Launches a missile of the settings' element carrying a bundle of the
    // settings with no caster; false when the element has no missile.
    static std::function<bool(const SpellTrapSettings& settings, const Vector3& aimPosition,
                              const Vector3& aimDirection)>
        LaunchSpellMissile;

    // The registered answers, or the defaults above.
    static void ShowLock(int32_t lockValue);
    static bool IsMoveActionHeld();
    static void FreezePlayerMotor(float seconds);
    static bool TeleportedIntoDungeon();
    static void ShowText(int32_t textId);
    static void ShowInput(const InputBoxRequest& request, std::function<void(const std::string&)> onInput);
    static void AddHUDText(const std::vector<TextFile::Token>& tokens, float delay);
    static void Popup(const std::string& text);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
