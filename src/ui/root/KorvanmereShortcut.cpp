/*
 * Maps shortcut buttons to key sequences and to their names. The names and the enumeration grow
 * from the same macro list, so a button's value is its index in both the name array and the cached
 * table. GetBinding fills that table on demand and Reset drops it; the name look-ups do not need
 * it.
 */
#include "ui/root/KorvanmereShortcut.h"

#include "engine/Log.h"
#include "text/TextManager.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <vector>

namespace km {

namespace {

constexpr std::array<std::string_view, KorvanmereShortcut::ButtonCount> ButtonNames{{
#define X(name) #name,
    KM_SHORTCUT_BUTTONS(X)
#undef X
}};

// The sequence of each button once the table was read; none before.
std::optional<std::vector<HotkeySequence>>& Keys()
{
    static std::optional<std::vector<HotkeySequence>> keys;
    return keys;
}

void Load()
{
    // The table exists from here on with None in each slot, so missing entries keep None and do
    // not cause another read.
    std::vector<HotkeySequence>& keys = Keys().emplace(KorvanmereShortcut::ButtonCount, HotkeySequence::None);
    const TextManager* text = TextManager::Instance();
    const std::string database = KorvanmereShortcut::textDatabase;
    // Starts at 1 because slot 0 is the None button, which has no row and would only log a missing
    // entry.
    for (int32_t i = 1; i < KorvanmereShortcut::ButtonCount; ++i)
    {
        const std::string name(ButtonNames[static_cast<size_t>(i)]);
        if (text->HasText(database, name))
            keys[static_cast<size_t>(i)] = HotkeySequence::FromString(text->GetText(database, name));
        else
            Log::Message(fmt::format("{0}: no {1} entry", database, name));
    }
}

} // namespace

HotkeySequence KorvanmereShortcut::GetBinding(Buttons button)
{
    if (!Keys())
        Load();
    const auto index = static_cast<size_t>(button);
    // A negative value turns into a huge unsigned index, so this one comparison covers both ends
    // of the range.
    return index < Keys()->size() ? (*Keys())[index] : HotkeySequence::None;
}

std::string_view KorvanmereShortcut::ButtonName(Buttons button)
{
    const auto index = static_cast<size_t>(button);
    return index < ButtonNames.size() ? ButtonNames[index] : std::string_view{};
}

std::optional<KorvanmereShortcut::Buttons> KorvanmereShortcut::ButtonFromName(std::string_view name)
{
    // The match is exact, including case: "Yes" is found, "yes" is not.
    for (size_t i = 0; i < ButtonNames.size(); ++i)
        if (ButtonNames[i] == name)
            return static_cast<Buttons>(i);
    return std::nullopt;
}

void KorvanmereShortcut::Reset() { Keys().reset(); }

} // namespace km
