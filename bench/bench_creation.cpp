// Speed of character creation: one of the game's biography questionnaires
// parsed, answered at random and its backstory built from the demo's text
// records; the class questionnaire's pool of forty questions built and ten
// of them drawn; the attribute spinner stepped with its labels refreshed;
// the class designer's difficulty update with the trail it starts; the
// classic save window set up over six saved slots; and the whole scripted
// new-character wizard of the real game, from its title menu to the new
// character's first playable frame.
#include "BenchDemoData.h"
#include "BenchDemoText.h"
#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/AudioMixer.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "core/game/StateManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/RMBLayout.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/HookLedger.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/creation/CreationRandom.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/ReflexPicker.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/character/start/StartNewGameWizard.h"
#include "world/streaming/FloatingOrigin.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "world/tiles/KorvanmereTerrain.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "text/TextManager.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/creation/QuickBiography.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The demo's content root with the game's own localized strings and name banks.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-creation");
    return *root;
}

std::string BiographyText()
{
    std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "BIOGs" / "BIOG08T0.TXT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_BiographyParsedAnsweredAndTold(benchmark::State& state)
{
    Root();
    const std::string text = BiographyText();
    km::CharacterDocument document = km::CharacterDocument::NewCharacter();
    document.classIndex = 8;
    int32_t milliseconds = 0;
    for (auto _ : state)
    {
        km::BiogFile file(document, text, "BIOG08T0.TXT");
        km::QuickBiography::AnswerAtRandom(file, milliseconds);
        milliseconds = (milliseconds + 1) % 1000;
        std::vector<std::string> story = file.GenerateBackstory();
        benchmark::DoNotOptimize(story);
    }
}
BENCHMARK(BM_BiographyParsedAnsweredAndTold)->Unit(benchmark::kMicrosecond);

void BM_QuestionPoolBuiltAndDrawn(benchmark::State& state)
{
    Root();
    for (auto _ : state)
    {
        std::map<int32_t, std::string> pool = km::CreateCharClassQuestions::BuildQuestionPool();
        std::vector<int32_t> drawn = km::CreateCharClassQuestions::DrawQuestions();
        benchmark::DoNotOptimize(pool);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_QuestionPoolBuiltAndDrawn)->Unit(benchmark::kMicrosecond);

constexpr int32_t spinnerSteps = 1000;

// 1,000 steps of the free-edit attribute spinner, up and down in turn,
// each refreshing the eight value labels; reported per step.
void BM_AttributeSpinnerStepsWithLabelRefresh(benchmark::State& state)
{
    Root();
    km::KorvanmereUI::Instance();
    km::StatsRollout rollout(false, true);
    rollout.SelectStat(3);
    for (auto _ : state)
        for (int32_t i = 0; i < spinnerSteps; ++i)
        {
            if (i % 2 == 0)
                rollout.RaiseSelected();
            else
                rollout.LowerSelected();
        }
    benchmark::DoNotOptimize(rollout.BonusPool());
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * spinnerSteps,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AttributeSpinnerStepsWithLabelRefresh)->Unit(benchmark::kMicrosecond);

// One difficulty update of the class designer on the demo pictures: the
// multiplier, the dagger moved and its trail started (the trail's first
// step runs at once). Between updates a frame of over a second ends the
// trail, untimed, so the designer stays the same size.
void BM_DifficultyUpdateWithTrail(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    auto designer = std::make_shared<km::CreateCharCustomClass>(&ui->UserInterfaceManager());
    ui->UserInterfaceManager().PushWindow(designer);
    km::Engine::RunFrame(1.0f / 60.0f);
    if (!designer->IsSetup())
    {
        state.SkipWithError("the designer could not set itself up on the demo data");
        return;
    }
    int32_t d = 0;
    for (auto _ : state)
    {
        designer->SetAdvantageAdjust(d);
        d = (d + 7) % 53 - 12;
        state.PauseTiming();
        km::Engine::RunFrame(1.1f);
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(designer->DaggerPanel()->Position());
    designer->CloseWindow();
}
BENCHMARK(BM_DifficultyUpdateWithTrail)->Unit(benchmark::kMicrosecond);

// The classic save window built over six saved slots and laid out in its
// first frame: the background picture, each slot's picture and name read
// from its save folder, the outline on the first slot.
void BM_ClassicSaveWindowSetupWithSixSlots(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    // The slots sit beside the demo's data folder, as the classic game keeps them.
    const std::string saves = km::KorvanmereCore::Settings().MyKorvanmerePath();
    for (int32_t slot = 0; slot < km::KorvanmereLoadClassicGameWindow::slotCount; ++slot)
        km::fixtures::WriteSaveFolder(saves, km::fixtures::MakeSaveFolder("SAVE" + std::to_string(slot),
                                                                            "Slot " + std::to_string(slot)));
    km::StartServices::ClassicSavesPath = [saves] { return saves; };
    km::UserInterfaceManager& manager = km::KorvanmereUI::Instance()->UserInterfaceManager();
    for (auto _ : state)
    {
        auto window = std::make_shared<km::KorvanmereLoadClassicGameWindow>(&manager);
        manager.PushWindow(window);
        km::Engine::RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        const bool shown = window->IsSetup() && window->PictureButton(5) && window->NameButton(5);
        window->CloseWindow();
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        if (!shown)
        {
            km::StartServices::ClassicSavesPath = nullptr;
            return state.SkipWithError("the window did not show its six slots");
        }
    }
    km::StartServices::ClassicSavesPath = nullptr;
}
BENCHMARK(BM_ClassicSaveWindowSetupWithSixSlots)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------- the whole wizard

using Clock = std::chrono::steady_clock;
using Stages = km::StartNewGameWizard::WizardStages;
constexpr float FrameTime = 1.0f / 60.0f;

double MillisecondsSince(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void ResetGame() { km::fixtures::ResetGameStatics(); }

// The demo data folder for the games, made once for the program.
const km::fixtures::TempDir& GameDemo()
{
    static const std::unique_ptr<km::fixtures::TempDir> demo = [] {
        auto made = std::make_unique<km::fixtures::TempDir>("km-bench-creation-game");
        km::bench::WriteDemoData(made->Path() / "VESSA2");
        return made;
    }();
    return *demo;
}

// The real game, headless on the demo data, started as `korvanmere` starts
// it (at the title menu), and the wizard walked as a player walks it: each
// step a click or a key of the stage window, then the frames that close it.
class TitleGame
{
public:
    TitleGame()
    {
        using namespace km;
        const fixtures::TempDir& demo = GameDemo();
        RegisterServiceHooks();
        ResetGame();
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        if (!std::getenv("KM_ASSETS_DIR")) // the bench binary sits in build/<preset>/bench
            Paths::SetAssetsPath(Paths::ExecutableFolder().parent_path() / "assets");
        else
            Paths::SetAssetsPath(std::getenv("KM_ASSETS_DIR"));
        KorvanmereCoreApplication::UsePersistentDataPath(persistent.Path());
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        KorvanmereCore::Settings().SetMyKorvanmerePath(demo.Path().string());
        RegisterGame();
        CommandLine::Current().startMethod.clear();
        StreamingWorldServices::WallClockMilliseconds = [] { return 0; };
    }

    ~TitleGame()
    {
        km::CreationRandom::Reset();
        ResetGame();
        km::Log::ResetHandler();
    }

    TitleGame(const TitleGame&) = delete;
    TitleGame& operator=(const TitleGame&) = delete;

    // The title menu after the intro movie; nullptr if it never shows.
    km::KorvanmereStartWindow* AtTheTitle()
    {
        km::SceneManager::LoadScene(0);
        for (int32_t i = 0; i < 120 && km::SceneManager::activeSceneIndex() != 1; ++i)
            km::Engine::RunFrame(FrameTime);
        return WaitFor<km::KorvanmereStartWindow>();
    }

    // New, then every stage up to the summary's OK; the wizard as it stands.
    std::shared_ptr<km::StartNewGameWizard> WalkTheWizard(km::KorvanmereStartWindow& title)
    {
        km::KorvanmereUI::Instance()->enableVideos = false;
        // Each creation draw answers its lowest value + 3, never past its bound.
        km::CreationRandom::SetSource([](int32_t min, int32_t max) { return std::min(min + 3, std::max(min, max - 1)); });
        title.NewGameButton()->TriggerMouseClick();
        auto wizard = std::dynamic_pointer_cast<km::StartNewGameWizard>(Manager().TopWindowPtr());
        Frames(3);
        if (!wizard)
            return nullptr;
        ClickNative(50.0f, 70.0f); // a pixel of the Vardan province
        if (!ClickBoxButton(0))    // Yes
            return nullptr;
        if (!ClickBoxButton(1)) // Female
            return nullptr;
        auto* method = TopAs<km::CreateCharChooseClassGen>();
        if (!method || !Click(method->ChooseClassButton()))
            return nullptr;
        auto* list = TopAs<km::CreateCharClassSelect>();
        if (!list)
            return nullptr;
        list->OnItemPicked().Raise(2, list->ListBox().GetItem(2).textLabel->Text());
        Frames(2);
        if (!ClickBoxButton(0)) // Yes
            return nullptr;
        auto* biography = TopAs<km::CreateCharChooseBio>();
        if (!biography || !Click(biography->ChooseGenerateButton()))
            return nullptr;
        ClickNative(160.0f, 100.0f);
        auto* name = TopAs<km::CreateCharNameSelect>();
        if (!name)
            return nullptr;
        name->SetCharacterName("Ryn");
        if (!Click(name->OKButton()))
            return nullptr;
        auto* face = TopAs<km::CreateCharFaceSelect>();
        if (!face)
            return nullptr;
        face->FacePicker().NextFace();
        face->FacePicker().NextFace();
        if (!Click(face->OKButton()))
            return nullptr;
        auto* stats = TopAs<km::CreateCharAddBonusStats>();
        if (!stats)
            return nullptr;
        stats->StatsRollout()->SelectStat(0);
        while (stats->StatsRollout()->BonusPool() > 0)
            stats->StatsRollout()->RaiseSelected();
        if (!Click(stats->OKButton()))
            return nullptr;
        auto* skills = TopAs<km::CreateCharAddBonusSkills>();
        if (!skills)
            return nullptr;
        using Group = km::SkillsRollout::Group;
        for (const Group group : {Group::Primary, Group::Major, Group::Minor})
        {
            skills->SkillsRollout()->SelectRow(group, 0);
            for (int32_t i = 0; i < km::SkillsRollout::bonusPoolPerSkillGroup; ++i)
                skills->SkillsRollout()->AddPoint(group);
        }
        skills->TryClose();
        Frames(3);
        auto* reflexes = TopAs<km::CreateCharReflexSelect>();
        if (!reflexes || !Click(reflexes->ReflexPicker()->SelectButton(0)) || !Click(reflexes->OKButton()))
            return nullptr;
        auto* summary = TopAs<km::CreateCharSummary>();
        if (wizard->WizardStage() != Stages::Summary || !summary || !summary->TryAccept())
            return nullptr;
        return wizard;
    }

    static bool StartRequested()
    {
        const km::StartGameBehaviour* start = km::SceneObject::FindObjectOfType<km::StartGameBehaviour>();
        return start && start->StartMethod == km::StartGameBehaviour::StartMethods::NewCharacter;
    }

    static bool Playable()
    {
        const km::StreamingWorld* world = km::SceneObject::FindObjectOfType<km::StreamingWorld>(true);
        const km::StartGameBehaviour* start = km::SceneObject::FindObjectOfType<km::StartGameBehaviour>();
        return start && start->LastStartMethod() == km::StartGameBehaviour::StartMethods::NewCharacter && world &&
               !km::GameManager::IsGamePaused() && world->IsReady() && !world->IsInit() &&
               !world->IsTerrainUpdateRunning() && world->AutoRepositionMethod() == km::RepositionMethods::None;
    }

private:
    static km::UserInterfaceManager& Manager() { return km::KorvanmereUI::Instance()->UserInterfaceManager(); }

    template <typename Window>
    static Window* TopAs()
    {
        return dynamic_cast<Window*>(Manager().TopWindow());
    }

    static void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            km::Engine::RunFrame(FrameTime);
    }

    // Frames until the top window is of the class (at most five seconds).
    template <typename Window>
    static Window* WaitFor()
    {
        for (int32_t i = 0; i < 300 && !TopAs<Window>(); ++i)
            km::Engine::RunFrame(FrameTime);
        Frames(2);
        return TopAs<Window>();
    }

    // A left click at a native point of the top window, held for a frame.
    static void ClickNative(float x, float y)
    {
        auto* window = dynamic_cast<km::KorvanmereBaseWindow*>(Manager().TopWindow());
        const km::Rect screen = window ? window->NativePanel()->Rectangle() : km::Rect();
        const float scale = screen.height / 200.0f;
        km::Input::ReportMousePosition(km::Vector2(screen.x + x * scale, km::Screen::height() - (screen.y + y * scale)));
        km::Input::ReportMouseButton(0, true);
        km::Engine::RunFrame(0.05f);
        km::Input::ReportMouseButton(0, false);
        km::Engine::RunFrame(0.05f);
        km::Engine::RunFrame(0.4f);
    }

    static bool Click(km::Button* button)
    {
        if (!button)
            return false;
        button->TriggerMouseClick();
        Frames(3);
        return true;
    }

    static bool ClickBoxButton(size_t index)
    {
        // Held while its click closes it.
        const std::shared_ptr<km::KorvanmereMessageBox> box =
            std::dynamic_pointer_cast<km::KorvanmereMessageBox>(Manager().TopWindowPtr());
        if (!box || box->Buttons().size() <= index)
            return false;
        const std::shared_ptr<km::Button> button = box->Buttons()[index];
        return Click(button.get());
    }

    km::fixtures::TempDir persistent{"km-bench-creation-p"};
};

// From the title's New to the new character's first playable frame (the
// game resumed, the world streamed and standing around the player), with
// every stage's window opened and closed through the real game's frames,
// videos off and the draws scripted. wizard_ms ends at the summary's OK
// (the frame that asks for the start); the game before the title is untimed.
void BM_WholeWizardFromTitleToFirstPlayableFrame(benchmark::State& state)
{
    double wizardTotal = 0.0;
    double total = 0.0;
    int32_t frames = 0;
    std::unique_ptr<TitleGame> game;
    for (auto _ : state)
    {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<TitleGame>();
        km::KorvanmereStartWindow* title = game->AtTheTitle();
        state.ResumeTiming();
        if (!title)
            return state.SkipWithError("the title menu never showed");
        const Clock::time_point started = Clock::now();
        const std::shared_ptr<km::StartNewGameWizard> wizard = game->WalkTheWizard(*title);
        wizardTotal += MillisecondsSince(started);
        if (!wizard || !TitleGame::StartRequested())
            return state.SkipWithError("the scripted wizard did not reach the summary's OK");
        for (frames = 0; frames < 2000 && !TitleGame::Playable(); ++frames)
            km::Engine::RunFrame(FrameTime);
        total += MillisecondsSince(started);
        if (!TitleGame::Playable() || !km::PlayerEntity::Current() || km::PlayerEntity::Current()->Name() != "Ryn")
            return state.SkipWithError("Ryn never stood in the world");
    }
    game.reset();
    state.counters["wizard_ms"] = wizardTotal / static_cast<double>(state.iterations());
    state.counters["to_playable_ms"] = total / static_cast<double>(state.iterations());
    state.counters["frames_after_ok"] = frames;
}
BENCHMARK(BM_WholeWizardFromTitleToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
