#include "player/TouchscreenInputManager.h"

#include "engine/Preferences.h"

#include <array>
#include <bitset>

namespace km {

namespace {

struct TouchTables
{
    std::bitset<KeyCodeCount> keys;
    std::bitset<KeyCodeTexts::numAxes * 2> axisKeys;
    std::array<float, KeyBindings::AxisActionCount> axes{};
};

TouchTables& Tables()
{
    static TouchTables tables;
    return tables;
}

} // namespace

bool TouchscreenInputManager::GetPollKey(int32_t key)
{
    const auto& tables = Tables();
    if (key > 0 && key < KeyCodeCount)
        return tables.keys[static_cast<size_t>(key)];
    if (KeyCodeTexts::IsAxisKeyCode(key))
        return tables.axisKeys[static_cast<size_t>(key - KeyCodeTexts::startingAxisKeyCode)];
    return false;
}

void TouchscreenInputManager::SetPollKey(int32_t key, bool down)
{
    key = KeyCodeTexts::ConvertJoystickButtonKeyCode(key);
    auto& tables = Tables();
    if (key > 0 && key < KeyCodeCount)
        tables.keys[static_cast<size_t>(key)] = down;
    else if (KeyCodeTexts::IsAxisKeyCode(key))
        tables.axisKeys[static_cast<size_t>(key - KeyCodeTexts::startingAxisKeyCode)] = down;
}

float TouchscreenInputManager::GetAxis(KeyBindings::AxisActions action)
{
    const auto i = static_cast<size_t>(action);
    return i < Tables().axes.size() ? Tables().axes[i] : 0.0f;
}

void TouchscreenInputManager::SetAxis(KeyBindings::AxisActions action, float value)
{
    const auto i = static_cast<size_t>(action);
    if (i < Tables().axes.size())
        Tables().axes[i] = value;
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

void TouchscreenInputManager::Reset() { Tables() = TouchTables{}; }

} // namespace km
