/*
 * Converts one section to and from JSON, leaving its keys to the collection converter and passing
 * that converter's result on to the caller.
 */
#include "mods/settings/Section.h"

#include "engine/json/JsonRecord.h"
#include "mods/settings/KeyValueJson.h"

namespace km {

JsonResult SerializeItem(const std::shared_ptr<Section>& section, JsonText::Json& json)
{
    if (!section)
        return JsonResult::Fail("A section is missing.");
    // Replaces whatever the caller's json held; a null section returns earlier and leaves it
    // untouched. A failure among the keys does not stop the remaining members from being written,
    // so check the result before using the output.
    json = JsonRecord::Object(Section::Version);
    json["Name"] = section->Name();
    JsonText::Json keys;
    JsonResult result = KeyCollectionConverter::TrySerialize(section->Keys(), keys);
    json["Keys"] = std::move(keys);
    json["Description"] = section->Description;
    json["IsAdvanced"] = section->IsAdvanced;
    return result;
}

JsonResult DeserializeItem(const JsonText::Json& json, std::shared_ptr<Section>& section)
{
    // Cleared first and assigned only on success, so a failed read never hands out a half-filled
    // section.
    section = nullptr;
    try
    {
        if (!json.is_object())
            return JsonResult::Fail("A section is not a JSON object.");
        KeyValueJson::CheckVersion(json, Section::Version);
        auto made = std::make_shared<Section>();
        std::string name;
        JsonRecord::Get(json, "Name", name);
        made->SetName(name);
        JsonRecord::Get(json, "Description", made->Description);
        JsonRecord::Get(json, "IsAdvanced", made->IsAdvanced);
        JsonResult result;
        if (const auto keys = json.find("Keys"); keys != json.end())
            result = KeyCollectionConverter::TryDeserialize(*keys, made->Keys());
        if (result.Succeeded)
            section = std::move(made);
        return result;
    }
    catch (const DuplicateKeyError&)
    {
        // Caught separately so that a duplicate key reaches the caller as an exception instead of
        // becoming a failed result.
        throw;
    }
    catch (const JsonError& error)
    {
        return JsonResult::Fail(error.what());
    }
}

} // namespace km
