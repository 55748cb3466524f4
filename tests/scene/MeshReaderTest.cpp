/*
 * Runs MeshReader on real files and checks the meshes, materials and sizes it returns. The fixture
 * writes small texture archives and a model archive first and then takes the reader from the root,
 * so the tests know the exact input. Model meshes come by id or from a ModelCombiner, while
 * billboards and the ground plane are built without a model. Reads through MeshOf share the
 * fixture's materials, keys and animation flag, so a test has to check them before its next MeshOf
 * call.
 */
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshReader.h"

#include "ModelFixtures.h"
#include "ReaderFixture.h"
#include "VectorExpectations.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/models/Arch3dWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace km {
namespace {

using fixtures::Arch3dWriter;
using fixtures::TextureFileWriter;
using fixtures::TextureRecordLayout;

using fixtures::ModelOf;

constexpr int32_t Unit = fixtures::ModelUnit;
constexpr int32_t Texel = fixtures::ModelTexel;

// Model ids of the test archive.
constexpr uint32_t House = 1000;    // a triangle on 140/0 and a door quad on 474/0
constexpr uint32_t Animated = 1001; // a triangle on the three-frame texture 140/1
constexpr uint32_t Damaged = 1002;  // bytes that are no model
constexpr uint32_t Missing = 1003;  // textures that do not exist, and a triangle of equal UVs

// A triangle whose texture coordinates span 64 x 32 texels.
Arch3dWriter::Face Triangle(int32_t archive, int32_t record)
{
    // A point is X, Y, Z, U, V. Loading divides U and V by the texture size and negates V: on a 64
    // x 32 texture the third point's 64 becomes 1 and the second point's 32 becomes −1.
    return fixtures::FaceOf({{0, 0, 0, 0, 0}, {0, -40 * Unit, 0, 0, 32 * Texel}, {40 * Unit, 0, 0, 64 * Texel, 0}},
                            archive, record);
}

TextureRecordLayout Texture(int16_t width, int16_t height, int frames = 1, int16_t scaleX = 0, int16_t scaleY = 0)
{
    TextureRecordLayout layout;
    layout.form = frames > 1 ? TextureRecordLayout::Form::SparseFrames : TextureRecordLayout::Form::RowRle;
    if (frames > 1)
        layout.compression = 0;
    layout.width = width;
    layout.height = height;
    layout.scaleX = scaleX;
    layout.scaleY = scaleY;
    // Frames get different fill values, 10, 11 and 12 for a record of three, so that no two are
    // alike.
    for (int f = 0; f < frames; ++f)
        layout.frames.push_back(TextureFileWriter::Solid(width, height, static_cast<uint8_t>(10 + f)));
    return layout;
}

// gtest builds a new fixture object for each test, so the output vectors start empty and no test
// sees another's results.
class MeshReaderTest : public fixtures::ReaderFixture
{
protected:
    MeshReaderTest()
    {
        // The place in the list is the record number: 140/0 is 64 x 32 and 140/1 has three frames.
        // Archive 19 gets record 0 alone and archive 150 is not written, which the model Missing
        // depends on.
        WriteArchive(140, {Texture(64, 32), Texture(32, 32, 3)});
        WriteArchive(474, {Texture(64, 64)});
        WriteArchive(19, {Texture(64, 64)});
        // Record 0 has a horizontal scale and record 1 has none, so the billboard test can compare
        // both cases.
        WriteArchive(210, {Texture(64, 64, 1, -64, 0), Texture(32, 16)});

        Arch3dWriter::Model house = ModelOf({Triangle(140, 0)});
        Arch3dWriter::Face door;
        door.TextureArchive = 474;
        door.NZ = -256;
        door.Points = {{-Unit, 0, 0, 0, 0}, {-Unit, -Unit, 0, 0, 16}, {Unit, -Unit, 0, 32, 16}, {Unit, 0, 0, 32, 0}};
        house.Faces.push_back(door);
        // With equal UVs at all corners the triangle has no area in texture space, and a plain
        // tangent formula would divide by zero. Its texture 140/0 does exist, so the UVs are the
        // only thing wrong with it.
        Arch3dWriter::Face flat = Triangle(140, 0);
        for (auto& p : flat.Points)
            p.U = p.V = 80;
        auto writer = fixtures::BsaWriter::Numbers();
        writer.AddNumbered(House, Arch3dWriter::Write(house));
        writer.AddNumbered(Animated, Arch3dWriter::Write(ModelOf({Triangle(140, 1)})));
        writer.AddNumbered(Damaged, fixtures::BsaWriter::Pattern(40));
        writer.AddNumbered(Missing, Arch3dWriter::Write(ModelOf({Triangle(19, 4), Triangle(150, 0), flat})));
        writer.SaveTo(Folder() / "ARCH3D.BSA");

        // Taken last, when the archives are already on disk. The pointer is borrowed from the root
        // and must not be used after the root is gone.
        reader = &Root()->MeshReader();
    }

