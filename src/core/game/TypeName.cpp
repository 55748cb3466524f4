/*
 * Turns a std::type_info into a short readable type name, without its namespaces or enclosing
 * classes.
 */
#include "core/game/TypeName.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace km {

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
    // The part after the last "::" outside template arguments.
    size_t start = 0;
    // Inside angle brackets "::" is ignored, so "km::Event<km::Item>" gives "Event<km::Item>".
    int32_t depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i)
    {
        if (full[i] == '<')
            ++depth;
        else if (full[i] == '>')
            --depth;
        else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
            start = i + 2;
    }
    return std::string(full.substr(start));
}

} // namespace km
