/*
 * Writes small ARCH3D.BSA archives from hand-made faces, loads them and checks the meshes that
 * Arch3dFile builds: point order, texture coordinates, sizes, record handling and refusal of bad
 * data. Most tests go through the fixture, which writes a model, loads the archive and returns
 * mesh 0. Positions are stored in units of 1/256 and texture coordinates in sixteenths of a texel,
 * so a stored 256 is one model unit or 16 texels. A model that can't be read yields a mesh with no
 * vertices and no submeshes, and a message on standard output that the tests capture.
 */
#include "classic_data/models/Arch3dFile.h"

#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/models/Arch3dWriter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace km {
namespace {

using fixtures::Arch3dWriter;

Arch3dWriter::Face Face(std::vector<Arch3dWriter::Point> points, int32_t archive = 1, int32_t record = 2)
{
    Arch3dWriter::Face f;
    f.TextureArchive = archive;
    f.TextureRecord = record;
    // The normal uses the same scale as positions, so 256 reads back as 1.0.
    f.NZ = 256;
    f.Points = std::move(points);
    return f;
}

Arch3dWriter::Model ModelOf(std::vector<Arch3dWriter::Face> faces, std::string version = "v2.7")
{
    Arch3dWriter::Model m;
    m.Version = std::move(version);
    // Read back as a mesh radius of 512 / 256 = 2.
    m.Radius = 512;
    m.Faces = std::move(faces);
    return m;
}

class Arch3dFileTest : public ::testing::Test
{
protected:
    // Writes an archive of (id, model) records and opens it in memory mode
    // with no corrections.
    void Open(const std::vector<std::pair<uint32_t, Arch3dWriter::Model>>& models)
    {
        // Records are found by number here, and their index follows the order in which they are
        // added.
        auto writer = fixtures::BsaWriter::Numbers();
        for (const auto& [id, model] : models)
            writer.AddNumbered(id, Arch3dWriter::Write(model));
        writer.SaveTo(path());
        file.SetCorrections({});
        ASSERT_TRUE(file.Load(path(), FileUsage::UseMemory, true));
    }

    std::string path() const { return (dir / "ARCH3D.BSA").string(); }

    // Loads a single model of id 1000 and returns its mesh.
    KMMesh MeshOf(Arch3dWriter::Model model, uint32_t id = 1000)
    {
        // Further calls in one test write the same path again and reload the same reader, so what
        // MeshOf returned earlier must not depend on the file's current state.
        Open({{id, std::move(model)}});
        return file.GetMesh(0);
    }

