/*
 * Turns the player into a vampire and keeps him one until he is cured. Start builds the compound
 * race, takes the clan from the infection and then cures the player; Resume picks the curse up
 * again from saved state. ConstantEffect and MagicRound keep applying the protections and bonuses,
 * while the overridden queries answer for portrait, attack sound, rest, travel and quests. Two
 * pieces of state link these parts: lastTimeFed connects weapon hits to rest, and vampireClan
 * steers the Intelligence bonus, the guild quests and the clan's name. The CurseSupport hooks are
 * optional, so each is tested before it is called.
 */
#include "magic/effects/VampirismEffect.h"

#include "classic_data/images/KMSize.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/CurseQuests.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/VampirismInfection.h"
#include "magic/effects/VitalEffect.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "utility/KMRandom.h"

#include <algorithm>
#include <cctype>

namespace km {

namespace {

// The full image that backgroundSubRect is measured against: starting at (8, 7), 110 by 184 pixels
// reach (118, 191), which lies inside 125 by 198.
constexpr KMSize backgroundFullSize{125, 198};

} // namespace

// The key names must match those in RaceTemplateFromJson; a key renamed on one side only is read
// as missing and its field falls back to the default. Flag sets are stored as plain integers.
nlohmann::json RaceTemplateToJson(const RaceTemplate& race)
{
    return nlohmann::json{{"ID", race.ID},
                          {"Name", race.Name},
                          {"DescriptionID", race.DescriptionID},
                          {"ClipID", race.ClipID},
                          {"PaperDollBackground", race.PaperDollBackground},
                          {"PaperDollBodyMaleUnclothed", race.PaperDollBodyMaleUnclothed},
                          {"PaperDollBodyMaleClothed", race.PaperDollBodyMaleClothed},
                          {"PaperDollBodyFemaleUnclothed", race.PaperDollBodyFemaleUnclothed},
                          {"PaperDollBodyFemaleClothed", race.PaperDollBodyFemaleClothed},
                          {"PaperDollHeadsMale", race.PaperDollHeadsMale},
                          {"PaperDollHeadsFemale", race.PaperDollHeadsFemale},
                          {"ResistanceFlags", static_cast<int32_t>(race.ResistanceFlags)},
                          {"ImmunityFlags", static_cast<int32_t>(race.ImmunityFlags)},
                          {"LowToleranceFlags", static_cast<int32_t>(race.LowToleranceFlags)},
                          {"CriticalWeaknessFlags", static_cast<int32_t>(race.CriticalWeaknessFlags)},
                          {"SpecialAbilities", static_cast<int32_t>(race.SpecialAbilities)}};
}

// Starts from a default race, so JSON that is not an object yields that default, and a missing key
// affects only its own field. Missing flag sets become 0.
RaceTemplate RaceTemplateFromJson(const nlohmann::json& json)
{
    RaceTemplate race;
    if (!json.is_object())
        return race;
    race.ID = json.value("ID", race.ID);
    race.Name = json.value("Name", race.Name);
    race.DescriptionID = json.value("DescriptionID", race.DescriptionID);
    race.ClipID = json.value("ClipID", race.ClipID);
    race.PaperDollBackground = json.value("PaperDollBackground", race.PaperDollBackground);
    race.PaperDollBodyMaleUnclothed = json.value("PaperDollBodyMaleUnclothed", race.PaperDollBodyMaleUnclothed);
    race.PaperDollBodyMaleClothed = json.value("PaperDollBodyMaleClothed", race.PaperDollBodyMaleClothed);
    race.PaperDollBodyFemaleUnclothed = json.value("PaperDollBodyFemaleUnclothed", race.PaperDollBodyFemaleUnclothed);
    race.PaperDollBodyFemaleClothed = json.value("PaperDollBodyFemaleClothed", race.PaperDollBodyFemaleClothed);
    race.PaperDollHeadsMale = json.value("PaperDollHeadsMale", race.PaperDollHeadsMale);
    race.PaperDollHeadsFemale = json.value("PaperDollHeadsFemale", race.PaperDollHeadsFemale);
    race.ResistanceFlags = static_cast<KMCareer::EffectFlags>(json.value("ResistanceFlags", 0));
    race.ImmunityFlags = static_cast<KMCareer::EffectFlags>(json.value("ImmunityFlags", 0));
    race.LowToleranceFlags = static_cast<KMCareer::EffectFlags>(json.value("LowToleranceFlags", 0));
    race.CriticalWeaknessFlags = static_cast<KMCareer::EffectFlags>(json.value("CriticalWeaknessFlags", 0));
    race.SpecialAbilities = static_cast<KMCareer::SpecialAbilityFlags>(json.value("SpecialAbilities", 0));
    return race;
}

void VampirismEffect::SetProperties()
{
    properties.Key = VampirismCurseKey;
    properties.ShowSpellIcon = false;
    bypassSavingThrows = true;
}

void VampirismEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    StartOverride(newManager, newCaster);
    CreateCompoundRace();
    // The clan has to be read before CureAll below, which ends the infection that knows it. With
    // no infection present the clan keeps the value it had.
    if (const VampirismInfection* infection = manager ? manager->FindIncumbentEffect<VampirismInfection>() : nullptr)
        vampireClan = infection->InfectionVampireClan();
    // A new vampire counts as just fed, so he can rest for the first day.
    UpdateSatiation();
    if (manager)
        manager->CureAll();
    if (const auto& refresh = CurseSupport::Current().RefreshHUDHead)
        refresh();
}

