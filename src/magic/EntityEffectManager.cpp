// The manager's bundles: creation and teardown, assignment with its
// absorption, chance and saving throws, removal and the queries.
#include "magic/EntityEffectManager.h"
#include "magic/effects/RacialOverrideEffect.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "magic/EntityEffectBroker.h"
#include "magic/IncumbentEffect.h"
#include "magic/PassiveSpecialsEffect.h"
#include "magic/effects/DiseaseEffect.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/SpellProtection.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/weapons/FPSSpellCasting.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/components/SerializableEnemy.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Searches the scene on each call and keeps no pointer. AssignBundle asks once per bundle and
// copes with null.
EntityEffectBroker* Broker() { return SceneObject::FindObjectOfType<EntityEffectBroker>(true); }

// Without a game manager or an enter/exit component the player counts as outside, which
// TryAbsorption reads as possible light.
bool PlayerIsInside()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    const PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    return enterExit && enterExit->IsPlayerInside();
}

// The cast also accepts subclasses, so each effect derived from DiseaseEffect goes through the
// disease immunity test.
bool IsDiseaseEffect(const BaseEntityEffect& effect) { return dynamic_cast<const DiseaseEffect*>(&effect) != nullptr; }

// Whether the player's live race is immune to the effect flag, unless the
// career makes it weak to it.
bool PlayerRaceImmune(const KorvanmereEntity* entity, KMCareer::EffectFlags flag, KMCareer::Tolerance tolerance)
{
    const auto* player = dynamic_cast<const PlayerEntity*>(entity);
    // A low tolerance or critical weakness of the career outranks the race: a race with the
    // Disease flag gives no immunity to a LowTolerance career. Entities other than the player have
    // no race to ask.
    if (!player || tolerance == KMCareer::Tolerance::LowTolerance ||
        tolerance == KMCareer::Tolerance::CriticalWeakness)
        return false;
    return (static_cast<int32_t>(player->GetLiveRaceTemplate().ImmunityFlags) & static_cast<int32_t>(flag)) != 0;
}

bool IsDay()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    // Day is assumed while there is no core.
    return core ? core->WorldTime().Now().IsDay() : true;
}

} // namespace

// The event is a function-local static, built on first use and shared by all managers.
Event<>& EntityEffectManager::OnSleepEnd()
{
    static Event<> event;
    return event;
}

EntityEffectManager::EntityEffectManager() = default;
EntityEffectManager::~EntityEffectManager() = default;

EntityEffectManager* EntityEffectManager::Of(KorvanmereEntityBehaviour& behaviour)
{
    return behaviour.sceneObject().GetComponent<EntityEffectManager>();
}

EntityEffectManager* EntityEffectManager::Of(KorvanmereEntity& entity)
{
    KorvanmereEntityBehaviour* behaviour = entity.EntityBehaviour();
    return behaviour ? Of(*behaviour) : nullptr;
}

EntityEffectManager* EntityEffectManager::OfPlayer()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager() : nullptr;
}

void EntityEffectManager::Awake()
{
    // The hook is static and shared by all effects, so the first manager to wake installs it and
    // later ones leave it alone.
    if (!BaseEntityEffect::PeeredEntityBehaviourOf)
        BaseEntityEffect::PeeredEntityBehaviourOf = [](EntityEffectManager& manager) {
            return manager.EntityBehaviour();
        };
    entityBehaviour = sceneObject().GetComponent<KorvanmereEntityBehaviour>();
    if (entityBehaviour)
        entityType = entityBehaviour->EntityType;
    // The handlers below capture this. Their connections are kept in members so that OnDestroy can
    // cut them.
    magicRound = EntityEffectBroker::OnNewMagicRound().Add([this] { DoMagicRound(); });
    startLoad = SaveLoadManager::OnStartLoad().Add([this](const SaveData_v1&) {
        ClearReadySpellHistory();
        WipeAllBundles();
    });
    newGame = StartGameBehaviour::OnNewGame().Add([this] {
        ClearReadySpellHistory();
        WipeAllBundles();
    });
    SubscribePlayerRerolls();
}

