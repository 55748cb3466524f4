// The HUD over the world on the recording device: one frame of the whole
// HUD at 1920 x 1080 (vitals with their bands, breath bar, compass,
// crosshair, popup lines, mid-screen text, 24 spell icons), its draws
// counted; and 2,880 magic rounds in one frame with 24 effect bundles, each
// round rebuilding the spell icons, with the allocations after the first.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"
#include "BenchFonts.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Engine.h"
#include "engine/render/DeviceCommand.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/scene/FakeGameServices.h"
#include "player/InputManager.h"
#include "scene/GameRulesServices.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/HUDRegistration.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/KorvanmereUI.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace km {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int32_t Bundles = 24;

// Makes a picture of one repeated byte: 4 by 32 gives 128 bytes, all equal to the fill. Without
// the header the file doesn't carry its own size.
std::vector<uint8_t> Img(int16_t width, int16_t height, uint8_t fill, bool header = true)
{
    fixtures::ImgFileWriter img;
    img.width = width;
    img.height = height;
    img.withHeader = header;
    img.pixels.assign(static_cast<size_t>(width * height), fill);
    return img.Build();
}

// The bench font must be written first, as FONT0003.FNT is the source of the four copies.
// copy_file throws when its target exists, so the folder has to be fresh.
void WriteHUDPictures(const std::filesystem::path& folder)
{
    bench::WriteBenchFont(folder);
    for (const char* font : {"FONT0000.FNT", "FONT0001.FNT", "FONT0002.FNT", "FONT0004.FNT"})
        std::filesystem::copy_file(folder / "FONT0003.FNT", folder / font);
    // Writes MAIN03I0.IMG to MAIN05I0.IMG, each filled with its own number, so the three bars
    // differ in colour index.
    for (int bar = 3; bar <= 5; ++bar)
        fixtures::WriteFile(folder / ("MAIN0" + std::to_string(bar) + "I0.IMG"), Img(4, 32, static_cast<uint8_t>(bar)));
    fixtures::WriteFile(folder / "COMPASS.IMG", Img(322, 14, 9, false));
    fixtures::WriteFile(folder / "COMPBOX.IMG", Img(68, 18, 10));
}

// The game manager, the player with its entity and detector, and the UI
// root with its HUD pushed and set up; 24 live bundles shown as icons.
class HUDScene
{
public:
    // The content root is the first member, so the pictures are on disk before any line of this
    // body runs. Settings, services and callbacks are then put in place before the UI component is
    // created, and the frames come last.
    HUDScene() : content("km-bench-hud", WriteHUDPictures)
    {
        Screen::SetSize(1920, 1080);
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        KorvanmereCore::Settings().SetEnableVitalsIndicators(true);
        KorvanmereCore::Settings().SetCrosshair(true);
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        // Answers true although this scene creates no save manager of its own.
        GameServices::HasSaveLoadManager = [] { return true; };
        SceneObject* player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<VitalsChangeDetector>();
        entity.Register();
        for (int32_t i = 0; i < Bundles; ++i)
        {
            HUDEffectBundle bundle;
            bundle.name = "Bundle " + std::to_string(i);
            bundle.iconIndex = i;
            // Even indices are cast by the player and odd ones by others, which splits the 24
            // bundles into 12 and 12.
            bundle.casterIsPlayer = i % 2 == 0;
            bundle.liveEffects.push_back({true, 10 + i});
            live.push_back(bundle);
        }
        // The callback holds a pointer to this scene and must not outlive it. Assigning into the
        // caller's vector reuses its storage when that is large enough, so a caller that keeps its
        // vector between rounds need not grow it again.
        HUDServices::EffectBundles = [this](std::vector<HUDEffectBundle>& out) { out.assign(live.begin(), live.end()); };
        // One 16 x 16 picture for every spell icon; a 9 x 9 crosshair.
        icon = std::make_shared<Texture2D>(16, 16);
        HUDServices::GetSpellIcon = [this](const SpellIcon&) { return icon; };
        // The pixel count has to match the size: 9 times 9 is 81.
        Resources::Register("Crosshair.png", Image::EncodePng(9, 9, std::vector<Color32>(81, Color32{255, 255, 255, 255})));
        ui = SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>();
        HUDRegistration::EnableHUD(*ui);
        // Frames run here so that the HUD is set up before Current() is read.
        for (int i = 0; i < 5; ++i)
            Engine::RunFrame(FrameTime);
        hud = KorvanmereHUD::Current();
        KorvanmereUI::AddHUDText("A popup line over the world");
        hud->SetMidScreenText("You feel refreshed", 1000.0f);
        // One round is raised by hand so that the icons are built from the live bundles before
        // anything is measured.
        HUDServices::OnNewMagicRound().Raise();
    }
    ~HUDScene()
    {
        // The destructor body runs before the members are destroyed, so the services are reset
        // while the bundles and the icon that their callbacks use still exist.
        HUDServices::Reset();
        GameRulesServices::Reset();
        KorvanmereUI::ResetStatics();
        GameManager::ResetStatics();
        GameServices::Reset();
    }

