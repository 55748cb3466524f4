#pragma once

#include <cstdint>

namespace km {

// The kinds of entity an entity behaviour carries.
enum class EntityTypes : int32_t
{
    None = 0,
    Player = 1,
    CivilianNPC = 2,
    StaticNPC = 3,
    EnemyMonster = 4,
    EnemyClass = 5,
};

} // namespace km
