/*
 * Keeps one replacement per formula name, chosen by load priority alone in RegisterFormula. The
 * shape is compared later, in FindOverride, which TryGetOverride calls and which drops a
 * mismatched entry. A provider turned away is not remembered, so after such a drop the name stays
 * empty until someone registers again.
 */
#include "rules/formulas/FormulaHelper.h"

#include "engine/Log.h"
#include "rules/RulesText.h"

#include <cxxabi.h>

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace km {

void FormulaHelper::RegisterFormula(std::shared_ptr<const FormulaProvider> provider, const std::string& formulaName,
                                    Callable formula)
{
    if (formulaName.empty())
        throw std::invalid_argument("formulaName");
    if (!formula)
        throw std::invalid_argument("formula");
    if (!provider)
        throw std::invalid_argument("provider");

    const auto found = overrides.find(formulaName);
    if (found == overrides.end())
    {
        overrides.emplace(formulaName, FormulaOverride(std::move(formula), std::move(provider)));
        return;
    }
    // The earlier entry stays unless the new provider loads later.
    if (found->second.Provider->LoadPriority() >= provider->LoadPriority())
        return;
    // Over an entry of priority 5, a provider of 6 gets here and one of 5 does not, so the first
    // of equals wins.
    found->second = FormulaOverride(std::move(formula), std::move(provider));
}

// The pointer leads into the map entry and holds only until that entry is replaced or erased;
// TryGetOverride copies the function at once.
const FormulaHelper::Callable* FormulaHelper::FindOverride(std::string_view formulaName, const std::type_info& shape)
{
    const auto found = overrides.find(formulaName);
    if (found == overrides.end())
        return nullptr;
    const FormulaOverride& entry = found->second;
    if (entry.Formula.Shape() == std::type_index(shape))
        return &entry.Formula;
    // The message is built before the erase because entry refers into the map and would dangle
    // afterwards.
    Log::Error(fmt::format("Removed override for formula {0} provided by {1} because signature doesn't match "
                           "(expected {2} and got {3}).",
                           formulaName, entry.Provider->Title(), ShapeNameOf(shape), entry.Formula.ShapeName()));
    overrides.erase(found);
    return nullptr;
}

void FormulaHelper::Reset()
{
    overrides.clear();
    specialInfectionChance = 0.6f;
    ForgetClassicSpells();
}

std::string FormulaHelper::ShapeNameOf(std::type_index shape)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free; when it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(shape.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : shape.name();
    // This must come before std:: is stripped, because the pattern itself contains that prefix.
    RulesText::ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                          "string");
    RulesText::ReplaceAll(name, "std::", "");
    RulesText::ReplaceAll(name, "km::", "");
    return name;
}

} // namespace km
