/*
 * Holds the static callbacks through which the weapons reach rules, creatures, magic and interface
 * code, and supplies a fallback for four of them. Hand, PlayerHasArrow, BowCooldown and
 * MeleeAnimTime test their hook first and otherwise give an empty hand, no arrow or a time worked
 * out from the player's Speed. The other hooks have no such wrapper here, so a caller must test
 * them before the call: invoking an empty std::function throws std::bad_function_call. A
 * registered hook stays in place for the whole program until it is replaced or Reset clears it.
 */
#include "player/weapons/WeaponServices.h"

#include "scene/GameRulesServices.h"
#include "utility/HookLedger.h"

namespace km {

// A new hook needs three entries in this file: its definition here, a line in ListHooks and a line
// in Reset.
std::function<std::optional<WeaponHandItem>(bool)> WeaponServices::HandItem;
std::function<bool()> WeaponServices::HasArrow;
std::function<std::optional<bool>()> WeaponServices::TakeArrow;
std::function<float()> WeaponServices::BowCooldownTime;
std::function<float(WeaponTypes, ItemHands)> WeaponServices::MeleeWeaponAnimTime;
std::function<int32_t()> WeaponServices::PlayerAttackVoice;
std::function<void(int32_t)> WeaponServices::DecreaseFatigue;
std::function<std::optional<WeaponStrikeResult>(const WeaponStrike&)> WeaponServices::WeaponDamage;
std::function<std::optional<float>(SceneObject&)> WeaponServices::EnemyKnockbackSpeed;
std::function<void(SceneObject&, float, const Vector3&)> WeaponServices::SetEnemyKnockback;
std::function<void(bool)> WeaponServices::LaunchArrow;
std::function<bool()> WeaponServices::HasReadySpell;
std::function<void()> WeaponServices::AbortReadySpell;
std::function<bool(FPSWeapon&)> WeaponServices::RacialOverrideWeapon;
std::function<void(int32_t)> WeaponServices::PlayUISound;
std::function<void(int32_t&, float&)> WeaponServices::HealthLostThisFrame;

std::optional<WeaponHandItem> WeaponServices::Hand(bool leftHand)
{
    // A missing hook and an empty hand both come back as nullopt, so the caller cannot tell them
    // apart.
    return HandItem ? HandItem(leftHand) : std::nullopt;
}

bool WeaponServices::PlayerHasArrow() { return HasArrow && HasArrow(); }

namespace {

// The player's live Speed, 50 without a player entity.
int32_t PlayerSpeed()
{
    const IPlayerEntity* player = GameRulesServices::Player();
    return player ? player->LiveSpeed() : 50;
}

} // namespace

// The classic cooldown: (1800 - 10 x Speed) / 980 seconds.
float WeaponServices::BowCooldown()
{
    // At Speed 50 the fallback is (1800 - 500) / 980, about 1.33 seconds. The cast comes before
    // the division, which keeps the fraction.
    return BowCooldownTime ? BowCooldownTime() : static_cast<float>(1800 - 10 * PlayerSpeed()) / 980.0f;
}

// The classic swing frame: 3 x (115 - Speed) / 980 seconds.
float WeaponServices::MeleeAnimTime(WeaponTypes weaponType, ItemHands hands)
{
    // At Speed 50 the fallback is 3 x 65 = 195, and 195 / 980 is about 0.2 seconds. It ignores the
    // weapon type and hands; only a registered hook can use them.
    return MeleeWeaponAnimTime ? MeleeWeaponAnimTime(weaponType, hands)
                               : static_cast<float>(3 * (115 - PlayerSpeed())) / 980.0f;
}

void WeaponServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("HandItem", HandItem);
    ledger.Add("HasArrow", HasArrow);
    ledger.Add("TakeArrow", TakeArrow);
    ledger.Add("BowCooldownTime", BowCooldownTime);
    ledger.Add("MeleeWeaponAnimTime", MeleeWeaponAnimTime);
    ledger.Add("PlayerAttackVoice", PlayerAttackVoice);
    ledger.Add("DecreaseFatigue", DecreaseFatigue);
    ledger.Add("WeaponDamage", WeaponDamage);
    ledger.Add("EnemyKnockbackSpeed", EnemyKnockbackSpeed);
    ledger.Add("SetEnemyKnockback", SetEnemyKnockback);
    ledger.Add("LaunchArrow", LaunchArrow);
    ledger.Add("HasReadySpell", HasReadySpell);
    ledger.Add("AbortReadySpell", AbortReadySpell);
    ledger.Add("RacialOverrideWeapon", RacialOverrideWeapon);
    ledger.Add("PlayUISound", PlayUISound);
    ledger.Add("HealthLostThisFrame", HealthLostThisFrame);
}

// Assigning nullptr destroys the stored callable and whatever it captured. A hook left out here
// would carry over to the next user of these statics.
void WeaponServices::Reset()
{
    HandItem = nullptr;
    HasArrow = nullptr;
    TakeArrow = nullptr;
    BowCooldownTime = nullptr;
    MeleeWeaponAnimTime = nullptr;
    PlayerAttackVoice = nullptr;
    DecreaseFatigue = nullptr;
    WeaponDamage = nullptr;
    EnemyKnockbackSpeed = nullptr;
    SetEnemyKnockback = nullptr;
    LaunchArrow = nullptr;
    HasReadySpell = nullptr;
    AbortReadySpell = nullptr;
    RacialOverrideWeapon = nullptr;
    PlayUISound = nullptr;
    HealthLostThisFrame = nullptr;
}

} // namespace km
