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
    // A file that failed to load, or was read only in part, is kept beside
    // it under its name with this ending.
    static constexpr const char* unreadableFileExtension = ".bad";

    // Throws std::runtime_error when the name would leave the persistent folder.
    static std::filesystem::path Path();
    static bool Exists();
    // Applies the file to the bindings; throws when it cannot be read or
    // used. False when a member held more entries than are read (the rest
    // left out).
    static bool Load(KeyBindings& bindings, const std::filesystem::path& path);
    // Writes the bindings, rebuilds their derived tables and raises their
    // saved event; throws when the file cannot be written.
    static void Save(KeyBindings& bindings);
    // Start-up: the file (when there is one) is loaded, the defaults fill
    // the free actions and the result is saved. A file that fails to load,
    // or holds more entries than are read, is logged and kept aside under
    // the unreadable ending before it is replaced.
    static void LoadAtStartup(KeyBindings& bindings);
};

} // namespace km
