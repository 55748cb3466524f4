/*
 * Runs hand-made models through the conversion from a read record to vertex, normal, UV and index
 * arrays, and checks the numbers that come out. Most tests pass a face list through ModelOf to the
 * fixture's Load, which reads the model back as a KMMesh and converts it at Scale; one fills a
 * KMMesh directly to reach shapes the reader refuses. The texture sizes come from the fixture's
 * callback, which counts its calls in lookups and consults missing, so a test fills missing before
 * it loads. Door kinds and the tangent solver are checked here too.
 */
#include "scene/readers/MeshTangents.h"
#include "scene/readers/ModelDataLoader.h"

#include "fixtures/LogCapture.h"
#include "fixtures/models/ModelReadBack.h"

#include "ModelFixtures.h"
#include "VectorExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace km {
namespace {

using fixtures::Arch3dWriter;
using Point = Arch3dWriter::Point;

using fixtures::ModelOf;

// Chosen with Unit so that results are easy to work out: 40 model units are 40 * 256 = 10240 in
// the file and 40 * 0.025 = 1 after loading.
constexpr float Scale = 0.025f;
constexpr int32_t Unit = fixtures::ModelUnit;
constexpr int32_t Texel = fixtures::ModelTexel;

// The stored normal stays FaceOf's +z unless the test overwrites NX, NY and NZ afterwards.
Arch3dWriter::Face Face(std::vector<Point> points, int32_t archive = 140, int32_t record = 0)
{
    return fixtures::FaceOf(std::move(points), archive, record);
}

// A triangle in the z = 0 plane, `size` model units, with UVs following x and y.
Arch3dWriter::Face Triangle(int32_t archive = 140, int32_t record = 0, int32_t size = 40)
{
    // With the default size the loaded corners are (0, 0, 0), (0, 1, 0) and (1, 0, 0): the file's
    // -40 in y becomes +1 because loading flips y. On a 64 x 32 texture the UVs reach u = 40 / 64
    // = 0.625 and v = -40 / 32 = -1.25. The door and tangent tests depend on these values.
    return Face({{0, 0, 0, 0, 0}, {0, -size * Unit, 0, 0, size * Texel}, {size * Unit, 0, 0, size * Texel, 0}},
                archive, record);
}

// A regular polygon of n corners in the z = 0 plane.
Arch3dWriter::Face Polygon(int32_t n, int32_t archive = 140, int32_t record = 0)
{
    std::vector<Point> points;
    for (int32_t k = 0; k < n; ++k)
    {
        // For n = 4 the corners are (40, 0), (0, 40), (-40, 0) and (0, -40) model units.
        const double angle = 2.0 * 3.14159265358979 * k / n;
        // Rounded before the cast, since a bare cast would cut a product such as 10239.999 down to
        // 10239.
        points.push_back({static_cast<int32_t>(std::lround(std::cos(angle) * 40 * Unit)),
                          static_cast<int32_t>(std::lround(std::sin(angle) * 40 * Unit)), 0,
                          static_cast<int32_t>(std::lround(std::cos(angle) * 64 * Texel)),
                          static_cast<int32_t>(std::lround(std::sin(angle) * 64 * Texel))});
    }
    return Face(std::move(points), archive, record);
}

// Every texture 64 x 32 texels, unless listed as missing.
class ModelDataLoaderTest : public ::testing::Test
{
protected:
    // The callback captures the fixture and reads two maps that are declared after loader, so it
    // must not run before the whole fixture is built. A texture in missing gets a default Vector2
    // as its size, which the conversion has to treat as unknown and not divide by.
    ModelDataLoader loader{[this](int32_t archive, int32_t record) {
        ++lookups[{archive, record}];
        return missing.count({archive, record}) ? Vector2() : Vector2(64.0f, 32.0f);
    }};

