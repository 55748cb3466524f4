#pragma once

#include "engine_gl/OffscreenGL.h"

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace km {

// The interface drawn on a GL device into an off-screen 1280 x 720 screen
// (the fixture's), in the GL API ctest chose (the suite runs on OpenGL 3.3
// core and ES 3.0), with the source tree's shaders and a black clear.
template <class Fixture>
class UIGLTest : public OffscreenGLTest<Fixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<Fixture>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
    }

    // Runs `draw` in the repaint of one frame.
    static void DrawFrame(std::function<void()> draw)
    {
        struct Painter : Component
        {
            std::function<void()> draw;
            void OnDrawGui() override { draw(); }
        };
        SceneObject* object = SceneObject::Create("Painter");
        object->AddComponent<Painter>()->draw = std::move(draw);
        Engine::RunFrame(1.0f / 60.0f);
        SceneObject::Destroy(object);
    }

    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }

    // The smallest rectangle holding every pixel of the region that is not
    // black; empty when all are.
    static Rect Ink(const Rect& region)
    {
        Graphics::SetRenderTarget(nullptr);
        const int32_t x0 = static_cast<int32_t>(region.x), y0 = static_cast<int32_t>(region.y);
        const int32_t w = static_cast<int32_t>(region.width), h = static_cast<int32_t>(region.height);
        const std::vector<Color32> pixels = Graphics::ReadBack({x0, 720 - y0 - h, w, h});
        int32_t minX = w, minY = h, maxX = -1, maxY = -1;
        for (int32_t row = 0; row < h; ++row)
            for (int32_t x = 0; x < w; ++x)
            {
                const Color32 c = pixels[static_cast<size_t>(row * w + x)];
                if (c.r < 40 && c.g < 40 && c.b < 40)
                    continue;
                const int32_t y = h - 1 - row;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        if (maxX < 0)
            return Rect();
        return Rect(static_cast<float>(x0 + minX), static_cast<float>(y0 + minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }

    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.width > 0 && inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    }

    // "(x, y, width, height)", for failure messages.
    static std::string Describe(const Rect& r)
    {
        std::ostringstream out;
        out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
        return out.str();
    }
};

} // namespace km
