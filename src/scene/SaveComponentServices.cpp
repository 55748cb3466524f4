/*
 * Forwards each newly made object to a single replaceable hook, and does nothing while that hook
 * is empty.
 */
#include "scene/SaveComponentServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<void(SceneObject&)> SaveComponentServices::AddSaveComponent;

void SaveComponentServices::Attach(SceneObject& object)
{
    if (AddSaveComponent)
        AddSaveComponent(object);
}

void SaveComponentServices::ListHooks(HookLedger& ledger) { ledger.Add("AddSaveComponent", AddSaveComponent); }

void SaveComponentServices::Reset() { AddSaveComponent = nullptr; }

} // namespace km
