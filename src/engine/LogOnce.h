#pragma once

#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace km {

// Keeps a failure that repeats (a damaged file asked for by every batch, a
// component that throws every frame) from flooding the log. The first time a
// message is met it is logged as it is; after that it is only counted, and
// the count is logged when it reaches 10, 100, 1,000 and so on, as
// "<message> (repeated: N times so far)". Flush logs the total of each
// message met more than once, "<message> (repeated: N times in all)", and
// forgets them: the engine calls it when the game ends. Messages are told
// apart by their type and their whole text, or by the key given with them.
// At most maxMessages different messages are counted at once; past that,
// new ones are logged as they come. Safe to use from any thread.
class LogOnce
{
public:
    static constexpr size_t maxMessages = 1024;

    static void Write(LogType type, std::string_view text);
    // As Write, the message told apart by `key` rather than by its text:
    // the same words said of different files are different failures.
    static void WriteKeyed(LogType type, std::string_view key, std::string_view text);
    static void Message(std::string_view text) { Write(LogType::Log, text); }
    static void Warning(std::string_view text) { Write(LogType::Warning, text); }
    static void Error(std::string_view text) { Write(LogType::Error, text); }
    static void Exception(const std::exception& exception) { Write(LogType::Exception, exception.what()); }

    // How many times the message (or the key) was met since it was last flushed.
    static int64_t Count(LogType type, std::string_view key);
    static void Flush();
    // Forgets every count without logging (between tests).
    static void Reset();
};

} // namespace km