void EntityEffectManager::SubscribePlayerRerolls()
{
    // Called from Awake and again from Start. The Connected test keeps the second call from adding
    // the handlers twice, which would roll the items again twice per sleep.
    if (!IsPlayerEntity() || sleepEnd.Connected())
        return;
    sleepEnd = OnSleepEnd().Add([this] { RerollItemEffects(); });
    syntheticTimeEnd = EntityEffectBroker::OnEndSyntheticTimeIncrease().Add([this] { RerollItemEffects(); });
}

void EntityEffectManager::Start()
{
    // The type is read again for the same reason as the reroll subscription below.
    if (entityBehaviour)
        entityType = entityBehaviour->EntityType;
    if (!IsPlayerEntity())
        return;
    if (FPSSpellCasting* hands = FPSSpellCasting::Current())
        releaseFrame = hands->OnReleaseFrame().Add([this] { OnReleaseFrame(); });
    // The behaviour's type may have been set after Awake.
    SubscribePlayerRerolls();
}

// Each handler holds a raw this, so one left connected would be called on a destroyed manager.
void EntityEffectManager::OnDestroy()
{
    magicRound.Disconnect();
    startLoad.Disconnect();
    newGame.Disconnect();
    death.Disconnect();
    releaseFrame.Disconnect();
    sleepEnd.Disconnect();
    syntheticTimeEnd.Disconnect();
}

KorvanmereEntity* EntityEffectManager::Entity() const
{
    return entityBehaviour ? entityBehaviour->Entity().get() : nullptr;
}

// Asks the behaviour itself and not the cached entityType, so a type set after Awake counts at
// once.
bool EntityEffectManager::IsPlayerEntity() const
{
    return entityBehaviour && entityBehaviour->EntityType == EntityTypes::Player;
}

void EntityEffectManager::ShowText(const std::string& key, float delay) const
{
    TextManager* text = TextManager::Instance();
    // Without a text manager the raw key is shown in place of the message.
    KorvanmereUI::AddHUDText(text ? text->GetLocalizedText(key, TextCollections::Internal, false) : key, delay);
}

