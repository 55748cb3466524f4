// The town crowd: filling an 8 × 8 town's navigation grid (64 blocks); one
// crowd tick with 96 pooled people; a frame of 96 townspeople walking the
// grid (their seeks cast the direction rays, counted per frame); and one
// search for a free spawn cell near the player.
#include "BenchContentRoot.h"

#include "classic_data/blocks/KMBlock.h"
#include "core/game/GameManager.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/towns/CityNavigation.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/scene/Templates.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <benchmark/benchmark.h>

namespace km {
namespace {

// Both the location's exterior size and the navigation grid take this value, so the two agree on 8
// × 8 = 64 blocks.
constexpr int32_t TownSide = 8;
// BM_CrowdTick fills its pool up to this number before timing starts, while BM_WalkersFrame places
// exactly this many people by hand.
constexpr int32_t Crowd = 96;
constexpr const char* PersonTemplate = "BenchPersonTemplate";

// A visual that draws nothing, so that the crowd's own work is measured.
class BenchPersonAsset : public MobilePersonAsset
{
public:
    bool IsIdle() const override { return idle; }
    void SetIsIdle(bool value) override { idle = value; }
    void SetPerson(Races, Genders, int32_t, bool, int32_t, int32_t) override {}
    Vector3 GetSize() const override { return Vector3(1.0f, 2.0f, 0.0f); }
    bool idle = false;
};

// A town block of roads with grass between them and a building in the middle.
KMBlock RoadBlock()
{
    // Columns 7 and 8 and rows 7 and 8 get record 46, a cross two tiles wide: 16 × 2 + 16 × 2 - 4
    // = 60 of the 256 tiles. The other 196 get record 2.
    KMBlock block;
    block.Type = KMBlock::BlockTypes::Rmb;
    auto& fld = block.RmbBlock.FldHeader;
    fld.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            fld.GroundData.GroundTiles(x, y).TextureRecord = x == 7 || x == 8 || y == 7 || y == 8 ? 46 : 2;
    // The map is 64 × 64 cells stored row by row, so cell (x, y) sits at y * 64 + x. The loops
    // below mark 12 × 12 = 144 cells, the first at 8 * 64 + 8 = 520 and the last at 19 * 64 + 19 =
    // 1235.
    fld.AutoMapData.assign(4096, 0);
    for (int32_t y = 8; y < 20; ++y)
        for (int32_t x = 8; x < 20; ++x)
            fld.AutoMapData[static_cast<size_t>(y) * 64 + x] = 3;
    return block;
}

// An 8 × 8 town with its grid filled, a player in its middle and its crowd.
struct BenchTown
{
    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // destructor body has reset the statics. The raw pointers below are not owned here.
    bench::BenchContentRoot root{"km-bench-crowd", [](const std::filesystem::path&) {}};
    CityNavigation* grid = nullptr;
    PopulationManager* crowd = nullptr;
    PlayerGPS* gps = nullptr;
    Vector3 centre;

    BenchTown()
    {
        // The registration comes before anything asks for a person. The option set below carries
        // the same name, and BM_WalkersFrame instantiates it directly.
        Templates::Register(PersonTemplate, [](SceneObject& person) {
            person.AddComponent<CapsuleCollider>()->SetIsTrigger(true);
            SceneObject::Create("Billboard", &person.transform())->AddComponent<BenchPersonAsset>();
            CreaturesRegistration::AddTownspersonComponents(person);
        });
        root.Root().Option_MobileNPCTemplate = PersonTemplate;
        root.Root().WorldTime().TimeScale = 0.0f;
        root.Root().WorldTime().Now().Hour = 12;

        KMLocation location;
        location.Loaded = true;
        location.Name = "Benchmere";
        location.MapTableData.MapId = 1;
        location.MapTableData.Longitude = 180 * 128;
        location.MapTableData.Latitude = 150 * 128;
        location.Exterior.ExteriorData.Width = TownSide;
        location.Exterior.ExteriorData.Height = TownSide;
        SceneObject* town = SceneObject::Create("Benchmere");
        town->AddComponent<KorvanmereLocation>()->SetLocation(location, false);
        grid = town->AddComponent<CityNavigation>();
        grid->FormatNavigation("Vale", "Benchmere", TownSide, TownSide);
        const KMBlock block = RoadBlock();
        for (int32_t y = 0; y < TownSide; ++y)
            for (int32_t x = 0; x < TownSide; ++x)
                grid->SetRMBData(block, x, y);

        // A cell four short of the grid's centre on both axes. It is converted to world
        // coordinates and from there to a scene position, so the player's transform and the GPS
        // describe the same place.
        const KMPosition middle(grid->NavGridWidth() / 2 - 4, grid->NavGridHeight() / 2 - 4);
        const KMPosition world = grid->NavGridToWorldPosition(middle);
        centre = grid->WorldToScenePosition(world, false);
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        PlayerGPS::RegisterWithGame();
        SceneObject* player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(centre);
        gps = player->AddComponent<PlayerGPS>();
        // The component is switched off and its coordinates are written by hand; the Y of the
        // grid's world position goes into WorldZ.
        gps->SetEnabled(false);
        gps->WorldX = world.X;
        gps->WorldZ = world.Y;
        crowd = town->AddComponent<PopulationManager>();
        // A frame of zero length runs the engine once over the new objects without advancing time,
        // and only then is the game unpaused.
        Engine::RunFrame(0.0f);
        GameManager::Instance()->PauseGame(false);
    }

