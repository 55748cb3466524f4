/*
 * Turns a touch layout into JSON text and back, leaving file access to
 * TouchscreenConfigurationFile. Both directions catch std::exception themselves and log it, so a
 * failure reaches the caller as an empty string or an empty optional. Reading starts from a
 * default-built layout and overwrites what the text holds, so a file with missing members still
 * loads. The key strings in the two directions must match, or a saved value comes back as its
 * default.
 */
#include "android/touch/TouchscreenLayoutConfiguration.h"

#include "android/touch/TouchscreenButtonConfigurationComparer.h"
#include "android/touch/TouchscreenConfigurationFile.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"

#include <fmt/format.h>

namespace km {

namespace {

using Json = JsonText::Json;

// The fallback's type decides what the JSON value must convert to. With a fallback of 1.0f, an
// absent member or null gives 1.0, while the text "fast" throws and so refuses the whole layout.
template <typename T>
T Member(const Json& json, const char* key, T fallback)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return fallback;
    try
    {
        return found->get<T>();
    }
    catch (const nlohmann::json::exception&)
    {
        throw JsonError(fmt::format("The member \"{0}\" has the wrong type", key));
    }
}

} // namespace

std::string TouchscreenLayoutConfiguration::Serialize(const TouchscreenLayoutConfiguration& layout)
{
    try
    {
        Json json = Json::object();
        json["name"] = layout.name;
        json["defaultUIAlpha"] = layout.defaultUIAlpha;
        json["leftJoystickEnabled"] = layout.leftJoystickEnabled;
        json["rightJoystickEnabled"] = layout.rightJoystickEnabled;
        json["screenTapsActivateCenterObject"] = layout.screenTapsActivateCenterObject;
        json["touchscreenSensitivity"] = layout.touchscreenSensitivity;
        // Sorts a copy: the caller's layout is const and keeps its own button order.
        std::vector<TouchscreenButtonConfiguration> sorted = layout.buttons;
        TouchscreenButtonConfigurationComparer::Sort(sorted);
        Json buttons = Json::array();
        for (const auto& button : sorted)
            buttons.push_back(button.ToJson());
        json["buttons"] = std::move(buttons);
        // The dump throws on a string that is not valid UTF-8, such as a damaged name, so it has
        // to stay inside the try.
        return json.dump(2);
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to serialize layout {0} due to error {1}", layout.name, e.what()));
        // Can't be mistaken for a result, since a written layout has at least its braces.
        return {};
    }
}

std::optional<TouchscreenLayoutConfiguration> TouchscreenLayoutConfiguration::Deserialize(std::string_view text)
{
    try
    {
        const Json json = JsonText::ParseValue<Json>(text);
        if (!json.is_object())
            throw JsonError("a layout is a JSON object");
        TouchscreenLayoutConfiguration layout;
        layout.name = Member(json, "name", layout.name);
        layout.defaultUIAlpha = Member(json, "defaultUIAlpha", layout.defaultUIAlpha);
        layout.leftJoystickEnabled = Member(json, "leftJoystickEnabled", layout.leftJoystickEnabled);
        layout.rightJoystickEnabled = Member(json, "rightJoystickEnabled", layout.rightJoystickEnabled);
        layout.screenTapsActivateCenterObject =
            Member(json, "screenTapsActivateCenterObject", layout.screenTapsActivateCenterObject);
        layout.touchscreenSensitivity = Member(json, "touchscreenSensitivity", layout.touchscreenSensitivity);
        if (const auto buttons = json.find("buttons"); buttons != json.end() && !buttons->is_null())
        {
            if (!buttons->is_array())
                throw JsonError("The member \"buttons\" has the wrong type");
            for (const auto& button : *buttons)
            {
                // Checked before the push: 1024 buttons load without a warning, and of 1025 the
                // last is dropped. Records past the limit are never parsed, so a bad one there
                // does not refuse the layout.
                if (layout.buttons.size() == MaxButtons)
                {
                    Log::Warning(fmt::format("The touch layout {0} holds {1} buttons; only the first {2} are read.",
                                             layout.name, buttons->size(), MaxButtons));
                    break;
                }
                layout.buttons.push_back(TouchscreenButtonConfiguration::FromJson(button));
                layout.buttons.back().Validate();
            }
        }
        return layout;
    }
    catch (const std::exception& e)
    {
        TouchscreenConfigurationFile::LogUnreadable("TouchscreenLayoutConfiguration", e.what());
        return std::nullopt;
    }
}

void TouchscreenLayoutConfiguration::WriteToPath(const TouchscreenLayoutConfiguration& layout, const std::filesystem::path& path)
{
    TouchscreenConfigurationFile::Write(layout, path, "layout");
}

std::optional<TouchscreenLayoutConfiguration> TouchscreenLayoutConfiguration::ReadFromPath(const std::filesystem::path& path)
{
    return TouchscreenConfigurationFile::Read<TouchscreenLayoutConfiguration>(path);
}

} // namespace km
