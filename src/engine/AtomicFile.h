#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace km {

// Raised when a file cannot be written; the message names the file and the cause.
class AtomicWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes whole files so that a crash or failure at any point leaves either
// the old file or the new one, never a mixture: the bytes go to a temporary
// file in the same folder, which is flushed, synced and renamed over the old
// file. Every file the program saves goes through here.
class AtomicFile
{
public:
    // Stages at which a test hook may make a write fail.
    enum class Stage
    {
        TemporaryWritten, // temporary file complete and synced
        BeforeRename,     // just before the rename over the old file
    };
    // Called at each stage; a hook that throws makes the write fail there.
    using StageHook = std::function<void(Stage stage)>;

    // Writes the bytes; throws AtomicWriteError on failure (the old file is
    // untouched and no temporary file is left behind). Creates missing folders.
    static void Write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static void Write(const std::filesystem::path& path, std::string_view text);
    // As Write, reporting failure as false with the message in `error`.
    static bool TryWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);

    // Installs a stage hook for tests; an empty hook removes it.
    static void SetStageHook(StageHook hook);
};

inline void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    AtomicFile::Write(path, bytes);
}

inline void WriteFileAtomically(const std::filesystem::path& path, std::string_view text)
{
    AtomicFile::Write(path, text);
}

} // namespace km
