// The manager's ready spell: readying (price and spell points), casting
// by the player (hands' animation, release frame) and by enemies, cast
// sounds and spell missiles, and the player's cast, recast and abort keys.
#include "magic/EntityEffectManager.h"

#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectBroker.h"
#include "player/InputManager.h"
#include "player/weapons/FPSSpellCasting.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

// Carries a spell from readying to delivery. SetReadySpell prices and stores it, PlayerCastingStep
// or another caller starts the cast, and CastReadySpell takes the spell points. The player's hands
// then animate until OnReleaseFrame delivers the spell, while enemies deliver at once. The steps
// share readySpell, its price and castInProgress, which blocks a second spell until the first is
// released or dropped. Spells marked NoCastingAnims take a shorter path through CastNoAnimSpell.
EntityEffectBroker* Broker() { return SceneObject::FindObjectOfType<EntityEffectBroker>(true); }

// Gives a name for the cast log lines; a null caster is allowed and reads "nobody".
std::string CasterName(KorvanmereEntityBehaviour* caster)
{
    if (!caster)
        return "nobody";
    if (caster->EntityType == EntityTypes::Player)
        return "Player";
    return caster->sceneObject().name();
}

} // namespace

// More than a test: when the entity is silenced, the ready spell is dropped too, and the player is
// told. A manager without an entity counts as not silenced.
bool EntityEffectManager::SilenceCheck()
{
    KorvanmereEntity* entity = Entity();
    if (!entity || !entity->IsSilenced())
        return false;
    if (IsPlayerEntity())
        ShowText("youAreSilenced", 1.5f);
    readySpell.reset();
    return true;
}

bool EntityEffectManager::SetReadySpell(const EntityEffectBundle& spell, bool noSpellPointCost)
{
    KorvanmereEntity* entity = Entity();
    // A free spell skips the silence check here, though CastReadySpell makes it again. Nothing may
    // be readied during a cast, since OnReleaseFrame delivers whatever readySpell holds at that
    // moment and would send the new spell with the old animation.
    if ((!noSpellPointCost && SilenceCheck()) || castInProgress || spell.Settings.Version < minAcceptedSpellVersion)
        return false;
    const FormulaHelper::SpellCost cost =
        FormulaHelper::CalculateTotalEffectCosts(spell.Settings.Effects, spell.Settings.TargetType,
                                                 usePlayerSkillsForEnemyCost ? nullptr : entity,
                                                 spell.Settings.MinimumCastingCost);
    readySpellCastingCost = cost.spellPointCost;
    const auto* player = dynamic_cast<PlayerEntity*>(entity);
    const bool godMode = player && player->GodMode();
    // Only the player is held to the price, and not in god mode or for a free spell. Having
    // exactly enough passes: at a price of 12, 12 points will do and 11 will not. Nothing is
    // deducted yet; this only refuses the spell and clears the state.
    if (IsPlayerEntity() && !godMode && entity && entity->CurrentMagicka() < readySpellCastingCost && !noSpellPointCost)
    {
        ShowText(youDontHaveTheSpellPointsMessageKey);
        readySpell.reset();
        readySpellCastingCost = 0;
        return false;
    }
    readySpell = spell;
    onNewReadySpell.Raise(*readySpell);
    readySpellDoesNotCostSpellPoints = noSpellPointCost;
    // A spell on the caster needs no aiming, so PlayerCastingStep fires it without waiting for a
    // key, and the prompt below is left out.
    if (spell.Settings.TargetType == TargetTypes::CasterOnly)
        instantCast = true;
    if (IsPlayerEntity() && !instantCast)
        ShowText("pressButtonToFireSpell", 0.4f);
    return true;
}

