#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace km::InternalTypes {

// The double-precision vector of the face texture-coordinate solver and the
// model reader's corner search. Their in-plane coordinates are truncated to
// integers, so they must be computed in double: in float a coordinate of
// 1600 can come out as 1599.99988 and truncate one texel short. The mesh
// itself is written in float from the integer points, not from this type.
//
// Operations raise errors where a lenient vector would not: normalizing a
// zero vector, an index outside 0..2, an array that is not three long.
// Vectors order by squared magnitude and are equal when every component
// differs by at most EqualityTolerence.
struct Vector3
{
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Exactly three components; any other length throws std::invalid_argument.
    explicit Vector3(const std::vector<double>& xyz);

    static const Vector3 origin;
    static const Vector3 xAxis;
    static const Vector3 yAxis;
    static const Vector3 zAxis;
    static const Vector3 MinValue;
    static const Vector3 MaxValue;
    // The smallest positive double in each component.
    static const Vector3 Epsilon;
    static constexpr double EqualityTolerence = std::numeric_limits<double>::denorm_min();

    double X() const { return x; }
    double Y() const { return y; }
    double Z() const { return z; }
    void SetX(double value) { x = value; }
    void SetY(double value) { y = value; }
    void SetZ(double value) { z = value; }

    std::vector<double> Array() const { return {x, y, z}; }
    // Throws std::invalid_argument unless the array holds exactly three components.
    void SetArray(const std::vector<double>& xyz);

    // 0, 1, 2 are x, y, z; any other index throws std::invalid_argument.
    double& operator[](int index);
    double operator[](int index) const;

    // The length, also for components whose squares overflow a double.
    double Magnitude() const;
    // Scales to the magnitude m: m < 0 throws std::out_of_range, the zero
    // vector std::invalid_argument.
    void SetMagnitude(double m);

    // --- operations on two vectors, and their forms on this vector ---

    static Vector3 CrossProduct(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static double DotProduct(const Vector3& a, const Vector3& b) { return a.z * b.z + (a.x * b.x + a.y * b.y); }
    static double MixedProduct(const Vector3& a, const Vector3& b, const Vector3& c)
    {
        return DotProduct(CrossProduct(a, b), c);
    }
    // The vector divided by its magnitude; a zero vector throws std::domain_error
    // "Can not normalize a vector when it's magnitude is zero".
    static Vector3 Normalize(const Vector3& v);
    // a × (1 - control) + b × control. Without extrapolation a control outside
    // 0..1 throws std::out_of_range.
    static Vector3 Interpolate(const Vector3& a, const Vector3& b, double control, bool allowExtrapolation = false);
    static double Distance(const Vector3& a, const Vector3& b);
    // In radians; zero vectors fail as in Normalize.
    static double Angle(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b) { return a >= b ? a : b; }
    static Vector3 Min(const Vector3& a, const Vector3& b) { return a <= b ? a : b; }
    // Rotations by an angle in radians about y, x and z.
    static Vector3 Yaw(const Vector3& v, double angle);
    static Vector3 Pitch(const Vector3& v, double angle);
    static Vector3 Roll(const Vector3& v, double angle);
    static double Abs(const Vector3& v) { return v.Magnitude(); }
    static double SumComponents(const Vector3& v) { return v.x + v.y + v.z; }
    static double SumComponentSqrs(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static Vector3 SqrComponents(const Vector3& v) { return {v.x * v.x, v.y * v.y, v.z * v.z}; }
    static Vector3 SqrtComponents(const Vector3& v);
    static Vector3 PowComponents(const Vector3& v, double power);
    static bool IsUnitVector(const Vector3& v);
    static bool IsBackFace(const Vector3& normal, const Vector3& lineOfSight)
    {
        return DotProduct(normal, lineOfSight) < 0;
    }
    static bool IsPerpendicular(const Vector3& a, const Vector3& b) { return DotProduct(a, b) == 0; }

    Vector3 CrossProduct(const Vector3& other) const { return CrossProduct(*this, other); }
    double DotProduct(const Vector3& other) const { return DotProduct(*this, other); }
    double MixedProduct(const Vector3& b, const Vector3& c) const { return MixedProduct(*this, b, c); }
    void Normalize() { *this = Normalize(*this); }
    Vector3 Interpolate(const Vector3& other, double control, bool allowExtrapolation = false) const
    {
        return Interpolate(*this, other, control, allowExtrapolation);
    }
    double Distance(const Vector3& other) const { return Distance(*this, other); }
    double Angle(const Vector3& other) const { return Angle(*this, other); }
    Vector3 Max(const Vector3& other) const { return Max(*this, other); }
    Vector3 Min(const Vector3& other) const { return Min(*this, other); }
    void Yaw(double angle) { *this = Yaw(*this, angle); }
    void Pitch(double angle) { *this = Pitch(*this, angle); }
    void Roll(double angle) { *this = Roll(*this, angle); }
    double Abs() const { return Magnitude(); }
    double SumComponents() const { return SumComponents(*this); }
    double SumComponentSqrs() const { return SumComponentSqrs(*this); }
    void SqrComponents() { *this = SqrComponents(*this); }
    void SqrtComponents() { *this = SqrtComponents(*this); }
    void PowComponents(double power) { *this = PowComponents(*this, power); }
    bool IsUnitVector() const { return IsUnitVector(*this); }
    bool IsBackFace(const Vector3& lineOfSight) const { return IsBackFace(*this, lineOfSight); }
    bool IsPerpendicular(const Vector3& other) const { return IsPerpendicular(*this, other); }

    // -1, 0 or 1 by squared magnitude.
    int CompareTo(const Vector3& other) const;
    int32_t GetHashCode() const;
    // "(x, y, z)" with the components in their shortest round-trip form.
    std::string ToString() const;
    // A format starting with x, y or z formats that component alone with the
    // rest of the format ("x2", "yF1"); any other format is applied to all
    // three. Understood formats: F<n> and N<n> (fixed, n decimals), E<n>
    // (exponent), anything else the default form.
    std::string ToString(std::string_view format) const;
    std::string ToVerbString() const;

    // --- operators ---

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+() const { return *this; }
    constexpr Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(double s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(double s, const Vector3& v) { return v * s; }

    bool operator==(const Vector3& o) const;
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    bool operator<(const Vector3& o) const { return SumComponentSqrs() < o.SumComponentSqrs(); }
    bool operator>(const Vector3& o) const { return SumComponentSqrs() > o.SumComponentSqrs(); }
    bool operator<=(const Vector3& o) const { return SumComponentSqrs() <= o.SumComponentSqrs(); }
    bool operator>=(const Vector3& o) const { return SumComponentSqrs() >= o.SumComponentSqrs(); }
};

inline constexpr Vector3 Vector3::origin{0, 0, 0};
inline constexpr Vector3 Vector3::xAxis{1, 0, 0};
inline constexpr Vector3 Vector3::yAxis{0, 1, 0};
inline constexpr Vector3 Vector3::zAxis{0, 0, 1};
inline constexpr Vector3 Vector3::MinValue{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::lowest()};
inline constexpr Vector3 Vector3::MaxValue{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::max()};
inline constexpr Vector3 Vector3::Epsilon{std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::denorm_min()};

} // namespace km::InternalTypes
