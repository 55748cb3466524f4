/*
 * Keeps an entity's vitals within their limits, holds the state that magic effects write to it,
 * and manages its armour values, spellbook and career data. The setters for health, fatigue and
 * magicka share SetVital, which clamps, stores and raises the event at zero. The maximums are
 * worked out on demand from stored values, live attributes and effect modifiers, so they can drop
 * below a current value, which is clamped only when it is next set. Several effect setters merge
 * with what is already there by maximum, minimum or sum, so ClearConstantEffects must run before a
 * new round of effects is applied. The registry of custom careers is shared by all entities.
 */
#include "rules/entity/KorvanmereEntity.h"

#include "classic_data/files/FileProxy.h"
#include "classic_data/tables/ClassFile.h"
#include "classic_data/tables/MonsterFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/BodyParts.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace km {

namespace {

// Must equal the length of resistanceFlags and resistanceChances in the header, because
// ValidElement uses it as their bounds check.
constexpr size_t ElementCount = 5;

// Guards the resistance arrays against an enum value outside 0 to 4.
bool ValidElement(KMCareer::Elements element)
{
    // The signed cast lets a negative value be seen and rejected; it would turn into a huge index
    // if it were cast to size_t first.
    const auto index = static_cast<int32_t>(element);
    return index >= 0 && index < static_cast<int32_t>(ElementCount);
}

// True when at least one of the bits is set. HasConcealment, by contrast, needs all of them.
bool HasAny(MagicalConcealmentFlags flags, int32_t bits)
{
    return (static_cast<int32_t>(flags) & bits) != 0;
}

// The spell-point cost of a spell cast by the entity.
int32_t SpellPointCost(const EffectBundleSettings& spell, KorvanmereEntity* caster)
{
    return FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, caster,
                                                    spell.MinimumCastingCost)
        .spellPointCost;
}

// The stable sort of a spellbook by a key.
template <typename Key>
std::vector<EffectBundleSettings> SortedBy(const std::vector<EffectBundleSettings>& book, Key key)
{
    // Sorts a copy, so the caller's book keeps its order until the result is assigned. Spells with
    // equal keys stay in their earlier order.
    std::vector<EffectBundleSettings> sorted = book;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key](const EffectBundleSettings& a, const EffectBundleSettings& b) { return key(a) < key(b); });
    return sorted;
}

// One of the choices, equally likely (the engine generator).
SoundClips OneOf(std::initializer_list<SoundClips> clips)
{
    // The upper bound of the draw has to be exclusive, since an index equal to the size would read
    // past the list. The list must not be empty.
    return *(clips.begin() + Random::Range(0, static_cast<int32_t>(clips.size())));
}

} // namespace

// SetEntityDefaults is pure virtual here and cannot be called during base construction, so a new
// entity has only its field initialisers until the defaults are applied later.
KorvanmereEntity::KorvanmereEntity(KorvanmereEntityBehaviour* entityBehaviour)
    : entityBehaviour(entityBehaviour), equipTable(this)
{
    // Both handlers capture this, so the entity must stay at one address for as long as the
    // connections live.
    newGameConnection = StartGameBehaviour::OnNewGame().Add([this] { ResetEntityState(); });
    startLoadConnection = StreamingWorldServices::OnStartLoad().Add([this] { ResetEntityState(); });
}

KorvanmereEntity::~KorvanmereEntity() = default;

void KorvanmereEntity::ResetEntityState()
{
    // Effects go first because a leftover modifier would distort the maximums. With a limiter of
    // 30 still set, defaults that fill a health of 50 would stop at 30.
    ClearConstantEffects();
    SetEntityDefaults();
}

// ------------------------------------------------------------------ vitals

