/*
 * Gives save tests a fresh save root with a manager pointed at it, and helpers that put files and
 * minimal saves there. Tests usually fill the folder first and then call EnumerateSaves, as the
 * constructor lists nothing.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "save/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace km::fixtures {

// A save folder in the save root that holds only its save info.
inline void WriteSaveInfo(const std::filesystem::path& root, const std::string& folder, const std::string& character,
                          const std::string& saveName, int64_t realTime = 0)
{
    SaveInfo_v1 info;
    info.saveVersion = 1;
    info.saveName = saveName;
    info.characterName = character;
    info.dateAndTime.realTime = realTime;
    info.kmcVersion = SaveLoadManager::kmcVersion;
    std::filesystem::create_directories(root / folder);
    // The stream is a temporary, so the file is closed at the end of the statement and can be read
    // at once.
    std::ofstream(root / folder / SaveLoadManager::saveInfoFilename, std::ios::binary)
        << SaveLoadManager::Serialize(info);
}

// A save/load manager on its own object, its save root a fresh folder.
class SaveFixture : public ::testing::Test
{
protected:
    // Members are initialized before this body runs, so temp already has its folder here.
    SaveFixture()
    {
        Engine::Reset();
        manager = SceneObject::Create("SaveLoadManager")->AddComponent<SaveLoadManager>();
        manager->SetCoreSavePath(temp.Path());
    }
    // Runs before temp is destroyed, so the engine is reset while the folder still exists.
    ~SaveFixture() override { Engine::Reset(); }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A missing file reads as an empty string, just like an empty one.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // A save folder with its save info.
    void MakeSave(const std::string& folder, const std::string& character, const std::string& saveName,
                  int64_t realTime = 0)
    {
        WriteSaveInfo(temp.Path(), folder, character, saveName, realTime);
    }

    TempDir temp{"km-saves"};
    // Not deleted here; the component belongs to its scene object.
    SaveLoadManager* manager = nullptr;
};

} // namespace km::fixtures
