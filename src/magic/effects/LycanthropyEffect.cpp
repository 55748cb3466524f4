/*
 * Runs the curse on two clocks. ConstantEffect uses frame time for growls, the metal needed to hit
 * and the urge to kill, while MagicRound refreshes the ring and moon flags, the bonuses and the
 * forced change. Those flags are shared state: between rounds the other methods work with the last
 * values read. MorphSelf is the one place that switches form during play, and the overrides for
 * portrait, weapon, inventory and talk follow isTransformed. Both the kill and the shape-change
 * limits compare stored classic minutes with the present one.
 */
#include "magic/effects/LycanthropyEffect.h"

#include "classic_data/images/KMSize.h"
#include "classic_data/tables/EnchantmentTypes.h"
#include "classic_data/tables/MobileTypes.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/CurseQuests.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/LycanthropyInfection.h"
#include "magic/effects/VampirismEffect.h"
#include "magic/effects/VitalEffect.h"
#include "player/weapons/FPSWeapon.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"

#include <algorithm>

namespace km {

namespace {

// The image size that backgroundSubRect is measured against: the cut ends at 8 + 110 = 118 of 125
// across and 7 + 184 = 191 of 198 down.
constexpr KMSize backgroundFullSize{125, 198};
constexpr int32_t zevivirRingParam = 3;

// False for an infection type that is not set, in which case the portrait overrides decline and
// the normal pictures stay.
bool Beastly(LycanthropyTypes type) { return type == LycanthropyTypes::Werewolf || type == LycanthropyTypes::Wereboar; }

void PlayVoice(SoundClips clip)
{
    // The hook may be unset; the voice is then skipped.
    if (const auto& play = CurseSupport::Current().PlayWeaponVoice)
        play(static_cast<int32_t>(clip));
}

} // namespace

void LycanthropyEffect::SetProperties()
{
    properties.Key = LycanthropyCurseKey;
    properties.ShowSpellIcon = false;
    bypassSavingThrows = true;
}

void LycanthropyEffect::InitMoveSoundTimer(float minTime, float maxTime)
{
    moveSoundTimer = Random::Range(minTime, maxTime);
}

void LycanthropyEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    StartOverride(newManager, newCaster);
    // Drawn as the curse starts, not at construction: the broker's template
    // never growls and leaves the engine generator untouched.
    InitMoveSoundTimer();
    CreateCompoundRace();
    // Must be read before CureAll below, which also cures the infection that knows the kind. If no
    // infection is found the type stays as it was, and the giver of the curse can still set it
    // afterwards.
    if (const auto* infection = manager ? manager->FindIncumbentEffect<LycanthropyInfection>() : nullptr)
        infectionType = infection->InfectionType();
    // Starts the thirty days now. With the initial value of 0 the whole age of the game clock
    // would count as time without a kill.
    UpdateSatiation();
    if (manager)
        manager->CureAll();
    RefreshHead();
}

void LycanthropyEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                               KorvanmereEntityBehaviour* newCaster)
{
    // The race, kind, form and time stamps are not rebuilt here; they come back through
    // RestoreSaveData.
    RacialOverrideEffect::Resume(effectData, newManager, newCaster);
    RefreshHead();
}

void LycanthropyEffect::End()
{
    RacialOverrideEffect::End();
    // Undoes what ConstantEffect keeps setting on the entity and the player; without this the
    // beast's protection from lesser metals would outlast the curse.
    if (KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager))
        if (KorvanmereEntity* entity = target->Entity().get())
            entity->SetMinMetalToHit(WeaponMaterialTypes::Iron);
    if (PlayerEntity* player = Player())
        player->IsInBeastForm = false;
    RefreshHead();
}

void LycanthropyEffect::RefreshHead()
{
    if (const auto& refresh = CurseSupport::Current().RefreshHUDHead)
        refresh();
}

void LycanthropyEffect::CreateCompoundRace()
{
    const PlayerEntity* player = Player();
    if (!player)
        return;
    // Works on a clone, since MorphSelf renames this race and the birth race must keep its own
    // name and flags. Disease is added to the immunities the race already has.
    compoundRace = player->BirthRaceTemplate().Clone();
    compoundRace.ImmunityFlags = static_cast<KMCareer::EffectFlags>(
        static_cast<int32_t>(compoundRace.ImmunityFlags) | static_cast<int32_t>(KMCareer::EffectFlags::Disease));
}

uint32_t LycanthropyEffect::TimeSinceLastInnocentKilled() const
{
    // The result is unsigned, so the stored minute must not lie ahead of the clock: one minute
    // ahead would read as 4294967295 minutes ago.
    return AfflictionSupport::ClassicMinuteNow() - lastKilledInnocent;
}

