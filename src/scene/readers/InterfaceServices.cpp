#include "scene/readers/InterfaceServices.h"

namespace km {

std::function<FilterMode()> InterfaceServices::GlobalFilterMode;

FilterMode InterfaceServices::CurrentFilterMode()
{
    return GlobalFilterMode ? GlobalFilterMode() : FilterMode::Point;
}

void InterfaceServices::Reset() { GlobalFilterMode = nullptr; }

} // namespace km
