#pragma once

#include "quests/actions/ClickCondition.h"
#include "quests/resources/Person.h"

namespace km {

// "clicked npc _p_ [say 1011 | say Name]" and "clicked _p_ and at least 50
// gold otherwise do _poor_": a trigger condition on a click on the quest's
// person (see ClickRule).
class ClickedNpc : public ClickCondition<ClickedNpc, Person>
{
public:
    static constexpr const char* className = "ClickedNpc";
    static constexpr const char* symbolGroup = "anNPC";
    using ClickCondition::ClickCondition;
};

} // namespace km