    fixtures::TempDir dir;
    Arch3dFile file;
};

// A right triangle with legs of one model unit. Each point is x, y, z, u, v, with the last two
// used as texture coordinates.
const Arch3dWriter::Face kTriangle = Face({{0, 0, 0, 32, 16}, {256, 0, 0, 64, 0}, {0, 256, 0, 0, 32}}, 1, 2);

TEST_F(Arch3dFileTest, TriangleTexelsAreAbsoluteSumsOfTheStoredSteps)
{
    // Stored (u, v): (32, 16), (64, 0), (0, 32) -> texels (2, 1), (6, 1), (6, 3).
    Arch3dWriter::Face f = kTriangle;
    // Writes the pairs as they stand, as steps from the point before. Point 1 gets u = (32 + 64) /
    // 16 = 6, and point 2 gets v = (16 + 0 + 32) / 16 = 3.
    f.AbsoluteUV = false;
    const KMMesh mesh = MeshOf(ModelOf({f}));
    ASSERT_EQ(mesh.TotalVertices, 3);
    ASSERT_TRUE(mesh.SubMeshes);
    const auto& plane = (*mesh.SubMeshes)[0].Planes[0];
    ASSERT_EQ(plane.Points.size(), 3u);
    EXPECT_EQ(plane.UVGenerationMethod, KMMesh::UVGenerationMethods::TriangleOnly);
    EXPECT_FLOAT_EQ(plane.Points[0].U, 2);
    EXPECT_FLOAT_EQ(plane.Points[0].V, 1);
    EXPECT_FLOAT_EQ(plane.Points[1].U, 6);
    EXPECT_FLOAT_EQ(plane.Points[1].V, 1);
    EXPECT_FLOAT_EQ(plane.Points[2].U, 6);
    EXPECT_FLOAT_EQ(plane.Points[2].V, 3);
    EXPECT_FLOAT_EQ(plane.Points[1].X, 1.0f);
    EXPECT_FLOAT_EQ(plane.Points[0].NZ, 1.0f);
    EXPECT_EQ(mesh.TotalTriangles, 1);
    EXPECT_EQ(mesh.ObjectId, 1000);
    EXPECT_FLOAT_EQ(mesh.Radius, 2.0f);
    EXPECT_EQ((*mesh.SubMeshes)[0].TextureArchive, 1);
    EXPECT_EQ((*mesh.SubMeshes)[0].TextureRecord, 2);
}

TEST_F(Arch3dFileTest, FourCornerFaceIsWrittenFromItsSecondPoint)
{
    // A unit square whose texture runs from 0 to 16 texels along both sides. Four points give 4 -
    // 2 = 2 triangles.
    const KMMesh mesh = MeshOf(ModelOf({Face({{0, 0, 0, 0, 0}, {256, 0, 0, 256, 0}, {256, 256, 0, 256, 256},
                                              {0, 256, 0, 0, 256}})}));
    ASSERT_EQ(mesh.TotalVertices, 4);
    const auto& plane = (*mesh.SubMeshes)[0].Planes[0];
    EXPECT_EQ(plane.UVGenerationMethod, KMMesh::UVGenerationMethods::ModifiedMatrixGenerator);
    // Order 1, 2, 3, 0.
    const float xs[] = {1, 1, 0, 0};
    const float ys[] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(plane.Points[k].X, xs[k]) << k;
        EXPECT_FLOAT_EQ(plane.Points[k].Y, ys[k]) << k;
    }
    // The computed coordinates follow the face: 16 texels per model unit.
    EXPECT_FLOAT_EQ(plane.Points[2].U, 0);
    EXPECT_FLOAT_EQ(plane.Points[2].V, 16);
    EXPECT_EQ(mesh.TotalTriangles, 2);
}

TEST_F(Arch3dFileTest, SlantedSquareGetsWholeTexelsAtItsFourthCorner)
{
    // A 3-4-5 slanted square (roofs and ramps): the fourth corner lies a
    // whole 16 texels up the texture, not one sixteenth short of it.
    Arch3dWriter::Face f =
        Face({{0, 0, 0, 0, 0}, {960, 1280, 0, 256, 0}, {-320, 2240, 0, 0, 256}, {-1280, 960, 0, 0, 0}});
    // Summed as steps, the first three corners are at (0, 0), (16, 0) and (16, 16) texels. The
    // fourth corner's own zero step would leave it at (16, 16); it has to be computed from the
    // other three instead, which gives (0, 16).
    f.AbsoluteUV = false;
    const KMMesh mesh = MeshOf(ModelOf({f}));
    ASSERT_EQ(mesh.TotalVertices, 4);
    const auto& plane = (*mesh.SubMeshes)[0].Planes[0];
    EXPECT_EQ(plane.UVGenerationMethod, KMMesh::UVGenerationMethods::ModifiedMatrixGenerator);
    // Written in the order 1, 2, 3, 0: the fourth corner is entry 2.
    EXPECT_FLOAT_EQ(plane.Points[2].X, -5.0f);
    // Compared exactly, not with a float tolerance, because the texels have to come out whole.
    EXPECT_EQ(plane.Points[2].U, 0.0f);
    EXPECT_EQ(plane.Points[2].V, 16.0f);
    EXPECT_EQ(plane.Points[1].U, 16.0f);
    EXPECT_EQ(plane.Points[1].V, 16.0f);
}