// Builds a live bundle and takes each effect through immunity, absorption, reflection, resistance,
// chance, incumbent merge and saving throw, in that order. A failed test drops that effect alone;
// the rest go on. The bundle joins instancedBundles only if at least one effect is left.
void EntityEffectManager::AssignBundle(const EntityEffectBundle& sourceBundle, AssignBundleFlags flags)
{
    const EffectBundleSettings& settings = sourceBundle.Settings;
    if (settings.Effects.empty())
    {
        Log::Warning("AssignBundle() could not assign bundle as source has no effects");
        return;
    }
    EntityEffectBroker* broker = Broker();
    auto bundle = std::make_unique<LiveEffectBundle>();
    bundle->version = settings.Version;
    bundle->bundleType = settings.BundleType;
    bundle->targetType = settings.TargetType;
    bundle->elementType = settings.ElementType;
    bundle->runtimeFlags = settings.RuntimeFlags;
    bundle->name = settings.Name;
    bundle->iconIndex = settings.IconIndex;
    bundle->icon = settings.Icon;
    bundle->fromEquippedItem = sourceBundle.FromEquippedItem;
    bundle->castByItem = sourceBundle.CastByItem;
    KorvanmereEntityBehaviour* caster = sourceBundle.CasterEntityBehaviour;
    if (caster)
    {
        bundle->caster = caster;
        bundle->casterEntityType = caster->EntityType;
        // Enemies are found again after a load by their load id.
        const bool enemy = caster->EntityType == EntityTypes::EnemyMonster ||
                           caster->EntityType == EntityTypes::EnemyClass;
        const SerializableEnemy* saved = enemy ? caster->sceneObject().GetComponent<SerializableEnemy>() : nullptr;
        // Casters that are not enemies, and enemies without the save component, get load id 0.
        bundle->casterLoadID = saved ? saved->LoadID() : 0;
    }

    const bool isPlayer = IsPlayerEntity();
    const bool showFailures = isPlayer || HasAnyFlag(flags, AssignBundleFlags::ShowNonPlayerFailures);
    KorvanmereEntity* entity = Entity();
    PlayerEntity* player = dynamic_cast<PlayerEntity*>(entity);
    int32_t absorbed = 0;
    // A bundle that was reflected before starts with this set, so two reflecting entities cannot
    // send it back and forth without end.
    bool reflected = sourceBundle.ReflectedCount() >= 1;
    for (const EffectEntry& entry : settings.Effects)
    {
        // With no broker each entry takes the warning path, and the bundle ends up empty and is
        // dropped.
        std::unique_ptr<BaseEntityEffect> effect = broker ? broker->InstantiateEffect(entry.Key, entry.Settings)
                                                          : nullptr;
        if (!effect)
        {
            Log::Warning(fmt::format("AssignBundle() could not add effect as key '{0}' was not found by broker.",
                                     entry.Key));
            continue;
        }
        effect->SetEnchantmentParam(entry.EnchantmentParam);
        if (IsDiseaseEffect(*effect) && IsEntityImmuneToDisease() &&
            !HasAnyFlag(flags, AssignBundleFlags::SpecialInfection))
            continue;
        const bool paralyze = dynamic_cast<Paralyze*>(effect.get()) != nullptr;
        if (paralyze && IsEntityImmuneToParalysis())
            continue;
        // The effect keeps the address of the bundle, not of the unique_ptr. It stays valid when
        // ownership moves into instancedBundles later.
        effect->SetParentBundle(bundle.get());
        // Only spells with a caster can be absorbed, reflected or resisted; potions, diseases or
        // item bundles of another type skip this block.
        if (caster && settings.BundleType == BundleTypes::Spell)
        {
            int32_t amount = 0;
            // Absorption is tried even under BypassSavingThrows; that flag only turns off
            // reflection and resistance here.
            if (TryAbsorption(*effect, settings.TargetType, amount))
            {
                absorbed += amount;
                ShowText("spellAbsorbed");
                continue;
            }
            // Resistance is rolled only when reflection did not take the effect.
            if (!HasAnyFlag(flags, AssignBundleFlags::BypassSavingThrows) &&
                (TryReflection(sourceBundle, reflected) || TryResistance(sourceBundle)))
                continue;
        }
        // Start precedes the chance test, so an effect whose chance fails has already been started
        // when it is dropped.
        effect->Start(this, caster);
        // ChanceSuccess is asked last, only when nothing before it settles the matter. A Custom
        // chance function passes here, since the manager does not judge it.
        const bool chanceHolds = HasAnyFlag(flags, AssignBundleFlags::BypassChance) ||
                                 !effect->Properties().SupportChance ||
                                 effect->Properties().ChanceFunction == ChanceFunction::Custom ||
                                 effect->ChanceSuccess();
        if (!chanceHolds)
        {
            // A player's failed spell on himself reads as a failed cast. Other failures read as a
            // save, and for non-player targets only when the flags ask for it.
            if (isPlayer && settings.TargetType == TargetTypes::CasterOnly)
                ShowText("spellEffectFailed");
            else if (showFailures)
                ShowText("saveVersusSpellMade");
            continue;
        }
        if (auto* incumbent = dynamic_cast<IncumbentEffect*>(effect.get()))
        {
            // The newcomer hands its state over only now that its chance
            // held: a failed cast must not lengthen the live effect.
            if (incumbent->AttachHost())
            {
                // The bundle is not yet in instancedBundles here, and it is freed on return if no
                // effect of it stays. Handlers must not keep the pointer.
                onAssignBundle.Raise(bundle.get());
                if (isPlayer)
                    HUDServices::OnAssignBundle().Raise();
                continue;
            }
            // One that gave the role up as it took hold is dropped.
            if (!incumbent->IsIncumbent())
                continue;
        }
        // Effects with a magnitude are not dropped by a save here, nor are spells cast on oneself.
        const bool saves = !HasAnyFlag(flags, AssignBundleFlags::BypassSavingThrows) && !effect->BypassSavingThrows() &&
                           !effect->Properties().SupportMagnitude && settings.TargetType != TargetTypes::CasterOnly;
        // Only a result of exactly 0 drops the effect; any other value lets it through unchanged.
        if (saves && entity && FormulaHelper::SavingThrow(effect.get(), *entity) == 0)
        {
            if (showFailures)
                ShowText("saveVersusSpellMade");
            continue;
        }
        if (player && player->GodMode() && paralyze)
            continue;
        // The raw pointer is taken before the move, which leaves effect null.
        BaseEntityEffect* added = effect.get();
        bundle->liveEffects.push_back(std::move(effect));
        if (auto* curse = dynamic_cast<RacialOverrideEffect*>(added))
            racialOverrideEffect = curse;
        // The first round runs at once and does not wait for the broker. The bundle is not in
        // instancedBundles yet, so FindIncumbentEffect on this manager does not see its effects
        // during this call.
        added->MagicRound();
    }

    if (absorbed > 0 && entity)
    {
        // An entity that absorbs its own spell gets back no more than the cast cost: three effects
        // worth 15 each give 45, but after a cast of 20 only 20 are returned.
        if (caster == entityBehaviour && lastReadySpellCastingCost > 0)
            absorbed = std::min(absorbed, lastReadySpellCastingCost);
        entity->IncreaseMagicka(absorbed);
    }
    if (bundle->liveEffects.empty())
        return;
    // Taken before the move, as the unique_ptr is null afterwards. The event follows the push, so
    // handlers find the bundle among the live ones.
    LiveEffectBundle* kept = bundle.get();
    instancedBundles.push_back(std::move(bundle));
    onAssignBundle.Raise(kept);
    if (isPlayer)
        HUDServices::OnAssignBundle().Raise();
    // An unnamed bundle (a curse, a racial override) is named by its effects.
    std::string name = kept->name;
    if (name.empty())
        for (const std::unique_ptr<BaseEntityEffect>& effect : kept->liveEffects)
            name += (name.empty() ? "" : ", ") + effect->Key();
    Log::Message(fmt::format("Adding bundle '{0}'", name));
}

