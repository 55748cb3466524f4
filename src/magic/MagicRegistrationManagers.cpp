// The effect managers' part of magic's registration: the player's manager,
// the enemy template's step and the seams that reach managers.
#include "magic/MagicRegistration.h"

#include "core/game/GameManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "magic/EntityEffectManager.h"
#include "player/activation/ActivationServices.h"
#include "player/weapons/WeaponServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/SceneTemplates.h"
#include "scene/actions/ActionServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "ui/hud/HUDServices.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

namespace {

// The enemy template's step: a manager beside the entity behaviour.
void AddEnemyManager(SceneObject& root) { root.AddComponent<EntityEffectManager>(); }

// Installs the hooks through which creature code assigns and readies spells and lists live
// effects, and extends the streamer's entity description. Managers are found per call, so entities
// created later are covered too.
void RegisterCreatureSeams()
{
    // Unlike the disease and poison hooks, this one doesn't ask to bypass saving throws, so the
    // target keeps its chance to resist. The caster pointer is passed on as given, null included.
    CreatureServices::AssignBundle = [](KorvanmereEntityBehaviour& target, const EffectBundleSettings& settings,
                                        KorvanmereEntityBehaviour* caster) {
        if (EntityEffectManager* manager = EntityEffectManager::Of(target))
            manager->AssignBundle(EntityEffectBundle(settings, caster), AssignBundleFlags::ShowNonPlayerFailures);
    };
    CreatureServices::ReadySpell = [](KorvanmereEntityBehaviour& caster, const EffectBundleSettings& spell) {
        EntityEffectManager* manager = EntityEffectManager::Of(caster);
        // The false keeps the normal spell point cost. The result is false both when the caster
        // has no manager and when the manager refuses the spell.
        return manager && manager->SetReadySpell(EntityEffectBundle(spell, &caster), false);
    };
    // One key is added per live effect, without removing repeats: two bundles holding the same
    // effect give its key twice.
    CreatureServices::LiveEffectClassesOf = [](KorvanmereEntityBehaviour& target) {
        std::vector<std::string> keys;
        if (EntityEffectManager* manager = EntityEffectManager::Of(target))
            for (LiveEffectBundle* bundle : manager->EffectBundles())
                for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                    keys.push_back(effect->Key());
        return keys;
    };
    // The streamer's description of an entity counts its live bundles.
    const auto describe = StreamingWorldServices::DescribeEntity;
    StreamingWorldServices::DescribeEntity =
        [describe](SceneObject& object) -> std::optional<StreamingWorldServices::EntityDescription> {
        std::optional<StreamingWorldServices::EntityDescription> description =
            describe ? describe(object) : std::nullopt;
        // An empty description stays empty, so the wrapper never invents an entity. An object
        // without a manager keeps whatever count the earlier hook gave it.
        if (description)
            if (const EntityEffectManager* manager = object.GetComponent<EntityEffectManager>())
                description->liveEffectBundles = manager->EffectCount();
        return description;
    };
}

void RegisterPlayerSeams()
{
    ActionServices::ReadySpellOnPlayer = [](int32_t spellId, bool noSpellPointCost) {
        if (EntityEffectManager* manager = EntityEffectManager::OfPlayer())
            manager->SetReadySpell(spellId, noSpellPointCost);
    };
    // Builds a missile from the trap's settings and aims it with the caller's position and
    // direction. The result is true only once the payload is set.
    ActionServices::LaunchSpellMissile = [](const SpellTrapSettings& trap, const Vector3& aimPosition,
                                            const Vector3& aimDirection) {
        const auto element = static_cast<ElementTypes>(trap.ElementType);
        const char* name = KorvanmereMissile::TemplateNameOf(element);
        // Both the name and its template are checked before instantiating, so an element without a
        // missile template gives false and creates no object.
        if (!name || !Templates::Has(name))
            return false;
        SceneObject* object = Templates::Instantiate(name, SceneObjectHelper::GetBestParent(), aimPosition);
        KorvanmereMissile* missile = object ? object->GetComponent<KorvanmereMissile>() : nullptr;
        if (!missile)
            return false;
        EffectBundleSettings settings;
        settings.Version = EffectBundleSettings::CurrentSpellVersion;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = static_cast<TargetTypes>(trap.TargetType);
        settings.ElementType = element;
        // Element and target type go onto the missile as well as into the payload settings; both
        // copies must agree, so change them together.
        missile->SetElementType(element);
        missile->SetTargetType(settings.TargetType);
        missile->CustomAimPosition = aimPosition;
        missile->CustomAimDirection = aimDirection;
        missile->SetPayload(MissilePayload{settings, nullptr});
        return true;
    };
    // Three answers are possible: empty when no spell is ready, true inside the struct for a ready
    // touch spell, and false for a ready spell of another target type.
    ActivationServices::GetReadiedSpell = []() -> std::optional<ActivationServices::ReadiedSpell> {
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        if (!manager || !manager->HasReadySpell())
            return std::nullopt;
        // ReadySpell() is dereferenced without a test of its own; the HasReadySpell check above is
        // what allows it.
        return ActivationServices::ReadiedSpell{manager->ReadySpell()->Settings.TargetType == TargetTypes::ByTouch};
    };
    WeaponServices::HasReadySpell = [] {
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        return manager && manager->HasReadySpell();
    };
    WeaponServices::AbortReadySpell = [] {
        if (EntityEffectManager* manager = EntityEffectManager::OfPlayer())
            manager->AbortReadySpell();
    };
    HUDServices::EffectBundles = [](std::vector<HUDEffectBundle>& bundles) {
        // The caller's list is cleared before the manager is looked up, so icons from an earlier
        // call don't linger when there is no manager.
        bundles.clear();
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        if (!manager)
            return;
        for (LiveEffectBundle* bundle : manager->EffectBundles())
        {
            HUDEffectBundle& view = bundles.emplace_back();
            view.name = bundle->name;
            view.iconIndex = bundle->iconIndex;
            view.icon = bundle->icon;
            // The caster is tested for null first; otherwise a bundle without a caster would count
            // as the player's whenever the manager's behaviour was null as well.
            view.casterIsPlayer = bundle->caster && bundle->caster == manager->EntityBehaviour();
            view.fromEquippedItem = bundle->fromEquippedItem != nullptr;
            // Every live effect is copied, even one whose ShowSpellIcon is false; the flag travels
            // with the rounds left and the HUD code decides what to draw.
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                view.liveEffects.push_back(HUDLiveEffect{effect->Properties().ShowSpellIcon, effect->RoundsRemaining()});
        }
    };
}

} // namespace

void MagicRegistration::AddPlayerManager(SceneObject& player) { player.AddComponent<EntityEffectManager>(); }

void MagicRegistration::RegisterEffectManagers()
{
    // The step is appended to the enemy template, so it has to be registered before enemies are
    // instantiated from it for them to receive a manager. Without one, the creature hooks do
    // nothing for them.
    Templates::Append(SceneTemplates::Enemy, &AddEnemyManager);
    RegisterCreatureSeams();
    RegisterPlayerSeams();
}

} // namespace km
