#pragma once

#include "engine/Event.h"
#include "player/KeyBindData.h"
#include "player/KeyCodeTexts.h"
#include "player/OrderedTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Which key, key combination or controller axis direction triggers each
// input action, which controller axes move the player and turn the camera
// (and whether each is inverted), and which controller buttons stand in for
// the mouse buttons and the back key in windows; the built-in defaults; the
// editing operations of the controls windows; the tables the per-frame
// polling reads, derived from the bindings; and the file record. Tables
// keep their entries in the order they were added ("table order").
class KeyBindings : public KeyCodeTexts
{
public:
    enum class Actions : int32_t
    {
        Escape = 0,
        ToggleConsole = 1,
        MoveForwards = 2,
        MoveBackwards = 3,
        TurnLeft = 4,
        MoveLeft = 5,
        TurnRight = 6,
        MoveRight = 7,
        FloatUp = 8,
        FloatDown = 9,
        Jump = 10,
        Crouch = 11,
        Slide = 12,
        Run = 13,
        Rest = 14,
        Transport = 15,
        StealMode = 16,
        GrabMode = 17,
        InfoMode = 18,
        TalkMode = 19,
        CastSpell = 20,
        RecastSpell = 21,
        AbortSpell = 22,
        UseMagicItem = 23,
        ReadyWeapon = 24,
        SwingWeapon = 25,
        SwitchHand = 26,
        Status = 27,
        CharacterSheet = 28,
        Inventory = 29,
        ActivateCenterObject = 30,
        ActivateCursor = 31,
        LookUp = 32,
        LookDown = 33,
        CenterView = 34,
        Sneak = 35,
        LogBook = 36,
        NoteBook = 37,
        AutoMap = 38,
        TravelMap = 39,
        QuickSave = 40,
        QuickLoad = 41,
        PrintScreen = 42,
        AutoRun = 43,
        ToggleRun = 44,
        Unknown = 45,
        Custom01 = 46,
        Custom02 = 47,
        Custom03 = 48,
        Custom04 = 49,
        Custom05 = 50,
        Custom06 = 51,
        Custom07 = 52,
        Custom08 = 53,
        Custom09 = 54,
        Custom10 = 55,
    };
    static constexpr int32_t ActionCount = 56;

    enum class AxisActions : int32_t
    {
        MovementHorizontal = 0,
        MovementVertical = 1,
        CameraHorizontal = 2,
        CameraVertical = 3,
    };
    static constexpr int32_t AxisActionCount = 4;

    // Controller buttons that stand in for the mouse buttons and the back key.
    enum class JoystickUIActions : int32_t
    {
        LeftClick = 0,
        RightClick = 1,
        MiddleClick = 2,
        Back = 3,
    };
    static constexpr int32_t JoystickUIActionCount = 4;

    using KeyBindData_v1 = km::KeyBindData_v1;

    struct DefaultBinding
    {
        Actions action;
        KeyCode key;
    };
    // The built-in primary bindings, in the order the defaults are applied.
    static const std::array<DefaultBinding, 45>& DefaultBindings();

    virtual ~KeyBindings() = default;

    // --- names ---
    static std::string_view ActionName(Actions action);
    static std::optional<Actions> ActionFromNameIgnoreCase(std::string_view name);
    static std::string_view AxisActionName(AxisActions action);
    static std::optional<AxisActions> AxisActionFromName(std::string_view name);
    static std::string_view JoystickUIActionName(JoystickUIActions action);
    static std::optional<JoystickUIActions> JoystickUIActionFromName(std::string_view name);

    // --- reading ---
    // The lowest key code bound to the action among the effective bindings; None when none.
    int32_t GetBinding(Actions action) const;
    // The first key code (table order) bound to the action in the primary or the secondary table.
    int32_t GetBinding(Actions action, bool primary) const;
    // Every primary key code of the action, in table order.
    std::vector<int32_t> GetBindings(Actions action) const;
    // The action of the code among the effective bindings; Unknown when none.
    Actions GetActionBoundToKeycode(int32_t keyCode) const;
    // The first axis name bound to the axis action; empty when none.
    std::string GetAxisBinding(AxisActions action) const;
    // The first key code bound to the UI action; None when none.
    int32_t GetJoystickUIBinding(JoystickUIActions action) const;
    bool GetAxisActionInversion(AxisActions action) const;
    // The other binding of the action that the key code is bound to; None when none.
    int32_t GetSecondaryBinding(int32_t keyCode) const;
    static int32_t GetDefaultBinding(Actions action);
    static std::string GetDefaultAxisBinding(AxisActions action);
    static int32_t GetDefaultJoystickUIBinding(JoystickUIActions action);
    // Key codes that may not be bound (none).
    std::vector<int32_t> ReservedKeys() const { return reservedKeys; }

