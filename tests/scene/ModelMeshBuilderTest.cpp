/*
 * Builds one mesh from shared vertex arrays and a list of index ranges, and checks that each range
 * becomes a sub-mesh of its own, even when it holds nothing.
 */
#include "scene/readers/MeshTangents.h"
#include "scene/readers/ModelMeshBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

TEST(ModelMeshBuilderTest, RangesBecomeSubMeshesOverOne32BitIndexBuffer)
{
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
    const std::vector<Vector3> normals(4, {0, 0, -1});
    const std::vector<Vector2> uvs{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<int32_t> indices{0, 2, 1, 1, 2, 3};
    // Each range is a first index and a triangle count. With six indices, {6, 1} starts just past
    // the end and {-3, 1} before the beginning; both keep their place as empty sub-meshes, so
    // sub-mesh numbers still match range numbers.
    const std::vector<ModelMeshBuilder::Range> ranges{{0, 1}, {3, 1}, {3, 0}, {6, 1}, {-3, 1}};

    const std::vector<Vector4> tangents = MeshTangents::Solve(vertices, normals, uvs, indices);
    const auto mesh = ModelMeshBuilder::Build("1000", vertices, normals, uvs, indices, ranges, tangents);
    EXPECT_EQ(mesh->name(), "1000");
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    ASSERT_EQ(mesh->subMeshCount(), 5);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int32_t>{1, 2, 3}));
    // No triangles, and ranges outside the indices: empty sub-meshes.
    for (int32_t i : {2, 3, 4})
        EXPECT_EQ(mesh->GetSubMesh(i).indexCount, 0) << i;
    EXPECT_EQ(mesh->tangents().size(), 4u);
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 2));

    // Tangents are optional, and leaving them out gives a mesh without tangents rather than
    // computed ones.
    const auto plain = ModelMeshBuilder::Build("plain", vertices, normals, uvs, indices, ranges);
    EXPECT_TRUE(plain->tangents().empty());
}

} // namespace
} // namespace km
