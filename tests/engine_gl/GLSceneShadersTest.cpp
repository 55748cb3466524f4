/*
 * Runs the asset folder's shaders on small scenes whose right pixels can be worked out by hand:
 * terrain tilemaps, palettization, batched sprites, the Standard blend modes and post-processing.
 * Inputs are generated in code, mostly as flat colours with point filtering, so that many results
 * can be compared exactly. Both tilemap cases share TileCamera, which builds the terrain and its
 * cell codes, and CellCorners, which samples one pixel in each cell. Lit scenes use white ambient
 * light and no lamps, so surfaces show their own colours.
 */
#include "GLSceneTestBase.h"

#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/render/VolumeTexture.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"

#include <array>
#include <cmath>
#include <vector>

namespace km {
namespace {

using GLSceneShadersTest = GLSceneTest;

constexpr Color32 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

// A flat 2 x 2 tile seen from straight above, each scene unit 8 pixels.
Camera* TileCamera(const std::shared_ptr<Material>& material)
{
    auto heights = std::make_shared<TerrainHeights>(2);
    heights->SetSize({2.0f, 1.0f, 2.0f});
    SceneObject* tile = SceneObject::Create("Tile");
    Terrain* terrain = tile->AddComponent<Terrain>();
    terrain->SetTerrainData(heights);
    terrain->SetMaterialTemplate(material);
    // Cells (0, 0) plain tile 0, (1, 0) tile 1 rotated, (0, 1) tile 2 flipped, (1, 1) tile 3 both.
    auto tilemap = std::make_shared<Texture2D>(
        2, 2, std::vector<Color32>{{0, 0, 0, 0}, {5, 0, 0, 5}, {10, 0, 0, 10}, {15, 0, 0, 15}});
    // Each code is tile * 4 + variant, held in both red and alpha: 5 is tile 1 variant 1, 10 is
    // tile 2 variant 2, 15 is tile 3 variant 3. Point filtering keeps codes whole; a blend of 0
    // and 5 would name some other tile.
    tilemap->SetFilterMode(FilterMode::Point);
    material->Set("_TilemapTex", std::static_pointer_cast<Texture>(tilemap));
    material->Set("_TilemapDim", 2);
    SceneLighting::SetAmbientLight(Color::white());
    // The tile spans 0 to 2 in x and z, so the camera stands over its middle. Looking straight
    // down, +x is right and +z is up in the picture.
    Camera* camera = GLSceneTest::MakeCamera({1.0f, 5.0f, 1.0f}, {90.0f, 0.0f, 0.0f}, 16, 16);
    camera->SetOrthographic(true);
    // The size is half the height seen: 2 units over 16 pixels, which makes each cell 8 x 8
    // pixels.
    camera->SetOrthographicSize(1.0f);
    return camera;
}

// The bottom-left quarter of each cell: which part of its tile shows there.
std::array<Color32, 4> CellCorners(const Camera& camera)
{
    // The order is that of the tilemap's texels, x first. Pixel 2 of 8 has its centre at 2.5 / 8,
    // about 0.31 of the cell, well inside the lower-left quarter.
    return {GLSceneTest::Pixel(camera, 2, 2), GLSceneTest::Pixel(camera, 10, 2), GLSceneTest::Pixel(camera, 2, 10),
            GLSceneTest::Pixel(camera, 10, 10)};
}

// Two tiles of rough heights side by side, one drawn with every sample and
// one at the coarsest level, seen across their shared edge: the ground
// closes over the whole view, with no crack showing the red behind.
TEST_F(GLSceneShadersTest, TilesOfDifferentLevelsMeetWithoutCracks)
{
    std::shared_ptr<Material> material = MakeMaterial("Korvanmere/Tilemap");
    // MakeMaterial returns null when the shader is not found, so the test must end here before the
    // material is used.
    ASSERT_NE(material, nullptr);
    SceneLighting::SetAmbientLight(Color::white());
    std::vector<Terrain*> tiles;
    for (int32_t i = 0; i < 2; ++i)
    {
        // Heights in common along x = 819.2, where the tiles meet.
        auto heights = std::make_shared<TerrainHeights>();
        heights->SetSize({819.2f, 60.0f, 819.2f});
        std::vector<std::vector<float>> grid(129, std::vector<float>(129));
        for (int32_t y = 0; y < 129; ++y)
            for (int32_t x = 0; x < 129; ++x)
            {
                // The 129 samples span 128 steps, so neighbours share one column: x = 128 of tile
                // 0 and x = 0 of tile 1 are both column 128 and get equal heights.
                const int32_t worldX = x + i * 128;
                // The sum stays between 0.05 and 0.95, inside the 0 to 1 range of heights. The
                // waves turn by 0.9 and 1.7 radians per sample, so an edge that skips samples
                // departs clearly from the full one.
                grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                    0.5f + 0.25f * std::sin(static_cast<float>(worldX) * 0.9f + static_cast<float>(y) * 1.7f) +
                    0.2f * std::cos(static_cast<float>(y) * 2.3f);
            }
        heights->SetHeights(grid);
        SceneObject* object = SceneObject::Create("Tile");
        object->transform().SetPosition({819.2f * static_cast<float>(i), 0.0f, 0.0f});
        Terrain* terrain = object->AddComponent<Terrain>();
        terrain->SetTerrainData(heights);
        terrain->SetMaterialTemplate(material);
        tiles.push_back(terrain);
    }
    tiles[0]->SetHeightmapPixelError(0.0f);
    tiles[1]->SetHeightmapPixelError(1e6f);
    // Low over the first tile, looking along the seam's side at the second.
    Camera* camera = MakeCamera({700.0f, 80.0f, 400.0f}, {30.0f, 90.0f, 0.0f}, 64, 64);
    // With a pitch of 30 degrees, the middle column looks between 20 and 40 degrees below the
    // horizon. The view therefore meets ground everywhere, and red can only come through a hole.
    camera->SetFieldOfView(20.0f);
    camera->SetBackgroundColor(Color::red());
    camera->SetFarClipPlane(5000.0f);
    // The case means something only if the two tiles really use different levels, so this is
    // checked before the picture.
    EXPECT_EQ(tiles[0]->LevelFor(*camera), 0);
    EXPECT_EQ(tiles[1]->LevelFor(*camera), 4);
    RenderPipeline::Render(*camera);
    int32_t red = 0;
    for (const Color32& pixel : Picture(*camera))
        red += pixel == Red ? 1 : 0;
    EXPECT_EQ(red, 0) << "pixels of the background show through the ground";
}

TEST_F(GLSceneShadersTest, TextureArrayTilemapTurnsAndFlipsEachCellAsItsCodeSays)
{
    std::shared_ptr<Material> material = MakeMaterial("Korvanmere/TilemapTextureArray");
    ASSERT_NE(material, nullptr);
    // Every tile: red bottom-left, green bottom-right, blue top-left, white top-right.
    auto tiles = std::make_shared<TextureArray>(4, 4, 56, TextureFormat::RGBA32, false);
    tiles->SetFilterMode(FilterMode::Point);
    // All four layers get the same picture, so this case checks the turning alone; the atlas case
    // below checks which tile is picked.
    std::vector<Color32> quadrants(16);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            quadrants[static_cast<size_t>(y * 4 + x)] = y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : White);
    // TileCamera's codes name tiles 0 to 3 only, so the other layers need no pixels.
    for (int32_t layer = 0; layer < 4; ++layer)
        tiles->SetPixels32(layer, quadrants);
    material->Set("_TileTexArr", std::static_pointer_cast<Texture>(tiles));
    Camera* camera = TileCamera(material);
    RenderPipeline::Render(*camera);

