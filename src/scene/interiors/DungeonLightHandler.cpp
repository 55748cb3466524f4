/*
 * Enables or disables a dungeon light by the player's distance. Update adds up frame time and
 * calls CheckLight once the interval has passed, and CheckLight relies on the light and player
 * handles that Start has looked up.
 */
#include "scene/interiors/DungeonLightHandler.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/readers/MeshReader.h"

namespace km {

void DungeonLightHandler::Start()
{
    light = GetComponent<Light>();
    player = GameManager::Instance()->PlayerObject();
    if (light && !KorvanmereCore::Settings().DungeonLightShadows())
        light->SetShadows(LightShadows::None);
}

void DungeonLightHandler::Update()
{
    timer += Time::deltaTime();
    if (timer > UpdateInSeconds)
    {
        // Until the first interval is over the light keeps the state it started with.
        CheckLight();
        timer = 0.0f;
    }
}

void DungeonLightHandler::CheckLight()
{
    if (!player || !light)
        return;
    const Vector3 a = light->transform().position();
    const Vector3 b = player->transform().position();
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    const float range = UnscaledBlockRange * MeshReader::GlobalScale;
    // Comparing squares gives the same answer without a square root; a light at exactly the range
    // stays on.
    light->SetEnabled(dx * dx + dz * dz <= range * range);
}

} // namespace km
