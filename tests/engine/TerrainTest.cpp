/*
 * Checks terrain tiles from the height samples up to the draws recorded for a frame.
 * TerrainHeights holds a size and samples from 0 to 1; a Terrain turns them into a grid mesh,
 * height and normal maps, a level of detail and trees, and a TerrainCollider on the same object
 * answers rays from the same samples. Some tests place the object away from the origin, to tell
 * world positions from local ones. The drawing tests follow one order: set the data, place a
 * camera, begin a recorder frame, render, then read the draw commands.
 */
#include "SceneRenderTestBase.h"

#include "engine/physics/Physics.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindZone.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "engine/terrain/TerrainMaps.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace km {
namespace {

using TerrainTest = SceneRenderTest;

// A tile of the game's size whose heights rise with x and z at the given rates.
std::shared_ptr<TerrainHeights> Slope(float perX, float perZ, float height)
{
    // Samples are shares of the height, so perX is the share gained across the whole tile: with
    // perX 0.5 and height 100 the far edge stands at 50. The 129 samples bound 128 cells of 6.4
    // units, hence the division by 128. The two rates must add up to at most 1, or the samples are
    // clamped.
    auto data = std::make_shared<TerrainHeights>();
    data->SetSize({819.2f, height, 819.2f});
    std::vector<std::vector<float>> grid(129, std::vector<float>(129));
    for (int32_t y = 0; y < 129; ++y)
        for (int32_t x = 0; x < 129; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                (perX * static_cast<float>(x) + perZ * static_cast<float>(y)) / 128.0f;
    data->SetHeights(grid);
    return data;
}

TEST_F(TerrainTest, HeightsAreSamplesTimesTheHeightAndBilinearBetween)
{
    // Three samples a side make two cells, so in the normalised coordinates used below 0.5 is
    // sample 1 and 0.25 lies midway between samples 0 and 1.
    TerrainHeights data(3);
    data.SetSize({10.0f, 200.0f, 10.0f});
    // Rows run along z: grid[y][x].
    data.SetHeights({{0.0f, 0.5f, 1.0f}, {0.25f, 0.25f, 0.25f}, {1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(data.GetHeight(1, 0), 100.0f);
    EXPECT_FLOAT_EQ(data.GetHeight(0, 2), 200.0f);
    EXPECT_FLOAT_EQ(data.GetHeight(5, -1), 200.0f) << "clamped to sample (2, 0)";
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.0f, 1.0f), 200.0f);
    // Midway between samples (0, 0), (1, 0), (0, 1), (1, 1): their mean.
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.25f, 0.25f), (0.0f + 0.5f + 0.25f + 0.25f) / 4 * 200.0f);
    // On the sample column x = 1, half way between rows 0 and 1: (0.5 + 0.25) / 2 = 0.375, or 75
    // units.
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.5f, 0.25f), 0.375f * 200.0f);
    EXPECT_EQ(data.heightmapScale(), Vector3(5.0f, 200.0f, 5.0f));

    // The drawn surface is two triangles a cell, split from (0, 1) to (1, 0):
    // at the centre of cell (1, 1) it is the mean of those two corners.
    EXPECT_FLOAT_EQ(data.GetSurfaceHeight(0.75f, 0.75f), (0.0f + 0.25f) / 2 * 200.0f);
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.75f, 0.75f), (0.25f + 0.25f + 0.0f + 0.0f) / 4 * 200.0f);
    // 0.6 is sample coordinate 1.2, so 0.2 into cell (1, 1) both ways. As 0.2 + 0.2 is below 1,
    // the point lies in the triangle at corner (1, 1) and its height follows that corner's two
    // sides: 0.25 - 0.05 = 0.2, or 40 units.
    EXPECT_FLOAT_EQ(data.GetSurfaceHeight(0.6f, 0.6f), (0.25f + 0.2f * (0.25f - 0.25f) + 0.2f * (0.0f - 0.25f)) * 200.0f);
}

