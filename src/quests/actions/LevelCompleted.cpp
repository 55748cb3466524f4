/*
 * Checks the player's level against a minimum read from the action's line.
 */
#include "quests/actions/LevelCompleted.h"

#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool LevelCompleted::Configure(const std::string& source, const TextRegex& match)
{
    minLevelValue = ActionLine::IntOf(match, source, "minLevelValue");
    return true;
}

bool LevelCompleted::CheckTrigger(Task& /*caller*/)
{
    const PlayerEntity* player = PlayerEntity::Current();
    // With a minimum of 5, level 4 fails while 5 and above hold.
    return player && player->Level() >= minLevelValue;
}

} // namespace km