// Decides for one Destruction effect whether this entity absorbs it. The active absorption effect,
// the career and the entity's own flag are asked in turn, and one yes is enough. The out value may
// be set even when the answer is false, so callers should read it only on true.
bool EntityEffectManager::TryAbsorption(BaseEntityEffect& effect, TargetTypes targetType,
                                        int32_t& absorbSpellPointsOut) const
{
    absorbSpellPointsOut = 0;
    KorvanmereEntity* entity = Entity();
    if (!entity || effect.Properties().MagicSkill != KMCareer::MagicSkills::Destruction)
        return false;
    // The cost is worked out for the absorbing entity, not for the caster.
    const FormulaHelper::SpellCost cost = FormulaHelper::CalculateEffectCosts(effect, effect.Settings(), entity);
    // An effect is worth at least 5 points, so a computed cost of 3 counts as 5.
    const int32_t amount = std::max(5, FormulaHelper::ApplyTargetCostMultiplier(cost.spellPointCost, targetType));
    // Absorption is all or nothing. With 47 of 50 magicka there is room for 3, so even the minimum
    // of 5 does not fit and the effect goes on to the other tests.
    if (amount > entity->MaxMagicka() - entity->CurrentMagicka())
        return false;
    absorbSpellPointsOut = amount;
    if (const SpellAbsorption* absorption = FindIncumbentEffect<SpellAbsorption>())
    {
        // The protected entity's own level sets the per-level part.
        const EffectSettings& chance = absorption->Settings();
        // Whole steps only, and zero per level would divide by zero. Base 10, plus 5 per 2 levels
        // at level 7 gives 3 steps and a chance of 25. A failed roll still leaves the career and
        // the entity's flag below.
        const int32_t steps = chance.ChancePerLevel == 0 ? 0 : entity->Level() / chance.ChancePerLevel;
        if (Dice100::SuccessRoll(chance.ChanceBase + chance.ChancePlus * steps))
            return true;
    }
    switch (entity->Career().SpellAbsorption)
    {
    case KMCareer::SpellAbsorptionFlags::Always:
        return true;
    // Light means outside by day; darkness is its exact opposite, inside or at night. Both use the
    // player's whereabouts, whichever entity is absorbing.
    case KMCareer::SpellAbsorptionFlags::InLight:
        if (!PlayerIsInside() && IsDay())
            return true;
        break;
    case KMCareer::SpellAbsorptionFlags::InDarkness:
        if (PlayerIsInside() || !IsDay())
            return true;
        break;
    default:
        break;
    }
    return entity->IsAbsorbingSpells();
}