TEST_F(TerrainTest, SamplesAreCheckedAndClamped)
{
    TerrainHeights data(3);
    const uint32_t before = data.version();
    // Written as rows of two from sample (1, 1): 2 is cut to 1, the NaN and -1 become 0, and 0.5
    // stays. A NaN needs its own care, as ordered comparisons with it are false and a plain clamp
    // can let it through.
    const std::vector<float> block = {2.0f, std::nanf(""), -1.0f, 0.5f};
    data.SetHeights(1, 1, block, 2);
    EXPECT_GT(data.version(), before);
    EXPECT_EQ(data.heights(), (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0, 0.5f}));
    EXPECT_THROW(data.SetHeights(2, 0, block, 2), std::invalid_argument) << "does not fit";
    EXPECT_THROW(data.SetHeights(0, 0, std::vector<float>(3), 2), std::invalid_argument) << "half a row";
    EXPECT_THROW(data.SetHeights({{0.0f, 0.0f, 0.0f}}), std::invalid_argument) << "one row of three";
    EXPECT_THROW(data.SetSize({0.0f, 1.0f, 1.0f}), std::invalid_argument);
    EXPECT_THROW(TerrainHeights(1), std::invalid_argument);

    // Size and heights at once: one change, and nothing of it when either is bad.
    int32_t changes = 0;
    const Connection counting = data.changed().Add([&] { ++changes; });
    data.SetSizeAndHeights({3.0f, 2.0f, 3.0f}, std::vector<float>(9, 0.25f), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(data.GetHeight(2, 2), 0.5f);
    // Each bad call carries one good half: heights of 1 here, a valid size 4 high in the next. Had
    // either half been kept, sample (2, 2) would no longer read 0.25 * 2 = 0.5.
    EXPECT_THROW(data.SetSizeAndHeights({3.0f, 0.0f, 3.0f}, std::vector<float>(9, 1.0f), 3), std::invalid_argument);
    EXPECT_THROW(data.SetSizeAndHeights({3.0f, 4.0f, 3.0f}, std::vector<float>(4, 1.0f), 4), std::invalid_argument);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(data.GetHeight(2, 2), 0.5f);
}

TEST_F(TerrainTest, SteepnessIsTheSlopeOfTheSurfaceInDegrees)
{
    // Rising 819.2 over 819.2 along x: 45 degrees everywhere, edges included.
    const auto rampX = Slope(1.0f, 0.0f, 819.2f);
    // The ends 0 and 1 have samples on one side only, so they are where a slope taken across both
    // neighbours could come out halved.
    for (float u : {0.0f, 0.3f, 0.77f, 1.0f})
        EXPECT_NEAR(rampX->GetSteepness(u, 0.5f), 45.0f, 0.5f) << u;
    const auto rampZ = Slope(0.0f, 1.0f, 819.2f * std::tan(30.0f * 3.14159265f / 180.0f));
    EXPECT_NEAR(rampZ->GetSteepness(0.5f, 0.5f), 30.0f, 0.5f);
    EXPECT_NEAR(Slope(0.0f, 0.0f, 1000.0f)->GetSteepness(0.5f, 0.5f), 0.0f, 1e-4f);
}

