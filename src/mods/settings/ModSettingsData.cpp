/*
 * Holds a mod's settings definition and moves values between its keys, the values file and
 * presets. Make reads the definition from the mod's asset and LoadLocalValues then overlays the
 * user's file. Files and presets share one shape, text by section and key name, so
 * EnumeratePreset, ApplyPreset and FillPreset serve loading, saving, defaults and presets alike. A
 * snapshot from SaveDefaults is only of use if taken before user values are applied, and
 * SavePresets relies on LoadPresets having filled the list.
 */
#include "mods/settings/ModSettingsData.h"

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/json/JsonRecord.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "mods/replacement/TextAssetReader.h"
#include "mods/settings/TextKey.h"
#include "mods/settings/ToggleKey.h"

#include <algorithm>
#include <cctype>

namespace km {
namespace fs = std::filesystem;
namespace {

// Reads a record from a JSON text: false with the reason when it does not parse or fit.
template <typename T>
bool TryFill(const std::string& text, T& record, std::string& problem)
{
    try
    {
        // Parse throws before the assignment happens, so a failed read leaves the record as the
        // caller passed it. Exceptions other than JsonError pass through.
        record = JsonRecord::Parse<T>(text);
        return true;
    }
    catch (const JsonError& error)
    {
        problem = error.what();
        return false;
    }
}

// Reads a file the program wrote: false when it is missing or does not read
// (logged); with `keepBad`, one that does not read is renamed to "<name>.bak"
// so the next write does not lose it.
template <typename T>
bool TryReadFile(const fs::path& path, T& record, bool keepBad)
{
    const std::optional<std::string> text = FileText::Read(path);
    // A missing file is an ordinary case, such as a first run, and returns without a log line.
    if (!text)
        return false;
    std::string problem;
    if (TryFill(*text, record, problem))
        return true;
    std::string kept;
    if (keepBad)
    {
        // Appends to the whole file name, so "a.json" becomes "a.json.bak". The rename reports
        // through an error code, so a failure here does not throw and only drops the "kept as"
        // sentence from the log.
        fs::path backup = path;
        backup += ".bak";
        std::error_code error;
        fs::rename(path, backup, error);
        if (!error)
            kept = fmt::format("\nIt was kept as {0}.", backup.string());
    }
    Log::Error(fmt::format("Failed to import {0}:\n{1}{2}", path.string(), problem, kept));
    return false;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the subtraction is unsigned: a text shorter than the
    // suffix would wrap to a huge position and make compare throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

fs::path ModSettingsData::SettingsPath() const { return mod->ConfigurationDirectory() / settingsFileName; }

fs::path ModSettingsData::LocalPresetsPath() const { return mod->ConfigurationDirectory() / presetsFileName; }

fs::path ModSettingsData::LegacySettingsPath() const
{
    // A file name "Foo" gives "Foo.json" in the mod's own directory. LoadLocalValues moves such a
    // file to SettingsPath.
    return fs::path(mod->DirPath()) / fmt::format("{0}.json", mod->FileName());
}

fs::path ModSettingsData::LegacyLocalPresetsPath() const
{
    return fs::path(mod->DirPath()) / fmt::format("{0}_presets.json", mod->FileName());
}

// Yields an empty title when no mod is attached, whereas the path methods above need one.
std::string ModSettingsData::ModTitle() const { return mod ? mod->Title() : std::string(); }

bool ModSettingsData::HasSettings(const Mod& mod) { return mod.HasAsset(settingsFileName); }

ModSettingsData ModSettingsData::Make(Mod& mod)
{
    ModSettingsData data(&mod);
    // The asset check short-circuits the read, so both a missing and a rejected definition end in
    // this one error; the details of a rejection are in the log.
    if (!HasSettings(mod) || !data.TryDeserializeDefinition(mod))
        throw std::invalid_argument(fmt::format("Failed to load settings for mod {0}.", mod.Title()));
    return data;
}

bool ModSettingsData::TryDeserializeDefinition(Mod& owner)
{
    const std::shared_ptr<TextAsset> asset = owner.GetAsset<TextAsset>(settingsFileName);
    if (!asset)
        return false;
    // Parsed outside the try block below, so an exception from malformed text goes to the caller
    // and is not turned into a logged failure.
    const JsonText::Json json = JsonText::Parse(asset->text());
    JsonResult result;
    std::optional<std::string> version;
    // Version and sections are collected in locals and moved into the members only after full
    // success, so a rejected definition leaves this object unchanged.
    SectionCollection sections;
    try
    {
        if (!json.is_object())
            throw JsonError("The settings definition is not a JSON object.");
        JsonRecord::Get(json, "Version", version);
        // A definition without "Sections" is not an error at this step and leaves the collection
        // empty. One item that fails makes the whole result a failure, even though the converter
        // goes on to read the others.
        if (const auto it = json.find("Sections"); it != json.end())
            result = SectionCollectionConverter::TryDeserialize(*it, sections);
    }
    catch (const DuplicateKeyError&)
    {
        // Duplicate names leave as their own exception, so callers can tell them from the false
        // that stands for an unreadable definition.
        throw;
    }
    catch (const JsonError& error)
    {
        result = JsonResult::Fail(error.what());
    }
    if (!result.Succeeded)
    {
        Log::Error(fmt::format("{0}: Failed to import {1}:\n{2}", owner.Title(), settingsFileName,
                               result.FormattedMessages()));
        return false;
    }
    Version = std::move(version);
    Sections = std::move(sections);
    return true;
}

bool ModSettingsData::Serialize(const fs::path& path, const JsonText::Json& json)
{
    AtomicFile::Write(path, JsonText::Write(json, true));
    return true;
}

void ModSettingsData::LoadLocalValues()
{
    SettingsValues values;
    // The directory has to exist before a legacy file is moved into it or Save writes there.
    fs::create_directories(mod->ConfigurationDirectory());
    // The move comes before the read, so that values from the old location are picked up in this
    // same call.
    if (fs::exists(LegacySettingsPath()))
        ModManager::MoveOldConfigFile(LegacySettingsPath(), SettingsPath());
    const bool read = TryReadFile(SettingsPath(), values, true);
    // A file that is missing, does not parse or carries another version falls through to Save,
    // which writes the values the keys hold at that moment. On freshly made data those are the
    // definition's defaults.
    if (read && IsCompatible(values))
    {
        ApplyPreset(values);
        return;
    }
    Save();
    Log::Message(fmt::format("Settings for {0} are missing or incompatible with current version. New settings have "
                             "been recreated with default values",
                             ModTitle()));
}

bool ModSettingsData::IsCompatible(const IPreset& preset) const
{
    // A definition without a version accepts any preset. Otherwise the texts must match exactly:
    // with "1.0" here, a preset of "1" or one without a version is refused.
    if (!Version || Version->empty())
        return true;
    return preset.SettingsVersion && *preset.SettingsVersion == *Version;
}

void ModSettingsData::EnumeratePreset(
    const IPreset& preset, const std::function<void(Key& key, const std::map<std::string, std::string>&)>& action) const
{
    // Walks the definition and not the preset, so actions run in display order and preset entries
    // without a matching key are ignored. If the preset holds A.x and B.z and the definition A.x
    // and A.w, the action runs for A.x alone.
    if (!preset.Values)
        return;
    for (const std::shared_ptr<Section>& section : Sections)
    {
        const auto presetSection = preset.Values->find(section->Name());
        if (presetSection == preset.Values->end())
            continue;
        for (const std::shared_ptr<Key>& key : section->Keys())
            if (presetSection->second.count(key->Name()))
                action(*key, presetSection->second);
    }
}

void ModSettingsData::ApplyPreset(const IPreset& preset)
{
    EnumeratePreset(preset, [](Key& key, const std::map<std::string, std::string>& values) {
        // The lookup cannot fail, as EnumeratePreset calls the action only for names present in
        // this map. A text that does not parse leaves the key's value as it was.
        key.SetTextValue(values.at(key.Name()));
    });
}

void ModSettingsData::FillPreset(IPreset& preset, bool addNewKeys) const
{
    // The version is stamped in both modes, even when the preset has no values to update.
    preset.SettingsVersion = Version;
    // This mode replaces the preset's values with a complete set, so entries for sections or keys
    // that are no longer defined disappear. The mode below keeps the preset's selection: one that
    // lists only A.x gets a new text for A.x and gains nothing else.
    if (addNewKeys)
    {
        PresetValues values;
        for (const std::shared_ptr<Section>& section : Sections)
        {
            // Indexing creates the entry, so a section without keys still appears with an empty
            // map.
            auto& keys = values[section->Name()];
            for (const std::shared_ptr<Key>& key : section->Keys())
                keys[key->Name()] = key->TextValue();
        }
        preset.Values = std::move(values);
        return;
    }
    if (!preset.Values)
        return;
    // The preset's own maps are written through: only entries it holds change.
    PresetValues& target = *preset.Values;
    for (const std::shared_ptr<Section>& section : Sections)
    {
        const auto presetSection = target.find(section->Name());
        if (presetSection == target.end())
            continue;
        for (const std::shared_ptr<Key>& key : section->Keys())
            if (const auto entry = presetSection->second.find(key->Name()); entry != presetSection->second.end())
                entry->second = key->TextValue();
    }
}

void ModSettingsData::SaveDefaults()
{
    // Captures whatever the keys hold now, and a second call overwrites the first snapshot. Call
    // it while the keys still have their defaults, before LoadLocalValues or ApplyPreset.
    if (!defaultValues)
        defaultValues.emplace();
    FillPreset(*defaultValues, true);
}

void ModSettingsData::RestoreDefaults()
{
    // Does nothing without a snapshot. The restored values stay in memory until Save is called.
    if (defaultValues)
        ApplyPreset(*defaultValues);
}

void ModSettingsData::Save()
{
    SettingsValues values;
    // Starts from an empty record and adds each defined key, so the file is rewritten whole and
    // stale entries in it are dropped.
    FillPreset(values, true);
    Serialize(SettingsPath(), JsonRecord::ToJson(values));
}

void ModSettingsData::LoadPresets()
{
    // Starting from an empty list makes a repeated call reload instead of append. The sources then
    // follow in a fixed order: the mod's asset, the local file, single presets and legacy lists.
    presets.clear();
    if (mod->HasAsset(presetsFileName))
        if (const std::shared_ptr<TextAsset> asset = mod->GetAsset<TextAsset>(presetsFileName))
        {
            std::vector<Preset> list;
            std::string problem;
            // The list is read as a unit: if it does not parse, none of its presets are added, but
            // the other sources are still tried.
            if (TryFill(asset->text(), list, problem))
                presets.insert(presets.end(), list.begin(), list.end());
            else
                Log::Error(fmt::format("{0}: Failed to import {1}:\n{2}", ModTitle(), presetsFileName, problem));
        }

    fs::create_directories(mod->ConfigurationDirectory());
    if (fs::exists(LegacyLocalPresetsPath()))
        ModManager::MoveOldConfigFile(LegacyLocalPresetsPath(), LocalPresetsPath());
    std::vector<Preset> local;
    if (TryReadFile(LocalPresetsPath(), local, true))
        for (Preset& preset : local)
        {
            // The mark is set here after reading, and SavePresets uses it to pick what goes back
            // into the local file.
            preset.IsLocal = true;
            presets.push_back(std::move(preset));
        }

    // Single presets: one that does not read is logged and skipped.
    const std::string folder = fmt::format("Presets/{0}", mod->FileName());
    std::vector<std::string> singles;
    try
    {
        singles = TextAssetReader::ReadAll(folder, std::string("json"));
    }
    catch (const std::invalid_argument& error)
    {
        // The list of texts stays empty after this error, and loading continues with the legacy
        // lists.
        Log::Error(fmt::format("{0}: {1}", ModTitle(), error.what()));
    }
    for (const std::string& text : singles)
    {
        try
        {
            presets.push_back(JsonRecord::Parse<Preset>(text));
        }
        catch (const JsonError& error)
        {
            Log::Error(fmt::format("{0}: Failed to import a preset of {1}:\n{2}", ModTitle(), folder, error.what()));
        }
    }

    std::vector<fs::path> legacyLists;
    std::error_code listError;
    if (fs::is_directory(mod->DirPath(), listError))
        for (const fs::directory_entry& entry : fs::directory_iterator(mod->DirPath(), listError))
        {
            const std::string name = entry.path().filename().string();
            // The trailing underscore matters: for "Foo" it accepts "Foo_presets_a.json" but not
            // "Foo_presets.json", which was handled above as the legacy local file.
            if (entry.is_regular_file() && StartsWith(name, mod->FileName() + "_presets_") && EndsWith(name, ".json"))
                legacyLists.push_back(entry.path());
        }
    // Directory iteration has no defined order, so sorting gives the presets the same order on
    // each load.
    std::sort(legacyLists.begin(), legacyLists.end());
    for (const fs::path& path : legacyLists)
    {
        std::vector<Preset> list;
        // With keepBad off, a list that does not read stays in place under its own name.
        if (TryReadFile(path, list, false))
            presets.insert(presets.end(), list.begin(), list.end());
        Log::Warning(fmt::format("Imported legacy preset for {0}.", ModTitle()));
    }
    HasLoadedPresets = true;
}

void ModSettingsData::SavePresets()
{
    std::vector<Preset> local;
    for (const Preset& preset : presets)
        if (preset.IsLocal)
            local.push_back(preset);
    // With no local preset left the file is removed, so that deleted presets do not return on the
    // next load. This also means that calling it on a list that was never loaded deletes the
    // stored presets.
    if (!local.empty())
        Serialize(LocalPresetsPath(), JsonRecord::ToJson(local));
    else if (fs::exists(LocalPresetsPath()))
        fs::remove(LocalPresetsPath());
}

void ModSettingsData::ImportLegacyIni(const LegacyIniData& iniData)
{
    Sections.Clear();
    presets.clear();
    for (const LegacyIniData::IniSection& iniSection : iniData.Sections)
    {
        auto section = std::make_shared<Section>();
        section->SetName(iniSection.Name);
        for (const auto& [keyName, value] : iniSection.Keys)
        {
            // This entry carries the version and does not become a key. If it is the only one in
            // "Internal", the section stays empty and is not added below.
            if (iniSection.Name == "Internal" && keyName == "SettingsVersion")
            {
                Version = value;
                continue;
            }
            // The INI text has no types, so the kind is inferred: exactly "True" or "False" makes
            // a toggle, and anything else, including "true" or "1", becomes text.
            std::shared_ptr<Key> key = value == "True" || value == "False" ? std::shared_ptr<Key>(std::make_shared<ToggleKey>())
                                                                         : std::make_shared<TextKey>();
            // The name must be set before Add, because the collection takes its look-up key from
            // the item's name.
            key->SetName(keyName);
            key->SetTextValue(value);
            section->Keys().Add(std::move(key));
        }
        if (section->Keys().Count() > 0)
            Sections.Add(std::move(section));
    }
}

std::string ModSettingsData::FormattedName(const std::string& name)
{
    if (name.empty())
        return name;
    std::string upper = name;
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    std::string spaced;
    for (const char c : upper)
    {
        // A space goes before each capital, including the first: "maxSpeed" becomes "MaxSpeed",
        // then " Max Speed", and loses the leading space below. Runs of capitals are split too, so
        // "useHUD" gives "Use H U D".
        if (std::isupper(static_cast<unsigned char>(c)))
            spaced += ' ';
        spaced += c;
    }
    const size_t first = spaced.find_first_not_of(' ');
    // A name made only of spaces has no first character to keep and gives an empty text.
    return first == std::string::npos ? std::string() : spaced.substr(first);
}

} // namespace km
