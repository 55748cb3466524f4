#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace km {

// The kinds of engine log message.
enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

// The engine log. Every message goes to one replaceable handler; in debug
// builds it is also written to standard error. A message longer than
// maxMessageBytes (a hostile file's 8 MB name logged whole) keeps its start
// and its end, with the number of bytes cut between them, so that every
// line stays readable and the log stays small.
class Log
{
public:
    static constexpr size_t maxMessageBytes = 8192;

    // Receives the type, the formatted message and, for exceptions, extra detail.
    using Handler = std::function<void(LogType type, const std::string& message, const std::string& detail)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    static void Exception(const std::exception& exception);
    static void Write(LogType type, std::string_view text, std::string_view detail = {});

    // Installs a handler and returns the previous one. An empty handler
    // restores the default, which writes to standard error.
    static Handler SetHandler(Handler handler);
    static void ResetHandler();

    static const char* TypeName(LogType type);
    // The text as the log writes it: whole up to maxMessageBytes, otherwise
    // its first three quarters and last quarter of that, cut at character
    // boundaries, around "[... N bytes cut ...]".
    static std::string Shorten(std::string_view text);
};

} // namespace km
