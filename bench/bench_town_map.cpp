// The town map's hot paths: the name-plate overlap solver over a crowded
// town's 40 plates, a view update of the open map with 40 plates (the map
// rendered on the recording device, the labels laid out and solved), and
// painting the layout image of the largest city (8 x 8 blocks).
#include "BenchDemoGame.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/game/GameManager.h"
#include "engine/Engine.h"
#include "fixtures/TempDir.h"
#include "maps/town/ExteriorAutomap.h"
#include "maps/town/ExteriorLayoutImage.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"
#include "maps/town/NameplateSolver.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace km;

// 40 plates of 60 x 10 on a 5 x 8 grid, close enough that most overlap a neighbour.
std::vector<BuildingNameplate> CrowdedPlates()
{
    std::vector<BuildingNameplate> plates;
    for (int32_t i = 0; i < 40; ++i)
    {
        BuildingNameplate plate;
        plate.uniqueIndex = i;
        const float x = static_cast<float>((i % 5) * 45);
        const float y = static_cast<float>((i / 5) * 7);
        plate.labelPosition = Vector2(x, y);
        plate.width = 60.0f;
        plate.height = 10.0f;
        plate.upperLeftCorner = Vector2(x, y - 5.0f);
        plate.upperRightCorner = Vector2(x + 60.0f, y - 5.0f);
        plate.lowerLeftCorner = Vector2(x, y + 5.0f);
        plate.lowerRightCorner = Vector2(x + 60.0f, y + 5.0f);
        plates.push_back(plate);
    }
    return plates;
}

void BM_NameplateSolver40(benchmark::State& state)
{
    const std::vector<BuildingNameplate> laidOut = CrowdedPlates();
    for (auto _ : state)
    {
        std::vector<BuildingNameplate> plates = laidOut;
        NameplateSolver(plates).ComputeNameplateOffsets();
        benchmark::DoNotOptimize(plates.data());
    }
}
BENCHMARK(BM_NameplateSolver40)->Unit(benchmark::kMicrosecond);

// The game started on a demo folder of its own from the demo save, the town
// map open over Harrowgate with 40 plates; made once.
struct OpenTownMap
{
    fixtures::TempDir temp{"km-bench-town-map"};
    std::shared_ptr<KorvanmereExteriorAutomapWindow> window;

    OpenTownMap()
    {
        bench::StartDemoGame(temp.Path(), "classic:0");
        StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        if (!world || !bench::SettleWorld(*world))
            throw std::runtime_error("the game did not start on the demo");
        KorvanmereUI::PostMessage("kmuiOpenAutomap");
        for (int32_t i = 0; i < 5; ++i)
            Engine::RunFrame(bench::DemoFrameTime);
        window = std::dynamic_pointer_cast<KorvanmereExteriorAutomapWindow>(
            KorvanmereUI::Instance()->UserInterfaceManager().TopWindowPtr());
        if (!window || !window->Model())
            throw std::runtime_error("the town map did not open");
        std::vector<BuildingNameplate>& plates = window->Model()->BuildingNameplates();
        for (int32_t i = static_cast<int32_t>(plates.size()); i < 40; ++i)
        {
            BuildingNameplate plate;
            plate.name = fmt::format("Building {0}", i);
            plate.uniqueIndex = i;
            plate.anchorPoint = Vector2(static_cast<float>((i * 29) % 128), static_cast<float>((i * 17) % 128));
            plate.textLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(), plate.name, nullptr);
            plates.push_back(std::move(plate));
        }
    }
    // The scene goes while the engine's registries still exist.
    ~OpenTownMap()
    {
        window.reset();
        Engine::Reset();
    }
};

void BM_TownMapViewUpdate40(benchmark::State& state)
{
    static OpenTownMap map;
    for (auto _ : state)
        map.window->UpdateAutomapView();
    state.counters["plates"] = static_cast<double>(map.window->Model()->BuildingNameplates().size());
}
BENCHMARK(BM_TownMapViewUpdate40)->Unit(benchmark::kMicrosecond);

void BM_LayoutImage8x8(benchmark::State& state)
{
    const ExteriorLayoutImage::Colors colors{{190, 85, 24, 255}, {69, 60, 40, 255}, {69, 125, 195, 255},
                                             {85, 117, 48, 255}};
    std::vector<uint8_t> bitmap(4096);
    for (size_t i = 0; i < bitmap.size(); ++i)
        bitmap[i] = static_cast<uint8_t>((i / 64 + i % 64) % 26);
    for (auto _ : state)
    {
        std::vector<Color32> image(512 * 512);
        for (const ExteriorLayoutImage::BlockLayout& entry : ExteriorLayoutImage::MakeLayout(8, 8))
            ExteriorLayoutImage::PaintBlock(image, 512, entry, bitmap, false, true, colors);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_LayoutImage8x8)->Unit(benchmark::kMillisecond);

} // namespace