    ModelData Load(const Arch3dWriter::Model& model)
    {
        const KMMesh mesh = fixtures::ReadModel(model);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The message separates a model that failed to read from one that failed
        // to convert.
        EXPECT_GT(mesh.TotalVertices, 0) << "the reader refused the model";
        return loader.Load(mesh, Scale);
    }

    // Calls per archive and record, summed over each Load in the test because loader lives as long
    // as the fixture.
    std::map<std::pair<int32_t, int32_t>, int> lookups;
    std::set<std::pair<int32_t, int32_t>> missing;
};

TEST_F(ModelDataLoaderTest, PointsBecomeScaledVerticesWithFlippedYUnitNormalsAndTexelUVs)
{
    // Worked through for the first point: x is 100 * 0.025 = 2.5, y is -(50 * 0.025) = -1.25 and z
    // is -20 * 0.025 = -0.5. Its UV is 32 / 64 = 0.5 and -(16 / 32) = -0.5, so v changes sign just
    // as y does.
    Arch3dWriter::Face f = Face({{100 * Unit, 50 * Unit, -20 * Unit, 32 * Texel, 16 * Texel},
                                 {0, 0, 0, 0, 0},
                                 {10 * Unit, 0, 0, 64 * Texel, 0}});
    f.NX = 0;
    f.NY = 512; // not unit length in the file
    f.NZ = 0;
    const ModelData data = Load(ModelOf({f}));

    ASSERT_EQ(data.Vertices.size(), 3u);
    ExpectNear(data.Vertices[0], {2.5f, -1.25f, -0.5f});
    ExpectNear(data.Vertices[2], {0.25f, 0.0f, 0.0f});
    // The stored (0, 512, 0) has to come out with length 1 and with y flipped like the positions,
    // hence -1.
    for (const Vector3& n : data.Normals)
        ExpectNear(n, {0.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(data.UVs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(data.UVs[0].y, -0.5f);
    EXPECT_FLOAT_EQ(data.UVs[2].x, 1.0f);
    EXPECT_EQ(data.KMMesh.ObjectId, 1000);
    ASSERT_EQ(data.SubMeshes.size(), 1u);
    EXPECT_EQ(data.SubMeshes[0].TextureArchive, 140);
    EXPECT_EQ(data.SubMeshes[0].PrimitiveCount, 1);
    // The second and third corners swap places. Flipping y mirrors the model, and the swapped
    // order keeps its faces turned the same way.
    EXPECT_EQ(data.Indices, (std::vector<int32_t>{0, 2, 1}));
}

TEST_F(ModelDataLoaderTest, EachPlaneIsAFanAndVertexNumbersRunOnAcrossPlanesAndSubMeshes)
{
    // Two triangles and a quad take vertices 0-9; the quad at 10 and the
    // triangle at 14 follow; then a hexagon and a pentagon on another texture.
    const ModelData data = Load(ModelOf({Triangle(), Triangle(), Polygon(4), Polygon(4), Triangle(),
                                         Polygon(6, 141), Polygon(5, 141)}));

    ASSERT_EQ(data.SubMeshes.size(), 2u);
    EXPECT_EQ(data.Vertices.size(), 3u + 3 + 4 + 4 + 3 + 6 + 5);
    // The planes before this quad have 1 + 1 + 2 triangles, so its indices start at 4 * 3 = 12. A
    // fan keeps the plane's first vertex in each triangle and swaps the other two: (10, 12, 11),
    // then (10, 13, 12).
    const std::vector<int32_t> quadAt10(data.Indices.begin() + 12, data.Indices.begin() + 18);
    EXPECT_EQ(quadAt10, (std::vector<int32_t>{10, 12, 11, 10, 13, 12}));
    const std::vector<int32_t> triangleAt14(data.Indices.begin() + 18, data.Indices.begin() + 21);
    EXPECT_EQ(triangleAt14, (std::vector<int32_t>{14, 16, 15}));

    EXPECT_EQ(data.SubMeshes[0].StartIndex, 0);
    EXPECT_EQ(data.SubMeshes[0].PrimitiveCount, 1 + 1 + 2 + 2 + 1);
    // Counted in indices, not triangles: the first sub-mesh has 7 triangles, and 7 * 3 = 21.
    EXPECT_EQ(data.SubMeshes[1].StartIndex, 21);
    EXPECT_EQ(data.SubMeshes[1].PrimitiveCount, 4 + 3);
    // The first sub-mesh uses vertices 0-16, so the hexagon starts at 17. Numbers do not restart
    // at a sub-mesh; its 6 - 2 = 4 triangles fill indices 21-32.
    const std::vector<int32_t> hexagon(data.Indices.begin() + 21, data.Indices.begin() + 33);
    EXPECT_EQ(hexagon, (std::vector<int32_t>{17, 19, 18, 17, 20, 19, 17, 21, 20, 17, 22, 21}));
    const std::vector<int32_t> pentagonEnd(data.Indices.end() - 3, data.Indices.end());
    EXPECT_EQ(pentagonEnd, (std::vector<int32_t>{23, 27, 26}));
    // 7 triangles on each texture make 14, hence 42 indices.
    EXPECT_EQ(data.Indices.size(), 3u * data.KMMesh.TotalTriangles);
}

TEST_F(ModelDataLoaderTest, ShortPlanesAndWrongTotalsKeepTheNumberingAndStayInsideTheArrays)
{
    // Records built by hand: the reader refuses planes of fewer than three
    // points, but the conversion must not depend on that.
    auto planeOf = [](size_t points) {
        KMMesh::KMPlane plane;
        for (size_t i = 0; i < points; ++i)
            plane.Points.push_back({static_cast<float>(i), static_cast<float>(i * i), 1.0f, 0, 0, 1, 0, 0});
        return plane;
    };
    // Both totals disagree with the planes on purpose. Arrays sized from them would be too short
    // for the 6 vertices, or would carry 39 triangles of unused indices.
    KMMesh mesh;
    mesh.ObjectId = 7;
    mesh.TotalVertices = 2;   // wrong: the planes hold 2 + 1 + 3 + 0 points
    mesh.TotalTriangles = 40; // wrong: they make one triangle
    KMMesh::KMSubMesh subMesh;
    subMesh.TextureArchive = 140;
    subMesh.TotalTriangles = 40;
    subMesh.Planes = {planeOf(2), planeOf(1), planeOf(3), planeOf(0)};
    mesh.SubMeshes = std::make_shared<std::vector<KMMesh::KMSubMesh>>(std::vector{subMesh});

    const ModelData data = loader.Load(mesh, Scale);
    EXPECT_EQ(data.Vertices.size(), 6u);
    // The planes of 2 and 1 points draw nothing yet still take vertices 0-2, so the one triangle
    // starts at 3. Dropping their points would shift the numbers of the planes that follow.
    EXPECT_EQ(data.Indices, (std::vector<int32_t>{3, 5, 4}));
    EXPECT_EQ(data.SubMeshes[0].PrimitiveCount, 1);

    // A record without sub-meshes converts to nothing.
    EXPECT_TRUE(loader.Load(KMMesh{}, Scale).Vertices.empty());
}

TEST(ModelDataLoaderDoorTypes, DoorKindsComeFromTheTextureArchive)
{
    // The table pins the exceptions as well as the matches: 56 and 256 are entrances while 156 is
    // no door, and 331 is an entrance from record 1 up but not at record 0, a rule that does not
    // carry over to 431.
    const std::tuple<int32_t, int32_t, DoorTypes> cases[] = {
        {474, 0, DoorTypes::Building},        {174, 3, DoorTypes::Building},
        {74, 0, DoorTypes::Building},         {156, 0, DoorTypes::None},
        {56, 0, DoorTypes::DungeonEntrance},  {256, 1, DoorTypes::DungeonEntrance},
        {95, 0, DoorTypes::DungeonExit},      {195, 0, DoorTypes::DungeonExit},
        {331, 0, DoorTypes::None},            {331, 1, DoorTypes::DungeonEntrance},
        {331, 9, DoorTypes::DungeonEntrance}, {431, 1, DoorTypes::None},
        {140, 0, DoorTypes::None},            {0, 0, DoorTypes::None},
    };
    for (const auto& [archive, record, type] : cases)
        EXPECT_EQ(ModelDataLoader::GetDoorType(archive, record), type) << archive << " record " << record;
}

TEST_F(ModelDataLoaderTest, DoorPlanesAreCountedPerSubMeshWithTheirFirstPointsAndNormal)
{
    // Six faces give four doors, since 140 and record 0 of 331 are not door textures. The two 474
    // faces are apart in the list but land in one sub-mesh, so they are numbered 0 and 1; Index
    // starts again at 0 in the next sub-mesh.
    const ModelData data = Load(ModelOf({Triangle(474), Polygon(4, 140), Triangle(474), Triangle(95, 2),
                                         Triangle(331, 0), Triangle(331, 1)}));

    // (sub-mesh order: 474, 140, 95, 331/0, 331/1)
    ASSERT_EQ(data.Doors.size(), 4u);
    const std::tuple<int32_t, DoorTypes> expected[] = {{0, DoorTypes::Building},
                                                       {1, DoorTypes::Building},
                                                       {0, DoorTypes::DungeonExit},
                                                       {0, DoorTypes::DungeonEntrance}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(data.Doors[i].Index, std::get<0>(expected[i])) << i;
        EXPECT_EQ(data.Doors[i].Type, std::get<1>(expected[i])) << i;
        ExpectNear(data.Doors[i].Vert0, {0, 0, 0});
        ExpectNear(data.Doors[i].Vert1, {0, 1, 0});
        ExpectNear(data.Doors[i].Vert2, {1, 0, 0});
        ExpectNear(data.Doors[i].Normal, {0, 0, 1});
    }

    // Points in a line give a zero normal.
    const ModelData flat = Load(ModelOf({Face({{0, 0, 0, 0, 0}, {Unit, 0, 0, 0, 0}, {2 * Unit, 0, 0, 0, 0}}, 174)}));
    ASSERT_EQ(flat.Doors.size(), 1u);
    ExpectNear(flat.Doors[0].Normal, {0, 0, 0});
}

TEST_F(ModelDataLoaderTest, AMissingTextureGivesZeroUVsAndOneWarningPerTexture)
{
    missing = {{19, 4}, {19, 5}};
    fixtures::LogCapture log;
    // Sub-meshes 19/4 (vertices 0-2), 19/0 (3-5) and 19/5 (6-8); then 19/4 again.
    const ModelData first = Load(ModelOf({Triangle(19, 4), Triangle(19, 0), Triangle(19, 5)}));
    const ModelData second = Load(ModelOf({Triangle(19, 4)}));

    auto zero = [](const Vector2& uv) { return uv.x == 0.0f && uv.y == 0.0f; };
    for (size_t i : {0, 1, 2, 6, 7, 8})
        EXPECT_TRUE(zero(first.UVs[i])) << i;
    // Vertex 4 is the second corner of the 19/0 triangle, where v is -1.25. Vertex 3 would prove
    // nothing, because its UV is zero with or without a size.
    EXPECT_FALSE(zero(first.UVs[4])); // record 0 has its size
    EXPECT_TRUE(zero(second.UVs[1]));

    int warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.type == LogType::Warning ? 1 : 0;
    // Two and not three, although 19/4 is loaded twice: the same loader serves both loads and
    // remembers which textures it has warned about.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains(LogType::Warning, "texture 19 record 4"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "texture 19 record 5"));
    // Each sub-mesh asks for its size once.
    EXPECT_EQ((lookups[{19, 0}]), 1);
}

// Tangents of every vertex are unit, perpendicular to the normal and finite,
// with w ±1.
void ExpectUsableTangents(const std::vector<Vector4>& tangents, const std::vector<Vector3>& normals)
{
    // Fatal, because the loop indexes both arrays by one counter. It ends only this helper, and
    // the calling test goes on.
    ASSERT_EQ(tangents.size(), normals.size());
    for (size_t i = 0; i < tangents.size(); ++i)
    {
        const Vector3 t(tangents[i].x, tangents[i].y, tangents[i].z);
        ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << i;
        EXPECT_NEAR(t.magnitude(), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(Vector3::Dot(t, normals[i]), 0.0f, 1e-4f) << i;
        EXPECT_TRUE(tangents[i].w == 1.0f || tangents[i].w == -1.0f) << i;
    }
}

TEST_F(ModelDataLoaderTest, TangentsFollowTheTextureAndStayFiniteForDegenerateUVs)
{
    // UVs grow with x: the tangent points along +x.
    const ModelData data = Load(ModelOf({Triangle()}));
    const std::vector<Vector4> tangents = MeshTangents::Solve(data.Vertices, data.Normals, data.UVs, data.Indices);
    ExpectUsableTangents(tangents, data.Normals);
    EXPECT_NEAR(tangents[0].x, 1.0f, 1e-5f);
    // v falls as y rises: the bitangent points down, against normal x tangent.
    EXPECT_EQ(tangents[0].w, -1.0f);

    // Every point at the same texel, and a texture without a size.
    missing = {{150, 0}};
    const ModelData degenerate = Load(ModelOf({Face({{0, 0, 0, 5, 5}, {0, Unit, 0, 5, 5}, {Unit, 0, 0, 5, 5}}, 140),
                                               Triangle(150, 0)}));
    ExpectUsableTangents(MeshTangents::Solve(degenerate.Vertices, degenerate.Normals, degenerate.UVs,
                                             degenerate.Indices),
                         degenerate.Normals);

    // Indices naming no vertex, and a zero normal.
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}};
    const std::vector<Vector3> normals{{0, 0, 0}, {0, 1, 0}};
    const std::vector<Vector2> uvs{{0, 0}, {1, 0}};
    // Neither triangle is complete: the first names vertex 7 and the second vertex -1, with only
    // two vertices present. The solver has to pass over both and still give each vertex a tangent.
    const std::vector<int32_t> indices{0, 1, 7, -1, 0, 1};
    const std::vector<Vector4> lone = MeshTangents::Solve(vertices, normals, uvs, indices);
    // A zero normal leaves no direction to be perpendicular to, so only the length is checked for
    // this vertex; the other gets the full check.
    EXPECT_NEAR(lone[0].x * lone[0].x + lone[0].y * lone[0].y + lone[0].z * lone[0].z, 1.0f, 1e-5f);
    ExpectUsableTangents({lone[1]}, {normals[1]});
}

TEST_F(ModelDataLoaderTest, BigModelsIndexPast32768Vertices)
{
    // 9,000 quads on 20 textures: 36,000 vertices.
    const ModelData data = Load(Arch3dWriter::Slab(100, 90, 64, 0, 140, 20));
    ASSERT_EQ(data.Vertices.size(), 36000u);
    ASSERT_EQ(data.Indices.size(), 9000u * 6);
    int32_t highest = 0;
    for (int32_t index : data.Indices)
    {
        ASSERT_GE(index, 0);
        highest = std::max(highest, index);
    }
    EXPECT_EQ(highest, 35999);
    const std::vector<int32_t> last(data.Indices.end() - 6, data.Indices.end());
    EXPECT_EQ(last, (std::vector<int32_t>{35996, 35998, 35997, 35996, 35999, 35998}));
}

} // namespace
} // namespace km
