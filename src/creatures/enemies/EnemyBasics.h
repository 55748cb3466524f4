#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "scene/factory/MobileEnemy.h"
#include "scene/mobiles/MobileAnimation.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

// What an enemy is drawn to and made of (the record's Affinity).
enum class MobileAffinity : int32_t
{
    None = 0,
    Daylight = 1,
    Darkness = 2,
    Undead = 3,
    Animal = 4,
    Vorai = 5,
    Golem = 6,
    Water = 7,
    Human = 8,
};

// The record's CombatFlags bits.
enum class MobileCombatFlags : int32_t
{
    Ranged = 1,
    Spells = 2,
};

// The static catalogue of every enemy: the 43 creature kinds (ids 0 to 42)
// and the 19 class enemies (128 to 146), their animation sets and frame
// rates. Built on first use and read-only afterwards; callers copy records
// out. Main thread only (the first use builds the table).
class EnemyBasics
{
public:
    // --- frame rates ---
    static constexpr int32_t MoveAnimSpeed = 6;
    static constexpr int32_t FlyAnimSpeed = 10;
    static constexpr int32_t PrimaryAttackAnimSpeed = 10;
    static constexpr int32_t HurtAnimSpeed = 4;
    static constexpr int32_t IdleAnimSpeed = 4;
    static constexpr int32_t RangedAttack1AnimSpeed = 10;
    static constexpr int32_t RangedAttack2AnimSpeed = 10;

    // The 62 records in table order (ids 0 to 42, then 128 to 146).
    static const std::vector<MobileEnemy>& Enemies();

    // A new dictionary from id to a copy of each record, in table order.
    static std::unordered_map<int32_t, MobileEnemy> BuildEnemyDict();

    // The first record of the id (true), else an all-zero record (false).
    static bool GetEnemy(MobileTypes enemyType, MobileEnemy& mobileEnemyOut);
    // The first record whose localized name equals the name, ignoring
    // ASCII case; else an all-zero record (false).
    static bool GetEnemy(const std::string& name, MobileEnemy& mobileEnemyOut);

    // A record whose every field is zero or empty.
    static MobileEnemy ZeroRecord();

    // The corpse texture key (archive x 65536 + record) and back.
    static int32_t CorpseTexture(int32_t archive, int32_t record);
    static void ReverseCorpseTexture(int32_t corpseTexture, int32_t& archive, int32_t& record);

    // Fills the scene's shared animation sets (EnemyAnimationSets) from
    // the tables; done again after their reset.
    static void FillAnimationSets();
};

} // namespace km
