/*
 * Routes static drawing calls to the current device, falling back to a built-in recorder when none
 * is set. All calls share one state object holding the recorder, the borrowed device pointer and
 * the queued screen captures. Most calls only forward; CopyTexture may work on the CPU instead,
 * and RunEndOfFrameCaptures reads the screen once for all waiting callbacks.
 */
#include "engine/render/Graphics.h"

#include "engine/Guarded.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <stdexcept>

namespace km {

namespace {

struct GraphicsState
{
    std::unique_ptr<RecordingDevice> recorder = std::make_unique<RecordingDevice>();
    GraphicsDevice* device = nullptr;
    std::vector<std::function<void(Image&&)>> captures;
};

GraphicsState& State()
{
    // Created on first use, so it is ready even when called during static initialisation.
    static GraphicsState state;
    return state;
}

} // namespace

GraphicsDevice& Graphics::device()
{
    auto& state = State();
    return state.device ? *state.device : *state.recorder;
}

void Graphics::SetDevice(GraphicsDevice* device) { State().device = device; }
RecordingDevice& Graphics::recorder() { return *State().recorder; }

RecordingDevice* Graphics::recording()
{
    auto& state = State();
    // Also yields the recorder when it was set explicitly as the device.
    return state.device && state.device != state.recorder.get() ? nullptr : state.recorder.get();
}

void Graphics::DrawMesh(const Mesh& mesh, int32_t subMesh, const Material& material, const Matrix4x4& matrix,
                        uint32_t object, int32_t layer)
{
    device().Draw({&mesh, subMesh, &material, matrix, object, layer});
}

void Graphics::Blit(const Texture& source, RenderTexture* target, const Material* material)
{
    device().Blit(source, target, material);
}

void Graphics::CopyTexture(const Texture& source, const PixelRect& region, Texture& target, int32_t targetX,
                           int32_t targetY)
{
    auto* from = dynamic_cast<const Texture2D*>(&source);
    auto* to = dynamic_cast<Texture2D*>(&target);
    if (from && to && from->isReadable() && to->isReadable())
    {
        // The edit happens in a separate pixel list and the target changes only at the end, so a
        // copy within one texture reads the old pixels even where the regions overlap.
        std::vector<Color32> pixels = to->GetPixels32();
        for (int32_t y = 0; y < region.height; ++y)
            for (int32_t x = 0; x < region.width; ++x)
            {
                const int32_t tx = targetX + x, ty = targetY + y;
                // Pixels that fall outside the target are dropped: with targetX = -2 the region's
                // first two columns are skipped.
                if (tx >= 0 && ty >= 0 && tx < to->width() && ty < to->height())
                    pixels[static_cast<size_t>(ty) * static_cast<size_t>(to->width()) + static_cast<size_t>(tx)] =
                        from->GetPixel32(region.x + x, region.y + y);
            }
        to->SetPixels32(std::move(pixels));
        return;
    }
    if (!device().caps().copyTextureSupport)
        throw std::runtime_error("Cannot copy texture '" + source.name() + "' to '" + target.name() +
                                 "': this device copies no textures and they are not both readable");
    device().Copy(source, region, target, targetX, targetY);
}

void Graphics::Clear(bool color, bool depth, const Color& clearColor) { device().Clear(color, depth, clearColor); }
void Graphics::SetRenderTarget(RenderTexture* target) { device().SetTarget(target); }
std::vector<Color32> Graphics::ReadBack(const PixelRect& rect) { return device().ReadBack(rect); }

void Graphics::CaptureEndOfFrame(std::function<void(Image&&)> callback)
{
    State().captures.push_back(std::move(callback));
}

void Graphics::RunEndOfFrameCaptures()
{
    auto& state = State();
    if (state.captures.empty())
        return;
    // The list is taken out before any callback runs, so a callback that asks for another capture
    // adds it to the next run and does not disturb this loop.
    auto captures = std::move(state.captures);
    state.captures.clear();
    GraphicsDevice& current = device();
    RenderTexture* previous = current.activeTarget();
    // ReadBack reads the active target, so the screen has to be made active first; the earlier
    // target is put back at the end.
    if (previous)
        current.SetTarget(nullptr);
    Image image;
    image.width = current.screenWidth();
    image.height = current.screenHeight();
    image.pixels = current.ReadBack({0, 0, image.width, image.height});
    for (size_t i = 0; i < captures.size(); ++i)
        CallGuarded([&] { captures[i](i + 1 == captures.size() ? std::move(image) : Image(image)); });
    if (previous)
        current.SetTarget(previous);
}

void Graphics::Reset()
{
    auto& state = State();
    // Cleared before the recorder is replaced, so device cannot go on pointing at the old one.
    // References taken earlier from recorder() end here.
    state.device = nullptr;
    state.captures.clear();
    state.recorder = std::make_unique<RecordingDevice>();
}

} // namespace km
