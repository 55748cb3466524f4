#pragma once

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace km {

// Writes the engine log to "Player.log" in a folder, keeping the previous
// run's log as "Player-prev.log". Safe to call from any thread: each call
// writes its text whole and flushes, one call at a time.
class LogHandler
{
public:
    static constexpr const char* LogFileName = "Player.log";
    static constexpr const char* PreviousLogFileName = "Player-prev.log";

    // Moves an existing "Player.log" to "Player-prev.log" and starts a new one.
    // Throws std::runtime_error when "Player.log" cannot be created.
    explicit LogHandler(const std::filesystem::path& folder);
    ~LogHandler();
    LogHandler(const LogHandler&) = delete;
    LogHandler& operator=(const LogHandler&) = delete;

    // One line: the type's prefix, then the text.
    void LogFormat(LogType logType, std::string_view text);
    // The exception's full text, unchanged and without a prefix.
    void LogException(std::string_view fullText);
    // Routes one engine log call: exceptions that carry detail are written
    // whole through LogException, everything else through LogFormat.
    void Handle(LogType logType, std::string_view message, std::string_view detail);
    // Closes the file; later calls write nothing.
    void Dispose();

    static std::string_view Prefix(LogType logType);
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void WriteLine(std::string_view prefix, std::string_view text);

    std::filesystem::path path_;
    std::mutex mutex_;
    std::ofstream writer_;
};

} // namespace km
