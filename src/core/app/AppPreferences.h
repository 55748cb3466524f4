#pragma once

#include <string>

namespace km {

// The key-value preference store as the folder resolution uses it: only to
// migrate and then forget the legacy custom-folder key. The engine's store
// plugs in through KorvanmereCoreApplication::SetPreferences.
class AppPreferences
{
public:
    virtual ~AppPreferences() = default;
    // The text stored under the key, empty when absent.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
};

} // namespace km