    // Resets the outputs first, so what they hold afterwards belongs to this read and exact
    // comparisons of the keys work whatever came before. The result is null for an unknown or
    // damaged model.
    std::unique_ptr<Mesh> MeshOf(uint32_t id, bool tangents = true)
    {
        materials.clear();
        keys.clear();
        animated = false;
        return reader->GetMesh(root, id, materials, keys, animated, tangents);
    }

    MeshReader* reader = nullptr;
    std::vector<CachedMaterial> materials;
    std::vector<int32_t> keys;
    bool animated = false;
};

// Looks for NaN and infinity. An empty list passes, so a test that needs tangents must check their
// count as well.
bool Finite(const Mesh& mesh)
{
    for (const Vector3& v : mesh.vertices())
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    for (const Vector3& n : mesh.normals())
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
            return false;
    for (const Vector2& uv : mesh.uv())
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
            return false;
    for (const Vector4& t : mesh.tangents())
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z) || !std::isfinite(t.w))
            return false;
    return true;
}

TEST_F(MeshReaderTest, TheRootHasOneReaderOnItsObject)
{
    EXPECT_EQ(&root->MeshReader(), reader);
    EXPECT_EQ(&reader->sceneObject(), &root->sceneObject());
    // This default does not force tangents on a mesh: the second House mesh is read with the
    // argument false and has none.
    EXPECT_TRUE(reader->AddMeshTangents);
    EXPECT_FALSE(reader->AddMeshLightmapUVs);
    EXPECT_TRUE(reader->IsReady());
}

TEST_F(MeshReaderTest, AModelConvertsWithItsTextureSizesDoorsAndSubMeshes)
{
    ModelData data;
    ASSERT_TRUE(reader->GetModelData(House, data));
    ASSERT_EQ(data.SubMeshes.size(), 2u);
    EXPECT_EQ(data.SubMeshes[0].TextureArchive, 140);
    // 64 x 32 texels: (64, 32) texels make (1, −1).
    EXPECT_FLOAT_EQ(data.UVs[2].x, 1.0f);
    EXPECT_FLOAT_EQ(data.UVs[1].y, -1.0f);
    ASSERT_EQ(data.Doors.size(), 1u);
    EXPECT_EQ(data.Doors[0].Type, DoorTypes::Building);
    // From its points (corners start at the second point): (v0 − v2) × (v0 − v1).
    ExpectNear(data.Doors[0].Normal, {0, 0, 1});

    // The variable still holds the house here, so the empty vertex list shows that a failed read
    // clears its output.
    EXPECT_FALSE(reader->GetModelData(4242, data));
    EXPECT_TRUE(data.Vertices.empty());
}