int32_t KorvanmereEntity::SetVital(int32_t& current, int32_t amount, int32_t maximum, bool restoreMode,
                                   Event<KorvanmereEntity&>& event, bool raise)
{
    // Restore mode skips both clamps, so a value above the maximum or below zero is stored as
    // given. Only a positive value returns here; zero or less goes on to the event.
    if (restoreMode)
    {
        current = amount;
        if (amount > 0)
            return amount;
    }
    else if (amount < 0)
    {
        // An overshoot is stored as 0: 5 health less 12 damage arrives as -7 and leaves 0.
        current = 0;
        amount = 0;
    }
    else
    {
        // Only the upper limit is needed here. With a maximum of 100, 120 becomes 100 and returns
        // at once; with a maximum of 0, any amount becomes 0 and counts as depleted.
        amount = std::min(amount, maximum);
        current = amount;
        if (amount > 0)
            return amount;
    }
    // Reached only with an amount of zero or less. It tests the new value and not a change, so
    // setting 0 again raises the event again.
    if (raise && event.Count() > 0 && !quiesce)
    {
        // The vital is stored before the event, so handlers see the new value. They may set it
        // again, and since current is a reference, the return below gives what they left.
        event.Raise(*this);
        return current;
    }
    // With the event held back, the stored amount is the answer; in restore mode that can be
    // negative.
    return amount;
}

int32_t KorvanmereEntity::SetHealth(int32_t amount, bool restoreMode)
{
    // MaxHealth already includes the limiter, so healing cannot pass it while it is in force.
    return SetVital(currentHealth, amount, MaxHealth(), restoreMode, onDeath, true);
}

int32_t KorvanmereEntity::SetFatigue(int32_t amount, bool restoreMode)
{
    // A dead entity does not become exhausted.
    return SetVital(currentFatigue, amount, MaxFatigue(), restoreMode, onExhausted, currentHealth > 0);
}

int32_t KorvanmereEntity::SetMagicka(int32_t amount, bool restoreMode)
{
    return SetVital(currentMagicka, amount, MaxMagicka(), restoreMode, onMagickaDepleted, true);
}

int32_t KorvanmereEntity::SetBreath(int32_t amount)
{
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its
    // upper bound is below its lower one.
    currentBreath = std::clamp(amount, 0, std::max(0, MaxBreath()));
    return currentBreath;
}

int32_t KorvanmereEntity::MaxHealth() const
{
    // A limiter of 0 means none. With a stored maximum of 50, a limiter of 30 gives 30 and one of
    // 60 gives 50.
    return maxHealthLimiter > 0 && maxHealthLimiter < maxHealth ? maxHealthLimiter : maxHealth;
}

float KorvanmereEntity::CurrentHealthPercent() const
{
    // A fraction and not a figure out of 100: 25 of 50 gives 0.5. It is measured against the
    // limited maximum, so a limiter raises it.
    return static_cast<float>(currentHealth) / static_cast<float>(MaxHealth());
}

int32_t KorvanmereEntity::MaxFatigue() const
{
    // In 64ths of a point: Strength 50 and Endurance 50 give 100 x 64 = 6400.
    return (stats.LiveStrength() + stats.LiveEndurance()) * FatigueMultiplier;
}

int32_t KorvanmereEntity::RawMaxMagicka() const
{
    // The player is recognised by address. For that entity the stored maxMagicka is ignored, so
    // SetMaxMagicka does not change the result.
    if (PlayersEntity() == this)
        return FormulaHelper::SpellPoints(stats.LiveIntelligence(), career.SpellPointMultiplierValue);
    return maxMagicka;
}

int32_t KorvanmereEntity::MaxMagicka() const
{
    // The modifier can be negative: a raw maximum of 20 with -30 gives 0 and not -10.
    return std::max(0, RawMaxMagicka() + maxMagickaModifier);
}

int32_t KorvanmereEntity::MaxBreath() const
{
    // Integer division drops the half: Endurance 51 gives 25.
    return stats.LiveEndurance() / 2;
}

int32_t KorvanmereEntity::DecreaseHealth(int32_t amount)
{
    // What the shield leaves replaces the amount. Even when nothing is left, SetHealth still runs
    // with the unchanged health.
    amount = RulesServices::ShieldDamage(*this, amount);
    return SetHealth(currentHealth - amount, false);
}