    // Plain shows the texture's own bottom-left; a quarter turn brings the
    // top-left there, a half turn the top-right, both the bottom-right.
    const std::array<Color32, 4> seen = CellCorners(*camera);
    // Cell 1 has variant 1, a quarter turn that brings the blue top-left down; cell 2 has variant
    // 2, a half turn that brings white; cell 3 has variant 3, both together, and shows green.
    const std::array<Color32, 4> expected = {Red, Blue, White, Green};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], expected[i]) << "cell " << i << " shows " << PixelText(seen[i]);
}

TEST_F(GLSceneShadersTest, AtlasTilemapPicksTheCellOfEachTileAndVariant)
{
    std::shared_ptr<Material> material = MakeMaterial("Korvanmere/Tilemap");
    ASSERT_NE(material, nullptr);
    // The atlas's first row: column c (tile c / 4, variant c % 4) in its own colour.
    auto colourOf = [](int32_t column) {
        // Every column has its own colour, so a wrong pick shows at once: column 5 is (80, 175,
        // 100) and column 15 is (240, 15, 100), still within a byte.
        return Color32{static_cast<uint8_t>(column * 16), static_cast<uint8_t>(255 - column * 16), 100, 255};
    };
    // Cells are 16 x 16 pixels, 16 to a row. All rows but the first stay black, so reading the
    // wrong row fails as well.
    std::vector<Color32> pixels(256 * 256, Color32{0, 0, 0, 255});
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 256; ++x)
            pixels[static_cast<size_t>(y * 256 + x)] = colourOf(x / 16);
    auto atlas = std::make_shared<Texture2D>(256, 256, std::move(pixels));
    atlas->SetFilterMode(FilterMode::Point);
    material->Set("_TileAtlasTex", std::static_pointer_cast<Texture>(atlas));
    Camera* camera = TileCamera(material);
    RenderPipeline::Render(*camera);

    const std::array<Color32, 4> seen = CellCorners(*camera);
    // These are the codes in TileCamera's tilemap, since tile * 4 + variant is also the atlas
    // column.
    const std::array<int32_t, 4> columns = {0, 5, 10, 15};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], colourOf(columns[i])) << "cell " << i << " shows " << PixelText(seen[i]);
}