bool EntityEffectManager::TryReflection(const EntityEffectBundle& sourceBundle, bool& reflected)
{
    if (reflected)
        return false;
    SpellReflection* reflection = FindIncumbentEffect<SpellReflection>();
    KorvanmereEntityBehaviour* caster = sourceBundle.CasterEntityBehaviour;
    // The chance is rolled last, so it is not spent on a bundle without a caster or on the
    // entity's own spell.
    if (!reflection || !caster || caster == entityBehaviour || !reflection->RollChance())
        return false;
    EntityEffectManager* casterManager = Of(*caster);
    if (!casterManager)
        return false;
    // Set for the caller's whole loop: the complete bundle goes back, so a later effect must not
    // send it again.
    reflected = true;
    // The copy keeps its original caster, so it reaches him as his own bundle, with a count that
    // bars another reflection.
    EntityEffectBundle back = sourceBundle;
    back.IncrementReflectionCount();
    casterManager->AssignBundle(back, AssignBundleFlags::None);
    if (IsPlayerEntity())
        ShowText("spellReflected");
    return true;
}

bool EntityEffectManager::TryResistance(const EntityEffectBundle& sourceBundle)
{
    SpellResistance* resistance = FindIncumbentEffect<SpellResistance>();
    if (!resistance || sourceBundle.Settings.TargetType == TargetTypes::CasterOnly || !resistance->RollChance())
        return false;
    if (IsPlayerEntity())
        ShowText("spellResisted");
    return true;
}

// Ends the effects while the bundle is still listed, then unlists it, raises the event and frees
// it on return. The caller's pointer is dead afterwards.
void EntityEffectManager::RemoveBundle(LiveEffectBundle* bundle)
{
    if (!bundle)
        return;
    for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
    {
        effect->End();
        // The cached curse lies inside the bundle and would dangle once it is freed.
        if (effect.get() == racialOverrideEffect)
            racialOverrideEffect = nullptr;
    }
    const auto found = std::find_if(instancedBundles.begin(), instancedBundles.end(),
                                    [bundle](const std::unique_ptr<LiveEffectBundle>& live) { return live.get() == bundle; });
    if (found == instancedBundles.end())
    {
        // A bundle that is not in the list is not freed here, but its removal is still announced.
        RaiseOnRemoveBundle(bundle);
        return;
    }
    // Kept alive until the handlers have heard of it.
    std::unique_ptr<LiveEffectBundle> removed = std::move(*found);
    instancedBundles.erase(found);
    // Must run while removed still owns the bundle, because the test reads through the cached
    // effect.
    if (passiveSpecialsEffect && passiveSpecialsEffect->ParentBundle() == bundle)
        passiveSpecialsEffect = nullptr;
    RaiseOnRemoveBundle(removed.get());
}

