#pragma once

#include "quests/actions/ClickCondition.h"
#include "quests/resources/Foe.h"

namespace km {

// "clicked foe _f_ [say 1011 | say Name]" and "clicked foe _f_ and at least
// 50 gold otherwise do _poor_": a trigger condition on a click on the
// quest's foe (see ClickRule).
class ClickedFoe : public ClickCondition<ClickedFoe, Foe>
{
public:
    static constexpr const char* className = "ClickedFoe";
    static constexpr const char* symbolGroup = "aFoe";
    using ClickCondition::ClickCondition;
};

} // namespace km