// Unlike Start, this neither rebuilds the race nor resets the feeding time nor cures anything: the
// race, clan and feeding time of a running curse come from RestoreSaveData.
void VampirismEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                             KorvanmereEntityBehaviour* newCaster)
{
    RacialOverrideEffect::Resume(effectData, newManager, newCaster);
    if (const auto& refresh = CurseSupport::Current().RefreshHUDHead)
        refresh();
}

void VampirismEffect::End()
{
    RacialOverrideEffect::End();
    // Takes back the Silver requirement that ConstantEffect keeps setting, which would otherwise
    // outlast the curse. The value goes to Iron whatever it was before the curse began.
    if (KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager))
        if (KorvanmereEntity* entity = target->Entity().get())
            entity->SetMinMetalToHit(WeaponMaterialTypes::Iron);
    if (const auto& refresh = CurseSupport::Current().RefreshHUDHead)
        refresh();
}

void VampirismEffect::CreateCompoundRace()
{
    const PlayerEntity* player = Player();
    if (!player)
        return;
    // The changes below are made to a clone, so the birth race stays as it was;
    // GetCustomHeadImageData still picks the portrait by it.
    compoundRace = player->BirthRaceTemplate().Clone();
    compoundRace.Name = LocalizedText("vampire");
    // The flags are OR-ed in, so immunities and abilities that the birth race already has are kept
    // beside the vampire's own.
    compoundRace.ImmunityFlags = static_cast<KMCareer::EffectFlags>(
        static_cast<int32_t>(compoundRace.ImmunityFlags) | static_cast<int32_t>(KMCareer::EffectFlags::Paralysis) |
        static_cast<int32_t>(KMCareer::EffectFlags::Disease));
    compoundRace.SpecialAbilities = static_cast<KMCareer::SpecialAbilityFlags>(
        static_cast<int32_t>(compoundRace.SpecialAbilities) |
        static_cast<int32_t>(KMCareer::SpecialAbilityFlags::SunDamage) |
        static_cast<int32_t>(KMCareer::SpecialAbilityFlags::HolyDamage));
}

void VampirismEffect::ConstantEffect()
{
    RacialOverrideEffect::ConstantEffect();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    KorvanmereEntity* entity = target ? target->Entity().get() : nullptr;
    if (!entity)
        return;
    // Set on the entity itself, in addition to the ImmunityFlags of the compound race.
    entity->SetIsImmuneToParalysis(true);
    entity->SetIsImmuneToDisease(true);
    entity->SetMinMetalToHit(WeaponMaterialTypes::Silver);
}

