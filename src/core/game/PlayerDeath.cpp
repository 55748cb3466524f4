#include "core/game/PlayerDeath.h"

namespace km {

Event<PlayerDeath*>& PlayerDeath::OnPlayerDeath()
{
    static Event<PlayerDeath*> event;
    return event;
}

void PlayerDeath::ResetStatics() { OnPlayerDeath().Clear(); }

} // namespace km
