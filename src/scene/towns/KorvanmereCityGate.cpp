/*
 * Update compares the world clock with the stored state and goes through SetOpen only on a
 * mismatch, so the mesh is exchanged when night falls or ends rather than every frame.
 */
#include "scene/towns/KorvanmereCityGate.h"

#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneObjectHelper.h"
#include "time/WorldTime.h"

namespace km {

void KorvanmereCityGate::SetOpen(bool open)
{
    isOpen = open;
    if (KorvanmereMesh* mesh = GetComponent<KorvanmereMesh>())
    {
        SceneObjectHelper::ChangeKorvanmereMeshSceneObject(*mesh, open ? OpenModelID : ClosedModelID);
        // Runs after the model change so that the climate lands on the new model.
        mesh->ApplyCurrentClimate();
    }
}

void KorvanmereCityGate::Update()
{
    if (!KorvanmereCore::HasInstance())
        return;
    const bool night = KorvanmereCore::Instance()->WorldTime().Now().IsNight();
    if (night && isOpen)
        SetOpen(false);
    else if (!night && !isOpen)
        SetOpen(true);
}

} // namespace km
