// The skill chance and world roll formulas of the formula helper: locks,
// pockets, shops, stealth, climbing, pacification, intermittent spawns,
// vampire clans and temple blessings.
#include "rules/formulas/FormulaHelper.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "ui/hud/HUDServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using Skills = KMCareer::Skills;

// Keeps a percentage between 5 and 95, so that no skill makes an attempt certain or hopeless.
int32_t Chance(int32_t value)
{
    return std::clamp(value, 5, 95);
}

// Limits a share to 0 to 1; in the climbing formula it stops luck above 100 from adding more than
// its full 10 points.
float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The player's weapon is put away; until the weapons register it, it is.
bool WeaponSheathed()
{
    return HUDServices::WeaponsSheathed ? HUDServices::WeaponsSheathed() : true;
}

// Only used for the log line of the pacification roll; without a text provider the skill's number
// stands in for its name.
std::string SkillName(Skills skill)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (core && core->TextProvider())
        return core->TextProvider()->GetSkillName(skill);
    return std::to_string(static_cast<int32_t>(skill));
}

// The clan given when a region supplies none; it lies inside the range that GetVampireClan
// accepts.
constexpr int32_t kLyrevi = 153;

} // namespace

int32_t FormulaHelper::CalculateInteriorLockpickingChance(int32_t level, int32_t lockvalue, int32_t lockpickingSkill)
{
    std::function<int32_t(int32_t, int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateInteriorLockpickingChance, del))
        return del(level, lockvalue, lockpickingSkill);
    // A player level offsets one lock level: skill 40 at level 6 against lock 8 gives 40 + 30 - 40
    // = 30.
    return Chance(lockpickingSkill + 5 * level - 5 * lockvalue);
}

int32_t FormulaHelper::CalculateExteriorLockpickingChance(int32_t lockvalue, int32_t lockpickingSkill)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateExteriorLockpickingChance, del))
        return del(lockvalue, lockpickingSkill);
    // Player level does not help here, so skill 40 against lock 8 comes to 0 and is raised to 5.
    return Chance(lockpickingSkill - 5 * lockvalue);
}

int32_t FormulaHelper::CalculatePickpocketingChance(PlayerEntity& player, EnemyEntity* target)
{
    std::function<int32_t(PlayerEntity&, EnemyEntity*)> del;
    if (TryGetOverride(Catalogue::CalculatePickpocketingChance, del))
        return del(player, target);
    int32_t chance = player.Skills().GetLiveSkillValue(Skills::Pickpocket);
    // Five points for each level of difference: a level 10 player gets +15 against level 7 and
    // loses 15 against level 13. With no target the skill alone counts.
    if (target)
        chance += 5 * (player.KorvanmereEntity::Level() - target->Level());
    return Chance(chance);
}

int32_t FormulaHelper::CalculateShopliftingChance(PlayerEntity& player, int32_t shopQuality, int32_t weightAndNumItems)
{
    std::function<int32_t(PlayerEntity&, int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateShopliftingChance, del))
        return del(player, shopQuality, weightAndNumItems);
    // Here the skill is subtracted, while shop quality and the load add, so a higher result is
    // worse for the thief. Quality 10, load 5 and skill 60 give 55.
    return Chance(100 + shopQuality + weightAndNumItems - player.Skills().GetLiveSkillValue(Skills::Pickpocket));
}

int32_t FormulaHelper::CalculateStealthChance(float distanceToTarget, KorvanmereEntityBehaviour& target)
{
    std::function<int32_t(float, KorvanmereEntityBehaviour&)> del;
    if (TryGetOverride(Catalogue::CalculateStealthChance, del))
        return del(distanceToTarget, target);
    // Scene units to classic units; a quotient beyond the integers (or not a
    // number) is the most negative integer, as the classic conversion gives.
    const float classic = distanceToTarget / 0.025f;
    // The range is tested first because converting a float that does not fit an int is undefined
    // in C++. A distance of 10 becomes 400.
    const int32_t d = std::isfinite(classic) && std::fabs(classic) < 2147483520.0f
                          ? static_cast<int32_t>(classic)
                          : std::numeric_limits<int32_t>::min();
    // A target without an entity counts as stealth 0, which makes the result 0.
    const int32_t stealth = target.Entity() ? target.Entity()->Skills().GetLiveSkillValue(Skills::Stealth) : 0;
    // The product in 32 bits as the classic code keeps it (wrapping).
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(d) * static_cast<uint32_t>(stealth));
    // Divides by 512 and clears the lowest bit, so the result is always even: 400 * 50 = 20000
    // gives 39 and then 38.
    return (product >> 9) & ~1;
}

