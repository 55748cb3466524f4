/*
 * Implements the vector arithmetic, comparison and text output that need more than a one-line
 * body. Magnitude is the base for normalizing, rescaling and the unit test, and it handles squares
 * that overflow. Ordering works on squared magnitude while equality works per component, so the
 * two answer different questions. Invalid input to indexing, array loading, normalizing and
 * rescaling is reported by exceptions, whereas the text formatter falls back to the default form.
 */
#include "classic_data/models/InternalTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace km::InternalTypes {

namespace {

constexpr const char* kThreeComponents = "Array must contain exactly three components , (x,y,z)";

// Splits the format into a kind letter and decimal digits: "F3" gives three decimals, "F" alone
// gives two, and "F3x" or "F100" gives the default form.
std::string FormatComponent(double value, std::string_view format)
{
    if (format.empty())
        return fmt::format("{}", value);
    const char kind = format[0];
    int precision = -1;
    if (format.size() > 1)
    {
        precision = 0;
        for (char c : format.substr(1))
        {
            if (c < '0' || c > '9')
                return fmt::format("{}", value);
            precision = precision * 10 + (c - '0');
            // Checked after each digit, so a long run of digits is turned away before the int can
            // overflow.
            if (precision > 99)
                return fmt::format("{}", value);
        }
    }
    switch (kind)
    {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return fmt::format("{:.{}f}", value, precision < 0 ? 2 : precision);
    case 'E':
        return fmt::format("{:.{}E}", value, precision < 0 ? 6 : precision);
    case 'e':
        return fmt::format("{:.{}e}", value, precision < 0 ? 6 : precision);
    default:
        return fmt::format("{}", value);
    }
}

} // namespace

Vector3::Vector3(const std::vector<double>& xyz)
{
    SetArray(xyz);
}

void Vector3::SetArray(const std::vector<double>& xyz)
{
    // Checked before any assignment, so a wrong length leaves the vector as it was.
    if (xyz.size() != 3)
        throw std::invalid_argument(kThreeComponents);
    x = xyz[0];
    y = xyz[1];
    z = xyz[2];
}

double& Vector3::operator[](int index)
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::invalid_argument(std::string(kThreeComponents) + " (Parameter 'index')");
    }
}

double Vector3::operator[](int index) const
{
    // Reuses the index check of the other overload; the cast is harmless because the element is
    // only read.
    return const_cast<Vector3&>(*this)[index];
}

double Vector3::Magnitude() const
{
    const double squares = SumComponentSqrs();
    if (std::isfinite(squares))
        return std::sqrt(squares);
    // The squares overflow: measure the vector scaled down by its largest
    // component. (Infinite or NaN components stay infinite or NaN.)
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    if (!std::isfinite(largest))
        return std::sqrt(squares);
    // For (3e200, 4e200, 0) the scaled vector is (0.75, 1, 0), whose length is 1.25, and
    // multiplying back gives 5e200.
    const Vector3 scaled = *this / largest;
    return largest * std::sqrt(scaled.SumComponentSqrs());
}

void Vector3::SetMagnitude(double m)
{
    if (m < 0)
        throw std::out_of_range("The magnitude of a Vector3 must be a positive value, (i.e. greater than 0) "
                                "(Parameter 'value')");
    // A zero vector has no direction to keep, and the factor below would divide by zero.
    if (x == 0 && y == 0 && z == 0)
        throw std::invalid_argument("Cannot change the magnitude of Vector3(0,0,0) (Parameter 'this')");
    *this = *this * (m / Magnitude());
}

Vector3 Vector3::Normalize(const Vector3& v)
{
    const double magnitude = v.Magnitude();
    if (magnitude == 0)
        throw std::domain_error("Can not normalize a vector when it's magnitude is zero");
    return v * (1 / magnitude);
}

Vector3 Vector3::Interpolate(const Vector3& a, const Vector3& b, double control, bool allowExtrapolation)
{
    if (!allowExtrapolation && (control > 1 || control < 0))
        throw std::out_of_range(fmt::format("Control parameter must be a value between 0 & 1\nThe argument "
                                            "provided has a value of {} (Parameter 'control')",
                                            control));
    // Control 0 gives a and 1 gives b; 0.25 between x = 0 and x = 8 gives 2. With extrapolation,
    // 1.5 gives 12.
    return a * (1 - control) + b * control;
}

double Vector3::Distance(const Vector3& a, const Vector3& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Vector3::Angle(const Vector3& a, const Vector3& b)
{
    return std::acos(DotProduct(Normalize(a), Normalize(b)));
}

// A quarter turn takes +z to +x.
Vector3 Vector3::Yaw(const Vector3& v, double angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

// A quarter turn takes +y to +z.
Vector3 Vector3::Pitch(const Vector3& v, double angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// A quarter turn takes +x to +y.
Vector3 Vector3::Roll(const Vector3& v, double angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A negative component comes out as NaN; no exception is thrown.
Vector3 Vector3::SqrtComponents(const Vector3& v) { return {std::sqrt(v.x), std::sqrt(v.y), std::sqrt(v.z)}; }

Vector3 Vector3::PowComponents(const Vector3& v, double power)
{
    return {std::pow(v.x, power), std::pow(v.y, power), std::pow(v.z, power)};
}

// The tolerance is the smallest positive double, far below the spacing of doubles near 1, so the
// magnitude must come out as exactly 1.
bool Vector3::IsUnitVector(const Vector3& v) { return std::fabs(v.Magnitude() - 1) <= EqualityTolerence; }

// A NaN component makes the vectors unequal, even when a vector is compared with itself.
bool Vector3::operator==(const Vector3& o) const
{
    return std::fabs(x - o.x) <= EqualityTolerence && std::fabs(y - o.y) <= EqualityTolerence &&
           std::fabs(z - o.z) <= EqualityTolerence;
}

// 0 means equal length, not equality: (1,0,0) and (0,1,0) compare as 0 but differ under ==.
int Vector3::CompareTo(const Vector3& other) const
{
    if (*this < other)
        return -1;
    if (*this > other)
        return 1;
    return 0;
}

int32_t Vector3::GetHashCode() const
{
    // The remainder stays below 2147483647 in size, so the cast fits. The sum ignores component
    // order: (1,2,3) and (3,2,1) both hash to 6.
    const double remainder = std::fmod(SumComponents(), 2147483647.0);
    if (!std::isfinite(remainder))
        return 0;
    return static_cast<int32_t>(remainder);
}

std::string Vector3::ToString() const { return fmt::format("({}, {}, {})", x, y, z); }

std::string Vector3::ToString(std::string_view format) const
{
    if (format.empty())
        return ToString();
    // The selector letter is lower case and is cut off before formatting, so "yF1" prints y with
    // one decimal and "x" alone prints x in the default form.
    switch (format[0])
    {
    case 'x': return FormatComponent(x, format.substr(1));
    case 'y': return FormatComponent(y, format.substr(1));
    case 'z': return FormatComponent(z, format.substr(1));
    default:
        return fmt::format("({}, {}, {})", FormatComponent(x, format), FormatComponent(y, format),
                           FormatComponent(z, format));
    }
}

std::string Vector3::ToVerbString() const
{
    const std::string head = IsUnitVector() ? "Unit vector composing of " : "Positional vector composing of  ";
    return fmt::format("{}( x={}, y={}, z={} ) of magnitude {}", head, x, y, z, Magnitude());
}

} // namespace km::InternalTypes
