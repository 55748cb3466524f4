// The talk in the game as it runs headless on the demo, in Harrowgate by
// day: a townsperson's click through to the pushed talk window, the four
// topic lists of the town, one where-is answer, the talk window's first
// set-up (a fresh window pushed and run one frame) and a frame with the
// window on top.
#include "BenchDemoGame.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/Engine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "player/PlayerActivateModes.h"
#include "player/activation/PlayerActivate.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace km;

constexpr float FrameTime = 1.0f / 60.0f;

// The game started on a demo folder of its own from the demo save in
// Harrowgate at noon, a passer-by on the street; made once.
struct Game
{
    fixtures::TempDir temp{"km-bench-talk"};
    PlayerActivate* activate = nullptr;
    MobilePersonNPC* person = nullptr;

    Game()
    {
        // As `make play` starts: from the demo save, in Harrowgate.
        bench::StartDemoGame(temp.Path(), "classic:0");
        StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        activate = GameManager::Instance()->PlayerActivate();
        if (!world || !activate || !bench::SettleWorld(*world))
            throw std::runtime_error("the game did not start on the demo");
        Screen::SetSize(1280, 800);
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        KorvanmereCore::Instance()->WorldTime().Now().Hour = 12;
        for (int32_t i = 0; i < 600 && !person; ++i)
        {
            Engine::RunFrame(FrameTime);
            if (PopulationManager* crowd = PopulationManager::Current())
                for (const PopulationManager::PoolItem& item : crowd->PopulationPool())
                    if (item.active && item.npc.Get())
                        person = item.npc.Get();
        }
        if (!person)
            throw std::runtime_error("nobody walks Harrowgate's streets");
        activate->ChangeInteractionMode(PlayerActivateModes::Talk, false);
    }

    void Click() const
    {
        RaycastHit hit;
        hit.collider = person->sceneObject().GetComponent<Collider>();
        hit.distance = 2.0f;
        activate->ActivateHit(hit);
    }

    static UserInterfaceManager& Windows() { return KorvanmereUI::Instance()->UserInterfaceManager(); }

    // Back to the HUD.
    static void CloseTalk()
    {
        if (std::shared_ptr<KorvanmereTalkWindow> window = TalkManager::TalkWindow();
            window && Windows().TopWindow() == window.get())
            window->CloseWindow();
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_ClickToPushedWindow(benchmark::State& state)
{
    Game& game = TheGame();
    for (auto _ : state)
    {
        game.Click();
        state.PauseTiming();
        if (!TalkManager::TalkWindow() || Game::Windows().TopWindow() != TalkManager::TalkWindow().get())
            state.SkipWithError("the click pushed no talk window");
        Game::CloseTalk();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickToPushedWindow)->Unit(benchmark::kMicrosecond);

void BM_HarrowgatesFourLists(benchmark::State& state)
{
    TheGame();
    TalkManager* manager = TalkManager::Instance();
    for (auto _ : state)
    {
        manager->ForceTopicListsUpdate();
        benchmark::DoNotOptimize(manager->ListTopicLocation()->size());
    }
}
BENCHMARK(BM_HarrowgatesFourLists)->Unit(benchmark::kMicrosecond);

void BM_WhereIsAnswer(benchmark::State& state)
{
    TheGame();
    TalkManager* manager = TalkManager::Instance();
    manager->ForceTopicListsUpdate();
    const TalkManager::ListItemPtr bank = manager->ListTopicLocation()->front()->listChildItems->at(1);
    for (auto _ : state)
    {
        bank->npcKnowledgeAboutItem = TalkManager::NPCKnowledgeAboutItem::NotSet;
        manager->GetQuestionText(bank, TalkManager::Tone::Normal);
        benchmark::DoNotOptimize(manager->GetAnswerText(bank));
    }
}
BENCHMARK(BM_WhereIsAnswer)->Unit(benchmark::kMicrosecond);

void BM_WindowFirstSetup(benchmark::State& state)
{
    TheGame();
    for (auto _ : state)
    {
        auto window = std::make_shared<KorvanmereTalkWindow>(&Game::Windows());
        Game::Windows().PushWindow(window);
        Engine::RunFrame(FrameTime);
        state.PauseTiming();
        if (!window->IsSetup())
            state.SkipWithError("the talk window did not set itself up");
        window->CloseWindow();
        Engine::RunFrame(FrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFirstSetup)->Unit(benchmark::kMillisecond);

void BM_FrameWithTheWindowOnTop(benchmark::State& state)
{
    Game& game = TheGame();
    game.Click();
    Engine::RunFrame(FrameTime);
    for (auto _ : state)
        Engine::RunFrame(FrameTime);
    Game::CloseTalk();
}
BENCHMARK(BM_FrameWithTheWindowOnTop)->Unit(benchmark::kMicrosecond);

} // namespace
