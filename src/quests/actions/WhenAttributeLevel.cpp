/*
 * Resolves an attribute name once, when the line is read, and then compares the player's live
 * value of it with the minimum at each check.
 */
#include "quests/actions/WhenAttributeLevel.h"

#include "quests/actions/ActionLine.h"
#include "quests/actions/CareerNames.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool WhenAttributeLevel::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "attributeName");
    const std::optional<KMCareer::Stats> stat = CareerNames::StatOf(name);
    // Throws before either field is written, so a bad name leaves the defaults.
    if (!stat)
        throw std::runtime_error(
            fmt::format("WhenAttributeLevel: Attribute name {0} is not a known Korvanmere attribute", name));
    attribute = *stat;
    minAttributeValue = ActionLine::IntOf(match, source, "minAttributeValue");
    return true;
}

bool WhenAttributeLevel::CheckTrigger(Task& /*caller*/)
{
    const PlayerEntity* player = PlayerEntity::Current();
    // None, the state before Configure or Restore, never holds. The minimum is inclusive: for 60,
    // a value of 60 holds and 59 does not.
    return player && attribute != KMCareer::Stats::None &&
           player->Stats().GetLiveStatValue(attribute) >= minAttributeValue;
}

} // namespace km
