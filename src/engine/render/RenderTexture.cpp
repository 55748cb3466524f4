/*
 * Checks the depth format and hands all other work to the current graphics device, which keeps the
 * buffers.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"

#include <stdexcept>
#include <string>

namespace km {

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits)
    : Texture(TextureDimension::Tex2D, width, height, 1, false), depthBits_(depthBits)
{
    // Runs after the Texture base is built; a throw here destroys that base again, so no half-made
    // target is left.
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
        throw std::invalid_argument("Render texture depth must be 0, 16 or 24 bits, not " + std::to_string(depthBits));
}

bool RenderTexture::Create() { return Graphics::device().CreateTarget(*this); }
bool RenderTexture::IsCreated() const { return Graphics::device().IsResident(*this); }
// The buffers are dropped by id, and this object keeps its size and depth format.
void RenderTexture::Release() { Graphics::device().Forget(id()); }

RenderTexture* RenderTexture::active() { return Graphics::device().activeTarget(); }
void RenderTexture::SetActive(RenderTexture* target) { Graphics::device().SetTarget(target); }

} // namespace km
