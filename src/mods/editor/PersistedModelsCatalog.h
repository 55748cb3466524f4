#pragma once

#include "mods/editor/Catalog.h"

namespace km::RmbBlockEditor {

// The block editor's models catalog, "models-catalog.json": one shared Catalog.
class PersistedModelsCatalog
{
public:
    static Catalog& Get();
    static void Load() { Get().Load(); }
    static void Save() { Get().Save(); }
    static void Set(std::vector<CatalogItem> list) { Get().Set(std::move(list)); }
    static const std::vector<CatalogItem>& List() { return Get().List(); }
    static const std::map<std::string, CatalogItem>& ItemsDictionary() { return Get().ItemsDictionary(); }
    static const std::map<std::string, std::set<std::string>>& SubcatalogDictionary()
    {
        return Get().SubcatalogDictionary();
    }
    static const std::map<std::string, std::set<std::string>>& CatalogDictionary() { return Get().CatalogDictionary(); }
    // A fresh shared catalog (between tests).
    static void ResetStatics();
};

} // namespace km::RmbBlockEditor
