#pragma once

namespace km {

class IActivatedPerson;

// A click on a placed person at a counter: a guild's service NPC opens the
// guild service popup, a merchant (The Merchants' social group) the shop's,
// repair shop's, tavern's or bank's popup by the building the player is
// in. False when the person serves at no counter, so the player talks to
// the person instead.
struct StaticNPCClickRouting
{
    static bool ClickStaticNPC(IActivatedPerson& person);
};

} // namespace km
