/*
 * Keeps one log file open for the run, after putting the last run's file aside. Handle() picks the
 * form of a message, and both forms end in WriteLine(), which shares its mutex with Dispose().
 * Closing the file is therefore safe while other threads log: their later lines are dropped.
 */
#include "core/app/LogHandler.h"

#include <stdexcept>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

LogHandler::LogHandler(const fs::path& folder) : path_(folder / LogFileName)
{
    // Held back until the new file is open, as there is nowhere to write it before; failing to
    // keep the old log does not stop the new one.
    std::string preserveError;
    std::error_code error;
    if (fs::exists(path_, error))
    {
        const fs::path previous = folder / PreviousLogFileName;
        // A missing previous log sets no error, so the rename still runs on the second start.
        fs::remove(previous, error);
        if (!error)
            fs::rename(path_, previous, error);
        if (error)
            preserveError = "Could not preserve previous log: " + error.message();
    }
    writer_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!writer_)
        throw std::runtime_error("Could not create log file '" + path_.string() + "'");
    if (!preserveError.empty())
        WriteLine({}, preserveError);
}

LogHandler::~LogHandler() { Dispose(); }

std::string_view LogHandler::Prefix(LogType logType)
{
    switch (logType)
    {
    case LogType::Error: return "[Error] ";
    case LogType::Assert: return "[Assert] ";
    case LogType::Warning: return "[Warning] ";
    case LogType::Exception: return "[Exception] ";
    case LogType::Log: return {};
    }
    return {};
}

void LogHandler::LogFormat(LogType logType, std::string_view text) { WriteLine(Prefix(logType), text); }

void LogHandler::LogException(std::string_view fullText) { WriteLine({}, fullText); }

void LogHandler::Handle(LogType logType, std::string_view message, std::string_view detail)
{
    // An exception without detail takes the other branch and gets the "[Exception] " prefix.
    if (logType == LogType::Exception && !detail.empty())
        LogException(std::string(message) + "\n" + std::string(detail));
    else
        LogFormat(logType, message);
}

void LogHandler::Dispose()
{
    std::lock_guard lock(mutex_);
    if (writer_.is_open())
        writer_.close();
}

void LogHandler::WriteLine(std::string_view prefix, std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (!writer_.is_open())
        return;
    // Joined into one buffer first, so prefix, text and newline go out in a single write.
    std::string line;
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    writer_.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushed per line so that the last messages before a crash have left the stream's buffer.
    writer_.flush();
}

} // namespace km
