#include "PhysicsTest.h"

#include "engine/physics/Physics.h"
#include "engine/physics/colliders/TerrainCollider.h"

#include <cmath>
#include <stdexcept>

namespace km {

namespace {

TerrainCollider* AddTerrain(const Vector3& position, std::vector<float> heights, int32_t columns, int32_t rows,
                            const Vector3& size)
{
    SceneObject* object = SceneObject::Create("terrain");
    object->transform().SetPosition(position);
    auto* terrain = object->AddComponent<TerrainCollider>();
    terrain->SetHeights(std::move(heights), columns, rows, size);
    return terrain;
}

} // namespace

TEST_F(PhysicsTest, TerrainRaysMeetTheTriangulatedGrid)
{
    // 3 x 2 samples, 1 unit apart; one raised corner at sample (x 1, z 0).
    // Grid row z runs along z; heights are fractions of size.y.
    std::vector<float> heights{0.0f, 0.5f, 0.0f, //
                               0.0f, 0.0f, 0.0f};
    AddTerrain({100, 10, 50}, heights, 3, 2, {2, 4, 1});

    struct Case
    {
        float x, z;    // local to the terrain
        float height;  // local height of the surface there
        int32_t triangle;
    };
    // Cells split along the diagonal from (x, z + 1) to (x + 1, z).
    const Case cases[] = {
        {0.25f, 0.25f, 0.5f, 0}, // first triangle of cell 0: height 2 x
        {0.9f, 0.8f, 0.4f, 1},   // second triangle of cell 0: height 2 (1 - z)
        {1.25f, 0.25f, 1.0f, 2}, // cell 1, first triangle: 2 (1 - (x - 1) - z)
        {1.75f, 0.75f, 0.0f, 3},
    };
    for (const Case& c : cases)
    {
        auto hit = Physics::RayHit({100 + c.x, 20, 50 + c.z}, Vector3::down());
        ASSERT_TRUE(hit) << c.x << " " << c.z;
        EXPECT_NEAR(hit->point.y, 10 + c.height, 1e-4f) << c.x << " " << c.z;
        EXPECT_EQ(hit->triangleIndex, c.triangle) << c.x << " " << c.z;
        EXPECT_GT(hit->normal.y, 0.0f);
        // Terrain is one-sided: from below the ray passes.
        EXPECT_FALSE(Physics::RayHit({100 + c.x, 0, 50 + c.z}, Vector3::up(), 100.0f));
    }
    EXPECT_FALSE(Physics::RayHit({100 - 0.1f, 20, 50.5f}, Vector3::down(), 100.0f));
    // A slanted ray meets the slope where a sphere sweep rests on it.
    auto slanted = Physics::RayHit({95, 15, 50.25f}, Vector3(1, -0.8f, 0));
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->point.y - 10, 2.0f * (slanted->point.x - 100), 1e-3f);
    auto sphere = Physics::SweepHit(Sphere{{100.25f, 20, 50.25f}, 0.1f}, Vector3::down());
    ASSERT_TRUE(sphere);
    EXPECT_NEAR(sphere->point.y, 10.0f + 2.0f * sphere->point.x - 200.0f, 1e-3f);
}

TEST_F(PhysicsTest, TerrainFollowsItsObjectAndScale)
{
    std::vector<float> flat(4 * 4, 0.25f);
    TerrainCollider* terrain = AddTerrain({0, 0, 0}, flat, 4, 4, {30, 8, 30});
    auto height = [](float x, float z) {
        auto hit = Physics::RayHit({x, 100, z}, Vector3::down());
        return hit ? hit->point.y : -1.0f;
    };
    EXPECT_NEAR(height(15, 15), 2.0f, 1e-4f);
    EXPECT_NEAR(height(29.9f, 0.1f), 2.0f, 1e-4f);
    EXPECT_EQ(height(30.1f, 15), -1.0f);
    terrain->transform().SetPosition({-10, 1, 0});
    EXPECT_NEAR(height(19.9f, 15), 3.0f, 1e-4f);
    EXPECT_EQ(height(20.1f, 15), -1.0f);
    terrain->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(height(49.9f, 15), 5.0f, 1e-4f);
    terrain->SetHeights(std::vector<float>(4, 1.0f), 2, 2, {1, 1, 1});
    EXPECT_NEAR(height(-9.5f, 0.5f), 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, BadHeightGridsAndMeshesAreRefused)
{
    auto* terrain = SceneObject::Create("terrain")->AddComponent<TerrainCollider>();
    EXPECT_THROW(terrain->SetHeights({0, 0, 0}, 3, 1, {1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(terrain->SetHeights({0, 0, 0}, 2, 2, {1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(terrain->SetHeights({0, 0, 0, 0}, 2, 2, {1, 0, 1}), std::invalid_argument);
    EXPECT_THROW(terrain->SetHeights({0, 0, NAN, 0}, 2, 2, {1, 1, 1}), std::invalid_argument);
    EXPECT_EQ(terrain->columns(), 0);
    EXPECT_FALSE(Physics::RayHit({0.5f, 10, 0.5f}, Vector3::down()));

    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}), std::invalid_argument);
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}), std::invalid_argument);
    // A mesh without triangles collides with nothing.
    AddMesh("empty", {0, 0, 0}, std::make_shared<const CollisionMesh>(std::vector<Vector3>{}, std::vector<int32_t>{}));
    EXPECT_FALSE(Physics::OverlapAny(Sphere{{0, 0, 0}, 10.0f}));
}

} // namespace km