TEST_F(Arch3dFileTest, PointOnAStraightEdgeIsDroppedButNotAmongTheFirstThree)
{
    // Point 3 lies on the edge from point 2 to point 4.
    const KMMesh mesh = MeshOf(ModelOf({Face({{0, 0, 0}, {256, 0, 0, 256, 0}, {256, 256, 0, 0, 256},
                                              {128, 256, 0}, {0, 256, 0}})}));
    // Five points go in, point 3 is dropped, and the rest are written from point 1 on: 1, 2, 4, 0.
    ASSERT_EQ(mesh.TotalVertices, 4);
    const auto& points = (*mesh.SubMeshes)[0].Planes[0].Points;
    EXPECT_FLOAT_EQ(points[0].X, 1);    // point 1
    EXPECT_FLOAT_EQ(points[1].Y, 1);    // point 2
    EXPECT_FLOAT_EQ(points[2].X, 0);    // point 4
    EXPECT_FLOAT_EQ(points[2].Y, 1);
    EXPECT_FLOAT_EQ(points[3].Y, 0);    // point 0
    EXPECT_EQ((*mesh.SubMeshes)[0].TotalTriangles, 2);

    // Point 1 between points 0 and 2: the second axis comes out zero.
    testing::internal::CaptureStdout();
    // The first three points are kept even when they lie on one line, because the texture axes are
    // worked out from them. Here that leaves no second direction to normalize, and the whole model
    // fails.
    const KMMesh failed = MeshOf(ModelOf({Face({{0, 0, 0}, {128, 0, 0}, {256, 0, 0}, {256, 256, 0}, {0, 256, 0}})}));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("normalize"), std::string::npos);
    EXPECT_EQ(failed.TotalVertices, 0);
    EXPECT_FALSE(failed.SubMeshes);
}

TEST_F(Arch3dFileTest, TextureLimitIs32PerModel)
{
    auto facesWithTextures = [](int n) {
        std::vector<Arch3dWriter::Face> faces;
        for (int i = 0; i < n; ++i)
            faces.push_back(Face(kTriangle.Points, 1, i));
        return faces;
    };
    const KMMesh ok = MeshOf(ModelOf(facesWithTextures(32)));
    EXPECT_EQ(ok.SubMeshes->size(), 32u);
    EXPECT_EQ(ok.TotalVertices, 96);

    testing::internal::CaptureStdout();
    const KMMesh tooMany = MeshOf(ModelOf(facesWithTextures(33)));
    // Ends the capture that has to be closed before another can start; the text itself is not
    // checked.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tooMany.TotalVertices, 0);
    EXPECT_FALSE(tooMany.SubMeshes);
}

TEST_F(Arch3dFileTest, BadFacesFailTheModelWithAMessage)
{
    struct Case
    {
        const char* what;
        Arch3dWriter::Face face;
    };
    std::vector<Arch3dWriter::Point> many;
    // The points follow a parabola, so no three lie on one line and none can be dropped: the count
    // really is 25.
    for (int i = 0; i < 25; ++i)
        many.push_back({i * 10, i * i, 0});
    const std::vector<Case> cases = {
        {"two points", Face({{0, 0, 0}, {256, 0, 0}})},
        {"repeated point", Face({{0, 0, 0}, {256, 0, 0}, {256, 0, 0}, {0, 256, 0}})},
        {"25 points", Face(many)},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        const KMMesh mesh = MeshOf(ModelOf({c.face}));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(mesh.TotalVertices, 0) << c.what;
        // The message carries the record id, 1000 by default in MeshOf, not the index 0.
        EXPECT_NE(out.find("Failed to read model 1000"), std::string::npos) << c.what;
        // A record that failed must not stay behind as loaded.
        EXPECT_FALSE(file.MeshRecords()[0].MemoryFile) << c.what;
    }
}

