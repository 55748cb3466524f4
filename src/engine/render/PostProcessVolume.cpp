/*
 * Picks the first match in the order of All(); a global volume without a profile is passed over.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/PostProcessProfile.h"

namespace km {

PostProcessProfile* PostProcessVolume::ActiveProfile()
{
    for (PostProcessVolume* volume : All())
        if (volume->isGlobal_ && volume->profile_ && volume->isActiveAndEnabled())
            return volume->profile_.get();
    return nullptr;
}

} // namespace km
