// A frame of the game at Harrowgate, from the start position, as `make play`
// builds it (the game scene of app/GameScene.cpp over the demo data): once
// the world, the town and the player stand, each frame's CPU time on the
// recording device (the game's own work: logic, culling, the render
// pipeline, audio) and on an off-screen Mesa context (the same plus the
// driver's; Mesa's software driver transforms vertices on the calling
// thread), with the draws, shadow and depth draws and vertices submitted.
// The start itself (from the first frame to the world standing) is reported
// alongside, once per run.
#include "BenchDemoData.h"
#include "GLBenchContext.h"
#include "GameScene.h"

#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "scene/ContentReader.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/readers/SoundReader.h"
#include "text/TextManager.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace km {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The game as main() starts it, headless, on the current graphics device,
// in a temporary folder of its own with the demo data; run until the world
// and the town stand and the player has been put in the town.
class Game
{
public:
    Game() : temp("km-bench-harrowgate")
    {
        namespace fs = std::filesystem;
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        if (!std::getenv("KM_ASSETS_DIR")) // the bench binary sits in build/<preset>/bench
            Paths::SetAssetsPath(Paths::ExecutableFolder().parent_path() / "assets");
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        Resources::Reset();
        KorvanmereCoreApplication::Reset();
        Preferences::Reset();
        AppPaths::Reset();
        AppPaths::SetBaseFolder(temp.Path() / "base");
        fs::create_directories(temp.Path() / "base");
        const fs::path data = temp.Path() / "classic" / "VESSA2";
        fs::create_directories(data);
        bench::WriteDemoData(data);
        KorvanmereCoreApplication::UsePersistentDataPath(temp.Path() / "persistent");
        KorvanmereCoreApplication::SubsystemInit();
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        KorvanmereCore::Settings().SetMyKorvanmerePath((temp.Path() / "classic").string());
        ContentReader::Register();
        KorvanmereDungeon::Register();
        SoundReader::Register();
        TextManager::Register();
        // As `make play` starts: from the demo save, in Harrowgate.
        CommandLine::Current().startMethod = "classic:0";
        RegisterGameScene();
        SceneManager::RegisterScene(0, [] {
            SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
        });

        Screen::SetSize(1280, 720);
        Random::InitState(1);
        AudioSystem::SetOutputMode(AudioOutputMode::FrameClocked);
        Application::SetPlaying(true, true);
        const auto started = std::chrono::steady_clock::now();
        SceneManager::LoadScene(0);
        for (int32_t frame = 0; frame < 2000 && !Standing(); ++frame)
            Engine::RunFrame(FrameTime);
        startMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // The town's last blocks, its batches and the first uploads.
        for (int32_t frame = 0; frame < 30; ++frame)
            Engine::RunFrame(FrameTime);
    }

    ~Game()
    {
        Application::SetPlaying(false, true);
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        Resources::Reset();
        KorvanmereCoreApplication::Reset();
        AppPaths::Reset();
        Paths::Reset();
        Log::ResetHandler();
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool Standing() const
    {
        const StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>();
        return world && world->IsReady() && !world->IsTerrainUpdateRunning() && world->CurrentPlayerLocationObject() &&
               !world->IsRepositioningPlayer();
    }

    fixtures::TempDir temp;
    double startMilliseconds = 0.0;
};

// `device`: the graphics device to draw with (nullptr: the recorder), given
// once the game stands; its first frames upload what it draws.
void Frames(benchmark::State& state, GraphicsDevice* device, bool finish)
{
    Game game;
    if (!game.Standing())
    {
        state.SkipWithError("Harrowgate did not stand");
        return;
    }
    Graphics::SetDevice(device);
    for (int32_t frame = 0; frame < 10; ++frame)
        Engine::RunFrame(FrameTime);
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double before = ThreadCpuMilliseconds();
        Engine::RunFrame(FrameTime);
        if (finish)
            glFinish();
        cpu += ThreadCpuMilliseconds() - before;
    }
    const GraphicsDevice& drawn = Graphics::device();
    const RenderPipeline::Stats& stats = RenderPipeline::lastFrameStats();
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["draws"] = stats.draws;
    state.counters["shadow_depth_draws"] = stats.depthDraws;
    state.counters["device_draws"] = drawn.drawCount();
    state.counters["vertices"] = static_cast<double>(drawn.verticesSubmitted());
    state.counters["start_ms"] = game.startMilliseconds;
}

void BM_HarrowgateFrameRecorder(benchmark::State& state)
{
    Frames(state, nullptr, false);
}
BENCHMARK(BM_HarrowgateFrameRecorder)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_HarrowgateFrameMesa(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    Frames(state, gl.device.get(), true);
    Graphics::SetDevice(nullptr);
}
BENCHMARK(BM_HarrowgateFrameMesa)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
} // namespace km