TEST_F(TerrainTest, ATileDrawsTheSharedGridWithItsOwnMapsFromItsOrigin)
{
    SceneObject* object = SceneObject::Create("Tile");
    object->transform().SetPosition({100.0f, -5.0f, 200.0f});
    Terrain* terrain = object->AddComponent<Terrain>();
    terrain->SetTerrainData(Slope(0.5f, 0.0f, 100.0f));
    terrain->SetMaterialTemplate(MakeMaterial("Korvanmere/Tilemap"));
    // HeightAt takes a world position but answers from the tile's own base: 25 here, not the 20
    // that the object's y of -5 would give in world space.
    EXPECT_NEAR(terrain->HeightAt({100.0f + 409.6f, 0.0f, 250.0f}), 25.0f, 1e-3f) << "half way: h 0.25";
    EXPECT_NEAR(terrain->HeightAt({0.0f, 0.0f, 0.0f}), 0.0f, 1e-4f) << "before the tile: its edge";

    std::vector<RenderItem> items;
    terrain->CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Tiles with the same sample count share one grid mesh, so it is compared by address. Its 129
    // * 129 = 16641 vertices fit 16-bit indices.
    EXPECT_EQ(items[0].mesh, Terrain::GridMesh(129).get());
    EXPECT_EQ(items[0].mesh->vertexCount(), 129 * 129);
    EXPECT_EQ(items[0].mesh->indexFormat(), IndexFormat::UInt16);
    // Bounds are in world space and hug the real heights: the top is -5 + 0.5 * 100 = 45, not the
    // 95 that the full height would allow.
    EXPECT_LT(Vector3::Distance(items[0].bounds.min(), {100.0f, -5.0f, 200.0f}), 1e-3f);
    EXPECT_LT(Vector3::Distance(items[0].bounds.max(), {919.2f, 45.0f, 1019.2f}), 1e-3f);
    ASSERT_NE(items[0].properties, nullptr);
    EXPECT_EQ(ShaderValueAs<Vector4>(*items[0].properties->Find("_TerrainSize")), Vector4(819.2f, 100.0f, 819.2f, 129));

    // Heights go to the map as 24 bits; normals as x and z.
    Texture2D* heights = terrain->heightmapTexture();
    // Sample 64 of 128 is 0.25, and 0.25 * 16777215 is cut to 4194303, which is 63, 255, 255 in
    // red, green and blue, the high byte first.
    const Color32 h = heights->GetPixel32(64, 0);
    EXPECT_EQ((h.r << 16 | h.g << 8 | h.b), static_cast<int32_t>(0.25f * 16777215.0f));
    const Color32 n = terrain->normalmapTexture()->GetPixel32(64, 64);
    // The ground gains 50 over 819.2, so the normal leans back towards -x by the sine of that
    // angle. Packing from -1..1 to 0..1 gives about 0.47 for x, and 0.5 for z, along which nothing
    // rises.
    const float slope = std::atan(100.0f * 0.5f / 819.2f);
    EXPECT_NEAR(n.r / 255.0f, -std::sin(slope) * 0.5f + 0.5f, 1.0f / 255);
    EXPECT_NEAR(n.g / 255.0f, 0.5f, 1.0f / 255);

    // The maps follow the data.
    terrain->terrainData()->SetHeights(0, 0, std::vector<float>{1.0f}, 1);
    EXPECT_EQ(terrain->heightmapTexture()->GetPixel32(0, 0), (Color32{255, 255, 255, 255}));

    // Maps built elsewhere from the same field are taken as they are; maps of
    // another field are refused.
    const std::vector<Color32> built = terrain->normalmapTexture()->GetPixels32();
    TerrainMaps maps = TerrainMaps::Build(*terrain->terrainData());
    EXPECT_EQ(maps.normals, built);
    maps.normals.assign(maps.normals.size(), Color32{1, 2, 3, 4});
    terrain->SetMaps(std::move(maps));
    EXPECT_EQ(terrain->normalmapTexture()->GetPixel32(5, 5), (Color32{1, 2, 3, 4})) << "not built again";
    EXPECT_THROW(terrain->SetMaps(TerrainMaps::Build(*Slope(0.5f, 0.0f, 50.0f))), std::invalid_argument);
}

// Every level covers the tile once, turning as the full grid does, and keeps
// every sample of the tile's edges with edge pieces one sample long, so that
// tiles of different levels share their edges.
TEST_F(TerrainTest, EveryLevelCoversTheTileAndKeepsAllItsEdgeSamples)
{
    ASSERT_EQ(TerrainMaps::MaxLevel(129), 4);
    EXPECT_EQ(TerrainMaps::MaxLevel(2), 0);
    EXPECT_EQ(Terrain::LodMesh(129, 0), Terrain::GridMesh(129));
    // Mesh positions run from 0 to 1 across the tile. Exact comparison holds since k / 128 is
    // exact in a float.
    const auto onEdge = [](const Vector3& p) { return p.x == 0.0f || p.z == 0.0f || p.x == 1.0f || p.z == 1.0f; };
    for (int32_t level = 1; level <= 4; ++level)
    {
        const Mesh& mesh = *Terrain::LodMesh(129, level);
        const std::vector<Vector3>& v = mesh.vertices();
        EXPECT_LT(mesh.vertexCount(), 129 * 129 / 3) << "level " << level;
        int32_t edgeVertices = 0;
        for (const Vector3& p : v)
        {
            // On the samples: the shader reads each vertex's own height.
            EXPECT_EQ(p.x * 128.0f, std::round(p.x * 128.0f));
            edgeVertices += onEdge(p) ? 1 : 0;
        }
        // Four sides of 129 samples share four corners: 4 * 129 - 4 = 512 vertices at each level.
        EXPECT_EQ(edgeVertices, 4 * 128) << "level " << level;
        const std::vector<int32_t> triangles = mesh.GetTriangles(0);
        double area = 0.0;
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const Vector3 &a = v[static_cast<size_t>(triangles[t])], &b = v[static_cast<size_t>(triangles[t + 1])],
                          &c = v[static_cast<size_t>(triangles[t + 2])];
            // Half the cross product in the x-z plane. Its sign tells the turning, so a single
            // flipped triangle fails at once and cannot cancel out an overlap in the sum.
            const double signedArea = 0.5 * ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
            ASSERT_LT(signedArea, 0.0) << "level " << level << ": clockwise seen from above, as the grid";
            area -= signedArea;
            for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            {
                // Both ends must lie on the same border line. Ends on two different borders make a
                // side that cuts across a corner, which may be longer.
                const bool alongEdge =
                    (p.x == q.x && (p.x == 0.0f || p.x == 1.0f)) || (p.z == q.z && (p.z == 0.0f || p.z == 1.0f));
                if (alongEdge)
                {
                    ASSERT_NEAR(Vector3::Distance(p, q), 1.0f / 128.0f, 1e-6f) << "level " << level;
                }
            }
        }
        EXPECT_NEAR(area, 1.0, 1e-6) << "level " << level;
    }
}

