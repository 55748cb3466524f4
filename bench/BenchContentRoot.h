#pragma once

// A content root for the benchmarks: every folder of the app in a temporary
// folder, the built-in defaults registered, a classic data folder that
// passes validation (placeholder texture archives and files, the palette)
// for the benchmark to add its files to, and a quiet log. The root is made
// on first use, after the files are written.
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
#include <iterator>
#include <string>

namespace km::bench {

class BenchContentRoot
{
public:
    explicit BenchContentRoot(const char* name) : temp(name)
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

        fs::create_directories(Folder());
        for (int i = 0; i < 472; ++i)
            fixtures::WriteFile(Folder() / fmt::format("TEXTURE.{:03}", i), {});
        for (const char* file : {"ARCH3D.BSA", "BLOCKS.BSA", "MAPS.BSA", "KORVAN.SND", "WOODS.WLD"})
            fixtures::WriteFile(Folder() / file, {});
        fixtures::WriteFile(Folder() / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
        KorvanmereCore::Settings().SetMyKorvanmerePath((temp.Path() / "classic").string());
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

    // The classic data folder ("VESSA2").
    std::filesystem::path Folder() const { return temp.Path() / "classic" / "VESSA2"; }

    KorvanmereCore& Root()
    {
        if (!root)
            root = SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
        return *root;
    }

private:
    fixtures::TempDir temp;
    KorvanmereCore* root = nullptr;
};

} // namespace km::bench
