// Speed of character creation's text work: one of the game's biography
// questionnaires parsed, answered at random and its backstory built from
// the demo's text records, and the class questionnaire's pool of forty
// questions built and ten of them drawn.
#include "BenchDemoText.h"

#include "rules/player/CharacterDocument.h"
#include "text/TextManager.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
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

} // namespace
