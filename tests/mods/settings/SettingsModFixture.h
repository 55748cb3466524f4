/*
 * Writes and loads a mod with known settings, and reads and writes the files around it.
 * MakeFairMod builds the package, starts a manager on it and returns the loaded mod; stored values
 * then live under ConfigFolder.
 */
#pragma once

#include "../core/ModFixture.h"
#include "mods/core/Mod.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace km::fixtures {

// A mod "Fair" (GUID "test.fair") whose package holds a settings
// definition of a toggle, a slider, a choice and a text key, version "2".
class SettingsModFixture : public ModFixture
{
protected:
    // The version is raw JSON, quotes included, so "null" is possible too.
    static std::string Definition(const std::string& version = R"("2")")
    {
        return R"({"Version": )" + version + R"(, "Sections": [
          {"Name": "Travel", "Keys": [
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey", "Name": "Fast", "Value": true},
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.SliderIntKey", "Name": "Speed", "Value": 5,
             "Min": 1, "Max": 10},
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.MultipleChoiceKey", "Name": "Mode",
             "Value": 1, "Options": ["walk", "ride", "sail"]}]},
          {"Name": "Texts", "IsAdvanced": true, "Keys": [
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey", "Name": "Greeting"}]}]})";
    }

    Mod& MakeFairMod(std::map<std::string, std::string> files = {}, const std::string& definition = Definition())
    {
        // An empty definition gives a package without settings. A modsettings.json already in
        // files wins, as emplace does not replace it.
        if (!definition.empty())
            files.emplace("modsettings.json", definition);
        WriteMod("Fair", Manifest("Fair", "test.fair"), files);
        ModManager& manager = MakeManager();
        return *manager.GetMod("Fair");
    }

    // Named after the GUID, not the title.
    static std::filesystem::path ConfigFolder() { return ModManager::ModDataDirectory() / "test.fair"; }

    static void WriteText(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so a read that follows sees the
        // whole text.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& path)
    {
        // A missing file reads as empty text; check existence separately where it matters.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace km::fixtures
