/*
 * Draws textures, meshes and blits into small off-screen targets and compares the pixels read back
 * with values worked out by hand, or with a second drawing of the same thing. The active render
 * target is shared state in Graphics: SetRenderTarget chooses where the following clears and draws
 * go and where ReadBack reads. A test that sets no target works on the 8 x 8 screen that the
 * fixture opens. ReadBack counts rows from the bottom, while DrawTexture places its rectangle from
 * the top.
 */
#include "GLTestBase.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/RectPacker.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/render/VolumeTexture.h"

#include <cstdlib>

namespace km {
namespace {

using GLTextureTest = GLTest;

// Draws the material over the whole active target.
void FillTarget(const Material& material)
{
    // Built by the first call and reused by later ones. The shaders drawn with it here pass
    // km_Position straight to gl_Position, so corners at -1 and 1 span a target of any size, with
    // uv 0, 0 at the lower left.
    static Mesh quad = [] {
        Mesh mesh;
        const Vector3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.SetVertices(corners);
        mesh.SetUVs(uvs);
        const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
        mesh.SetTriangles(triangles, 0);
        return mesh;
    }();
    Graphics::DrawMesh(quad, 0, material, Matrix4x4::identity());
}

TEST_F(GLTextureTest, PointTextureDrawnIntoARectReadsBackExactly)
{
    // Rows bottom-up: red, green along the bottom; blue, white along the top.
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    Texture2D texture(2, 2, {red, green, blue, white});
    // With point filtering no pixel mixes two texels, so the colours can be compared exactly.
    texture.SetFilterMode(FilterMode::Point);
    RenderTexture target(8, 8, 0);
    Graphics::SetRenderTarget(&target);
    Graphics::Clear(true, true, Color::black());
    Engine::renderer().DrawTexture(Rect(2, 2, 4, 4), texture);

    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 8, 8});
    // An ASSERT rather than an EXPECT, because the loops below index all 64 pixels.
    ASSERT_EQ(pixels.size(), 64u);
    for (int32_t row = 0; row < 8; ++row) // from the bottom
        for (int32_t x = 0; x < 8; ++x)
        {
            const int32_t top = 7 - row; // screen rows count from the top
            Color32 expected{0, 0, 0, 255};
            if (x >= 2 && x < 6 && top >= 2 && top < 6)
            {
                // The 2 x 2 texture is stretched over 4 x 4 pixels, so each texel covers 2 x 2 of
                // them. Pixel x 4 in row 3 from the bottom has top 4: it is right and not upper,
                // so it must be green. Pixels outside the rectangle keep the black of the clear.
                const bool right = x >= 4, upper = top < 4;
                expected = upper ? (right ? white : blue) : (right ? green : red);
            }
            EXPECT_EQ(pixels[static_cast<size_t>(row * 8 + x)], expected)
                << "pixel " << x << ", " << row << " from the bottom is " << PixelText(pixels[static_cast<size_t>(row * 8 + x)]);
        }
}

