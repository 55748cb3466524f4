// Speed of character creation: one of the game's biography questionnaires
// parsed, answered at random and its backstory built from the demo's text
// records; the class questionnaire's pool of forty questions built and ten
// of them drawn; the attribute spinner stepped with its labels refreshed;
// and the class designer's difficulty update with the trail it starts.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "rules/player/CharacterDocument.h"
#include "ui/root/KorvanmereUI.h"
#include "text/TextManager.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/creation/QuickBiography.h"

#include <benchmark/benchmark.h>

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

} // namespace
