#pragma once

#include "engine/render/ShaderValue.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

// Values that one renderer draws with on top of its materials (a dungeon
// block's _WaterLevel, a terrain tile's height map): a value here wins over
// the material's and over a global one of the same name.
class ShaderPropertyBlock
{
public:
    void Set(std::string_view name, ShaderValue value);
    void Set(int32_t propertyId, ShaderValue value);
    // The value, or nullptr.
    const ShaderValue* Find(int32_t propertyId) const;
    const ShaderValue* Find(std::string_view name) const;
    template <typename T>
    T Get(std::string_view name) const
    {
        const ShaderValue* value = Find(name);
        return ShaderValueAs<T>(value ? *value : ShaderValue{});
    }
    void Clear();
    bool empty() const { return values_.empty(); }
    const std::vector<std::pair<int32_t, ShaderValue>>& values() const { return values_; }

private:
    std::vector<std::pair<int32_t, ShaderValue>> values_;
};

} // namespace km
