#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>

namespace km {

// Where replacement sounds come from: the mod system registers the
// importer (loose "<name>.wav" files of the sound folder, then mod assets,
// named after the sound's SoundClips name). With none registered there are
// no replacements and the classic sounds play.
class SoundReplacement
{
public:
    using SoundImporter = std::function<bool(int32_t soundIndex, AudioClipPtr& clip)>;

    // The replacement clip of a sound index; false, and no clip, without one.
    static bool TryImportSound(int32_t soundIndex, AudioClipPtr& clip);

    static void SetSoundImporter(SoundImporter importer);
    // No importer (used between tests).
    static void Reset();
};

} // namespace km
