// Real-time travel: the travel loop's own work in one travelling frame (the
// auto-pilot's step and the stop checks, in microseconds), and what time
// acceleration costs the frame loop: fixed steps and character-controller
// moves per second of real time at x 1, x 10 and x 50, the fixed step scaled
// with the time scale as the extension scales it.
#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "fixtures/GameStatics.h"
#include "ui/root/UserInterfaceManager.h"
#include "world/streaming/PlayerGPS.h"

#include <benchmark/benchmark.h>

namespace {

using namespace km;

// Moves its controller east each fixed step, as the player's motor does.
class Walker : public Component
{
public:
    void FixedUpdate() override
    {
        if (!controller)
            controller = GetComponent<CharacterController>();
        controller->Move(Vector3(7.0f * Time::fixedDeltaTime(), 0.0f, 0.0f));
        ++moves;
    }
    CharacterController* controller = nullptr;
    int64_t moves = 0;
};

void BM_TravellingFrame(benchmark::State& state)
{
    fixtures::ResetGameStatics();
    UserInterfaceManager windows;
    SceneObject* player = SceneObject::Create("Player");
    PlayerGPS* gps = player->AddComponent<PlayerGPS>();
    gps->WorldX = 180 * 32768 + 30000;
    gps->WorldZ = 150 * 32768;
    auto* travel = SceneObject::Create("TravelOptions")->AddComponent<TravelOptionsMod>();
    travel->CreateOverlay(&windows);
    travel->ShowMessageBox = [](const std::vector<std::string>&) {};
    PlayerAutoPilot::Rig rig;
    rig.playerGPS = gps;
    rig.body = &player->transform();
    travel->MakeRectPilot = [rig](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
        return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier, rig);
    };
    travel->BeginTravelToCoords(KMPosition(185, 150), false);
    TravelFrame frame;
    frame.fatigue = 64 * 40;
    for (auto _ : state)
    {
        ++gps->WorldX;
        travel->AutoPilot()->Update();
        travel->RunTravelFrame(frame);
        benchmark::DoNotOptimize(travel->AutoPilot()->yawVector.y);
    }
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
    fixtures::ResetGameStatics();
}
BENCHMARK(BM_TravellingFrame)->Unit(benchmark::kMicrosecond);

// One real second of 60 frames per iteration.
void BM_FixedStepsPerRealSecond(benchmark::State& state)
{
    fixtures::ResetGameStatics();
    const float n = static_cast<float>(state.range(0));
    SceneObject* body = SceneObject::Create("Walker");
    auto* controller = body->AddComponent<CharacterController>();
    controller->SetRadius(0.35f);
    controller->SetHeight(1.8f);
    auto* walker = body->AddComponent<Walker>();
    Time::SetTimeScale(n);
    Time::SetFixedDeltaTime(0.02f * n);
    int64_t seconds = 0;
    for (auto _ : state)
    {
        Engine::RunFrames(60, 1.0f / 60.0f);
        ++seconds;
    }
    // One controller move in each fixed step.
    state.counters["fixed steps per real s"] = static_cast<double>(walker->moves) / static_cast<double>(seconds);
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
    fixtures::ResetGameStatics();
}
BENCHMARK(BM_FixedStepsPerRealSecond)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
