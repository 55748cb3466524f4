/*
 * Turns each error report of the ALSA library into one line of text and hands it to the game's
 * log, through a handler installed once per process. Without the ALSA header the handler is not
 * compiled, but lines can still be formatted.
 */
#include "engine/audio/AlsaErrorLog.h"

#include "engine/Log.h"

#include <fmt/format.h>

#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define KM_HAVE_ALSA 1
#endif

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace km {

namespace {

#ifdef KM_HAVE_ALSA
void Report(const char* file, int line, const char* function, int error, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The first vsnprintf, which only measures, uses up `args`; the second, which writes, needs a
    // list of its own.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    // A negative length means a formatting error and must not reach the size cast; the text then
    // stays empty.
    if (length > 0)
    {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(again);
    Log::Message(AlsaErrorLog::Line(file, line, function, error, text));
}
#endif

} // namespace

void AlsaErrorLog::Route()
{
#ifdef KM_HAVE_ALSA
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&Report); });
#endif
}

std::string AlsaErrorLog::Line(const char* file, int line, const char* function, int error, const std::string& text)
{
    std::string result = fmt::format("ALSA: {0}:{1} ({2}) {3}", file ? file : "?", line, function ? function : "?",
                                     text);
#ifdef KM_HAVE_ALSA
    // Zero means the report carries no error code, so no suffix is added.
    if (error != 0)
        result += fmt::format(": {0}", snd_strerror(error));
#else
    if (error != 0)
        result += fmt::format(": error {0}", error);
#endif
    return result;
}

} // namespace km
