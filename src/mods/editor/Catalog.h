#pragma once

#include "mods/editor/CatalogDictionaries.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace km::RmbBlockEditor {

// One persisted catalog: {"_list": [items]} in the editor's settings
// folder, restored from its default catalog (a plain array of items) when
// the file cannot be read. Every change is saved at once.
class Catalog
{
public:
    Catalog(std::string settingsFileName, std::filesystem::path defaultCatalogPath);

    void Load();
    void Save();
    void RestoreDefaults();
    void Set(std::vector<CatalogItem> list);
    void AddItem(CatalogItem item);
    void ReplaceItem(size_t index, CatalogItem item);
    void RemoveItemAt(size_t index);

    const std::vector<CatalogItem>& List() const { return list; }
    const std::map<std::string, CatalogItem>& ItemsDictionary() const { return dictionaries.items; }
    const std::map<std::string, std::set<std::string>>& SubcatalogDictionary() const { return dictionaries.subcategories; }
    const std::map<std::string, std::set<std::string>>& CatalogDictionary() const { return dictionaries.categories; }
    std::filesystem::path FilePath() const;

private:
    std::string settingsFileName;
    std::filesystem::path defaultCatalogPath;
    std::vector<CatalogItem> list;
    CatalogDictionaries dictionaries;
};

} // namespace km::RmbBlockEditor
