/*
 * Holds one optional callback from which texture code learns the interface's filter mode, with
 * point filtering as the answer while none is registered.
 */
#include "scene/readers/InterfaceServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<FilterMode()> InterfaceServices::GlobalFilterMode;

FilterMode InterfaceServices::CurrentFilterMode()
{
    return GlobalFilterMode ? GlobalFilterMode() : FilterMode::Point;
}

void InterfaceServices::Reset() { GlobalFilterMode = nullptr; }

void InterfaceServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("GlobalFilterMode", GlobalFilterMode);
}

} // namespace km
