/*
 * Carries a poison through waiting, active and complete by the game clock. Start rolls a delay and
 * a duration, and MagicRound then turns the minutes passed since lastMinute into steps that either
 * count down the delay or do one minute of harm. Once complete, later rounds strip a drug's
 * attribute gains and end the effect when no attribute damage is left. One variant index selects
 * both the properties and the timing, so the two must stay in step. The clock mark and counters
 * are saved, so a loaded poison goes on where it was.
 */
#include "magic/effects/PoisonEffect.h"

#include "engine/Log.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <fmt/format.h>

namespace km {

namespace {

using Stats = KMCareer::Stats;

int32_t Roll(int32_t low, int32_t high) { return AfflictionSupport::Range(low, high); }

// Delay and duration ranges in minutes, by variant.
struct Timing
{
    int32_t delayMin, delayMax, durationMin, durationMax;
};

// Indexed by currentVariant, so the rows must follow the Poisons values: row 0 belongs to value
// 128 and row 11 to value 139.
constexpr std::array<Timing, PoisonEffect::totalVariants> kTimings = {{
    {4, 4, 3, 10},    // Nux_Vomica
    {10, 10, 20, 1000}, // Arsenic
    {0, 0, 1, 4},     // Moonseed
    {5, 10, 5, 30},   // Drothweed
    {0, 0, 2, 10},    // Somnalius
    {0, 0, 1, 2},     // Pyrrhic_Acid
    {2, 2, 5, 20},    // Magebane
    {0, 0, 1, 3},     // Thyrwort
    {2, 12, 2, 6},    // Indulcet
    {1, 4, 2, 2},     // Sursum
    {2, 12, 1, 4},    // Quaesto_Vil
    {0, 0, 5, 20},    // Aegrotat
}};

} // namespace

PoisonEffect::PoisonEffect() = default;

const char* PoisonEffect::PoisonName(Poisons poisonType)
{
    switch (poisonType)
    {
    case Poisons::Nux_Vomica: return "Nux_Vomica";
    case Poisons::Arsenic: return "Arsenic";
    case Poisons::Moonseed: return "Moonseed";
    case Poisons::Drothweed: return "Drothweed";
    case Poisons::Somnalius: return "Somnalius";
    case Poisons::Pyrrhic_Acid: return "Pyrrhic_Acid";
    case Poisons::Magebane: return "Magebane";
    case Poisons::Thyrwort: return "Thyrwort";
    case Poisons::Indulcet: return "Indulcet";
    case Poisons::Sursum: return "Sursum";
    case Poisons::Quaesto_Vil: return "Quaesto_Vil";
    case Poisons::Aegrotat: return "Aegrotat";
    default: return "None";
    }
}

std::string PoisonEffect::GetClassicPoisonEffectKey(Poisons poisonType)
{
    return std::string("Poison-") + PoisonName(poisonType);
}

const EffectProperties& PoisonEffect::Properties() const
{
    return variantProperties[static_cast<size_t>(currentVariant)].effectProperties;
}

Poisons PoisonEffect::PoisonType() const { return variantProperties[static_cast<size_t>(currentVariant)].poisonType; }

// Relies on the four drugs being neighbours in the enum, from Indulcet to Aegrotat; a value placed
// between them would count as a drug too.
bool PoisonEffect::IsDrugType() const
{
    const int32_t type = static_cast<int32_t>(PoisonType());
    return type >= static_cast<int32_t>(Poisons::Indulcet) && type <= static_cast<int32_t>(Poisons::Aegrotat);
}

void PoisonEffect::SetProperties()
{
    variantCount = totalVariants;
    for (int32_t value = startValue; value < startValue + totalVariants; ++value)
        SetVariantProperties(static_cast<Poisons>(value));
}

// The slot is the poison's value less startValue, so 131 goes to slot 3. The shared properties are
// copied as they stand now, and later changes to them don't reach the variant; its own key then
// tells it from the others.
void PoisonEffect::SetVariantProperties(Poisons poisonType)
{
    VariantProperties& variant = variantProperties[static_cast<size_t>(static_cast<int32_t>(poisonType) - startValue)];
    variant.poisonType = poisonType;
    variant.effectProperties = properties;
    variant.effectProperties.Key = GetClassicPoisonEffectKey(poisonType);
    variant.effectProperties.ShowSpellIcon = false;
}

void PoisonEffect::Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster)
{
    IncumbentEffect::Start(manager, caster);
    if (PoisonType() == Poisons::None)
        return;
    // The clock is marked at the start, so the first round counts only minutes that pass after it.
    lastMinute = AfflictionSupport::ClassicMinuteNow();
    const Timing& timing = kTimings[static_cast<size_t>(currentVariant)];
    minutesToStart = Roll(timing.delayMin, timing.delayMax);
    minutesRemaining = Roll(timing.durationMin, timing.durationMax);
    const KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    const std::string name = target && target->Entity() ? target->Entity()->Name() : std::string();
    Log::Message(fmt::format("{0} afflicted with {1}, starting in {2} minutes, lasting for {3} minutes.", name,
                             PoisonName(PoisonType()), minutesToStart, minutesRemaining));
}

