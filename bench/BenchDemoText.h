#pragma once

// The demo data folder with the game's own localized strings and name banks
// and a text manager over them, for the benchmarks that read or expand text.
#include "BenchContentRoot.h"
#include "BenchDemoData.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "text/TextManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace km::bench {

// `addFiles`, when given, writes the benchmark's own files after the demo's.
inline std::unique_ptr<BenchContentRoot>
MakeDemoRootWithText(const std::string& name,
                     const std::function<void(const std::filesystem::path&)>& addFiles = nullptr)
{
    auto made = std::make_unique<BenchContentRoot>(name, [&addFiles](const std::filesystem::path& folder) {
        WriteDemoData(folder);
        if (addFiles)
            addFiles(folder);
    });
    Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
    std::ifstream names(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "NameGen.json");
    Resources::RegisterText("NameGen", std::string(std::istreambuf_iterator<char>(names), {}));
    TextManager::Register();
    TextManager::Instance();
    return made;
}

} // namespace km::bench
