/*
 * Sorts a list of screen modes and drops repeats, sorting first because std::unique removes only
 * neighbouring equals.
 */
#include "engine/platform/Resolution.h"

#include <algorithm>

namespace km {

std::vector<Resolution> Resolution::SortedDistinct(std::vector<Resolution> resolutions)
{
    std::sort(resolutions.begin(), resolutions.end());
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    return resolutions;
}

} // namespace km
