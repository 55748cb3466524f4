#pragma once

#include "engine/json/JsonText.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace km {

// The notebook's save record ("NotebookData.txt"): one list of strings per
// note and per finished-quest entry, one string a line. "D:", "Q:" and "A:"
// mark a header, a question and an answer; any other string is plain text,
// and an empty one an empty line.
struct NotebookData_v1
{
    static constexpr const char* Version = "v1";
    std::vector<std::vector<std::string>> notebookEntries;
    std::vector<std::vector<std::string>> finishedQuestEntries;

    bool operator==(const NotebookData_v1&) const = default;
};

void to_json(nlohmann::json& j, const NotebookData_v1& data);
// Missing members read as empty lists; members of another type throw.
void from_json(const nlohmann::json& j, NotebookData_v1& data);
// The save records' form: "$version" first, then the members in order.
void WriteJson(JsonText::Json& json, const NotebookData_v1& data);
void ReadJson(const JsonText::Json& json, NotebookData_v1& data);

} // namespace km
