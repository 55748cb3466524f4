#pragma once

#include <cstdint>
#include <string>

namespace km {

// What a graphics device can do (SystemInfo reports the current device's).
struct DeviceCaps
{
    std::string deviceName = "Recording device";
    std::string version;
    bool gles = false;
    bool supports2DArrayTextures = true;
    bool supports3DTextures = true;
    // Region copies between textures on the device (else the CPU copies).
    bool copyTextureSupport = true;
    // 45 for OpenGL 3.3 and ES 3.0 (the level the volumetric ambient
    // occlusion needs), 50 with compute shaders; the recording device says 40.
    int32_t graphicsShaderLevel = 40;
    int32_t maxTextureSize = 16384;
    // 1 without anisotropic filtering.
    int32_t maxAnisotropy = 16;
};

} // namespace km
