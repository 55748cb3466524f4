#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace km {

// The provider of formula overrides as the rules see it: known by its title
// and ordered by its load priority (higher loads later and wins). A mod is
// one (the mod system's `Mod` derives from it); tests make plain ones.
class FormulaProvider
{
public:
    FormulaProvider() = default;
    FormulaProvider(std::string title, int32_t loadPriority) : title(std::move(title)), loadPriority(loadPriority) {}
    virtual ~FormulaProvider() = default;

    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }
    int32_t LoadPriority() const { return loadPriority; }
    void SetLoadPriority(int32_t value) { loadPriority = value; }

private:
    std::string title;
    int32_t loadPriority = 0;
};

} // namespace km
