/*
 * Keeps the game's key, axis and controller UI bindings and answers lookups in both directions.
 * The source tables run from key or axis name to action; UpdateBindingCache derives from them the
 * effective keys, the primary and secondary pairs, the bound combinations and the cached axis and
 * button names. ApplyKeyBindData fills the source tables from a file record, ResetDefaults(true)
 * then fills the gaps, and MakeKeyBindData turns the tables back into texts. The setters change
 * source tables and at most one action's pair, so UpdateBindingCache must run before the other
 * derived tables reflect a change.
 */
#include "player/KeyBindings.h"

#include "classic_data/files/TextCase.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using Actions = KeyBindings::Actions;
using AxisActions = KeyBindings::AxisActions;
using JoystickUIActions = KeyBindings::JoystickUIActions;

// Indexed by the enumeration's value, so the order must match that of Actions. These spellings
// also go into the key-bindings file: a renamed entry makes existing files carry an unknown
// action.
constexpr std::array<std::string_view, KeyBindings::ActionCount> ActionNames{
    "Escape",      "ToggleConsole", "MoveForwards",   "MoveBackwards", "TurnLeft",
    "MoveLeft",    "TurnRight",     "MoveRight",      "FloatUp",       "FloatDown",
    "Jump",        "Crouch",        "Slide",          "Run",           "Rest",
    "Transport",   "StealMode",     "GrabMode",       "InfoMode",      "TalkMode",
    "CastSpell",   "RecastSpell",   "AbortSpell",     "UseMagicItem",  "ReadyWeapon",
    "SwingWeapon", "SwitchHand",    "Status",         "CharacterSheet", "Inventory",
    "ActivateCenterObject", "ActivateCursor", "LookUp", "LookDown",   "CenterView",
    "Sneak",       "LogBook",       "NoteBook",       "AutoMap",       "TravelMap",
    "QuickSave",   "QuickLoad",     "PrintScreen",    "AutoRun",       "ToggleRun",
    "Unknown",     "Custom01",      "Custom02",       "Custom03",      "Custom04",
    "Custom05",    "Custom06",      "Custom07",       "Custom08",      "Custom09",
    "Custom10",
};

constexpr std::array<std::string_view, KeyBindings::AxisActionCount> AxisActionNames{
    "MovementHorizontal", "MovementVertical", "CameraHorizontal", "CameraVertical"};
// Parallel to the names above: CameraHorizontal is at index 2 in both tables, so its default axis
// is "Axis4".
constexpr std::array<std::string_view, KeyBindings::AxisActionCount> DefaultAxisNames{"Axis1", "Axis2", "Axis4",
                                                                                       "Axis5"};

constexpr std::array<std::string_view, KeyBindings::JoystickUIActionCount> JoystickUIActionNames{
    "LeftClick", "RightClick", "MiddleClick", "Back"};
// Parallel to JoystickUIActionNames, so the buttons are not in numerical order: RightClick at
// index 1 gets JoystickButton3 and Back at index 3 gets JoystickButton1.
constexpr std::array<KeyCode, KeyBindings::JoystickUIActionCount> DefaultJoystickUIKeys{
    KeyCode::JoystickButton0, KeyCode::JoystickButton3, KeyCode::JoystickButton2, KeyCode::JoystickButton1};

