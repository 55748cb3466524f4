#pragma once

#include "android/touch/TouchscreenButtonConfiguration.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace km {

// The order of a layout's button records: by type (buttons first, drawers
// last); drawers after every drawer they hold, directly or through others;
// then by name ignoring case (exact name last). Drawers that hold each other
// in a cycle are ordered by name. The order is a true one (a sort never
// meets contradicting answers): containment is counted over the records the
// comparer is made with. Main thread only.
class TouchscreenButtonConfigurationComparer
{
public:
    TouchscreenButtonConfigurationComparer() = default;
    // Knows the drawers of `records` for the containment test.
    explicit TouchscreenButtonConfigurationComparer(std::span<const TouchscreenButtonConfiguration> records);

    // Negative when a comes first, positive when b does, zero for equal keys.
    int32_t Compare(const TouchscreenButtonConfiguration& a, const TouchscreenButtonConfiguration& b) const;
    bool operator()(const TouchscreenButtonConfiguration& a, const TouchscreenButtonConfiguration& b) const
    {
        return Compare(a, b) < 0;
    }

    // Sorts the records in this order.
    static void Sort(std::vector<TouchscreenButtonConfiguration>& records);

private:
    int32_t Depth(const TouchscreenButtonConfiguration& record) const;

    // Per drawer name: how many drawers it holds that do not hold it back.
    std::map<std::string, int32_t> depth_;
};

} // namespace km
