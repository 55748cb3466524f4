#pragma once

// The real game started headless on a demo data folder of its own, for the
// benchmarks that measure play in it (their targets link km_app and define
// KM_MAKE_DEMO_DATA).
#include "BenchDemoData.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/scene/SceneManager.h"
#include "utility/HookLedger.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace km::bench {

constexpr float DemoFrameTime = 1.0f / 60.0f;

// Writes the demo under `root`, starts the game on it (by `startMethod` when
// one is given) and runs frames until the game scene is loaded.
inline void StartDemoGame(const std::filesystem::path& root, const std::string& startMethod = {})
{
    Log::SetHandler([](LogType, const std::string&, const std::string&) {});
    RegisterServiceHooks();
    HookLedger::ResetAll();
    if (!std::getenv("KM_ASSETS_DIR")) // the bench binary sits in build/<preset>/bench
        Paths::SetAssetsPath(Paths::ExecutableFolder().parent_path() / "assets");
    else
        Paths::SetAssetsPath(std::getenv("KM_ASSETS_DIR"));
    WriteDemoData(root / "demo" / "VESSA2");
    KorvanmereCoreApplication::UsePersistentDataPath(root / "persistent");
    KorvanmereCore::Settings().SetMyKorvanmerePath((root / "demo").string());
    if (!startMethod.empty())
        CommandLine::Current().startMethod = startMethod;
    RegisterGame();
    StreamingWorldServices::WallClockMilliseconds = [] { return 0; };
    SceneManager::LoadScene(0);
    for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
        Engine::RunFrame(DemoFrameTime);
}

// Runs frames until the world stands around the player; false if it never does.
inline bool SettleWorld(StreamingWorld& world)
{
    for (int32_t i = 0; i < 1800; ++i)
    {
        Engine::RunFrame(DemoFrameTime);
        if (!world.IsInit() && !world.IsTerrainUpdateRunning() &&
            world.AutoRepositionMethod() == RepositionMethods::None && world.CurrentPlayerLocationObject())
            return true;
    }
    return false;
}

} // namespace km::bench
