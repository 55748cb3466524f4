// The choices of the advantage window, what each costs and which pairs
// contradict each other.
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"

#include "windows/character/creation/HardStrings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace km {

namespace {

using Keys = std::vector<const char*>;
using namespace HardStrings;

// These second-choice lists must stay in step with two other places: the key lookups that write
// the career, and the cost table where the price depends on the second key. A key unknown to the
// lookups would change no field, and one without a price would cost 0.
const Keys enemyTypeStringKeys = {animals, vorai, humanoid, undead};
const Keys weaponTypeStringKeys = {axe, bluntWeapon, handToHand, longBlade, missileWeapon, shortBlade};
const Keys effectTypeStringKeys = {toDisease, toFire, toFrost, toMagic, toParalysis, toPoison, toShock};
const Keys increasedMageryStringKeys = {intInSpellPoints15, intInSpellPoints175, intInSpellPoints2, intInSpellPoints3,
                                        intInSpellPoints};
const Keys effectEnvStringKeys = {general, inDarkness, inLight};
// The list above plus whileImmersed, which has a price just under regenerateHealth.
const Keys regenHealthStringKeys = {general, inDarkness, inLight, whileImmersed};
const Keys damageEnvStringKeys = {fromHolyPlaces, fromSunlight};
const Keys darknessPoweredStringKeys = {lowerMagicAbilityDaylight, unableToUseMagicInDaylight};
const Keys lightPoweredStringKeys = {lowerMagicAbilityDarkness, unableToUseMagicInDarkness};
const Keys armorTypeStringKeys = {chain, leather, plate};
const Keys materialStringKeys = {adamantium, voraic, dwarven, ebony, elven, iron, mithril, orcish, silver, steel};
const Keys shieldTypeStringKeys = {buckler, kiteShield, roundShield, towerShield};
// SecondaryStringKeys returns this by reference, so it must outlive the call.
const Keys noKeys;

// The first choices whose second choice does not change the price.
bool PricedByPrimaryAlone(std::string_view primary)
{
    // These must match the table rows that hold one price for several second choices. Immunity
    // with toFire is thus looked up as immunity and costs 10; if it were left out here, the joined
    // key would not be found and the cost would be 0.
    for (const char* key : {resistance, criticalWeakness, lowTolerance, expertiseIn, immunity, forbiddenWeaponry,
                            forbiddenShieldTypes, phobia})
        if (primary == key)
            return true;
    return false;
}

// The cost table: a first choice alone, or a first choice followed
// directly by its second.
const std::unordered_map<std::string, int32_t>& DifficultyDict()
{
    // The lambda fills the table on the first call, and later calls reuse it.
    static const std::unordered_map<std::string, int32_t> table = [] {
        std::unordered_map<std::string, int32_t> t;
        const auto add = [&](const char* primary, std::initializer_list<std::pair<const char*, int32_t>> costs) {
            // The keys are joined with no separator, and GetAdvDisAdjustment must build its key
            // the same way. If a joined key were added twice, emplace would keep the first price.
            for (const auto& [secondary, points] : costs)
                t.emplace(std::string(primary) + secondary, points);
        };
        // Advantages have positive prices and disadvantages negative ones, so in a sum
        // regenerateHealth with general (14) is cancelled by one criticalWeakness (-14).
        add(acuteHearing, {{"", 1}});
        add(adrenalineRush, {{"", 4}});
        add(athleticism, {{"", 4}});
        // The price varies with the enemy, so bonusToHit must stay out of PricedByPrimaryAlone.
        add(bonusToHit, {{animals, 6}, {vorai, 3}, {humanoid, 6}, {undead, 6}});
        add(expertiseIn, {{"", 2}});
        add(immunity, {{"", 10}});
        add(increasedMagery, {{intInSpellPoints, 2},
                              {intInSpellPoints15, 4},
                              {intInSpellPoints175, 6},
                              {intInSpellPoints2, 8},
                              {intInSpellPoints3, 10}});
        add(rapidHealing, {{general, 4}, {inDarkness, 3}, {inLight, 2}});
        add(regenerateHealth, {{general, 14}, {inDarkness, 10}, {inLight, 6}, {whileImmersed, 2}});
        add(resistance, {{"", 5}});
        add(spellAbsorption, {{general, 14}, {inDarkness, 12}, {inLight, 8}});
        add(criticalWeakness, {{"", -14}});
        add(damage, {{fromHolyPlaces, -6}, {fromSunlight, -10}});
        add(darknessPoweredMagery, {{lowerMagicAbilityDaylight, -7}, {unableToUseMagicInDaylight, -10}});
        add(forbiddenArmorType, {{chain, -2}, {leather, -1}, {plate, -5}});
        add(forbiddenMaterial, {{adamantium, -5},
                                {voraic, -2},
                                {dwarven, -7},
                                {ebony, -5},
                                {elven, -9},
                                {iron, -1},
                                {mithril, -6},
                                {orcish, -3},
                                {silver, -6},
                                {steel, -10}});
        add(forbiddenShieldTypes, {{"", -1}});
        add(forbiddenWeaponry, {{"", -2}});
        add(inabilityToRegen, {{"", -14}});
        add(lightPoweredMagery, {{lowerMagicAbilityDarkness, -10}, {unableToUseMagicInDarkness, -14}});
        add(lowTolerance, {{"", -5}});
        add(phobia, {{"", -4}});
        return t;
    }();
    return table;
}

} // namespace

