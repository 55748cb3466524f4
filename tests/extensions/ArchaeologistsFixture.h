#pragma once

#include "mods/core/ModFixture.h"

#include "classic_data/world/FactionFile.h"
#include "extensions/ExtensionsRegistration.h"
#include "extensions/archaeologists/ArchaeologistsMod.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "magic/MagicRegistration.h"
#include "mods/core/InitParams.h"
#include "mods/core/ModManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemCollection.h"
#include "social/guilds/Services.h"

#include <fstream>
#include <iterator>
#include <string>

namespace km::fixtures {

// The archaeologists' package written from its sources (with settings a
// test may change) and the extension started from it as the mod manager
// starts it; the boxes it would show are kept in `shown`.
class ArchaeologistsFixture : public ModFixture
{
protected:
    ArchaeologistsFixture() { Clear(); }
    ~ArchaeologistsFixture() override { Clear(); }

    // A new run over empty folders (no packages, no registrations).
    void FreshRun()
    {
        std::filesystem::remove_all(Root() / "persistent");
        std::filesystem::remove_all(ModFolder());
        RestartGame();
        Clear();
        shown.clear();
    }

    static void Clear()
    {
        ExtensionsRegistration::ResetStatics();
        FactionFile::CustomFactions().clear();
        Services::Reset();
        FormulaHelper::Reset();
        ItemCollection::ResetCustomItems();
        ModsRegistration::RegisterWithGame();
    }

    static std::string SourceFile(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "Archaeologists" / name,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The package's settings with the three toggles set.
    static std::string Settings(bool restrict, bool pacification, bool potions)
    {
        nlohmann::json settings = nlohmann::json::parse(SourceFile("modsettings.json"));
        for (auto& key : settings["Sections"][0]["Keys"])
            key["Value"] = key["Name"] == ArchaeologistsMod::RestrictKey       ? restrict
                           : key["Name"] == ArchaeologistsMod::PacificationKey ? pacification
                                                                               : potions;
        return settings.dump();
    }
    void WritePackage(const std::string& settings = SourceFile("modsettings.json"))
    {
        WriteMod("Archaeologists", Manifest("Archaeologists", ExtensionsRegistration::ArchaeologistsGUID),
                 {{"modsettings.json", settings},
                  {"ArchaeologistsModData.csv", SourceFile("ArchaeologistsModData.csv")},
                  {"QuestList-Archaeologists.txt", SourceFile("QuestList-Archaeologists.txt")}});
    }
    // The manager over the folder, an effect broker, then the entry point.
    void Start()
    {
        manager = &MakeManager();
        MagicRegistration::AddBroker();
        mod = manager->GetMod("Archaeologists");
        ArchaeologistsUI::ShowRows = [this](const std::vector<std::string>& rows) { shown.push_back(rows); };
        ArchaeologistsMod::Init(InitParams(*mod, manager->GetModIndex("Archaeologists"), manager->LoadedModCount()));
    }

    ModManager* manager = nullptr;
    Mod* mod = nullptr;
    std::vector<std::vector<std::string>> shown;
};

} // namespace km::fixtures
