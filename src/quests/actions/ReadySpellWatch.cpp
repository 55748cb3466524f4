/*
 * Copies each spell the player readies, replacing the one held before, and drops it on the cast.
 */
#include "quests/actions/ReadySpellWatch.h"

#include "magic/EntityEffectManager.h"

namespace km {

void ReadySpellWatch::Listen()
{
    EntityEffectManager* manager = EntityEffectManager::OfPlayer();
    if (!manager)
        return;
    // Both handlers capture this, so the watch must stay at its address while connected.
    newReadySpell = manager->OnNewReadySpell().Add([this](const EntityEffectBundle& spell) { lastReadySpell = spell; });
    castReadySpell = manager->OnCastReadySpell().Add([this](const EntityEffectBundle&) { lastReadySpell.reset(); });
}

void ReadySpellWatch::Stop()
{
    newReadySpell.Disconnect();
    castReadySpell.Disconnect();
    lastReadySpell.reset();
}

} // namespace km
