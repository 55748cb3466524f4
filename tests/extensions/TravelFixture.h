/*
 * Gives tests a mod folder with the travel extension's real settings and data, and starts the
 * extension from it. A test first writes the packages, optionally with settings edited through the
 * JSON helpers, and then calls Start, which builds the manager and runs the entry point. FreshRun
 * empties the folders and restarts the game, after which the packages have to be written again.
 */
#pragma once

#include "mods/core/ModFixture.h"

#include "extensions/ExtensionsRegistration.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "mods/core/InitParams.h"
#include "mods/core/ModManager.h"

#include <fstream>
#include <iterator>
#include <string>

namespace km::fixtures {

// The travel extension's package written from its sources (settings that a
// test may change), peers beside it, and the extension started from it as
// the mod manager starts it.
class TravelFixture : public ModFixture
{
protected:
    TravelFixture() { Hooks(); }
    ~TravelFixture() override { ExtensionsRegistration::ResetStatics(); }

    // A new run over empty folders (no packages, no user's values).
    void FreshRun()
    {
        std::filesystem::remove_all(Root() / "persistent");
        std::filesystem::remove_all(ModFolder());
        RestartGame();
        // Last, so that the hooks are registered with the restarted game and not with the one just
        // ended.
        Hooks();
    }
    // The mod system's hooks (mod text assets among them), no extension yet.
    static void Hooks()
    {
        ExtensionsRegistration::ResetStatics();
        ModsRegistration::RegisterWithGame();
    }

    static std::string SourceFile(const std::string& name)
    {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an
        // empty string, which Settings then fails to parse with an exception.
        std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "TravelOptions" / name,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static nlohmann::json Settings() { return nlohmann::json::parse(SourceFile("modsettings.json")); }
    // Returns a reference into the given settings, so writing through it changes them. It stays
    // valid only until the arrays around the key change, as they do in RemoveKey.
    static nlohmann::json& KeyOf(nlohmann::json& settings, const std::string& section, const std::string& key)
    {
        for (auto& s : settings["Sections"])
            if (s["Name"] == section)
                for (auto& k : s["Keys"])
                    if (k["Name"] == key)
                        return k;
        throw std::invalid_argument("no key " + section + "/" + key);
    }
    static void SetValue(nlohmann::json& settings, const std::string& section, const std::string& key,
                         nlohmann::json value)
    {
        // A misspelt section or key throws in KeyOf instead of adding a new entry.
        KeyOf(settings, section, key)["Value"] = std::move(value);
    }
    static void RemoveKey(nlohmann::json& settings, const std::string& section, const std::string& key)
    {
        for (auto& s : settings["Sections"])
            if (s["Name"] == section)
            {
                auto& keys = s["Keys"];
                for (auto it = keys.begin(); it != keys.end(); ++it)
                    if ((*it)["Name"] == key)
                    {
                        keys.erase(it);
                        // Erasing invalidates the iterator, so the search ends here. A key that is
                        // not found is passed over silently, unlike in KeyOf.
                        return;
                    }
            }
    }
    // A settings definition of one toggle.
    static std::string OneToggle(const std::string& section, const std::string& key, bool value)
    {
        nlohmann::json toggle = {{"$type", "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey"},
                                 {"Name", key}, {"Description", ""}, {"Value", value}};
        // The number of braces matters: a list of pairs that start with a string becomes a JSON
        // object, any other list an array. The additional pair makes Sections an array of one
        // object.
        nlohmann::json definition = {
            {"Version", "1"},
            {"Sections", {{{"Name", section}, {"Description", ""}, {"IsAdvanced", false}, {"Keys", {toggle}}}}}};
        return definition.dump();
    }

    void WriteTravelOptions(const nlohmann::json& settings = Settings())
    {
        WriteMod("TravelOptions", Manifest("TravelOptions", ExtensionsRegistration::TravelOptionsGUID),
                 {{"modsettings.json", settings.dump()},
                  {"TravelOptionsModData.csv", SourceFile("TravelOptionsModData.csv")}});
    }
    void WritePeer(const std::string& title, const std::string& settings = "")
    {
        std::map<std::string, std::string> files;
        // Without settings the package has no modsettings.json at all, rather than an empty one.
        if (!settings.empty())
            files["modsettings.json"] = settings;
        WriteMod(title, Manifest(title, "test." + title), files);
    }

    // The manager over the folder; `disabled` peers switched off; then the
    // extension's entry point. Rethrows what the creation raised.
    TravelOptionsMod* Start(const std::vector<std::string>& disabled = {})
    {
        // The packages have to be in the folder by now. Peers are switched off before Init runs,
        // so that the extension meets them already disabled.
        manager = &MakeManager();
        for (const std::string& title : disabled)
            manager->GetMod(title)->Enabled = false;
        travelMod = manager->GetMod("TravelOptions");
        TravelOptionsMod::Init(
            InitParams(*travelMod, manager->GetModIndex("TravelOptions"), manager->LoadedModCount()));
        return TravelOptionsMod::Instance();
    }

    // Both are null until Start and do not own what they point to; another Start replaces them.
    ModManager* manager = nullptr;
    Mod* travelMod = nullptr;
};

} // namespace km::fixtures
