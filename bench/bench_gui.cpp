// The 2D pass on an off-screen OpenGL 3.3 context (Mesa): a frame of 5,000
// glyph quads from one atlas, batched into one draw against one draw per
// glyph (the figures include the driver finishing the frame), and the
// distance-field glyphs FreeType renders per second into a font's atlas.
#include "engine/fonts/SdfFontAsset.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"

#include "GLBenchContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

constexpr int32_t Glyphs = 5000;

// A 1280 x 720 frame of glyph quads in 100 columns; flushing after each
// quad makes one draw of each.
void GlyphFrames(benchmark::State& state, bool drawEach)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    Texture2D atlas(256, 256);
    for (auto _ : state)
    {
        gl.device->BeginFrame(1280, 720);
        Gui::BeginEvent(GuiEvent{});
        Gui::BeginCall(0);
        for (int32_t i = 0; i < Glyphs; ++i)
        {
            const Rect rect(static_cast<float>(i % 100) * 12.0f, static_cast<float>(i / 100) * 14.0f, 10.0f, 12.0f);
            Gui::DrawTextureWithTexCoords(rect, atlas, Rect(static_cast<float>(i % 16) / 16.0f, 0.0f, 0.0625f, 0.0625f));
            if (drawEach)
                gl.device->FlushGui();
        }
        Gui::EndCall();
        Gui::EndEvent();
        gl.device->EndFrame();
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(gl.device->guiBatchCount());
    state.SetItemsProcessed(state.iterations() * Glyphs);
}

void BM_GlyphQuadsBatched(benchmark::State& state) { GlyphFrames(state, false); }
BENCHMARK(BM_GlyphQuadsBatched)->Unit(benchmark::kMicrosecond);

void BM_GlyphQuadsOneDrawEach(benchmark::State& state) { GlyphFrames(state, true); }
BENCHMARK(BM_GlyphQuadsOneDrawEach)->Unit(benchmark::kMicrosecond);

// FreeType's distance fields of 190 Latin characters at 45 pixels with a
// margin of 6, packed into a fresh 1024² page each time.
void BM_SdfGlyphsGenerated(benchmark::State& state)
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::vector<uint8_t> font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (font.empty())
        return state.SkipWithError("DejaVuSans.ttf is missing (fonts-dejavu-core)");
    std::vector<char32_t> codes;
    for (char32_t c = 33; c < 127; ++c)
        codes.push_back(c);
    for (char32_t c = 161; c < 256; ++c)
        codes.push_back(c);
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 1024;
    int64_t generated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::string error;
        std::unique_ptr<SdfFontAsset> asset = SdfFontAsset::CreateDynamic(font, settings, error);
        std::vector<char32_t> missing;
        state.ResumeTiming();
        asset->TryAddCharacters(codes, missing);
        generated += static_cast<int64_t>(codes.size() - missing.size());
        state.PauseTiming();
        asset.reset(); // freeing the page is not the generation's cost
        state.ResumeTiming();
    }
    state.SetItemsProcessed(generated);
}
BENCHMARK(BM_SdfGlyphsGenerated)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km
