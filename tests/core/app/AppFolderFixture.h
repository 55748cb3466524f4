#pragma once

#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/settings/ScreenInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/Resources.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace km::fixtures {

// Points every folder of the app into a fresh temporary folder (base folder,
// data folder, platform persistent folder) and puts everything back after
// the test, so no test touches the real home folder.
class AppFolderFixture : public ::testing::Test
{
protected:
    AppFolderFixture()
    {
        std::filesystem::create_directories(Base());
        std::filesystem::create_directories(Data());
        ResetAll();
    }

    ~AppFolderFixture() override
    {
        ResetAll();
        Paths::Reset();
        Resources::Reset();
        AppPaths::Reset();
        ScreenInfo::Reset();
        Screen::Reset();
    }

    // Forgets all resolved folders, as at the start of a new run.
    void ResetAll()
    {
        KorvanmereCoreApplication::Reset();
        Preferences::Reset();
        Paths::Reset();
        Paths::SetPersistentDataPath(Platform());
        AppPaths::Reset();
        AppPaths::SetBaseFolder(Base());
        AppPaths::SetDataPath(Data());
    }

    std::filesystem::path Base() const { return temp_ / "base"; }
    std::filesystem::path Data() const { return temp_ / "data"; }
    std::filesystem::path Platform() const { return temp_ / "platform"; }
    std::filesystem::path DefaultFolder() const { return Platform() / "KorvanmereCore"; }

public:
    static void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

protected:
    TempDir temp_{"km-app"};
};

} // namespace km::fixtures
