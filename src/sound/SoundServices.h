#pragma once

#include <functional>

namespace km {

class HookLedger;

class ISoundClipSource;
class KorvanmereCore;

// What the sound sources ask of the libraries above them. With nothing
// registered there is no clip source and nothing plays.
struct SoundServices
{
    // The clip source of a content root (the sound reader on the root's
    // object). Registered by the scene library.
    static std::function<ISoundClipSource*(KorvanmereCore& root)> ClipSource;
    // The registered source of the root; nullptr without one.
    static ISoundClipSource* ClipSourceOf(KorvanmereCore& root);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
