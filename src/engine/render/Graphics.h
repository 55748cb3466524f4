#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace km {

class GraphicsDevice;
class Material;
class Mesh;
class RecordingDevice;
class RenderTexture;
class Texture;
struct Image;

// The current graphics device and the drawing calls game code makes on it.
// Without a window the device is the recorder.
class Graphics
{
public:
    static GraphicsDevice& device();
    // nullptr goes back to the recorder. The device must outlive its use.
    static void SetDevice(GraphicsDevice* device);
    // The recorder used when no other device is set.
    static RecordingDevice& recorder();
    // The recorder, when it is the current device.
    static RecordingDevice* recording();

    static void DrawMesh(const Mesh& mesh, int32_t subMesh, const Material& material, const Matrix4x4& matrix,
                         uint32_t object = 0, int32_t layer = 0);
    // `source` drawn over the whole target through the material (nullptr: a copy).
    static void Blit(const Texture& source, RenderTexture* target, const Material* material = nullptr);
    // Copies a region (rows from the bottom). Readable 2D textures are
    // copied on the CPU and uploaded; other textures need copyTextureSupport
    // (throws std::runtime_error without it).
    static void CopyTexture(const Texture& source, const PixelRect& region, Texture& target, int32_t targetX,
                            int32_t targetY);
    static void Clear(bool color, bool depth, const Color& clearColor);
    static void SetRenderTarget(RenderTexture* target);
    // Pixels of the active target, bottom row first.
    static std::vector<Color32> ReadBack(const PixelRect& rect);

    // Calls back with the finished screen at the end of the current frame
    // (before it is shown), once. The last capture of the frame is handed
    // the picture itself, to keep without a copy; the others get copies.
    static void CaptureEndOfFrame(std::function<void(Image&&)> callback);
    // Frame loop use: runs the captures requested for this frame.
    static void RunEndOfFrameCaptures();
    // Back to the recorder with nothing recorded (between tests).
    static void Reset();
};

} // namespace km