int32_t KorvanmereEntity::IncreaseFatigue(int32_t amount, bool assignMultiplier)
{
    // Without the flag the amount is already in 64ths. With it, 2 points become 128.
    return SetFatigue(currentFatigue + (assignMultiplier ? amount * FatigueMultiplier : amount), false);
}

int32_t KorvanmereEntity::DecreaseFatigue(int32_t amount, bool assignMultiplier)
{
    return SetFatigue(currentFatigue - (assignMultiplier ? amount * FatigueMultiplier : amount), false);
}

void KorvanmereEntity::FillVitalSigns()
{
    // Writes the fields directly, so neither the events nor a subclass's overridden setters run.
    // The maximums are the current ones, with limiter and modifier applied.
    currentHealth = MaxHealth();
    currentFatigue = MaxFatigue();
    currentMagicka = MaxMagicka();
}

void KorvanmereEntity::RaiseOnDeathEvent()
{
    // Raises the event without touching or testing health, so the caller decides when it is due.
    if (onDeath.Count() > 0 && !quiesce)
        onDeath.Raise(*this);
}

void KorvanmereEntity::RaiseOnExhaustedEvent()
{
    if (onExhausted.Count() > 0 && !quiesce)
        onExhausted.Raise(*this);
}

void KorvanmereEntity::RaiseOnMagickaDepletedEvent()
{
    if (onMagickaDepleted.Count() > 0 && !quiesce)
        onMagickaDepleted.Raise(*this);
}

// ------------------------------------------------------------------ derived values

int32_t KorvanmereEntity::DamageModifier() const
{
    return FormulaHelper::DamageModifier(stats.LiveStrength());
}

int32_t KorvanmereEntity::MagicResist() const
{
    return FormulaHelper::MagicResist(stats.LiveWillpower());
}

int32_t KorvanmereEntity::ToHitModifier() const
{
    return FormulaHelper::ToHitModifier(stats.LiveAgility());
}

int32_t KorvanmereEntity::HitPointsModifier() const
{
    return FormulaHelper::HitPointsModifier(stats.LiveEndurance());
}

int32_t KorvanmereEntity::HealingRateModifier() const
{
    return FormulaHelper::HealingRateModifier(stats.LiveEndurance());
}

int32_t KorvanmereEntity::MaxEncumbrance() const
{
    const int32_t encumbrance = FormulaHelper::MaxEncumbrance(stats.LiveStrength());
    // The bonus is truncated to a whole number: 150 with a multiplier of 0.25 gives 150 + 37 =
    // 187.
    if (increasedWeightAllowanceMultiplier > 0.0f)
        return encumbrance +
               static_cast<int32_t>(increasedWeightAllowanceMultiplier * static_cast<float>(encumbrance));
    return encumbrance;
}

// ------------------------------------------------------------------ effects

void KorvanmereEntity::ClearConstantEffects()
{
    // These are the neutral values that the merging setters start from. Current vitals are not
    // touched, so health that a limiter brought down does not come back when the limiter is
    // cleared.
    isParalyzed = false;
    isImmuneToParalysis = false;
    isImmuneToDisease = false;
    isSilenced = false;
    isWaterWalking = false;
    isWaterBreathing = false;
    concealmentFlags = km::MagicalConcealmentFlags::None;
    isEnhancedClimbing = false;
    isEnhancedJumping = false;
    isSlowFalling = false;
    isAbsorbingSpells = false;
    maxMagickaModifier = 0;
    maxHealthLimiter = 0;
    increasedArmorValueModifier = 0;
    decreasedArmorValueModifier = 0;
    chanceToHitModifier = 0;
    increasedWeightAllowanceMultiplier = 0.0f;
    improvedAcuteHearing = false;
    improvedAthleticism = false;
    improvedAdrenalineRush = false;
    resistanceFlags.fill(false);
    resistanceChances.fill(0);
}

