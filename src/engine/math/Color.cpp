/*
 * Holds the colour operations that need rounding, clamping or the comparison of Vector4.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace km {

namespace {

uint8_t ToByte(float component)
{
    // Clamping first keeps the result within a byte: 0.5 gives 127.5, which rounds to 128, and 1.7
    // gives 255.
    return static_cast<uint8_t>(RoundToEven(Mathf::Clamp01(component) * 255.0f));
}

} // namespace

Color32 Color::ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::operator==(const Color& o) const
{
    return static_cast<Vector4>(*this) == static_cast<Vector4>(o);
}

} // namespace km
