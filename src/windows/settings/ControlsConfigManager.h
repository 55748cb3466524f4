#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "player/KeyBindings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Button;

// The key bindings the controls windows edit before they are applied: two
// unsaved sets, primary and secondary, each mapping every input action to a
// key text (the input manager's text of a key code: "LeftShift", "Mouse0",
// "None", an axis direction, or "first + second" for a combination). It
// gives the short texts the binding buttons show, finds the keys bound more
// than once and colours the buttons that carry them (red within the shown
// set, blue across the two sets), applies both sets to the input manager
// and asks before a binding is removed. It writes no file: the caller saves
// the bindings through the input manager.
//
// One component serves a scene; Instance() makes it on first use. The sets
// are empty until ResetUnsavedKeybinds first runs. A binding button names
// its action (the action's enumeration name) in its Name. Main thread only.
class ControlsConfigManager : public Component
{
public:
    using Actions = KeyBindings::Actions;
    using KeyTextDictionary = std::map<Actions, std::string>;

    // Which unsaved set; Current is the one UsingPrimary selects.
    enum class UnaryBindings : int32_t
    {
        Primary = 0,
        Secondary = 1,
        Current = 2,
    };

    static constexpr const char* objectName = "ControlsConfigManager";
    // Shown on a binding button whose key text is too long for it.
    static constexpr const char* ElongatedButtonText = "...";
    // The no-key text of an unbound button: "None", upper-cased with classic fonts.
    static constexpr const char* noKeyText = "None";

    // Text colour of a button whose key the other set uses too (blue), and of
    // one whose key the shown set binds more than once (red).
    Color crossDupeColor{0.0f, 0.58f, 1.0f, 1.0f};
    Color internalDupeColor{1.0f, 0.0f, 0.0f, 1.0f};

    // --- single instance ---
    // The manager in the scene, or (logged) a new object "ControlsConfigManager" carrying one.
    static ControlsConfigManager* Instance();
    static bool HasInstance();

    // --- the unsaved sets ---
    bool UsingPrimary() const { return usingPrimary; }
    void SetUsingPrimary(bool value) { usingPrimary = value; }
    KeyTextDictionary& CurrentUnsavedKeybindDict() { return GetUnsavedBindingDictionary(UnaryBindings::Current); }
    KeyTextDictionary& GetUnsavedBindingDictionary(UnaryBindings binding);
    // The key text of the action in the set; nullptr when the set has no entry for it.
    const std::string* GetUnsavedBinding(Actions action, UnaryBindings binding);
    // 0 (None) for a missing or empty text; else the parsed key code (None for an unparsable text).
    int32_t GetUnsavedBindingKeyCode(Actions action, UnaryBindings binding);
    void SetUnsavedBinding(Actions action, std::string keyCodeString, UnaryBindings binding);
    // Both sets from the input manager's bindings, every action of the enumeration included.
    void ResetUnsavedKeybinds();
    // The primary set, then the secondary set, into the input manager.
    void SetAllKeyBindValues();

    // --- duplicates ---
    // The key texts of the sequence that count as duplicates ("None" never does):
    // a text given twice; a key given alone and as the first key of a
    // combination (both, with every combination of that first key); a
    // combination whose second key is another combination's first key (both
    // groups). Two combinations that share only their first key are none.
    static std::set<std::string> GetDuplicates(std::span<const std::string> texts);
    bool InternalDuplicateKeyCodesExist(UnaryBindings binding);
    // Colours the buttons' labels (red within the current set, blue across
    // the sets, red winning, else the default text colour); true only when
    // there is no duplicate of either kind.
    bool CheckDuplicateKeyCodes(std::span<Button* const> buttons);

    // Asks (Yes, No by default) whether to remove the button's binding; on Yes
    // the label and the current set's entry read "None" and `checkDuplicates`
    // runs. Nothing for an unbound button.
    void PromptRemoveKeybindMessage(Button& button, std::function<void()> checkDuplicates);

    // --- button texts ---
    // The longest text a binding button shows whole: 16 with scalable (SDF) fonts, else 10.
    static int32_t MaxButtonTextLength();
    // What a binding button shows for a key code; with `fullString` the
    // untruncated text of its tooltip.
    static std::string GetButtonText(int32_t key, bool fullString);
    // The text with a space before every capital that follows a small letter,
    // trimmed, when it fits the button or `fullString` is set; else "...".
    static std::string FormatButtonText(std::string_view str, bool fullString);
    // "MoveForwards" reads "Move Forwards": a space before every capital that
    // follows a small letter, trimmed.
    static std::string SpaceWords(std::string_view text);
    // The action a binding button names; none for another name.
    static std::optional<Actions> ActionOf(const Button& button);
    // The button shows no key: "None" (or "NONE" with classic fonts).
    static bool IsUnbound(const Button& button);

    static void ResetStatics();

private:
    void SetKeyBindValues(bool primary);

    KeyTextDictionary primaryUnsavedKeybindDict;
    KeyTextDictionary secondaryUnsavedKeybindDict;
    bool usingPrimary = true;
};

} // namespace km
