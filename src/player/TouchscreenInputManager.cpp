/*
 * Keeps the state of the on-screen controls in one function-local table that the static calls
 * share. Writers store into it on any platform, while GetKey and GetAxis make the mobile check as
 * they read, so values stored earlier show once the check passes. Presses that several holders may
 * share go through HoldKey, which counts them and hands the outcome to SetKey. TriggerAction is
 * one such holder, driven by a routine across two frame ends.
 */
#include "player/TouchscreenInputManager.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "engine/Preferences.h"
#include "engine/routine/Waits.h"
#include "player/InputManager.h"

#include <array>
#include <bitset>

namespace km {

namespace {

struct TouchTables
{
    std::bitset<KeyCodeCount> keys;
    // Indexed by the code's distance from startingAxisKeyCode, with room for two codes per axis.
    std::bitset<KeyCodeTexts::numAxes * 2> axisKeys;
    std::array<float, KeyBindings::AxisActionCount> axes{};
    bool debugInEditor = false;
    bool inKorvanmereGUI = false;
    float sensitivity = 1.0f;
    std::optional<Vector2> lookDrag;
    // How many holders hold each code (HoldKey).
    std::array<int16_t, KeyCodeCount> holders{};
};

TouchTables& Tables()
{
    static TouchTables tables;
    return tables;
}

int32_t BindingOf(KeyBindings::Actions action)
{
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->GetBinding(action) : 0;
}

Routine TriggerRoutine(KeyBindings::Actions action)
{
    co_await WaitForEndOfFrame{};
    // Looked up once and kept across the wait, so the release reaches the pressed key even if the
    // action is rebound in between.
    const int32_t code = BindingOf(action);
    TouchscreenInputManager::HoldKey(code, true);
    // The press came at the end of one frame; waiting for the next end lets one full round of
    // updates see it.
    co_await WaitForEndOfFrame{};
    TouchscreenInputManager::HoldKey(code, false);
}

} // namespace

void TouchscreenInputManager::SetKey(int32_t key, bool pressed)
{
    // Converted before the range tests, so 350 is stored under 330. GetKey does not convert and
    // has to be asked for the shared code.
    key = KeyCodeTexts::ConvertJoystickButtonKeyCode(key);
    auto& tables = Tables();
    if (key >= 0 && key < KeyCodeCount)
        tables.keys[static_cast<size_t>(key)] = pressed;
    else if (KeyCodeTexts::IsAxisKeyCode(key))
        tables.axisKeys[static_cast<size_t>(key - KeyCodeTexts::startingAxisKeyCode)] = pressed;
}

bool TouchscreenInputManager::GetKey(int32_t key)
{
    if (!isMobilePlatform())
        return false;
    const auto& tables = Tables();
    if (key >= 0 && key < KeyCodeCount)
        return tables.keys[static_cast<size_t>(key)];
    if (KeyCodeTexts::IsAxisKeyCode(key))
        return tables.axisKeys[static_cast<size_t>(key - KeyCodeTexts::startingAxisKeyCode)];
    return false;
}

void TouchscreenInputManager::HoldKey(int32_t key, bool pressed)
{
    const int32_t code = KeyCodeTexts::ConvertJoystickButtonKeyCode(key);
    if (code < 0 || code >= KeyCodeCount)
    {
        // Axis codes have no holder count, so the latest call decides; SetKey drops a code outside
        // both tables.
        SetKey(key, pressed);
        return;
    }
    int16_t& count = Tables().holders[static_cast<size_t>(code)];
    // Two presses give 2; the first release leaves 1 and the key stays down, the second gives 0
    // and frees it. A release at 0 stays at 0, so one arriving after ReleaseAll does not cancel a
    // later press.
    count = static_cast<int16_t>(pressed ? count + 1 : (count > 0 ? count - 1 : 0));
    SetKey(code, count > 0);
}

void TouchscreenInputManager::SetAxis(AxisActions action, float value)
{
    const auto i = static_cast<size_t>(action);
    if (i < Tables().axes.size())
        Tables().axes[i] = value;
}

float TouchscreenInputManager::GetAxis(AxisActions action)
{
    const auto i = static_cast<size_t>(action);
    if (!isMobilePlatform() || i >= Tables().axes.size())
        return 0.0f;
    return Tables().axes[i];
}

void TouchscreenInputManager::TriggerAction(Actions action)
{
    if (RoutineManager* host = RoutineManager::Instance())
        host->StartRoutine(TriggerRoutine(action));
}

void TouchscreenInputManager::ReleaseAll()
{
    auto& tables = Tables();
    tables.keys.reset();
    tables.axisKeys.reset();
    tables.axes.fill(0.0f);
    // The counts must go with the key states: one left over would keep the next holder's release
    // from freeing the key.
    tables.holders.fill(0);
    tables.lookDrag.reset();
}

bool TouchscreenInputManager::IsTouchscreenInputEnabled()
{
    return Preferences::GetInt(touchscreenInputEnabledKey, 1) == 1;
}

void TouchscreenInputManager::SetIsTouchscreenInputEnabled(bool value)
{
    Preferences::SetInt(touchscreenInputEnabledKey, value ? 1 : 0);
    Preferences::Save();
}

bool TouchscreenInputManager::isMobilePlatform()
{
    return KorvanmereCoreApplication::IsMobilePlatform() || Tables().debugInEditor;
}

void TouchscreenInputManager::SetDebugInEditor(bool value) { Tables().debugInEditor = value; }
bool TouchscreenInputManager::IsInKorvanmereGUI() { return Tables().inKorvanmereGUI; }
void TouchscreenInputManager::SetIsInKorvanmereGUI(bool value) { Tables().inKorvanmereGUI = value; }

bool TouchscreenInputManager::IsTouchscreenActive()
{
    return IsTouchscreenInputEnabled() && isMobilePlatform() && !IsInKorvanmereGUI();
}

bool TouchscreenInputManager::IsTouchscreenTouched()
{
    if (!IsTouchscreenActive())
        return false;
    const auto& tables = Tables();
    for (const float v : tables.axes)
        if (v != 0.0f)
            return true;
    return tables.keys.any() || tables.axisKeys.any();
}

float TouchscreenInputManager::TouchscreenSensitivity() { return Tables().sensitivity; }
void TouchscreenInputManager::SetTouchscreenSensitivity(float value) { Tables().sensitivity = value; }
std::optional<Vector2> TouchscreenInputManager::MouseLookJoystickDelta() { return Tables().lookDrag; }
void TouchscreenInputManager::SetMouseLookJoystickDelta(std::optional<Vector2> delta) { Tables().lookDrag = delta; }

// Also puts the sensitivity back to 1 and drops both flags, which ReleaseAll leaves alone; the
// saved preference stays.
void TouchscreenInputManager::Reset() { Tables() = TouchTables{}; }

} // namespace km