TEST_F(MeshReaderTest, MeshesAreNewCopiesWithTheMaterialsAndKeysOfTheirTextures)
{
    const auto mesh = MeshOf(House);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "1000");
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Vertices keep the order of the file's points; the winding is reversed in the indices
    // instead, 0, 2, 1.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 6);
    EXPECT_EQ(mesh->tangents().size(), mesh->vertices().size());
    // Keys and materials follow the sub-mesh order, triangle first and door second. Check them
    // before the second MeshOf call, which clears and refills them.
    EXPECT_EQ(keys, (std::vector<int32_t>{MaterialReader::MakeTextureKey(140, 0, 0), MaterialReader::MakeTextureKey(474, 0, 0)}));
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[1].recordSizes.at(0), Vector2(64, 64));
    EXPECT_FALSE(animated);
    EXPECT_GT(mesh->bounds().size().x, 0.0f);

    // A second mesh is another object with the same data.
    const auto again = MeshOf(House, false);
    EXPECT_NE(again.get(), mesh.get());
    EXPECT_EQ(again->vertices(), mesh->vertices());
    EXPECT_TRUE(again->tangents().empty());

    ASSERT_NE(MeshOf(Animated), nullptr);
    EXPECT_TRUE(animated);
}

TEST_F(MeshReaderTest, UnknownAndDamagedModelsGiveNoneAndLoseNothingElse)
{
    ModelData data;
    ASSERT_TRUE(reader->GetModelData(House, data));
    fixtures::LogCapture log;
    EXPECT_EQ(MeshOf(4242), nullptr);
    EXPECT_TRUE(log.Contains("Unknown ModelID 4242."));
    EXPECT_TRUE(materials.empty());
    EXPECT_FALSE(reader->GetModelData(Damaged, data));
    EXPECT_EQ(MeshOf(Damaged), nullptr);
    // A damaged model gives the same message as an id the archive lacks, so the log does not tell
    // the two apart.
    EXPECT_TRUE(log.Contains("Unknown ModelID 1002."));

    EXPECT_NE(MeshOf(House), nullptr);
    EXPECT_NE(MeshOf(Animated), nullptr);
    // The house must be readable again once its cached data is gone.
    reader->ClearCache();
    EXPECT_NE(MeshOf(House), nullptr);
}

TEST_F(MeshReaderTest, MissingTexturesAndDegenerateUVsGiveFiniteMeshes)
{
    fixtures::LogCapture log;
    const auto mesh = MeshOf(Missing);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(Finite(*mesh));
    // The first two triangles have no texture size to divide by, so their six UVs become (0, 0).
    // The triangle of equal UVs comes after them and is covered by Finite alone.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(mesh->uv()[i], Vector2(0, 0)) << i;
    EXPECT_TRUE(log.Contains(LogType::Warning, "texture 19 record 4"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "texture 150 record 0"));
}

TEST_F(MeshReaderTest, ACombinedMeshHasOneSubMeshPerTexture)
{
    ModelData house;
    ASSERT_TRUE(reader->GetModelData(House, house));
    ModelCombiner combiner;
    combiner.Add(house, Matrix4x4::identity());
    combiner.Add(house, Matrix4x4::Translate({5, 0, 0}));
    // Before Apply the combiner has no finished model to give, so the result is null.
    EXPECT_EQ(reader->GetCombinedMesh(root, combiner, materials, keys, animated, true), nullptr);
    combiner.Apply();

    const auto mesh = reader->GetCombinedMesh(root, combiner, materials, keys, animated, true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "CombinedMesh");
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Two houses give 2 × 3 triangle indices and 2 × 6 door indices. Combining writes one vertex
    // per index, hence 18 vertices.
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 12);
    EXPECT_EQ(mesh->vertexCount(), 18);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(materials.size(), 2u);
    EXPECT_TRUE(Finite(*mesh));
}

