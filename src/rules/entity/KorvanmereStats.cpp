/*
 * Keeps the eight attributes as named fields, adds the effects' modifiers on reading, and supplies
 * attribute values and ratings as text macros. Indexed access runs through Slot, which yields null
 * for an unknown index. A live value is limited below by 0 and above by the formula maximum plus
 * the attribute's own cap change. The macro source is built on demand, belongs to one object and
 * remembers the attribute it last printed, which the rating macro then describes.
 */
#include "rules/entity/KorvanmereStats.h"

#include "engine/Log.h"
#include "rules/RulesText.h"
#include "rules/formulas/FormulaHelper.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

// The data source refers back to its owner, so it is not copied; the new object makes its own when
// first asked.
KorvanmereStats::KorvanmereStats(const KorvanmereStats& other) : IMacroContextProvider(other)
{
    *this = other;
}

// Takes the modifiers and cap changes as well as the permanent values, unlike Copy. An existing
// data source stays in place, and it stays valid because it refers to this object, whose address
// does not change.
KorvanmereStats& KorvanmereStats::operator=(const KorvanmereStats& other)
{
    if (this == &other)
        return *this;
    Copy(other);
    mods = other.mods;
    maxMods = other.maxMods;
    return *this;
}

KorvanmereStats::~KorvanmereStats() = default;

void KorvanmereStats::SetDefaults()
{
    for (int32_t i = 0; i < Count; ++i)
        SetPermanentStatValue(i, DefaultValue);
    mods.fill(0);
    maxMods.fill(0);
}

void KorvanmereStats::Copy(const KorvanmereStats& other)
{
    for (int32_t i = 0; i < Count; ++i)
        SetPermanentStatValue(i, other.GetPermanentStatValue(i));
}

// Carries over only the permanent values, so modifiers from running effects are left behind. Use
// copy construction where they must come along.
KorvanmereStats KorvanmereStats::Clone() const
{
    KorvanmereStats clone;
    clone.Copy(*this);
    return clone;
}

void KorvanmereStats::SetPermanentFromCareer(const KMCareer* career)
{
    // Without a career the present values stay. With one, just the permanent values are replaced
    // and active modifiers go on applying to them.
    if (!career)
        return;
    Strength = career->Strength;
    Intelligence = career->Intelligence;
    Willpower = career->Willpower;
    Agility = career->Agility;
    Endurance = career->Endurance;
    Personality = career->Personality;
    Speed = career->Speed;
    Luck = career->Luck;
}

// The one place that maps an index to a field. The return type follows the constness of Self, so
// const getters cannot write through the pointer.
template <typename Self>
auto KorvanmereStats::Slot(Self& self, int32_t index) -> decltype(&self.Strength)
{
    switch (static_cast<KMCareer::Stats>(index))
    {
    case KMCareer::Stats::Strength: return &self.Strength;
    case KMCareer::Stats::Intelligence: return &self.Intelligence;
    case KMCareer::Stats::Willpower: return &self.Willpower;
    case KMCareer::Stats::Agility: return &self.Agility;
    case KMCareer::Stats::Endurance: return &self.Endurance;
    case KMCareer::Stats::Personality: return &self.Personality;
    case KMCareer::Stats::Speed: return &self.Speed;
    case KMCareer::Stats::Luck: return &self.Luck;
    default: return nullptr;
    }
}

int32_t KorvanmereStats::GetPermanentStatValue(KMCareer::Stats stat) const
{
    return GetPermanentStatValue(static_cast<int32_t>(stat));
}

int32_t KorvanmereStats::GetPermanentStatValue(int32_t index) const
{
    const int32_t* slot = Slot(*this, index);
    return slot ? *slot : 0;
}

void KorvanmereStats::SetPermanentStatValue(KMCareer::Stats stat, int32_t value)
{
    SetPermanentStatValue(static_cast<int32_t>(stat), value);
}

void KorvanmereStats::SetPermanentStatValue(int32_t index, int32_t value)
{
    if (int32_t* slot = Slot(*this, index))
        *slot = value;
}

int32_t KorvanmereStats::GetLiveStatValue(KMCareer::Stats stat) const
{
    return GetLiveStatValue(static_cast<int32_t>(stat));
}

