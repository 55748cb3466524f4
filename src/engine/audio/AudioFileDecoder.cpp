/*
 * Opens a sound file with libsndfile, checks its header and then reads all of it in one call. A
 * file that is refused or fails to decode comes back with ok false, a reason in error and no
 * samples. The header checks come before the sample buffer is sized, and ok is set last.
 */
#include "engine/audio/AudioFileDecoder.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <limits>
#include <memory>
#include <string_view>

namespace km {

namespace {

struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// libsndfile quietly shortens a WAV whose data chunk runs past the end of
// the file; its log then reads "data : <declared> (should be <found>)".
bool DataChunkCutShort(SNDFILE* file)
{
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::string_view text(log);
    // The word can also turn up in the middle of a line, so the search goes on past each hit until
    // one starts a line that also says "should be".
    for (size_t at = text.find("data"); at != std::string_view::npos; at = text.find("data", at + 4))
    {
        const size_t end = text.find('\n', at);
        const std::string_view line = text.substr(at, end == std::string_view::npos ? text.npos : end - at);
        if ((at == 0 || text[at - 1] == '\n') && line.find("should be") != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

DecodedSound AudioFileDecoder::Decode(const std::filesystem::path& path)
{
    DecodedSound sound;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file)
    {
        // No handle exists after a failed open; given null, sf_strerror reports that last failure.
        sound.error = fmt::format("could not open '{}': {}", path.string(), sf_strerror(nullptr));
        return sound;
    }
    if (info.channels < 1 || info.channels > 2)
    {
        sound.error = fmt::format("'{}' has {} channels; only mono and stereo are played", path.string(), info.channels);
        return sound;
    }
    // The limit keeps frames × channels within int32_t: a stereo file may have at most 1073741823
    // frames. Dividing by the channel count relies on the check above having ruled out 0.
    if (info.samplerate < 1 || info.frames < 0 || info.frames > std::numeric_limits<int32_t>::max() / info.channels)
    {
        sound.error = fmt::format("'{}' has an unusable rate or length", path.string());
        return sound;
    }

    if (DataChunkCutShort(file.get()))
    {
        sound.error = fmt::format("'{}' is truncated: its sound data ends before the length its header gives",
                                  path.string());
        return sound;
    }

    sound.channels = info.channels;
    sound.frequency = info.samplerate;
    sound.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), sound.samples.data(), info.frames);
    // Looked at before the frame count, so that a decoding error that also cuts the read short is
    // reported by its own cause.
    const int error = sf_error(file.get());
    if (error != SF_ERR_NO_ERROR)
    {
        sound.error = fmt::format("could not decode '{}': {}", path.string(), sf_error_number(error));
        sound.samples.clear();
        return sound;
    }
    if (read < info.frames)
    {
        sound.error = fmt::format("'{}' is truncated: {} of {} sample frames", path.string(), read, info.frames);
        sound.samples.clear();
        return sound;
    }
    // Fits, because the length was checked against the int32_t limit above.
    sound.frames = static_cast<int32_t>(read);
    sound.ok = true;
    return sound;
}

} // namespace km
