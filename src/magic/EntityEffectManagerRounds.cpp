// The manager's time-driven work: the frame step (constant effects, the
// modifier refresh, removals, the wipe after death, passive specials) and
// one magic round per game minute.
#include "magic/EntityEffectManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectBroker.h"
#include "magic/PassiveSpecialsEffect.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "rules/RulesServices.h"
#include "save/SaveLoadManager.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Without a game manager the answer is true, so effects still run in a scene that has none. With
// one, time stands still for effects outside play and while a save is loading.
bool GameIsBeingPlayed()
{
    if (!GameManager::HasInstance())
        return true;
    GameManager* game = GameManager::Instance();
    if (!game->IsPlayingGame())
        return false;
    const SaveLoadManager* saves = game->SaveLoadManager();
    return !saves || !saves->LoadInProgress();
}

// The broker's clock (read only when an equipped item's bundle asks).
uint32_t ClassicMinuteNow()
{
    // The broker's clock comes first, the world time second. With neither, the minute is 0.
    if (const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true))
        return broker->CurrentClassicMinute();
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

} // namespace

void EntityEffectManager::Update()
{
    if (GameIsBeingPlayed())
        FrameStep(Time::deltaTime());
}

// The order matters: queued bundles go first so that they add nothing to this frame's constant
// effects, and those are rebuilt before the modifiers are summed.
void EntityEffectManager::FrameStep(float deltaTime)
{
    if (!entityBehaviour)
        return;
    KorvanmereEntity* entity = Entity();
    // The entity may not exist yet when the first frames run, so the subscription waits here for
    // it. The flag makes sure that it happens once.
    if (entity && !deathSubscribed)
    {
        deathSubscribed = true;
        death = entity->OnDeath().Add([this](KorvanmereEntity&) { OnEntityDeath(); });
    }
    RemovePendingBundles();
    DoConstantEffects();
    refreshModsTimer += deltaTime;
    // The timer restarts from zero and the overshoot is dropped, so the gap between refreshes is
    // the delay plus up to a frame.
    if (refreshModsTimer > refreshModsDelay)
    {
        UpdateEntityMods();
        refreshModsTimer = 0.0f;
    }
    // The wipe waits for this point, where no walk over the bundles is under way. The early return
    // also keeps passive specials and casting out of that frame.
    if (wipeAllBundles)
    {
        WipeAllBundles();
        wipeAllBundles = false;
        return;
    }
    if (IsPlayerEntity())
    {
        PassiveSpecialsCheck();
        PlayerCastingStep();
    }
    else if (HasReadySpell())
        CastReadySpell();
}

// Only raises a flag, because a death can be reported while effects are being walked, and freeing
// the bundles there would pull them from under the loop. FrameStep does the wipe.
void EntityEffectManager::OnEntityDeath()
{
    wipeAllBundles = true;
    death.Disconnect();
}

void EntityEffectManager::DoConstantEffects()
{
    KorvanmereEntity* entity = Entity();
    if (!entity)
        return;
    // Clearing comes before the health check, so a dead or disabled entity is left with no
    // constant effects. For a living one they are built anew each frame, and an ended effect
    // lapses without an undo step.
    entity->ClearConstantEffects();
    if (entity->CurrentHealth() <= 0 || !entityBehaviour->enabled())
        return;
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            if (!effect->HasEnded())
                effect->ConstantEffect();
    // The maximum may have shrunk with the effects just applied, so the current value is cut back
    // only after all of them have run.
    if (entity->CurrentMagicka() > entity->MaxMagicka())
        entity->SetCurrentMagicka(entity->MaxMagicka());
}