bool EntityEffectManager::SetReadySpell(int32_t classicSpellIndex, bool noSpellPointCost)
{
    EntityEffectBroker* broker = Broker();
    // A missing broker and an unknown index end the same way: logged, refused, and any spell
    // already readied is left as it was.
    SpellRecordData* record = broker ? broker->StandardSpellRecord(classicSpellIndex) : nullptr;
    if (!record)
    {
        Log::Message(fmt::format("SetReadySpell() failed to GetClassicSpellRecord() for classic spell index {0}",
                                 classicSpellIndex));
        return false;
    }
    EffectBundleSettings settings;
    if (!broker->ClassicSpellRecordDataToEffectBundleSettings(*record, BundleTypes::Spell, settings))
        return false;
    // Standard spells are the player's, whoever readies them.
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    KorvanmereEntityBehaviour* playerBehaviour = game ? game->PlayerEntityBehaviour() : nullptr;
    // Passing through the other overload applies the same version, silence and price checks to
    // standard spells.
    return SetReadySpell(EntityEffectBundle(std::move(settings), playerBehaviour), noSpellPointCost);
}

void EntityEffectManager::CastReadySpell()
{
    // castInProgress keeps the spell from being paid for again while its animation is still
    // running.
    if (SilenceCheck() || !readySpell || castInProgress)
        return;
    KorvanmereEntity* entity = Entity();
    // The player's touch spell needs a target in reach before anything is paid. If there is none,
    // the spell stays ready for another try.
    if (IsPlayerEntity() && readySpell->Settings.TargetType == TargetTypes::ByTouch)
    {
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        const Camera* camera = game ? game->MainCamera() : nullptr;
        if (!camera)
            return;
        const Transform& view = camera->transform();
        if (!KorvanmereMissile::GetEntityTargetInTouchRange(view.position(), view.forward()))
            return;
    }
    // Payment happens here, before the animation; OnReleaseFrame and EnemyCastReadySpell rely on
    // that and take nothing themselves.
    if (!readySpellDoesNotCostSpellPoints && entity)
        entity->DecreaseMagicka(readySpellCastingCost);
    if (!IsPlayerEntity())
    {
        EnemyCastReadySpell();
        return;
    }
    FPSSpellCasting* hands = FPSSpellCasting::Current();
    if (!hands)
    {
        // Without hands the spell leaves at once, as at a release frame.
        OnReleaseFrame();
        return;
    }
    try
    {
        hands->PlayOneShot(readySpell->Settings.ElementType);
    }
    catch (const std::exception& error)
    {
        // The spell points are paid: without its animation the spell leaves
        // at once rather than staying ready and being paid again each frame.
        Log::Error(fmt::format("Casting without hands: {0}", error.what()));
        OnReleaseFrame();
        return;
    }
    // Raised only once the animation has started. From here OnReleaseFrame must finish the cast,
    // or AbortReadySpell end it.
    castInProgress = true;
}

void EntityEffectManager::ClearReadyState()
{
    // Resets the whole ready state together so that no price or flag leaks into the next spell.
    // lastSpell is left alone, since the recast key needs it.
    readySpell.reset();
    readySpellCastingCost = 0;
    instantCast = false;
    castInProgress = false;
    readySpellDoesNotCostSpellPoints = false;
}

void EntityEffectManager::AbortReadySpell()
{
    readySpell.reset();
    readySpellDoesNotCostSpellPoints = false;
    // A cast whose spell is dropped ends too, or every later spell would be refused.
    castInProgress = false;
}

void EntityEffectManager::Deliver(const EntityEffectBundle& spell)
{
    // A spell on the caster skips the missile and goes straight onto this manager's entity. With
    // flags None it does not ask to bypass saving throws, as a held item does.
    if (spell.Settings.TargetType == TargetTypes::CasterOnly)
    {
        AssignBundle(spell, AssignBundleFlags::None);
        return;
    }
    // Other target types, touch included, travel as a missile. If the element has no template
    // nothing is launched, and the callers still finish the cast.
    if (KorvanmereMissile* missile = InstantiateSpellMissile(spell.Settings.ElementType))
    {
        // A spell without a caster is credited to this manager's entity. IgnoreCaster comes last,
        // after the caster has been set.
        missile->SetCaster(spell.CasterEntityBehaviour ? spell.CasterEntityBehaviour : entityBehaviour);
        missile->SetTargetType(spell.Settings.TargetType);
        missile->SetPayload(MissilePayload{spell.Settings, Handle<KorvanmereEntityBehaviour>(spell.CasterEntityBehaviour)});
        missile->IgnoreCaster();
    }
}

