/*
 * Lends a deriving class static functions that forward to the one catalog its own static Get()
 * returns. Nothing is stored here, so a catalog swapped in by Get()'s owner is seen by the next
 * call. The reading functions pass on references without copying.
 */
#pragma once

#include "mods/editor/Catalog.h"

namespace km::RmbBlockEditor {

// The class-level operations of a catalog with one shared instance, which
// `Self::Get()` gives.
template <typename Self>
class SharedCatalog
{
public:
    static void Load() { Self::Get().Load(); }
    static void Save() { Self::Get().Save(); }
    static void Set(std::vector<CatalogItem> list) { Self::Get().Set(std::move(list)); }
    static const std::vector<CatalogItem>& List() { return Self::Get().List(); }
    static const std::map<std::string, CatalogItem>& ItemsDictionary() { return Self::Get().ItemsDictionary(); }
    static const std::map<std::string, std::set<std::string>>& SubcatalogDictionary()
    {
        return Self::Get().SubcatalogDictionary();
    }
    static const std::map<std::string, std::set<std::string>>& CatalogDictionary()
    {
        return Self::Get().CatalogDictionary();
    }
};

} // namespace km::RmbBlockEditor
