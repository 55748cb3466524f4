/*
 * Holds the callbacks through which actions and doors reach the player's control, the user
 * interface and the magic system, and wraps most of them in functions that do nothing or answer
 * false while the slot is empty. The three spell hooks have no wrapper, so their callers must test
 * them before the call, since calling an empty std::function throws. Reset and ListHooks each name
 * every slot by hand, so a new hook has to be added to both.
 */
#include "scene/actions/ActionServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<void(int32_t)> ActionServices::LookAtInteriorLock;
std::function<bool()> ActionServices::HasMoveAction;
std::function<void(float)> ActionServices::FreezeMotor;
std::function<bool()> ActionServices::PlayerTeleportedIntoDungeon;
std::function<void(int32_t)> ActionServices::ShowTextBox;
std::function<void(const InputBoxRequest&, std::function<void(const std::string&)>)> ActionServices::ShowInputBox;
std::function<void(const std::vector<TextFile::Token>&, float)> ActionServices::AddHUDTokens;
std::function<void(const std::string&)> ActionServices::PopupMessage;
std::function<bool(int32_t, SpellTrapSettings&)> ActionServices::GetSpellTrapSettings;
std::function<void(int32_t, bool)> ActionServices::ReadySpellOnPlayer;
std::function<bool(const SpellTrapSettings&, const Vector3&, const Vector3&)> ActionServices::LaunchSpellMissile;

void ActionServices::ShowLock(int32_t lockValue)
{
    if (LookAtInteriorLock)
        LookAtInteriorLock(lockValue);
}

bool ActionServices::IsMoveActionHeld()
{
    // The slot is tested first, and the short circuit keeps an empty one from being called.
    return HasMoveAction && HasMoveAction();
}

void ActionServices::FreezePlayerMotor(float seconds)
{
    if (FreezeMotor)
        FreezeMotor(seconds);
}

bool ActionServices::TeleportedIntoDungeon()
{
    return PlayerTeleportedIntoDungeon && PlayerTeleportedIntoDungeon();
}

void ActionServices::ShowText(int32_t textId)
{
    if (ShowTextBox)
        ShowTextBox(textId);
}

// The callback is moved on to the hook. With no hook it is dropped and never runs, so whatever
// waits for the input simply does not happen.
void ActionServices::ShowInput(const InputBoxRequest& request, std::function<void(const std::string&)> onInput)
{
    if (ShowInputBox)
        ShowInputBox(request, std::move(onInput));
}

// The delay is in seconds and is passed on as it is; nothing is queued here, so text sent while
// the slot is empty is lost.
void ActionServices::AddHUDText(const std::vector<TextFile::Token>& tokens, float delay)
{
    if (AddHUDTokens)
        AddHUDTokens(tokens, delay);
}

void ActionServices::Popup(const std::string& text)
{
    if (PopupMessage)
        PopupMessage(text);
}

void ActionServices::Reset()
{
    LookAtInteriorLock = nullptr;
    HasMoveAction = nullptr;
    FreezeMotor = nullptr;
    PlayerTeleportedIntoDungeon = nullptr;
    ShowTextBox = nullptr;
    ShowInputBox = nullptr;
    AddHUDTokens = nullptr;
    PopupMessage = nullptr;
    GetSpellTrapSettings = nullptr;
    ReadySpellOnPlayer = nullptr;
    LaunchSpellMissile = nullptr;
}

// The names are written out as strings, so renaming a hook means changing its text here too.
void ActionServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("LookAtInteriorLock", LookAtInteriorLock);
    ledger.Add("HasMoveAction", HasMoveAction);
    ledger.Add("FreezeMotor", FreezeMotor);
    ledger.Add("PlayerTeleportedIntoDungeon", PlayerTeleportedIntoDungeon);
    ledger.Add("ShowTextBox", ShowTextBox);
    ledger.Add("ShowInputBox", ShowInputBox);
    ledger.Add("AddHUDTokens", AddHUDTokens);
    ledger.Add("PopupMessage", PopupMessage);
    ledger.Add("GetSpellTrapSettings", GetSpellTrapSettings);
    ledger.Add("ReadySpellOnPlayer", ReadySpellOnPlayer);
    ledger.Add("LaunchSpellMissile", LaunchSpellMissile);
}

} // namespace km
