/*
 * Turns a career and a race into the localized lines of advantages and disadvantages shown for a
 * character. ClassSpecials walks the career's fields in a fixed display order and appends a line
 * for each value that has a word, then adds the race's flags. Career lines are pushed directly,
 * while race lines go through AddOnce, so the career part has to run first for repeats to be
 * dropped. Several tables depend on position: an entry's index selects either the matching field
 * or the matching bit.
 */
#include "windows/character/sheet/ClassAdvantages.h"

#include "classic_data/tables/KMCareer.h"
#include "rules/races/RaceTemplate.h"
#include "text/TextManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace km {

namespace {

using C = KMCareer;

// The TextManager instance must exist before this runs, since its result is used at once.
std::string Word(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

std::string Pair(const char* first, const char* second)
{
    return Word(first) + " " + Word(second);
}

// True when the bits of flag are all in set, so a flag of two bits needs both. The zero test
// matters because (set & 0) == 0 holds for any set, and a zero flag would otherwise always match.
bool Contains(int32_t set, int32_t flag)
{
    return flag != 0 && (set & flag) == flag;
}

// The order is a contract with two users in ClassSpecials: index i pairs with tolerances[i] of the
// career and with bit 1 << i of the race flags. "toFire" at index 3 therefore goes with
// career.Fire and race bit 8. Reordering one side alone would mislabel lines.
constexpr std::array<const char*, 7> subjects{"toParalysis", "toMagic", "toPoison", "toFire",
                                              "toFrost",     "toShock", "toDisease"};

// Returns a text key, or null for Normal and for a value outside the enum. The caller takes null
// to mean that no line is wanted.
const char* ToleranceWord(C::Tolerance tolerance)
{
    switch (tolerance)
    {
    case C::Tolerance::Immune:
        return "immunity";
    case C::Tolerance::Resistant:
        return "resistance";
    case C::Tolerance::LowTolerance:
        return "lowTolerance";
    case C::Tolerance::CriticalWeakness:
        return "criticalWeakness";
    case C::Tolerance::Normal:
        break;
    }
    return nullptr;
}

// The condition words of absorption, regeneration and healing by flag.
void ConditionLines(std::vector<std::string>& lines, const char* first, int32_t value,
                    std::initializer_list<std::pair<int32_t, const char*>> words)
{
    // The order of words sets the order of lines. With {1, 2, 4} a value of 3 gives the lines for
    // 1 and 2, and a value of 0 gives none.
    for (const auto& [flag, word] : words)
        if (Contains(value, flag))
            lines.push_back(Pair(first, word));
}

// Compares finished, localized text, so a repeat is found only if both sides built it from the
// same words. A career resistant to fire and a race with the fire resistance bit give one line,
// but a career immune to fire and that same race give two, as the texts differ.
void AddOnce(std::vector<std::string>& lines, std::string line)
{
    if (std::find(lines.begin(), lines.end(), line) == lines.end())
        lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> ClassSpecials(const KMCareer& career, const RaceTemplate& race)
{
    std::vector<std::string> lines;

    // Must list the fields in the order of subjects, because the loop below joins the two by
    // index.
    const std::array<C::Tolerance, 7> tolerances{career.Paralysis, career.Magic, career.Poison, career.Fire,
                                                 career.Frost,     career.Shock, career.Disease};
    for (size_t i = 0; i < tolerances.size(); ++i)
        if (const char* word = ToleranceWord(tolerances[i]))
            lines.push_back(Pair(word, subjects[i]));

    const std::array<std::pair<C::Proficiency, const char*>, 6> proficiencies{{
        {career.ShortBlades, "shortBlade"},
        {career.LongBlades, "longBlade"},
        {career.HandToHand, "handToHand"},
        {career.Axes, "axe"},
        {career.BluntWeapons, "bluntWeapon"},
        {career.MissileWeapons, "missileWeapon"},
    }};
    // Expert and Forbidden are the two values that have a line; other values pass silently.
    for (const auto& [proficiency, weapon] : proficiencies)
        if (proficiency == C::Proficiency::Expert)
            lines.push_back(Pair("expertiseIn", weapon));
        else if (proficiency == C::Proficiency::Forbidden)
            lines.push_back(Pair("forbiddenWeaponry", weapon));

    const std::array<std::pair<C::AttackModifier, const char*>, 4> modifiers{{
        {career.UndeadAttackModifier, "undead"},
        {career.VoraiAttackModifier, "vorai"},
        {career.HumanoidAttackModifier, "humanoid"},
        {career.AnimalsAttackModifier, "animals"},
    }};
    // As with the weapons, a modifier that is neither Bonus nor Phobia adds nothing.
    for (const auto& [modifier, foe] : modifiers)
        if (modifier == C::AttackModifier::Bonus)
            lines.push_back(Pair("bonusToHit", foe));
        else if (modifier == C::AttackModifier::Phobia)
            lines.push_back(Pair("phobia", foe));

    // The two flags are tested separately, so a career that has both gets two lines under the same
    // heading. Light-powered magery below works the same way.
    const int32_t darkness = static_cast<int32_t>(career.DarknessPoweredMagery);
    if (Contains(darkness, static_cast<int32_t>(C::DarknessMageryFlags::ReducedPowerInLight)))
        lines.push_back(Pair("darknessPoweredMagery", "lowerMagicAbilityDaylight"));
    if (Contains(darkness, static_cast<int32_t>(C::DarknessMageryFlags::UnableToCastInLight)))
        lines.push_back(Pair("darknessPoweredMagery", "unableToUseMagicInDaylight"));
    const int32_t light = static_cast<int32_t>(career.LightPoweredMagery);
    if (Contains(light, static_cast<int32_t>(C::LightMageryFlags::ReducedPowerInDarkness)))
        lines.push_back(Pair("lightPoweredMagery", "lowerMagicAbilityDarkness"));
    if (Contains(light, static_cast<int32_t>(C::LightMageryFlags::UnableToCastInDarkness)))
        lines.push_back(Pair("lightPoweredMagery", "unableToUseMagicInDarkness"));

    // The position is the bit number: iron is 1 << 0, silver 1 << 2 = 4, voraic 1 << 9 = 512. A
    // value of 5 forbids iron and silver. The shield and armour lists follow the same rule, so a
    // new entry has to sit at the index of its bit.
    constexpr std::array<const char*, 10> materials{"iron",    "steel",      "silver", "elven",  "dwarven",
                                                    "mithril", "adamantium", "ebony",  "orcish", "voraic"};
    for (size_t i = 0; i < materials.size(); ++i)
        if (Contains(static_cast<int32_t>(career.ForbiddenMaterials), 1 << i))
            lines.push_back(Pair("forbiddenMaterial", materials[i]));
    constexpr std::array<const char*, 4> shields{"buckler", "roundShield", "kiteShield", "towerShield"};
    for (size_t i = 0; i < shields.size(); ++i)
        if (Contains(static_cast<int32_t>(career.ForbiddenShields), 1 << i))
            lines.push_back(Pair("forbiddenShieldTypes", shields[i]));
    constexpr std::array<const char*, 3> armours{"leather", "chain", "plate"};
    for (size_t i = 0; i < armours.size(); ++i)
        if (Contains(static_cast<int32_t>(career.ForbiddenArmors), 1 << i))
            lines.push_back(Pair("forbiddenArmorType", armours[i]));

    // A multiplier outside the listed ones has no word and no line.
    const std::array<std::pair<C::SpellPointMultipliers, const char*>, 5> multipliers{{
        {C::SpellPointMultipliers::Times_1_00, "intInSpellPoints"},
        {C::SpellPointMultipliers::Times_1_50, "intInSpellPoints15"},
        {C::SpellPointMultipliers::Times_1_75, "intInSpellPoints175"},
        {C::SpellPointMultipliers::Times_2_00, "intInSpellPoints2"},
        {C::SpellPointMultipliers::Times_3_00, "intInSpellPoints3"},
    }};
    // Compared as a whole value, not bit by bit as in the lists above.
    for (const auto& [multiplier, word] : multipliers)
        if (career.SpellPointMultiplier == multiplier)
            lines.push_back(Pair("increasedMagery", word));

    ConditionLines(lines, "spellAbsorption", static_cast<int32_t>(career.SpellAbsorption),
                   {{1, "inLight"}, {2, "inDarkness"}, {4, "general"}});

    if (career.NoRegenSpellPoints)
        lines.push_back(Word("inabilityToRegen"));
    if (career.AcuteHearing)
        lines.push_back(Word("acuteHearing"));
    if (career.Athleticism)
        lines.push_back(Word("athleticism"));
    if (career.AdrenalineRush)
        lines.push_back(Word("adrenalineRush"));

    // Here bit 4 is "whileImmersed" and "general" moves to 8, whereas in absorption and rapid
    // healing 4 is "general". The word lists can't be shared between the three.
    ConditionLines(lines, "regenerateHealth", static_cast<int32_t>(career.Regeneration),
                   {{1, "inLight"}, {2, "inDarkness"}, {4, "whileImmersed"}, {8, "general"}});
    ConditionLines(lines, "rapidHealing", static_cast<int32_t>(career.RapidHealing),
                   {{1, "inLight"}, {2, "inDarkness"}, {4, "general"}});

    if (career.DamageFromSunlight)
        lines.push_back(Pair("damage", "fromSunlight"));
    if (career.DamageFromHolyPlaces)
        lines.push_back(Pair("damage", "fromHolyPlaces"));

    // The race keeps one bit set per kind of tolerance, where the career keeps one value per
    // subject. A subject can thus give several lines here, in the order resistance, immunity, low
    // tolerance, critical weakness.
    for (size_t i = 0; i < subjects.size(); ++i)
    {
        const int32_t flag = 1 << i;
        if (Contains(static_cast<int32_t>(race.ResistanceFlags), flag))
            AddOnce(lines, Pair("resistance", subjects[i]));
        if (Contains(static_cast<int32_t>(race.ImmunityFlags), flag))
            AddOnce(lines, Pair("immunity", subjects[i]));
        if (Contains(static_cast<int32_t>(race.LowToleranceFlags), flag))
            AddOnce(lines, Pair("lowTolerance", subjects[i]));
        if (Contains(static_cast<int32_t>(race.CriticalWeaknessFlags), flag))
            AddOnce(lines, Pair("criticalWeakness", subjects[i]));
    }

    // Uses the same text keys as the career's abilities and damage sources above, which is what
    // lets AddOnce recognise repeats. A value of 17 (1 + 16) means acute hearing and damage from
    // sunlight.
    const int32_t abilities = static_cast<int32_t>(race.SpecialAbilities);
    if (Contains(abilities, 1))
        AddOnce(lines, Word("acuteHearing"));
    if (Contains(abilities, 2))
        AddOnce(lines, Word("athleticism"));
    if (Contains(abilities, 4))
        AddOnce(lines, Word("adrenalineRush"));
    if (Contains(abilities, 8))
        AddOnce(lines, Word("inabilityToRegen"));
    if (Contains(abilities, 16))
        AddOnce(lines, Pair("damage", "fromSunlight"));
    if (Contains(abilities, 32))
        AddOnce(lines, Pair("damage", "fromHolyPlaces"));
    // May be empty when neither the career nor the race has anything to state.
    return lines;
}

} // namespace km
