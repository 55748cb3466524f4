// The korvanmere executable.
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "scene/ContentReader.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    CLI::App app{"Korvanmere: a first-person role-playing game rebuilt from your own classic data folder"};
    bool headless = false;
    int frames = -1;
    std::string dataFolder;
    std::string persistentFolder;
    std::string assetsFolder;
    app.add_flag("--headless", headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", frames, "Run this many frames, then exit");
    app.add_option("--data", dataFolder, "Classic data folder (the folder holding VESSA2)");
    app.add_option("--persistent-data", persistentFolder, "Folder for settings, saves and logs");
    app.add_option("--assets", assetsFolder, "Read-only assets folder");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        app.exit(e);
        return 2;
    }
    if (!persistentFolder.empty())
        km::Paths::SetPersistentDataPath(persistentFolder);
    if (!assetsFolder.empty())
        km::Paths::SetAssetsPath(assetsFolder);
    km::Log::Message("Korvanmere starting");

    // The content root: finds the classic data folder (under --data for this
    // run, without saving the setting) and opens the content reader over it.
    if (!dataFolder.empty())
        km::KorvanmereCore::Settings().SetMyKorvanmerePath(dataFolder);
    km::ContentReader::Register();
    km::SceneObject::Create(km::KorvanmereCore::objectName)->AddComponent<km::KorvanmereCore>();
    return 0;
}
