#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace km {

// A mod as the rules see it: the provider of formula overrides, known by its
// title and ordered by its load priority (higher loads later and wins). The
// mod system owns everything else about a mod and grows this type with it.
class Mod
{
public:
    Mod() = default;
    Mod(std::string title, int32_t loadPriority) : title(std::move(title)), loadPriority(loadPriority) {}
    virtual ~Mod() = default;

    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }
    int32_t LoadPriority() const { return loadPriority; }
    void SetLoadPriority(int32_t value) { loadPriority = value; }

private:
    std::string title;
    int32_t loadPriority = 0;
};

} // namespace km
