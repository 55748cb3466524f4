/*
 * Keeps the climate, season and window style in one process-wide value and mirrors it to a JSON
 * file. Setting writes the file at once, while loading replaces the value only after the whole
 * file has been read. The getters read memory alone, so they give the defaults until a load or a
 * set has run.
 */
#include "mods/editor/PersistedSettings.h"

#include "engine/json/JsonText.h"
#include "mods/editor/EditorFiles.h"

#include <nlohmann/json.hpp>

namespace km::RmbBlockEditor {
namespace {

struct Values
{
    ClimateBases climateBases = ClimateBases::Temperate;
    ClimateSeason climateSeason = ClimateSeason::Summer;
    WindowStyle windowStyle = WindowStyle::Day;
};

Values& State()
{
    static Values values;
    return values;
}

void Save()
{
    // The enums are stored as plain numbers, so renumbering an enumerator would change the meaning
    // of files already saved.
    const Values& v = State();
    EditorFiles::Write(PersistedSettings::FilePath(), nlohmann::json{{"_climateBases", static_cast<int32_t>(v.climateBases)},
                                                                     {"_climateSeason", static_cast<int32_t>(v.climateSeason)},
                                                                     {"_windowStyle", static_cast<int32_t>(v.windowStyle)}}
                                                          .dump());
}

} // namespace

std::filesystem::path PersistedSettings::FilePath() { return EditorFiles::SettingsDirectory() / "settings.json"; }

void PersistedSettings::Load()
{
    try
    {
        const std::optional<std::string> text = EditorFiles::Read(FilePath());
        // A missing file joins the parse errors in the catch below, which writes one.
        if (!text)
            throw std::runtime_error("no settings file");
        const nlohmann::json json = JsonText::ParseValue<nlohmann::json>(*text);
        // Filled apart from the shared state: if a later key is missing, at() throws and no
        // half-read mix is left behind.
        Values values;
        values.climateBases = static_cast<ClimateBases>(json.at("_climateBases").get<int32_t>());
        values.climateSeason = static_cast<ClimateSeason>(json.at("_climateSeason").get<int32_t>());
        values.windowStyle = static_cast<WindowStyle>(json.at("_windowStyle").get<int32_t>());
        State() = values;
    }
    catch (const std::exception&)
    {
        Save();
    }
}

void PersistedSettings::SetClimate(ClimateBases climate, ClimateSeason season, WindowStyle style)
{
    State() = Values{climate, season, style};
    Save();
}

ClimateBases PersistedSettings::GetClimateBases() { return State().climateBases; }
ClimateSeason PersistedSettings::GetClimateSeason() { return State().climateSeason; }
WindowStyle PersistedSettings::GetWindowStyle() { return State().windowStyle; }

void PersistedSettings::ResetStatics() { State() = Values{}; }

} // namespace km::RmbBlockEditor
