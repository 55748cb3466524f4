/*
 * Holds an ordered list of catalog items, with lookup indexes derived from it, and mirrors the
 * list to a JSON file. Load reads the settings file or falls back to RestoreDefaults; the editing
 * methods change the list and then call Save, which writes the file and rebuilds the indexes.
 */
#include "mods/editor/Catalog.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "mods/editor/EditorFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace km::RmbBlockEditor {

Catalog::Catalog(std::string settingsFileName, std::filesystem::path defaultCatalogPath)
    : settingsFileName(std::move(settingsFileName)), defaultCatalogPath(std::move(defaultCatalogPath))
{
}

std::filesystem::path Catalog::FilePath() const { return EditorFiles::SettingsDirectory() / settingsFileName; }

void Catalog::Load()
{
    const std::optional<std::string> text = EditorFiles::Read(FilePath());
    if (!text)
    {
        RestoreDefaults();
        return;
    }
    try
    {
        list = JsonText::ParseValue<nlohmann::json>(*text).at("_list").get<std::vector<CatalogItem>>();
        dictionaries = CatalogDictionaries::Generate(list);
    }
    catch (const std::exception&)
    {
        Save();
    }
}

void Catalog::Save()
{
    EditorFiles::Write(FilePath(), nlohmann::json{{"_list", list}}.dump());
    // The indexes hold copies of the items, so they must be rebuilt after each change; code that
    // alters the list has to end in Save or do this itself.
    dictionaries = CatalogDictionaries::Generate(list);
}

void Catalog::RestoreDefaults()
{
    try
    {
        const std::optional<std::string> text = EditorFiles::Read(defaultCatalogPath);
        if (!text)
            throw std::runtime_error("cannot read " + defaultCatalogPath.string());
        // The default file is a bare array, while the settings file wraps it in "_list".
        list = JsonText::ParseValue<nlohmann::json>(*text).get<std::vector<CatalogItem>>();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Block editor: the default catalog could not be read: {0}", error.what()));
    }
    // Also reached when the defaults could not be read: the list is then unchanged and is saved as
    // it stands.
    Save();
}

void Catalog::Set(std::vector<CatalogItem> items)
{
    list = std::move(items);
    Save();
}

void Catalog::AddItem(CatalogItem item)
{
    list.push_back(std::move(item));
    Save();
}

void Catalog::ReplaceItem(size_t index, CatalogItem item)
{
    // An index past the end is ignored, with nothing saved. With 3 items, 0 to 2 are valid.
    if (index >= list.size())
        return;
    list[index] = std::move(item);
    Save();
}

void Catalog::RemoveItemAt(size_t index)
{
    if (index >= list.size())
        return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    Save();
}

} // namespace km::RmbBlockEditor