// The round that finishes the poison only sets the state; CompletePoison first runs on the round
// after.
void PoisonEffect::MagicRound()
{
    if (currentState == PoisonStates::Complete)
        CompletePoison();
    else
        UpdatePoison();
}

// Catches up on all the minutes since the last call, one step each, so a jump of the clock does
// the same harm as waiting. With a delay of 4 and a duration of 3, a jump of 7 minutes gives three
// quiet steps and three harmful ones; the seventh is dropped because the poison is complete.
void PoisonEffect::UpdatePoison()
{
    if (PoisonType() == Poisons::None)
        return;
    const uint32_t now = AfflictionSupport::ClassicMinuteNow();
    // The signed difference matters if the clock is behind lastMinute: it comes out negative and
    // no step runs, where unsigned subtraction would wrap to a huge count.
    int64_t minutes = static_cast<int64_t>(now) - static_cast<int64_t>(lastMinute);
    while (minutes > 0 && minutesRemaining > 0 && currentState != PoisonStates::Complete)
    {
        IncrementPoisonEffects();
        --minutes;
    }
    lastMinute = now;
}

// The step that ends the delay also does harm, so a delay of 4 means three quiet minutes and harm
// on the fourth. Delays of 0 and 1 both act on the first step.
void PoisonEffect::IncrementPoisonEffects()
{
    if (currentState == PoisonStates::Waiting)
    {
        if (--minutesToStart > 0)
            return;
        currentState = PoisonStates::Active;
    }
    ApplyMinute();
    if (manager && manager->IsPlayerEntity())
        AfflictionSupport::ShowHUDText(youFeelSomewhatBadKey, 1.0f);
    if (--minutesRemaining <= 0)
        currentState = PoisonStates::Complete;
}

