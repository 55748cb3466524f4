#pragma once

// A ready content root for the scene benchmarks: a temporary classic data
// folder that validates (empty texture archives and the five archives, the
// palette) plus the archives a benchmark writes, the app's folders in the
// same temporary folder and a quiet log. Everything is reset on the way in
// and out.
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/images/PaletteFileWriter.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace km::bench {

class BenchContentRoot
{
public:
    // `writeArchives` adds the benchmark's files to the data folder.
    BenchContentRoot(const std::string& tempName,
                     const std::function<void(const std::filesystem::path& dataFolder)>& writeArchives)
        : temp(tempName)
    {
        namespace fs = std::filesystem;
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        Resources::Reset();
        KorvanmereCoreApplication::Reset();
        Preferences::Reset();
        Paths::Reset();
        Paths::SetPersistentDataPath(temp.Path() / "platform");
        Paths::SetAssetsPath(temp.Path() / "assets");
        AppPaths::Reset();
        AppPaths::SetBaseFolder(temp.Path() / "base");
        AppPaths::SetDataPath(temp.Path() / "data");
        for (const char* folder : {"platform", "assets", "base", "data"})
            fs::create_directories(temp.Path() / folder);
        std::ifstream defaults(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini", std::ios::binary);
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));

        const fs::path folder = temp.Path() / "classic" / "VESSA2";
        fs::create_directories(folder);
        for (int i = 0; i < 472; ++i)
            fixtures::WriteFile(folder / fmt::format("TEXTURE.{:03}", i), {});
        for (const char* name : {"ARCH3D.BSA", "BLOCKS.BSA", "MAPS.BSA", "KORVAN.SND", "WOODS.WLD"})
            fixtures::WriteFile(folder / name, {});
        fixtures::WriteFile(folder / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
        writeArchives(folder);

        KorvanmereCore::Settings().SetMyKorvanmerePath((temp.Path() / "classic").string());
        root = SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
    }

    ~BenchContentRoot()
    {
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        Resources::Reset();
        Paths::Reset();
        AppPaths::Reset();
        Log::ResetHandler();
    }

    BenchContentRoot(const BenchContentRoot&) = delete;
    BenchContentRoot& operator=(const BenchContentRoot&) = delete;

    KorvanmereCore& Root() { return *root; }

private:
    fixtures::TempDir temp;
    KorvanmereCore* root = nullptr;
};

} // namespace km::bench