// Every action except Unknown and Custom01 to Custom10 has one default here. No key and no action
// occurs twice; a repeated key would make a full reset take it away from the earlier action again.
constexpr std::array<KeyBindings::DefaultBinding, 45> Defaults{{
    {Actions::Escape, KeyCode::Escape},
    {Actions::ToggleConsole, KeyCode::BackQuote},
    {Actions::MoveForwards, KeyCode::W},
    {Actions::MoveBackwards, KeyCode::S},
    {Actions::MoveLeft, KeyCode::A},
    {Actions::MoveRight, KeyCode::D},
    {Actions::TurnLeft, KeyCode::LeftArrow},
    {Actions::TurnRight, KeyCode::RightArrow},
    {Actions::FloatUp, KeyCode::PageUp},
    {Actions::FloatDown, KeyCode::PageDown},
    {Actions::Jump, KeyCode::Space},
    {Actions::Crouch, KeyCode::C},
    {Actions::Slide, KeyCode::LeftControl},
    {Actions::Run, KeyCode::LeftShift},
    {Actions::AutoRun, KeyCode::Backslash},
    {Actions::ToggleRun, KeyCode::F12},
    {Actions::Rest, KeyCode::R},
    {Actions::Transport, KeyCode::T},
    {Actions::StealMode, KeyCode::F1},
    {Actions::GrabMode, KeyCode::F2},
    {Actions::InfoMode, KeyCode::F3},
    {Actions::TalkMode, KeyCode::F4},
    {Actions::CastSpell, KeyCode::Backspace},
    {Actions::RecastSpell, KeyCode::Q},
    {Actions::AbortSpell, KeyCode::E},
    {Actions::UseMagicItem, KeyCode::U},
    {Actions::ReadyWeapon, KeyCode::Z},
    {Actions::SwitchHand, KeyCode::H},
    {Actions::Status, KeyCode::I},
    {Actions::CharacterSheet, KeyCode::F5},
    {Actions::Inventory, KeyCode::F6},
    {Actions::ActivateCenterObject, KeyCode::Mouse3},
    {Actions::ActivateCursor, KeyCode::Return},
    {Actions::LookUp, KeyCode::Insert},
    {Actions::LookDown, KeyCode::Delete},
    {Actions::CenterView, KeyCode::Home},
    {Actions::Sneak, KeyCode::LeftAlt},
    {Actions::LogBook, KeyCode::L},
    {Actions::NoteBook, KeyCode::N},
    {Actions::AutoMap, KeyCode::M},
    {Actions::TravelMap, KeyCode::V},
    {Actions::PrintScreen, KeyCode::F8},
    {Actions::QuickSave, KeyCode::F9},
    {Actions::QuickLoad, KeyCode::F11},
    {Actions::SwingWeapon, KeyCode::Y},
}};

// The name of an enumeration value in its table of names; empty outside it.
template <class Enum, size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value)
{
    // A negative value turns into a huge one as size_t, so the single comparison covers both ends
    // of the range.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

// The value whose name matches; none when none does.
template <class Enum, size_t N, class Match>
std::optional<Enum> ValueIn(const std::array<std::string_view, N>& names, std::string_view name, Match match)
{
    for (size_t i = 0; i < N; ++i)
        if (match(names[i], name))
            return static_cast<Enum>(i);
    return std::nullopt;
}

bool Exactly(std::string_view a, std::string_view b) { return a == b; }

// Scans in table order and returns the first match. Without a match the result is a
// value-initialized key: code 0 or an empty axis name, which callers treat as "not bound". The
// decltype of a plain member access is the member's declared type, so the key comes back as a copy
// and not as a reference into the table.
template <class Table, class Value>
auto FirstKeyOf(const Table& table, Value value) -> decltype(table[0].first)
{
    for (const auto& [key, bound] : table)
        if (bound == value)
            return key;
    return {};
}

template <class Table, class Value>
bool HasValue(const Table& table, Value value)
{
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.second == value; });
}

} // namespace

const std::array<KeyBindings::DefaultBinding, 45>& KeyBindings::DefaultBindings() { return Defaults; }

// ------------------------------------------------------------------ names

std::string_view KeyBindings::ActionName(Actions action) { return NameIn(ActionNames, action); }

// Case does not matter here, unlike for axis and controller UI names, which must match exactly:
// "jump" is accepted as an action, "movementvertical" is not accepted as an axis action.
std::optional<Actions> KeyBindings::ActionFromNameIgnoreCase(std::string_view name)
{
    return ValueIn<Actions>(ActionNames, name, TextCase::EqualsIgnoreCase);
}

std::string_view KeyBindings::AxisActionName(AxisActions action) { return NameIn(AxisActionNames, action); }

std::optional<AxisActions> KeyBindings::AxisActionFromName(std::string_view name)
{
    return ValueIn<AxisActions>(AxisActionNames, name, Exactly);
}

std::string_view KeyBindings::JoystickUIActionName(JoystickUIActions action)
{
    return NameIn(JoystickUIActionNames, action);
}

std::optional<JoystickUIActions> KeyBindings::JoystickUIActionFromName(std::string_view name)
{
    return ValueIn<JoystickUIActions>(JoystickUIActionNames, name, Exactly);
}

