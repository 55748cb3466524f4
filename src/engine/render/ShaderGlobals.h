#pragma once

#include "engine/render/ShaderValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Values and keywords every shader sees: a uniform that the shader does not
// declare as a property takes the global value of its name (declared ones
// take the material's value or the default). Global keywords choose variants
// like material keywords do.
class ShaderGlobals
{
public:
    static void Set(std::string_view name, ShaderValue value);
    static void Set(int32_t propertyId, ShaderValue value);
    // The value, or nullptr when none was set.
    static const ShaderValue* Find(int32_t propertyId);
    template <typename T>
    static T Get(std::string_view name);

    static void SetKeyword(std::string_view keyword, bool enabled);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::vector<std::string>& keywords();

    // Grows with every change (devices skip unchanged uniforms by it).
    static uint32_t version();
    static void Reset();
};

} // namespace km