void EntityEffectManager::QueueRemoval(LiveEffectBundle* bundle)
{
    // A bundle queued twice would be removed twice, the second time through a pointer already
    // freed.
    if (std::find(bundlesToRemove.begin(), bundlesToRemove.end(), bundle) == bundlesToRemove.end())
        bundlesToRemove.push_back(bundle);
}

void EntityEffectManager::RemovePendingBundles()
{
    if (bundlesToRemove.empty())
        return;
    for (LiveEffectBundle* bundle : bundlesToRemove)
    {
        Log::Message(fmt::format("Removing bundle [{0}] {1}", bundle->name, reinterpret_cast<uintptr_t>(bundle)));
        RemoveBundle(bundle);
    }
    // The queued pointers refer to freed bundles by now.
    bundlesToRemove.clear();
}

void EntityEffectManager::ClearSpellBundles()
{
    // Queued first and removed afterwards, because RemoveBundle erases from the vector walked
    // here. Removals already waiting in the queue leave in the same pass.
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        if (bundle->bundleType == BundleTypes::Spell)
            QueueRemoval(bundle.get());
    RemovePendingBundles();
}

// Drops everything without calling End on the effects. The queue and both cached effect pointers
// must be cleared along with the bundles they point into.
void EntityEffectManager::WipeAllBundles()
{
    instancedBundles.clear();
    bundlesToRemove.clear();
    itemsPendingReroll.clear();
    passiveSpecialsEffect = nullptr;
    racialOverrideEffect = nullptr;
    // A null bundle stands for all of them, so handlers of OnRemoveBundle must accept null.
    RaiseOnRemoveBundle(nullptr);
}

void EntityEffectManager::RaiseOnRemoveBundle(LiveEffectBundle* bundle)
{
    onRemoveBundle.Raise(bundle);
    if (IsPlayerEntity())
        HUDServices::OnRemoveBundle().Raise();
}

// A fresh list of borrowed pointers. The caller can walk it while bundles leave the manager, but a
// removed bundle's pointer is no longer valid.
std::vector<LiveEffectBundle*> EntityEffectManager::EffectBundles() const
{
    std::vector<LiveEffectBundle*> all;
    all.reserve(instancedBundles.size());
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        all.push_back(bundle.get());
    return all;
}

// Counts bundles, not effects: one disease bundle with three effects counts as 1.
int32_t EntityEffectManager::CountOfType(BundleTypes type) const
{
    return static_cast<int32_t>(std::count_if(instancedBundles.begin(), instancedBundles.end(),
                                              [type](const auto& bundle) { return bundle->bundleType == type; }));
}

std::vector<LiveEffectBundle*> EntityEffectManager::BundlesOfType(BundleTypes type) const
{
    std::vector<LiveEffectBundle*> all;
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        if (bundle->bundleType == type)
            all.push_back(bundle.get());
    return all;
}

bool EntityEffectManager::IsEntityImmuneToDisease() const
{
    const KorvanmereEntity* entity = Entity();
    if (!entity)
        return false;
    const KMCareer::Tolerance tolerance = entity->Career().Disease;
    // Any one source is enough. A career weakness cancels only the race's immunity, not the
    // entity's own flag.
    return tolerance == KMCareer::Tolerance::Immune || entity->IsImmuneToDisease() ||
           PlayerRaceImmune(entity, KMCareer::EffectFlags::Disease, tolerance);
}

// Follows the same rule as the disease test. Without an entity the answer is false, so
// AssignBundle goes on with the effect.
bool EntityEffectManager::IsEntityImmuneToParalysis() const
{
    const KorvanmereEntity* entity = Entity();
    if (!entity)
        return false;
    const KMCareer::Tolerance tolerance = entity->Career().Paralysis;
    return tolerance == KMCareer::Tolerance::Immune || entity->IsImmuneToParalysis() ||
           PlayerRaceImmune(entity, KMCareer::EffectFlags::Paralysis, tolerance);
}

} // namespace km
