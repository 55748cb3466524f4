/*
 * Shortens each message, then hands it to the installed handler, or to standard error when there
 * is none. The handler is shared by all threads behind a mutex that is held only while it is
 * copied or swapped, not while it runs.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace km {

namespace {

// Built on first use, so code that logs during static initialisation finds the mutex ready.
std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

Log::Handler& CurrentHandler()
{
    static Log::Handler handler;
    return handler;
}

void WriteToStandardError(LogType type, std::string_view text, std::string_view detail)
{
    // One lock over both prints keeps a message and its detail together when several threads log.
    static std::mutex stderrMutex;
    std::lock_guard lock(stderrMutex);
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", Log::TypeName(type), static_cast<int>(text.size()), text.data());
    if (!detail.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
}

} // namespace

void Log::Message(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Assert(std::string_view text) { Write(LogType::Assert, text); }

void Log::Exception(const std::exception& exception)
{
    Write(LogType::Exception, exception.what());
}

void Log::Write(LogType type, std::string_view rawText, std::string_view rawDetail)
{
    const std::string text = Shorten(rawText);
    const std::string detail = Shorten(rawDetail);
    // Called from a copy after the lock is released, so a handler may itself log or call
    // SetHandler without deadlock.
    Handler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = CurrentHandler();
    }
    if (handler)
    {
        handler(type, text, detail);
#ifndef NDEBUG
        WriteToStandardError(type, text, detail);
#endif
    }
    else
    {
        WriteToStandardError(type, text, detail);
    }
}

Log::Handler Log::SetHandler(Handler handler)
{
    std::lock_guard lock(HandlerMutex());
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void Log::ResetHandler() { SetHandler({}); }

std::string Log::Shorten(std::string_view text)
{
    if (text.size() <= maxMessageBytes)
        return std::string(text);
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx.
    const auto continuation = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80; };
    // A 10,000-byte ASCII text keeps bytes 0 to 6143 and the last 2,048, from 7952 on, with 1,808
    // reported as cut.
    size_t headEnd = maxMessageBytes / 4 * 3;
    while (headEnd > 0 && continuation(headEnd))
        --headEnd;
    // The head's end moves back and the tail's start moves forward, so neither part outgrows its
    // share.
    size_t tailStart = text.size() - maxMessageBytes / 4;
    while (tailStart < text.size() && continuation(tailStart))
        ++tailStart;
    std::string shortened(text.substr(0, headEnd));
    shortened += " [... " + std::to_string(tailStart - headEnd) + " bytes cut ...] ";
    shortened += text.substr(tailStart);
    return shortened;
}

const char* Log::TypeName(LogType type)
{
    switch (type)
    {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

} // namespace km
