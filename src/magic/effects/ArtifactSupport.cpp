/*
 * Finds the hostile creatures around the player and shows text boxes for the artifact powers. A
 * search takes its list from the source that was set, or from the GPS if there is none, and then
 * drops whatever is not hostile. The source and the message event are static, so they are shared
 * by the whole program.
 */
#include "magic/effects/ArtifactSupport.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

namespace {

ArtifactSupport::NearbySource& CurrentSource()
{
    static ArtifactSupport::NearbySource source;
    return source;
}

std::vector<PlayerGPS::NearbyObject> FromGPS(float range)
{
    // Without a game manager or a GPS the search finds nothing instead of failing.
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    if (!gps)
        return {};
    return gps->GetNearbyObjects(PlayerGPS::NearbyObjectFlags::Enemy, range, true)
        .value_or(std::vector<PlayerGPS::NearbyObject>{});
}

bool IsHostile(const PlayerGPS::NearbyObject& nearby)
{
    SceneObject* object = nearby.sceneObject.Get();
    auto* behaviour = object ? object->GetComponent<KorvanmereEntityBehaviour>() : nullptr;
    return behaviour && behaviour->Entity() && behaviour->Entity()->Team() != MobileTeams::PlayerAlly;
}

} // namespace

std::vector<PlayerGPS::NearbyObject> ArtifactSupport::NearbyHostiles(float range)
{
    std::vector<PlayerGPS::NearbyObject> nearby = CurrentSource() ? CurrentSource()(range) : FromGPS(range);
    // The filter runs on a custom source's list too, so objects without an entity and allies of
    // the player drop out there as well.
    std::erase_if(nearby, [](const PlayerGPS::NearbyObject& object) { return !IsHostile(object); });
    return nearby;
}

void ArtifactSupport::SetNearbySource(NearbySource source) { CurrentSource() = std::move(source); }

void ArtifactSupport::ShowMessageBox(int32_t textRecordId)
{
    KorvanmereUI::MessageBox(textRecordId);
    OnMessageBox().Raise(textRecordId);
}

Event<int32_t>& ArtifactSupport::OnMessageBox()
{
    static Event<int32_t> event;
    return event;
}

} // namespace km
