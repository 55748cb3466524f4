/*
 * Converts the key-bindings record to and from JSON text. FromJson parses the text, insists on an
 * object at the root and hands each member to ReadTexts or ReadList, which return an empty
 * optional for a missing or null member and throw on a wrong type. ToJson goes the other way and
 * writes empty containers for missing members, so a record that lacked a member reads back with
 * that member present but empty.
 */
#include "player/KeyBindData.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

std::runtime_error WrongType(const char* member, const char* expected)
{
    return std::runtime_error(std::string("The member '") + member + "' must be " + expected + ".");
}

void LogCut(const char* member, size_t entries)
{
    Log::Warning(fmt::format("The key bindings file holds {0} entries in '{1}'; only the first {2} are read.", entries,
                             member, KeyBindData_v1::MaxEntries));
}

// Throws instead of skipping when a value is not a text, so one bad entry rejects the whole file.
// The flag is only ever raised here, never lowered, which lets one flag collect the result of
// several members.
std::optional<KeyBindData_v1::Texts> ReadTexts(const Json& root, const char* member, bool& cut)
{
    auto found = root.find(member);
    if (found == root.end() || found->is_null())
        return std::nullopt;
    if (!found->is_object())
        throw WrongType(member, "an object of texts");
    KeyBindData_v1::Texts texts;
    for (auto it = found->begin(); it != found->end(); ++it)
    {
        if (!it.value().is_string())
            throw WrongType(member, "an object of texts");
        // Exactly 4096 entries pass uncut. With 4100 distinct entries the check fires on entry
        // 4097, logs 4100 and keeps the first 4096; the type of entry 4097 has been checked by
        // then, that of later ones has not.
        if (texts.size() == KeyBindData_v1::MaxEntries)
        {
            LogCut(member, found->size());
            cut = true;
            break;
        }
        texts.Set(it.key(), it.value().get<std::string>());
    }
    return texts;
}

std::optional<std::vector<std::string>> ReadList(const Json& root, const char* member, bool& cut)
{
    auto found = root.find(member);
    if (found == root.end() || found->is_null())
        return std::nullopt;
    if (!found->is_array())
        throw WrongType(member, "an array of texts");
    std::vector<std::string> list;
    for (const Json& item : *found)
    {
        if (!item.is_string())
            throw WrongType(member, "an array of texts");
        if (list.size() == KeyBindData_v1::MaxEntries)
        {
            LogCut(member, found->size());
            cut = true;
            break;
        }
        list.push_back(item.get<std::string>());
    }
    return list;
}

Json WriteTexts(const std::optional<KeyBindData_v1::Texts>& texts)
{
    // The table's keys are distinct, so each member goes at the end.
    Json object = Json::object();
    if (texts)
        for (const auto& [key, value] : *texts)
            JsonText::AppendNewMember(object, key, value);
    return object;
}

} // namespace

KeyBindData_v1 KeyBindData_v1::FromJson(std::string_view text)
{
    bool cut = false;
    return FromJson(text, cut);
}

KeyBindData_v1 KeyBindData_v1::FromJson(std::string_view text, bool& cut)
{
    // Cleared once up front, because the readers below only set it to true.
    cut = false;
    Json root;
    try
    {
        root = JsonText::ParseValue<Json>(text);
    }
    catch (const Json::exception& e)
    {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // rethrown as the one type callers have to catch.
        throw std::runtime_error(e.what());
    }
    if (!root.is_object())
        throw std::runtime_error("The key bindings are not a JSON object.");
    KeyBindData_v1 data;
    data.actionKeyBinds = ReadTexts(root, "actionKeyBinds", cut);
    data.secondaryActionKeyBinds = ReadTexts(root, "secondaryActionKeyBinds", cut);
    data.axisActionKeyBinds = ReadTexts(root, "axisActionKeyBinds", cut);
    data.axisActionInversions = ReadTexts(root, "axisActionInversions", cut);
    data.joystickUIKeyBinds = ReadTexts(root, "joystickUIKeyBinds", cut);
    data.removedPrimaryActions = ReadList(root, "removedPrimaryActions", cut);
    return data;
}

std::string KeyBindData_v1::ToJson() const
{
    Json root = Json::object();
    // An ordered_json keeps members in the order they are first assigned, so the order of these
    // statements is the order in the file.
    root["actionKeyBinds"] = WriteTexts(actionKeyBinds);
    root["secondaryActionKeyBinds"] = WriteTexts(secondaryActionKeyBinds);
    root["axisActionKeyBinds"] = WriteTexts(axisActionKeyBinds);
    root["axisActionInversions"] = WriteTexts(axisActionInversions);
    root["joystickUIKeyBinds"] = WriteTexts(joystickUIKeyBinds);
    Json removed = Json::array();
    if (removedPrimaryActions)
        for (const std::string& name : *removedPrimaryActions)
            removed.push_back(name);
    root["removedPrimaryActions"] = std::move(removed);
    // The replace handler puts a replacement character in place of invalid UTF-8; the default
    // handler would throw and the bindings could not be saved.
    return root.dump(4, ' ', false, Json::error_handler_t::replace);
}

} // namespace km