TEST_F(GLSceneShadersTest, PalettizationGivesTheNearestPaletteColourAndCanSpareTheSky)
{
    const std::array<Color32, 4> palette = {
        Color32{200, 10, 10, 255}, Color32{255, 60, 60, 255}, Color32{0, 0, 0, 255}, Color32{250, 250, 250, 255}};
    auto nearest = [&](int32_t r, int32_t g, int32_t b) {
        Color32 best = palette[0];
        // Larger than any possible distance, 3 * 255^2 = 195075, so the first palette entry always
        // replaces it.
        int32_t bestDistance = 1 << 30;
        for (const Color32& c : palette)
        {
            const int32_t d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
            // On a tie the earlier palette entry stays.
            if (d < bestDistance)
            {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    };
    // A 64^3 table: texel (x, y, z) holds the colour nearest to (x, y, z) * 4.
    auto lut = std::make_shared<VolumeTexture>(64);
    // Texels run along x first, then y, then z: (x, y, z) is at (z * 64 + y) * 64 + x.
    std::vector<Color32> texels(64 * 64 * 64);
    for (int32_t z = 0; z < 64; ++z)
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                texels[static_cast<size_t>((z * 64 + y) * 64 + x)] = nearest(x << 2, y << 2, z << 2);
    lut->SetPixels32(std::move(texels));
    std::shared_ptr<Material> material = MakeMaterial("Korvanmere/RetroPalettization");
    ASSERT_NE(material, nullptr);
    material->Set("_Lut", std::static_pointer_cast<Texture>(lut));

    // Red 252 is 63 * 4, the colour of the table's last texel along x, so the expected value needs
    // no rounding.
    Texture2D source(4, 4, std::vector<Color32>(16, Color32{252, 0, 0, 255}));
    // The left half is sky: nothing was drawn there (depth 1).
    std::vector<Color32> depth(16);
    // Columns 0 and 1 of each row get depth 1, columns 2 and 3 depth 0. Point filtering keeps the
    // border between them sharp.
    for (int32_t i = 0; i < 16; ++i)
        depth[static_cast<size_t>(i)] = i % 4 < 2 ? White : Color32{0, 0, 0, 255};
    auto depthTexture = std::make_shared<Texture2D>(4, 4, std::move(depth));
    depthTexture->SetFilterMode(FilterMode::Point);
    ShaderGlobals::Set("_CameraDepthTexture", std::static_pointer_cast<Texture>(depthTexture));
    RenderTexture target(4, 4, 0);
    const Color32 expected = nearest(252, 0, 0);
    // The squared distance to (200, 10, 10) is 2904 and to (255, 60, 60) it is 7209, so the darker
    // red wins. It also differs from the source colour, without which a kept sky could not be told
    // from a converted one.
    ASSERT_EQ(expected, palette[0]);

    for (bool excludeSky : {false, true})
    {
        material->SetKeyword("EXCLUDE_SKY", excludeSky);
        Graphics::Blit(source, &target, material.get());
        const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 4, 4});
        const Color32 sky = excludeSky ? Color32{252, 0, 0, 255} : expected;
        // In the 4 x 4 picture index 5 is pixel (1, 1), in the sky half, and index 6 is pixel (2,
        // 1), in the drawn half.
        EXPECT_EQ(pixels[5], sky)
            << PixelText(pixels[5]) << (excludeSky ? " (sky kept)" : "");
        EXPECT_EQ(pixels[6], expected) << PixelText(pixels[6]);
    }
}

