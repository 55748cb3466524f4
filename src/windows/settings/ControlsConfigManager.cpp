/*
 * Keeps the edited primary and secondary key texts and moves them between the controls windows and
 * the input manager. ResetUnsavedKeybinds loads both sets from the live bindings,
 * SetUnsavedBinding and the removal prompt edit them, and SetAllKeyBindValues writes back the
 * entries that differ. The duplicate check compares texts, splitting combinations through their
 * codes, and CheckDuplicateKeyCodes turns its result into label colours. The flag usingPrimary
 * decides which set Current means, so it has to be right before an edit or a check.
 */
#include "windows/settings/ControlsConfigManager.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/scene/SingleInstance.h"
#include "player/InputManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/ControlsWindowParts.h"

#include <fmt/format.h>

#include <unordered_map>

namespace km {

namespace {

using TheInstance = SingleInstance<ControlsConfigManager>;

// The pointer is dereferenced as it comes, so an input manager has to exist before a set is loaded
// or applied.
InputManager& Input() { return *InputManager::Instance(); }

// Each text once, in order of first appearance.
void AppendDistinct(std::vector<std::string>& out, const ControlsConfigManager::KeyTextDictionary& set)
{
    // `seen` lasts for one call, so two calls into the same `out` can still add a text twice.
    // CheckDuplicateKeyCodes relies on that: primary {A, A} and secondary {A} give A, A, one from
    // each set, which GetDuplicates then reports as shared.
    std::set<std::string> seen;
    for (const auto& [action, text] : set)
        if (seen.insert(text).second)
            out.push_back(text);
}

// Unlike AppendDistinct this keeps repeats, because a text that occurs twice within one set is
// what the internal check looks for.
std::vector<std::string> ValuesOf(const ControlsConfigManager::KeyTextDictionary& set)
{
    std::vector<std::string> texts;
    texts.reserve(set.size());
    for (const auto& [action, text] : set)
        texts.push_back(text);
    return texts;
}

} // namespace

// ---------------------------------------------------------- single instance

ControlsConfigManager* ControlsConfigManager::Instance()
{
    if (ControlsConfigManager* found = TheInstance::Find())
        return found;
    KorvanmereCore::LogMessage("Could not locate ControlsConfigManager in the scene. Creating one.");
    return TheInstance::Get(objectName);
}

bool ControlsConfigManager::HasInstance() { return TheInstance::Current() != nullptr; }

void ControlsConfigManager::ResetStatics() { TheInstance::Clear(); }

// ---------------------------------------------------------- the unsaved sets

ControlsConfigManager::KeyTextDictionary& ControlsConfigManager::GetUnsavedBindingDictionary(UnaryBindings binding)
{
    // Current, or a value outside the enumeration, leaves the switch and takes the set that
    // usingPrimary selects.
    switch (binding)
    {
    case UnaryBindings::Primary: return primaryUnsavedKeybindDict;
    case UnaryBindings::Secondary: return secondaryUnsavedKeybindDict;
    case UnaryBindings::Current: break;
    }
    return usingPrimary ? primaryUnsavedKeybindDict : secondaryUnsavedKeybindDict;
}

// The pointer refers to the text inside the map. A later SetUnsavedBinding for the same action and
// set changes the text behind it, so copy it where the old value matters.
const std::string* ControlsConfigManager::GetUnsavedBinding(Actions action, UnaryBindings binding)
{
    const KeyTextDictionary& set = GetUnsavedBindingDictionary(binding);
    const auto found = set.find(action);
    return found == set.end() ? nullptr : &found->second;
}

int32_t ControlsConfigManager::GetUnsavedBindingKeyCode(Actions action, UnaryBindings binding)
{
    const std::string* text = GetUnsavedBinding(action, binding);
    if (!text || text->empty())
        return 0;
    return KeyCodeTexts::ParseKeyCodeString(*text);
}

void ControlsConfigManager::SetUnsavedBinding(Actions action, std::string keyCodeString, UnaryBindings binding)
{
    GetUnsavedBindingDictionary(binding)[action] = std::move(keyCodeString);
}

// Overwrites the entries of both sets, so edits not yet applied are lost. The casts rely on the
// action values running from 0 to ActionCount - 1.
void ControlsConfigManager::ResetUnsavedKeybinds()
{
    InputManager& input = Input();
    for (int32_t i = 0; i < KeyBindings::ActionCount; ++i)
    {
        const auto action = static_cast<Actions>(i);
        primaryUnsavedKeybindDict[action] = KeyCodeTexts::GetKeyString(input.GetBinding(action, true));
    }
    for (int32_t i = 0; i < KeyBindings::ActionCount; ++i)
    {
        const auto action = static_cast<Actions>(i);
        secondaryUnsavedKeybindDict[action] = KeyCodeTexts::GetKeyString(input.GetBinding(action, false));
    }
}

void ControlsConfigManager::SetAllKeyBindValues()
{
    // Binding a key in one set takes it out of the other, so the order counts.
    SetKeyBindValues(true);
    SetKeyBindValues(false);
}

// Writes just the entries whose parsed code differs from the live binding. The live binding is
// read at each entry, not up front, so a secondary binding that the primary pass displaced shows
// up as different and is bound again in the second pass. Empty sets, as before the first
// ResetUnsavedKeybinds, write nothing.
void ControlsConfigManager::SetKeyBindValues(bool primary)
{
    InputManager& input = Input();
    for (const auto& [action, text] : primary ? primaryUnsavedKeybindDict : secondaryUnsavedKeybindDict)
    {
        const int32_t code = KeyCodeTexts::ParseKeyCodeString(text);
        if (code == input.GetBinding(action, primary))
            continue;
        // The key-bindings file remembers that the user removed a primary binding.
        if (code == 0 && primary)
            input.AddRemovedPrimaryAction(action);
        // Code 0 is passed on as well; that is how a removed binding reaches the input manager.
        input.SetBinding(code, action, primary);
        Log::Message(fmt::format("({0}) Bound Action {1} with Code {2} ({3})", primary ? "Primary" : "Secondary",
                                 KeyBindings::ActionName(action), KeyCodeTexts::GetKeyString(code), code));
    }
}

// ---------------------------------------------------------- duplicates

std::set<std::string> ControlsConfigManager::GetDuplicates(std::span<const std::string> texts)
{
    // Combinations first, each group in its given order; the first key of
    // every combination counts as already seen.
    std::vector<const std::string*> ordered;
    // The vector holds pointers into `texts`, so the caller's strings must stay in place until the
    // function returns.
    ordered.reserve(texts.size());
    // First keys are recorded before any text is counted, so a lone key is caught wherever it
    // stands in the input. For LeftShift, LeftShift + A and LeftShift + B this starts as
    // {LeftShift}; both combinations are new, then the lone LeftShift fails to insert and becomes
    // a duplicate.
    std::set<std::string> recorded;
    // Maps the text of a first key to the combinations that start with it, so one clash can mark
    // the whole group. In the example above, the lone LeftShift pulls in both combinations.
    std::unordered_map<std::string, std::set<std::string>> combosOfModifier;
    for (const std::string& text : texts)
    {
        if (text.find('+') == std::string::npos)
            continue;
        ordered.push_back(&text);
        const auto [first, second] = KeyCodeTexts::GetCombo(KeyCodeTexts::GetComboCode(text));
        // The text is rebuilt from the code because the lookups below compare it exactly with
        // other texts from GetKeyString and with lone keys.
        std::string modifier = KeyCodeTexts::GetKeyString(first);
        recorded.insert(modifier);
        combosOfModifier[std::move(modifier)].insert(text);
    }
    for (const std::string& text : texts)
        if (text.find('+') == std::string::npos)
            ordered.push_back(&text);

    std::set<std::string> duplicates;
    for (const std::string* text : ordered)
    {
        // Several actions may be unbound at once, so a repeated "None" is let through.
        if (!recorded.insert(*text).second && *text != noKeyText)
            duplicates.insert(*text);
    }
    // A key bound alone and as a combination's first key: the whole group.
    for (const auto& [modifier, combos] : combosOfModifier)
        if (duplicates.contains(modifier))
            duplicates.insert(combos.begin(), combos.end());
    // A combination whose second key is another combination's first key.
    for (const std::string* text : ordered)
    {
        if (text->find('+') == std::string::npos)
            continue;
        const auto [first, second] = KeyCodeTexts::GetCombo(KeyCodeTexts::GetComboCode(*text));
        // With LeftShift + Q and E + LeftShift, the second key of the latter finds the group
        // {LeftShift + Q}, and both combinations are marked.
        const auto group = combosOfModifier.find(KeyCodeTexts::GetKeyString(second));
        if (group == combosOfModifier.end())
            continue;
        duplicates.insert(group->second.begin(), group->second.end());
        duplicates.insert(*text);
    }
    return duplicates;
}

// Looks inside one set, shown or not; a key shared between the two sets does not count here.
bool ControlsConfigManager::InternalDuplicateKeyCodesExist(UnaryBindings binding)
{
    const std::vector<std::string> texts = ValuesOf(GetUnsavedBindingDictionary(binding));
    return !GetDuplicates(texts).empty();
}

// The verdict comes from the unsaved sets and the buttons merely receive colours, so the sets must
// be up to date first. A plain repeat inside the set not shown collapses to one text here;
// InternalDuplicateKeyCodesExist answers for that set.
bool ControlsConfigManager::CheckDuplicateKeyCodes(std::span<Button* const> buttons)
{
    const KeyTextDictionary& current = CurrentUnsavedKeybindDict();
    const std::set<std::string> internal = GetDuplicates(ValuesOf(current));
    std::vector<std::string> bothSets;
    AppendDistinct(bothSets, primaryUnsavedKeybindDict);
    AppendDistinct(bothSets, secondaryUnsavedKeybindDict);
    const std::set<std::string> cross = GetDuplicates(bothSets);

    for (Button* button : buttons)
    {
        const std::optional<Actions> action = ActionOf(*button);
        const auto found = action ? current.find(*action) : current.end();
        const std::string text = found == current.end() ? std::string() : found->second;
        TextLabel& label = button->Label();
        const bool red = internal.contains(text);
        // The colour is set even without a clash, which clears the red or blue left by an earlier
        // check.
        label.SetTextColor(red ? internalDupeColor : KorvanmereUI::KorvanmereDefaultTextColor);
        if (!red && cross.contains(text))
            label.SetTextColor(crossDupeColor);
    }
    return internal.empty() && cross.empty();
}

// ---------------------------------------------------------- the removal prompt

void ControlsConfigManager::PromptRemoveKeybindMessage(Button& button, std::function<void()> checkDuplicates)
{
    if (IsUnbound(button))
        return;
    const std::optional<Actions> action = ActionOf(button);
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!action || !root)
        return;
    UserInterfaceManager& manager = root->UserInterfaceManager();
    const std::string format =
        TextManager::Instance()->GetLocalizedText("removeKeybind", TextCollections::Internal, false);
    const std::string actionText = SpaceWords(KeyBindings::ActionName(*action));
    // Takes the full text, so the question names the key even when the button shows "...".
    const std::string keyText = GetButtonText(GetUnsavedBindingKeyCode(*action, UnaryBindings::Current), true);
    std::string text;
    try
    {
        // The template is a localized text known only at run time. If its placeholders do not fit,
        // fmt throws and the question shows the raw template instead.
        text = fmt::format(fmt::runtime(format), actionText, keyText);
    }
    catch (const fmt::format_error&)
    {
        text = format;
    }

    auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr(), true);
    box->SetText(text);
    box->SetPauseWhileOpen(true);
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No, true);
    // The button outlives no window: it belongs to a persistent controls window.
    box->OnButtonClick()
        .Add([this, &button, removed = *action, checkDuplicates = std::move(checkDuplicates)](
                 KorvanmereMessageBox* sender, MessageBoxButtons which) {
            sender->CloseWindow();
            if (which != MessageBoxButtons::Yes)
                return;
            ControlsWindowParts::ShowButtonText(button, noKeyText);
            // Current is resolved when Yes is clicked, not when the prompt opens, so usingPrimary
            // must not change in between. The entry is written before the callback so that a
            // duplicate check made there already sees the key gone.
            SetUnsavedBinding(removed, noKeyText, UnaryBindings::Current);
            if (checkDuplicates)
                checkDuplicates();
        })
        .Release();
    box->Show();
}

// ---------------------------------------------------------- buttons and names

std::optional<ControlsConfigManager::Actions> ControlsConfigManager::ActionOf(const Button& button)
{
    // Whole names are compared with their case, so a button's caption or translated text cannot
    // stand in for its name.
    const std::string& name = button.Name();
    for (int32_t i = 0; i < KeyBindings::ActionCount; ++i)
        if (KeyBindings::ActionName(static_cast<Actions>(i)) == name)
            return static_cast<Actions>(i);
    return std::nullopt;
}

// Judges by the label, not by the unsaved set, so the label must be refreshed whenever the entry
// changes; the removal prompt updates both.
bool ControlsConfigManager::IsUnbound(const Button& button)
{
    const std::string& label = button.Label().Text();
    return label == noKeyText || label == "NONE";
}

} // namespace km
