#pragma once

#include "engine/routine/Routine.h"

namespace km {

class AudioMixer;

// Frees memory at moments when a short stall does not matter (changing
// between exterior, interior and dungeon, a terrain rebuild, a closed
// window): prunes the content caches and unloads every asset nothing
// references any more, at most once every 300 seconds unless forced, with
// the master volume muted while it runs.
class KorvanmereGC
{
public:
    static constexpr float uuaThrottleDelay = 300.0f;
    static constexpr float mutedVolume = -80.0f;
    static constexpr float normalVolume = 0.0f;

    static void ThrottledUnloadUnusedAssets(bool forceUnload, bool pruneCache, float overridenPruneCacheThreshold);
    // Starts the unloading routine on the shared routine host, unless one is
    // already running or there is no host.
    static void ForcedUnloadUnusedAssets();

    static bool IsUnloadingAssets();
    // Real time since start at which the next unforced request unloads.
    static float NextUnloadTime();

    // Registers the engine's unloading as ContentServices::UnloadUnusedAssets:
    // textures, meshes and clips go as their last holder lets them go, so
    // what is left to free are the pooled render targets nobody borrows;
    // the unloading is complete as soon as it has run.
    static void RegisterEngineUnload();

    // Forgets the throttle, a running flag and the cached mixer (used between tests).
    static void Reset();

private:
    static Routine UnloadRoutine();
    static AudioMixer* MasterMixer();
    static void SetMasterVolume(float volume);
};

} // namespace km
