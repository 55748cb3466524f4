#include "android/touch/TouchscreenButtonConfigurationComparer.h"

#include <algorithm>
#include <cctype>
#include <set>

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
    std::map<std::string, const std::vector<std::string>*> drawers;
    for (const auto& record : records)
        if (TypeOf(record) == static_cast<int32_t>(TouchscreenButtonType::Drawer))
            drawers.emplace(record.name, &record.buttonsInDrawer);
    // The drawers each drawer reaches through its members, directly or not.
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [name, members] : drawers)
    {
        auto& seen = reach[name];
        std::vector<std::string> open(members->begin(), members->end());
        while (!open.empty())
        {
            std::string next = std::move(open.back());
            open.pop_back();
            const auto drawer = drawers.find(next);
            if (drawer == drawers.end() || !seen.insert(next).second)
                continue;
            open.insert(open.end(), drawer->second->begin(), drawer->second->end());
        }
    }
    // A drawer that strictly holds another counts every drawer that one
    // counts, and that one too: the count grows along containment and is
    // equal within a cycle.
    for (const auto& [name, reached] : reach)
    {
        int32_t count = 0;
        for (const auto& other : reached)
            if (other != name && !reach[other].contains(name))
                ++count;
        depth_[name] = count;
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
    const TouchscreenButtonConfigurationComparer comparer(records);
    std::stable_sort(records.begin(), records.end(), comparer);
}

} // namespace km
