#pragma once

#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace km::fixtures {

// Mod packages written with ModPackageWriter into a temporary "Mods"
// folder, and a ModManager made over it as the start-up scene makes one.
class ModFixture : public ::testing::Test
{
protected:
    ModFixture() { RestartGame(); }
    // A fresh game over the same folders: no manager, no scene objects.
    void RestartGame()
    {
        ResetGameStatics();
        ModsRegistration::ResetStatics();
        KorvanmereCoreApplication::UsePersistentDataPath(temp_.Path() / "persistent");
        Paths::SetCachePath(temp_.Path() / "cache");
        // The game's texts and locales come from the built assets.
        if (const char* assets = std::getenv("KM_ASSETS_DIR"))
            Paths::SetAssetsPath(assets);
        std::filesystem::create_directories(ModFolder());
    }
    ~ModFixture() override
    {
        ResetGameStatics();
        ModsRegistration::ResetStatics();
    }

    std::filesystem::path ModFolder() const { return temp_.Path() / "Mods"; }
    std::filesystem::path Root() const { return temp_.Path(); }

    // A manifest with a title, a GUID and what else `extra` sets.
    static nlohmann::json Manifest(const std::string& title, const std::string& guid = "",
                                   nlohmann::json extra = nlohmann::json::object())
    {
        nlohmann::json manifest = {{"ModTitle", title}, {"ModVersion", "1.0"}};
        if (!guid.empty())
            manifest["GUID"] = guid;
        for (auto& [key, value] : extra.items())
            manifest[key] = value;
        return manifest;
    }

    // Writes "{fileName}.kmmod" (in `subfolder` of the mods folder) with its
    // manifest and files; the manifest's "Files" lists the files.
    std::filesystem::path WriteMod(const std::string& fileName, nlohmann::json manifest,
                                   const std::map<std::string, std::string>& files = {},
                                   const std::string& subfolder = "")
    {
        ModPackageWriter writer;
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : files)
            paths.push_back(path);
        if (!manifest.is_null())
        {
            if (!manifest.contains("Files"))
                manifest["Files"] = paths;
            writer.Add(fileName + ".kmmod.json", manifest.dump());
        }
        for (const auto& [path, bytes] : files)
            writer.Add(path, bytes);
        const std::filesystem::path folder = subfolder.empty() ? ModFolder() : ModFolder() / subfolder;
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (fileName + ".kmmod");
        writer.Write(path);
        return path;
    }

    // A manager over the mods folder, as the start-up scene adds it.
    ModManager& MakeManager()
    {
        ModManager::SetDefaultModDirectory(ModFolder());
        return *SceneObject::Create("Content")->AddComponent<ModManager>();
    }

    static std::string ModsJsonText()
    {
        std::ifstream in(ModManager::ModDataDirectory() / "Mods.json");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    LogCapture log;

private:
    TempDir temp_{"km-mods"};
};

} // namespace km::fixtures