// ------------------------------------------------------------------ reading

int32_t KeyBindings::GetBinding(Actions action) const
{
    // Takes the numerically lowest key in existingKeyDict, which holds a secondary key only for an
    // action without a primary one. The found flag makes the first match count whatever its value,
    // as 0 is also the answer for "none".
    int32_t lowest = 0;
    bool found = false;
    for (const auto& [key, bound] : existingKeyDict)
        if (bound == action && (!found || key < lowest))
        {
            lowest = key;
            found = true;
        }
    return lowest;
}

// Returns the first key in table order, not the lowest. If an action has primary keys 50 and 30,
// added in that order, this gives 50 while the overload above gives 30.
int32_t KeyBindings::GetBinding(Actions action, bool primary) const
{
    return FirstKeyOf(primary ? actionKeyDict : secondaryActionKeyDict, action);
}

// Lists primary keys only; a secondary key of the action does not appear.
std::vector<int32_t> KeyBindings::GetBindings(Actions action) const
{
    std::vector<int32_t> keys;
    for (const auto& [key, bound] : actionKeyDict)
        if (bound == action)
            keys.push_back(key);
    return keys;
}

Actions KeyBindings::GetActionBoundToKeycode(int32_t keyCode) const
{
    // Secondary keys are found here only if their action has no primary key, because
    // UpdateBindingCache enters no others.
    const Actions* action = existingKeyDict.Find(keyCode);
    return action ? *action : Actions::Unknown;
}

std::string KeyBindings::GetAxisBinding(AxisActions action) const { return FirstKeyOf(axisActionKeyDict, action); }

int32_t KeyBindings::GetJoystickUIBinding(JoystickUIActions action) const { return FirstKeyOf(joystickUIDict, action); }

bool KeyBindings::GetAxisActionInversion(AxisActions action) const
{
    // An action without an entry counts as not inverted.
    const bool* inverted = axisActionInvertDict.Find(action);
    return inverted && *inverted;
}

int32_t KeyBindings::GetSecondaryBinding(int32_t keyCode) const
{
    // 0 stands both for a key without an entry and for one whose partner MapSecondaryBindings has
    // zeroed.
    const int32_t* partner = primarySecondaryKeybindDict.Find(keyCode);
    return partner ? *partner : 0;
}

int32_t KeyBindings::GetDefaultBinding(Actions action)
{
    for (const DefaultBinding& binding : Defaults)
        if (binding.action == action)
            return ToCode(binding.key);
    return 0;
}

std::string KeyBindings::GetDefaultAxisBinding(AxisActions action)
{
    const auto i = static_cast<size_t>(action);
    return i < DefaultAxisNames.size() ? std::string(DefaultAxisNames[i]) : std::string();
}

int32_t KeyBindings::GetDefaultJoystickUIBinding(JoystickUIActions action)
{
    const auto i = static_cast<size_t>(action);
    return i < DefaultJoystickUIKeys.size() ? ToCode(DefaultJoystickUIKeys[i]) : 0;
}

bool KeyBindings::IsBoundCombination(int32_t comboCode) const
{
    return comboCode != 0 &&
           std::find(boundCombinations.begin(), boundCombinations.end(), comboCode) != boundCombinations.end();
}

bool KeyBindings::IsRemovedPrimaryAction(Actions action) const
{
    return std::find(removedPrimaryActions.begin(), removedPrimaryActions.end(), action) !=
           removedPrimaryActions.end();
}

// ------------------------------------------------------------------ changing

void KeyBindings::SetBinding(int32_t code, Actions action, bool primary)
{
    auto& chosen = primary ? actionKeyDict : secondaryActionKeyDict;
    auto& other = primary ? secondaryActionKeyDict : actionKeyDict;
    // A code belongs to one of the two tables at a time, so assigning it as primary takes it away
    // as secondary, and the reverse.
    other.Remove(code);
    // The action's former keys in the chosen table go first, even when the code is 0; passing 0
    // therefore just unbinds the action there.
    ClearBinding(action, primary);
    if (code != 0)
    {
        // An action with a primary key must not stay on the removed list, or a later autofill
        // could refuse it a default once the key is gone.
        if (primary)
            std::erase(removedPrimaryActions, action);
        // Takes the code from whichever action held it. With Jump on Space and Crouch on C,
        // binding Space to Crouch drops C above and Jump's Space here, which leaves Jump without a
        // primary key.
        chosen.Remove(code);
        chosen.Add(code, action);
    }
    // Refreshes this action's pair only. Pairs of an action that just lost the code, and the other
    // derived tables, wait for UpdateBindingCache.
    MapSecondaryBindings(action);
}