void VampirismEffect::MagicRound()
{
    RacialOverrideEffect::MagicRound();
    ApplyVampireAdvantages();
}

// Runs again on each magic round. GetSaveData in this class writes none of these bonuses, so after
// a load they are back with the first round.
void VampirismEffect::ApplyVampireAdvantages()
{
    using Stats = KMCareer::Stats;
    using Skills = KMCareer::Skills;
    for (const Stats stat :
         {Stats::Strength, Stats::Willpower, Stats::Agility, Stats::Endurance, Stats::Personality, Stats::Speed,
          Stats::Luck})
        SetStatMod(stat, 20);
    for (const Skills skill : {Skills::Jumping, Skills::Running, Skills::Stealth, Skills::CriticalStrike,
                               Skills::Climbing, Skills::HandToHand})
        SetSkillMod(skill, 30);
    if (vampireClan == VampireClans::Anthelis)
        SetStatMod(Stats::Intelligence, 20);
}

void VampirismEffect::UpdateSatiation() { lastTimeFed = AfflictionSupport::ClassicMinuteNow(); }

// Strictly less than 1441: a vampire who fed 1440 minutes ago is satiated, at 1441 he is not.
bool VampirismEffect::IsSatiated() const { return AfflictionSupport::ClassicMinuteNow() - lastTimeFed < satiatedMinutes; }

// Neither the target nor the damage is looked at; each hit reported here restarts the feeding
// clock.
void VampirismEffect::OnWeaponHitEntity(PlayerEntity& /*player*/, KorvanmereEntity& /*target*/) { UpdateSatiation(); }

bool VampirismEffect::CheckStartRest(PlayerEntity& /*player*/)
{
    if (IsSatiated())
        return true;
    // Only the message depends on the hook; rest is refused with or without it.
    if (const auto& box = CurseSupport::Current().MessageBoxRecord)
        box(hungryRestRecord);
    return false;
}

bool VampirismEffect::CheckFastTravel(PlayerEntity& /*player*/)
{
    const int32_t hour = CurseSupport::HourNow();
    // Hours are whole numbers, so travel is refused from 6:00 through 17:59: hours 5 and 18 pass,
    // 6 and 17 do not.
    if (hour < 6 || hour > 17)
        return true;
    if (const auto& box = CurseSupport::Current().MessageBoxText)
        box(LocalizedText("sunlightDamageFastTravelDay"));
    return false;
}

bool VampirismEffect::GetCustomPaperDollBackgroundTexture(PlayerEntity& /*player*/,
                                                          std::shared_ptr<Texture2D>& texture)
{
    // The cut-out is made once and kept. If the image fails to load the member stays null, and the
    // next call tries again.
    if (!backgroundTexture)
        if (std::shared_ptr<Texture2D> full = ImageReader::GetTexture(backgroundImage))
            backgroundTexture = ImageReader::GetSubTexture(full, backgroundSubRect, backgroundFullSize);
    texture = backgroundTexture;
    return true;
}

bool VampirismEffect::GetCustomHeadImageData(PlayerEntity& player, ImageData& imageData)
{
    const int32_t raceId = player.BirthRaceTemplate().ID;
    // The records for men lie eight after those for women: race ID 1 gives record 0 for a woman
    // and 8 for a man.
    const int32_t record = player.Gender() == Genders::Male ? raceId + 7 : raceId - 1;
    imageData = ImageReader::GetImageData(headImage, record, 0, true, true);
    return true;
}

bool VampirismEffect::GetCustomRaceGenderAttackSoundData(PlayerEntity& player, SoundClips& soundClip)
{
    soundClip = player.Gender() == Genders::Female ? SoundClips::EnemyFemaleVampireAttack
                                                   : SoundClips::EnemyVampireAttack;
    return true;
}