int32_t FormulaHelper::CalculateClimbingChance(PlayerEntity& player, int32_t basePercentSuccess)
{
    std::function<int32_t(PlayerEntity&, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateClimbingChance, del))
        return del(player, basePercentSuccess);
    int32_t skill = player.Skills().GetLiveSkillValue(Skills::Climbing);
    // The order matters: the race bonus is added before the doubling, and the limit comes last. A
    // Felkar with skill 20 and enhanced climbing goes to 50, then 100, then 95.
    if (player.Race() == Races::Felkar)
        skill += 30;
    if (player.IsEnhancedClimbing())
        skill *= 2;
    skill = Chance(skill);
    const float luckPart = 10.0f * Clamp01(static_cast<float>(player.Stats().LiveLuck()) * 0.01f);
    // Skill closes part of the distance between the base chance and 100, and luck adds up to 10 on
    // top. Base 70 with skill 50 and luck 50 gives 5 + 70 + 15 = 90.
    const float gap = static_cast<float>(100 - basePercentSuccess) * Clamp01(static_cast<float>(skill) * 0.01f);
    return static_cast<int32_t>(luckPart + static_cast<float>(basePercentSuccess) + gap);
}

bool FormulaHelper::CalculateEnemyPacification(PlayerEntity& player, KMCareer::Skills languageSkill)
{
    std::function<bool(PlayerEntity&, KMCareer::Skills)> del;
    if (TryGetOverride(Catalogue::CalculateEnemyPacification, del))
        return del(player, languageSkill);
    const int32_t skill = player.Skills().GetLiveSkillValue(languageSkill);
    const int32_t personality = player.Stats().LivePersonality();
    // Etiquette and Streetwise rely mostly on personality, the other languages on the skill
    // itself. Skill 50 with personality 60 gives 5 + 12 = 17 for the first two and 50 + 6 = 56 for
    // the rest.
    int32_t chance = languageSkill == Skills::Etiquette || languageSkill == Skills::Streetwise
                         ? skill / 10 + personality / 5
                         : skill + personality / 10;
    // A drawn weapon leaves the chance 35 points lower than a sheathed one.
    chance += WeaponSheathed() ? 10 : -25;
    // Both the hook and its answer are optional; if either is absent the chance stays as it is.
    if (CombatServices::ComprehendLanguagesChance)
        if (const std::optional<int32_t> comprehend = CombatServices::ComprehendLanguagesChance(player))
            chance += *comprehend;
    // The roll spans about 200 points, not 100, so a chance of 100 succeeds roughly half the time.
    // A chance of 0 or less always fails, since it must exceed the roll.
    const int32_t roll = Random::Range(0, 200);
    const bool success = chance > roll;
    Log::Message(fmt::format("Pacification {3} using {0} skill: chance= {1}  roll= {2}", SkillName(languageSkill),
                             static_cast<double>(chance), roll, success ? "success" : "failure"));
    return success;
}

int32_t FormulaHelper::RollRandomSpawn_LocationNight()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::RollRandomSpawn_LocationNight, del))
        return del();
    return Random::Range(0, 24);
}

int32_t FormulaHelper::RollRandomSpawn_WildernessDay()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::RollRandomSpawn_WildernessDay, del))
        return del();
    // The range is wider than the 24 used for both night rolls, so any single number comes up less
    // often by day.
    return Random::Range(0, 36);
}

int32_t FormulaHelper::RollRandomSpawn_WildernessNight()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::RollRandomSpawn_WildernessNight, del))
        return del();
    return Random::Range(0, 24);
}

int32_t FormulaHelper::RollRandomSpawn_Dungeon()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::RollRandomSpawn_Dungeon, del))
        return del();
    const PlayerEntity* player = PlayerEntity::Current();
    // Without a player or an active enemy alert the answer is a fixed 1 and no random number is
    // drawn.
    return player && player->EnemyAlertActive() ? Random::Range(0, 36) : 1;
}

// Takes the clan from the region's ruling faction if its vam value lies between 150 and 158. A
// missing player, a failed lookup, a value outside that range or an exception all end in the
// default clan.
int32_t FormulaHelper::GetVampireClan(int32_t regionIndex)
{
    FactionFile::FactionData faction;
    PlayerEntity* player = PlayerEntity::Current();
    try
    {
        // The order of the tests matters: the player is checked before use, and faction.vam is
        // read only after the lookup has succeeded.
        if (player && player->FactionData().GetRegionFaction(regionIndex, faction, true) && faction.vam >= 150 &&
            faction.vam <= 158)
            return faction.vam;
    }
    catch (const std::exception& error)
    {
        // A region without exactly one ruling faction has no clan of its own.
        Log::Warning(error.what());
    }
    return kLyrevi;
}

int32_t FormulaHelper::CalculateTempleBlessing(int32_t /*donationAmount*/, int32_t /*deityRep*/)
{
    return 1;
}

} // namespace km
