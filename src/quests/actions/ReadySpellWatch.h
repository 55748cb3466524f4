#pragma once

#include "engine/Connection.h"
#include "magic/EntityEffectBundle.h"

#include <optional>

namespace km {

// What the spell watchers ("cast ... spell do", "cast ... effect do") know
// of the player's ready spell: the last one readied and not cast yet,
// followed through the player's effect manager for as long as the watch
// listens. The connections end with the watch, so no handler outlives it.
class ReadySpellWatch
{
public:
    // Listens to the player's effect manager; nothing without one.
    void Listen();
    // Stops listening and forgets the held spell, for good.
    void Stop();
    bool Listening() const { return newReadySpell.Connected(); }

    const std::optional<EntityEffectBundle>& Held() const { return lastReadySpell; }
    void Forget() { lastReadySpell.reset(); }

private:
    std::optional<EntityEffectBundle> lastReadySpell;
    Connection newReadySpell;
    Connection castReadySpell;
};

} // namespace km
