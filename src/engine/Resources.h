#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Built-in named resources: files under the Resources folder of the assets,
// found by name with or without one of the extensions ".txt", ".bytes" and
// ".json" (a name is matched exactly first, then ignoring case). A name may
// lead through subfolders with "/" ("Songs/02.mid"), never out of the
// folder. Resources registered in memory win over files.
class Resources
{
public:
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    static bool Exists(std::string_view name);

    // Registers an in-memory resource under a name (replacing any earlier one).
    static void Register(std::string name, std::vector<uint8_t> bytes);
    static void RegisterText(std::string name, std::string_view text);
    static void Unregister(std::string_view name);

    // Forgets every in-memory resource (used between tests).
    static void Reset();
};

} // namespace km
