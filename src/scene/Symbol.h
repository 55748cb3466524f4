#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace km {

// A quest symbol: a name as a quest script writes it ("_qgiver_") and its
// inner name ("qgiver"), the written text with every leading and trailing
// "=", then "#", then "_" removed. Items linked to a quest carry one; the
// quest engine keys its resources by the inner name. A plain value: a copy
// is independent of its source.
class Symbol
{
public:
    Symbol() = default;
    explicit Symbol(std::string original) { SetOriginal(std::move(original)); }

    const std::string& Original() const { return original; }
    // Stores the text as written and recomputes the inner name.
    void SetOriginal(std::string value)
    {
        original = std::move(value);
        name = GetInnerSymbolName(original);
    }
    const std::string& Name() const { return name; }

    const std::string& GetValue() const { return original; }
    void SetValue(std::string value) { SetOriginal(std::move(value)); }
    Symbol Clone() const { return *this; }

    // Equal when both the inner names and the texts as written are equal
    // (ordinal, case-sensitive).
    bool operator==(const Symbol& other) const { return name == other.name && original == other.original; }

    // The inner name of a symbol text; empty for an empty text.
    static std::string GetInnerSymbolName(std::string_view symbol)
    {
        for (const char c : {'=', '#', '_'})
        {
            const size_t first = symbol.find_first_not_of(c);
            if (first == std::string_view::npos)
                return {};
            symbol = symbol.substr(first, symbol.find_last_not_of(c) - first + 1);
        }
        return std::string(symbol);
    }

private:
    std::string original;
    std::string name;
};

} // namespace km

// Symbols hash by their inner name.
template <>
struct std::hash<km::Symbol>
{
    size_t operator()(const km::Symbol& symbol) const noexcept { return std::hash<std::string>{}(symbol.Name()); }
};