    // Declared first and therefore destroyed last, after the members below.
    bench::BenchContentRoot content;
    fixtures::FakePlayerEntity entity;
    std::vector<HUDEffectBundle> live;
    std::shared_ptr<Texture2D> icon;
    // Neither pointer owns its target; the component belongs to the scene object it was added to.
    KorvanmereUI* ui = nullptr;
    KorvanmereHUD* hud = nullptr;
};

void BM_HUDFrame(benchmark::State& state)
{
    HUDScene scene;
    if (!scene.hud)
    {
        state.SkipWithError("no HUD");
        return;
    }
    int32_t health = 100;
    const auto frame = [&] {
        // A vital changes every frame, so that the bands move.
        health = health > 10 ? health - 1 : 100;
        scene.entity.health = health;
        Engine::RunFrame(FrameTime);
    };
    // This untimed frame supplies the commands counted below, so the counters are taken before the
    // timed loop and don't depend on how many passes it makes.
    frame();
    size_t quads = 0;
    const std::vector<GuiBatchCommand> batches = Graphics::recorder().CommandsOf<GuiBatchCommand>();
    for (const GuiBatchCommand& batch : batches)
        quads += batch.quads.size();
    state.counters["draws"] = static_cast<double>(batches.size());
    state.counters["quads"] = static_cast<double>(quads);
    // Both lists are added up, so a bundle counts whichever of the two its icon lands in.
    state.counters["spell icons"] = static_cast<double>(scene.hud->ActiveSpells()->SelfIcons().size() +
                                                        scene.hud->ActiveSpells()->OtherIcons().size());
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_HUDFrame)->Unit(benchmark::kMicrosecond);

void BM_MagicRoundsInOneFrame(benchmark::State& state)
{
    HUDScene scene;
    if (!scene.hud)
    {
        state.SkipWithError("no HUD");
        return;
    }
    constexpr int32_t Rounds = 2880;
    HUDServices::OnNewMagicRound().Raise(); // the first round sizes the buffers
    // Read after the warm-up round, so the difference covers exactly the 2,880 rounds that follow.
    // It is their total, not a figure per round.
    const int64_t before = benchAllocations.load();
    for (int32_t i = 0; i < Rounds; ++i)
        HUDServices::OnNewMagicRound().Raise();
    state.counters["allocations after the first"] = static_cast<double>(benchAllocations.load() - before);
    // The same rounds again, now timed, with no frame run between them. One pass is all 2,880, so
    // 1 millisecond means about 0.35 microseconds a round.
    for (auto _ : state)
        for (int32_t i = 0; i < Rounds; ++i)
            HUDServices::OnNewMagicRound().Raise();
}
BENCHMARK(BM_MagicRoundsInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km
