// Speed of the first-person weapons: building a weapon's atlas from its
// classic file (31 frames, re-dyed and dilated); a weapon change back to an
// atlas the hand slots hold; one frame of the weapon manager while a swing
// gesture is tracked; and the weapon's drawing pass.
#include "BenchContentRoot.h"

#include "engine/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "fixtures/images/WeaponAnimWriter.h"
#include "player/InputManager.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace km;
using Shape = fixtures::WeaponAnimWriter::Shape;

void WriteWeapons(const std::filesystem::path& folder)
{
    fixtures::WriteFile(folder / "WEAPON10.CIF",
                        fixtures::WeaponAnimWriter::BuildWeapon(Shape{64, 40, 40}, Shape{80, 50, 40}));
    fixtures::WriteFile(folder / "WEAPON04.CIF",
                        fixtures::WeaponAnimWriter::BuildWeapon(Shape{50, 90, 112}, Shape{120, 110, 112}));
}

// An iron long blade's atlas, built from the file each time (ms).
void BuildAtlas(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-weapons", WriteWeapons);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FPSWeapon::BuildWeaponAtlas("WEAPON04.CIF", MetalTypes::Iron, FPSWeapon::atlasPadding,
                                        FPSWeapon::atlasBorder, true));
}
BENCHMARK(BuildAtlas)->Unit(benchmark::kMillisecond);

// Bare hands and an iron blade held in the two hand slots: each iteration
// switches to the other and runs the drawing pass that takes its atlas.
void SwitchToCachedAtlas(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-weapons", WriteWeapons);
    Screen::SetSize(1280, 800);
    auto* weapon = SceneObject::Create("Right Hand Weapon")->AddComponent<FPSWeapon>();
    weapon->TryCacheReadiedWeaponAtlas(MetalTypes::None, WeaponTypes::Melee, true);
    weapon->TryCacheReadiedWeaponAtlas(MetalTypes::Iron, WeaponTypes::LongBlade, false);
    bool blade = false;
    for (auto _ : state)
    {
        blade = !blade;
        weapon->WeaponType = blade ? WeaponTypes::LongBlade : WeaponTypes::Melee;
        weapon->MetalType = blade ? MetalTypes::Iron : MetalTypes::None;
        Gui::BeginEvent(GuiEvent{GuiEventType::Layout});
        weapon->OnDrawGui();
        Gui::EndEvent();
        benchmark::DoNotOptimize(weapon->CurrentAtlas());
    }
}
BENCHMARK(SwitchToCachedAtlas)->Unit(benchmark::kMicrosecond);

// One game frame of a readied player holding the swing key while the
// pointer moves too little to strike: the manager adds a gesture sample and
// drops the oldest each frame.
void ManagerFrameWithGesture(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-weapons", WriteWeapons);
    Screen::SetSize(1280, 800);
    SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
    SceneObject* player = SceneObject::Create("Player");
    SceneObject* camera = SceneObject::Create("MainCamera", &player->transform());
    camera->SetTag("MainCamera");
    auto* weapon = SceneObject::Create("Right Hand Weapon", &camera->transform())->AddComponent<FPSWeapon>();
    auto* manager = player->AddComponent<WeaponManager>();
    manager->ScreenWeapon = weapon;
    manager->AttackThreshold = 1.0f; // the gesture never strikes
    Engine::RunFrame(1.0f / 60.0f);
    Input::ReportKey(KeyCode::Y, true);
    for (auto _ : state)
    {
        Input::ReportMouseMotion({10.0f, 5.0f});
        Engine::RunFrame(1.0f / 60.0f);
    }
    Input::ReportKey(KeyCode::Y, false);
    state.counters["samples"] = static_cast<double>(manager->CurrentGesture().Count());
}
BENCHMARK(ManagerFrameWithGesture)->Unit(benchmark::kMicrosecond);

// The weapon's drawing pass with placement unchanged: argument 0 a layout
// event (the pass's own checks only), 1 a repaint that queues and flushes
// the 256 x 160 rectangle (the headless device composites it on the CPU).
void DrawingPass(benchmark::State& state)
{
    const bool repaint = state.range(0) != 0;
    bench::BenchContentRoot root("km-bench-weapons", WriteWeapons);
    Screen::SetSize(1280, 800);
    auto* weapon = SceneObject::Create("Right Hand Weapon")->AddComponent<FPSWeapon>();
    weapon->WeaponType = WeaponTypes::Melee;
    Engine::RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        Gui::BeginEvent(GuiEvent{repaint ? GuiEventType::Repaint : GuiEventType::Layout});
        Gui::BeginCall(0);
        weapon->OnDrawGui();
        Gui::EndCall();
        Gui::EndEvent();
    }
}
BENCHMARK(DrawingPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