void EntityEffectManager::OnReleaseFrame()
{
    // The spell may have been dropped during the animation. The flag must still come down, or
    // SetReadySpell and CastReadySpell would go on refusing.
    if (!readySpell)
    {
        castInProgress = false;
        return;
    }
    // A copy, so that the spell outlives any reset of readySpell during delivery or by a listener
    // to the event.
    const EntityEffectBundle spell = *readySpell;
    EntityEffectBroker* broker = Broker();
    // The tally is per effect, not per spell: three effects of one magic skill raise it by 3. The
    // cast further down relies on MagicSkills values matching those in Skills.
    if (auto* player = dynamic_cast<PlayerEntity*>(Entity()))
        for (const EffectEntry& entry : spell.Settings.Effects)
            if (const BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(entry.Key) : nullptr)
                if (effect->Properties().MagicSkill != KMCareer::MagicSkills::None)
                    player->TallySkill(static_cast<KMCareer::Skills>(effect->Properties().MagicSkill), 1);
    if (spell.CasterEntityBehaviour)
        PlayCastSound(spell.CasterEntityBehaviour, GetCastSoundID(spell.Settings.ElementType), false);
    Deliver(spell);
    onCastReadySpell.Raise(spell);
    Log::Message(fmt::format("{0} cast {1}", CasterName(entityBehaviour), spell.Settings.Name));
    // Only a paid spell becomes the one to recast; a free one leaves the earlier choice in place.
    if (!readySpellDoesNotCostSpellPoints)
    {
        lastSpell = spell;
        lastReadySpellCastingCost = readySpellCastingCost;
    }
    // This must stay last, as the lines above still read the price and the free flag.
    ClearReadyState();
}

void EntityEffectManager::CastNoAnimSpell()
{
    if (!readySpell)
        return;
    const EntityEffectBundle spell = *readySpell;
    Deliver(spell);
    // Payment falls here because this path does not go through CastReadySpell.
    if (!readySpellDoesNotCostSpellPoints)
        if (KorvanmereEntity* entity = Entity())
            entity->DecreaseMagicka(readySpellCastingCost);
    onCastReadySpell.Raise(spell);
    Log::Message(fmt::format("{0} cast {1}", CasterName(entityBehaviour), spell.Settings.Name));
    // Such a spell also clears the recast memory, so the recast key does nothing until another
    // spell is remembered.
    lastSpell.reset();
    lastReadySpellCastingCost = 0;
    ClearReadyState();
}

void EntityEffectManager::EnemyCastReadySpell()
{
    if (!readySpell)
        return;
    const EntityEffectBundle spell = *readySpell;
    if (spell.CasterEntityBehaviour)
        PlayCastSound(spell.CasterEntityBehaviour, GetCastSoundID(spell.Settings.ElementType), false);
    const TargetTypes target = spell.Settings.TargetType;
    // Sparkles are for spells that do not fly at range, such as those on the caster or by touch.
    if (target != TargetTypes::SingleTargetAtRange && target != TargetTypes::AreaAtRange && spell.CasterEntityBehaviour)
        if (EnemyBlood* blood = spell.CasterEntityBehaviour->sceneObject().GetComponent<EnemyBlood>())
        {
            Vector3 position = transform().position();
            // Lifts the point from the object's origin to an eighth of the body height above the
            // controller's centre: for a height of 1.6 that is 0.2 above it.
            if (const CharacterController* controller = sceneObject().GetComponent<CharacterController>())
                position = position + controller->center() + Vector3::up() * (controller->height() / 8.0f);
            blood->ShowMagicSparkles(position);
        }
    Deliver(spell);
    onCastReadySpell.Raise(spell);
    Log::Message(fmt::format("{0} cast {1}", CasterName(entityBehaviour), spell.Settings.Name));
    lastSpell = spell;
    ClearReadyState();
}

