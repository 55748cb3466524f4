// The mod settings' costs: a definition of 200 settings made and the user's
// values applied, one typed read, and the merge of a mod's list of 100 item
// template entries into the 288 built-in templates.
#include "BenchModFolder.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/replacement/TextAssetReader.h"
#include "mods/settings/ModSettings.h"
#include "rules/items/ItemTemplateJson.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace km;

// One package "Bench" with `files` under a fresh mods folder, and a manager over it.
struct OneMod
{
    // Callers pass just the asset files; the manifest is added here. The package is complete on
    // disk before the ModManager is created, so the manager can find it.
    explicit OneMod(const std::map<std::string, std::string>& files)
    {
        ModPackageWriter writer;
        writer.Add("Bench.kmmod.json", R"({"ModTitle": "Bench", "ModVersion": "1.0", "GUID": "bench.settings"})");
        for (const auto& [path, text] : files)
            writer.Add(path, text);
        writer.Write(folder.Mods() / "Bench.kmmod");
        manager = SceneObject::Create("Content")->AddComponent<ModManager>();
    }
    // Dereferences the result without a check, so the package must have loaded. "Bench" is both
    // the title in the manifest and the stem of the file name.
    Mod& TheMod() const { return *manager->GetMod("Bench"); }

    // Built before the constructor body, which writes the package into it.
    bench::BenchModFolder folder{"km-bench-mod-settings"};
    ModManager* manager = nullptr;
};

// Ten sections of twenty settings, the eight kinds in turn, and values
// for every one of them.
std::map<std::string, std::string> TwoHundredSettings()
{
    // Goes in front of a kind to form the whole "$type" value.
    const std::string prefix = "Brimhold.Game.Utility.ModSupport.ModSettings.";
    // Each fragment starts inside a string that is already open: prefix plus the first one ends
    // the type with ToggleKey, closes the quote and goes on with the "Value" field.
    const char* kinds[] = {
        R"(ToggleKey", "Value": true)",
        R"(MultipleChoiceKey", "Value": 1, "Options": ["a", "b", "c"])",
        R"(SliderIntKey", "Value": 5, "Min": 0, "Max": 10)",
        R"(SliderFloatKey", "Value": 0.5, "Min": 0, "Max": 2)",
        R"(TupleIntKey", "Value": {"First": 1, "Second": 2})",
        R"(TupleFloatKey", "Value": {"First": 1.5, "Second": 2.5})",
        R"(TextKey", "Value": "text")",
        R"(ColorKey", "Value": {"r": 1, "g": 2, "b": 3, "a": 4})",
    };
    // In step with kinds: entry i is the text form of a value for kind i, and it differs from that
    // kind's default, such as "7" against 5. Applying the values therefore changes all the
    // settings.
    const char* values[] = {"False", "2", "7", "1.25", "3,4", "0.5,0.75", "other", "FF000080"};
    std::string definition = R"({"Version": "1", "Sections": [)";
    // SettingsVersion is the same "1" as the definition's Version; keep the two equal when
    // changing either.
    std::string local = R"({"$version": "v1", "SettingsVersion": "1", "Values": {)";
    for (int32_t s = 0; s < 10; ++s)
    {
        const std::string section = "Section" + std::to_string(s);
        // The comma goes before all but the first section. The std::string is needed because two
        // character pointers cannot be added.
        definition += (s ? "," : "") + std::string(R"({"Name": ")") + section + R"(", "Keys": [)";
        local += (s ? "," : "") + std::string("\"") + section + "\": {";
        // Twenty keys over eight kinds: the first four kinds come three times in a section and the
        // last four twice. Key10 has kind 10 % 8 = 2, the whole-number slider.
        for (int32_t k = 0; k < 20; ++k)
        {
            const std::string key = "Key" + std::to_string(k);
            definition += (k ? "," : "") + std::string(R"({"$type": ")") + prefix + kinds[k % 8] + R"(, "Name": ")" +
                          key + "\"}";
            local += (k ? "," : "") + std::string("\"") + key + "\": \"" + values[k % 8] + "\"";
        }
        definition += "]}";
        local += "}";
    }
    definition += "]}";
    local += "}}";
    return {{"modsettings.json", definition}, {"local.json", local}};
}

void BM_MakeAndApply200Settings(benchmark::State& state)
{
    const auto files = TwoHundredSettings();
    // Only the definition is packed; the user's values go to a separate file below.
    OneMod mod({{"modsettings.json", files.at("modsettings.json")}});
    // Serves just to find out where the values file belongs.
    ModSettingsData probe(&mod.TheMod());
    // The stream below does not create folders and would fail without an error being raised.
    std::filesystem::create_directories(probe.SettingsPath().parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the first pass reads it.
    std::ofstream(probe.SettingsPath()) << files.at("local.json");
    for (auto _ : state)
    {
        // A new object in each pass, so the time covers making the settings as well as loading the
        // values into them.
        ModSettingsData data = ModSettingsData::Make(mod.TheMod());
        data.LoadLocalValues();
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_MakeAndApply200Settings)->Unit(benchmark::kMillisecond);

void BM_GetValue(benchmark::State& state)
{
    const auto files = TwoHundredSettings();
    OneMod mod({{"modsettings.json", files.at("modsettings.json")}});
    // Made once outside the loop, as are the two strings, so the loop times the read alone. No
    // user values are written here, which leaves the slider at its default of 5.
    const ModSettings settings(mod.TheMod());
    const std::string section = "Section5";
    const std::string key = "Key10"; // a slider of whole numbers
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.GetInt(section, key));
}
BENCHMARK(BM_GetValue)->Unit(benchmark::kNanosecond);

void BM_Merge100EntriesInto288Templates(benchmark::State& state)
{
    std::string list = "[";
    // The indices are 0, 3, 6 and so on up to 297. Of these, 96 lie below 288 and the last four,
    // 288 to 297, do not.
    for (int32_t i = 0; i < 100; ++i)
        list += (i ? "," : "") + std::string(R"({"index": )") + std::to_string(i * 3) + R"(, "basePrice": 7})";
    list += "]";
    // Not used by name again, but it must stay in scope: it keeps the mod whose list the merge
    // reads.
    OneMod mod({{"ItemTemplates.json", list}});
    // If the file can't be read, the fallback "[]" below gives an empty list, and the benchmark
    // still runs.
    const std::optional<std::string> built =
        FileText::Read(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "ItemTemplates.json");
    std::vector<ItemTemplate> templates;
    for (const auto& entry : nlohmann::ordered_json::parse(built.value_or("[]")))
    {
        ItemTemplate record;
        ReadItemTemplateFields(entry, record);
        templates.push_back(record);
    }
    for (auto _ : state)
    {
        // The merge changes its list in place, so each pass starts from a fresh copy. The time of
        // that copy is part of the result.
        std::vector<ItemTemplate> merged = templates;
        TextAssetReader::Merge<ItemTemplate>(merged, "ItemTemplates.json",
                                             &TextAssetReader::IndexMatches<ItemTemplate>, &ReadItemTemplateFields);
        benchmark::DoNotOptimize(merged);
    }
    // The number of templates before the merge; 0 here means that the built-in file was not read.
    state.counters["templates"] = static_cast<double>(templates.size());
}
BENCHMARK(BM_Merge100EntriesInto288Templates)->Unit(benchmark::kMillisecond);

} // namespace
