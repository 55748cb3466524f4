/*
 * Keeps a short list of property values, searched from the front and holding each id at most once.
 * Name overloads turn the name into an id first.
 */
#include "engine/render/ShaderPropertyBlock.h"

#include "engine/render/ShaderPropertyId.h"

namespace km {

void ShaderPropertyBlock::Set(std::string_view name, ShaderValue value) { Set(ShaderPropertyId::Of(name), std::move(value)); }

void ShaderPropertyBlock::Set(int32_t propertyId, ShaderValue value)
{
    if (propertyId < 0)
        return;
    // Overwriting in place keeps ids unique, which Find relies on by stopping at the first match.
    for (auto& [id, existing] : values_)
        if (id == propertyId)
        {
            existing = std::move(value);
            return;
        }
    values_.emplace_back(propertyId, std::move(value));
}

// The pointer holds only until a Set adds an entry or Clear runs.
const ShaderValue* ShaderPropertyBlock::Find(int32_t propertyId) const
{
    for (const auto& [id, value] : values_)
        if (id == propertyId)
            return &value;
    return nullptr;
}

const ShaderValue* ShaderPropertyBlock::Find(std::string_view name) const { return Find(ShaderPropertyId::Of(name)); }

void ShaderPropertyBlock::Clear() { values_.clear(); }

} // namespace km
