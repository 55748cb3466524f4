// Arbitrary bytes as a mod's settings: as the definition in its package
// ("modsettings.json"), which makes its settings or is refused, and whose
// sections write out as text that reads again; and as the user's values
// file beside a made definition, which is applied, or kept aside and
// written anew from the current values, after which it reads back whole.
#include "engine/Paths.h"
#include "engine/json/JsonText.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/Mod.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/settings/ModSettingsData.h"

#include "fixtures/FuzzSupport.h"
#include "fixtures/TempDir.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace km;
namespace fs = std::filesystem;

// The folder of this run (the packages and the persistent data), removed
// with everything in it when the run ends.
fs::path Folder()
{
    static const fixtures::TempDir folder("km-fuzz-mod-settings");
    return folder.Path();
}

// A mod "Fair" whose package (a file of its own for each stem) holds the definition.
std::unique_ptr<Mod> ModWithDefinition(const std::string& definition, const std::string& stem)
{
    const fs::path package = Folder() / (stem + ".kmmod");
    ModPackageWriter writer;
    writer.Add(stem + ".kmmod.json", R"({"ModTitle": "Fair", "ModVersion": "1.0", "GUID": "fuzz.fair",
                                      "Files": ["modsettings.json"]})");
    writer.Add(ModSettingsData::settingsFileName, definition);
    writer.Write(package);
    std::string error;
    std::unique_ptr<AssetPackage> opened = AssetPackage::Open(package.string(), error);
    if (!opened)
        __builtin_trap(); // the writer's own package always opens
    return std::make_unique<Mod>(stem, Folder().string(), std::move(opened));
}

// A definition of a switch, a slider and a text, and the mod that has it.
struct MadeSettings
{
    MadeSettings()
    {
        Paths::SetPersistentDataPath(Folder() / "persistent");
        mod = ModWithDefinition(R"({"Version": "3", "Sections": [
          {"Name": "Look", "Keys": [
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey", "Name": "Glow", "Value": false},
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.SliderFloatKey", "Name": "Scale", "Value": 1.5,
             "Min": 0.5, "Max": 4.0},
            {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey", "Name": "Motto"}]}]})",
                                "Fair");
        data = ModSettingsData::Make(*mod);
    }
    std::unique_ptr<Mod> mod;
    ModSettingsData data;
};

void AsDefinition(const std::string& text)
{
    const std::unique_ptr<Mod> mod = ModWithDefinition(text, "Defined");
    ModSettingsData data;
    try
    {
        data = ModSettingsData::Make(*mod);
    }
    catch (const std::exception&)
    {
        return;
    }
    JsonText::Json sections;
    if (!SectionCollectionConverter::TrySerialize(data.Sections, sections).Succeeded)
        return; // a key that cannot write itself is reported, not a fault
    SectionCollection back;
    try
    {
        if (!SectionCollectionConverter::TryDeserialize(JsonText::Parse(JsonText::Write(sections)), back).Succeeded ||
            back.Count() != data.Sections.Count())
            __builtin_trap();
    }
    catch (const std::exception&)
    {
        __builtin_trap();
    }
}

void AsValues(const std::string& text)
{
    static MadeSettings made;
    const fs::path file = made.data.SettingsPath();
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    made.data.LoadLocalValues();
    // Whatever happened, the file now reads and fits: it is applied as it is.
    fs::path kept = file;
    kept += ".bak";
    std::error_code error;
    fs::remove(kept, error);
    const auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = read();
    made.data.LoadLocalValues();
    if (fs::exists(kept) || read() != before)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fixtures::QuietFuzzOutput();
    const std::string text(reinterpret_cast<const char*>(data), size);
    AsValues(text);
    AsDefinition(text);
    return 0;
}
