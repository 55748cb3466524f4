#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// An effect whose group and subgroup names are Internal text keys and whose
// descriptions are classic text records, as Derived::Texts() names them
// (the same shape the vital effects have).
template <class Derived, class Base>
using DescribedEffect = VitalEffect<Derived, Base>;

// The target and element masks and the stations the effect families use.
namespace effectmasks {
inline constexpr int32_t allTargets = 31;
inline constexpr int32_t allButCaster = 30;
inline constexpr int32_t allElements = 31;
inline constexpr int32_t magicOnly = 16;
} // namespace effectmasks

} // namespace km
