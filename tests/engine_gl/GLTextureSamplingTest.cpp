#include "GLSceneTestBase.h"

#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace km {
namespace {

constexpr Color32 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255};
constexpr Color32 Teal{0, 128, 128, 255}; // green and blue averaged

// An 8 x 8 texture whose levels tell apart: level 0 red, level 1 a checker of
// green and blue texels, levels 2 and 3 teal. The chain is generated from
// 2 x 2 blocks of green and blue; then level 0 alone is replaced, which an
// upload that keeps the mips must allow. Without a chain it is plain red.
std::shared_ptr<Texture2D> LevelTexture(bool mips, FilterMode filter)
{
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::RGBA32, mips);
    std::vector<Color32> blocks(64);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            blocks[static_cast<size_t>(y * 8 + x)] = (x / 2 + y / 2) % 2 == 0 ? Green : Blue;
    texture->SetPixels32(std::move(blocks));
    texture->Upload(true);
    texture->SetPixels32(std::vector<Color32>(64, Red));
    texture->Upload(false);
    texture->SetFilterMode(filter);
    return texture;
}

// Level 1 texel (tx, ty), wrapping.
Color32 Checker(int32_t tx, int32_t ty) { return (tx % 4 + ty % 4) % 2 == 0 ? Green : Blue; }

// The texture over a full-screen quad, its coordinates scaled per axis: an
// 8 x 8 target then minifies it `scale` times on each axis. The bias uniform
// is the one the engine fills from the texture, as in the built-in shaders.
const char* const ScaledTextureShader = R"(//! property _MainTex 2D white
//! property _Scale Vector 1 1 0 0
//! cull Off
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;
uniform vec4 _Scale;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main() { gl_Position = vec4(km_Position, 1.0); uv = km_UV0 * _Scale.xy; }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = texture(_MainTex, uv, _MainTex_MipBias); }
#endif
)";

class ScaledQuad
{
public:
    ScaledQuad() : material_(Shader::Parse("Test/ScaledTexture", ScaledTextureShader))
    {
        const Vector3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh_.SetVertices(corners);
        mesh_.SetUVs(uvs);
        const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
        mesh_.SetTriangles(triangles, 0);
    }

    // Every pixel of the 8 x 8 target, rows from the bottom.
    std::vector<Color32> Draw(const std::shared_ptr<Texture2D>& texture, float scaleX, float scaleY)
    {
        material_.Set("_MainTex", std::static_pointer_cast<Texture>(texture));
        material_.Set("_Scale", Vector4(scaleX, scaleY, 0.0f, 0.0f));
        Graphics::SetRenderTarget(&target_);
        Graphics::Clear(true, true, Color::black());
        Graphics::DrawMesh(mesh_, 0, material_, Matrix4x4::identity());
        return Graphics::ReadBack({0, 0, 8, 8});
    }

private:
    Material material_;
    Mesh mesh_;
    RenderTexture target_{8, 8, 0};
};

