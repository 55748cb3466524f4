#pragma once

#include <string>

namespace km {

// The sound library under the audio device (ALSA on Linux) prints its own
// error lines on standard error: without a sound card, eight of them beside
// the game's one warning. Routed, they go to the game's log as messages
// ("ALSA: pcm.c:2666 (snd_pcm_open_noupdate) Unknown PCM default"), where
// every other report of the game goes.
struct AlsaErrorLog
{
    // Installs the routing (once; later calls do nothing). Without ALSA it
    // does nothing.
    static void Route();
    // The log line of one report.
    static std::string Line(const char* file, int line, const char* function, int error, const std::string& text);
};

} // namespace km
