/*
 * Starts the demo's classic save with the fair's mod folder and checks that the game's replacement
 * hooks are registered and give the right answers. A test names the folder first and calls
 * Arrive() after it, since the mods take part in the start. The first test asks for things the
 * package does not bring, so the hooks must decline and leave their arguments alone. The second
 * follows pictures and a model the package does bring, from the lookup into the materials, objects
 * and lights of the built town.
 */
#include "GameSceneFixture.h"

#include "core/content/KorvanmereCore.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "mods/replacement/DayNight.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "player/activation/ActivationServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/root/UIServices.h"
#include "windows/character/inventory/InventoryServices.h"
#include "scene/readers/ImageData.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The demo's classic save started as `make play` starts it, with the fair's package.
class ReplacementWiringTest : public fixtures::GameSceneFixture
{
protected:
    ReplacementWiringTest() { CommandLine::Current().startMethod = "classic:0"; }
};

TEST_F(ReplacementWiringTest, TheGameAsksTheModsForTexturesSpritesModelsAndFlats)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());

    // The cast gives null both when nothing is installed and when another kind of replacement is,
    // so the one check covers both cases.
    auto* textures = dynamic_cast<ModTextureReplacement*>(TextureReplacement::Current());
    ASSERT_TRUE(textures) << "the readers ask the loose files and mods";
    EXPECT_EQ(textures->Index().TexturesPath(), AppPaths::StreamingAssetsPath() / "Textures");

    // Hooks are tested as set before they are called: ASSERT leaves the test at an empty one
    // instead of calling it.
    ASSERT_TRUE(MobileServices::ReplacementScale);
    EXPECT_EQ(MobileServices::ReplacementScale(385, 0), Vector2(1.0f, 1.0f)) << "no sidecar, no scale";
    ASSERT_TRUE(SceneBuildingServices::ImportCustomSceneObject);
    ASSERT_TRUE(SceneBuildingServices::ImportCustomFlatSceneObject);
    EXPECT_FALSE(SceneBuildingServices::ImportModel(1, nullptr, Matrix4x4::identity())) << "the fair replaces no model 1";
    EXPECT_FALSE(SceneBuildingServices::ImportFlat(211, 0, Vector3(), nullptr, false));
    EXPECT_TRUE(SceneBuildingServices::InitCustomDoors);
    ASSERT_TRUE(SceneBuildingServices::SwapCustomFlatSceneObject) << "a restored loot pile's picture";
    EXPECT_FALSE(SceneBuildingServices::SwapFlat(211, 0, nullptr, Vector3(), false));
    ASSERT_TRUE(UIServices::TryCustomizeButton) << "the save window's buttons";
    Button button;
    EXPECT_FALSE(UIServices::TryCustomizeButton(button, "saveButtonBackgroundColor")) << "the fair dresses no button";
    ASSERT_TRUE(InventoryServices::OverridePaperdollItemRect) << "the paper doll's pictures";
    // The hook gets the rect by reference. Four different numbers make any field it writes or
    // swaps show in the comparison below.
    Rect rect(1, 2, 3, 4);
    InventoryServices::OverridePaperdollItemRect(nullptr, ImageData(), 8.0f, rect);
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    ASSERT_TRUE(ActivationServices::CustomDoorHit);
    StaticDoor door;
    EXPECT_FALSE(ActivationServices::CustomDoorHit(RaycastHit(), door)) << "nothing hit, no custom door";
}

TEST_F(ReplacementWiringTest, TheFairBringsItsTitleTavernWallsAndLanternPosts)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());

    std::shared_ptr<Texture2D> texture;
    ASSERT_TRUE(TextureReplacement::TryImportImage("PICK03I0.IMG", true, texture));
    EXPECT_EQ(texture->width(), 640);
    // The picture is 640 pixels wide but is laid out 320 wide: the size goes by the classic image,
    // so a finer picture fills the same place.
    EXPECT_EQ(TextureReplacement::GetSize(*texture, "PICK03I0.IMG"), Vector2(320.0f, 200.0f)) << "the classic layout";
    ASSERT_TRUE(TextureReplacement::TryImportTexture(340, 1, 0, texture)) << "the taverns' walls";
    EXPECT_EQ(texture->width(), 128);

    // The taverns' walls are drawn with the fair's picture.
    int32_t walls = 0;
    for (MeshRenderer* renderer : SceneObject::FindObjectsOfType<MeshRenderer>(false))
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials())
            if (material && material->name() == MaterialReader::FormatName(340, 1))
            {
                // Counted because the checks below sit inside the loop and would pass unseen if no
                // material carried the name.
                ++walls;
                const auto main = std::dynamic_pointer_cast<Texture2D>(material->Get<std::shared_ptr<Texture>>("_MainTex"));
                ASSERT_TRUE(main) << renderer->sceneObject().name();
                EXPECT_EQ(main->width(), 128) << renderer->sceneObject().name();
                // The width alone could fit another picture; a known corner pixel ties the
                // material to the package's own.
                EXPECT_EQ(main->GetPixel32(0, 0), Color32(88, 58, 34, 255)) << "the package's timber frame";
            }
    EXPECT_GT(walls, 0) << "Harrowgate's taverns stand";

    const std::vector<DayNight*> lanterns = SceneObject::FindObjectsOfType<DayNight>(false);
    ASSERT_FALSE(lanterns.empty()) << "Harrowgate's wells are the fair's lantern posts";
    for (DayNight* lantern : lanterns)
        EXPECT_EQ(lantern->sceneObject().name(), "KorvanmereMesh [ID=5000] [Replacement]");
    EXPECT_EQ(log.Count("Model 5000 replaced by The Lantern Fair"), 1);

    Light* lantern = lanterns.front()->GetComponentInChildren<Light>(true);
    ASSERT_TRUE(lantern) << "each post carries its lantern";
    // The lanterns follow the city lights: lit at 22:00, out at noon.
    for (const auto& [hour, lit] : {std::pair{22, true}, std::pair{12, false}, std::pair{22, true}})
    {
        // Only the hour is written, and two frames run before the light is read. Coming back to 22
        // after 12 shows that the light is switched on again, not just left on from the start.
        KorvanmereCore::Instance()->WorldTime().Now().Hour = hour;
        Frames(2);
        EXPECT_EQ(lantern->enabled(), lit) << hour << ":00";
    }
}

} // namespace
} // namespace km