    // --- changing (the derived tables follow at the next load, reset or save) ---
    // Binds the code to the action in the primary or the secondary table; a
    // code of None only unbinds the action there. A code is kept in at most
    // one of the two tables.
    void SetBinding(int32_t code, Actions action, bool primary);
    void ClearBinding(int32_t code, bool primary);
    void ClearBinding(Actions action, bool removePrimary);
    void AddRemovedPrimaryAction(Actions action);
    void SetAxisBinding(const std::string& axisName, AxisActions action);
    void ClearAxisBinding(std::string_view axisName);
    void ClearAxisBinding(AxisActions action);
    void SetJoystickUIBinding(int32_t code, JoystickUIActions action);
    void ClearJoystickUIBinding(int32_t code);
    void ClearJoystickUIBinding(JoystickUIActions action);
    void SetAxisActionInversion(AxisActions action, bool invert);
    // Partner table entries in both directions.
    void SetSecondaryBinding(int32_t primary, int32_t secondary);
    void MapSecondaryBindings(Actions action);
    // SetBinding only when the code and the action are free (and, for a
    // primary binding, the user did not remove the action's primary binding).
    void TestSetBinding(int32_t code, Actions action, bool primary);
    void TestSetAxisBinding(const std::string& axisName, AxisActions action);
    void TestSetJoystickUIBinding(int32_t code, JoystickUIActions action);
    // The defaults for every action: all of them (autofill false), or only
    // where action and key are free (autofill true, at start-up).
    void ResetDefaults(bool autofill);
    // Rebuilds the derived tables from the bindings.
    void UpdateBindingCache();

    // --- the file record ---
    // Applies a record read from the file over the current tables; throws
    // std::runtime_error where the record cannot be used (what was applied
    // before stays). Raises OnLoadedKeyBinds.
    void ApplyKeyBindData(const KeyBindData_v1& data);
    // The record of the current tables.
    KeyBindData_v1 MakeKeyBindData() const;

    // --- events ---
    static Event<>& OnLoadedKeyBinds();
    static Event<>& OnSavedKeyBinds();
    // Raised only through RaiseUpdatedKeyBindsEvent, which the game itself never calls.
    static Event<int32_t>& OnUpdatedKeyBind();
    virtual void RaiseLoadedKeyBindsEvent();
    virtual void RaiseSavedKeyBindsEvent();
    virtual void RaiseUpdatedKeyBindsEvent(int32_t keyCode);
    // Forgets the handlers of the events (used between tests).
    static void ResetStatics();

protected:
    // Bound combination codes whose first key is held before the second.
    bool IsBoundCombination(int32_t comboCode) const;

    // The bindings.
    OrderedTable<int32_t, Actions> actionKeyDict;
    OrderedTable<int32_t, Actions> secondaryActionKeyDict;
    // File entries kept only to be written back, by their own key text.
    OrderedTable<std::string, std::string> unknownActions;
    OrderedTable<std::string, std::string> secondaryUnknownActions;
    std::vector<Actions> removedPrimaryActions;
    OrderedTable<std::string, AxisActions> axisActionKeyDict;
    OrderedTable<AxisActions, bool> axisActionInvertDict;
    OrderedTable<int32_t, JoystickUIActions> joystickUIDict;
    std::vector<int32_t> reservedKeys;

    // Derived tables.
    OrderedTable<int32_t, Actions> existingKeyDict;
    OrderedTable<int32_t, int32_t> primarySecondaryKeybindDict;
    // The first key of every bound combination, with its held-first flag.
    OrderedTable<int32_t, bool> modifierHeldFirstDict;
    // Every combination code bound as primary or secondary.
    std::vector<int32_t> boundCombinations;
    std::array<int32_t, JoystickUIActionCount> joystickUICache{};
    std::array<std::string, 2> movementAxisBindingCache;
    std::array<std::string, 2> cameraAxisBindingCache;

private:
    void ReadPrimaryEntries(const KeyBindData_v1::Texts& entries, OrderedTable<int32_t, Actions>& bound,
                            OrderedTable<std::string, std::string>& unknown);
    bool IsRemovedPrimaryAction(Actions action) const;
};

} // namespace km
