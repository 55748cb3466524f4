/*
 * Inverts the masks of the ignored layers, so unnamed layers such as 3 stay in the result.
 */
#include "utility/KMCLayerMasks.h"

#include "utility/LayerMask.h"

namespace km {

uint32_t KMCLayerMasks::CorporealMask()
{
    return ~LayerMask::GetMaskOf(CorporealIgnoredLayers);
}

uint32_t KMCLayerMasks::CorporealMaskWithPlayerExcluded()
{
    return ~LayerMask::GetMaskOf(CorporealWithPlayerExcludedIgnoredLayers);
}

} // namespace km