const std::vector<const char*>& CreateCharSpecialAdvantageWindow::AdvantageStringKeys()
{
    static const Keys keys = {acuteHearing,    adrenalineRush, athleticism,      bonusToHit, expertiseIn,    immunity,
                              increasedMagery, rapidHealing,   regenerateHealth, resistance, spellAbsorption};
    return keys;
}

const std::vector<const char*>& CreateCharSpecialAdvantageWindow::DisadvantageStringKeys()
{
    static const Keys keys = {criticalWeakness,   damage,          darknessPoweredMagery, forbiddenArmorType,
                              forbiddenMaterial,  forbiddenShieldTypes, forbiddenWeaponry, inabilityToRegen,
                              lightPoweredMagery, lowTolerance,    phobia};
    return keys;
}

const std::vector<const char*>& CreateCharSpecialAdvantageWindow::SecondaryStringKeys(const std::string& primary)
{
    // The values are pointers so that several first choices can share a list, as bonusToHit and
    // phobia share the enemies. First choices that take no second, such as athleticism, are left
    // out.
    static const std::unordered_map<std::string, const Keys*> lists = {
        {bonusToHit, &enemyTypeStringKeys},
        {phobia, &enemyTypeStringKeys},
        {expertiseIn, &weaponTypeStringKeys},
        {forbiddenWeaponry, &weaponTypeStringKeys},
        {immunity, &effectTypeStringKeys},
        {resistance, &effectTypeStringKeys},
        {lowTolerance, &effectTypeStringKeys},
        {criticalWeakness, &effectTypeStringKeys},
        {increasedMagery, &increasedMageryStringKeys},
        {rapidHealing, &effectEnvStringKeys},
        {spellAbsorption, &effectEnvStringKeys},
        {regenerateHealth, &regenHealthStringKeys},
        {damage, &damageEnvStringKeys},
        {darknessPoweredMagery, &darknessPoweredStringKeys},
        {lightPoweredMagery, &lightPoweredStringKeys},
        {forbiddenArmorType, &armorTypeStringKeys},
        {forbiddenMaterial, &materialStringKeys},
        {forbiddenShieldTypes, &shieldTypeStringKeys},
    };
    const auto found = lists.find(primary);
    // Both branches name const lists that live on, so a reference is returned and nothing is
    // copied. For athleticism the caller gets the empty list.
    return found == lists.end() ? noKeys : *found->second;
}

int32_t CreateCharSpecialAdvantageWindow::GetAdvDisAdjustment(const std::string& primary, const std::string& secondary)
{
    // Resistance with toFire is looked up as resistance and costs 5; bonusToHit with vorai is
    // looked up under the joined key and costs 3.
    const std::string key = PricedByPrimaryAlone(primary) ? primary : primary + secondary;
    const auto& table = DifficultyDict();
    const auto found = table.find(key);
    // An unpriced key costs 0, for example bonusToHit while its second choice is not yet made.
    return found == table.end() ? 0 : found->second;
}

bool CreateCharSpecialAdvantageWindow::IsMatchingAdvPair(const std::string& a, const std::string& b)
{
    // The four tolerance choices exclude one another, which makes six of these pairs. The other
    // two would put opposite values into the same enemy or weapon field.
    static constexpr std::pair<std::string_view, std::string_view> pairs[] = {
        {bonusToHit, phobia},           {expertiseIn, forbiddenWeaponry},   {immunity, resistance},
        {immunity, criticalWeakness},   {immunity, lowTolerance},           {resistance, lowTolerance},
        {resistance, criticalWeakness}, {lowTolerance, criticalWeakness},
    };
    return std::any_of(std::begin(pairs), std::end(pairs), [&](const auto& pair) {
        // Each pair is listed once, so both orders are tested and the arguments can be swapped
        // freely.
        return (a == pair.first && b == pair.second) || (a == pair.second && b == pair.first);
    });
}

bool CreateCharSpecialAdvantageWindow::CannotAddAdvantage(const SpecialAdvDis& candidate, const List& list,
                                                          const List& other)
{
    const auto clashes = [&](const SpecialAdvDis& entry) {
        // Entries about different targets do not clash: resistance toFire can stand beside
        // lowTolerance toFrost.
        if (entry.secondaryStringKey != candidate.secondaryStringKey)
            return false;
        // With the same target, an exact repeat clashes, and so does a contradicting first choice
        // such as resistance against lowTolerance.
        return entry.primaryStringKey == candidate.primaryStringKey ||
               IsMatchingAdvPair(entry.primaryStringKey, candidate.primaryStringKey);
    };
    // Both lists are searched because a contradiction can lie across them, as with expertiseIn and
    // forbiddenWeaponry, or within one, as with immunity and resistance. Two empty lists accept
    // any candidate.
    return std::any_of(list.begin(), list.end(), clashes) || std::any_of(other.begin(), other.end(), clashes);
}

} // namespace km
