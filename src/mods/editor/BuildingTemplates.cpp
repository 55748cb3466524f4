/*
 * Keeps named building templates in memory and mirrors them to a JSON file in the settings folder.
 * Load fills the map from that file or, when there is none, from the default templates; Set
 * replaces the map and saves it. Save writes the whole map and lets a write error reach the
 * caller.
 */
#include "mods/editor/BuildingTemplates.h"

#include "classic_data/blocks/KMBlockJson.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "mods/editor/EditorFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace km::RmbBlockEditor {

BuildingTemplates::BuildingTemplates(std::string templatesFileName, std::filesystem::path defaultTemplatesPath)
    : templatesFileName(std::move(templatesFileName)), defaultTemplatesPath(std::move(defaultTemplatesPath))
{
}

std::filesystem::path BuildingTemplates::FilePath() const { return EditorFiles::SettingsDirectory() / templatesFileName; }

void BuildingTemplates::Load()
{
    const std::optional<std::string> text = EditorFiles::Read(FilePath());
    if (!text)
    {
        try
        {
            const std::optional<std::string> defaults = EditorFiles::Read(defaultTemplatesPath);
            if (!defaults)
                throw std::runtime_error("cannot read " + defaultTemplatesPath.string());
            // The default file is the bare name-to-building object, without the "_list" wrapper
            // that Save adds.
            list = JsonText::ParseValue<nlohmann::json>(*defaults).get<std::map<std::string, BuildingReplacementData>>();
        }
        catch (const std::exception& error)
        {
            Log::Error(fmt::format("Block editor: the default building templates could not be read: {0}",
                                   error.what()));
        }
        // Runs even when the defaults failed; the file then receives the list as it was before.
        Save();
        return;
    }
    try
    {
        list = JsonText::ParseValue<nlohmann::json>(*text).at("_list").get<std::map<std::string, BuildingReplacementData>>();
    }
    catch (const std::exception&)
    {
        // The list is assigned only once parsing and conversion have succeeded, so it still has
        // its former contents here, and these replace the file.
        Save();
    }
}

void BuildingTemplates::Save() { EditorFiles::Write(FilePath(), nlohmann::json{{"_list", list}}.dump()); }

void BuildingTemplates::Set(std::map<std::string, BuildingReplacementData> templates)
{
    list = std::move(templates);
    Save();
}

} // namespace km::RmbBlockEditor