bool LycanthropyEffect::GetNeedToKill() const
{
    // 43200 minutes are 30 days of 1440. The comparison is strict: at 43200 there is no need yet,
    // at 43201 there is.
    return !wearingZevivirRing && TimeSinceLastInnocentKilled() > needToKillPeriod;
}

bool LycanthropyEffect::CanCastMorphSelf() const
{
    // Counts from the last change in either direction. After a change at minute 10000 the spell is
    // refused up to minute 11440 and works from 11441.
    return wearingZevivirRing || AfflictionSupport::ClassicMinuteNow() - lastCastMorphSelf > 1440;
}

void LycanthropyEffect::ConstantEffect()
{
    RacialOverrideEffect::ConstantEffect();
    const float deltaTime = Time::deltaTime();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (KorvanmereEntity* entity = target ? target->Entity().get() : nullptr)
    {
        entity->SetIsImmuneToDisease(true);
        if (isTransformed)
        {
            entity->SetMinMetalToHit(WeaponMaterialTypes::Silver);
            moveSoundTimer -= deltaTime;
            // The timer is drawn anew after each growl, by default between 4 and 20 seconds.
            if (moveSoundTimer < 0.0f)
            {
                PlayLycanthropeMoveSound();
                InitMoveSoundTimer();
            }
        }
        else
        {
            // MorphSelf does not touch this value, so the return to human form takes effect here.
            entity->SetMinMetalToHit(WeaponMaterialTypes::Iron);
        }
        KillRequirement(deltaTime);
    }
    if (PlayerEntity* player = Player())
        player->IsInBeastForm = isTransformed;
}

// Runs in human form as well as in beast form.
void LycanthropyEffect::KillRequirement(float deltaTime)
{
    if (wearingZevivirRing)
    {
        // Only the urge is cleared, not the time of the last kill. Someone who takes the ring off
        // after more than thirty days feels the urge again as soon as a magic round has noticed.
        urgeToKillRising = false;
        return;
    }
    const uint32_t since = TimeSinceLastInnocentKilled();
    urgeToKillRising = since > needToKillPeriod;
    if (!urgeToKillRising)
        return;
    // UpdateSatiation leaves this timer at 0, so the first warning comes as soon as the urge rises
    // and the next ones 120 seconds apart.
    needToKillNotifyTimer -= deltaTime;
    if (needToKillNotifyTimer < 0.0f)
    {
        AfflictionSupport::ShowHUDText("youNeedToHuntTheInnocent", 2.0f);
        needToKillNotifyTimer = needToKillNotifySeconds;
    }
    PlayerEntity* player = Player();
    if (!player)
        return;
    // Ten hours past the period, since is 43800 and the loss 600 / 60 = 10, so a raw maximum of 50
    // is limited to 40. After 48 hours the sum would give 2, and the minimum of 4 applies. The
    // loss is taken from the raw maximum each time, so repeated calls do not add up.
    const float loss = static_cast<float>(since - needToKillPeriod) * needToKillHealthLossPerMinute;
    const int32_t limit = player->RawMaxHealth() - static_cast<int32_t>(RoundToEven(loss));
    player->SetMaxHealthLimiter(std::max(limit, needToKillHealthLimitMinimum));
}

void LycanthropyEffect::MagicRound()
{
    RacialOverrideEffect::MagicRound();
    // Ring and moon are read before the forced change at the end, which depends on both. Without a
    // moon hook no moon counts as full.
    wearingZevivirRing = IsWearingZevivirRing();
    const auto& fullMoon = CurseSupport::Current().IsFullMoon;
    isFullMoon = fullMoon && fullMoon();
    ApplyLycanthropeAdvantages();
    ForceTransformDuringFullMoon();
}

void LycanthropyEffect::ApplyLycanthropeAdvantages()
{
    using Stats = KMCareer::Stats;
    using Skills = KMCareer::Skills;
    for (const Stats stat : {Stats::Strength, Stats::Agility, Stats::Endurance, Stats::Speed})
        SetStatMod(stat, 40);
    for (const Skills skill : {Skills::Swimming, Skills::Running, Skills::Stealth, Skills::CriticalStrike,
                               Skills::Climbing, Skills::HandToHand, Skills::Jumping})
        SetSkillMod(skill, 30);
}

bool LycanthropyEffect::IsZevivirRingItem(const KorvanmereCoreItem* item)
{
    // The ring is known by its artifact flag together with its enchantment and parameter, not by
    // name. An empty slot gives null and counts as no ring.
    return item && item->IsArtifact() &&
           item->ContainsEnchantment(EnchantmentTypes::SpecialArtifactEffect, zevivirRingParam);
}