// Removes from the source table only. The action is not put on the removed list, so an autofill
// may give it its default key again.
void KeyBindings::ClearBinding(int32_t code, bool primary) { (primary ? actionKeyDict : secondaryActionKeyDict).Remove(code); }

void KeyBindings::ClearBinding(Actions action, bool removePrimary)
{
    (removePrimary ? actionKeyDict : secondaryActionKeyDict).RemoveIf([action](const auto& e) {
        return e.second == action;
    });
}

// Records that an action is to stay without a primary key. TestSetBinding consults the list, so
// autofilling defaults does not bring the key back; the list is also saved with the bindings.
void KeyBindings::AddRemovedPrimaryAction(Actions action)
{
    if (!IsRemovedPrimaryAction(action))
        removedPrimaryActions.push_back(action);
}

void KeyBindings::SetAxisBinding(const std::string& axisName, AxisActions action)
{
    // Both sides are cleared so that the table stays one to one. With "Axis1" on
    // MovementHorizontal and "Axis2" on MovementVertical, binding "Axis2" to MovementHorizontal
    // leaves that single entry and MovementVertical unbound.
    ClearAxisBinding(action);
    axisActionKeyDict.Remove(axisName);
    axisActionKeyDict.Add(axisName, action);
}

void KeyBindings::ClearAxisBinding(std::string_view axisName) { axisActionKeyDict.Remove(axisName); }

void KeyBindings::ClearAxisBinding(AxisActions action)
{
    axisActionKeyDict.RemoveIf([action](const auto& e) { return e.second == action; });
}

void KeyBindings::SetJoystickUIBinding(int32_t code, JoystickUIActions action)
{
    // Keeps buttons and UI actions one to one in the same way: the action gives up its old button
    // and the button its old action. The cached buttons change only with UpdateBindingCache.
    ClearJoystickUIBinding(action);
    joystickUIDict.Remove(code);
    joystickUIDict.Add(code, action);
}

void KeyBindings::ClearJoystickUIBinding(int32_t code) { joystickUIDict.Remove(code); }

void KeyBindings::ClearJoystickUIBinding(JoystickUIActions action)
{
    joystickUIDict.RemoveIf([action](const auto& e) { return e.second == action; });
}

// Stored by action and not by axis name, so the inversion survives binding the action to another
// axis.
void KeyBindings::SetAxisActionInversion(AxisActions action, bool invert) { axisActionInvertDict.Set(action, invert); }

void KeyBindings::SetSecondaryBinding(int32_t primary, int32_t secondary)
{
    // Entered in both directions, so that either key of the pair leads to the other.
    primarySecondaryKeybindDict.Set(primary, secondary);
    primarySecondaryKeybindDict.Set(secondary, primary);
}

// Brings one action's pair in line with the source tables. With both keys bound the pair is
// entered; with one left, the old partnership is dissolved; with none there is no key to look an
// old pair up by, and only the full rebuild removes it.
void KeyBindings::MapSecondaryBindings(Actions action)
{
    const int32_t primary = GetBinding(action, true);
    const int32_t secondary = GetBinding(action, false);
    if (primary != 0 && secondary != 0)
    {
        SetSecondaryBinding(primary, secondary);
        return;
    }
    const int32_t key = primary != 0 ? primary : secondary;
    if (key == 0)
        return;
    if (int32_t* partner = primarySecondaryKeybindDict.Find(key))
    {
        // The partner is copied before its entry is zeroed, as its own entry has to go too. For
        // the pair 32 and 99 with only 32 left, entry 32 becomes 0 and entry 99 is removed.
        const int32_t old = *partner;
        *partner = 0;
        // A key paired with itself is left out, since removing it would delete the entry that was
        // just zeroed.
        if (old != 0 && old != key)
            primarySecondaryKeybindDict.Remove(old);
    }
}

