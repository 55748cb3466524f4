#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/entity/EntityTypes.h"
#include "scene/factory/MobileEnemy.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/MobileReactions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class CharacterController;
class KorvanmereEntityBehaviour;
class MobileUnit;

// Turns an object made from the enemy template into a working enemy of an
// id: hands the monster record to its sprite, sizes its capsule (at least
// 1.6 high, its bottom kept) and puts it on the "Enemies" layer, gives
// ghosts their see-through shader and glowing enemies their light, and
// makes the rules entity with its career. At start an enemy whose sprite
// was never set up (an unknown id) switches itself off. Main thread only.
class SetupDemoEnemy : public Component, public IEnemySetup
{
public:
    enum class ControllerJustification : int32_t
    {
        TOP = 0,
        CENTER = 1,
        BOTTOM = 2,
    };

    static constexpr float minimumControllerHeight = 1.6f;
    static constexpr const char* enemiesLayerName = "Enemies";
    static constexpr const char* ghostShaderName = "Korvanmere/GhostShader";
    static constexpr const char* lightAuraTemplateName = "LightAura";

    MobileTypes EnemyType = MobileTypes::SkeletalWarrior;
    MobileReactions EnemyReaction = MobileReactions::Hostile;
    // Not read by the set-up, which takes the gender as an argument.
    MobileEnemy::MobileGender EnemyGender = MobileEnemy::MobileGender::Unspecified;
    bool AlliedToPlayer = false;
    uint8_t ClassicSpawnDistanceType = 0;
    // The template of the light that glowing enemies carry.
    std::string LightAura = lightAuraTemplateName;

    SetupDemoEnemy() = default;
    SetupDemoEnemy(const SetupDemoEnemy& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SetupDemoEnemy>(*this); }

    KorvanmereEntityBehaviour* EntityBehaviour() { return entityBehaviour.Get(); }

    // The sprite held by the object's KorvanmereEnemy, or null.
    MobileUnit* GetMobileBillboardChild() override;

    // Sets the capsule's height, keeping the chosen end in place.
    static void AdjustControllerHeight(CharacterController& controller, float newHeight,
                                       ControllerJustification justification);

    // Applies the current fields with the gender.
    void ApplyEnemySettings(MobileEnemy::MobileGender gender);
    void ApplyEnemySettings(MobileTypes enemyType, MobileReactions enemyReaction, MobileEnemy::MobileGender gender,
                            uint8_t classicSpawnDistanceType, bool alliedToPlayer) override;
    // The form of a restored enemy: the id from the entity type and career
    // (monsters and mods' careers above 255 as they are, class enemies + 128).
    void ApplyEnemySettings(EntityTypes entityType, int32_t careerIndex, MobileEnemy::MobileGender gender,
                            bool isHostile, bool alliedToPlayer);

    // Stands the capsule on the ground up to 3 below it.
    void AlignToGround();

    // Forgets that the missing light template was reported (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyRenderer(MobileUnit& sprite, const MobileEnemy& record);
    void ApplyEntity(const MobileEnemy& record);

    Handle<KorvanmereEntityBehaviour> entityBehaviour;
};

} // namespace km
