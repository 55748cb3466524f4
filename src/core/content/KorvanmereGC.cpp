/*
 * Runs the unloading of unused assets as a routine spread over several frames, with the sound
 * muted meanwhile. A throttled request may prune the caches first and then passes to the forced
 * one if the timer allows; the forced one starts UnloadRoutine unless a run is in progress. All
 * calls share one State holding the timer, the running flag and the cached mixer. The routine sets
 * flag and timer when it begins and clears the flag when it ends, even if it is stopped early.
 */
#include "core/content/KorvanmereGC.h"

#include "core/content/AudioMixer.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/RoutineManager.h"
#include "engine/Log.h"
#include "engine/render/TemporaryTargets.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <functional>
#include <optional>
#include <utility>

namespace km {

namespace {

struct State
{
    std::optional<float> uuaTimer; // set on first use
    bool isUnloadingAssets = false;
    bool mixerLookedUp = false;
    uint64_t mixerGeneration = 0;
    AudioMixer* masterMixer = nullptr;
};

// Never destroyed: a routine still suspended at exit ends after the
// ordinary statics are gone, and its guard reads this state.
State& GC()
{
    static State* state = new State();
    return *state;
}

// Starts the timer at the current time on first use, so the value is set for every reader.
float UnloadTimer()
{
    State& state = GC();
    if (!state.uuaTimer)
        state.uuaTimer = Time::realtimeSinceStartup();
    return *state.uuaTimer;
}

// Runs an action when a routine's frame goes, also when the routine is
// stopped half-way.
class ScopeExit
{
public:
    // The action must not be empty and must not throw, since it runs inside a destructor.
    explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    // Copying is barred because a second object would run the action twice.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> action_;
};

} // namespace

void KorvanmereGC::ThrottledUnloadUnusedAssets(bool forceUnload, bool pruneCache, float overridenPruneCacheThreshold)
{
    Log::Message("ThrottleUnloadUnusedAssets");
    // Pruning ignores the throttle, and it comes first so that assets dropped from the caches can
    // go in the same unload.
    if (pruneCache)
        KorvanmereCore::Instance()->PruneCache(overridenPruneCacheThreshold);
    // A run begun at 1000 seconds moves the timer to 1300: an unforced request at 1200 does
    // nothing, one at 1300 goes through.
    if (forceUnload || Time::realtimeSinceStartup() >= UnloadTimer())
        ForcedUnloadUnusedAssets();
}

void KorvanmereGC::ForcedUnloadUnusedAssets()
{
    UnloadTimer();
    if (GC().isUnloadingAssets)
        return;
    RoutineManager* host = RoutineManager::Instance();
    if (!host)
        return;
    host->StartRoutine(UnloadRoutine());
}

bool KorvanmereGC::IsUnloadingAssets()
{
    return GC().isUnloadingAssets;
}

float KorvanmereGC::NextUnloadTime()
{
    return UnloadTimer();
}

void KorvanmereGC::RegisterEngineUnload()
{
    ContentServices::UnloadUnusedAssets = [] {
        TemporaryTargets::ReleaseUnused();
        // The work is already done at this point, so the answer is true at once and UnloadRoutine
        // skips its WaitUntil.
        return std::function<bool()>([] { return true; });
    };
}

void KorvanmereGC::Reset()
{
    // Assigns in place, so references to the state held by a suspended routine stay valid.
    GC() = State{};
}

AudioMixer* KorvanmereGC::MasterMixer()
{
    State& state = GC();
    // A failed lookup is cached as null too and is not repeated until the mixer generation
    // changes.
    if (!state.mixerLookedUp || state.mixerGeneration != AudioMixer::Generation())
    {
        state.mixerLookedUp = true;
        state.masterMixer = nullptr;
        if (AudioMixer* mixer = AudioMixer::Load(AudioMixer::MainMixerName))
        {
            auto groups = mixer->FindMatchingGroups("Master");
            if (!groups.empty())
                state.masterMixer = groups.front().audioMixer;
        }
        // Read after Load, so a generation change caused by the loading itself does not discard
        // the fresh result.
        state.mixerGeneration = AudioMixer::Generation();
    }
    return state.masterMixer;
}

void KorvanmereGC::SetMasterVolume(float volume)
{
    if (AudioMixer* mixer = MasterMixer())
        mixer->SetFloat("volume", volume);
}

Routine KorvanmereGC::UnloadRoutine()
{
    State& state = GC();
    state.isUnloadingAssets = true;
    state.uuaTimer = Time::realtimeSinceStartup() + uuaThrottleDelay;
    // A routine stopped half-way (its host destroyed) still gives the sound
    // back and lets later requests unload again.
    ScopeExit guard([] {
        // On a normal finish the flag is already false and the guard does nothing.
        if (GC().isUnloadingAssets)
        {
            SetMasterVolume(normalVolume);
            GC().isUnloadingAssets = false;
        }
    });

    SetMasterVolume(mutedVolume);
    Log::Message("ThrottleUnloadUnusedAssets: muted volume");
    for (int i = 0; i < 6; ++i)
        co_await WaitForEndOfFrame();

    Log::Message("ThrottleUnloadUnusedAssets: UnloadUnusedAssets");
    std::function<bool()> done = ContentServices::UnloadUnusedAssets ? ContentServices::UnloadUnusedAssets()
                                                                     : std::function<bool()>();
    // Without a registered unload function done is empty, and calling it would throw, hence the
    // first test.
    if (done && !done())
        co_await WaitUntil(done);
    for (int i = 0; i < 10; ++i)
        co_await WaitForEndOfFrame();

    SetMasterVolume(normalVolume);
    Log::Message("ThrottleUnloadUnusedAssets: unmuted volume");
    // Cleared last, so requests arriving during the closing frames do not start a second run.
    state.isUnloadingAssets = false;
}

} // namespace km
