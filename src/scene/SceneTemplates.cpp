/*
 * Defines how each kind of scene object is put together from components. Register stores one
 * builder per template name, and a builder receives an object's root and fills it in. AssignTo
 * then gives the same names to the content root's options. Lights, doors and beings share helper
 * functions, and the builders add what sets each kind apart.
 */
#include "scene/SceneTemplates.h"

#include "core/content/KorvanmereCore.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "scene/KorvanmereLight.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/SaveComponentServices.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "scene/interiors/DungeonLightHandler.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/KorvanmereMobileUnit.h"
#include "scene/mobiles/MobilePersonBillboard.h"
#include "engine/physics/CharacterController.h"
#include "sound/KorvanmereAudioSource.h"

namespace km {

namespace {

// A point light of the classic warm lamp colour with its flicker and switching.
void BuildLight(SceneObject& root, bool interior, bool animate)
{
    // The light goes on the same object as KorvanmereLight, whose Start looks for it there.
    auto* light = root.AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(Color(1.0f, 0.84f, 0.6f, 1.0f));
    light->SetRange(interior ? 8.0f : 12.0f);
    light->SetIntensity(1.0f);
    auto* korvanmereLight = root.AddComponent<KorvanmereLight>();
    // Besides the shorter range above, this flag keeps the light out of the street-light switching
    // and lets the interior shadow setting apply to it.
    korvanmereLight->InteriorLight = interior;
    korvanmereLight->Animate = animate;
}

// A door that swings: its mesh, a solid box and its sounds.
void BuildDoor(SceneObject& root)
{
    root.AddComponent<MeshFilter>();
    root.AddComponent<MeshRenderer>();
    root.AddComponent<BoxCollider>();
    root.AddComponent<AudioSource>();
    root.AddComponent<KorvanmereAudioSource>();
}

// A being: a trigger capsule around it and its sprite as a child that
// draws and sounds.
void BuildBeing(SceneObject& root)
{
    // The trigger capsule only detects and blocks nothing. It is 0.8 across and 1.8 high.
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    // Must stay the first child made here: the enemy and townsperson builders reach the sprite as
    // children()[0].
    SceneObject* sprite = SceneObject::Create("Billboard", &root.transform());
    sprite->AddComponent<MeshFilter>();
    sprite->AddComponent<MeshRenderer>();
    sprite->AddComponent<AudioSource>();
}

} // namespace

void SceneTemplates::Register()
{
    Templates::Register(CityBlock, [](SceneObject& root) { root.AddComponent<KorvanmereRMBBlock>(); });
    Templates::Register(DungeonBlock, [](SceneObject& root) { root.AddComponent<KorvanmereRDBBlock>(); });
    // Neither interior nor animated: it holds a steady range of 12 and goes on and off with the
    // street-light hours.
    Templates::Register(CityLight, [](SceneObject& root) { BuildLight(root, false, false); });
    // Counts as interior, so it never switches with the clock, and it is the one template light
    // that flickers. With the default Variance of 1 its targets lie between 7 and 8.
    Templates::Register(DungeonLight, [](SceneObject& root) {
        BuildLight(root, true, true);
        root.AddComponent<DungeonLightHandler>();
    });
    Templates::Register(InteriorLight, [](SceneObject& root) { BuildLight(root, true, false); });
    // One builder serves both door names, so a change here reaches dungeon and interior doors
    // alike.
    const auto actionDoor = [](SceneObject& root) {
        BuildDoor(root);
        root.AddComponent<KorvanmereActionDoor>();
        // Comes last because the save component is chosen by the door, action, loot or enemy
        // component already on the object. The enemy and loot builders keep the same order.
        SaveComponentServices::Attach(root);
    };
    Templates::Register(DungeonDoor, actionDoor);
    Templates::Register(InteriorDoor, actionDoor);
    Templates::Register(Enemy, [](SceneObject& root) {
        BuildBeing(root);
        // The controller and the enemy component sit on the root, while the mobile unit goes on
        // the child that has the mesh and the sound source.
        root.AddComponent<CharacterController>();
        root.transform().children()[0]->sceneObject().AddComponent<KorvanmereMobileUnit>();
        root.AddComponent<KorvanmereEnemy>();
        SaveComponentServices::Attach(root);
    });
    // Shares the capsule and sprite with enemies but gets no character controller and no save
    // component.
    Templates::Register(MobileNPC, [](SceneObject& root) {
        BuildBeing(root);
        root.transform().children()[0]->sceneObject().AddComponent<MobilePersonBillboard>();
    });
    Templates::Register(LootContainer, [](SceneObject& root) {
        root.AddComponent<MeshFilter>();
        root.AddComponent<MeshRenderer>();
        root.AddComponent<KorvanmereBillboard>();
        root.AddComponent<KorvanmereLoot>();
        // A trigger the activation ray finds (an emptied corpse turns it off).
        root.AddComponent<SphereCollider>()->SetIsTrigger(true);
        SaveComponentServices::Attach(root);
    });
    Templates::Register(DungeonWater, [](SceneObject& root) {
        // The quad faces −z; turned to lie flat, facing up.
        SceneObject* plane = SceneObject::Create("WaterPlane", &root.transform());
        plane->transform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        plane->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Quad());
        plane->AddComponent<MeshRenderer>();
    });
}

// Copies names only and registers nothing, so the builders behind these names come from Register
// alone. A new template needs an entry in both functions.
void SceneTemplates::AssignTo(KorvanmereCore& core)
{
    core.Option_CityBlockTemplate = CityBlock;
    core.Option_DungeonBlockTemplate = DungeonBlock;
    core.Option_CityLightTemplate = CityLight;
    core.Option_DungeonLightTemplate = DungeonLight;
    core.Option_InteriorLightTemplate = InteriorLight;
    core.Option_DungeonDoorTemplate = DungeonDoor;
    core.Option_InteriorDoorTemplate = InteriorDoor;
    core.Option_EnemyTemplate = Enemy;
    core.Option_MobileNPCTemplate = MobileNPC;
    core.Option_LootContainerTemplate = LootContainer;
    core.Option_DungeonWaterTemplate = DungeonWater;
}

} // namespace km