void VampirismEffect::StartQuest(bool isCureQuest)
{
    if (isCureQuest)
    {
        // The range starts at 10, so 20 of its 91 numbers pass: about 22 percent for an even roll,
        // not 29.
        if (KMRandom::random_range_inclusive(10, 100) <= 29)
            CurseQuests::Start(cureQuestName);
        return;
    }
    // One roll gates both the initial quest and the guild quests: 1 to 49 goes on, 50 and above
    // starts nothing.
    const int32_t roll = KMRandom::random_range_inclusive(1, 100);
    if (roll > 49)
        return;
    // The first roll that passes gives the initial quest, and guild quests come only after it. The
    // flag is part of the save data, so a load does not bring the initial quest back.
    if (!hasStartedInitialVampireQuest)
    {
        CurseQuests::Start(initialQuestName);
        hasStartedInitialVampireQuest = true;
        return;
    }
    PlayerEntity* player = Player();
    if (!player)
        return;
    // The clan's number is used directly as its faction ID, so the values of VampireClans must not
    // be renumbered on their own.
    const int32_t faction = static_cast<int32_t>(vampireClan);
    CurseQuests::StartGuildQuest(vampireGuildGroup, faction, player->FactionData().GetReputation(faction),
                                 player->Level());
}

void VampirismEffect::CureVampirism()
{
    forcedRoundsRemaining = 0;
    ResignAsIncumbent();
    // RaiseTime counts in seconds, so the clock moves on by one minute. By then the curse already
    // has no rounds left and is no longer incumbent.
    if (const auto& raise = CurseSupport::Current().RaiseTime)
        raise(60.0f);
    if (PlayerEntity* player = Player())
    {
        player->PreviousVampireClan = vampireClan;
        player->DeleteTaggedSpells(PlayerEntity::vampireSpellTag);
    }
    EndVampireQuests();
}

// The prefix "P0" matches the initial quest "P0A01L00" but not the cure quest "$CUREVAM", which is
// left alone.
void VampirismEffect::EndVampireQuests() { CurseQuests::TombstoneActiveStartingWith(vampireQuestPrefix); }

// The result is a lookup key for LocalizedText, so a new clan needs its own case here as well as a
// text under that key.
std::string VampirismEffect::ClanKey(VampireClans clan)
{
    switch (clan)
    {
    case VampireClans::Vrassen: return "vrassen";
    case VampireClans::Harvenne: return "harvenne";
    case VampireClans::Thravel: return "thravel";
    case VampireClans::Lyrevi: return "lyrevi";
    case VampireClans::Montaver: return "montaver";
    case VampireClans::Khulvar: return "khulvar";
    case VampireClans::Garleth: return "garleth";
    case VampireClans::Anthelis: return "anthelis";
    case VampireClans::Selvarn: return "selvarn";
    default: return {};
    }
}

// The temporary string lives until the whole expression is done, so the pointer stays valid during
// the lookup.
std::string VampirismEffect::GetClanName() const { return LocalizedText(ClanKey(vampireClan).c_str()); }

// backgroundTexture is left out because it is loaded again on demand.
nlohmann::json VampirismEffect::GetSaveData() const
{
    return nlohmann::json{{"$type", SaveDataTypeName},
                          {"compoundRace", RaceTemplateToJson(compoundRace)},
                          {"vampireClan", static_cast<int32_t>(vampireClan)},
                          {"lastTimeFed", lastTimeFed},
                          {"hasStartedInitialVampireQuest", hasStartedInitialVampireQuest}};
}

void VampirismEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    // A missing key leaves the current race alone, but a value that is not an object replaces it
    // with a default race.
    if (const auto race = dataIn.find("compoundRace"); race != dataIn.end())
        compoundRace = RaceTemplateFromJson(*race);
    vampireClan = static_cast<VampireClans>(dataIn.value("vampireClan", static_cast<int32_t>(vampireClan)));
    lastTimeFed = dataIn.value("lastTimeFed", lastTimeFed);
    hasStartedInitialVampireQuest = dataIn.value("hasStartedInitialVampireQuest", hasStartedInitialVampireQuest);
}

} // namespace km
