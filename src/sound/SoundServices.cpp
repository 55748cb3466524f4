#include "sound/SoundServices.h"

namespace km {

std::function<ISoundClipSource*(KorvanmereCore&)> SoundServices::ClipSource;

ISoundClipSource* SoundServices::ClipSourceOf(KorvanmereCore& root)
{
    return ClipSource ? ClipSource(root) : nullptr;
}

void SoundServices::Reset() { ClipSource = nullptr; }

} // namespace km
