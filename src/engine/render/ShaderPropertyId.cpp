/*
 * Gives each distinct property name a number, counting up from 0 in order of first use, and maps
 * it back. One table under a mutex serves all threads, and entries are never removed.
 */
#include "engine/render/ShaderPropertyId.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace km {

namespace {

struct PropertyNames
{
    std::mutex mutex;
    std::unordered_map<std::string, int32_t> ids;
    std::deque<std::string> names; // stable references
};

PropertyNames& Names()
{
    static PropertyNames names;
    return names;
}

} // namespace

int32_t ShaderPropertyId::Of(std::string_view name)
{
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end())
        return it->second;
    // The number is the name's index in the deque, so names must only be appended.
    const auto id = static_cast<int32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(table.names.back(), id);
    return id;
}

const std::string& ShaderPropertyId::NameOf(int32_t id)
{
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    static const std::string none;
    // The reference outlives the lock, which works because appending to a deque does not move its
    // elements.
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[static_cast<size_t>(id)] : none;
}

} // namespace km
