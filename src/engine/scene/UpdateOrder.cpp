/*
 * Keeps one process-wide table of update orders by exact type, with a version number that callers
 * compare to notice changes.
 */
#include "engine/scene/UpdateOrder.h"

#include <typeindex>
#include <unordered_map>

namespace km {

namespace {

struct Orders
{
    std::unordered_map<std::type_index, int32_t> byType;
    uint64_t version = 1;
};

Orders& State()
{
    static Orders orders;
    return orders;
}

} // namespace

void UpdateOrder::Set(const std::type_info& type, int32_t order)
{
    auto& state = State();
    auto [it, inserted] = state.byType.try_emplace(std::type_index(type), order);
    // A first Set counts as a change even at 0, which Get already returned for the type.
    if (!inserted && it->second == order)
        return;
    it->second = order;
    ++state.version;
}

int32_t UpdateOrder::Get(const std::type_info& type)
{
    const auto& byType = State().byType;
    if (byType.empty())
        return 0;
    const auto it = byType.find(std::type_index(type));
    return it == byType.end() ? 0 : it->second;
}

uint64_t UpdateOrder::Version() { return State().version; }

void UpdateOrder::Reset()
{
    auto& state = State();
    if (state.byType.empty())
        return;
    state.byType.clear();
    // Counts on instead of restarting, so a version remembered from before the reset no longer
    // matches.
    ++state.version;
}

} // namespace km
