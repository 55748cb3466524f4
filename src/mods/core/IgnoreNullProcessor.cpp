/*
 * Strips null members from JSON about to be written, changing the document in place and descending
 * through nested objects and arrays.
 */
#include "mods/core/IgnoreNullProcessor.h"

#include <stdexcept>

namespace km {
namespace {

void Process(nlohmann::ordered_json& json)
{
    if (json.is_object())
    {
        for (auto member = json.begin(); member != json.end();)
        {
            if (member->is_null())
            {
                // Erasing invalidates the iterator, so the loop goes on from the one returned,
                // which already points at the next member; advancing as well would skip it.
                member = json.erase(member);
                continue;
            }
            if (member->is_object() || member->is_array())
                Process(*member);
            ++member;
        }
    }
    else if (json.is_array() && !json.empty() && (json.front().is_object() || json.front().is_array()))
    {
        // A null element matches neither branch of Process and keeps its place: [{"a": null},
        // null] becomes [{}, null].
        for (nlohmann::ordered_json& element : json)
            Process(element);
    }
}

} // namespace

void IgnoreNullProcessor::RemoveNullMembers(nlohmann::ordered_json& json)
{
    if (!json.is_object())
        throw std::invalid_argument("IgnoreNullProcessor: the written data is not a dictionary");
    Process(json);
}

} // namespace km