TEST_F(GLTextureTest, HalfTransparentQuadBlendsOverTheClearColourWithinOneStep)
{
    Texture2D white(1, 1, {Color32{255, 255, 255, 255}});
    Graphics::Clear(true, true, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // White at alpha 0.5 over the clear colour gives 0.5 + 0.5 * 0.2 = 0.6 in red, and likewise
    // 0.7 in green and 0.8 in blue.
    Engine::renderer().DrawTexture(Rect(0, 0, 8, 8), white, Rect(0, 0, 1, 1), Color(1, 1, 1, 0.5f));
    const Color32 pixel = Graphics::ReadBack({3, 3, 1, 1}).at(0);
    EXPECT_NEAR(pixel.r, 0.6 * 255, 1.0);
    // 0.7 * 255 is 178.5, halfway between two byte values, so the tolerance of one step accepts
    // rounding either way.
    EXPECT_NEAR(pixel.g, 0.7 * 255, 1.0);
    EXPECT_NEAR(pixel.b, 0.8 * 255, 1.0);
}

TEST_F(GLTextureTest, SampledTexelsOfArraysVolumesAndFourBitUploadsComeBackExactly)
{
    RenderTexture target(4, 4, 0);
    Graphics::SetRenderTarget(&target);

    // Layer 55 of 56, each layer its own colour.
    auto array = std::make_shared<TextureArray>(4, 4, 56, TextureFormat::RGBA32, false);
    array->SetFilterMode(FilterMode::Point);
    // Red rises and green falls by one with each layer, so even the neighbouring layer would fail
    // the exact comparison: layer 55 is 55, 200, 7.
    for (int32_t layer = 0; layer < 56; ++layer)
        array->SetPixels32(layer, std::vector<Color32>(16, Color32{static_cast<uint8_t>(layer),
                                                                    static_cast<uint8_t>(255 - layer), 7, 255}));
    Material layerMaterial(MakeShader("Test/ArrayLayer", R"(//! property _Layers 2DArray black
//! property _Layer Float 0
//! cull Off
uniform highp sampler2DArray _Layers;
uniform float _Layer;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main() { gl_Position = vec4(km_Position, 1.0); uv = km_UV0; }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = texture(_Layers, vec3(uv, _Layer)); }
#endif
)"));
    layerMaterial.Set("_Layers", std::shared_ptr<Texture>(array));
    layerMaterial.Set("_Layer", 55.0f);
    FillTarget(layerMaterial);
    EXPECT_EQ(Graphics::ReadBack({1, 2, 1, 1}).at(0), (Color32{55, 200, 7, 255}));

    // A texel of a 64³ volume, sampled at its centre.
    auto volume = std::make_shared<VolumeTexture>(64);
    // The index runs along x first, then y, then z. Coordinates times 4 reach 252 at most, so they
    // fit a byte and no two texels share a colour.
    std::vector<Color32> texels(64 * 64 * 64);
    for (int32_t z = 0; z < 64; ++z)
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                texels[static_cast<size_t>((z * 64 + y) * 64 + x)] = {static_cast<uint8_t>(x * 4),
                                                                      static_cast<uint8_t>(y * 4),
                                                                      static_cast<uint8_t>(z * 4), 255};
    volume->SetPixels32(std::move(texels));
    Material volumeMaterial(MakeShader("Test/Volume", R"(//! property _Lut 3D black
//! property _At Vector 0 0 0 0
//! cull Off
uniform highp sampler3D _Lut;
uniform vec4 _At;
#ifdef VERTEX
void main() { gl_Position = vec4(km_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = texture(_Lut, _At.xyz); }
#endif
)"));
    volumeMaterial.Set("_Lut", std::shared_ptr<Texture>(volume));
    // Texel 10 of 64 spans 10/64 to 11/64, so 10.5/64 is its centre, where linear filtering would
    // give the neighbours no weight either. Texel 10, 20, 30 holds 40, 80, 120. The position is a
    // uniform, so the whole target gets this one colour.
    volumeMaterial.Set("_At", Vector4(10.5f / 64.0f, 20.5f / 64.0f, 30.5f / 64.0f, 0.0f));
    FillTarget(volumeMaterial);
    EXPECT_EQ(Graphics::ReadBack({0, 0, 1, 1}).at(0), (Color32{40, 80, 120, 255}));

    // ARGB4444: 0xF84C and 0x7123, little-endian; a plain blit copies them.
    Texture2D packed(2, 1, TextureFormat::ARGB4444, false);
    packed.SetFilterMode(FilterMode::Point);
    // The low byte comes first. 0xF84C splits into alpha F, red 8, green 4 and blue C, and a
    // four-bit value widens to eight bits by multiplying with 17: 8 becomes 136, 4 becomes 68, C
    // becomes 204 and F becomes 255. In 0x7123 the alpha 7 becomes 119.
    const uint8_t raw[] = {0x4C, 0xF8, 0x23, 0x71};
    packed.LoadRawTextureData(raw);
    packed.Upload();
    RenderTexture copy(2, 1, 0);
    // No SetRenderTarget follows before ReadBack, so the expected pixels count on Blit leaving its
    // destination active.
    Graphics::Blit(packed, &copy);
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 2, 1});
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0], (Color32{136, 68, 204, 255}));
    EXPECT_EQ(pixels[1], (Color32{17, 34, 51, 119}));
}

TEST_F(GLTextureTest, NearQuadHidesAFarOneInADepthTarget)
{
    auto shader = MakeShader("Test/Depth", SolidColorShader);
    Material near(shader), far(shader);
    near.Set("_Color", Color::red());
    far.Set("_Color", Color::green());
    Mesh nearQuad, farQuad;
    // Both quads cover the whole target and differ only in z and colour, so depth alone decides
    // which one shows. In clip space the smaller z is the nearer.
    for (auto [mesh, z] : {std::pair{&nearQuad, -0.5f}, std::pair{&farQuad, 0.5f}})
    {
        const Vector3 corners[] = {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}};
        mesh->SetVertices(corners);
        const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles, 0);
    }
    // Both drawing orders are needed. With the near quad first, the far one must be rejected by
    // the depth test; with it last, the near one must still pass over the far one. Each round
    // makes its own target, so no depth carries over.
    for (int32_t depthBits : {16, 24})
        for (bool nearFirst : {true, false})
        {
            RenderTexture target(8, 8, depthBits);
            Graphics::SetRenderTarget(&target);
            Graphics::Clear(true, true, Color::black());
            if (nearFirst)
                Graphics::DrawMesh(nearQuad, 0, near, Matrix4x4::identity());
            Graphics::DrawMesh(farQuad, 0, far, Matrix4x4::identity());
            if (!nearFirst)
                Graphics::DrawMesh(nearQuad, 0, near, Matrix4x4::identity());
            EXPECT_EQ(Graphics::ReadBack({4, 4, 1, 1}).at(0), (Color32{255, 0, 0, 255}))
                << depthBits << "-bit depth, near drawn " << (nearFirst ? "first" : "last");
        }
}

