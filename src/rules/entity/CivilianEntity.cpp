/*
 * Sets the maximum health to 1 before the current health.
 */
#include "rules/entity/CivilianEntity.h"

namespace km {

void CivilianEntity::SetEntityDefaults()
{
    maxHealth = 1;
    SetHealth(1, false);
}

} // namespace km