void KeyBindings::TestSetBinding(int32_t code, Actions action, bool primary)
{
    // A code in use in either table is not free: if the file puts Crouch on Space, Jump does not
    // get its default Space and stays as it is.
    if (actionKeyDict.Contains(code) || secondaryActionKeyDict.Contains(code))
        return;
    if (HasValue(primary ? actionKeyDict : secondaryActionKeyDict, action))
        return;
    if (primary && IsRemovedPrimaryAction(action))
        return;
    // A key that begins a bound combination is not given an action of its own. With a combination
    // starting with LeftControl, Slide does not receive its default. This relies on
    // UpdateBindingCache having run since the combinations were read.
    if (modifierHeldFirstDict.Contains(code))
        return;
    SetBinding(code, action, primary);
}

// Only a free action takes its default, and only when its default is free:
// an axis or button the file binds to another action stays with that action.
void KeyBindings::TestSetAxisBinding(const std::string& axisName, AxisActions action)
{
    if (!HasValue(axisActionKeyDict, action) && !axisActionKeyDict.Contains(axisName))
        SetAxisBinding(axisName, action);
}

void KeyBindings::TestSetJoystickUIBinding(int32_t code, JoystickUIActions action)
{
    if (!HasValue(joystickUIDict, action) && !joystickUIDict.Contains(code))
        SetJoystickUIBinding(code, action);
}

void KeyBindings::ResetDefaults(bool autofill)
{
    // A full reset also drops the primary keys of actions without a default, such as Custom01,
    // which the loop below would never touch. Secondary bindings stay, except where their code is
    // some action's default and SetBinding claims it.
    if (!autofill)
    {
        actionKeyDict.Clear();
        removedPrimaryActions.clear();
    }
    for (const DefaultBinding& binding : Defaults)
    {
        if (autofill)
            TestSetBinding(ToCode(binding.key), binding.action, true);
        else
            SetBinding(ToCode(binding.key), binding.action, true);
    }
    // All four axis actions are set, and each call frees the action's old axis, so after a full
    // reset the table holds the default axes for them.
    for (int32_t i = 0; i < AxisActionCount; ++i)
    {
        const auto action = static_cast<AxisActions>(i);
        if (autofill)
            TestSetAxisBinding(GetDefaultAxisBinding(action), action);
        else
            SetAxisBinding(GetDefaultAxisBinding(action), action);
    }
    for (int32_t i = 0; i < JoystickUIActionCount; ++i)
    {
        const auto action = static_cast<JoystickUIActions>(i);
        if (autofill)
            TestSetJoystickUIBinding(GetDefaultJoystickUIBinding(action), action);
        else
            SetJoystickUIBinding(GetDefaultJoystickUIBinding(action), action);
    }
    UpdateBindingCache();
    for (int32_t i = 0; i < AxisActionCount; ++i)
    {
        const auto action = static_cast<AxisActions>(i);
        // Autofill keeps the inversions that were loaded and adds false for missing ones, so
        // afterwards every axis action has an entry.
        if (!autofill || !axisActionInvertDict.Contains(action))
            SetAxisActionInversion(action, false);
    }
}

