#pragma once

// The setting the mods benchmarks share: fresh game statics, a silent log,
// the game's default settings (without them the mod system is off and a
// mod manager lists nothing), a temporary folder holding the persistent
// data, the cache and an empty "Mods" folder that the mod manager reads by
// default. Undone on destruction.
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace km::bench {

class BenchModFolder
{
public:
    explicit BenchModFolder(const std::string& name) : temp(name)
    {
        fixtures::ResetGameStatics();
        ModsRegistration::ResetStatics();
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        std::ifstream defaults(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini",
                               std::ios::binary);
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        KorvanmereCoreApplication::UsePersistentDataPath(temp.Path() / "persistent");
        Paths::SetCachePath(temp.Path() / "cache");
        std::filesystem::create_directories(Mods());
        ModManager::SetDefaultModDirectory(Mods());
    }
    ~BenchModFolder()
    {
        fixtures::ResetGameStatics();
        ModsRegistration::ResetStatics();
        Log::ResetHandler();
    }
    BenchModFolder(const BenchModFolder&) = delete;
    BenchModFolder& operator=(const BenchModFolder&) = delete;

    const std::filesystem::path& Root() const { return temp.Path(); }
    std::filesystem::path Mods() const { return temp.Path() / "Mods"; }

private:
    fixtures::TempDir temp;
};

} // namespace km::bench