// A camera sees a tile through the coarsest level whose error, at the
// camera's distance, stays within the pixel error.
TEST_F(TerrainTest, TilesFartherThanTheirErrorAllowsAreDrawnCoarser)
{
    SceneObject* object = SceneObject::Create("Tile");
    Terrain* terrain = object->AddComponent<Terrain>();
    terrain->SetMaterialTemplate(MakeMaterial("Korvanmere/Tilemap"));
    // Rolling hills up to 40 units high.
    auto hills = std::make_shared<TerrainHeights>();
    hills->SetSize({819.2f, 40.0f, 819.2f});
    std::vector<std::vector<float>> grid(129, std::vector<float>(129));
    for (int32_t y = 0; y < 129; ++y)
        for (int32_t x = 0; x < 129; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.3f) * std::cos(static_cast<float>(y) * 0.2f);
    hills->SetHeights(grid);
    terrain->SetTerrainData(hills);
    Camera* camera = MakeCamera("Eye", {409.6f, 100.0f, 409.6f});
    camera->SetFieldOfView(60.0f);
    // Moves the one camera and asks again. The camera stays where the last call put it, and the
    // render below relies on that.
    const auto levelSeenFrom = [&](const Vector3& eye) {
        camera->transform().SetPosition(eye);
        return terrain->LevelFor(*camera);
    };
    EXPECT_EQ(levelSeenFrom({409.6f, 100.0f, 409.6f}), 0) << "above the tile";
    const int32_t near = levelSeenFrom({409.6f, 30.0f, -200.0f});
    const int32_t far = levelSeenFrom({409.6f, 30.0f, -20000.0f});
    EXPECT_LT(near, far);
    EXPECT_EQ(far, 4);
    // A plane is as well drawn by the coarsest level; without a pixel error
    // every sample is drawn; what the pipeline collects is the level's mesh.
    terrain->SetTerrainData(Slope(0.5f, 0.25f, 100.0f));
    EXPECT_EQ(levelSeenFrom({409.6f, 30.0f, -200.0f}), 4);
    Graphics::recorder().BeginFrame(64, 64);
    RenderPipeline::Render(*camera);
    const auto draws = Graphics::recorder().CommandsOf<DrawCommand>();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mesh, Terrain::LodMesh(129, 4)->name());
    // Even a plane seen from 20000 units away, which level 4 draws just as well, falls back to the
    // full grid when the error allowed is 0.
    terrain->SetHeightmapPixelError(0.0f);
    EXPECT_EQ(levelSeenFrom({409.6f, 30.0f, -20000.0f}), 0);
}

