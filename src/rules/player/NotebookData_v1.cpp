#include "rules/player/NotebookData_v1.h"

#include <nlohmann/json.hpp>

namespace km {

void to_json(nlohmann::json& j, const NotebookData_v1& data)
{
    j = nlohmann::json{{"notebookEntries", data.notebookEntries}, {"finishedQuestEntries", data.finishedQuestEntries}};
}

void from_json(const nlohmann::json& j, NotebookData_v1& data)
{
    data = NotebookData_v1();
    if (const auto it = j.find("notebookEntries"); it != j.end() && !it->is_null())
        it->get_to(data.notebookEntries);
    if (const auto it = j.find("finishedQuestEntries"); it != j.end() && !it->is_null())
        it->get_to(data.finishedQuestEntries);
}

} // namespace km