TEST_F(MeshReaderTest, SpriteQuadsTakeTheScaledRecordSize)
{
    Vector2 size;
    const auto quad = reader->GetBillboardMesh(Rect(0.25f, 0.5f, 0.5f, 0.25f), 210, 0, size);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->name(), "BillboardMesh");
    // (64, 64) scaled by (−64, 0) is (48, 64) classic units.
    EXPECT_FLOAT_EQ(size.x, 1.2f);
    // A classic unit is 0.025 here: 48 × 0.025 = 1.2 and 64 × 0.025 = 1.6.
    EXPECT_FLOAT_EQ(size.y, 1.6f);
    ExpectNear(quad->vertices()[0], {0.6f, 0.8f, 0});
    ExpectNear(quad->vertices()[3], {-0.6f, -0.8f, 0});
    // Corner 0 lies at +X and takes the left edge of the rect, 0.25. Corner 3 lies at −X and takes
    // the right edge, 0.25 + 0.5 = 0.75.
    EXPECT_EQ(quad->uv()[0], Vector2(0.25f, 0.75f));
    EXPECT_EQ(quad->uv()[3], Vector2(0.75f, 0.5f));
    EXPECT_EQ(quad->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    // The normal leans halfway between +Y and +Z, 1 / √2 in each, although the quad itself stands
    // upright in the plane z = 0.
    ExpectNear(quad->normals()[2], {0, 0.70710677f, 0.70710677f});
    EXPECT_EQ(reader->GetScaledBillboardSize(210, 0), Vector2(48, 64));
    EXPECT_EQ(reader->GetScaledBillboardSize(210, 1), Vector2(32, 16));

    // A record the archive lacks has no size, and no crash.
    EXPECT_NE(reader->GetBillboardMesh(Rect(0, 0, 1, 1), 210, 99, size), nullptr);
    // The size was (1.2, 1.6) before, so this call must have overwritten it, even though it still
    // returns a mesh.
    EXPECT_EQ(size, Vector2(0, 0));
    EXPECT_EQ(reader->GetScaledBillboardSize(210, 99), Vector2(0, 0));

    const auto simple = reader->GetSimpleBillboardMesh({2, 4});
    EXPECT_EQ(simple->name(), "SimpleBillboardMesh");
    ExpectNear(simple->vertices()[1], {-1, 2, 0});
    EXPECT_EQ(simple->uv()[1], Vector2(1, 1));
    EXPECT_EQ(simple->uv()[2], Vector2(0, 0));
}

TEST_F(MeshReaderTest, TheGroundPlaneCoversTheBlockAndMapsItsTilesRowsReversed)
{
    KMBlock::RmbFldGroundData ground;
    ground.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    auto set = [&](int32_t x, int32_t y, int32_t record, bool rotated, bool flipped) {
        ground.GroundTiles(x, y).TextureRecord = record;
        ground.GroundTiles(x, y).IsRotated = rotated;
        ground.GroundTiles(x, y).IsFlipped = flipped;
    };
    set(3, 15, 10, true, true);
    set(4, 15, 10, true, false);
    set(5, 15, 10, false, true);
    set(0, 0, 60, false, false);
    set(15, 0, 3, false, false);

    std::vector<Color32> tiles;
    const auto plane = reader->GetSimpleGroundPlaneMesh(ground, tiles, true);
    ASSERT_EQ(tiles.size(), 256u);
    // Entry i × 16 + j is tile [j, 15 − i].
    EXPECT_EQ(tiles[3], Color32(43, 0, 0, 43));
    // A value is record × 4, plus 1 if rotated and 2 if flipped: 10 × 4 + 1 + 2 = 43 above, then
    // 41 and 42. Red and alpha both carry it.
    EXPECT_EQ(tiles[4], Color32(41, 0, 0, 41));
    EXPECT_EQ(tiles[5], Color32(42, 0, 0, 42));
    // Record 60 breaks that rule, which would give 240; it comes out as 8, the value of a plain
    // record 2.
    EXPECT_EQ(tiles[15 * 16 + 0], Color32(8, 0, 0, 8));
    EXPECT_EQ(tiles[15 * 16 + 15], Color32(12, 0, 0, 12));
    // Entry 16 is tile [0, 14], which the test never set, and it counts as record 0.
    EXPECT_EQ(tiles[16], Color32(0, 0, 0, 0));

    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->name(), "SimpleGroundPlaneMesh");
    ExpectNear(plane->vertices()[0], {0, -0.025f, 0});
    ExpectNear(plane->vertices()[2], {102.4f, -0.025f, 102.4f});
    EXPECT_EQ(plane->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(plane->tangents().size(), 4u);
    EXPECT_TRUE(Finite(*plane));

    // A block without ground data shows tile 8 everywhere.
    EXPECT_EQ(MeshReader::MakeGroundTileMap({}), std::vector<Color32>(256, Color32(8, 0, 0, 8)));
}

} // namespace
} // namespace km
