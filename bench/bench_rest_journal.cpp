// Speed of the rest window and the book reader on the demo data: a timed
// rest of 24 hours (144 ticks of 10 minutes, one a frame on a fixed clock of
// 0.08 s frames) from the prompt to its closing message, a notebook page
// laid out afresh from a notebook of 200 notes, and a book of 2,000 lines
// laid out and scrolled page by page to its end.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/render/Screen.h"
#include "fixtures/BinaryWriter.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/reading/KorvanmereBookReaderWindow.h"
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"
#include "windows/services/rest/KorvanmereRestWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-rest-journal");
    return *root;
}

void PopAll(km::KorvanmereUI& ui)
{
    while (ui.UserInterfaceManager().WindowCount() > 0)
        ui.UserInterfaceManager().PopWindow();
}

void BM_TimedRestOf24Hours(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::PlayerEntity player(nullptr);
    player.SetEntityDefaults();
    int frames = 0;
    for (auto _ : state)
    {
        auto rest = std::make_shared<km::KorvanmereRestWindow>(&ui->UserInterfaceManager(), true);
        ui->UserInterfaceManager().PushWindow(rest);
        km::Engine::RunFrame(0.08f);
        rest->RestHoursPrompt_OnGotUserInput("24");
        frames = 0;
        while (!rest->EndedRest() && frames < 1000)
        {
            km::Engine::RunFrame(0.08f);
            ++frames;
        }
        benchmark::DoNotOptimize(rest->TotalHours());
        state.PauseTiming();
        PopAll(*ui);
        km::Engine::RunFrame(0.08f);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TimedRestOf24Hours)->Unit(benchmark::kMillisecond);

// One notebook page of 28 rows built from a notebook of 200 notes of two
// lines each: the page moves one note on or back, and the next frame lays it
// out again.
void BM_NotebookPageOf200Notes(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::PlayerEntity player(nullptr);
    player.SetEntityDefaults();
    for (int i = 0; i < 200; ++i)
        player.Notebook().AddNote("Note " + std::to_string(i) + ": ask at the gate about the lantern road and the "
                                  "bridge that washed away in the spring floods");
    auto journal = std::make_shared<km::KorvanmereQuestJournalWindow>(&ui->UserInterfaceManager());
    journal->SetDisplayMode(km::JournalDisplay::Notebook);
    ui->UserInterfaceManager().PushWindow(journal);
    km::Engine::RunFrame(1.0f / 60.0f);
    bool forward = true;
    for (auto _ : state)
    {
        if (forward)
            journal->MainPanel_OnMouseScrollDown();
        else
            journal->MainPanel_OnMouseScrollUp();
        forward = !forward;
        km::Engine::RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(journal->EntryLineMap().size());
    }
    state.counters["rows"] = static_cast<double>(journal->EntryLineMap().size());
    PopAll(*ui);
    km::Engine::RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_NotebookPageOf200Notes)->Unit(benchmark::kMicrosecond);

// A book of 2,000 lines in a folder of its own, read as the game's books are.
const fs::path& BookAssets()
{
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / "km-bench-books";
        std::string text = "Title: A Long Road\nContent:\n";
        for (int i = 0; i < 2000; ++i)
            text += (i % 50 == 0 ? "[/center]Chapter " : "The road went on past the ") + std::to_string(i) +
                    (i % 7 == 0 ? "\n\n" : "\n");
        km::fixtures::WriteFile(made / "Text" / "Books" / "LONGROAD-LOC.txt",
                                std::vector<uint8_t>(text.begin(), text.end()));
        return made;
    }();
    return folder;
}

void BM_BookOf2000LinesLaidOutAndScrolledToItsEnd(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    auto reader = std::make_shared<km::KorvanmereBookReaderWindow>(&ui->UserInterfaceManager());
    const fs::path assets = km::Paths::AssetsPath();
    km::Paths::SetAssetsPath(BookAssets());
    reader->OpenBook(std::string("LONGROAD.TXT"));
    km::Paths::SetAssetsPath(assets);
    int steps = 0;
    for (auto _ : state)
    {
        ui->UserInterfaceManager().PushWindow(reader);
        km::Engine::RunFrame(1.0f / 60.0f);
        steps = 0;
        for (float last = 1.0f; last != reader->ScrollPosition(); ++steps)
        {
            last = reader->ScrollPosition();
            reader->NextPage();
        }
        benchmark::DoNotOptimize(reader->ScrollPosition());
        state.PauseTiming();
        PopAll(*ui);
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["labels"] = static_cast<double>(reader->BookLabels().size());
    state.counters["steps"] = steps;
}
BENCHMARK(BM_BookOf2000LinesLaidOutAndScrolledToItsEnd)->Unit(benchmark::kMillisecond);

} // namespace