void KeyBindings::UpdateBindingCache()
{
    // Starts from all primary bindings; the loop then adds one secondary key for each action that
    // has no primary key.
    existingKeyDict = actionKeyDict;
    for (int32_t i = 0; i < ActionCount; ++i)
    {
        const auto action = static_cast<Actions>(i);
        if (HasValue(actionKeyDict, action))
            continue;
        const int32_t secondary = GetBinding(action, false);
        // A code can be in both tables only when a file put it there; the primary binding wins.
        if (secondary != 0)
            existingKeyDict.Add(secondary, action);
    }

    // Emptied first, because MapSecondaryBindings works from the current keys and would not find
    // pairs whose keys are no longer bound.
    primarySecondaryKeybindDict.Clear();
    for (int32_t i = 0; i < ActionCount; ++i)
        MapSecondaryBindings(static_cast<Actions>(i));

    // Rebuilding sets the state kept for each modifier back to false, and drops modifiers that no
    // longer begin a combination.
    modifierHeldFirstDict.Clear();
    boundCombinations.clear();
    for (const auto* table : {&actionKeyDict, &secondaryActionKeyDict})
        for (const auto& [key, action] : *table)
            if (IsComboKeyCode(key))
            {
                // Filed under the first key of the combination, which is what TestSetBinding
                // checks, while the list below holds the whole code for IsBoundCombination.
                modifierHeldFirstDict.Add(GetCombo(key).first, false);
                boundCombinations.push_back(key);
            }

    // Indexed by the enumeration's value; an action without a button gets 0.
    for (int32_t i = 0; i < JoystickUIActionCount; ++i)
        joystickUICache[static_cast<size_t>(i)] = GetJoystickUIBinding(static_cast<JoystickUIActions>(i));
    // Horizontal comes first and vertical second in both axis caches; an unbound action leaves an
    // empty name.
    movementAxisBindingCache = {GetAxisBinding(AxisActions::MovementHorizontal),
                                GetAxisBinding(AxisActions::MovementVertical)};
    cameraAxisBindingCache = {GetAxisBinding(AxisActions::CameraHorizontal),
                              GetAxisBinding(AxisActions::CameraVertical)};
}

// ------------------------------------------------------------------ file record

void KeyBindings::ReadPrimaryEntries(const KeyBindData_v1::Texts& entries, OrderedTable<int32_t, Actions>& bound,
                                     OrderedTable<std::string, std::string>& unknown)
{
    // Serves the primary and the secondary table alike. The first entry to claim a code wins: if
    // two key texts parse to the same code, the later one goes to the unknown entries instead of
    // replacing the first.
    for (const auto& [keyText, actionText] : entries)
    {
        const int32_t key = ParseKeyCodeString(keyText);
        Actions action = Actions::Unknown;
        // The name "Unknown" is itself in the table of names, so it passes this lookup without a
        // message but is still kept as an unknown entry below.
        if (const auto known = ActionFromNameIgnoreCase(actionText))
            action = *known;
        else
            Log::Message("Unknown key action detected: " + actionText);
        // An entry that cannot be bound (unknown action, unreadable or taken
        // key) is kept by its own key text and written back as it was.
        if (action == Actions::Unknown || key == 0 || bound.Contains(key))
            unknown.Set(keyText, actionText);
        else
            bound.Add(key, action);
    }
}

void KeyBindings::ApplyKeyBindData(const KeyBindData_v1& data)
{
    // Checked before anything is changed. After this point entries are added to what the tables
    // already hold, and a throw further down leaves the earlier members applied.
    if (!data.actionKeyBinds)
        throw std::runtime_error("The key bindings have no member 'actionKeyBinds'.");
    ReadPrimaryEntries(*data.actionKeyBinds, actionKeyDict, unknownActions);
    if (data.secondaryActionKeyBinds)
        ReadPrimaryEntries(*data.secondaryActionKeyBinds, secondaryActionKeyDict, secondaryUnknownActions);

    // Must follow the reading of both tables, because an action that has a key in either of them
    // is not accepted as removed.
    if (data.removedPrimaryActions)
        for (const std::string& name : *data.removedPrimaryActions)
        {
            const auto action = ActionFromNameIgnoreCase(name);
            if (!action)
            {
                Log::Message("Unknown key action detected: " + name);
                continue;
            }
            if (*action == Actions::Unknown || HasValue(actionKeyDict, *action) ||
                HasValue(secondaryActionKeyDict, *action))
                continue;
            AddRemovedPrimaryAction(*action);
        }

    if (data.axisActionKeyBinds)
    {
        for (const auto& [axisName, actionName] : *data.axisActionKeyBinds)
        {
            const auto action = AxisActionFromName(actionName);
            // Stricter than for key actions: an unknown axis action rejects the record, whereas an
            // unknown key action is only logged and kept.
            if (!action)
                throw std::runtime_error(fmt::format("'{0}' is no axis action.", actionName));
            axisActionKeyDict.Add(axisName, *action);
        }
        UpdateBindingCache();
    }

    if (data.joystickUIKeyBinds)
    {
        for (const auto& [keyText, actionName] : *data.joystickUIKeyBinds)
        {
            const auto action = JoystickUIActionFromName(actionName);
            if (!action)
                throw std::runtime_error(fmt::format("'{0}' is no controller UI action.", actionName));
            joystickUIDict.Add(ParseKeyCodeString(keyText), *action);
        }
        UpdateBindingCache();
    }

    if (data.axisActionInversions)
    {
        for (const auto& [actionName, value] : *data.axisActionInversions)
        {
            const auto action = AxisActionFromName(actionName);
            if (!action)
                throw std::runtime_error(fmt::format("'{0}' is no axis action.", actionName));
            // Only the exact text "True" inverts; "true" or anything else counts as false.
            SetAxisActionInversion(*action, value == "True");
        }
    }
    else
    {
        // Without the member all four are set to false. A member that names only some of them
        // leaves the others untouched, and ResetDefaults(true) adds those that have no entry.
        for (int32_t i = 0; i < AxisActionCount; ++i)
            SetAxisActionInversion(static_cast<AxisActions>(i), false);
    }
    // The combinations just read decide which default keys are still free.
    UpdateBindingCache();
    // Raised last, so that listeners find the source tables and the derived ones in agreement.
    RaiseLoadedKeyBindsEvent();
}

