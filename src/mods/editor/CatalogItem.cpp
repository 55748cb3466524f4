/*
 * Converts catalog items to and from JSON and derives the lookup indexes from a list of them.
 */
#include "mods/editor/CatalogDictionaries.h"
#include "mods/editor/CatalogItem.h"

#include <nlohmann/json.hpp>

namespace km::RmbBlockEditor {

void to_json(nlohmann::json& j, const CatalogItem& item)
{
    j = nlohmann::json{{"ID", item.ID},
                       {"Label", item.Label},
                       {"Category", item.Category},
                       {"Subcategory", item.Subcategory},
                       {"Tags", item.Tags}};
}

// A missing key gives an empty string, but a value that is not a string throws.
void from_json(const nlohmann::json& j, CatalogItem& item)
{
    item.ID = j.value("ID", std::string());
    item.Label = j.value("Label", std::string());
    item.Category = j.value("Category", std::string());
    item.Subcategory = j.value("Subcategory", std::string());
    item.Tags = j.value("Tags", std::string());
}

CatalogDictionaries CatalogDictionaries::Generate(const std::vector<CatalogItem>& list)
{
    CatalogDictionaries result;
    // Each item is copied, so the names filled in below appear in the indexes but not in the
    // caller's list.
    for (CatalogItem item : list)
    {
        if (item.Category.empty())
            item.Category = "Other";
        // Must follow the category's default: an item with neither ends up under "Other" and
        // "Other_root".
        if (item.Subcategory.empty())
            item.Subcategory = item.Category + "_root";
        result.subcategories[item.Subcategory].insert(item.ID);
        result.categories[item.Category].insert(item.Subcategory);
        // The move comes last because the lines above still need the item's strings. For a
        // repeated ID the later item wins.
        result.items[item.ID] = std::move(item);
    }
    return result;
}

} // namespace km::RmbBlockEditor
