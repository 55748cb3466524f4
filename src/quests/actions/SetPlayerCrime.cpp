/*
 * Turns the crime named on a quest line into an enum value when the line is parsed, and later
 * marks the current player with it.
 */
#include "quests/actions/SetPlayerCrime.h"

#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool SetPlayerCrime::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "crime");
    for (size_t i = 0; i < CrimeNames.size(); ++i)
        if (name == CrimeNames[i])
        {
            // The index becomes the enum value, so CrimeNames must stay in the order of Crimes.
            playerCrime = static_cast<Crimes>(i);
            return true;
        }
    throw std::runtime_error(
        fmt::format("SetPlayerCrime: Crime {0} is not a known crime from PlayerEntity.Crimes enum.", name));
}

void SetPlayerCrime::Update(Task& /*caller*/)
{
    if (PlayerEntity* player = PlayerEntity::Current())
        player->SetCrimeCommitted(playerCrime);
    // Completes even without a player, so nothing is retried.
    SetComplete();
}

} // namespace km
