#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

// Shader property names as small numbers, so that devices match uniforms to
// values without comparing strings. The numbers last for the program's life.
class ShaderPropertyId
{
public:
    static int32_t Of(std::string_view name);
    static const std::string& NameOf(int32_t id);
};

} // namespace km
