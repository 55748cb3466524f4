/*
 * Adds a signed amount to the player's legal reputation in the current region, then completes even
 * if nothing could be changed.
 */
#include "quests/actions/LegalRepute.h"

#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

#include <algorithm>
#include <limits>

namespace km {

bool LegalRepute::Configure(const std::string& source, const TextRegex& match)
{
    amount = ActionLine::IntOf(match, source, "amount");
    return true;
}

void LegalRepute::Update(Task& /*caller*/)
{
    if (PlayerEntity* player = PlayerEntity::Current())
    {
        const int32_t region = player->CurrentRegionIndex();
        // An index outside RegionData() skips the change.
        if (region >= 0 && region < static_cast<int32_t>(player->RegionData().size()))
        {
            int16_t& legalRep = player->RegionData()[static_cast<size_t>(region)].LegalRep;
            // The wider sum cannot overflow: 0 + 70000 is stored as 32767, where a plain narrowing
            // would give 4464. The player's own clamp then narrows the range further.
            const int64_t sum = static_cast<int64_t>(legalRep) + amount;
            legalRep = static_cast<int16_t>(std::clamp<int64_t>(sum, std::numeric_limits<int16_t>::min(),
                                                                std::numeric_limits<int16_t>::max()));
        }
        player->ClampLegalReputations();
    }
    SetComplete();
}

} // namespace km