void PoisonEffect::ApplyMinute()
{
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    KorvanmereEntity* entity = target ? target->Entity().get() : nullptr;
    // Without an entity nothing is harmed, but the caller still uses up the minute.
    if (!entity)
        return;
    // Health, fatigue and magicka change on the entity at once and aren't taken back at
    // completion. Attribute changes go through ChangeStatMod, and a drug's gains there, such as
    // Sursum's Strength, are removed later.
    switch (PoisonType())
    {
    case Poisons::Nux_Vomica: entity->DecreaseHealth(Roll(2, 11)); break;
    case Poisons::Arsenic:
        entity->DecreaseHealth(2);
        ChangeStatMod(Stats::Endurance, -1);
        break;
    case Poisons::Moonseed: entity->DecreaseHealth(Roll(1, 9)); break;
    case Poisons::Drothweed:
        ChangeStatMod(Stats::Strength, -Roll(5, 9));
        ChangeStatMod(Stats::Agility, -Roll(1, 4));
        ChangeStatMod(Stats::Speed, -Roll(1, 4));
        break;
    case Poisons::Somnalius: entity->DecreaseFatigue(Roll(10, 99), true); break;
    case Poisons::Pyrrhic_Acid: entity->DecreaseHealth(Roll(1, 29)); break;
    case Poisons::Magebane:
        ChangeStatMod(Stats::Willpower, -Roll(1, 4));
        entity->DecreaseMagicka(Roll(5, 14));
        break;
    case Poisons::Thyrwort:
        ChangeStatMod(Stats::Willpower, -Roll(5, 19));
        ChangeStatMod(Stats::Personality, -Roll(10, 19));
        break;
    case Poisons::Indulcet:
        entity->DecreaseFatigue(Roll(10, 99), true);
        ChangeStatMod(Stats::Luck, Roll(4, 9));
        break;
    case Poisons::Sursum:
        ChangeStatMod(Stats::Intelligence, -Roll(10, 29));
        ChangeStatMod(Stats::Strength, Roll(5, 19));
        break;
    case Poisons::Quaesto_Vil:
        ChangeStatMod(Stats::Willpower, -Roll(1, 3));
        entity->IncreaseFatigue(Roll(5, 9), true);
        break;
    case Poisons::Aegrotat:
        ChangeStatMod(Stats::Endurance, -Roll(1, 4));
        entity->IncreaseMagicka(Roll(5, 9));
        break;
    default: break;
    }
}

// Runs on each round after completion until the attributes are healed. Gains are removed first, so
// the healing check that follows sees only the losses.
void PoisonEffect::CompletePoison()
{
    if (IsDrugType() && !positiveStatsRemoved)
        RemovePositiveStats();
    // The poison stays while its attribute damage does.
    if (AllAttributesHealed())
        CurePoison();
}

// Clears gains but keeps losses: a mod of 7 becomes 0, while one of -12 stays until healed.
void PoisonEffect::RemovePositiveStats()
{
    for (int32_t& mod : statMods)
        if (mod > 0)
            mod = 0;
    positiveStatsRemoved = true;
}

// Works from any state, so a poison still waiting can be cured before it does harm. Giving up
// incumbency keeps the ended effect from standing as the incumbent for a later dose.
void PoisonEffect::CurePoison()
{
    forcedRoundsRemaining = 0;
    minutesRemaining = 0;
    currentState = PoisonStates::Complete;
    ResignAsIncumbent();
}

nlohmann::json PoisonEffect::GetSaveData() const
{
    nlohmann::json data;
    // The save's reader accepts only records that name their type.
    data["$type"] = SaveDataTypeName;
    data["lastMinute"] = lastMinute;
    data["minutesToStart"] = minutesToStart;
    data["minutesRemaining"] = minutesRemaining;
    data["currentState"] = static_cast<int32_t>(currentState);
    data["forcedRoundsRemaining"] = forcedRoundsRemaining;
    data["positiveStatsRemoved"] = positiveStatsRemoved;
    return data;
}

void PoisonEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    // Each key that is missing keeps the field's present value, so a partial record still loads.
    lastMinute = dataIn.value("lastMinute", lastMinute);
    minutesToStart = dataIn.value("minutesToStart", minutesToStart);
    minutesRemaining = dataIn.value("minutesRemaining", minutesRemaining);
    // The number is checked before the cast, so an unknown state in the record leaves the current
    // one in place.
    const int32_t state = dataIn.value("currentState", static_cast<int32_t>(currentState));
    if (state >= 0 && state <= static_cast<int32_t>(PoisonStates::Complete))
        currentState = static_cast<PoisonStates>(state);
    forcedRoundsRemaining = dataIn.value("forcedRoundsRemaining", forcedRoundsRemaining);
    positiveStatsRemoved = dataIn.value("positiveStatsRemoved", positiveStatsRemoved);
}

} // namespace km
