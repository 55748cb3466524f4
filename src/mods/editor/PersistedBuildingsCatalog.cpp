/*
 * Holds one shared catalog of buildings, a list with its lookup indexes plus templates by name,
 * behind static methods that go through Get(). Load reads the settings file or falls back to
 * RestoreDefault, and both parse with LoadFromText. Save writes the list and the templates
 * together; SetList saves at once, while Set and SetTemplates change only memory until a later
 * Save.
 */
#include "mods/editor/PersistedBuildingsCatalog.h"

#include "classic_data/blocks/KMBlockJson.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "mods/editor/EditorFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace km::RmbBlockEditor {

// Created on first use, so no initialization order between source files matters.
PersistedBuildingsCatalog& PersistedBuildingsCatalog::Get()
{
    static PersistedBuildingsCatalog catalog;
    return catalog;
}

std::filesystem::path PersistedBuildingsCatalog::CatalogFile() { return EditorFiles::SettingsDirectory() / FileName; }

std::filesystem::path PersistedBuildingsCatalog::DefaultCatalog()
{
    return EditorFiles::DefaultsDirectory() / DefaultFileName;
}

// Both keys are required: at() throws when one is missing, and the callers catch it. The indexes
// are not part of the text and are rebuilt from the list.
void PersistedBuildingsCatalog::LoadFromText(const std::string& text)
{
    const nlohmann::json json = JsonText::ParseValue<nlohmann::json>(text);
    list = json.at("list").get<std::vector<CatalogItem>>();
    templates = json.at("templates").get<std::map<std::string, BuildingReplacementData>>();
    dictionaries = CatalogDictionaries::Generate(list);
}

void PersistedBuildingsCatalog::Load()
{
    const std::optional<std::string> text = EditorFiles::Read(CatalogFile());
    if (!text)
    {
        RestoreDefault();
        return;
    }
    try
    {
        Get().LoadFromText(*text);
    }
    catch (const std::exception&)
    {
        // Text that does not fit is replaced on disk by what the shared instance holds at this
        // point.
        Save();
    }
}

void PersistedBuildingsCatalog::Save()
{
    const PersistedBuildingsCatalog& catalog = Get();
    // The key names must match those LoadFromText asks for.
    EditorFiles::Write(CatalogFile(), nlohmann::json{{"list", catalog.list}, {"templates", catalog.templates}}.dump());
}

void PersistedBuildingsCatalog::RestoreDefault()
{
    try
    {
        const std::optional<std::string> text = EditorFiles::Read(DefaultCatalog());
        if (!text)
            throw std::runtime_error("cannot read " + DefaultCatalog().string());
        // The default file has the same two-key layout as the saved one, so one parser serves
        // both.
        Get().LoadFromText(*text);
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Block editor: the default buildings catalog could not be read: {0}", error.what()));
    }
    // Outside the try block, so a settings file is written whether or not the defaults could be
    // read.
    Save();
}

void PersistedBuildingsCatalog::Set(const PersistedBuildingsCatalog& other)
{
    Get().list = other.list;
    Get().templates = other.templates;
}

void PersistedBuildingsCatalog::SetList(std::vector<CatalogItem> list)
{
    Get().list = std::move(list);
    // Reads the stored list, because the parameter of the same name has just been moved from.
    Get().dictionaries = CatalogDictionaries::Generate(Get().list);
    Save();
}

// The indexes cover only the list, so they need no rebuild. Calling SetList afterwards saves these
// templates along with it.
void PersistedBuildingsCatalog::SetTemplates(std::map<std::string, BuildingReplacementData> templates)
{
    Get().templates = std::move(templates);
}

// These accessors return references into the shared instance, so what they show changes with the
// next load, set or reset.
const std::vector<CatalogItem>& PersistedBuildingsCatalog::List() { return Get().list; }
const std::map<std::string, BuildingReplacementData>& PersistedBuildingsCatalog::Templates() { return Get().templates; }
const std::map<std::string, CatalogItem>& PersistedBuildingsCatalog::ItemsDictionary() { return Get().dictionaries.items; }
const std::map<std::string, std::set<std::string>>& PersistedBuildingsCatalog::SubcatalogDictionary()
{
    return Get().dictionaries.subcategories;
}
const std::map<std::string, std::set<std::string>>& PersistedBuildingsCatalog::CatalogDictionary()
{
    return Get().dictionaries.categories;
}

// Assigns over the existing object, so references from Get() stay valid but see an empty catalog;
// the file on disk is not touched.
void PersistedBuildingsCatalog::ResetStatics() { Get() = PersistedBuildingsCatalog{}; }

} // namespace km::RmbBlockEditor
