#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The conditions that forbid resting, each with the message that says why,
// kept in the order they were first registered. A condition is known by its
// key: registering a key again replaces its condition and message in place.
class PreventRestConditions
{
public:
    using Condition = std::function<bool()>;

    // An empty condition is refused (logged) and changes nothing.
    void Register(const std::string& key, Condition condition, std::string message = {});
    void Unregister(const std::string& key);
    size_t Count() const { return entries_.size(); }

    // None with no condition registered; else the message of the first
    // condition that holds, or none when none holds.
    std::optional<std::string> PreventedMessage() const;

private:
    struct Entry
    {
        std::string key;
        Condition condition;
        std::string message;
    };
    std::vector<Entry> entries_;
};

} // namespace km
