// The enemy trait formulas of the formula helper.
#include "rules/formulas/FormulaHelper.h"

#include "rules/entity/EnemyEntity.h"

#include <array>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using G = KMCareer::EnemyGroups;
using S = KMCareer::Skills;

// One row of kEnemyTraits. The row holds no career number of its own: its position is the career
// index, so a row added or moved in the middle shifts the traits of every career after it.
struct EnemyTraits
{
    G group;
    S language;
};

// By career index: Rat 0 to Lamia 42.
constexpr std::array<EnemyTraits, 43> kEnemyTraits{{
    {G::Animals, S::None},
    {G::Humanoid, S::Impish},
    {G::Humanoid, S::Spriggan},
    {G::Animals, S::None},
    {G::Animals, S::None},
    {G::Animals, S::None},
    {G::Animals, S::None},
    {G::Humanoid, S::Orcish},
    {G::Humanoid, S::Centaurian},
    {G::Humanoid, S::None},
    {G::Humanoid, S::Nymph},
    {G::Animals, S::None},
    {G::Humanoid, S::Orcish},
    {G::Humanoid, S::Harpy},
    {G::Humanoid, S::None},
    {G::Undead, S::None},
    {G::Humanoid, S::Giantish},
    {G::Undead, S::None},
    {G::Undead, S::None},
    {G::Undead, S::None},
    {G::Animals, S::None},
    {G::Humanoid, S::Orcish},
    {G::Humanoid, S::Giantish},
    {G::Undead, S::None},
    {G::Humanoid, S::Orcish},
    {G::Vorai, S::Voraic},
    {G::Vorai, S::Voraic},
    {G::Vorai, S::Voraic},
    {G::Undead, S::Etiquette},
    {G::Vorai, S::Voraic},
    {G::Undead, S::Etiquette},
    {G::Vorai, S::Voraic},
    {G::Undead, S::Etiquette},
    {G::Undead, S::Etiquette},
    {G::Animals, S::Dragonish},
    {G::None, S::None},
    {G::None, S::None},
    {G::None, S::None},
    {G::None, S::None},
    {G::Animals, S::None},
    {G::Animals, S::Dragonish},
    {G::Humanoid, S::Impish},
    {G::Humanoid, S::Nymph},
}};

// Bounds guard for both table lookups. An index outside 0 to 42 gives null, which the callers turn
// into None, so an unlisted career never reads past the array.
const EnemyTraits* TraitsOf(int32_t careerIndex)
{
    return careerIndex >= 0 && careerIndex < static_cast<int32_t>(kEnemyTraits.size())
               ? &kEnemyTraits[static_cast<size_t>(careerIndex)]
               : nullptr;
}

} // namespace

KMCareer::EnemyGroups FormulaHelper::GetEnemyEntityEnemyGroup(EnemyEntity& enemy)
{
    // When an override is registered, its answer is returned as it is and the table is not
    // consulted. The other formulas in this file begin the same way.
    std::function<KMCareer::EnemyGroups(EnemyEntity&)> del;
    if (TryGetOverride(Catalogue::GetEnemyEntityEnemyGroup, del))
        return del(enemy);
    const EnemyTraits* traits = TraitsOf(enemy.CareerIndex());
    return traits ? traits->group : G::None;
}

KMCareer::Skills FormulaHelper::GetEnemyEntityLanguageSkill(EnemyEntity& enemy)
{
    std::function<KMCareer::Skills(EnemyEntity&)> del;
    if (TryGetOverride(Catalogue::GetEnemyEntityLanguageSkill, del))
        return del(enemy);
    const int32_t career = enemy.CareerIndex();
    // Class enemies do not use the table for language, because their career numbers overlap the
    // monster rows. Careers 5 and 7 to 11 give Streetwise, the others Etiquette: career 6 gives
    // Etiquette, career 7 Streetwise.
    if (enemy.EntityType() == EntityTypes::EnemyClass)
        return career == 5 || (career >= 7 && career <= 11) ? S::Streetwise : S::Etiquette;
    if (career < 1)
        return S::None;
    const EnemyTraits* traits = TraitsOf(career);
    return traits ? traits->language : S::None;
}

int32_t FormulaHelper::GetEnemyEntityWeightInClassicUnits(EnemyEntity& enemy)
{
    std::function<int32_t(EnemyEntity&)> del;
    if (TryGetOverride(Catalogue::GetEnemyEntityWeightInClassicUnits, del))
        return del(enemy);
    // Four units to one unit of item weight. The cast comes after the multiplication, so quarters
    // survive and only the rest is cut: 2.3 becomes 9.2 and then 9.
    const int32_t carried = static_cast<int32_t>(enemy.Items().GetWeight() * 4.0f);
    const MobileEnemy record = enemy.MobileEnemy();
    if (enemy.EntityType() == EntityTypes::EnemyMonster)
        return carried + record.Weight;
    // Only monsters use the weight in their record. Others get a fixed body weight by gender, so a
    // non-female class enemy carrying 40 units weighs 390.
    return carried + (record.Gender == MobileEnemy::MobileGender::Female ? 240 : 350);
}

} // namespace km