TEST_F(GLTextureTest, RegionCopyBetweenRenderTargetsMovesThePixels)
{
    RenderTexture source(8, 8, 0), destination(8, 8, 0);
    Graphics::SetRenderTarget(&source);
    Graphics::Clear(true, false, Color::blue());
    Graphics::SetRenderTarget(&destination);
    Graphics::Clear(true, false, Color::black());
    // The 2 x 2 block lands on columns 5 and 6 and rows 6 and 7, right up to the top edge of the 8
    // x 8 destination.
    Graphics::CopyTexture(source, {0, 0, 2, 2}, destination, 5, 6);
    // Set again so that the reads do not depend on which target CopyTexture leaves active.
    Graphics::SetRenderTarget(&destination);
    EXPECT_EQ(Graphics::ReadBack({5, 6, 1, 1}).at(0), (Color32{0, 0, 255, 255}));
    // The pixel just left of the copied block must keep its black, which shows that the copy stays
    // inside its region.
    EXPECT_EQ(Graphics::ReadBack({4, 6, 1, 1}).at(0), (Color32{0, 0, 0, 255}));
}


TEST_F(GLTextureTest, AnAtlasPackedOnTheDeviceOnlyDrawsLikeOneKeptInMemory)
{
    // Two patterned textures, one of them scaled down to fit, packed into a
    // 16 x 16 atlas kept in memory and into one that lives on the device
    // only (regions over transparent black): drawn at full size and
    // minified (the smallest mips), both show the same pixels.
    const auto pattern = [](int32_t width, int32_t height, uint8_t seed) {
        // The casts wrap modulo 256, so the colours vary without a visible order: at i = 52 blue
        // is 255 - 260 = -5, stored as 251. Every third pixel has alpha 128, so blending over the
        // clear colour is compared as well.
        std::vector<Color32> pixels;
        for (int32_t i = 0; i < width * height; ++i)
            pixels.push_back({static_cast<uint8_t>(seed + i * 37), static_cast<uint8_t>(i * 11),
                              static_cast<uint8_t>(255 - i * 5), static_cast<uint8_t>(i % 3 == 0 ? 128 : 255)});
        return std::make_shared<Texture2D>(width, height, pixels);
    };
    const std::vector<std::shared_ptr<Texture2D>> textures = {pattern(6, 3, 10), pattern(12, 12, 90)};
    Texture2D kept(16, 16, TextureFormat::ARGB32, true);
    const std::shared_ptr<Texture2D> deviceOnly = Texture2D::DeviceOnly(16, 16, TextureFormat::ARGB32, true);
    const std::vector<Rect> keptRects = RectPacker::PackTextures(kept, textures, 1, 10, false);
    // The packing that fills the device-only atlas happens inside this check; the drawing below
    // needs it. Equal rectangles mean that both atlases have the same layout, without which
    // comparing their pixels would say little.
    EXPECT_EQ(RectPacker::PackTextures(*deviceOnly, textures, 1, 10, true), keptRects);
    EXPECT_FALSE(deviceOnly->isReadable());

    // At 16 each texel meets one pixel, so point filtering compares level 0 directly. At 4 and 1
    // the atlas shrinks 4 and 16 times, which leads to mip levels 2 and 4, the last being a single
    // texel.
    for (const int32_t size : {16, 4, 1})
    {
        RenderTexture target(size, size, 0);
        std::vector<Color32> seen[2];
        for (int32_t i = 0; i < 2; ++i)
        {
            Texture2D& texture = i == 0 ? kept : *deviceOnly;
            texture.SetFilterMode(size == 16 ? FilterMode::Point : FilterMode::Trilinear);
            Graphics::SetRenderTarget(&target);
            Graphics::Clear(true, true, Color(0.1f, 0.2f, 0.3f, 1.0f));
            Engine::renderer().DrawTexture(Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), texture);
            seen[i] = Graphics::ReadBack({0, 0, size, size});
        }
        // No tolerance is needed: both pictures come from the same draw call on the same target
        // size, so only differing atlas contents could part them.
        EXPECT_EQ(seen[0], seen[1]) << "drawn " << size << " x " << size;
    }
    Graphics::SetRenderTarget(nullptr);
}

} // namespace
} // namespace km