// Sums every modifier from zero and hands the totals to the entity, so a removed bundle needs no
// subtraction: it is simply missing from the next sum.
void EntityEffectManager::UpdateEntityMods()
{
    KorvanmereEntity* entity = Entity();
    if (!entity)
        return;
    combinedStatMods.fill(0);
    combinedStatMaxMods.fill(0);
    combinedSkillMods.fill(0);
    combinedResistanceMods.fill(0);
    const auto add = [](auto& sum, std::span<const int32_t> mods) {
        // The shorter length wins, so an effect that gives an empty list adds nothing.
        const size_t count = std::min(sum.size(), mods.size());
        for (size_t i = 0; i < count; ++i)
            sum[i] += mods[i];
    };
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
        {
            add(combinedStatMods, effect->StatMods());
            add(combinedStatMaxMods, effect->StatMaxMods());
            add(combinedSkillMods, effect->SkillMods());
            add(combinedResistanceMods, effect->ResistanceMods());
        }
    // Direct modifiers belong to no bundle. They are added on top and count in each refresh until
    // the next magic round clears them.
    add(combinedStatMods, directStatMods);
    add(combinedSkillMods, directSkillMods);
    entity->Stats().AssignMods(combinedStatMods, combinedStatMaxMods);
    entity->Skills().AssignMods(combinedSkillMods);
    entity->Resistances().AssignMods(combinedResistanceMods);
    // A drained attribute kills, but an entity not set up yet (every
    // permanent value still 0) is left alone.
    bool anySetUp = false;
    // Checked after the new modifiers are assigned, so the live values already include them. One
    // attribute at 0 is enough: with permanent values of 50 and a single live value of 0, health
    // becomes 0.
    bool anyZero = false;
    for (int32_t i = 0; i < BaseEntityEffect::statCount; ++i)
    {
        anySetUp = anySetUp || entity->Stats().GetPermanentStatValue(i) != 0;
        anyZero = anyZero || entity->Stats().GetLiveStatValue(i) == 0;
    }
    if (anySetUp && anyZero)
        entity->SetCurrentHealth(0);
}

// Adds to what earlier calls left, so two merges of -5 give -10 until DoMagicRound resets the
// sums. A list of the wrong length is ignored as a whole.
void EntityEffectManager::MergeDirectStatMods(std::span<const int32_t> statMods)
{
    if (statMods.size() != directStatMods.size())
        return;
    for (size_t i = 0; i < statMods.size(); ++i)
        directStatMods[i] += statMods[i];
}

void EntityEffectManager::MergeDirectSkillMods(std::span<const int32_t> skillMods)
{
    if (skillMods.size() != directSkillMods.size())
        return;
    for (size_t i = 0; i < skillMods.size(); ++i)
        directSkillMods[i] += skillMods[i];
}

void EntityEffectManager::ClearReadySpellHistory()
{
    lastSpell.reset();
    readySpell.reset();
    castInProgress = false;
    readySpellDoesNotCostSpellPoints = false;
}

void EntityEffectManager::DoMagicRound()
{
    // These resets stand before the early return, so direct modifiers also run out on an entity
    // that has no bundles or is dead.
    directStatMods.fill(0);
    directSkillMods.fill(0);
    KorvanmereEntity* entity = Entity();
    if (auto* player = dynamic_cast<PlayerEntity*>(entity))
        player->ClearReactionMods();
    if (instancedBundles.empty() || !entity || entity->CurrentHealth() <= 0 || !entityBehaviour->enabled())
        return;
    // Effects may assign or remove bundles during the walk: walk a copy
    // (reused: catch-up rounds allocate nothing after the first).
    roundScratch.clear();
    // The copy holds plain pointers, so no bundle in it may be freed before the loop ends. Expired
    // ones are therefore queued, and removed after the walk.
    for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
        roundScratch.push_back(bundle.get());
    activeMagicItemsInRound.clear();
    const bool isPlayer = IsPlayerEntity();
    uint32_t now = 0;
    bool nowRead = false;
    // Lowers the flag again on every way out of the function, an exception included.
    struct Walking
    {
        bool& flag;
        explicit Walking(bool& f) : flag(f) { flag = true; }
        ~Walking() { flag = false; }
    } walking(walkingRound);
    for (LiveEffectBundle* bundle : roundScratch)
    {
        bool hasRemainingRounds = false;
        const bool equipped = bundle->fromEquippedItem && bundle->fromEquippedItem->IsEquipped();
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
        {
            // The count is read before the effect runs, so an effect with 1 round left still keeps
            // its bundle this time, even if it uses that round up. The bundle goes in a later
            // round, once all its effects report 0.
            const int32_t rounds = effect->RoundsRemaining();
            hasRemainingRounds = hasRemainingRounds || rounds > 0;
            // Effects of item bundles run whatever their count. Others at 0 are ended only if they
            // support a duration.
            if (rounds > 0 || bundle->fromEquippedItem)
                effect->MagicRound();
            else if (effect->Properties().SupportDuration)
                effect->End();
        }
        // A bundle on a worn item stays however its rounds stand. Once the item is taken off, the
        // bundle lives by its rounds like a cast spell.
        if (!equipped)
        {
            if (!hasRemainingRounds)
                QueueRemoval(bundle);
            continue;
        }
        if (!isPlayer)
            continue;
        KorvanmereCoreItem* item = bundle->fromEquippedItem;
        if (std::find(activeMagicItemsInRound.begin(), activeMagicItemsInRound.end(), item) ==
            activeMagicItemsInRound.end())
            activeMagicItemsInRound.push_back(item);
        if (!nowRead)
        {
            now = ClassicMinuteNow();
            nowRead = true;
        }
        const uint64_t uid = item->UID();
        // The limit is turned from hours into minutes: if it were 2 hours, an item last rerolled
        // at minute 1000 would be due from minute 1120. The item is flagged by its identifier, not
        // its pointer, as RerollItemEffects looks it up later.
        if (static_cast<int64_t>(now) - item->timeEffectsLastRerolled >= rerollMinimumHours * 60 &&
            std::find(itemsPendingReroll.begin(), itemsPendingReroll.end(), uid) == itemsPendingReroll.end())
            itemsPendingReroll.push_back(uid);
    }
    // One magic-round payload per equipped item, however many of its
    // bundles are live.
    if (RulesServices::DoItemEnchantmentPayloads)
        for (KorvanmereCoreItem* item : activeMagicItemsInRound)
            RulesServices::DoItemEnchantmentPayloads(*entity, EnchantmentPayloadFlags::MagicRound, *item, nullptr, 0);
    // Drops the item pointers so that none outlives the round.
    activeMagicItemsInRound.clear();
    RemovePendingBundles();
}

