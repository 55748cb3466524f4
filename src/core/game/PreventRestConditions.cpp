/*
 * Holds an ordered list of keyed tests and answers whether rest is forbidden with the message of
 * the first test that holds.
 */
#include "core/game/PreventRestConditions.h"

#include "engine/Log.h"

#include <algorithm>

namespace km {

void PreventRestConditions::Register(const std::string& key, Condition condition, std::string message)
{
    // PreventedMessage calls its conditions unchecked, and calling an empty std::function throws,
    // so none may enter the list.
    if (!condition)
    {
        Log::Error("A rest condition without a test was not registered: \"" + key + "\"");
        return;
    }
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it != entries_.end())
    {
        // The entry keeps its place, so its rank among conditions that hold together stays the
        // same.
        it->condition = std::move(condition);
        it->message = std::move(message);
        return;
    }
    entries_.push_back({key, std::move(condition), std::move(message)});
}

void PreventRestConditions::Unregister(const std::string& key)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
}

std::optional<std::string> PreventRestConditions::PreventedMessage() const
{
    // By index and by copy: a condition may register or unregister others.
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        const Entry entry = entries_[i];
        // An empty message still yields an engaged optional: callers must test the optional, not
        // the text.
        if (entry.condition())
            return entry.message;
    }
    return std::nullopt;
}

} // namespace km
