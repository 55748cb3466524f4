#pragma once

#include "mods/editor/CatalogItem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace km::RmbBlockEditor {

// A catalog's indexes: items by ID, item IDs by subcategory, subcategories
// by category. An item without category is filed under "Other", one without
// subcategory under its category + "_root".
struct CatalogDictionaries
{
    std::map<std::string, CatalogItem> items;
    std::map<std::string, std::set<std::string>> subcategories;
    std::map<std::string, std::set<std::string>> categories;

    static CatalogDictionaries Generate(const std::vector<CatalogItem>& list);
};

} // namespace km::RmbBlockEditor
