#pragma once

#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/world/WorldMapServices.h"
#include "core/app/AppFolderFixture.h"
#include "core/app/AppPaths.h"
#include "core/content/AudioMixer.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/EmptyArchives.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace km::fixtures {

// Every folder of the app in a fresh temporary folder (base, data, platform
// persistent folder and read-only assets), the built-in resources the core
// needs registered from the source tree, and every static of the content
// root, its services, the engine and the settings reset before and after.
class ContentRootFixture : public AppFolderFixture
{
protected:
    ContentRootFixture()
    {
        ResetContent();
        Paths::SetAssetsPath(Assets());
        AppPaths::Reset();
        AppPaths::SetBaseFolder(Base());
        AppPaths::SetDataPath(Data());
        std::filesystem::create_directories(Assets());
        RegisterSourceResource("defaults.ini");
        RegisterSourceResource("NameGen.json", "NameGen");
    }

    ~ContentRootFixture() override { ResetContent(); }

    static void ResetContent()
    {
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        WorldMapServices::Reset();
        ClassicSaveServices::Reset();
        KorvanmereGC::Reset();
        AudioMixer::Reset();
        Resources::Reset();
    }

    static std::filesystem::path SourceAsset(const std::filesystem::path& relative)
    {
        return std::filesystem::path(KM_SOURCE_DIR) / "assets" / relative;
    }

    static void RegisterSourceResource(const std::string& file, const std::string& name = {})
    {
        Resources::RegisterText(name.empty() ? file : name, ReadFile(SourceAsset("Resources") / file));
    }

    std::filesystem::path Assets() const { return temp_.Path() / "assets"; }
    std::filesystem::path Persistent() const { return DefaultFolder(); }

    // A folder that passes validation: `textures` texture files (names only)
    // and the five archives, sound but empty (the start-up check reads their
    // headers and tables), unless the folder already holds them.
    static void WriteValidFolder(const std::filesystem::path& folder, int textures = 472)
    {
        std::filesystem::create_directories(folder);
        for (int i = 0; i < textures; ++i)
            WriteFile(folder / fmt::format("TEXTURE.{:03}", i), "");
        WriteEmptyArchives(folder);
    }

    static KorvanmereCore* CreateRoot()
    {
        return SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
    }
};

} // namespace km::fixtures