KeyBindData_v1 KeyBindings::MakeKeyBindData() const
{
    // Writes the bound keys under their standard key text, then the entries that could not be
    // bound under the text they were read with, so loading and saving does not lose them.
    auto bindings = [](const OrderedTable<int32_t, Actions>& bound, const OrderedTable<std::string, std::string>& kept) {
        KeyBindData_v1::Texts texts;
        for (const auto& [key, action] : bound)
            texts.Add(GetKeyString(key), std::string(ActionName(action)));
        for (const auto& [keyText, actionText] : kept)
            texts.Add(keyText, actionText);
        return texts;
    };
    KeyBindData_v1 data;
    data.actionKeyBinds = bindings(actionKeyDict, unknownActions);
    data.secondaryActionKeyBinds = bindings(secondaryActionKeyDict, secondaryUnknownActions);
    // Makes the member present even when there is nothing to add; the arrow below needs a value in
    // the optional.
    data.axisActionKeyBinds.emplace();
    for (const auto& [axisName, action] : axisActionKeyDict)
        data.axisActionKeyBinds->Add(axisName, std::string(AxisActionName(action)));
    data.axisActionInversions.emplace();
    // The spelling has to stay "True", since ApplyKeyBindData compares the text exactly.
    for (const auto& [action, inverted] : axisActionInvertDict)
        data.axisActionInversions->Add(std::string(AxisActionName(action)), inverted ? "True" : "False");
    data.joystickUIKeyBinds.emplace();
    for (const auto& [key, action] : joystickUIDict)
        data.joystickUIKeyBinds->Add(GetKeyString(key), std::string(JoystickUIActionName(action)));
    data.removedPrimaryActions.emplace();
    for (Actions action : removedPrimaryActions)
        data.removedPrimaryActions->push_back(std::string(ActionName(action)));
    return data;
}

// ------------------------------------------------------------------ events

Event<>& KeyBindings::OnLoadedKeyBinds()
{
    // Created on the first call and shared by all KeyBindings objects, so a listener can subscribe
    // before any of them exists.
    static Event<> event;
    return event;
}

Event<>& KeyBindings::OnSavedKeyBinds()
{
    static Event<> event;
    return event;
}

Event<int32_t>& KeyBindings::OnUpdatedKeyBind()
{
    static Event<int32_t> event;
    return event;
}

void KeyBindings::RaiseLoadedKeyBindsEvent() { OnLoadedKeyBinds().Raise(); }
void KeyBindings::RaiseSavedKeyBindsEvent() { OnSavedKeyBinds().Raise(); }
// None of the setters above raises this event, so changing a binding does not by itself notify
// listeners.
void KeyBindings::RaiseUpdatedKeyBindsEvent(int32_t keyCode) { OnUpdatedKeyBind().Raise(keyCode); }

// The events outlive every KeyBindings object, so listeners stay subscribed until they are cleared
// here.
void KeyBindings::ResetStatics()
{
    OnLoadedKeyBinds().Clear();
    OnSavedKeyBinds().Clear();
    OnUpdatedKeyBind().Clear();
}

} // namespace km
