#include "classic_data/models/InternalTypes.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace km::InternalTypes {

namespace {

constexpr const char* kThreeComponents = "Array must contain exactly three components , (x,y,z)";

std::string FormatComponent(float value, std::string_view format)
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
    case 'e':
        if (kind == 'E')
            return fmt::format("{:.{}E}", value, precision < 0 ? 6 : precision);
        return fmt::format("{:.{}e}", value, precision < 0 ? 6 : precision);
    default:
        return fmt::format("{}", value);
    }
}

} // namespace

Vector3 FromArray(const std::vector<float>& components)
{
    Vector3 v;
    SetArray(v, components);
    return v;
}

std::vector<float> ToArray(const Vector3& v) { return {v.x, v.y, v.z}; }

void SetArray(Vector3& v, const std::vector<float>& components)
{
    if (components.size() != 3)
        throw std::invalid_argument(kThreeComponents);
    v = {components[0], components[1], components[2]};
}

float GetComponent(const Vector3& v, int index)
{
    switch (index)
    {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    default: throw std::invalid_argument(std::string(kThreeComponents) + " (Parameter 'index')");
    }
}

void SetComponent(Vector3& v, int index, float value)
{
    switch (index)
    {
    case 0: v.x = value; break;
    case 1: v.y = value; break;
    case 2: v.z = value; break;
    default: throw std::invalid_argument(std::string(kThreeComponents) + " (Parameter 'index')");
    }
}

float Magnitude(const Vector3& v) { return std::sqrt(SumComponentSqrs(v)); }

void SetMagnitude(Vector3& v, float m)
{
    if (m < 0)
        throw std::out_of_range("The magnitude of a Vector3 must be a positive value, (i.e. greater than 0) "
                                "(Parameter 'value')");
    if (v.x == 0 && v.y == 0 && v.z == 0)
        throw std::invalid_argument("Cannot change the magnitude of Vector3(0,0,0) (Parameter 'this')");
    v = v * (m / Magnitude(v));
}

Vector3 Normalize(const Vector3& v)
{
    const float magnitude = Magnitude(v);
    if (magnitude == 0)
        throw std::domain_error("Can not normalize a vector when it's magnitude is zero");
    const float inverse = 1 / magnitude;
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

Vector3 Interpolate(const Vector3& a, const Vector3& b, float control, bool allowExtrapolation)
{
    if (!allowExtrapolation && (control > 1 || control < 0))
        throw std::out_of_range(fmt::format("Control parameter must be a value between 0 & 1\nThe argument "
                                            "provided has a value of {} (Parameter 'control')",
                                            control));
    return a * (1 - control) + b * control;
}

float Distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float Angle(const Vector3& a, const Vector3& b) { return std::acos(DotProduct(Normalize(a), Normalize(b))); }

bool Equals(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) <= EqualityTolerence && std::fabs(a.y - b.y) <= EqualityTolerence &&
           std::fabs(a.z - b.z) <= EqualityTolerence;
}

int CompareTo(const Vector3& a, const Vector3& b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0;
}

Vector3 Yaw(const Vector3& v, float angle)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

Vector3 Pitch(const Vector3& v, float angle)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vector3 Roll(const Vector3& v, float angle)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 SqrtComponents(const Vector3& v) { return {std::sqrt(v.x), std::sqrt(v.y), std::sqrt(v.z)}; }

Vector3 PowComponents(const Vector3& v, float power)
{
    return {std::pow(v.x, power), std::pow(v.y, power), std::pow(v.z, power)};
}

bool IsUnitVector(const Vector3& v) { return std::fabs(Magnitude(v) - 1) <= EqualityTolerence; }

int32_t GetHashCode(const Vector3& v)
{
    const double remainder = std::fmod(static_cast<double>(SumComponents(v)), 2147483647.0);
    if (!std::isfinite(remainder))
        return 0;
    return static_cast<int32_t>(remainder);
}

std::string ToString(const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

std::string ToString(const Vector3& v, std::string_view format)
{
    if (format.empty())
        return ToString(v);
    switch (format[0])
    {
    case 'x': return FormatComponent(v.x, format.substr(1));
    case 'y': return FormatComponent(v.y, format.substr(1));
    case 'z': return FormatComponent(v.z, format.substr(1));
    default:
        return fmt::format("({}, {}, {})", FormatComponent(v.x, format), FormatComponent(v.y, format),
                           FormatComponent(v.z, format));
    }
}

std::string ToVerbString(const Vector3& v)
{
    const std::string head = IsUnitVector(v) ? "Unit vector composing of " : "Positional vector composing of  ";
    return fmt::format("{}( x={}, y={}, z={} ) of magnitude {}", head, v.x, v.y, v.z, Magnitude(v));
}

} // namespace km::InternalTypes