bool KorvanmereEntity::IsInvisible() const
{
    // Each kind has two neighbouring bits, normal power and then true power, so either one is
    // enough.
    return HasAny(concealmentFlags, 1 | 2);
}

bool KorvanmereEntity::IsBlending() const
{
    return HasAny(concealmentFlags, 4 | 8);
}

bool KorvanmereEntity::IsAShade() const
{
    return HasAny(concealmentFlags, 16 | 32);
}

bool KorvanmereEntity::IsMagicallyConcealedNormalPower() const
{
    // These are the three normal-power bits, 21 in all; the true-power bits make 42. An entity can
    // have both powers at once through different effects.
    return HasAny(concealmentFlags, 1 | 4 | 16);
}

bool KorvanmereEntity::IsMagicallyConcealedTruePower() const
{
    return HasAny(concealmentFlags, 2 | 8 | 32);
}

bool KorvanmereEntity::HasConcealment(km::MagicalConcealmentFlags flags) const
{
    const auto wanted = static_cast<int32_t>(flags);
    // Every wanted bit must be present. Flags of 5 (1 + 4) satisfy 4 but not 6 (2 + 4). Asking for
    // None is always true.
    return (static_cast<int32_t>(concealmentFlags) & wanted) == wanted;
}

void KorvanmereEntity::SetIncreasedWeightAllowanceMultiplier(float amount)
{
    // Effects do not add up: 0.25 followed by 0.1 stays 0.25. The cleared value is 0, so a
    // negative amount has no effect.
    increasedWeightAllowanceMultiplier = std::max(increasedWeightAllowanceMultiplier, amount);
}

void KorvanmereEntity::SetIncreasedArmorValueModifier(int32_t amount)
{
    // Starting from the cleared 0, -5 followed by -3 stays -5, and a positive amount is ignored.
    increasedArmorValueModifier = std::min(increasedArmorValueModifier, amount);
}

void KorvanmereEntity::SetMaxHealthLimiter(int32_t amount)
{
    // The first limiter is taken as it is, and later ones only when lower: 40, then 30, then 50
    // leaves 30.
    if ((amount > 0 && amount < maxHealthLimiter) || maxHealthLimiter < 1)
        maxHealthLimiter = amount;
    // Lowering the maximum does not change the stored health, so it is brought down here. Going
    // through SetHealth keeps subclass overrides and the death event in play.
    if (amount < currentHealth)
        SetHealth(amount, false);
}

void KorvanmereEntity::SetResistanceFlag(KMCareer::Elements element, bool value)
{
    if (ValidElement(element))
        resistanceFlags[static_cast<size_t>(element)] = value;
}

bool KorvanmereEntity::HasResistanceFlag(KMCareer::Elements element) const
{
    return ValidElement(element) && resistanceFlags[static_cast<size_t>(element)];
}

int32_t KorvanmereEntity::GetResistanceChance(KMCareer::Elements element) const
{
    return ValidElement(element) ? resistanceChances[static_cast<size_t>(element)] : 0;
}

void KorvanmereEntity::RaiseResistanceChance(KMCareer::Elements element, int32_t value)
{
    // Chances from several effects add up, 30 and 20 giving 50, with no cap applied here.
    if (ValidElement(element))
        resistanceChances[static_cast<size_t>(element)] += value;
}

// ------------------------------------------------------------------ career skills

std::vector<KMCareer::Skills> KorvanmereEntity::GetPrimarySkills() const
{
    return {career.PrimarySkill1, career.PrimarySkill2, career.PrimarySkill3};
}

std::vector<KMCareer::Skills> KorvanmereEntity::GetMajorSkills() const
{
    return {career.MajorSkill1, career.MajorSkill2, career.MajorSkill3};
}

std::vector<KMCareer::Skills> KorvanmereEntity::GetMinorSkills() const
{
    return {career.MinorSkill1, career.MinorSkill2, career.MinorSkill3,
            career.MinorSkill4, career.MinorSkill5, career.MinorSkill6};
}

