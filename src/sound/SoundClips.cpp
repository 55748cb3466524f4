/*
 * Builds a constant table from the sound list and searches it to turn a sound index into its name,
 * or into decimal text when the index has none.
 */
#include "sound/SoundClips.h"

#include <array>

namespace km {

namespace {

struct NamedClip
{
    std::string_view name;
    int32_t index;
};

// The array's size is deduced from the entries, so a longer list needs no change here.
constexpr std::array kClips{
#define KM_SOUND_CLIP_ENTRY(name, index) NamedClip{#name, index},
    KM_SOUND_CLIPS(KM_SOUND_CLIP_ENTRY)
#undef KM_SOUND_CLIP_ENTRY
};

} // namespace

std::optional<std::string_view> SoundClipName(int32_t soundIndex)
{
    // Searched in list order, so 96 gives LevelUp and not ArenaFanfareLevelUp, while 5 matches
    // nothing and becomes "5" in SoundClipNameOrNumber.
    for (const NamedClip& clip : kClips)
        if (clip.index == soundIndex)
            return clip.name;
    return std::nullopt;
}

std::string SoundClipNameOrNumber(int32_t soundIndex)
{
    if (const auto name = SoundClipName(soundIndex))
        return std::string(*name);
    return std::to_string(soundIndex);
}

} // namespace km
