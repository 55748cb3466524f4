#include "engine/render/PostProcessSettings.h"

namespace km {

std::function<ColorBoost::Place()>& ColorBoost::PlaceProvider()
{
    static std::function<Place()> provider;
    return provider;
}

} // namespace km