std::vector<KMCareer::Skills> KorvanmereEntity::GetMiscSkills() const
{
    // This local list hides the member of the same name for the rest of the method. It gathers all
    // twelve career skills.
    std::vector<KMCareer::Skills> career = GetPrimarySkills();
    for (const auto& list : {GetMajorSkills(), GetMinorSkills()})
        career.insert(career.end(), list.begin(), list.end());
    std::vector<KMCareer::Skills> misc;
    // Walking the skill numbers upward gives the ascending order, whatever order the career lists
    // them in.
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
    {
        const auto skill = static_cast<KMCareer::Skills>(i);
        if (std::find(career.begin(), career.end(), skill) == career.end())
            misc.push_back(skill);
    }
    return misc;
}

// ------------------------------------------------------------------ armour

void KorvanmereEntity::UpdateEquippedArmorValues(const KorvanmereCoreItem& armor, bool equipping)
{
    const ItemGroups group = armor.ItemGroup();
    const int32_t kind = armor.TemplateIndex();
    // Template numbers have meaning only within their item group, so footwear is tested separately
    // against the men's and the women's enum. Other clothing leaves the armour values alone.
    const bool counted =
        group == ItemGroups::Armor ||
        (group == ItemGroups::MensClothing &&
         (kind == static_cast<int32_t>(MensClothing::Shoes) || kind == static_cast<int32_t>(MensClothing::Tall_Boots) ||
          kind == static_cast<int32_t>(MensClothing::Boots))) ||
        (group == ItemGroups::WomensClothing &&
         (kind == static_cast<int32_t>(WomensClothing::Shoes) ||
          kind == static_cast<int32_t>(WomensClothing::Tall_boots) ||
          kind == static_cast<int32_t>(WomensClothing::Boots)));
    if (!counted)
        return;
    // Equipping subtracts and unequipping adds, so each call to equip needs one matching call to
    // unequip with the same amount.
    const auto change = [&](BodyParts part, int32_t amount) {
        int8_t& value = armorValues[static_cast<size_t>(part)];
        // Unsigned 8-bit arithmetic wraps, which keeps the two directions exact inverses. Taking
        // 15 from 100 stores 85 and adding it gives 100; taking 15 from -120 wraps to 121, and
        // adding it returns to -120.
        const auto delta = static_cast<uint8_t>(amount);
        value = static_cast<int8_t>(equipping ? static_cast<uint8_t>(static_cast<uint8_t>(value) - delta)
                                              : static_cast<uint8_t>(static_cast<uint8_t>(value) + delta));
    };
    // A shield covers several parts, so it is handled before the lookup below, which yields a
    // single part from the equip slot.
    if (armor.IsShield())
    {
        const int32_t shieldValue = armor.GetShieldArmorValue();
        for (const BodyParts part : armor.GetShieldProtectedBodyParts())
            change(part, shieldValue * 5);
        return;
    }
    const BodyParts part = KorvanmereCoreItem::GetBodyPartForEquipSlot(equipTable.GetEquipSlot(armor));
    // None is no index into armorValues, so a slot without a body part must stop here.
    if (part == BodyParts::None)
        return;
    // A material value of 3 moves the part by 15 points.
    change(part, armor.GetMaterialArmorValue() * 5);
}

// ------------------------------------------------------------------ spellbook

bool KorvanmereEntity::GetSpell(int32_t index, EffectBundleSettings& spell) const
{
    if (index < 0 || index >= SpellbookCount())
    {
        // Overwrites the caller's record, so a failed lookup cannot leave an earlier spell in it.
        spell = EffectBundleSettings();
        return false;
    }
    spell = spellbook[static_cast<size_t>(index)];
    return true;
}

void KorvanmereEntity::SetSpell(int32_t index, const EffectBundleSettings& spell)
{
    if (index >= 0 && index < SpellbookCount())
        spellbook[static_cast<size_t>(index)] = spell;
}