bool LycanthropyEffect::IsWearingZevivirRing() const
{
    const PlayerEntity* player = Player();
    if (!player)
        return false;
    const ItemEquipTable& table = player->ItemEquipTable();
    return IsZevivirRingItem(table.GetItem(EquipSlots::Ring0).get()) ||
           IsZevivirRingItem(table.GetItem(EquipSlots::Ring1).get());
}

void LycanthropyEffect::ForceTransformDuringFullMoon()
{
    // The isTransformed test matters because MorphSelf is a toggle: without it a full moon would
    // turn the beast back into a human every other round. A beast that changes back under a full
    // moon is changed again at the next magic round.
    if (wearingZevivirRing || !isFullMoon || isTransformed)
        return;
    AfflictionSupport::ShowHUDText("youDreamOfTheMoon", 2.0f);
    MorphSelf(true);
}

void LycanthropyEffect::MorphSelf(bool forceMorph)
{
    PlayerEntity* player = Player();
    if (isTransformed)
    {
        isTransformed = false;
        if (player)
            compoundRace.Name = player->BirthRaceTemplate().Name;
    }
    else
    {
        // The limit guards only the way into beast form. A refusal returns before the healing and
        // the time stamp below, so trying in vain does not lengthen the wait.
        if (!CanCastMorphSelf() && !forceMorph)
        {
            if (const auto& box = CurseSupport::Current().MessageBoxText)
                box(LocalizedText("canOnlyCastOncePerDay"));
            return;
        }
        isTransformed = true;
        if (player)
        {
            // Both hands are emptied because the beast fights with its own weapon type, set in
            // SetFPSWeapon.
            player->ItemEquipTable().UnequipItem(EquipSlots::RightHand);
            player->ItemEquipTable().UnequipItem(EquipSlots::LeftHand);
        }
        if (infectionType == LycanthropyTypes::Werewolf)
            compoundRace.Name = LocalizedText("werewolf");
        else if (infectionType == LycanthropyTypes::Wereboar)
            compoundRace.Name = LocalizedText("wereboar");
        else if (player)
            compoundRace.Name = player->BirthRaceTemplate().Name;
        // A fresh draw keeps a timer left over from an earlier change from causing a growl at
        // once.
        InitMoveSoundTimer();
    }
    if (player)
        player->SetHealth(player->MaxHealth());
    // Stamped for forced changes and for the return to human form too, so each of them starts the
    // day's wait again.
    lastCastMorphSelf = AfflictionSupport::ClassicMinuteNow();
    RefreshHead();
}

void LycanthropyEffect::PlayLycanthropeMoveSound()
{
    if (infectionType == LycanthropyTypes::Werewolf)
        PlayVoice(SoundClips::EnemyWerewolfMove);
    else if (infectionType == LycanthropyTypes::Wereboar)
        PlayVoice(SoundClips::EnemyWereboarMove);
}

bool LycanthropyEffect::KilledInnocent(KorvanmereEntity& target)
{
    KorvanmereEntityBehaviour* behaviour = target.EntityBehaviour();
    // The target counts as killed only if its health is already below 1 here, so the damage must
    // have been applied before the call.
    if (!behaviour || target.CurrentHealth() >= 1)
        return false;
    if (behaviour->EntityType == EntityTypes::CivilianNPC)
        return true;
    // Among class enemies only the city watch counts as innocent; the cast gives null for an
    // entity that is no enemy.
    const auto* enemy = dynamic_cast<const EnemyEntity*>(&target);
    return behaviour->EntityType == EntityTypes::EnemyClass && enemy &&
           enemy->MobileEnemy().ID == static_cast<int32_t>(MobileTypes::Knight_CityWatch);
}

void LycanthropyEffect::OnWeaponHitEntity(PlayerEntity& /*player*/, KorvanmereEntity& target)
{
    // Comes before the form check, so a kill in human form also stills the urge.
    if (KilledInnocent(target))
        UpdateSatiation();
    if (!isTransformed)
        return;
    const bool wolf = infectionType == LycanthropyTypes::Werewolf;
    if (!wolf && infectionType != LycanthropyTypes::Wereboar)
        return;
    // The bark is rolled only when the attack cry fails: 10 percent cry, 20 percent of the
    // remaining 90 bark, which is 18, and 72 percent of hits stay silent.
    if (Dice100::SuccessRoll(10))
        PlayVoice(wolf ? SoundClips::EnemyWerewolfAttack : SoundClips::EnemyWereboarAttack);
    else if (Dice100::SuccessRoll(20))
        PlayVoice(wolf ? SoundClips::EnemyWerewolfBark : SoundClips::EnemyWereboarBark);
}

void LycanthropyEffect::UpdateSatiation()
{
    lastKilledInnocent = AfflictionSupport::ClassicMinuteNow();
    needToKillNotifyTimer = 0.0f;
    urgeToKillRising = false;
}