// For each flagged item, finds it again through the live bundles, removes those that may be
// recast, and lets the reroll payload bring new ones.
void EntityEffectManager::RerollItemEffects()
{
    if (itemsPendingReroll.empty())
        return;
    KorvanmereEntity* entity = Entity();
    for (const uint64_t uid : itemsPendingReroll)
    {
        KorvanmereCoreItem* item = nullptr;
        for (const std::unique_ptr<LiveEffectBundle>& bundle : instancedBundles)
            if (bundle->fromEquippedItem && bundle->fromEquippedItem->UID() == uid)
            {
                item = bundle->fromEquippedItem;
                if ((bundle->runtimeFlags & BundleRuntimeFlags::ItemRecastEnabled) != BundleRuntimeFlags::None)
                    QueueRemoval(bundle.get());
            }
        // An item with no live bundle left is passed over, and its flag goes with the list at the
        // end.
        if (!item)
            continue;
        Log::Message(fmt::format("Rerolling flagged item effects on {0}", item->LongName()));
        // The old bundles must be gone before the payload runs, or old and new effects would be
        // live together.
        RemovePendingBundles();
        // An item taken off meanwhile loses its recast bundles but gets no new ones, and its
        // reroll time stays as it was.
        if (!item->IsEquipped())
            continue;
        if (entity && RulesServices::DoItemEnchantmentPayloads)
            RulesServices::DoItemEnchantmentPayloads(*entity, EnchantmentPayloadFlags::RerollEffect, *item, nullptr, 0);
        item->timeEffectsLastRerolled = ClassicMinuteNow();
    }
    itemsPendingReroll.clear();
}

void EntityEffectManager::PassiveSpecialsCheck()
{
    if (passiveSpecialsEffect)
        return;
    // An effect that is already live is adopted before a new one is assigned, so the entity
    // doesn't get a second. After an assignment, a later call can find the new effect here.
    if ((passiveSpecialsEffect = FindIncumbentEffect<PassiveSpecialsEffect>()))
        return;
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::None;
    settings.TargetType = TargetTypes::None;
    settings.ElementType = ElementTypes::None;
    settings.Effects.push_back(EffectEntry{PassiveSpecialsEffect::EffectKey, EffectSettings{}, std::nullopt});
    AssignBundle(EntityEffectBundle(settings, entityBehaviour), AssignBundleFlags::BypassSavingThrows);
}

} // namespace km