void KorvanmereEntity::DeleteSpell(int32_t index)
{
    // Later spells move down by one, so indexes held by callers past this point then refer to
    // different spells.
    if (index >= 0 && index < SpellbookCount())
        spellbook.erase(spellbook.begin() + index);
}

void KorvanmereEntity::DeleteTaggedSpells(const std::string& tag)
{
    std::erase_if(spellbook, [&tag](const EffectBundleSettings& spell) { return spell.Tag == tag; });
}

void KorvanmereEntity::SwapSpells(int32_t indexA, int32_t indexB)
{
    if (indexA < 0 || indexB < 0 || indexA == indexB || indexA >= SpellbookCount() || indexB >= SpellbookCount())
        return;
    std::swap(spellbook[static_cast<size_t>(indexA)], spellbook[static_cast<size_t>(indexB)]);
}

void KorvanmereEntity::SortSpellsAlpha()
{
    // Names compare by character value, so capitals come before small letters: "Zap" sorts ahead
    // of "aid". The key returns a reference to avoid copying a string in each comparison.
    std::vector<EffectBundleSettings> sorted =
        SortedBy(spellbook, [](const EffectBundleSettings& spell) -> const std::string& { return spell.Name; });
    if (sorted.size() == spellbook.size())
        spellbook = std::move(sorted);
}

void KorvanmereEntity::SortSpellsPointCost()
{
    // The cost is computed during the comparisons with this entity as caster and is not stored, so
    // the order is not renewed when costs change later.
    std::vector<EffectBundleSettings> sorted =
        SortedBy(spellbook, [this](const EffectBundleSettings& spell) { return SpellPointCost(spell, this); });
    if (sorted.size() == spellbook.size())
        spellbook = std::move(sorted);
}

void KorvanmereEntity::DeserializeSpellbook(std::vector<EffectBundleSettings>* otherSpellbook)
{
    // The book is emptied first, so a null or empty source clears it. The source must be a
    // different vector, or its spells would be lost here.
    spellbook.clear();
    if (!otherSpellbook || otherSpellbook->empty())
        return;
    // Updates the caller's records in place before they are copied. Only a spell with no icon key
    // and icon index 0 takes the classic index; an icon already chosen is kept.
    for (EffectBundleSettings& spell : *otherSpellbook)
        if (spell.Icon.key.empty() && spell.Icon.index == 0)
            spell.Icon.index = spell.IconIndex;
    spellbook = *otherSpellbook;
}

// ------------------------------------------------------------------ careers

std::map<int32_t, KMCareer>& KorvanmereEntity::CustomCareerTemplates()
{
    // Built on the first call and shared from then on. Callers get the map itself, so their
    // changes are seen by every later lookup.
    static std::map<int32_t, KMCareer> templates;
    return templates;
}