TEST_F(GLSceneShadersTest, BatchedSpritesFaceTheScreenAtTheirPixelSizeAtAnyYaw)
{
    SceneLighting::SetAmbientLight(Color::white());
    std::shared_ptr<Material> material = MakeMaterial("Korvanmere/BillboardBatch");
    ASSERT_NE(material, nullptr);
    for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f})
    {
        // The batch and camera of the previous yaw must go, and the ambient light is set again
        // after the reset.
        ClearScene();
        SceneLighting::SetAmbientLight(Color::white());
        // Orthographic, 8 pixels a unit: a 1 x 2 sprite is 8 x 16 pixels.
        Camera* camera = MakeCamera(Vector3::zero(), {0.0f, yaw, 0.0f}, 64, 64);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(4.0f);
        const Vector3 forward = camera->transform().forward(), right = camera->transform().right();
        const std::array<Vector2, 4> offsets = {Vector2{-2, -2}, Vector2{2, -2}, Vector2{-2, 2}, Vector2{2, 2}};
        std::vector<Vector3> centres;
        std::vector<Vector4> tangents;
        std::vector<Vector2> uvs;
        std::vector<int32_t> triangles;
        for (int32_t i = 0; i < 4; ++i)
        {
            // Centres are laid out along the camera's own axes, so every yaw must give the same
            // picture. Offsets of 2 units are 16 pixels from the middle, at 16 and 48.
            const Vector3 centre = forward * 10.0f + right * offsets[static_cast<size_t>(i)].x +
                                   Vector3::up() * offsets[static_cast<size_t>(i)].y;
            for (const Vector4& corner : {Vector4(1, 2, 0, 1), Vector4(1, 2, 1, 1), Vector4(1, 2, 0, 0),
                                          Vector4(1, 2, 1, 0)})
            {
                // All four vertices of a sprite sit at its centre, so the mesh has no area until
                // the shader spreads them. The tangent brings the size in x and y and the corner
                // in z and w.
                centres.push_back(centre);
                tangents.push_back(corner);
                uvs.push_back({corner.z, corner.w});
            }
            // Corners run top-left, top-right, bottom-left, bottom-right. The triangles 0 1 2 and
            // 3 2 1 share the diagonal and wind the same way; sprite 2 uses vertices 8 to 11.
            for (int32_t k : {0, 1, 2, 3, 2, 1})
                triangles.push_back(i * 4 + k);
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName("Batch");
        mesh->SetVertices(centres);
        mesh->SetTangents(tangents);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(triangles, 0);
        MakeRenderer(mesh, material, Vector3::zero());
        RenderPipeline::Render(*camera);

        const std::vector<Color32> pixels = Picture(*camera);
        for (int32_t quadrant = 0; quadrant < 4; ++quadrant)
        {
            // Quadrants are numbered like the offsets above: the low bit picks the column, the
            // next one the row.
            const int32_t x0 = quadrant % 2 ? 32 : 0, y0 = quadrant / 2 ? 32 : 0;
            // The bounds start outside the picture, so the first lit pixel sets all four.
            int32_t lit = 0, left = 64, rightmost = -1, bottom = 64, top = -1;
            for (int32_t y = y0; y < y0 + 32; ++y)
                for (int32_t x = x0; x < x0 + 32; ++x)
                    if (pixels[static_cast<size_t>(y * 64 + x)].r > 128)
                    {
                        ++lit;
                        left = std::min(left, x);
                        rightmost = std::max(rightmost, x);
                        bottom = std::min(bottom, y);
                        top = std::max(top, y);
                    }
            // Centred on pixel (16 or 48, 16 or 48).
            EXPECT_EQ(lit, 8 * 16) << "yaw " << yaw << " sprite " << quadrant;
            // 8 pixels centred on 16 are 12 to 19, and 16 pixels are 8 to 23. Together with the
            // count of 128 these bounds mean a full rectangle without holes.
            EXPECT_EQ(left, x0 + 12) << "yaw " << yaw << " sprite " << quadrant;
            EXPECT_EQ(rightmost, x0 + 19) << "yaw " << yaw << " sprite " << quadrant;
            EXPECT_EQ(bottom, y0 + 8) << "yaw " << yaw << " sprite " << quadrant;
            EXPECT_EQ(top, y0 + 23) << "yaw " << yaw << " sprite " << quadrant;
        }
    }
}

