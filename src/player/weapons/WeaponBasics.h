#pragma once

#include "player/weapons/ElementTypes.h"
#include "player/weapons/WeaponStates.h"
#include "player/weapons/WeaponTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace km {

// Where a weapon frame sits across the bottom of the screen.
enum class WeaponAlignment : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

// One swing of a weapon file: which record plays, for how many frames, and
// where on screen. The frame time comes from the rules, not from
// FramePerSecond, which is carried only.
struct WeaponAnimation
{
    int32_t Record = 0;
    int32_t NumFrames = 0;
    int32_t FramePerSecond = 0;
    WeaponAlignment Alignment = WeaponAlignment::Right;
    // Fraction of the screen width in from the aligned edge.
    float Offset = 0.0f;
};

// The static tables behind the first-person weapon: the frame set of each
// weapon type (seven entries indexed by WeaponStates), the classic animation
// file of each weapon type and spell element, and the names a replacement
// animation of one weapon is looked for under.
class WeaponBasics
{
public:
    using AnimationSet = std::array<WeaponAnimation, 7>;

    static constexpr int32_t IdleAnimSpeed = 10;
    static constexpr int32_t StrikeDownAnimSpeed = 10;
    static constexpr int32_t StrikeDownLeftAnimSpeed = 10;
    static constexpr int32_t StrikeLeftAnimSpeed = 10;
    static constexpr int32_t StrikeRightAnimSpeed = 10;
    static constexpr int32_t StrikeDownRightAnimSpeed = 10;
    static constexpr int32_t StrikeUpAnimSpeed = 10;
    static constexpr int32_t BowAnimSpeed = 10;
    static constexpr int32_t WereStrikeAnimSpeed = 20;

    static const AnimationSet GeneralWeaponAnims;
    static const AnimationSet DaggerWeaponAnims;
    static const AnimationSet StaffWeaponAnims;
    static const AnimationSet MagicBattleAxeWeaponAnims;
    static const AnimationSet MeleeWeaponAnims;
    static const AnimationSet BowWeaponAnims;
    static const AnimationSet WerecreatureWeaponAnims;

    // The frame set of the type (a copy is the caller's to change).
    static const AnimationSet& GetWeaponAnims(WeaponTypes weaponType);
    // "WEAPON04.CIF" and the others; throws "Unknown weapon type." outside 0..16.
    static std::string GetWeaponFilename(WeaponTypes weaponType);
    // "FIRE00C6.CIF" and the others; throws "Unsupported element type." for
    // anything but the five single elements.
    static std::string GetMagicAnimFilename(ElementTypes elementType);

    // What the replacement-animation name of one weapon depends on.
    struct ModdedWeapon
    {
        int32_t templateIndex = 0;
        bool enchanted = false;
        bool artifact = false;
        // The classic enchantments in order: true for a special artifact
        // effect, with its parameter.
        std::vector<std::pair<bool, int32_t>> enchantments;
    };
    // "DAGGER.CIF", "DAGGERMAGIC.CIF", an artifact's own name, or empty.
    static std::string GetModdedWeaponFilename(const ModdedWeapon& weapon);
};

} // namespace km