    // These registrations are static and would outlive the town, so they are cleared for the next
    // benchmark that builds one.
    ~BenchTown()
    {
        PopulationManager::ResetStatics();
        GameManager::ResetStatics();
        Templates::Reset();
    }
};

void BM_FillTownGrid(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-crowd-grid", [](const std::filesystem::path&) {});
    CityNavigation* grid = SceneObject::Create("Town")->AddComponent<CityNavigation>();
    const KMBlock block = RoadBlock();
    for (auto _ : state)
    {
        // Formatting is part of the timed work, so every iteration fills a newly formatted grid;
        // the block itself is built once, outside the loop.
        grid->FormatNavigation("Vale", "Benchmere", TownSide, TownSide);
        for (int32_t y = 0; y < TownSide; ++y)
            for (int32_t x = 0; x < TownSide; ++x)
                grid->SetRMBData(block, x, y);
        benchmark::DoNotOptimize(grid->GetRawNavGridValueLocal(KMPosition(100, 100)));
    }
}
BENCHMARK(BM_FillTownGrid)->Unit(benchmark::kMicrosecond);

void BM_CrowdTick(benchmark::State& state)
{
    BenchTown town;
    // The pool grows through the manager's own ticks, and the limit of 5000 ends the wait if it
    // stays below 96. The "pooled" counter shows the size after the timed ticks.
    for (int32_t i = 0; i < 5000 && town.crowd->PopulationPool().size() < Crowd; ++i)
        town.crowd->Tick();
    for (auto _ : state)
        town.crowd->Tick();
    state.counters["pooled"] = static_cast<double>(town.crowd->PopulationPool().size());
}
BENCHMARK(BM_CrowdTick)->Unit(benchmark::kMicrosecond);

void BM_WalkersFrame(benchmark::State& state)
{
    BenchTown town;
    // With the manager off, the walkers are the people placed below, and the fixed seed is set
    // before their cells are drawn.
    town.crowd->SetEnabled(false);
    Random::InitState(3);
    for (int32_t i = 0; i < Crowd; ++i)
    {
        SceneObject* person = Templates::Instantiate(PersonTemplate, &town.grid->transform(), Vector3());
        KMPosition cell;
        town.grid->GetRandomSpawnPosition(KMPosition(town.grid->NavGridWidth() / 2, town.grid->NavGridHeight() / 2),
                                          cell, 200, 100);
        person->transform().SetPosition(town.grid->WorldToScenePosition(town.grid->NavGridToWorldPosition(cell), false));
        auto* motor = person->GetComponent<MobilePersonMotor>();
        motor->SetNavigation(town.grid);
        motor->InitMotor();
    }
    Engine::RunFrame(1.0f / 60.0f);
    Physics::SetQueryLogEnabled(true);
    int64_t rays = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // Clearing before the frame makes the log's size the count for that frame alone. Frames
        // with 190, 200 and 210 entries would report 200 rays.
        Physics::ClearQueryLog();
        Engine::RunFrame(1.0f / 60.0f);
        rays += static_cast<int64_t>(Physics::queryLog().size());
        ++frames;
    }
    // The log switch belongs to the physics system, not to this town, so it is turned off again
    // here.
    Physics::SetQueryLogEnabled(false);
    state.counters["rays"] = frames ? static_cast<double>(rays) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_WalkersFrame)->Unit(benchmark::kMicrosecond);

void BM_GetRandomSpawnPosition(benchmark::State& state)
{
    BenchTown town;
    // The search starts from the exact centre of the grid, four cells from the player's on each
    // axis, and the same output cell is reused throughout.
    const KMPosition origin(town.grid->NavGridWidth() / 2, town.grid->NavGridHeight() / 2);
    KMPosition cell;
    for (auto _ : state)
        benchmark::DoNotOptimize(town.grid->GetRandomSpawnPosition(origin, cell, 96, 10));
}
BENCHMARK(BM_GetRandomSpawnPosition)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace km
