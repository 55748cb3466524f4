#pragma once

#include <filesystem>

namespace km {

class KeyBindings;

// The key-bindings file: "KeyBinds.txt" in the persistent data folder, or
// "KeyBinds-{suffix}.txt" with a distribution suffix. It is replaced in
// one step, so a save cut short leaves the old file whole.
class KeyBindsFile
{
public:
    static constexpr const char* fileName = "KeyBinds.txt";
    static constexpr const char* distributionFileName = "KeyBinds-{0}.txt";
    // A file that failed to load is kept beside it under its name with this ending.
    static constexpr const char* unreadableFileExtension = ".bad";

    // Throws std::runtime_error when the name would leave the persistent folder.
    static std::filesystem::path Path();
    static bool Exists();
    // Applies the file to the bindings; throws when it cannot be read or used.
    static void Load(KeyBindings& bindings, const std::filesystem::path& path);
    // Writes the bindings, rebuilds their derived tables and raises their
    // saved event; throws when the file cannot be written.
    static void Save(KeyBindings& bindings);
    // Start-up: the file (when there is one) is loaded, the defaults fill
    // the free actions and the result is saved. A file that fails to load is
    // logged, kept aside under the unreadable ending and replaced.
    static void LoadAtStartup(KeyBindings& bindings);
};

} // namespace km