std::optional<KMCareer> KorvanmereEntity::GetClassCareerTemplate(ClassCareers career)
{
    // The number is padded to two digits: career 5 reads CLASS05.CFG.
    const std::filesystem::path path = std::filesystem::path(KorvanmereCore::Instance()->Vessa2Path()) /
                                       fmt::format("CLASS{0:02}.CFG", static_cast<int32_t>(career));
    ClassFile file;
    try
    {
        // A load that returns false and one that throws a standard exception both end as no
        // career, so callers need only test the optional.
        if (!file.Load(path.string(), FileUsage::UseMemory, true))
            return std::nullopt;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    return file.Career();
}

std::optional<KMCareer> KorvanmereEntity::GetMonsterCareerTemplate(MonsterCareers career)
{
    const std::filesystem::path path =
        std::filesystem::path(KorvanmereCore::Instance()->Vessa2Path()) / MonsterFile::Filename();
    MonsterFile file;
    // Unlike the class file, a failed load here throws, and exceptions from Load itself also pass
    // through to the caller.
    if (!file.Load(path.string(), FileUsage::UseMemory, true))
        throw std::runtime_error(std::string("Could not load ") + MonsterFile::Filename());
    return file.GetMonsterClass(static_cast<int32_t>(career));
}

void KorvanmereEntity::RegisterCustomCareerTemplate(int32_t enemyId, KMCareer career)
{
    // A second registration under the same id replaces the first.
    CustomCareerTemplates()[enemyId] = std::move(career);
}

std::optional<KMCareer> KorvanmereEntity::GetCustomCareerTemplate(int32_t enemyId)
{
    const auto found = CustomCareerTemplates().find(enemyId);
    if (found == CustomCareerTemplates().end())
        return std::nullopt;
    // Returns a copy, so changing it leaves the registered career as it was.
    return found->second;
}

// ------------------------------------------------------------------ sounds

SoundClips KorvanmereEntity::GetRaceGenderAttackSound(Races race, Genders gender, bool isPlayerAttack)
{
    // The racial form is asked first, for player attacks only and for either gender. An unset hook
    // or an empty answer falls through to the race's own sounds.
    if (isPlayerAttack && RulesServices::RacialOverrideAttackSound)
        if (const std::optional<SoundClips> own = RulesServices::RacialOverrideAttackSound())
            return *own;
    const auto number = static_cast<int32_t>(race);
    // Male clips lie three apart in race order: race 1 gives 390, race 3 gives 396 and race 8
    // gives 411. The range check keeps other race numbers from landing on unrelated clips, so the
    // order of both enums matters.
    if (gender == Genders::Male)
        return number >= 1 && number <= 8 ? static_cast<SoundClips>(390 + 3 * (number - 1)) : SoundClips::None;
    // Female clips follow no such spacing and are shared between races, so a clip's name need not
    // match the race that uses it.
    switch (race)
    {
    case Races::Zizaru:
    case Races::Qasirin:
    case Races::Vardan:
        return OneOf({SoundClips::ZizaruFemalePain1, SoundClips::ZizaruFemalePain2, SoundClips::DarkElfFemalePain2});
    case Races::DarkElf:
    case Races::HighElf:
    case Races::WoodElf: return OneOf({SoundClips::HighElfFemalePain1, SoundClips::HighElfFemalePain2});
    case Races::Felkar: return OneOf({SoundClips::FelkarFemalePain1, SoundClips::FelkarFemalePain2});
    case Races::Sauren: return OneOf({SoundClips::SaurenFemalePain1, SoundClips::SaurenFemalePain2});
    default: return SoundClips::None;
    }
}

SoundClips KorvanmereEntity::GetRaceGenderPainSound(Races race, Genders gender, bool heavyDamage)
{
    const auto number = static_cast<int32_t>(race);
    // The clip right after the attack clip of the same race, from 391 for race 1 to 412 for race
    // 8. Heavy damage makes no difference for males.
    if (gender == Genders::Male)
        return number >= 1 && number <= 8 ? static_cast<SoundClips>(391 + 3 * (number - 1)) : SoundClips::None;
    switch (race)
    {
    case Races::Zizaru:
    case Races::Qasirin:
    case Races::Vardan:
    case Races::DarkElf:
    case Races::HighElf:
    case Races::Sauren:
        // Heavy damage has one fixed clip, and only the light cry makes a random draw.
        return heavyDamage ? SoundClips::VardanFemalePain2
                           : OneOf({SoundClips::QasirinFemalePain1, SoundClips::DarkElfFemalePain1});
    case Races::WoodElf:
    // Both cries are fixed for these two races, so no random number is used.
    case Races::Felkar: return heavyDamage ? SoundClips::WoodElfFemalePain2 : SoundClips::WoodElfFemalePain1;
    default: return SoundClips::None;
    }
}

KorvanmereEntity* KorvanmereEntity::PlayersEntity()
{
    return PlayerEntity::Current();
}

void KorvanmereEntity::ResetStatics()
{
    // Empties the shared map in place, so references to the map itself stay valid, but those to
    // careers inside it do not.
    CustomCareerTemplates().clear();
}

} // namespace km
