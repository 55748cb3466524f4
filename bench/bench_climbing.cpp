// The climbing motor's fixed-step check and move while the player climbs
// sideways along a house wall of mesh and round its outside corner
// (advanced climbing, perfect climbing: no rolls), and one fixed step of
// the footsteps while the player walks a dungeon floor. Reported:
// microseconds per step.
#include "BenchContentRoot.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/BoxCollisionMesh.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/StandInPlayerEntity.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "player/motor/MotorRegistration.h"
#include "player/motor/PlayerMotor.h"
#include "scene/GameRulesServices.h"
#include "utility/LayerMask.h"

#include <benchmark/benchmark.h>

namespace {

using namespace km;

// Times single steps of the climbing motor and of the footsteps by calling them directly on a
// fully assembled player. Each benchmark builds its content root and ground first, then the
// player, and runs ordinary engine frames until the player has settled and the held key has been
// taken in. The timed loops run no engine frames, so the rest of the scene is not measured. Input
// keys and settings are global state and are put back at the end of each benchmark. The step of
// 0.02 seconds makes 50 steps a second.
constexpr float StepTime = 0.02f;

// The game's player with the stand-in entity, feet at `feet`, facing +z.
struct Player
{
    // The entity and the input manager are set up before the motors are added, and the closing
    // frames run only when the camera is in place too.
    explicit Player(const Vector3& feet)
    {
        Screen::SetSize(8, 8);
        entity.Register();
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        object = SceneObject::Create("Player");
        object->SetTag("Player");
        object->SetLayer(LayerMask::NameToLayer("Player"));
        // The transform sits at the middle of the body: half the height of 1.8 plus the skin width
        // of 0.02 gives 0.92 above the feet. Changing either value means changing this offset,
        // here and in the climbing benchmark's restart.
        object->transform().SetPosition(feet + Vector3(0.0f, 0.92f, 0.0f));
        auto* controller = object->AddComponent<CharacterController>();
        controller->SetHeight(1.8f);
        controller->SetRadius(0.35f);
        controller->SetSlopeLimit(50.0f);
        controller->SetStepOffset(0.4f);
        controller->SetSkinWidth(0.02f);
        MotorRegistration::AddMotors(*object);
        SceneObject* camera = SceneObject::Create("MainCamera", &object->transform());
        camera->SetTag("MainCamera");
        // Relative to the body's middle, so the camera ends up 0.92 + 0.9 = 1.82 above the feet.
        camera->transform().SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
        camera->AddComponent<PlayerMouseLook>()->characterBody = object;
        // 60 frames of 0.02 seconds give the player 1.2 seconds of game time to come to rest.
        for (int32_t i = 0; i < 60; ++i)
            Engine::RunFrame(StepTime);
    }
    // The destructor's body runs before the members are destroyed, so the services are reset while
    // the entity still exists.
    ~Player() { GameRulesServices::Reset(); }

    StandInPlayerEntity entity;
    SceneObject* object = nullptr;
};

void BM_ClimbingStepRoundAnOutsideCorner(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-climbing", [](const std::filesystem::path&) {});
    KorvanmereCore::Settings().SetAdvancedClimbing(true);
    SceneObject* ground = SceneObject::Create("ground");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0, where the feet are.
    ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(100.0f, 1.0f, 100.0f));
    // A house of 8 x 12 x 8 whose south face is at z = 1 and east edge at x = 4.
    SceneObject* house = SceneObject::Create("house");
    house->transform().SetPosition(Vector3(0.0f, 6.0f, 5.0f));
    house->AddComponent<MeshCollider>()->SetSharedMesh(fixtures::BoxCollisionMesh(Vector3(8.0f, 12.0f, 8.0f)));

    // The body's middle is 0.37 in front of the wall, its radius of 0.35 plus the skin width of
    // 0.02, so it touches without overlapping. The start is 1.5 short of the corner at x = 4, with
    // the feet 3 above the ground.
    const Vector3 start(2.5f, 3.0f, 1.0f - 0.37f);
    // Created on the ground below the start, so that the settling frames do not end in a fall;
    // restart then lifts the player onto the wall.
    Player player(Vector3(start.x, 0.0f, start.z));
    auto* climbing = player.object->GetComponent<ClimbingMotor>();
    auto* motor = player.object->GetComponent<PlayerMotor>();
    climbing->SetPerfectClimbing(true);
    // Puts the player back on the south face in the middle of a climb by restoring saved climbing
    // state, which spares the benchmark the whole approach and grab. The directions point along
    // +z, into the wall.
    const auto restart = [&] {
        player.object->transform().SetPosition(start + Vector3(0.0f, 0.92f, 0.0f));
        AdvancedClimbingData_v1 data;
        data.isClimbing = true;
        data.wallDirection = data.myLedgeDirection = Vector3(0.0f, 0.0f, 1.0f);
        climbing->RestoreSaveData(data);
        motor->SetFreezeMotor(0.0f);
    };
    restart();
    // D moves the player to the right, towards the corner, as the player faces +z. The one frame
    // after it lets the input be taken in before the timed loop, which runs no frames.
    Input::ReportKey(KeyCode::D, true);
    Engine::RunFrame(StepTime);
    int32_t steps = 0;
    for (auto _ : state)
    {
        // The counter goes up on every pass because it is the first operand of the test below. A
        // restart comes after 150 steps, 3 seconds of game time, or at once when the climb has
        // ended, so that every timed check begins with a climbing player.
        climbing->ClimbingCheck();
        // Round the corner and a little along the east face, then back.
        if (++steps % 150 == 0 || !climbing->IsClimbing())
            restart();
    }
    // The key and the setting would otherwise stay on for the benchmarks that run later in the
    // same process.
    Input::ReportKey(KeyCode::D, false);
    KorvanmereCore::Settings().SetAdvancedClimbing(false);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClimbingStepRoundAnOutsideCorner)->Unit(benchmark::kMicrosecond);

void BM_FootstepsStep(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-footsteps", [](const std::filesystem::path&) {});
    SceneObject* ground = SceneObject::Create("ground");
    ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    // Reaches 500 from the origin each way, so the walk, which turns back just past z = 400, stays
    // on it.
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(1000.0f, 1.0f, 1000.0f));
    Player player(Vector3::zero());
    auto* footsteps = player.object->GetComponent<PlayerFootsteps>();
    Input::ReportKey(KeyCode::W, true);
    // Ten frames with W held get the player walking before the timing starts.
    for (int32_t i = 0; i < 10; ++i)
        Engine::RunFrame(StepTime);
    Transform& body = player.object->transform();
    for (auto _ : state)
    {
        // A walking step's distance each fixed step.
        Vector3 p = body.position();
        // 0.0886 per step of 0.02 seconds is 4.43 units a second. After about 4,500 steps the body
        // jumps back to z = 0. It is moved by hand because no frame runs the motor here.
        p.z = p.z > 400.0f ? 0.0f : p.z + 0.0886f;
        body.SetPosition(p);
        footsteps->UpdateFootsteps();
    }
    Input::ReportKey(KeyCode::W, false);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FootstepsStep)->Unit(benchmark::kMicrosecond);

} // namespace
