#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace km {

// Writes a whole file so that a crash mid-write leaves the old file whole:
// the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is then renamed over the target.
class AtomicTextFile
{
public:
    // Throws std::runtime_error with the cause when the file cannot be written;
    // the target is then untouched.
    static void Write(const std::filesystem::path& path, std::string_view bytes);

    // Called after the temporary file is complete and before the rename. Tests
    // use it to stand for a crash at the worst moment (by throwing).
    using BeforeRenameHook = std::function<void(const std::filesystem::path& temporary)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);
};

} // namespace km
