/*
 * A plain value type for catalog entries, with the JSON conversions that let whole lists of them
 * be read and written.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace km::RmbBlockEditor {

// One entry of a block-editor catalog: a model, flat or building to pick.
struct CatalogItem
{
    // The key in CatalogDictionaries::items; nothing here enforces that it is unique.
    std::string ID;
    std::string Label;
    std::string Category;
    std::string Subcategory;
    std::string Tags;

    CatalogItem() = default;
    // The ID doubles as the label. Members are initialized in declaration order, so ID copies the
    // string before Label moves it; swapping the two declarations would leave ID with a moved-from
    // string.
    explicit CatalogItem(std::string id) : ID(id), Label(std::move(id)) {}
    CatalogItem(std::string id, std::string label) : ID(std::move(id)), Label(std::move(label)) {}
    CatalogItem(std::string id, std::string label, std::string category, std::string subcategory = "",
                std::string tags = "")
        : ID(std::move(id)), Label(std::move(label)), Category(std::move(category)),
          Subcategory(std::move(subcategory)), Tags(std::move(tags))
    {
    }
    bool operator==(const CatalogItem&) const = default;
};

// nlohmann finds these two by argument-dependent lookup, so they must stay in CatalogItem's
// namespace.
void to_json(nlohmann::json& j, const CatalogItem& item);
void from_json(const nlohmann::json& j, CatalogItem& item);

} // namespace km::RmbBlockEditor
