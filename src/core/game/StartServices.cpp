/*
 * Provides the storage for the static hooks through which the start of a game calls into other
 * libraries, and the bookkeeping around them. The hooks begin empty; other code assigns them, and
 * the Call template in the header either runs a hook or hands its name to LogMissing. A single
 * macro list expands into the definitions, the ledger entries and the reset, so a hook added to it
 * is covered by all three. LogMissing and Reset share one set of names already reported, which is
 * what limits the log to one line per name.
 */
#include "core/game/StartServices.h"

#include "engine/Log.h"
#include "utility/HookLedger.h"

#include <set>
#include <string>

// Every hook once: defined, listed and reset from one list.
#define KM_START_HOOKS(X)                                                                                             \
    X(SetClassicGameStartTime)                                                                                         \
    X(SetClassicGameTime)                                                                                              \
    X(SetTextureOptions)                                                                                               \
    X(UpdateRetroRenderer)                                                                                             \
    X(SetTerrainDistance)                                                                                              \
    X(DisableAllParents)                                                                                               \
    X(EnableExteriorParent)                                                                                            \
    X(EnableDungeonParent)                                                                                             \
    X(StartDungeonInterior)                                                                                            \
    X(TeleportToMapPixel)                                                                                              \
    X(TeleportToWorldCoordinates)                                                                                      \
    X(RollClimateWeathers)                                                                                             \
    X(SetClimateWeathers)                                                                                              \
    X(ClearDiscoveryData)                                                                                              \
    X(ApplyControlSettings)                                                                                            \
    X(SetLookAngles)                                                                                                   \
    X(CancelPlayerMovement)                                                                                            \
    X(ResetWeapons)                                                                                                    \
    X(ApplyWeaponSettings)                                                                                             \
    X(SetWeaponState)                                                                                                  \
    X(AssignNewCharacter)                                                                                              \
    X(SetLastGameMinutes)                                                                                              \
    X(AssignStartingGear)                                                                                              \
    X(FinishNewCharacter)                                                                                              \
    X(SetGodMode)                                                                                                      \
    X(ImportClassicCharacter)                                                                                          \
    X(SetPlayerCareer)                                                                                                 \
    X(AddStartingSpell)                                                                                                \
    X(RestoreClassicCurses)                                                                                            \
    X(ClearQuestState)                                                                                                 \
    X(StartQuest)                                                                                                      \
    X(InitAtGameStartQuests)                                                                                           \
    X(ClearGuildMemberships)                                                                                           \
    X(ResetShip)                                                                                                       \
    X(SetupBankAccounts)                                                                                               \
    X(ImportClassicBank)                                                                                               \
    X(ApplyBiographyEffects)                                                                                           \
    X(PopToHUD)                                                                                                        \
    X(FadeHUDFromBlack)                                                                                                \
    X(FadeHUDToBlack)                                                                                                  \
    X(ClearFade)                                                                                                       \
    X(SetCrosshair)                                                                                                    \
    X(SetVideosEnabled)                                                                                                \
    X(PlayUISound)                                                                                                     \
    X(ClearSceneCache)                                                                                                 \
    X(ClassicSavesPath)                                                                                                \
    X(LoadSave)

namespace km {

// The type is taken from the declaration in the header, so a signature is written in one place
// only. ResetShip, for example, expands to a definition of type std::function<void()>, which
// starts empty. A listed name without a declaration does not compile, and a declared hook left out
// of the list has no definition, so using it fails at link time.
#define KM_DEFINE_HOOK(name) decltype(StartServices::name) StartServices::name;
KM_START_HOOKS(KM_DEFINE_HOOK)
#undef KM_DEFINE_HOOK

namespace {

// A static inside a function is built on first use, so the set is ready even if a hook is called
// while other static objects are still being initialised.
std::set<std::string>& Logged()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

// The second member of insert's result is true only for a name not yet in the set: the first
// "SetCrosshair" is logged, the next one is found and stays quiet. The key is the caller's text
// and not the hook itself, so two spellings for one hook would give two lines. A name stays
// silenced until Reset, even if its hook is registered and removed in between.
void StartServices::LogMissing(const char* name)
{
    if (Logged().insert(name).second)
        Log::Message(std::string("Start of a game: nothing answers ") + name + " yet; skipped.");
}

// Each entry pairs the hook's name, made into text by the # operator, with the function object
// itself, so empty hooks are passed to the ledger too. The bare name resolves to the static member
// because the expansion sits inside a StartServices method. Entries are added in the order of the
// macro list.
void StartServices::ListHooks(HookLedger& ledger)
{
#define KM_LIST_HOOK(name) ledger.Add(#name, name);
    KM_START_HOOKS(KM_LIST_HOOK)
#undef KM_LIST_HOOK
}

// Emptying the hooks and clearing the names belong together. If the names were kept, a hook
// reported missing in one test would be skipped silently in the next.
void StartServices::Reset()
{
// Assigning nullptr destroys the stored callable along with everything it captured, so objects
// held only by a hook end here.
#define KM_RESET_HOOK(name) name = nullptr;
    KM_START_HOOKS(KM_RESET_HOOK)
#undef KM_RESET_HOOK
    Logged().clear();
}

} // namespace km
