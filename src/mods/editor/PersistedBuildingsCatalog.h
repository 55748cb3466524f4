#pragma once

#include "classic_data/blocks/BuildingReplacementData.h"
#include "mods/editor/CatalogDictionaries.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace km::RmbBlockEditor {

// The block editor's buildings catalog, "buildings-catalog.json": the list
// of buildings to pick and the templates by name. One shared instance.
class PersistedBuildingsCatalog
{
public:
    static constexpr const char* FileName = "buildings-catalog.json";
    static constexpr const char* DefaultFileName = "DefaultBuildingsCatalog.json";

    static PersistedBuildingsCatalog& Get();
    static void Load();
    static void Save();
    static void RestoreDefault();
    // Takes another catalog's list and templates (not saved).
    static void Set(const PersistedBuildingsCatalog& other);
    static void SetList(std::vector<CatalogItem> list);
    // Not saved.
    static void SetTemplates(std::map<std::string, BuildingReplacementData> templates);
    static const std::vector<CatalogItem>& List();
    static const std::map<std::string, BuildingReplacementData>& Templates();
    static const std::map<std::string, CatalogItem>& ItemsDictionary();
    static const std::map<std::string, std::set<std::string>>& SubcatalogDictionary();
    static const std::map<std::string, std::set<std::string>>& CatalogDictionary();
    static std::filesystem::path CatalogFile();
    static std::filesystem::path DefaultCatalog();
    // A fresh shared instance (between tests).
    static void ResetStatics();

    std::vector<CatalogItem> list;
    std::map<std::string, BuildingReplacementData> templates;

private:
    // Takes "list" and "templates" of the text; throws when it does not fit.
    void LoadFromText(const std::string& text);

    CatalogDictionaries dictionaries;
};

} // namespace km::RmbBlockEditor
