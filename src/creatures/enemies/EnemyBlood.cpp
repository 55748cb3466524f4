/*
 * Spawns one-shot billboard sprites for blood and magic sparkles; both go through ShowOneShot and
 * differ just in record and object name.
 */
#include "creatures/enemies/EnemyBlood.h"

#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "scene/Billboard.h"
#include "scene/factory/SceneObjectHelper.h"

namespace km {

SceneObject* EnemyBlood::ShowBloodSplash(int32_t bloodIndex, const Vector3& bloodPosition)
{
    return ShowOneShot(bloodIndex, bloodPosition, "BloodSplash");
}

SceneObject* EnemyBlood::ShowMagicSparkles(const Vector3& sparklesPosition)
{
    return ShowOneShot(sparklesIndex, sparklesPosition, "MagicSparkles");
}

// Returns null when there is no KorvanmereCore instance or no billboard could be made, so callers
// must check the result.
SceneObject* EnemyBlood::ShowOneShot(int32_t record, const Vector3& position, const char* name)
{
    if (!KorvanmereCore::Instance())
        return nullptr;
    SceneObject* splash = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(bloodArchive, record, nullptr);
    if (!splash)
        return nullptr;
    splash->SetName(name);
    // The offset follows this object's own forward axis, so turning it changes where the splash
    // appears.
    splash->transform().SetPosition(position + transform().forward() * frontOffset);
    if (Billboard* sprite = splash->GetComponent<Billboard>())
    {
        sprite->SetOneShot(true);
        sprite->SetFramesPerSecond(framesPerSecond);
    }
    return splash;
}

} // namespace km
