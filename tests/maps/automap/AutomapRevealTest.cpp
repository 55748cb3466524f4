/*
 * Checks how an Automap reveals hidden copies of level geometry by ray probes, and how it behaves
 * with no copy present. The fixture resets the game statics and builds a fresh Automap. Tests then
 * place a real floor and a copy as colliders, fire the downward probe, and read both the returned
 * hit and the state of the copy's renderer. The later tests need no geometry: they drive render
 * modes, hide and reveal calls and console commands, whose effects show in global shader keywords
 * and reply texts.
 */
#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "maps/automap/Automap.h"
#include "maps/automap/AutomapConsoleCommands.h"

#include <gtest/gtest.h>

#include <optional>

namespace km {
namespace {

// The copies have to sit on the layer that the copy rays test, while the real floors stay on the
// default layer. That split lets two floors at the same height be told apart.
constexpr int32_t automapLayer = 10;

// A 10 x 10 floor at height y, its front facing up.
std::shared_ptr<const CollisionMesh> Floor(float xMin = -5.0f, float xMax = 5.0f)
{
    // The mesh itself lies at y 0; Real and Copy supply the height through the object's position.
    // Both triangles are wound so that (v1 - v0) x (v2 - v0) points to +y, towards a ray coming
    // from above. For the first, (0, 0, 10) x (10, 0, 10) gives (0, 100, 0).
    return std::make_shared<CollisionMesh>(
        std::vector<Vector3>{{xMin, 0, -5}, {xMin, 0, 5}, {xMax, 0, 5}, {xMax, 0, -5}},
        std::vector<int32_t>{0, 1, 2, 0, 2, 3});
}

// Bullet scenes made in code: a real floor on layer 0 and its copy on the
// automap layer, hidden and grey as a fresh copy is.
class AutomapRevealTest : public ::testing::Test
{
protected:
    AutomapRevealTest()
    {
        // The reset comes first so that the Automap is created in an emptied world and is not
        // itself swept away.
        fixtures::ResetGameStatics();
        automap = SceneObject::Create("InteriorAutomap")->AddComponent<Automap>();
    }
    ~AutomapRevealTest() override { fixtures::ResetGameStatics(); }

    static SceneObject* Real(float y, std::shared_ptr<const CollisionMesh> mesh = Floor())
    {
        SceneObject* object = SceneObject::Create("Real");
        object->transform().SetPosition(Vector3(0, y, 0));
        object->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
        return object;
    }

    static MeshRenderer* Copy(float y, std::shared_ptr<const CollisionMesh> mesh = Floor())
    {
        SceneObject* object = SceneObject::Create("Copy");
        object->SetLayer(automapLayer);
        object->transform().SetPosition(Vector3(0, y, 0));
        object->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
        auto* renderer = object->AddComponent<MeshRenderer>();
        // Every copy gets a material of its own, so clearing the grey keyword on one piece cannot
        // make another look revealed.
        auto material = std::make_shared<Material>(nullptr);
        material->SetKeyword(Automap::grayscaleKeyword, true);
        renderer->SetSharedMaterial(material);
        renderer->SetEnabled(false);
        return renderer;
    }

    // Both conditions count: a piece that is enabled but still grey is merely remembered, and one
    // without the keyword but disabled is not drawn.
    static bool Revealed(const MeshRenderer* renderer)
    {
        return renderer->enabled() && !renderer->sharedMaterial()->HasKeyword(Automap::grayscaleKeyword);
    }

    // The eye is at y 2 and the rays reach 3 down, to y -1, so floors at 0 to 0.5 are well within
    // range. The last argument is the sideways step to the second ray; the third ray steps at
    // right angles to it.
    std::optional<RaycastHit> ProbeDown()
    {
        return automap->ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(Vector3(0, 2, 0), Vector3(0, -1, 0), 3.0f,
                                                                              Vector3(-0.1f, 0, 0));
    }

