#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace km {

// The named physics layers of the game (the engine numbers layers 0 to 31
// but gives them no names) and masks built from the names. A mask holds one
// bit per layer, bit n for layer n.
class LayerMask
{
public:
    static constexpr int32_t LayerCount = 32;

    // The layer of a name, or -1 when no layer has that name.
    static int32_t NameToLayer(std::string_view name);
    // The name of a layer, empty for a layer without a name or out of range.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; names that are not layers add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <typename Range>
    static uint32_t GetMaskOf(const Range& names)
    {
        uint32_t mask = 0;
        for (const auto& name : names)
            mask |= BitOf(name);
        return mask;
    }

private:
    static uint32_t BitOf(std::string_view name);
};

} // namespace km