int32_t KorvanmereStats::GetLiveStatValue(int32_t index) const
{
    const int32_t* slot = Slot(*this, index);
    if (!slot)
        return 0;
    const auto i = static_cast<size_t>(index);
    const int32_t value = *slot + mods[i];
    // A drained attribute stops at 0: 30 with a modifier of -45 sums to -15 and reads as 0. The
    // permanent value is untouched, so it shows again when the modifier goes.
    if (value < 0)
        return 0;
    // Effects can move the cap itself. If the maximum were 100, a value of 90 with a modifier of
    // 25 and a cap change of 5 would sum to 115 and be cut to 105.
    const int32_t cap = FormulaHelper::MaxStatValue() + maxMods[i];
    return static_cast<int16_t>(std::min(value, cap));
}

void KorvanmereStats::AssignMods(std::span<const int32_t> statMods, std::span<const int32_t> statMaxMods)
{
    // Both spans are checked before either is copied, so modifiers and cap changes are replaced
    // together or not at all.
    if (statMods.size() < Count || statMaxMods.size() < Count)
    {
        Log::Error(fmt::format("KorvanmereStats.AssignMods: {0} modifiers and {1} cap changes given, {2} of each "
                               "needed; the modifiers stay as they were.",
                               statMods.size(), statMaxMods.size(), Count));
        return;
    }
    std::copy_n(statMods.begin(), Count, mods.begin());
    std::copy_n(statMaxMods.begin(), Count, maxMods.begin());
}

bool KorvanmereStats::IsAllMax() const
{
    // Looks at permanent values against the plain maximum; modifiers and cap changes have no say,
    // so a temporary boost cannot make this true.
    const int32_t max = FormulaHelper::MaxStatValue();
    for (int32_t i = 0; i < Count; ++i)
        if (GetPermanentStatValue(i) != max)
            return false;
    return true;
}

MacroDataSource* KorvanmereStats::GetMacroDataSource()
{
    // Created once and then reused, so the last printed attribute survives from one macro to the
    // next. This object keeps ownership, and the returned pointer must not outlive it.
    if (!dataSource)
        dataSource = std::make_unique<StatsMacroDataSource>(*this);
    return dataSource.get();
}

bool KorvanmereStats::operator==(const KorvanmereStats& other) const
{
    // The data source takes no part in the comparison, so having printed macros does not make two
    // equal records differ.
    for (int32_t i = 0; i < Count; ++i)
        if (GetPermanentStatValue(i) != other.GetPermanentStatValue(i))
            return false;
    return mods == other.mods && maxMods == other.maxMods;
}

// ------------------------------------------------------------- data source

std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Live(KMCareer::Stats stat)
{
    // Remembered for AttributeRating, which takes no attribute of its own. An attribute macro must
    // therefore come before the rating macro in a text, and the rating describes the latest one.
    lastStat = stat;
    lastStatValue = parent->GetLiveStatValue(stat);
    return std::to_string(lastStatValue);
}

std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Str() { return Live(KMCareer::Stats::Strength); }
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Int()
{
    return Live(KMCareer::Stats::Intelligence);
}
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Wil() { return Live(KMCareer::Stats::Willpower); }
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Agi() { return Live(KMCareer::Stats::Agility); }
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::End() { return Live(KMCareer::Stats::Endurance); }
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Per()
{
    return Live(KMCareer::Stats::Personality);
}
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Spd() { return Live(KMCareer::Stats::Speed); }
std::optional<std::string> KorvanmereStats::StatsMacroDataSource::Luck() { return Live(KMCareer::Stats::Luck); }

std::optional<std::string> KorvanmereStats::StatsMacroDataSource::AttributeRating()
{
    // The last threshold stops the count: a value of 1000 or more (a raised
    // cap allows it) is rated with the highest word.
    size_t rating = 0;
    // Counts the thresholds that the value has reached. With made-up thresholds 10, 20 and 30, a
    // value of 25 passes two and gets rating 2; exactly 20 also gives 2, since reaching a
    // threshold is enough, and 9 gives 0.
    while (rating + 1 < statThresholds.size() && lastStatValue >= statThresholds[rating])
        ++rating;
    // The keys are picked by the attribute's enum value, so their order must match
    // KMCareer::Stats.
    const std::string key = statRatingKeys[static_cast<size_t>(lastStat)];
    return RulesText::Entry(key, *RulesText::List(key), rating);
}

} // namespace km