TEST_F(Arch3dFileTest, EarlyModelsUnpackTheFirstThreeCoordinates)
{
    // The values sit around the limits of the unpacking: 14335 is kept while 14336 loses 16384, as
    // does 16000, and -7168 gains 8192. Unpacking comes before the steps are summed, so point 2
    // ends at 1024 + 14335 - 384.
    Arch3dWriter::Face f = Face({{0, 0, 0, -7168, 14336}, {256, 0, 0, 14335, 0}, {0, 256, 0, 16000, 0}});
    f.AbsoluteUV = false;
    const KMMesh early = MeshOf(ModelOf({f}), 904);
    const auto& p = (*early.SubMeshes)[0].Planes[0].Points;
    EXPECT_FLOAT_EQ(p[0].U, 64);                            // -7168 -> 1024
    EXPECT_FLOAT_EQ(p[0].V, -128);                          // 14336 -> -2048
    EXPECT_FLOAT_EQ(p[1].U, (1024 + 14335) / 16.0f);        // 14335 stays
    EXPECT_FLOAT_EQ(p[2].U, (1024 + 14335 - 384) / 16.0f);  // 16000 -> -384

    // Id 905 is the first one past the early models: -7168 is taken as it is, and -7168 / 16 =
    // -448.
    const KMMesh later = MeshOf(ModelOf({f}), 905);
    EXPECT_FLOAT_EQ((*later.SubMeshes)[0].Planes[0].Points[0].U, -448);
}

TEST_F(Arch3dFileTest, VersionsFindPointsTheirOwnWay)
{
    // The same triangle must come out of each version's way of locating points; v2.7 is what
    // ModelOf writes by default.
    for (const char* version : {"v2.5", "v2.6"})
    {
        const KMMesh mesh = MeshOf(ModelOf({kTriangle}, version));
        ASSERT_EQ(mesh.TotalVertices, 3) << version;
        EXPECT_FLOAT_EQ((*mesh.SubMeshes)[0].Planes[0].Points[1].X, 1) << version;
    }
    // Any other version reads every point from the first entry: the face
    // collapses onto one point and still loads as a triangle.
    const KMMesh other = MeshOf(ModelOf({kTriangle}, "v9.9"));
    // Coinciding points are accepted in a triangle, although a four-point face with a repeated
    // point fails its model.
    ASSERT_EQ(other.TotalVertices, 3);
    for (const auto& point : (*other.SubMeshes)[0].Planes[0].Points)
        EXPECT_FLOAT_EQ(point.X, 0);
}

TEST_F(Arch3dFileTest, SizeAndCentreCountFromTheOrigin)
{
    // The extent takes in the origin as well as the points: X reaches from -512 to 0, which is 2
    // units, though the points alone span 1. Z is 3 although all points share one depth. The
    // centre is half the size, so it is positive here.
    const KMMesh mesh = MeshOf(ModelOf({Face({{-512, -256, -768}, {-256, -256, -768}, {-512, -512, -768}})}));
    EXPECT_FLOAT_EQ(mesh.Size.X, 2);
    EXPECT_FLOAT_EQ(mesh.Size.Y, 2);
    EXPECT_FLOAT_EQ(mesh.Size.Z, 3);
    EXPECT_FLOAT_EQ(mesh.Centre.X, 1);
    EXPECT_FLOAT_EQ(mesh.Centre.Z, 1.5f);
}

