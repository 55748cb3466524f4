#pragma once

#include <cstdint>
#include <string>

namespace km {

// What the current graphics device supports.
class SystemInfo
{
public:
    static bool supports2DArrayTextures();
    static bool supports3DTextures();
    static bool copyTextureSupport();
    static int32_t graphicsShaderLevel();
    static int32_t maxTextureSize();
    static std::string graphicsDeviceName();
};

} // namespace km
