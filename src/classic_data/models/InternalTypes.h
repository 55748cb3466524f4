#pragma once

#include "engine/math/Vector3.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace km::InternalTypes {

// The vector of the face texture-coordinate solver and the corner search is
// the engine's Vector3. The operations below are the solver's own: they
// raise errors where the engine type is lenient (normalizing a zero vector,
// an index outside 0..2) and compare vectors by squared magnitude. They live
// in this namespace so that they never change what the engine's operators
// mean elsewhere.
using Vector3 = km::Vector3;

constexpr float EqualityTolerence = std::numeric_limits<float>::denorm_min();

inline constexpr Vector3 origin{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 xAxis{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 yAxis{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 zAxis{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 MinValue{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                                  std::numeric_limits<float>::lowest()};
inline constexpr Vector3 MaxValue{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::max()};
inline constexpr Vector3 Epsilon{std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::denorm_min()};

// Construction from an array of exactly three components; any other length
// throws std::invalid_argument.
Vector3 FromArray(const std::vector<float>& components);
std::vector<float> ToArray(const Vector3& v);
void SetArray(Vector3& v, const std::vector<float>& components);

// Checked component access: an index other than 0, 1 or 2 throws
// std::invalid_argument.
float GetComponent(const Vector3& v, int index);
void SetComponent(Vector3& v, int index, float value);

inline float SumComponents(const Vector3& v) { return v.x + v.y + v.z; }
inline float SumComponentSqrs(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Magnitude(const Vector3& v);
inline float Abs(const Vector3& v) { return Magnitude(v); }
// Scales the vector to the magnitude m: m < 0 throws std::out_of_range, the
// zero vector throws std::invalid_argument.
void SetMagnitude(Vector3& v, float m);

inline Vector3 CrossProduct(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float DotProduct(const Vector3& a, const Vector3& b) { return a.z * b.z + (a.x * b.x + a.y * b.y); }
inline float MixedProduct(const Vector3& a, const Vector3& b, const Vector3& c)
{
    return DotProduct(CrossProduct(a, b), c);
}

// The vector divided by its magnitude; a zero vector throws
// std::domain_error "Can not normalize a vector when it's magnitude is zero".
Vector3 Normalize(const Vector3& v);
inline void NormalizeInPlace(Vector3& v) { v = Normalize(v); }

// a × (1 - control) + b × control. Without extrapolation a control outside
// 0..1 throws std::out_of_range.
Vector3 Interpolate(const Vector3& a, const Vector3& b, float control, bool allowExtrapolation = false);
float Distance(const Vector3& a, const Vector3& b);
// Angle between the vectors in radians (zero vectors fail as in Normalize).
float Angle(const Vector3& a, const Vector3& b);

// Ordering by squared magnitude.
inline bool operator<(const Vector3& a, const Vector3& b) { return SumComponentSqrs(a) < SumComponentSqrs(b); }
inline bool operator>(const Vector3& a, const Vector3& b) { return SumComponentSqrs(a) > SumComponentSqrs(b); }
inline bool operator<=(const Vector3& a, const Vector3& b) { return SumComponentSqrs(a) <= SumComponentSqrs(b); }
inline bool operator>=(const Vector3& a, const Vector3& b) { return SumComponentSqrs(a) >= SumComponentSqrs(b); }
// Equality within EqualityTolerence in every component.
bool Equals(const Vector3& a, const Vector3& b);
int CompareTo(const Vector3& a, const Vector3& b);

inline Vector3 Max(const Vector3& a, const Vector3& b) { return a >= b ? a : b; }
inline Vector3 Min(const Vector3& a, const Vector3& b) { return a <= b ? a : b; }

// Rotations by an angle in radians about y, x and z.
Vector3 Yaw(const Vector3& v, float angle);
Vector3 Pitch(const Vector3& v, float angle);
Vector3 Roll(const Vector3& v, float angle);

inline Vector3 SqrComponents(const Vector3& v) { return {v.x * v.x, v.y * v.y, v.z * v.z}; }
Vector3 SqrtComponents(const Vector3& v);
Vector3 PowComponents(const Vector3& v, float power);

bool IsUnitVector(const Vector3& v);
inline bool IsBackFace(const Vector3& normal, const Vector3& lineOfSight) { return DotProduct(normal, lineOfSight) < 0; }
inline bool IsPerpendicular(const Vector3& a, const Vector3& b) { return DotProduct(a, b) == 0; }

int32_t GetHashCode(const Vector3& v);
// "(x, y, z)" with the components in their shortest round-trip form.
std::string ToString(const Vector3& v);
// A format starting with x, y or z formats that component alone with the rest
// of the format ("x2", "yF1"); any other format is applied to all three.
// Understood formats: F<n> (fixed, n decimals), E<n> (exponent), G (the
// default form); anything else gives the default form.
std::string ToString(const Vector3& v, std::string_view format);
std::string ToVerbString(const Vector3& v);

} // namespace km::InternalTypes
