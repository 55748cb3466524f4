/*
 * Answers questions about the graphics device by reading the capabilities of the current one.
 * Nothing is cached here, so each call goes to Graphics::device() again and the answers follow
 * whichever device that returns.
 */
#include "engine/render/SystemInfo.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"

namespace km {

bool SystemInfo::supports2DArrayTextures() { return Graphics::device().caps().supports2DArrayTextures; }
bool SystemInfo::supports3DTextures() { return Graphics::device().caps().supports3DTextures; }
bool SystemInfo::copyTextureSupport() { return Graphics::device().caps().copyTextureSupport; }
int32_t SystemInfo::graphicsShaderLevel() { return Graphics::device().caps().graphicsShaderLevel; }
int32_t SystemInfo::maxTextureSize() { return Graphics::device().caps().maxTextureSize; }
std::string SystemInfo::graphicsDeviceName() { return Graphics::device().caps().deviceName; }

} // namespace km