bool LycanthropyEffect::GetCustomPaperDollBackgroundTexture(PlayerEntity& /*player*/,
                                                            std::shared_ptr<Texture2D>& texture)
{
    // Cleared first so that a caller who gets false is not left with an old texture.
    texture.reset();
    if (!isTransformed || !Beastly(infectionType))
        return false;
    // Loaded at the first request in beast form and then kept; after a failed load the next
    // request tries again.
    if (!backgroundTexture)
    {
        const char* name = infectionType == LycanthropyTypes::Werewolf ? "WOLF00I0.IMG" : "BOAR00I0.IMG";
        if (std::shared_ptr<Texture2D> full = ImageReader::GetTexture(name))
            backgroundTexture = ImageReader::GetSubTexture(full, backgroundSubRect, backgroundFullSize);
    }
    texture = backgroundTexture;
    return true;
}

bool LycanthropyEffect::GetCustomHeadImageData(PlayerEntity& /*player*/, ImageData& imageData)
{
    imageData = ImageData();
    if (!isTransformed || !Beastly(infectionType))
        return false;
    const char* name = infectionType == LycanthropyTypes::Werewolf ? "WERE01I0.IMG" : "WERE00I0.IMG";
    imageData = ImageReader::GetImageData(name, 0, 0, true, true);
    return true;
}

bool LycanthropyEffect::SetFPSWeapon(FPSWeapon& target)
{
    if (!isTransformed)
        return false;
    target.Reach = 2.25f;
    target.WeaponType = WeaponTypes::Werecreature;
    target.MetalType = MetalTypes::None;
    target.DrawWeaponSound = static_cast<int32_t>(SoundClips::None);
    target.SwingWeaponSound = static_cast<int32_t>(SoundClips::SwingHighPitch);
    return true;
}

bool LycanthropyEffect::GetSuppressInventory(std::string& message)
{
    // The message is written in both forms, so a text from an earlier call does not linger in
    // human form.
    message = isTransformed ? LocalizedText("inventoryWhileShapechanged") : std::string();
    return isTransformed;
}

bool LycanthropyEffect::GetSuppressTalk(std::string& message)
{
    message = isTransformed ? LocalizedText("youGetNoResponse") : std::string();
    return isTransformed;
}

void LycanthropyEffect::StartQuest(bool isCureQuest)
{
    if (!isCureQuest)
        return;
    // Each call has a 29 in 100 chance, and a cure quest that is already there prevents a second
    // one.
    if (KMRandom::random_range_inclusive(1, 100) <= 29 && !CurseQuests::Has(cureQuestName))
        CurseQuests::Start(cureQuestName);
}

void LycanthropyEffect::CureLycanthropy()
{
    // The check is needed because MorphSelf would turn a human into the beast. Changing back first
    // restores the race name and the portrait while the curse still holds its role.
    if (isTransformed)
        MorphSelf(false);
    PlayerEntity* player = Player();
    if (player)
        player->SetHealth(player->RawMaxHealth());
    forcedRoundsRemaining = 0;
    ResignAsIncumbent();
    if (const auto& raise = CurseSupport::Current().RaiseTime)
        raise(60.0f);
    if (player)
        player->DeleteTaggedSpells(PlayerEntity::lycanthropySpellTag);
    CurseQuests::Tombstone(cureQuestName);
}

nlohmann::json LycanthropyEffect::GetSaveData() const
{
    // The moon and urge flags and both timers are left out: the flags are worked out again by
    // MagicRound and ConstantEffect, and the timers begin at their initial values.
    return nlohmann::json{{"$type", SaveDataTypeName},
                          {"compoundRace", RaceTemplateToJson(compoundRace)},
                          {"infectionType", static_cast<int32_t>(infectionType)},
                          {"lastKilledInnocent", lastKilledInnocent},
                          {"lastCastMorphSelf", lastCastMorphSelf},
                          {"wearingZevivirRing", wearingZevivirRing},
                          {"isTransformed", isTransformed}};
}

void LycanthropyEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    // Data that is no object is ignored whole. A missing key keeps the present value, but a
    // present one of the wrong type makes the JSON library throw.
    if (!dataIn.is_object())
        return;
    if (const auto race = dataIn.find("compoundRace"); race != dataIn.end())
        compoundRace = RaceTemplateFromJson(*race);
    infectionType = static_cast<LycanthropyTypes>(dataIn.value("infectionType", static_cast<int32_t>(infectionType)));
    lastKilledInnocent = dataIn.value("lastKilledInnocent", lastKilledInnocent);
    lastCastMorphSelf = dataIn.value("lastCastMorphSelf", lastCastMorphSelf);
    wearingZevivirRing = dataIn.value("wearingZevivirRing", wearingZevivirRing);
    isTransformed = dataIn.value("isTransformed", isTransformed);
}

} // namespace km
