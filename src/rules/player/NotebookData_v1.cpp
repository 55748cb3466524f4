/*
 * Converts the notebook record to and from JSON in two forms, one for nlohmann's conversions and
 * one for the versioned save text, both with the same two member names.
 */
#include "rules/player/NotebookData_v1.h"

#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace km {

void to_json(nlohmann::json& j, const NotebookData_v1& data)
{
    j = nlohmann::json{{"notebookEntries", data.notebookEntries}, {"finishedQuestEntries", data.finishedQuestEntries}};
}

void from_json(const nlohmann::json& j, NotebookData_v1& data)
{
    // Cleared first, so that a missing or null member leaves an empty list and not the entries the
    // caller's record held before.
    data = NotebookData_v1();
    if (const auto it = j.find("notebookEntries"); it != j.end() && !it->is_null())
        it->get_to(data.notebookEntries);
    if (const auto it = j.find("finishedQuestEntries"); it != j.end() && !it->is_null())
        it->get_to(data.finishedQuestEntries);
}

void WriteJson(JsonText::Json& json, const NotebookData_v1& data)
{
    json["$version"] = NotebookData_v1::Version;
    JsonRecord::Put(json, "notebookEntries", data.notebookEntries);
    JsonRecord::Put(json, "finishedQuestEntries", data.finishedQuestEntries);
}

void ReadJson(const JsonText::Json& json, NotebookData_v1& data)
{
    // The version text is not looked at here.
    JsonRecord::Get(json, "notebookEntries", data.notebookEntries);
    JsonRecord::Get(json, "finishedQuestEntries", data.finishedQuestEntries);
}

} // namespace km
