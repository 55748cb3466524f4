#pragma once

#include "classic_data/tables/KMCareer.h"
#include "engine/math/Vector3.h"
#include "player/weapons/ItemHands.h"
#include "player/weapons/WeaponBasics.h"
#include "player/weapons/WeaponTypes.h"
#include "scene/readers/DyeColors.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace km {

class HookLedger;
class FPSWeapon;
class SceneObject;

// An item in one of the player's hands, as the weapons read it.
struct WeaponHandItem
{
    // The item itself, compared by identity to see a change of item.
    const void* identity = nullptr;
    // A weapon (anything else held changes nothing on screen).
    bool isWeapon = false;
    bool isShield = false;
    WeaponTypes weaponType = WeaponTypes::Melee;
    MetalTypes metalType = MetalTypes::None;
    ItemHands hands = ItemHands::Either;
    // The index of the weapon in its group (the equip delay table's index);
    // -1 for none.
    int32_t groupIndex = -1;
    // Classic sounds (SoundClips) of drawing and swinging it.
    int32_t equipSound = -1;
    int32_t swingSound = -1;
    // The skill a hit with it exercises.
    std::optional<KMCareer::Skills> skill;
    // The name under which a replacement animation of it is looked for.
    WeaponBasics::ModdedWeapon modded;
};

// A strike that landed on an object, for the damage rules.
struct WeaponStrike
{
    // The hand item that struck; none bare-handed.
    std::optional<WeaponHandItem> weapon;
    bool arrowHit = false;
    bool arrowSummoned = false;
    SceneObject* hitObject = nullptr;
    Vector3 impactPosition;
    Vector3 direction;
    // Seconds the swing had played.
    float animTime = 0.0f;
};

// How the damage rules answered a strike on an enemy.
struct WeaponStrikeResult
{
    // The object that took the blow (a spawned guard stands in for a
    // struck guard); nullptr when nothing could be struck.
    SceneObject* enemy = nullptr;
    // The blow's damage by the combat formula, which knocks back (an
    // enchanted weapon's strike payloads may change what the enemy takes).
    int32_t damage = 0;
    // The enemy's weight in classic units and whether it is a class enemy
    // (knockback).
    int32_t weight = 0;
    bool isClassEnemy = false;
    // A townsperson died outright: a murder, a miss for the skills.
    bool townPersonKilled = false;
    // The blow dealt nothing and nothing parried it aloud: the player's
    // weapon swishes through the air.
    bool swingSound = false;
};

// What the first-person weapons, the head bob and the recoil ask of the
// subsystems above them. Each registers its part at start-up. With nothing
// registered: both hands are empty (bare hands), there are no arrows (a
// readied bow sheathes with "youHaveNoArrows"), a strike on anything but the
// environment hits no enemy, the bow cooldown and the swing time are the
// classic formulas of the player entity's Speed (50 without one), fatigue
// is untouched, there is no attack grunt, no enemy is knocked back, no arrow
// flies, no spell is ready, the environment's sounds play through the
// player's own sound source, and the recoil measures the health lost from
// the player entity's health.
struct WeaponServices
{
    // --- the rules (rules) ---
    // The item in the left or right hand; none for an empty hand.
    static std::function<std::optional<WeaponHandItem>(bool leftHand)> HandItem;
    // The player carries an arrow (enchanted allowed, quest items not).
    static std::function<bool()> HasArrow;
    // Takes one arrow (conjured first); none without one, else whether it
    // was conjured.
    static std::function<std::optional<bool>()> TakeArrow;
    // Seconds between bow shots, and of one frame of a melee swing.
    static std::function<float()> BowCooldownTime;
    static std::function<float(WeaponTypes weaponType, ItemHands hands)> MeleeWeaponAnimTime;
    // The classic sound of the player's attack grunt (race, gender, -1 for none).
    static std::function<int32_t()> PlayerAttackVoice;
    // Lowers the player's fatigue by raw units.
    static std::function<void(int32_t amount)> DecreaseFatigue;
    // Resolves a strike on a hit object: town people, guards, enemy
    // entities, damage, sounds, blood and enchantments. None when the object
    // holds nothing that can be struck.
    static std::function<std::optional<WeaponStrikeResult>(const WeaponStrike& strike)> WeaponDamage;

    // --- the creatures (creatures) ---
    // The enemy motor's knockback speed (world units per second); none
    // without a motor.
    static std::function<std::optional<float>(SceneObject& enemy)> EnemyKnockbackSpeed;
    // Sets the enemy motor's knockback speed and direction.
    static std::function<void(SceneObject& enemy, float speed, const Vector3& direction)> SetEnemyKnockback;
    // Launches the arrow missile from the player (summoned: a conjured arrow).
    static std::function<void(bool summoned)> LaunchArrow;

    // --- magic ---
    // The player's effect manager holds a ready spell; aborts it.
    static std::function<bool()> HasReadySpell;
    static std::function<void()> AbortReadySpell;
    // The player's racial form changes the first-person weapon (a
    // werebeast's claws); true when it did, and the changed weapon is used.
    static std::function<bool(FPSWeapon& weapon)> RacialOverrideWeapon;

    // --- the interface (ui) ---
    // Plays a classic sound through the UI root's sound source.
    static std::function<void(int32_t clip)> PlayUISound;
    // The player's health lost this frame and as a fraction of maximum
    // health (the HUD's vitals detector).
    static std::function<void(int32_t& lost, float& percent)> HealthLostThisFrame;

    // The registered answers, or the defaults above.
    static std::optional<WeaponHandItem> Hand(bool leftHand);
    static bool PlayerHasArrow();
    static float BowCooldown();
    static float MeleeAnimTime(WeaponTypes weaponType, ItemHands hands);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