TEST_F(Arch3dFileTest, RecordIndexLookupAndAutoDiscard)
{
    Open({{10, ModelOf({kTriangle})}, {20, Arch3dWriter::Box(512, 256, 512, 3, 4)}, {30, ModelOf({kTriangle})}});
    EXPECT_EQ(file.Count(), 3);
    // Each lookup is made twice, since a repeated question must get the same answer for a missing
    // id as for a known one.
    EXPECT_EQ(file.GetRecordIndex(99), -1);
    EXPECT_EQ(file.GetRecordIndex(99), -1);
    EXPECT_EQ(file.GetRecordIndex(20), 1);
    EXPECT_EQ(file.GetRecordIndex(20), 1);
    EXPECT_EQ(file.GetRecordId(2), 30u);

    const KMMesh box = file.GetMesh(1);
    // Six faces of four points and two triangles each; they share one texture, so they end up in
    // one submesh.
    EXPECT_EQ(box.TotalVertices, 24);
    EXPECT_EQ(box.TotalTriangles, 12);
    ASSERT_TRUE(file.LoadRecord(2));
    // Loading record 2 dropped record 1; the mesh taken before stays whole.
    EXPECT_FALSE(file.MeshRecords()[1].MemoryFile);
    EXPECT_FALSE(file.MeshRecords()[1].KMMesh.SubMeshes);
    ASSERT_TRUE(box.SubMeshes);
    EXPECT_EQ(box.SubMeshes->size(), 1u);
    EXPECT_EQ((*box.SubMeshes)[0].Planes.size(), 6u);
    EXPECT_FLOAT_EQ((*box.SubMeshes)[0].Planes[5].Points[3].Z, 1);

    file.SetAutoDiscard(false);
    ASSERT_TRUE(file.LoadRecord(0));
    // With automatic discarding off, record 2 stays in memory while record 0 is loaded.
    EXPECT_TRUE(file.MeshRecords()[2].MemoryFile);
    file.DiscardAllRecords();
    EXPECT_FALSE(file.MeshRecords()[0].MemoryFile);

    EXPECT_FALSE(file.LoadRecord(3));
    EXPECT_FALSE(file.LoadRecord(-1));
    // A bad index gives an empty mesh, and discarding one below does nothing.
    EXPECT_EQ(file.GetMesh(-1).TotalVertices, 0);
    file.DiscardRecord(-1);
    EXPECT_GE(file.Benchmark(), 0);
    // Checked after Benchmark on purpose: the run must leave the caller's setting as it was.
    EXPECT_FALSE(file.AutoDiscard());
}

TEST_F(Arch3dFileTest, LoadChecksTheNameAndBenchmarkOfEmptyArchive)
{
    fixtures::BsaWriter::Numbers().SaveTo(dir / "ARCH3D.BSA");
    // This is a well-formed archive too, so only its name can make the load fail.
    fixtures::BsaWriter::Numbers().SaveTo(dir / "OTHER.BSA");
    Arch3dFile other;
    EXPECT_FALSE(other.Load((dir / "OTHER.BSA").string(), FileUsage::UseMemory, true));
    Arch3dFile empty;
    ASSERT_TRUE(empty.Load(path(), FileUsage::UseMemory, true));
    empty.SetAutoDiscard(false);
    // With no records to time the result is -1, which can't be mistaken for a time of zero or
    // more.
    EXPECT_EQ(empty.Benchmark(), -1);
    EXPECT_FALSE(empty.AutoDiscard());
}

TEST_F(Arch3dFileTest, CorruptRecordsNeverReadOutOfBounds)
{
    std::vector<uint8_t> record = Arch3dWriter::Write(Arch3dWriter::Box(512, 512, 512, 1, 1));
    // Offsets pointing outside the record, huge counts, truncation.
    struct Case
    {
        size_t offset;
        int32_t value;
    };
    // Each case overwrites one 32-bit value in an otherwise valid box record. Values such as 1 <<
    // 30 no longer fit in 32 bits once multiplied by an element size of four bytes or more.
    const std::vector<Case> cases = {{8, 100000}, {8, -1}, {48, 1 << 30}, {52, -100}, {60, 1 << 30}, {24, 1 << 30}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bad = record;
        // Low byte first: 100000 is 0x000186A0 and goes in as A0, 86, 01, 00. The cast to unsigned
        // lets -1 be shifted as FF, FF, FF, FF.
        for (int i = 0; i < 4; ++i)
            bad[c.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        // The second record is only three bytes long and covers truncation in every pass.
        fixtures::BsaWriter::Numbers().AddNumbered(5, bad).AddNumbered(6, {1, 2, 3}).SaveTo(path());
        Arch3dFile reader;
        reader.SetCorrections({});
        // The archive itself is intact, so loading succeeds and the damage shows only when a mesh
        // is asked for.
        ASSERT_TRUE(reader.Load(path(), FileUsage::UseMemory, true));
        testing::internal::CaptureStdout();
        EXPECT_EQ(reader.GetMesh(0).TotalVertices, 0) << c.offset;
        EXPECT_EQ(reader.GetMesh(1).TotalVertices, 0);
        testing::internal::GetCapturedStdout();
    }
}

} // namespace
} // namespace km
