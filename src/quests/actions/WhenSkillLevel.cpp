/*
 * Resolves a skill name when the line is read, then compares the player's live value of that skill
 * with an inclusive minimum at each check.
 */
#include "quests/actions/WhenSkillLevel.h"

#include "quests/actions/ActionLine.h"
#include "quests/actions/CareerNames.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool WhenSkillLevel::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "skillName");
    const std::optional<KMCareer::Skills> found = CareerNames::SkillOf(name);
    // Throws before either field is written, so a bad name leaves the defaults.
    if (!found)
        throw std::runtime_error(fmt::format("SkillLevel: Skill name {0} is not a known Korvanmere skill", name));
    skill = *found;
    minSkillValue = ActionLine::IntOf(match, source, "minSkillValue");
    return true;
}

bool WhenSkillLevel::CheckTrigger(Task& /*caller*/)
{
    const int32_t index = static_cast<int32_t>(skill);
    const PlayerEntity* player = PlayerEntity::Current();
    // Restore casts whatever number was saved, so the range is tested before the skill is looked
    // up; -1 and Count itself both fail.
    return player && index >= 0 && index < static_cast<int32_t>(KMCareer::Skills::Count) &&
           player->Skills().GetLiveSkillValue(skill) >= minSkillValue;
}

} // namespace km