TEST_F(GLSceneShadersTest, StandardModesCutFadeAndPremultiplyAsTheirKeywordsAndBlendSay)
{
    struct Mode
    {
        const char* name;
        const char* keyword;
        float srcBlend, dstBlend, zWrite, cutoff;
        uint8_t red; // half-transparent red over black
    };
    // The colour's alpha is 0.5 throughout. Opaque ignores it; a cutoff of 0.4 keeps the pixel and
    // 0.6 drops it, leaving the black background; fade and transparent both end at half red, about
    // 128.
    const Mode modes[] = {
        {"opaque", nullptr, 1, 0, 1, 0.5f, 255},
        {"cutout kept", "_ALPHATEST_ON", 1, 0, 1, 0.4f, 255},
        {"cutout cut", "_ALPHATEST_ON", 1, 0, 1, 0.6f, 0},
        {"fade", "_ALPHABLEND_ON", 5, 10, 0, 0.5f, 128},
        {"transparent", "_ALPHAPREMULTIPLY_ON", 1, 10, 0, 0.5f, 128},
    };
    for (const Mode& mode : modes)
    {
        // A quad left from an earlier mode would stand at the same place and show through the
        // blended ones.
        ClearScene();
        SceneLighting::SetAmbientLight(Color::white());
        std::shared_ptr<Material> material = MakeMaterial("Standard");
        ASSERT_NE(material, nullptr);
        material->Set("_Color", Color(1.0f, 0.0f, 0.0f, 0.5f));
        if (mode.keyword)
            material->SetKeyword(mode.keyword, true);
        // Blend factors and depth writing are material properties set apart from the keyword, so
        // each row of the table must give both in agreement.
        material->Set("_SrcBlend", mode.srcBlend);
        material->Set("_DstBlend", mode.dstBlend);
        material->Set("_ZWrite", mode.zWrite);
        material->Set("_Cutoff", mode.cutoff);
        MakeRenderer(Primitives::Quad(), material, {0.0f, 0.0f, 2.0f}, Vector3::zero(), {4.0f, 4.0f, 1.0f});
        Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero(), 8, 8);
        RenderPipeline::Render(*camera);
        const Color32 seen = Pixel(*camera, 4, 4);
        // Half of 255 is 127.5 and may round either way, hence the tolerance of 1.
        EXPECT_NEAR(seen.r, mode.red, 1) << mode.name << ": " << PixelText(seen);
        EXPECT_EQ(seen.g, 0) << mode.name;
    }
}

TEST_F(GLSceneShadersTest, PostProcessingBoostsColoursAndDarkensTheCorners)
{
    Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero(), 32, 32);
    // Nothing but this even grey is in view, so a difference between centre and corner can only
    // come from the effects.
    camera->SetBackgroundColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
    PostProcessLayer* layer = camera->sceneObject().AddComponent<PostProcessLayer>();
    layer->antialiasingMode = PostProcessLayer::Antialiasing::FastApproximateAntialiasing;
    auto profile = std::make_shared<PostProcessProfile>();
    ColorBoost& boost = profile->AddSettings<ColorBoost>();
    boost.enabled.Override(true);
    boost.exteriorScale.Override(1.0f);
    Vignette& vignette = profile->AddSettings<Vignette>();
    vignette.enabled.Override(true);
    vignette.intensity.Override(0.6f);
    // The settings reach the picture from a volume on an object of its own, while the layer sits
    // on the camera.
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    RenderPipeline::Render(*camera);

    // Boost 1 outdoors: 1 - (1 - 0.25)^2 = 0.4375.
    const Color32 centre = Pixel(*camera, 16, 16), corner = Pixel(*camera, 0, 0);
    // The centre must keep the boosted value, about 112, so the vignette may hardly touch it,
    // while the corner has to fall more than 20 below.
    EXPECT_NEAR(centre.r, 0.4375 * 255, 3) << PixelText(centre);
    EXPECT_LT(corner.r, centre.r - 20) << PixelText(corner);
    // The list is compared in order: boost, then vignette, with antialiasing last although its
    // mode was set first.
    EXPECT_EQ(layer->appliedEffects(), (std::vector<std::string>{"ColorBoost", "Vignette", "FXAA"}));
}

} // namespace
} // namespace km