TEST_F(TerrainTest, RaysDownOnTheColliderMeetTheDrawnSurface)
{
    // Steep hills (up to about 65 degrees) of the game's tile size and height, away from the origin.
    auto data = std::make_shared<TerrainHeights>();
    data->SetSize({819.2f, 2308.5f, 819.2f});
    SceneObject* object = SceneObject::Create("Tile");
    object->transform().SetPosition({819.2f, 10.0f, -819.2f});
    // The collider is given no data of its own; it takes the samples from the terrain on the same
    // object, and must follow both the later SetTerrainData and the change of heights.
    TerrainCollider* collider = object->AddComponent<TerrainCollider>();
    Terrain* terrain = object->AddComponent<Terrain>();
    terrain->SetTerrainData(data); // flat at first: the collider follows the changes below
    std::vector<std::vector<float>> grid(129, std::vector<float>(129));
    for (int32_t y = 0; y < 129; ++y)
        for (int32_t x = 0; x < 129; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                0.3f + 0.03f * std::sin(static_cast<float>(x) * 0.21f) * std::cos(static_cast<float>(y) * 0.13f) +
                0.005f * std::sin(static_cast<float>(x + y) * 0.3f);
    data->SetHeights(grid);
    EXPECT_EQ(collider->heights(), data->heights());
    EXPECT_EQ(collider->columns(), 129);

    std::mt19937 random(1234);
    std::uniform_real_distribution<float> across(0.0f, 819.2f);
    float worst = 0.0f;
    for (int32_t i = 0; i < 1000; ++i)
    {
        // From just above the highest ground: the hit distance stays small enough for float precision.
        const Vector3 above(819.2f + across(random), 10.0f + 2308.5f + 1.0f, -819.2f + across(random));
        const std::optional<RaycastHit> hit = Physics::RayHit(above, Vector3::down());
        ASSERT_TRUE(hit.has_value()) << above.x << ", " << above.z;
        EXPECT_EQ(hit->collider, collider);
        // HeightAt leaves out the object's y, so its 10 is added before comparing with the hit
        // point in world space.
        const float drawn = 10.0f + terrain->HeightAt(above);
        worst = std::max(worst, std::fabs(hit->point.y - drawn));
    }
    EXPECT_LT(worst, 1e-3f);
}

TEST_F(TerrainTest, NeighboursAreForgottenWhenDestroyed)
{
    Terrain* centre = SceneObject::Create("Centre")->AddComponent<Terrain>();
    Terrain* left = SceneObject::Create("Left")->AddComponent<Terrain>();
    centre->SetNeighbors(left, nullptr, nullptr, nullptr);
    EXPECT_EQ(centre->leftNeighbor(), left);
    // Destroys the whole object. The link must be gone at once, with no frame run in between, and
    // left must not be used from here on.
    Object::Destroy(&left->sceneObject());
    EXPECT_EQ(centre->leftNeighbor(), nullptr);
}

TEST_F(TerrainTest, TreesDrawTheirPrototypesMeshesOnTheSurfaceWithinTheTreeDistance)
{
    SceneObject* object = SceneObject::Create("Tile");
    Terrain* terrain = object->AddComponent<Terrain>();
    terrain->SetTerrainData(Slope(0.5f, 0.0f, 100.0f));
    terrain->SetMaterialTemplate(MakeMaterial("Korvanmere/Tilemap"));
    // A template (kept out of play) with a crown above its trunk.
    MeshRenderer* trunk = MakeCube("Oak", {1000.0f, 0.0f, 0.0f});
    MeshRenderer* crown = MakeCube("Crown", {0.0f, 0.0f, 0.0f});
    crown->transform().SetParent(&trunk->transform());
    crown->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // Switched off, the template is not drawn itself. Its place at x 1000 must not reach the
    // copies, which stand where the instance says.
    trunk->sceneObject().SetActive(false);
    terrain->SetTreePrototypes({TreePrototype{&trunk->sceneObject(), 1.0f}});
    terrain->RefreshPrototypes();
    TreeInstance tree;
    // Positions are shares of the tile: 0.5 and 0.25 of 819.2 give 409.6 and 204.8. The y of 0
    // does not count, since the tree stands on the surface.
    tree.position = {0.5f, 0.0f, 0.25f};
    tree.widthScale = 2.0f;
    tree.heightScale = 3.0f;
    tree.rotation = 90.0f;
    terrain->AddTreeInstance(tree);
    tree.prototypeIndex = 4; // no such prototype: not drawn
    terrain->AddTreeInstance(tree);

    // Half way along x the surface stands at 25.
    const Vector3 foot(409.6f, 25.0f, 204.8f);
    EXPECT_LT(Vector3::Distance(terrain->TreeWorldPosition(tree), foot), 1e-3f);
    Camera* camera = MakeCamera("Eye", {409.6f, 40.0f, 150.0f});
    // The ground is recorded under the same object id as the trees, so the template's cube mesh
    // tells them apart.
    const auto treeDraws = [&] {
        Graphics::recorder().BeginFrame(64, 64);
        RenderPipeline::Render(*camera);
        std::vector<DrawCommand> trees;
        for (const DrawCommand& draw : Graphics::recorder().CommandsOf<DrawCommand>())
            if (draw.object == Id(*terrain) && draw.mesh == Primitives::Cube()->name())
                trees.push_back(draw);
        return trees;
    };
    const std::vector<DrawCommand> near = treeDraws();
    ASSERT_EQ(near.size(), 2u) << "trunk and crown, once each";
    std::vector<Vector3> placed;
    for (const DrawCommand& draw : near)
        placed.push_back(draw.matrix.MultiplyPoint3x4(Vector3::zero()));
    std::sort(placed.begin(), placed.end(), [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
    EXPECT_LT(Vector3::Distance(placed[0], foot), 1e-3f);
    EXPECT_LT(Vector3::Distance(placed[1], foot + Vector3(0.0f, 9.0f, 0.0f)), 1e-3f) << "the crown scaled by 3";
    // Either draw would do, as trunk and crown share turn and width. Turning right by 90 degrees
    // about y gives -z, and the width scale makes it 2 long.
    const Vector3 side = near[0].matrix.MultiplyVector(Vector3::right());
    EXPECT_LT(Vector3::Distance(side, Vector3(0.0f, 0.0f, -2.0f)), 1e-3f) << "turned 90 degrees, twice as wide";

    terrain->SetTreeDistance(50.0f);
    // From here the foot is 104.8 away along z and 15 below, about 106 units, well past 50.
    camera->transform().SetPosition({409.6f, 40.0f, 100.0f});
    EXPECT_TRUE(treeDraws().empty()) << "beyond the tree distance";

    // A copy of the tile keeps its trees.
    SceneObject* copy = object->Clone();
    EXPECT_EQ(copy->GetComponent<Terrain>()->treeInstanceCount(), 2);
}

TEST_F(TerrainTest, TreesLeanWithTheWindByTheirBendFactorOnFixedFeet)
{
    Terrain* terrain = SceneObject::Create("Tile")->AddComponent<Terrain>();
    terrain->SetTerrainData(Slope(0.0f, 0.0f, 100.0f));
    // A template with a crown 3 above its trunk's foot.
    MeshRenderer* trunk = MakeCube("Oak", {1000.0f, 0.0f, 0.0f});
    MeshRenderer* crown = MakeCube("Crown", {0.0f, 0.0f, 0.0f});
    crown->transform().SetParent(&trunk->transform());
    crown->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    trunk->sceneObject().SetActive(false);
    TreeInstance tree;
    tree.position = {0.5f, 0.0f, 0.5f};
    tree.heightScale = 2.0f;
    terrain->AddTreeInstance(tree);
    const Vector3 foot(409.6f, 0.0f, 409.6f);
    Camera* camera = MakeCamera("Eye", {409.6f, 20.0f, 350.0f});
    WindZone* wind = MakeSteadyWindTowardsX();

    struct Case
    {
        const char* what;
        float bendFactor;
        bool blowing;
        float crownShift; // along x, of the crown 6 above the foot
    };
    // A unit of wind leans the crown by a tenth of its height, times the bend factor.
    const std::vector<Case> cases = {
        {"a bend factor of 2 leans 0.2 a unit of height", 2.0f, true, 1.2f},
        {"a bend factor of 0 stands still", 0.0f, true, 0.0f},
        {"a disabled zone blows nothing", 2.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        terrain->SetTreePrototypes({TreePrototype{&trunk->sceneObject(), c.bendFactor}});
        terrain->RefreshPrototypes();
        wind->SetEnabled(c.blowing);
        Graphics::recorder().BeginFrame(64, 64);
        RenderPipeline::Render(*camera);
        // No material was set for the ground here, so the two draws under the tile's id are the
        // trunk and the crown.
        std::vector<Vector3> placed;
        for (const DrawCommand& draw : Graphics::recorder().CommandsOf<DrawCommand>())
            if (draw.object == Id(*terrain))
                placed.push_back(draw.matrix.MultiplyPoint3x4(Vector3::zero()));
        ASSERT_EQ(placed.size(), 2u);
        std::sort(placed.begin(), placed.end(), [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
        EXPECT_LT(Vector3::Distance(placed[0], foot), 1e-3f) << "the foot stays";
        // The lean is a sideways shift that grows with height, 0.1 * 2 * 6 = 1.2. The crown's
        // height stays 6, as it would not in a turn about the foot.
        EXPECT_LT(Vector3::Distance(placed[1], foot + Vector3(c.crownShift, 6.0f, 0.0f)), 1e-3f);
    }
}

} // namespace
} // namespace km
