#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <utility>

namespace km {

// A pair with named public fields, used for the multi-column text box, the
// mod settings' tuple keys and the weather table's chances.
template <typename T1, typename T2>
class Tuple
{
public:
    T1 First{};
    T2 Second{};

    Tuple() = default;
    Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}
    explicit Tuple(const std::pair<T1, T2>& value) : First(value.first), Second(value.second) {}

    static Tuple Make(T1 first, T2 second) { return Tuple(std::move(first), std::move(second)); }

    // "First: {0}, Second: {1}" with both values in their text form
    // (enumerations as their number).
    std::string ToString() const { return fmt::format("First: {0}, Second: {1}", Text(First), Text(Second)); }

    std::pair<T1, T2> ToValueTuple() const { return {First, Second}; }

    bool operator==(const Tuple&) const = default;

private:
    template <typename T>
    static auto Text(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<std::underlying_type_t<T>>(value);
        else
            return value;
    }
};

} // namespace km
