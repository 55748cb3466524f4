/*
 * Ties an enemy's root object to the mobile unit that shows it. Awake finds the built-in unit,
 * lets a mod sprite replace it and registers the enemy; Start then widens its sound range for a
 * player with acute hearing.
 */
#include "scene/mobiles/KorvanmereEnemy.h"

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"

#include <fmt/format.h>

namespace km {

// The mobile unit is not copied, since it belongs to the original's children; the copy looks up
// its own.
KorvanmereEnemy::KorvanmereEnemy(const KorvanmereEnemy& other)
    : Component(), loadID(other.loadID), questSpawn(other.questSpawn)
{
}

void KorvanmereEnemy::Awake()
{
    // Must come before the mod sprite is attached, so the unit found and switched off below is the
    // built-in one.
    FindMobileUnit();
    if (SceneObject* modSprite = MobileServices::ModAsset(modSpriteAssetName))
    {
        if (km::MobileUnit* modUnit = modSprite->GetComponent<km::MobileUnit>())
        {
            if (km::MobileUnit* builtIn = mobileUnit.Get())
                builtIn->sceneObject().SetActive(false);
            modSprite->transform().SetParent(&transform(), false);
            mobileUnit = modUnit;
        }
        else
        {
            Log::Error(fmt::format("KorvanmereEnemy: the mod asset '{0}' has no MobileUnit; the built-in sprite stays.",
                                   modSpriteAssetName));
            // The unusable sprite was never parented to this enemy, so it is removed here.
            Object::Destroy(modSprite);
        }
    }
    ActiveSceneObjectDatabase::RegisterEnemy(&sceneObject());
}

void KorvanmereEnemy::Start()
{
    const IPlayerEntity* player = GameRulesServices::Player();
    if (!player || !player->AcuteHearing())
        return;
    const float range = player->ImprovedAcuteHearing() ? improvedAcuteHearingRange : acuteHearingRange;
    // Scales the current distance, so running this twice would compound the factor.
    if (AudioSource* source = GetComponent<AudioSource>())
        source->SetMaxDistance(source->maxDistance() * range);
}

void KorvanmereEnemy::FindMobileUnit()
{
    for (Transform* child : transform().children())
        if (km::MobileUnit* unit = child->sceneObject().GetComponentInChildren<km::MobileUnit>(true))
        {
            mobileUnit = unit;
            return;
        }
}

km::MobileUnit* KorvanmereEnemy::MobileUnit()
{
    // Covers calls made before Awake has found a unit; the result may still be null.
    if (!mobileUnit)
        FindMobileUnit();
    return mobileUnit.Get();
}

void KorvanmereEnemy::SetMobileUnit(km::MobileUnit* value)
{
    mobileUnit = value;
}

} // namespace km
