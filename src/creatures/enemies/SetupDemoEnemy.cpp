/*
 * Builds an enemy in steps that follow the object's life: Awake finds or adds the entity
 * behaviour, a caller applies an id, and Start checks the outcome. The longer overloads of
 * ApplyEnemySettings store their arguments in the public fields and meet in the one that takes
 * only a gender. That one looks up the record and hands it to the sprite, then reads size,
 * behaviour, glow and sounds back from the sprite, while the rules entity is built from the local
 * record. Awake must have run by then, or no entity is made.
 */
#include "creatures/enemies/SetupDemoEnemy.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/enemies/EnemySounds.h"
#include "engine/Log.h"
#include "rules/entity/MobileTeams.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "scene/mobiles/VoraiSeducerMobileBehaviour.h"
#include "utility/LayerMask.h"

#include <fmt/format.h>

namespace km {

namespace {

constexpr float alignDistance = 3.0f;
constexpr float ghostCutoff = 0.1f;
const Vector3 lightAuraPosition(0.0f, 0.3f, 0.2f);
bool lightAuraMissingLogged = false;

// The player's world context, exterior when the player is not known.
WorldContext PlayerWorldContext()
{
    if (!GameManager::HasInstance())
        return WorldContext::Exterior;
    // A lookup that throws counts as an unknown player, so it does not stop the enemy from being
    // set up.
    try
    {
        const PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
        // The dungeon is asked about first, so a player for whom both tests hold gets the dungeon
        // context.
        if (enterExit->IsPlayerInsideDungeon())
            return WorldContext::Dungeon;
        if (enterExit->IsPlayerInside())
            return WorldContext::Interior;
    }
    catch (const std::exception&)
    {
    }
    return WorldContext::Exterior;
}

} // namespace

// Copies only the settings. The entityBehaviour handle stays empty, so that a clone finds or adds
// the behaviour of its own object in Awake instead of pointing at the source's.
SetupDemoEnemy::SetupDemoEnemy(const SetupDemoEnemy& other)
    : Component(), EnemyType(other.EnemyType), EnemyReaction(other.EnemyReaction), EnemyGender(other.EnemyGender),
      AlliedToPlayer(other.AlliedToPlayer), ClassicSpawnDistanceType(other.ClassicSpawnDistanceType),
      LightAura(other.LightAura)
{
}

void SetupDemoEnemy::Awake()
{
    KorvanmereEntityBehaviour* behaviour = GetComponent<KorvanmereEntityBehaviour>();
    if (!behaviour)
        behaviour = sceneObject().AddComponent<KorvanmereEntityBehaviour>();
    entityBehaviour = behaviour;
}

void SetupDemoEnemy::Start()
{
    const MobileUnit* sprite = GetMobileBillboardChild();
    if (!sprite || !sprite->IsSetup())
        sceneObject().SetActive(false);
}

MobileUnit* SetupDemoEnemy::GetMobileBillboardChild()
{
    KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>();
    return enemy ? enemy->MobileUnit() : nullptr;
}

// The capsule grows evenly about its centre, so half the change moves the centre to hold one end
// still. With BOTTOM, going from 1.0 to 1.6 raises the centre by 0.3: a centre at 0 had its bottom
// at -0.5, and 0.3 - 0.8 is -0.5 again. CENTER leaves the centre alone.
void SetupDemoEnemy::AdjustControllerHeight(CharacterController& controller, float newHeight,
                                            ControllerJustification justification)
{
    const float change = (newHeight - controller.height()) / 2.0f;
    Vector3 center = controller.center();
    if (justification == ControllerJustification::BOTTOM)
        center.y += change;
    else if (justification == ControllerJustification::TOP)
        center.y -= change;
    controller.SetHeight(newHeight);
    controller.SetCenter(center);
}

void SetupDemoEnemy::ApplyEnemySettings(MobileTypes enemyType, MobileReactions enemyReaction,
                                        MobileEnemy::MobileGender gender, uint8_t classicSpawnDistanceType,
                                        bool alliedToPlayer)
{
    EnemyType = enemyType;
    EnemyReaction = enemyReaction;
    ClassicSpawnDistanceType = classicSpawnDistanceType;
    AlliedToPlayer = alliedToPlayer;
    ApplyEnemySettings(gender);
}

void SetupDemoEnemy::ApplyEnemySettings(EntityTypes entityType, int32_t careerIndex, MobileEnemy::MobileGender gender,
                                        bool isHostile, bool alliedToPlayer)
{
    int32_t id = 0;
    // A class career of 18 becomes id 146, while a career of 300 stays 300 whichever entity type
    // comes with it. Other types return before a field is changed.
    if (entityType == EntityTypes::EnemyMonster || careerIndex > 255)
        id = careerIndex;
    else if (entityType == EntityTypes::EnemyClass)
        id = careerIndex + 128;
    else
        return;
    ClassicSpawnDistanceType = 0;
    EnemyType = static_cast<MobileTypes>(id);
    EnemyReaction = isHostile ? MobileReactions::Hostile : MobileReactions::Passive;
    AlliedToPlayer = alliedToPlayer;
    ApplyEnemySettings(gender);
}

void SetupDemoEnemy::ApplyEnemySettings(MobileEnemy::MobileGender gender)
{
    const auto& dict = SceneObjectHelper::EnemyDict();
    const auto found = dict.find(static_cast<int32_t>(EnemyType));
    if (found == dict.end())
        return;
    // A copy, because the team, gender and reaction written below belong to this enemy and must
    // not reach the shared dictionary.
    MobileEnemy record = found->second;
    if (AlliedToPlayer)
        record.Team = static_cast<int32_t>(MobileTeams::PlayerAlly);

    MobileUnit* sprite = GetMobileBillboardChild();
    // Without a sprite the capsule, the sounds and the rules entity are left as they were.
    if (!sprite)
        return;
    record.Gender = gender;
    record.Reactions = static_cast<int32_t>(EnemyReaction);
    sprite->SetEnemy(*KorvanmereCore::Instance(), record, EnemyReaction, ClassicSpawnDistanceType);

    if (CharacterController* controller = GetComponent<CharacterController>())
    {
        // The order matters: the sprite's full height, then half of it for a flyer, then the
        // minimum. A flyer 2.4 high goes to 1.2 and ends at 1.6.
        controller->SetHeight(sprite->GetSize().y);
        if (sprite->Enemy().Behaviour == MobileEnemy::MobileBehaviour::Flying)
            AdjustControllerHeight(*controller, controller->height() / 2.0f, ControllerJustification::BOTTOM);
        if (controller->height() < minimumControllerHeight)
            AdjustControllerHeight(*controller, minimumControllerHeight, ControllerJustification::BOTTOM);
        controller->sceneObject().SetLayer(LayerMask::NameToLayer(enemiesLayerName));
    }

    ApplyRenderer(*sprite, sprite->Enemy());
    ApplyEntity(record);
    if (EnemySounds* sounds = GetComponent<EnemySounds>())
    {
        sounds->MoveSound = static_cast<SoundClips>(sprite->Enemy().MoveSound);
        sounds->BarkSound = static_cast<SoundClips>(sprite->Enemy().BarkSound);
        sounds->AttackSound = static_cast<SoundClips>(sprite->Enemy().AttackSound);
    }

    // The second test keeps a repeated call from adding the behaviour twice.
    if (sprite->Enemy().ID == static_cast<int32_t>(MobileTypes::VoraiSeducer) &&
        !sprite->GetComponent<VoraiSeducerMobileBehaviour>())
        sprite->sceneObject().AddComponent<VoraiSeducerMobileBehaviour>();
}

void SetupDemoEnemy::ApplyRenderer(MobileUnit& sprite, const MobileEnemy& record)
{
    MeshRenderer* renderer = sprite.GetComponent<MeshRenderer>();
    if (!renderer)
        return;
    if (record.Behaviour == MobileEnemy::MobileBehaviour::Spectral)
        if (Material* material = renderer->material())
        {
            // When the shader is not found the material keeps the one it has, but the cutoff is
            // set in either case.
            if (std::shared_ptr<Shader> ghost = Shader::Find(ghostShaderName))
                material->SetShader(std::move(ghost));
            material->Set("_Cutoff", ghostCutoff);
        }
    if (record.NoShadow)
        renderer->SetShadowCastingMode(ShadowCastingMode::Off);
    // The rest concerns only enemies with a glow colour.
    if (!record.GlowColor)
        return;
    renderer->SetReceiveShadows(false);
    SceneObject* aura = Templates::Instantiate(LightAura, &sprite.transform(), sprite.transform().position());
    if (!aura)
    {
        // Logged once until ResetStatics, however many glowing enemies are set up.
        if (!lightAuraMissingLogged)
            Log::Warning(fmt::format("SetupDemoEnemy: no \"{0}\" template; glowing enemies carry no light.", LightAura));
        lightAuraMissingLogged = true;
        return;
    }
    aura->transform().SetLocalPosition(lightAuraPosition);
    if (Light* light = aura->GetComponent<Light>())
    {
        light->SetColor(*record.GlowColor);
        light->SetShadows(KorvanmereCore::Settings().DungeonLightShadows() ? LightShadows::Soft : LightShadows::None);
    }
}

void SetupDemoEnemy::ApplyEntity(const MobileEnemy& record)
{
    // The handle is filled in Awake; before that there is nothing to attach an entity to.
    KorvanmereEntityBehaviour* behaviour = entityBehaviour.Get();
    if (!behaviour)
        return;
    // Each call makes a new entity, which replaces the one set before, so state held by the
    // earlier entity does not carry over.
    auto entity = std::make_shared<EnemyEntity>(behaviour);
    behaviour->SetEntity(entity);
    entity->SetWorldContext(PlayerWorldContext());

    const int32_t id = static_cast<int32_t>(EnemyType);
    EntityTypes type = EntityTypes::None;
    // The built-in ids are decided by range, 0 to 42 for monsters and 128 to 146 for classes. An
    // id outside both, such as 300, needs a custom career template; without one the type stays
    // None and no career is set.
    if (id >= 0 && id <= 42)
        type = EntityTypes::EnemyMonster;
    else if (id >= 128 && id <= 146)
        type = EntityTypes::EnemyClass;
    else if (KorvanmereEntity::GetCustomCareerTemplate(id))
        type = KorvanmereEntity::IsClassEnemyId(id) ? EntityTypes::EnemyClass : EntityTypes::EnemyMonster;
    behaviour->EntityType = type;
    behaviour->SetEntityType(type);
    if (type != EntityTypes::None)
        entity->SetEnemyCareer(record, type);
}

void SetupDemoEnemy::AlignToGround()
{
    if (CharacterController* controller = GetComponent<CharacterController>())
        SceneObjectHelper::AlignControllerToGround(controller, alignDistance);
}

void SetupDemoEnemy::ResetStatics() { lightAuraMissingLogged = false; }

} // namespace km