Color32 Mix(const Color32& a, const Color32& b, float t)
{
    auto lerp = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

int32_t Channel(const Color32& c, int32_t i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

class GLTextureSamplingTest : public GLSceneTest
{
protected:
    // The first pixel further than `tolerance` from the expected colour, as text.
    template <typename Expected>
    static std::optional<std::string> FirstMismatch(const std::vector<Color32>& pixels, Expected expected,
                                                    int32_t tolerance)
    {
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
            {
                const Color32 seen = pixels.at(static_cast<size_t>(y * 8 + x));
                const Color32 want = expected(x, y);
                for (int32_t i = 0; i < 3; ++i)
                    if (std::abs(Channel(seen, i) - Channel(want, i)) > tolerance)
                        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " is " + PixelText(seen) +
                               ", not " + PixelText(want);
            }
        return std::nullopt;
    }
};

TEST_F(GLTextureSamplingTest, MinifiedTexturesSampleTheLevelTheirFilterAndBiasPick)
{
    // What each pixel shows, as the weights of level 0, level 1 and the levels below.
    struct Case
    {
        const char* name;
        bool mips;
        FilterMode filter;
        float scale, bias;
        float level0, level1, level2;
    };
    constexpr FilterMode Point = FilterMode::Point, Bilinear = FilterMode::Bilinear, Trilinear = FilterMode::Trilinear;
    const Case cases[] = {
        {"unminified, point", true, Point, 1, 0, 1, 0, 0},
        {"2x, point", true, Point, 2, 0, 0, 1, 0},
        {"2x, bilinear", true, Bilinear, 2, 0, 0, 1, 0},
        {"2x, trilinear", true, Trilinear, 2, 0, 0, 1, 0},
        {"4x, point", true, Point, 4, 0, 0, 0, 1},
        {"4x, trilinear", true, Trilinear, 4, 0, 0, 0, 1},
        {"2x, no mips, point", false, Point, 2, 0, 1, 0, 0},
        {"4x, no mips, trilinear", false, Trilinear, 4, 0, 1, 0, 0},
        // Between two levels (lod 0.25 to 1.7): trilinear blends them, the others take the nearer.
        {"2x, bias -0.75, trilinear", true, Trilinear, 2, -0.75f, 0.75f, 0.25f, 0},
        {"2x, bias +0.5, trilinear", true, Trilinear, 2, 0.5f, 0, 0.5f, 0.5f},
        {"2x, bias -0.75, bilinear", true, Bilinear, 2, -0.75f, 1, 0, 0},
        {"2x, bias -0.75, point", true, Point, 2, -0.75f, 1, 0, 0},
        {"2x, bias +0.3, bilinear", true, Bilinear, 2, 0.3f, 0, 1, 0},
        {"2x, bias +0.7, bilinear", true, Bilinear, 2, 0.7f, 0, 0, 1},
        // Whole levels either way.
        {"2x, bias -1, point", true, Point, 2, -1, 1, 0, 0},
        {"2x, bias +1, point", true, Point, 2, 1, 0, 0, 1},
        {"unminified, bias +1, point", true, Point, 1, 1, 0, 1, 0},
        {"2x, no mips, bias +2, point", false, Point, 2, 2, 1, 0, 0},
    };
    ScaledQuad quad;
    for (const Case& c : cases)
    {
        std::shared_ptr<Texture2D> texture = LevelTexture(c.mips, c.filter);
        texture->SetMipMapBias(c.bias);
        const std::vector<Color32> pixels = quad.Draw(texture, c.scale, c.scale);
        // Pixel x samples level 1 (4 texels across) at texel (x + 0.5) * scale / 2:
        // a texel centre at 2x, so no case blends inside a level.
        const auto texel = [&](int32_t p) {
            return static_cast<int32_t>((static_cast<float>(p) + 0.5f) * c.scale / 2);
        };
        const auto expected = [&](int32_t x, int32_t y) {
            const Color32 level1 = Checker(texel(x), texel(y));
            const float blend = c.level0 + c.level1 > 0 ? c.level1 / (c.level0 + c.level1) : 0;
            const Color32 upper = Mix(Red, level1, blend);
            return Mix(upper, Teal, c.level2);
        };
        const bool blended = c.level0 + c.level1 + c.level2 > std::max({c.level0, c.level1, c.level2});
        if (auto mismatch = FirstMismatch(pixels, expected, blended ? 3 : 1))
            ADD_FAILURE() << c.name << ": " << *mismatch;
    }
}

TEST_F(GLTextureSamplingTest, AnisotropyKeepsTheSharperLevelOnAStretchedQuad)
{
    // Four texels a pixel across, one up: isotropic filtering takes level 2
    // (teal); with anisotropy 8, four probes along the footprint stay on level 0.
    ScaledQuad quad;
    std::shared_ptr<Texture2D> texture = LevelTexture(true, FilterMode::Trilinear);
    const std::vector<Color32> isotropic = quad.Draw(texture, 4, 1);
    if (auto mismatch = FirstMismatch(isotropic, [](int32_t, int32_t) { return Teal; }, 2))
        ADD_FAILURE() << "anisotropy 1: " << *mismatch;

    texture->SetAnisoLevel(8);
    const std::vector<Color32> anisotropic = quad.Draw(texture, 4, 1);
    if (device().caps().maxAnisotropy > 1)
    {
        if (auto mismatch = FirstMismatch(anisotropic, [](int32_t, int32_t) { return Red; }, 2))
            ADD_FAILURE() << "anisotropy 8: " << *mismatch;
    }
    else if (auto mismatch = FirstMismatch(anisotropic, [](int32_t, int32_t) { return Teal; }, 2))
        ADD_FAILURE() << "anisotropy 8 on a device without it: " << *mismatch;
}

TEST_F(GLTextureSamplingTest, PointSamplingTakesNoAnisotropicFootprint)
{
    // Some drivers filter an anisotropic footprint even with nearest filters;
    // a point-sampled texture keeps to the level that its footprint picks,
    // also when it had been filtered anisotropically before.
    ScaledQuad quad;
    std::shared_ptr<Texture2D> texture = LevelTexture(true, FilterMode::Trilinear);
    texture->SetAnisoLevel(8);
    quad.Draw(texture, 4, 1);
    texture->SetFilterMode(FilterMode::Point);
    const std::vector<Color32> pixels = quad.Draw(texture, 4, 1);
    if (auto mismatch = FirstMismatch(pixels, [](int32_t, int32_t) { return Teal; }, 0))
        ADD_FAILURE() << *mismatch;
}

TEST_F(GLTextureSamplingTest, BuiltInSurfaceShadersApplyTheTexturesMipBias)
{
    // A 1 x 1 quad fills a 4 x 4 target, minifying the 8 x 8 texture 2x:
    // level 1 shows, unless a bias of -0.75 brings level 0 (red) back.
    for (const char* shader : {"Korvanmere/Default", "Standard"})
        for (float bias : {0.0f, -0.75f})
        {
            ClearScene();
            SceneLighting::SetAmbientLight(Color::white());
            std::shared_ptr<Material> material = MakeMaterial(shader);
            ASSERT_NE(material, nullptr);
            std::shared_ptr<Texture2D> texture = LevelTexture(true, FilterMode::Point);
            texture->SetMipMapBias(bias);
            material->Set("_MainTex", std::static_pointer_cast<Texture>(texture));
            MakeRenderer(Primitives::Quad(), material, {0.0f, 0.0f, 2.0f});
            Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero(), 4, 4);
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(0.5f);
            RenderPipeline::Render(*camera);
            const std::vector<Color32> pixels = Picture(*camera);
            const auto wrong = std::find_if(pixels.begin(), pixels.end(), [bias](const Color32& seen) {
                return bias < 0 ? seen != Red : seen != Green && seen != Blue;
            });
            if (wrong != pixels.end())
                ADD_FAILURE() << shader << ", bias " << bias << ": pixel " << (wrong - pixels.begin()) << " is "
                              << PixelText(*wrong);
        }
}

} // namespace
} // namespace km
