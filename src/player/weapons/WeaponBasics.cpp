/*
 * Maps a weapon type to its swing frames and its animation file, a spell element to its animation
 * file, and one concrete weapon to the name its replacement animation goes by. The lookups read
 * only constant tables and keep no state, so they can be called in any order. They differ in how
 * they fail: the two classic file lookups throw, the frame lookup falls back to the general set,
 * and the replacement lookup answers an empty string.
 */
#include "player/weapons/WeaponBasics.h"

#include <stdexcept>

namespace km {
namespace {

using A = WeaponAlignment;
using Set = WeaponBasics::AnimationSet;

constexpr WeaponAnimation Anim(int32_t record, int32_t frames, int32_t speed, A alignment, float offset)
{
    return WeaponAnimation{record, frames, speed, alignment, offset};
}

constexpr int32_t S = 10;
constexpr int32_t W = 20;

// Template indices 113 to 131: the weapons in catalogue order, then arrows.
const char* const WeaponFileNames[] = {
    "DAGGER",   "TANTO",    "STAFF",    "SHORTSWORD", "WAKAZASHI", "BROADSWORD", "SABER",
    "LONGSWORD", "KATANA",  "CLAYMORE", "DAIKATANA",  "MACE",      "FLAIL",      "WARHAMMER",
    "BATTLEAXE", "WARAXE",  "SHORTBOW", "LONGBOW",    "ARROW",
};
constexpr int32_t FirstWeaponTemplate = 113;
constexpr int32_t LastWeaponTemplate = 131;
// The artifacts' own animations, templates 121 to 130 (empty: none).
const char* const ArtifactFileNames[] = {
    "EBONYBLADE.CIF", "CHRYSALON.CIF", "", "MACEOFGRATHUNVOK.CIF", "", "VALGRUND.CIF", "", "", "", "AURVANESBOW.CIF",
};
constexpr int32_t DorezovovParameter = 6;

} // namespace

const Set WeaponBasics::GeneralWeaponAnims = {
    Anim(0, 1, S, A::Right, 0), Anim(1, 5, S, A::Right, 0), Anim(2, 5, S, A::Right, 0), Anim(3, 5, S, A::Right, 0),
    Anim(4, 5, S, A::Left, 0),  Anim(5, 5, S, A::Left, 0),  Anim(6, 5, S, A::Right, 0)};
const Set WeaponBasics::DaggerWeaponAnims = {
    Anim(0, 1, S, A::Right, 0.04f), Anim(1, 5, S, A::Right, 0), Anim(2, 5, S, A::Right, 0), Anim(3, 5, S, A::Right, 0),
    Anim(4, 5, S, A::Left, 0),      Anim(5, 5, S, A::Left, 0),  Anim(6, 5, S, A::Right, 0)};
const Set WeaponBasics::StaffWeaponAnims = {
    Anim(0, 1, S, A::Right, 0.02f), Anim(1, 5, S, A::Right, 0), Anim(2, 5, S, A::Right, 0), Anim(3, 5, S, A::Center, 0),
    Anim(4, 5, S, A::Center, 0),    Anim(5, 5, S, A::Left, 0),  Anim(6, 5, S, A::Right, 0)};
// Entries 3 to 5 do not follow the record order here: entry 3 plays record 4, entry 4 plays record
// 5 and entry 5 plays record 3. Sorting the records would show the wrong swing for those states.
const Set WeaponBasics::MagicBattleAxeWeaponAnims = {
    Anim(0, 1, S, A::Right, 0), Anim(1, 5, S, A::Right, 0), Anim(2, 5, S, A::Right, 0), Anim(4, 5, S, A::Right, 0),
    Anim(5, 5, S, A::Left, 0),  Anim(3, 5, S, A::Left, 0),  Anim(6, 5, S, A::Right, 0)};
const Set WeaponBasics::MeleeWeaponAnims = {
    Anim(0, 1, S, A::Right, 0.15f), Anim(1, 5, S, A::Center, 0), Anim(2, 5, S, A::Center, 0),
    Anim(3, 5, S, A::Center, 0),    Anim(4, 5, S, A::Center, 0), Anim(5, 5, S, A::Center, 0),
    Anim(6, 5, S, A::Center, 0)};
// Every entry uses record 0, so bow states differ only in frame count. The manager's tests for
// frames 3 and 4 rely on the seven-frame entries.
const Set WeaponBasics::BowWeaponAnims = {
    Anim(0, 1, S, A::Right, 0), Anim(0, 7, S, A::Right, 0), Anim(0, 7, S, A::Right, 0), Anim(0, 7, S, A::Right, 0),
    Anim(0, 7, S, A::Right, 0), Anim(0, 7, S, A::Right, 0), Anim(0, 4, S, A::Right, 0)};
const Set WeaponBasics::WerecreatureWeaponAnims = {
    Anim(0, 1, S, A::Center, 0.02f), Anim(1, 5, W, A::Right, 0.2f), Anim(2, 5, W, A::Right, 0),
    Anim(3, 5, W, A::Right, 0),      Anim(4, 5, W, A::Right, 0),    Anim(5, 5, W, A::Left, 0),
    Anim(6, 5, W, A::Left, 0.2f)};

// Staff and dagger share one set between their plain and magic types, while the magic battleaxe
// has its own and the plain one takes the general set. The reference points to static data, so it
// stays valid.
const Set& WeaponBasics::GetWeaponAnims(WeaponTypes weaponType)
{
    switch (weaponType)
    {
    case WeaponTypes::Staff:
    case WeaponTypes::Staff_Magic:
        return StaffWeaponAnims;
    case WeaponTypes::Dagger:
    case WeaponTypes::Dagger_Magic:
        return DaggerWeaponAnims;
    case WeaponTypes::Battleaxe_Magic:
        return MagicBattleAxeWeaponAnims;
    case WeaponTypes::Bow:
        return BowWeaponAnims;
    case WeaponTypes::Melee:
        return MeleeWeaponAnims;
    case WeaponTypes::Werecreature:
        return WerecreatureWeaponAnims;
    default:
        return GeneralWeaponAnims;
    }
}

std::string WeaponBasics::GetWeaponFilename(WeaponTypes weaponType)
{
    // The position in this list is the numeric value of WeaponTypes, so both must keep the same
    // order.
    static const char* const names[] = {
        "WEAPON04.CIF", "WEAPO104.CIF", "WEAPON01.CIF", "WEAPO101.CIF", "WEAPON02.CIF", "WEAPO102.CIF",
        "WEAPON05.CIF", "WEAPO105.CIF", "WEAPON06.CIF", "WEAPO106.CIF", "WEAPON07.CIF", "WEAPO107.CIF",
        "WEAPON08.CIF", "WEAPO108.CIF", "WEAPON09.CIF", "WEAPON10.CIF", "WEAPON11.CIF",
    };
    const int32_t index = static_cast<int32_t>(weaponType);
    // The limit is written out by hand for the 17 names above and has to change together with
    // them.
    if (index < 0 || index > 16)
        throw std::runtime_error("Unknown weapon type.");
    return names[index];
}

std::string WeaponBasics::GetMagicAnimFilename(ElementTypes elementType)
{
    switch (elementType)
    {
    case ElementTypes::Fire:
        return "FIRE00C6.CIF";
    case ElementTypes::Cold:
        return "FRST00C6.CIF";
    case ElementTypes::Poison:
        return "POIS00C6.CIF";
    case ElementTypes::Shock:
        return "SHOK00C6.CIF";
    case ElementTypes::Magic:
        return "MJIC00C6.CIF";
    default:
        throw std::runtime_error("Unsupported element type.");
    }
}

std::string WeaponBasics::GetModdedWeaponFilename(const ModdedWeapon& weapon)
{
    const int32_t t = weapon.templateIndex;
    if (t < FirstWeaponTemplate || t > LastWeaponTemplate)
        return {};
    // Ordinary weapons index the name table from 113: template 119 is entry 6, giving "SABER.CIF",
    // or "SABERMAGIC.CIF" when enchanted.
    if (!weapon.artifact)
        return std::string(WeaponFileNames[t - FirstWeaponTemplate]) + (weapon.enchanted ? "MAGIC.CIF" : ".CIF");
    if (t == 113)
        return "MORVATHRAZOR.CIF";
    if (t == 115)
    {
        // Two artifacts share template 115, and the first telling enchantment decides. A
        // non-special one ends the search at once, while a special one with a parameter other than
        // 6 is passed over. So (true, 3), (true, 6) gives "DOREZOVOV.CIF", but a leading false
        // entry gives "STAFFOFMAGLORN.CIF".
        for (const auto& [special, parameter] : weapon.enchantments)
        {
            if (!special)
                return "STAFFOFMAGLORN.CIF";
            if (parameter == DorezovovParameter)
                return "DOREZOVOV.CIF";
        }
        // Reached when the list is empty or holds only special effects with other parameters.
        return {};
    }
    if (t >= 121 && t <= 130)
        return ArtifactFileNames[t - 121];
    // Artifacts with template 114, 116 to 120 or 131 end up here.
    return {};
}

} // namespace km
