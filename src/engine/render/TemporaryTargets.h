#pragma once

#include <cstdint>
#include <memory>

namespace km {

class RenderTexture;

// Render targets borrowed for part of a frame (a camera's picture before its
// image steps, the steps' outputs). Released targets are kept for reuse and
// freed when unused for a few frames.
class TemporaryTargets
{
public:
    static std::shared_ptr<RenderTexture> Get(int32_t width, int32_t height, int32_t depthBits);
    static void Release(const std::shared_ptr<RenderTexture>& target);
    // Frame loop use: frees targets unused for several frames.
    static void EndFrame();
    // Frees every target not borrowed now (the game's unloading of unused assets).
    static void ReleaseUnused();
    static void Reset();
};

} // namespace km