    Automap* automap = nullptr;
};

// The heights become ray distances from y 2. A copy at 0.009 is met at 1.991 against 2.0 for the
// real floor, a difference of 0.009, which passes; a copy at 0.02 differs by 0.02 and fails.
// Without a real floor the comparison is 2.0 against 0, so the copy stays hidden.
TEST_F(AutomapRevealTest, APieceIsRevealedOnlyWhereAllThreeRaysAgreeWithTheRealHitsWithin001)
{
    struct Case
    {
        const char* name;
        std::optional<float> real; // height of the real floor, none without
        float copy;                // height of the copy
        bool revealed;
    };
    const Case cases[] = {
        {"copy 0.009 above the real floor", 0.0f, 0.009f, true},
        {"copy 0.02 above the real floor", 0.0f, 0.02f, false},
        {"the copy exactly on it", 0.5f, 0.5f, true},
        {"no real surface: the world ray counts as 0", std::nullopt, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        // Each case needs an empty world, or floors of the case before would take part in the
        // rays. The automap field must be assigned again after the reset, because ProbeDown goes
        // through it.
        fixtures::ResetGameStatics();
        automap = SceneObject::Create("InteriorAutomap")->AddComponent<Automap>();
        if (c.real)
            Real(*c.real);
        MeshRenderer* copy = Copy(c.copy);
        const std::optional<RaycastHit> hit = ProbeDown();
        EXPECT_EQ(Revealed(copy), c.revealed) << c.name;
        // The probe reports a hit exactly when it reveals, so callers can take an empty result as
        // nothing revealed.
        EXPECT_EQ(hit.has_value(), c.revealed) << c.name;
        // The tolerance is fine enough to tell the two surfaces apart: in the first case the real
        // hit is at 2.0 and the copy's at 1.991. For the floor at 0.5 the expected distance is
        // 1.5.
        if (hit)
            EXPECT_NEAR(hit->distance, 2.0f - *c.real, 1e-4f) << c.name << ": the real hit of the first ray";
    }
}

TEST_F(AutomapRevealTest, ThreeRaysOnTwoCopyPiecesRevealNeither)
{
    Real(0.0f);
    // The first ray (x 0) and the third (x 0 too, the cross of down and -x is
    // along z) meet the right piece; the second (x -0.1) the left one.
    MeshRenderer* left = Copy(0.0f, Floor(-5.0f, -0.05f));
    MeshRenderer* right = Copy(0.0f, Floor(-0.05f, 5.0f));
    // Both pieces lie at the right height, so the distances agree; the refusal comes from the rays
    // meeting different pieces.
    EXPECT_FALSE(ProbeDown().has_value());
    EXPECT_FALSE(left->enabled());
    EXPECT_FALSE(right->enabled());
}

TEST_F(AutomapRevealTest, TheWorldRaysPassThePlayersOwnCollider)
{
    Real(0.0f);
    MeshRenderer* copy = Copy(0.0f);
    // The player's body between the eye and the floor, on layer 0 here.
    SceneObject* player = SceneObject::Create("Player");
    // The box is 0.5 high around y 1, so its top is at 1.25 and a ray that stopped there would
    // report 0.75 instead of 2.0.
    player->transform().SetPosition(Vector3(0, 1, 0));
    player->AddComponent<BoxCollider>()->SetSize(Vector3(1, 0.5f, 1));
    const std::optional<RaycastHit> hit = ProbeDown();
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
    EXPECT_TRUE(Revealed(copy));

    // Any other body in the way blocks the reveal.
    player->SetName("Crate");
    // The body is unchanged except for its name, which is what exempts it from the world rays.
    // They now stop at 0.75 while the copy is still at 2.0, and the distances disagree.
    copy->SetEnabled(false);
    EXPECT_FALSE(ProbeDown().has_value());
}

TEST_F(AutomapRevealTest, TheCopyRaysPassTheMarkersOnTheAutomapLayer)
{
    Real(0.0f);
    MeshRenderer* copy = Copy(0.0f);
    // A note's diamond between the eye and the floor, on the same layer.
    automap->CreateUserMarker(0, Vector3(0, 1, 0));
    // A copy ray stopped by the marker would come back shorter than the real hit at 2.0 and the
    // probe would fail.
    ASSERT_TRUE(ProbeDown().has_value());
    EXPECT_TRUE(Revealed(copy));
}

// The fixture adds the component without building any geometry, so these calls have to cope with a
// null geometry object. The percentage is then 0.
TEST_F(AutomapRevealTest, WithoutACopyNothingIsExploredAndHideOrRevealDoNothing)
{
    EXPECT_EQ(automap->SceneObjectGeometry(), nullptr);
    EXPECT_EQ(automap->ExploredPercentage(), 0);
    automap->HideAll();
    automap->RevealAll();
    EXPECT_EQ(automap->ExploredPercentage(), 0);
}

TEST_F(AutomapRevealTest, RenderModesSetTheirKeywordPairsAndCycleBackToCutout)
{
    struct Case
    {
        AutomapRenderMode mode;
        bool wireframe, transparent;
    };
    // Transparent and Solid set the same keyword pair, so the keywords alone cannot tell them
    // apart; the mode is compared as well.
    const Case cycle[] = {{AutomapRenderMode::Wireframe, true, false},
                          {AutomapRenderMode::Transparent, false, true},
                          {AutomapRenderMode::Solid, false, true},
                          {AutomapRenderMode::Cutout, false, false}};
    // The starting mode is set explicitly because the table's first row is the step that follows
    // Cutout.
    automap->SwitchToAutomapRenderModeCutout();
    for (const Case& c : cycle)
    {
        automap->SwitchToNextAutomapRenderMode();
        EXPECT_EQ(automap->CurrentRenderingMode(), c.mode);
        EXPECT_EQ(ShaderGlobals::IsKeywordEnabled(Automap::wireframeKeyword), c.wireframe) << static_cast<int>(c.mode);
        EXPECT_EQ(ShaderGlobals::IsKeywordEnabled(Automap::transparentKeyword), c.transparent)
            << static_cast<int>(c.mode);
    }
    // Wireframe goes first so that its keyword is on and Solid has something to clear. The
    // keywords are global, and one left on would affect whatever is drawn next.
    automap->SwitchToAutomapRenderModeWireframe();
    automap->SwitchToAutomapRenderModeSolid();
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled(Automap::wireframeKeyword)) << "a direct switch clears the other";
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled(Automap::transparentKeyword));
}

TEST_F(AutomapRevealTest, TheConsoleCommandsAnswerOutsideAndToggleTeleportMode)
{
    // The command table is global, so it is emptied before registering and again at the end, to
    // keep these commands out of other tests.
    ConsoleCommandsDatabase::Reset();
    AutomapConsoleCommands::RegisterCommands();
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_revealall", {}), AutomapConsoleCommands::insideOnly);
    // The surplus argument does not change the answer.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_hideall", {"x"}), AutomapConsoleCommands::insideOnly);
    // Unlike the two commands above, this one works without a map geometry, and repeating it flips
    // the mode back.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_teleportmode", {}), "debug teleport mode has been enabled");
    EXPECT_TRUE(automap->DebugTeleportMode());
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_teleportmode", {}), "debug teleport mode has been disabled");
    ConsoleCommandsDatabase::Reset();
}

} // namespace
} // namespace km
