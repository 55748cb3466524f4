/*
 * Keeps one process-wide importer callback and asks it for a replacement clip.
 */
#include "scene/readers/SoundReplacement.h"

#include <utility>

namespace km {

namespace {

SoundReplacement::SoundImporter& Importer()
{
    static SoundReplacement::SoundImporter importer;
    return importer;
}

} // namespace

bool SoundReplacement::TryImportSound(int32_t soundIndex, AudioClipPtr& clip)
{
    clip.reset();
    // An importer that reports success without setting a clip counts as having no replacement.
    if (!Importer() || !Importer()(soundIndex, clip) || !clip)
    {
        clip.reset();
        return false;
    }
    return true;
}

void SoundReplacement::SetSoundImporter(SoundImporter importer) { Importer() = std::move(importer); }

void SoundReplacement::Reset() { Importer() = nullptr; }

} // namespace km
