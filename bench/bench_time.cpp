// Time passing on the demo game as it runs headless (started from the demo
// save, Aldric standing in Harrowgate): a 30-day rest (43,200 minutes)
// caught up in one player update, outdoors in the town with a clean record
// and with a legal reputation of -11 (the guards roll every minute); one
// full step of the regional simulation over our faction table; and the
// import of the demo save's character (the save opened and taken over, in
// milliseconds).
#include "BenchDemoGame.h"
#include "classic_data/saves/SaveGames.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "fixtures/TempDir.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace km;

constexpr float RestSeconds = 30.0f * 86400.0f;

struct Game
{
    fixtures::TempDir temp{"km-bench-time"};
    PlayerEntity* player = nullptr;

    Game()
    {
        bench::StartDemoGame(temp.Path(), "classic:0");
        for (int32_t i = 0; i < 30; ++i)
            Engine::RunFrame(bench::DemoFrameTime);
        player = GameManager::Instance()->PlayerEntity();
        if (!player || player->CurrentRegionIndex() != 17)
            throw std::runtime_error("the demo save did not start in Harrowgate");
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

void Rest(benchmark::State& state, int16_t legalRep)
{
    Game& game = TheGame();
    KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    for (auto _ : state)
    {
        state.PauseTiming();
        game.player->RegionData()[17].LegalRep = legalRep;
        game.player->SetLastGameMinutes(now.ToClassicKorvanmereTime());
        game.player->SetIsResting(true);
        now.RaiseTime(RestSeconds);
        state.ResumeTiming();
        game.player->Update(nullptr);
    }
    game.player->SetIsResting(false);
    game.player->RegionData()[17].LegalRep = 0;
}

void BM_Rest30DaysOutdoorsInHarrowgate(benchmark::State& state)
{
    Rest(state, 0);
}
BENCHMARK(BM_Rest30DaysOutdoorsInHarrowgate)->Unit(benchmark::kMicrosecond);

void BM_Rest30DaysInHarrowgateWanted(benchmark::State& state)
{
    Rest(state, -11);
}
BENCHMARK(BM_Rest30DaysInHarrowgateWanted)->Unit(benchmark::kMicrosecond);

void BM_OneFullSimulationStep(benchmark::State& state)
{
    Game& game = TheGame();
    for (auto _ : state)
        game.player->RegionPowerAndConditionsUpdate(true);
    state.counters["factions"] = static_cast<double>(game.player->FactionData().FactionDict().size());
}
BENCHMARK(BM_OneFullSimulationStep)->Unit(benchmark::kMicrosecond);

void BM_ImportTheDemoSave(benchmark::State& state)
{
    Game& game = TheGame();
    const std::string saves = (game.temp.Path() / "demo").string();
    for (auto _ : state)
    {
        state.PauseTiming();
        game.player->Items().Clear();
        game.player->WagonItems().Clear();
        game.player->ItemEquipTable().Clear();
        state.ResumeTiming();
        SaveGames save;
        save.OpenSavesPath(saves, true);
        if (!save.TryOpenSave(0))
            throw std::runtime_error("SAVE0 does not open");
        StartServices::ImportClassicCharacter(save);
    }
}
BENCHMARK(BM_ImportTheDemoSave)->Unit(benchmark::kMillisecond);

} // namespace
