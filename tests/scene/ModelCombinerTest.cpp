/*
 * Checks how ModelCombiner merges placed models into one, with a sub-mesh per texture. Models are
 * added with a matrix, Apply seals the combiner, and only then can the combined model be read;
 * NewCombiner opens it again. Most tests use hand-made triangles from Triangles and finish through
 * ApplyAndGet. The combined vertices are written out in index order, so the tests can tell by
 * position which model and corner a vertex came from.
 */
#include "scene/readers/ModelCombiner.h"
#include "scene/readers/ModelDataLoader.h"

#include "fixtures/LogCapture.h"
#include "fixtures/models/ModelReadBack.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace km {
namespace {

using fixtures::Arch3dWriter;
using Combined = ModelCombiner::CombinedModel;

// A model of one triangle per listed texture archive (record 0), vertex
// positions (0,0,0), (1,0,0), (0,1,0) and normal (0,0,1).
ModelData Triangles(std::vector<int32_t> archives)
{
    ModelData m;
    for (int32_t archive : archives)
    {
        const auto base = static_cast<int32_t>(m.Vertices.size());
        // Must come before the indices are added, since their current count is this triangle's
        // start. The values are start index, triangle count, archive and record.
        m.SubMeshes.push_back({static_cast<int32_t>(m.Indices.size()), 1, archive, 0});
        m.Vertices.insert(m.Vertices.end(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        m.Normals.insert(m.Normals.end(), 3, {0, 0, 1});
        m.UVs.insert(m.UVs.end(), {{0, 0}, {1, 0}, {0, 1}});
        // Because of the order 0, 2, 1 the second combined vertex is (0, 1, 0) and not (1, 0, 0),
        // which reveals that output follows the indices.
        m.Indices.insert(m.Indices.end(), {base, base + 2, base + 1});
    }
    return m;
}

// Sends a box through the writer, the read-back and the loader. The size callback answers 64 x 64
// for any texture, so no texture file is needed.
ModelData BoxModel(int32_t archive = 140)
{
    ModelDataLoader loader([](int32_t, int32_t) { return Vector2(64, 64); });
    return loader.Load(fixtures::ReadModel(Arch3dWriter::Box(256, 256, 256, archive, 0)), 0.025f);
}

// Seals the caller's combiner, so later Add calls on it do nothing. EXPECT is used because gtest's
// ASSERT needs a function that returns void; callers therefore check sizes before they index.
Combined ApplyAndGet(ModelCombiner& combiner)
{
    combiner.Apply();
    Combined model;
    EXPECT_TRUE(combiner.GetCombinedModel(model));
    return model;
}

TEST(ModelCombinerTest, ModelsSharingATextureShareASubMeshInFirstSeenOrder)
{
    ModelCombiner combiner;
    combiner.Add(Triangles({140, 141}), Matrix4x4::identity());
    combiner.Add(Triangles({302, 140, 140}), Matrix4x4::Translate({10, 0, 0}));
    const Combined model = ApplyAndGet(combiner);

    ASSERT_EQ(model.SubMeshes.size(), 3u);
    const int32_t archives[] = {140, 141, 302};
    // Archive 140 gets one triangle from the first model and two from the second, so the
    // sub-meshes start at 0, 9 and 12.
    const int32_t triangles[] = {3, 1, 1};
    int32_t start = 0;
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(model.SubMeshes[i].TextureArchive, archives[i]);
        EXPECT_EQ(model.SubMeshes[i].TextureRecord, 0);
        EXPECT_EQ(model.SubMeshes[i].StartIndex, start);
        EXPECT_EQ(model.SubMeshes[i].PrimitiveCount, triangles[i]);
        start += 3 * triangles[i];
    }
    // The texture-140 sub-mesh holds the first model's triangle, then the
    // second model's two, placed by its matrix.
    EXPECT_EQ(model.Vertices[1], Vector3(0, 1, 0));
    // Vertices 3 to 8 are the second model's. Vertex 4 is its second corner, (0, 1, 0), moved by
    // 10 along X.
    EXPECT_EQ(model.Vertices[4], Vector3(10, 1, 0));
    EXPECT_EQ(model.Vertices[6], Vector3(10, 0, 0));
    EXPECT_EQ(model.UVs[4], Vector2(0, 1));
}

TEST(ModelCombinerTest, VerticesArePlacedAsPointsAndNormalsAsDirectionsNotRenormalised)
{
    ModelCombiner combiner;
    const Matrix4x4 placement =
        Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    combiner.Add(Triangles({140}), placement);
    const Combined model = ApplyAndGet(combiner);
    ASSERT_EQ(model.Vertices.size(), 3u);
    // (0, 1, 0) is the second index of the triangle (0, 2, 1).
    const Vector3 v = model.Vertices[1];
    // Scaling gives (0, 2, 0), the turn about Y leaves that alone, and the move makes it (5, 8,
    // 7).
    EXPECT_NEAR(v.x, 5, 1e-5f);
    EXPECT_NEAR(v.y, 8, 1e-5f);
    EXPECT_NEAR(v.z, 7, 1e-5f);
    const Vector3 n = model.Normals[0];
    EXPECT_NEAR(n.x, 2, 1e-5f); // forward turned right, length 2
    EXPECT_NEAR(n.z, 0, 1e-5f);
}

TEST(ModelCombinerTest, ASubMeshWithoutTrianglesStillGivesAnEmptySubMesh)
{
    ModelData empty = Triangles({140});
    // Start 3 is exactly the end of the indices, so a run of no triangles is still in range and is
    // kept.
    empty.SubMeshes.push_back({3, 0, 150, 2});
    ModelCombiner combiner;
    combiner.Add(empty, Matrix4x4::identity());
    const Combined model = ApplyAndGet(combiner);
    ASSERT_EQ(model.SubMeshes.size(), 2u);
    EXPECT_EQ(model.SubMeshes[1].TextureArchive, 150);
    EXPECT_EQ(model.SubMeshes[1].TextureRecord, 2);
    EXPECT_EQ(model.SubMeshes[1].PrimitiveCount, 0);
    EXPECT_EQ(model.SubMeshes[1].StartIndex, 3);
}

TEST(ModelCombinerTest, ASealedCombinerAcceptsNothingAndAnOpenOneReportsNoModel)
{
    ModelCombiner combiner;
    Combined model;
    // Filled beforehand, so that an emptied output can be told from one left untouched.
    model.Vertices.resize(3);
    EXPECT_FALSE(combiner.GetCombinedModel(model));
    EXPECT_TRUE(model.Vertices.empty());
    EXPECT_EQ(combiner.GetCombinedModel(), nullptr);

    combiner.Add(Triangles({140}), Matrix4x4::identity());
    combiner.Apply();
    EXPECT_TRUE(combiner.IsSealed());
    combiner.Add(Triangles({141, 142}), Matrix4x4::identity());
    // Left open on purpose: a sealed combiner would be refused for its own state, and the test is
    // about the seal of the receiving one.
    ModelCombiner other;
    other.Add(Triangles({143}), Matrix4x4::identity());
    combiner.Add(other, Matrix4x4::identity());
    combiner.Apply();
    EXPECT_EQ(combiner.VertexCount(), 3);
    ASSERT_TRUE(combiner.GetCombinedModel(model));
    EXPECT_EQ(model.SubMeshes.size(), 1u);

    // A new start forgets the old model.
    combiner.NewCombiner();
    EXPECT_FALSE(combiner.IsSealed());
    EXPECT_EQ(combiner.VertexCount(), 0);
    EXPECT_FALSE(combiner.GetCombinedModel(model));
}

TEST(ModelCombinerTest, AnotherCombinerIsAddedPlacedAndItselfNever)
{
    ModelCombiner inner;
    inner.Add(Triangles({140, 141}), Matrix4x4::identity());
    ModelCombiner outer;
    outer.Add(Triangles({141}), Matrix4x4::identity());
    outer.Add(inner, Matrix4x4::Translate({0, 0, 3}));
    outer.Add(outer, Matrix4x4::identity());
    // Three vertices of its own and six from inner. Adding outer to itself would have made 18.
    EXPECT_EQ(outer.VertexCount(), 9);
    const Combined model = ApplyAndGet(outer);
    ASSERT_EQ(model.SubMeshes.size(), 2u);
    EXPECT_EQ(model.SubMeshes[0].TextureArchive, 141);
    EXPECT_EQ(model.SubMeshes[0].PrimitiveCount, 2);
    // This is the first corner of inner's 141 triangle, which joined outer's own triangle in
    // sub-mesh 0 and was moved by 3 along Z.
    EXPECT_EQ(model.Vertices[3], Vector3(0, 0, 3));
    std::vector<int32_t> expected(9);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(model.Indices, expected);

    // A sealed combiner is not added.
    ModelCombiner sealed;
    sealed.Add(Triangles({140}), Matrix4x4::identity());
    sealed.Apply();
    ModelCombiner target;
    target.Add(sealed, Matrix4x4::identity());
    EXPECT_EQ(target.VertexCount(), 0);
}

TEST(ModelCombinerTest, ASubMeshIndexingOutsideItsModelIsLeftOutWithAWarning)
{
    fixtures::LogCapture log;
    ModelData bad = Triangles({140, 141, 142, 143});
    // Sub-mesh 1 owns indices 3 to 5, so this spoils that one alone.
    bad.Indices[4] = 99;              // 141 names a vertex that does not exist
    // Start 6 plus 5 × 3 reaches 21, but the model has 12 indices.
    bad.SubMeshes[2].PrimitiveCount = 5; // 142 runs past the indices
    bad.SubMeshes[3].StartIndex = -3;
    ModelCombiner combiner;
    combiner.Add(bad, Matrix4x4::identity());
    const Combined model = ApplyAndGet(combiner);
    ASSERT_EQ(model.SubMeshes.size(), 1u);
    EXPECT_EQ(model.SubMeshes[0].TextureArchive, 140);
    EXPECT_EQ(model.Vertices.size(), 3u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "sub-mesh 1 of model"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "sub-mesh 2 of model"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "sub-mesh 3 of model"));
}

TEST(ModelCombinerTest, ThreeThousandBoxesCombineIntoOneIndexRunPast32768)
{
    const ModelData box = BoxModel();
    ASSERT_EQ(box.Indices.size(), 36u);
    ModelCombiner combiner;
    // Places the boxes on a grid of 60 by 50. All use texture 140/0 and so fall into one sub-mesh
    // of 3000 × 36 = 108000 indices, more than 16 bits can number.
    for (int i = 0; i < 3000; ++i)
        combiner.Add(box, Matrix4x4::Translate({static_cast<float>(i % 60) * 10, 0, static_cast<float>(i / 60) * 10}));
    EXPECT_EQ(combiner.VertexCount(), 108000);
    const Combined model = ApplyAndGet(combiner);
    ASSERT_EQ(model.Vertices.size(), 108000u);
    ASSERT_EQ(model.Indices.size(), 108000u);
    EXPECT_EQ(model.Indices.back(), 107999);
    // ASSERT ends the test at the first wrong index, where EXPECT could report up to 108000
    // failures.
    for (size_t i = 0; i < model.Indices.size(); ++i)
        ASSERT_EQ(model.Indices[i], static_cast<int32_t>(i));
    ASSERT_EQ(model.SubMeshes.size(), 1u);
    EXPECT_EQ(model.SubMeshes[0].PrimitiveCount, 36000);
}

} // namespace
} // namespace km
