// Builds a small but valid classic data folder ("VESSA2" inside the folder
// given on the command line) from the fixture writers.
#include "DemoData.h"
#include "DemoFont.h"
#include "DemoLabels.h"
#include "utility/archives/ZipFileUtils.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace km::demo {

std::vector<DemoStep>& DemoSteps()
{
    static std::vector<DemoStep> steps;
    return steps;
}

DemoStepRegistration::DemoStepRegistration(std::string name, int order,
                                           std::function<void(const std::filesystem::path&)> build)
{
    DemoSteps().push_back({std::move(name), order, std::move(build)});
}

} // namespace km::demo

namespace {

// One line per painted word, tab-separated: picture, x, y, width, height,
// font, ink, alignment (L or C) and the text, for the tests that check them.
void ListLabels()
{
    for (const auto& label : km::demo::PictureLabels())
        std::printf("%s\t%d\t%d\t%d\t%d\t%d\t%d\t%c\t%s\n", label.picture.c_str(), label.rect.x, label.rect.y,
                    label.rect.width, label.rect.height, label.font, label.ink,
                    label.align == km::demo::LabelAlign::Left ? 'L' : 'C', label.text.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--labels")
    {
        ListLabels();
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--fonts")
    {
        // The game's own fallback fonts, drawn when no classic data is there yet.
        std::filesystem::create_directories(argv[2]);
        km::demo::WriteDemoFonts(argv[2]);
        return 0;
    }
    if (argc != 2 || std::string_view(argv[1]) == "--help")
    {
        std::fprintf(stderr, "usage: make-demo-data FOLDER\n  creates FOLDER/VESSA2 with a small demo data set\n"
                             "       make-demo-data --labels\n  lists the words painted on its pictures\n"
                             "       make-demo-data --fonts FOLDER\n  writes only the five fonts into FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dataFolder = fs::path(argv[1]) / "VESSA2";
    try
    {
        fs::create_directories(dataFolder);
        auto steps = km::demo::DemoSteps();
        std::stable_sort(steps.begin(), steps.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        for (const auto& step : steps)
        {
            std::printf("make-demo-data: %s\n", step.name.c_str());
            step.build(dataFolder);
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make-demo-data: %s\n", e.what());
        return 1;
    }
    try
    {
        // The same data as the archive a phone imports: "Korvanmere Demo/VESSA2/...".
        const fs::path stage = fs::path(argv[1]) / ".demo-zip-stage";
        fs::remove_all(stage);
        fs::create_directories(stage / "Korvanmere Demo");
        fs::create_directory_symlink(fs::absolute(dataFolder), stage / "Korvanmere Demo" / "VESSA2");
        km::ZipFileUtils::ZipFile(stage.string(), (fs::path(argv[1]) / "demo-data.zip").string(), 1);
        fs::remove_all(stage);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make-demo-data: %s\n", e.what());
        return 1;
    }
    std::printf("make-demo-data: wrote %s\n", dataFolder.string().c_str());
    return 0;
}
