/*
 * Keeps one process-wide hook through which other code supplies clip sources, and tests it before
 * the call, because calling an empty std::function throws.
 */
#include "sound/SoundServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<ISoundClipSource*(KorvanmereCore&)> SoundServices::ClipSource;

ISoundClipSource* SoundServices::ClipSourceOf(KorvanmereCore& root)
{
    return ClipSource ? ClipSource(root) : nullptr;
}

void SoundServices::Reset() { ClipSource = nullptr; }

void SoundServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("ClipSource", ClipSource);
}

} // namespace km
