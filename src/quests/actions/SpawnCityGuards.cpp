/*
 * Reads whether the watch comes at once, then makes that one call on the current player.
 */
#include "quests/actions/SpawnCityGuards.h"

#include "rules/player/PlayerEntity.h"
#include "text/TextRegex.h"

namespace km {

bool SpawnCityGuards::Configure(const std::string& source, const TextRegex& match)
{
    // An empty first group means the plain form.
    immediateSpawn = !match.Group(source, 1).empty();
    return true;
}

void SpawnCityGuards::Update(Task& /*caller*/)
{
    if (PlayerEntity* player = PlayerEntity::Current())
        player->SpawnCityGuards(immediateSpawn);
    SetComplete();
}

} // namespace km
