#include "android/touch/TouchscreenButtonConfigurationComparer.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace km {

namespace {

int32_t CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int32_t TypeOf(const TouchscreenButtonConfiguration& record)
{
    const auto type = ParseTouchscreenButtonType(record.buttonType);
    return type ? static_cast<int32_t>(*type) : -1;
}

} // namespace

TouchscreenButtonConfigurationComparer::TouchscreenButtonConfigurationComparer(
    std::span<const TouchscreenButtonConfiguration> records)
{
    // The drawers by number (the first record of a name counts).
    std::unordered_map<std::string, size_t> number;
    std::vector<const TouchscreenButtonConfiguration*> drawers;
    for (const auto& record : records)
        if (TypeOf(record) == static_cast<int32_t>(TouchscreenButtonType::Drawer) &&
            number.emplace(record.name, drawers.size()).second)
            drawers.push_back(&record);
    const size_t count = drawers.size();
    const size_t words = (count + 63) / 64;
    using Bits = std::vector<uint64_t>;
    const auto has = [](const Bits& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; };
    const auto set = [](Bits& bits, size_t i) { bits[i / 64] |= uint64_t{1} << (i % 64); };
    // The drawers each drawer lists, then those it reaches through them,
    // directly or not, as bit sets: a file of many drawers that list one
    // another costs no more than their number squared.
    std::vector<Bits> lists(count, Bits(words));
    for (size_t i = 0; i < count; ++i)
        for (const std::string& member : drawers[i]->buttonsInDrawer)
            if (const auto found = number.find(member); found != number.end())
                set(lists[i], found->second);
    std::vector<Bits> reach(count, Bits(words));
    for (size_t i = 0; i < count; ++i)
    {
        Bits open = lists[i];
        for (;;)
        {
            size_t w = 0;
            while (w < words && !open[w])
                ++w;
            if (w == words)
                break;
            const size_t j = w * 64 + static_cast<size_t>(std::countr_zero(open[w]));
            open[w] &= open[w] - 1;
            set(reach[i], j);
            for (size_t v = 0; v < words; ++v)
                open[v] |= lists[j][v] & ~reach[i][v];
        }
    }
    // A drawer that strictly holds another counts every drawer that one
    // counts, and that one too: the count grows along containment and is
    // equal within a cycle.
    for (size_t i = 0; i < count; ++i)
    {
        int32_t held = 0;
        for (size_t j = 0; j < count; ++j)
            if (j != i && has(reach[i], j) && !has(reach[j], i))
                ++held;
        depth_[drawers[i]->name] = held;
    }
}

int32_t TouchscreenButtonConfigurationComparer::Depth(const TouchscreenButtonConfiguration& record) const
{
    const auto found = depth_.find(record.name);
    return found == depth_.end() ? 0 : found->second;
}

int32_t TouchscreenButtonConfigurationComparer::Compare(const TouchscreenButtonConfiguration& a,
                                                       const TouchscreenButtonConfiguration& b) const
{
    const int32_t ta = TypeOf(a), tb = TypeOf(b);
    if (ta != tb)
        return ta < tb ? -1 : 1;
    if (ta == static_cast<int32_t>(TouchscreenButtonType::Drawer))
    {
        const int32_t da = Depth(a), db = Depth(b);
        if (da != db)
            return da < db ? -1 : 1;
    }
    if (const int32_t byName = CompareIgnoringCase(a.name, b.name); byName != 0)
        return byName;
    return a.name.compare(b.name) < 0 ? -1 : (a.name == b.name ? 0 : 1);
}

void TouchscreenButtonConfigurationComparer::Sort(std::vector<TouchscreenButtonConfiguration>& records)
{
    // Passed by reference: the sort copies its comparison many times over.
    const TouchscreenButtonConfigurationComparer comparer(records);
    std::stable_sort(records.begin(), records.end(),
                     [&comparer](const auto& a, const auto& b) { return comparer(a, b); });
}

} // namespace km