int32_t EntityEffectManager::GetCastSoundID(ElementTypes elementType)
{
    switch (elementType)
    {
    case ElementTypes::Fire:
        return fireCastSoundID;
    case ElementTypes::Cold:
        return coldCastSoundID;
    case ElementTypes::Poison:
        return poisonCastSoundID;
    case ElementTypes::Shock:
        return shockCastSoundID;
    case ElementTypes::Magic:
        return magicCastSoundID;
    default:
        // -1 means no sound, and PlayCastSound checks for it.
        return -1;
    }
}

void EntityEffectManager::PlayCastSound(KorvanmereEntityBehaviour* casterEntityBehaviour, int32_t castSoundID,
                                        bool throttle)
{
    const float now = Time::realtimeSinceStartup();
    // Only throttled calls can be dropped, but every call that gets past this line restarts the
    // interval, even one that finds no sound to play.
    if (throttle && now - timeLastCastSoundPlayed < castSoundThrottle)
        return;
    if (casterEntityBehaviour && castSoundID != -1)
        if (KorvanmereAudioSource* source = casterEntityBehaviour->sceneObject().GetComponent<KorvanmereAudioSource>())
            source->PlayOneShot(castSoundID, 1.0f, 1.0f);
    timeLastCastSoundPlayed = now;
}

KorvanmereMissile* EntityEffectManager::InstantiateSpellMissile(ElementTypes elementType)
{
    const char* name = KorvanmereMissile::TemplateNameOf(elementType);
    // Returns null for an element without a usable template; callers must expect that.
    if (!name || !Templates::Has(name))
        return nullptr;
    SceneObject* object = Templates::Instantiate(name, SceneObjectHelper::GetBestParent(), transform().position());
    KorvanmereMissile* missile = object ? object->GetComponent<KorvanmereMissile>() : nullptr;
    if (missile)
        missile->SetElementType(elementType);
    return missile;
}

void EntityEffectManager::PlayerCastingStep()
{
    if (readySpell)
    {
        // Tested before instantCast, so a spell on the caster that also has no animation takes the
        // unanimated path.
        if (readySpell->Settings.NoCastingAnims)
        {
            CastNoAnimSpell();
            return;
        }
        // The return keeps the keys below from being read while an instant spell is ready,
        // including during its animation, when CastReadySpell refuses further calls.
        if (instantCast)
        {
            CastReadySpell();
            return;
        }
    }
    if (!InputManager::HasInstance())
        return;
    InputManager* input = InputManager::Instance();
    if (input->ActionStarted(InputManager::Actions::ActivateCenterObject) && readySpell)
    {
        CastReadySpell();
        return;
    }
    if (input->ActionStarted(InputManager::Actions::RecastSpell) && lastSpell && !castInProgress)
    {
        // castInProgress falls at the release frame, but the hands may still be moving after it,
        // so the animation is checked separately.
        const FPSSpellCasting* hands = FPSSpellCasting::Current();
        if (hands && hands->IsPlayingAnim())
            return;
        const auto* player = dynamic_cast<PlayerEntity*>(Entity());
        // Recasting needs the spellbook and only readies the spell again: price and silence are
        // checked afresh, and an aimed spell still waits for its key press.
        if (player && player->HasItem(spellbookGroup, spellbookTemplate))
            SetReadySpell(*lastSpell, false);
        else
            ShowText("noSpellbook");
        return;
    }
    if (input->ActionStarted(InputManager::Actions::AbortSpell) && readySpell)
    {
        // castInProgress is not touched: if the hands are mid-cast, OnReleaseFrame finds no spell
        // and lowers it.
        readySpell.reset();
        readySpellDoesNotCostSpellPoints = false;
    }
}

} // namespace km
