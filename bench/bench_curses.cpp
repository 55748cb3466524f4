// The curses: one frame of a lycanthrope's effects in beast form with the
// urge to kill rising (the health limit, the reminder timer, the growl
// timer and the beast's flags), in microseconds.
#include "BenchContentRoot.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/LycanthropyEffect.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"

#include <benchmark/benchmark.h>

namespace {

using namespace km;

// A broker whose classic minute the bench sets.
class SteppedBroker : public EntityEffectBroker
{
public:
    uint32_t minute = 100000;

protected:
    uint32_t CurrentClassicMinute() const override { return minute; }
};

void BM_LycanthropeFrame(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-curses", [](const std::filesystem::path&) {});
    auto* broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    broker->StartUp();
    CurseSupport::World& world = CurseSupport::Current();
    world.IsFullMoon = [] { return true; };
    world.RefreshHUDHead = [] {};
    world.PlayWeaponVoice = [](int32_t) {};
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    behaviour->SetEntityType(EntityTypes::Player);
    KorvanmereEntity& entity = *behaviour->Entity();
    entity.SetLevel(5);
    entity.SetMaxHealth(500);
    entity.SetHealth(500);
    auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    manager->AssignBundle(manager->CreateLycanthropyCurse(), AssignBundleFlags::BypassSavingThrows);
    auto* curse = dynamic_cast<LycanthropyEffect*>(manager->GetRacialOverrideEffect());
    if (!curse)
    {
        state.SkipWithError("no lycanthropy curse");
        return;
    }
    curse->SetInfectionType(LycanthropyTypes::Werewolf);
    manager->DoMagicRound(); // the full moon: beast form
    broker->minute += LycanthropyEffect::needToKillPeriod + 600;
    for (auto _ : state)
    {
        entity.ClearConstantEffects();
        manager->DoConstantEffects();
        benchmark::DoNotOptimize(entity.MaxHealth());
    }
    state.counters["beast"] = curse->IsTransformed() ? 1 : 0;
    state.counters["max_health"] = entity.MaxHealth();
    CurseSupport::Reset();
}
BENCHMARK(BM_LycanthropeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
