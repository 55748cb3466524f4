/*
 * Sets up and takes down the world that tests of the mod windows run in. The constructor clears
 * static mod state, gives the test its own cache, copies the shipped texts into the assets folder
 * and then drops any text objects loaded earlier. A test next writes packages with WriteMod and
 * calls MakeManager, which points the manager at the same folder WriteMod uses by default. Top and
 * ReadText then let it look at the resulting window and at files on disk.
 */
#pragma once

#include "windows/SettingsFixture.h"

#include "engine/Paths.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "fixtures/LogCapture.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace km::fixtures {

// A UI root with the game's dialog pictures and texts (the "ModSystem"
// table and the internal strings included), and mod packages written into
// "Mods" of the assets folder, over which MakeManager adds a mod manager.
class ModWindowsFixture : public SettingsFixture
{
protected:
    ModWindowsFixture()
    {
        ModsRegistration::ResetStatics();
        // The import unpacks into the cache: one of this test's own, so that
        // tests running side by side do not share it.
        Paths::SetCachePath(Assets().parent_path() / "cache");
        WriteFile(AppPaths::StreamingAssetsPath() / TextManager::textFolderName / "ModSystem.txt",
                  ReadFile(SourceAsset("Text") / "ModSystem.txt"));
        const std::filesystem::path strings = std::filesystem::path("en") / "Internal_Strings.json";
        WriteFile(Assets() / LocalizationStore::folderName / strings, ReadFile(SourceAsset("Localization") / strings));
        // This comes after the text files are written, so no table or instance loaded before them
        // lives on into the test.
        if (TextManager* early = SingleInstance<TextManager>::Find())
            Object::DestroyImmediate(&early->sceneObject());
        SingleInstance<TextManager>::Clear();
        LocalizationStore::Reset();
        std::filesystem::create_directories(ModFolder());
    }
    // The reset is done at both ends: the constructor's call drops what an earlier test left, this
    // one what the present test leaves.
    ~ModWindowsFixture() override { ModsRegistration::ResetStatics(); }

    std::filesystem::path ModFolder() const { return Paths::AssetsPath() / "Mods"; }

    static nlohmann::json Manifest(const std::string& title, const std::string& guid,
                                   nlohmann::json extra = nlohmann::json::object())
    {
        nlohmann::json manifest = {{"ModTitle", title}, {"ModVersion", "1.0"}, {"GUID", guid}};
        // Extras are written last, so one with the key "ModVersion" replaces the "1.0" above
        // instead of adding to it.
        for (auto& [key, value] : extra.items())
            manifest[key] = value;
        return manifest;
    }

    // "{fileName}.kmmod" in `folder` (the mods folder by default).
    std::filesystem::path WriteMod(const std::string& fileName, nlohmann::json manifest,
                                   const std::map<std::string, std::string>& files = {},
                                   std::filesystem::path folder = {})
    {
        ModPackageWriter writer;
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : files)
            paths.push_back(path);
        // The list is built from the map's keys, so it names exactly the files added below, in
        // sorted order, and replaces a "Files" entry the caller may have set.
        manifest["Files"] = paths;
        writer.Add(fileName + ".kmmod.json", manifest.dump());
        for (const auto& [path, bytes] : files)
            writer.Add(path, bytes);
        // A default argument cannot call a non-static member, so an empty path stands for the mods
        // folder.
        if (folder.empty())
            folder = ModFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (fileName + ".kmmod");
        writer.Write(path);
        return path;
    }

    ModManager& MakeManager()
    {
        // The directory is set first, so it is already in place when the component is created.
        ModManager::SetDefaultModDirectory(ModFolder());
        return *SceneObject::Create("ModManager")->AddComponent<ModManager>();
    }

    static std::string ReadText(const std::filesystem::path& path)
    {
        // Binary mode keeps line endings as written. A file that cannot be opened gives an empty
        // string, not an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Text(const std::string& key) { return ModManager::GetText(key); }

    template <typename W>
    W* Top() const
    {
        // Gives null when the top window is of another type, so a test can also use it to check
        // which window is open.
        return dynamic_cast<W*>(ui->UserInterfaceManager().TopWindow());
    }

    LogCapture log;
};

} // namespace km::fixtures
