/*
 * Runs the 3D automap inside a started game and checks what it copies from a dungeon or building,
 * what it reveals, remembers and saves, and how its window answers keys, mouse and fingers. The
 * dungeon tests begin with StartInTheBarrow(), which stores the Automap pointer that Named() and
 * ShownAndGrey() dereference; the building test stores it itself after Arrive(). Input is reported
 * first and takes effect in the frames that Run() plays, while RunAction() and the window's press,
 * release and click calls are checked directly. Tests that open the window do so with
 * Tap(AutomapKey()) and find it with TopMap().
 */
#include "TransitionsFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "scene/readers/ImageReader.h"
#include "text/TextManager.h"
#include "ui/elements/TextBox.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "maps/automap/Automap.h"
#include "maps/automap/KorvanmereAutomapWindow.h"
#include "player/InputManager.h"
#include "scene/retro/NoFogCamera.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/dungeons/AutomapModel.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "utility/LayerMask.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace km {
namespace {

// The 3D map in the game: the new character starts inside Blackfen Barrow,
// the demo's crypt of ten blocks.
class AutomapWiringTest : public fixtures::TransitionsFixture
{
protected:
    // Returns a bool instead of asserting, since gtest's ASSERT macros return without a value and
    // so only fit void functions. Callers wrap it in ASSERT_TRUE, which stops the test before a
    // null automap is used.
    bool StartInTheBarrow()
    {
        StartInsideBlackfenBarrow();
        if (!Arrive())
            return false;
        automap = GameManager::Instance()->InteriorAutomap();
        return automap != nullptr;
    }

    // The geometry root's first child carries the place's name, and its children are the copied
    // blocks. There must be a copy with at least one child: the root is dereferenced unchecked,
    // and front() on an empty list is undefined.
    SceneObject& Named() const
    {
        return automap->SceneObjectGeometry()->transform().children().front()->sceneObject();
    }

    // The renderers of the copy that are drawn, and of those the grey ones.
    std::pair<int32_t, int32_t> ShownAndGrey() const
    {
        int32_t shown = 0, grey = 0;
        for (MeshRenderer* renderer : automap->SceneObjectGeometry()->AllInDescendants<MeshRenderer>(true))
        {
            // A piece not revealed yet is present in the copy with its renderer off, so it counts
            // neither as shown nor as grey.
            if (!renderer->enabled())
                continue;
            ++shown;
            // Only drawn renderers get here and each adds at most one, so grey is never above
            // shown, and grey equal to shown means that every drawn piece is grey.
            grey += renderer->sharedMaterial()->HasKeyword(Automap::grayscaleKeyword) ? 1 : 0;
        }
        return {shown, grey};
    }

    // The folder is looked up by the current character's name and the save's name, so this works
    // only after a quick save. A file that can't be opened gives an empty string, in which a
    // search finds nothing, so the caller's check fails instead of passing by accident.
    std::string QuickSaveFile(const std::string& name) const
    {
        SaveLoadManager* manager = SaveLoadManager::Instance();
        const auto folder =
            manager->GetSaveFolder(manager->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave"));
        std::ifstream file(std::filesystem::path(folder) / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static UserInterfaceManager& Windows() { return KorvanmereUI::Instance()->UserInterfaceManager(); }
    // Null both when no window is on top and when the top one is of another kind, so the same call
    // proves that the map opened and that it closed.
    static std::shared_ptr<KorvanmereAutomapWindow> TopMap()
    {
        return std::dynamic_pointer_cast<KorvanmereAutomapWindow>(Windows().TopWindowPtr());
    }
    // Read from the current bindings at each call, so the tests press whatever key the map is
    // bound to.
    static KeyCode AutomapKey()
    {
        return static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::AutoMap));
    }
    // The key is down for one frame and up for two, because the map answers to the release as well
    // as the press. The callers look at TopMap() straight afterwards, so opening or closing has to
    // be done within these three frames.
    static void Tap(KeyCode key)
    {
        Input::ReportKey(key, true);
        Run(FrameTime);
        Input::ReportKey(key, false);
        Run(2 * FrameTime);
    }

    // Not owned. It is null until a test fetches it from the GameManager, and is fetched again
    // after a quick load.
    Automap* automap = nullptr;
};

TEST_F(AutomapWiringTest, TheBarrowsCopyHoldsItsTenBlocksInRecordOrderOnTheAutomapLayer)
{
    ASSERT_TRUE(StartInTheBarrow());
    EXPECT_EQ(automap, Automap::instance());
    // Exactly one such line: entering the dungeon builds the copy once, not twice.
    EXPECT_EQ(log.Count("Automap: Blackfen Barrow, 10 blocks"), 1);
    SceneObject* root = automap->SceneObjectGeometry();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "GeometryAutomap (Dungeon)");
    EXPECT_EQ(root->transform().parent(), &automap->transform());
    KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(Named().name(), KorvanmereDungeon::GetSceneName(dungeon->Summary().LocationData));
    const auto& blocks = dungeon->Summary().LocationData.Dungeon.Blocks;
    ASSERT_EQ(blocks.size(), 10u);
    // Both sizes are asserted before the loop, so index i is valid in the record list and in the
    // copy's children. The loop then pairs them by position, which is what proves the order.
    ASSERT_EQ(Named().transform().children().size(), 10u);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const Transform* block = Named().transform().children()[i];
        EXPECT_EQ(block->sceneObject().name(), SceneObjectHelper::GetBlockName(blocks[i].BlockName)) << i;
        // Blocks lie on a grid of 51.2 units: a block at X = -1, Z = 2 must stand at (-51.2, 0,
        // 102.4).
        EXPECT_EQ(block->localPosition(), Vector3(blocks[i].X * 51.2f, 0, blocks[i].Z * 51.2f)) << i;
        // Guards the two fixed indexes below; more children than these two are allowed.
        ASSERT_GE(block->children().size(), 2u) << i;
        EXPECT_EQ(block->children()[0]->sceneObject().name(), "Models");
        EXPECT_EQ(block->children()[1]->sceneObject().name(), "Action Models");
    }
    // Gathers the names of the offending objects, so a failure prints which ones are on another
    // layer instead of stopping at the first.
    std::string wrongLayer;
    // A std::function, because the lambda has to call itself by name, which a lambda held in an
    // auto variable can't do through a capture. It looks at the object it is given before the
    // children, so the root is checked too.
    const std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        wrongLayer += object.layer() == 10 ? "" : object.name() + " ";
        for (const Transform* child : object.transform().children())
            walk(child->sceneObject());
    };
    walk(*root);
    // Ties the bare 10 used here and in the other tests to the layer's name; if the layers were
    // renumbered, this line would show why the rest fail.
    EXPECT_EQ(LayerMask::NameToLayer("Automap"), 10);
    EXPECT_EQ(wrongLayer, "") << "the whole tree on the automap layer";
    EXPECT_FALSE(root->AllInDescendants<AutomapModel>(true).empty()) << "one object per model";
    EXPECT_TRUE(KorvanmereCore::Instance()->Option_CombineRDB) << "the merging option comes back";
    for (MeshRenderer* renderer : root->AllInDescendants<MeshRenderer>(true))
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials())
        {
            // Every material slot is checked, not just the first, as one slot left with its old
            // shader would be drawn without the automap's slicing and grey.
            ASSERT_TRUE(material->name().starts_with("AutomapBelowSclicePlane injected for: ")) << material->name();
            ASSERT_NE(material->shader(), nullptr);
            EXPECT_EQ(material->shader()->name(), "Korvanmere/Automap");
        }
}

TEST_F(AutomapWiringTest, SeenPiecesAreRememberedGreyOnReturnAndSavedWithTheGame)
{
    ASSERT_TRUE(StartInTheBarrow());
    // The scan reveals pieces as time runs, so the game needs a while before there is anything to
    // count.
    Run(1.0f);
    const int32_t explored = automap->ExploredPercentage();
    EXPECT_GT(explored, 0) << "the floor under the player is revealed";
    const auto [shown, grey] = ShownAndGrey();
    EXPECT_GT(shown, 0);
    EXPECT_EQ(grey, 0) << "seen in this visit: in colour";

    // Out and back in: what was seen comes back grey.
    automap->SaveStateAutomapDungeon(true);
    // The save just above captures this visit, and this call builds the copy anew and applies the
    // captured state. Together they stand in for leaving and entering without a real transition,
    // so the order of the two matters.
    ASSERT_TRUE(automap->InitWhenInInteriorOrDungeon(nullptr, false));
    const auto [shownAgain, greyAgain] = ShownAndGrey();
    // With 12 pieces seen, the pair goes from (12, 0) to (12, 12): nothing is lost, nothing is
    // added, and all of it is grey.
    EXPECT_EQ(shownAgain, shown);
    EXPECT_EQ(greyAgain, shown);
    Run(1.0f);
    // Less than before rather than zero, since a second of scanning need only bring back the
    // colour of pieces it reaches again.
    EXPECT_LT(ShownAndGrey().second, shown) << "seen again: in colour";

    const int32_t before = automap->ExploredPercentage();
    ASSERT_TRUE(QuickSaved());
    // The place's key is searched for with its quotation marks, so the whole key has to match and
    // a longer name that merely contains it does not count.
    EXPECT_NE(QuickSaveFile("AutomapData.txt").find("\"Korvanmere/Blackfen Barrow\""), std::string::npos);
    ASSERT_TRUE(QuickLoaded());
    // Fetched again so that nothing below relies on a pointer taken before the load.
    automap = GameManager::Instance()->InteriorAutomap();
    ASSERT_NE(automap, nullptr);
    EXPECT_EQ(automap->ExploredPercentage(), before);
    EXPECT_EQ(ShownAndGrey().second, 0) << "a load keeps the colours of this visit";
}

// The union of the world bounds of the renderers under an object.
Bounds WorldBounds(SceneObject& root)
{
    Bounds all;
    // Keeps the default-made Bounds out of the union: the first renderer's box replaces it and the
    // later ones widen it. Otherwise the default box would be counted as if it were a piece. With
    // no renderers the default comes back unchanged.
    bool first = true;
    for (MeshRenderer* renderer : root.AllInDescendants<MeshRenderer>(true))
    {
        if (first)
            all = renderer->bounds();
        else
            all.Encapsulate(renderer->bounds());
        first = false;
    }
    return all;
}

// Works on a real building rather than a dungeon, and leaves by a real transition, so capturing
// the state on the way out is tested here instead of being called by hand.
TEST_F(AutomapWiringTest, ABuildingsCopySitsOnItsInteriorAndIsRememberedGreyAfterWalkingOut)
{
    ASSERT_TRUE(Arrive());
    automap = GameManager::Instance()->InteriorAutomap();
    ASSERT_NE(automap, nullptr);
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    // Filled by FindDoor() and used for both entries, so the second visit goes through the same
    // door into the same building.
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 1, door));
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, false, false));
    KorvanmereInterior* interior = enterExit->Interior();
    ASSERT_NE(interior, nullptr);
    SceneObject* root = automap->SceneObjectGeometry();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "GeometryAutomap (Interior)");

    // Every block of the copy stands where the interior's block of that name
    // stands, and the copy's pieces cover what the interior's cover.
    int32_t matched = 0;
    // Each copied block is compared with every interior child of its name, so two real blocks
    // sharing a name but standing apart would fail here.
    for (const Transform* copied : Named().transform().children())
        for (const Transform* real : interior->transform().children())
            if (real->sceneObject().name() == copied->sceneObject().name())
            {
                EXPECT_LT(Vector3::Distance(copied->position(), real->position()), 1e-3f) << real->sceneObject().name();
                EXPECT_EQ(copied->rotation(), real->rotation()) << real->sceneObject().name();
                ++matched;
            }
    // Without this, a copy whose names match nothing would skip the checks in the loop and pass.
    EXPECT_GT(matched, 0) << "the copy's blocks carry the interior's names";
    // Both boxes are in world space, so equal centres and extents show that the copy lies over the
    // interior at the same size. The tolerance is looser than for single blocks because the union
    // gathers rounding from many pieces.
    const Bounds copy = WorldBounds(Named()), original = WorldBounds(interior->sceneObject());
    EXPECT_LT(Vector3::Distance(copy.center, original.center), 1e-2f);
    EXPECT_LT(Vector3::Distance(copy.extents, original.extents), 1e-2f);

    // What was seen inside is remembered under the building's own key when
    // the player walks out, and comes back grey on the return.
    Run(1.0f);
    const auto [shown, grey] = ShownAndGrey();
    ASSERT_GT(shown, 0) << "the floor under the player is revealed";
    EXPECT_EQ(grey, 0);
    // Taken while still inside, since the geometry that Named() reads is gone once the player is
    // out.
    const std::string key = automap->PlaceKey();
    EXPECT_EQ(key, "Korvanmere/Harrowgate/" + Named().name());
    enterExit->TransitionExterior(false);
    // The exterior has to be standing again before its block can be looked up for the second
    // entry.
    ASSERT_TRUE(RunUntilTheWorldStands());
    EXPECT_EQ(automap->SceneObjectGeometry(), nullptr);
    ASSERT_TRUE(automap->GetState().contains(key)) << "captured on the way out";
    // Looked up anew, because the block found before the visit belongs to the world as it stood
    // then.
    block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, false, false));
    const auto [shownAgain, greyAgain] = ShownAndGrey();
    EXPECT_EQ(shownAgain, shown);
    EXPECT_EQ(greyAgain, shown) << "remembered pieces in grey";
}

TEST_F(AutomapWiringTest, MOpensTheMapInsideWithTheDungeonsDefaultsAndItsReleaseClosesIt)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(1.0f);
    Run(10 * FrameTime);
    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr) << "M opens the 3D map inside";
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_TRUE(automap->IsOpenAutomap());
    Camera* camera = window->MapCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->sceneObject().GetComponent<NoFogCamera>(), nullptr);
    // A mask with bit 10 alone, 1024, so this camera draws the automap layer and nothing of the
    // real dungeon around the copy.
    EXPECT_EQ(camera->cullingMask(), 1 << 10);
    EXPECT_EQ(window->ViewMode(), KorvanmereAutomapWindow::AutomapViewMode::View3D);
    EXPECT_EQ(automap->CurrentRenderingMode(), AutomapRenderMode::Transparent) << "a new dungeon's map";
    EXPECT_FLOAT_EQ(automap->SlicingBiasY(), 0.2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.0f);
    EXPECT_FALSE(automap->ResetAutomapSettingsSignalForExternalScript());

    // The micro-map: two pixels a block, the start then the player.
    const auto& blocks = enterExit->Dungeon()->Summary().LocationData.Dungeon.Blocks;
    // The minimum starts high and the maximum low, so the first block sets both. This holds as
    // long as block coordinates stay within -99 to 99.
    int32_t minX = 99, maxX = -99, minZ = 99, maxZ = -99;
    for (const auto& block : blocks)
    {
        minX = std::min<int32_t>(minX, block.X), maxX = std::max<int32_t>(maxX, block.X);
        minZ = std::min<int32_t>(minZ, block.Z), maxZ = std::max<int32_t>(maxZ, block.Z);
    }
    // The side is two pixels for each block of the wider span, with one spare block before the
    // first, and at least 7 blocks. For X from -4 to 4 and a smaller Z span: 4 + 4 + 2 = 10
    // blocks, so 20 pixels. Blocks spanning less than that minimum still give 14.
    const int32_t size = 2 * std::max({7, maxX - minX + 2, maxZ - minZ + 2});
    ASSERT_NE(automap->TextureMicroMap(), nullptr);
    EXPECT_EQ(automap->TextureMicroMap()->width(), size);
    const Vector3 at = Find("Player")->transform().position();
    // 1 - minX moves the lowest block to column 1, past the spare one, and the second term picks
    // the half of the block the player is in. The floor matters left of zero: with minX = -1 and x
    // = -10, 2 * -10 / 51.2 is -0.39, floored to -1, giving pixel 4 - 1 = 3, the right half of
    // block -1. A plain cast would give 0 and so pixel 4, in the next block.
    const int32_t px = 2 * (1 - minX) + static_cast<int32_t>(std::floor(2.0f * at.x / 51.2f));
    const int32_t py = 2 * (1 - minZ) + static_cast<int32_t>(std::floor(2.0f * at.z / 51.2f));
    EXPECT_EQ(automap->TextureMicroMap()->GetPixel32(px, py), (Color32{255, 0, 0, 255})) << "the player's pixel";

    // A wheel notch: 6 % of the distance to the player's camera.
    const Vector3 eye = GameManager::Instance()->MainCamera()->transform().position();
    // Measured to the player's camera, not to the pivot, as that is the distance the zoom scales:
    // from 10.0 away, one notch leads to 9.4.
    const float before = Vector3::Distance(camera->transform().position(), eye);
    // Read right before the action, so the difference of one covers this action alone.
    const int32_t renders = window->MapRenders();
    window->RunAction(KorvanmereAutomapWindow::Action::ZoomIn, 0.02f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), eye), before * 0.94f, 1e-3f);
    EXPECT_EQ(window->MapRenders(), renders + 1) << "an action renders once";

    // The field of view stays within 15 to 65 and does nothing from the top.
    window->RunAction(KorvanmereAutomapWindow::Action::WiderFieldOfView, 1.0f);
    // Starting from 45, a step as long as a whole second runs into the upper limit instead of
    // passing it.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 65.0f);
    window->RunAction(KorvanmereAutomapWindow::Action::ToggleView, 0.0f);
    EXPECT_EQ(window->ViewMode(), KorvanmereAutomapWindow::AutomapViewMode::View2D);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 15.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 100.0f);
    // Sent while the top view is on. Neither the top view nor the stored 3D angle may take it, or
    // the return to 3D below would not show 65 again.
    window->RunAction(KorvanmereAutomapWindow::Action::NarrowerFieldOfView, 1.0f);
    EXPECT_FLOAT_EQ(window->FieldOfViewCameraMode3D(), 65.0f);
    window->RunAction(KorvanmereAutomapWindow::Action::ToggleView, 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 65.0f) << "the 3D field of view kept";

    // The render modes cycle by the next-mode action.
    window->RunAction(KorvanmereAutomapWindow::Action::NextRenderMode, 0.0f);
    // Transparent is the mode checked at the opening, so one step of the cycle leads to Solid.
    EXPECT_EQ(automap->CurrentRenderingMode(), AutomapRenderMode::Solid);

    // M's press and release close it; the scan goes on.
    Tap(AutomapKey());
    EXPECT_EQ(TopMap(), nullptr);
    EXPECT_FALSE(automap->IsOpenAutomap());
    EXPECT_EQ(automap->CameraAutomap(), nullptr);
    EXPECT_FALSE(GameManager::IsGamePaused());
}

TEST_F(AutomapWiringTest, TheMapShowsThePlayersArrowThePivotsArrowsAHoverTextAndTheModeButton)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(10 * FrameTime);
    // The player's arrow: the classic marker model with a collider of its own,
    // where the player stands and turned as the player is.
    SceneObject* arrow = automap->PlayerMarkerArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->name(), "PlayerMarkerArrow");
    EXPECT_EQ(arrow->layer(), 10);
    EXPECT_NE(arrow->GetComponent<MeshCollider>(), nullptr);
    ASSERT_NE(arrow->GetComponent<MeshRenderer>(), nullptr) << "model 99900 drawn";
    // The pivot's two curved arrows, half a turn apart, in the pivot's material.
    SceneObject* pivot = automap->PivotBeacon();
    ASSERT_NE(pivot, nullptr);
    std::vector<SceneObject*> curved;
    // Only direct children count, and only by name, because the pivot may hold other objects. The
    // assertion on two of them makes curved[0] and curved[1] valid below.
    for (Transform* child : pivot->transform().children())
        if (child->sceneObject().name() == "CurvedArrow")
            curved.push_back(&child->sceneObject());
    ASSERT_EQ(curved.size(), 2u);
    EXPECT_EQ(curved[1]->transform().localPosition(), Vector3(-2, -0.02f, 2));
    EXPECT_NEAR(Quaternion::Angle(curved[0]->transform().localRotation(), curved[1]->transform().localRotation()), 180.0f,
                1e-3f);
    for (SceneObject* each : curved)
    {
        // The named arrow is a holder; the drawn and clickable shape is its first child.
        SceneObject& shape = each->transform().children().front()->sceneObject();
        EXPECT_EQ(shape.layer(), 10);
        EXPECT_NE(shape.GetComponent<MeshCollider>(), nullptr);
        // Compares the pointers, not the look: the arrows share the very material of the pivot, so
        // a change to it shows on both.
        EXPECT_EQ(shape.GetComponent<MeshRenderer>()->sharedMaterial(),
                  pivot->GetComponent<MeshRenderer>()->sharedMaterial());
    }

    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr);
    // Exact equality is fair here because the arrow is given the player's place when the map
    // opens, and the game is paused while it is open.
    EXPECT_EQ(arrow->transform().position(), Find("Player")->transform().position()) << "at the opening";
    EXPECT_EQ(arrow->transform().rotation(), Find("Player")->transform().rotation());
    // The mode button under its label cycles the render modes, but not while
    // the map is pressed.
    ASSERT_NE(window->NextRenderModeLabel(), nullptr);
    EXPECT_EQ(window->NextRenderModeLabel()->Text(), "Next Rendering Mode");
    ASSERT_NE(window->NextRenderModeButton(), nullptr);
    EXPECT_EQ(window->NextRenderModeButton()->Position(), window->NextRenderModeLabel()->Position());
    EXPECT_EQ(window->NextRenderModeButton()->Size(), window->NextRenderModeLabel()->Size());
    EXPECT_GT(window->NextRenderModeButton()->Size().x, 0.0f);
    EXPECT_EQ(window->NextRenderModeButton()->ToolTipText(),
              "Toggles the rendering mode between Culled, Transparent, and Wireframe");
    // Remembered so that the refused click is compared with no change and the later one with any
    // change, whatever mode comes next.
    const AutomapRenderMode mode = automap->CurrentRenderingMode();
    window->MapPress(false);
    window->NextRenderModeClick();
    EXPECT_EQ(automap->CurrentRenderingMode(), mode) << "ignored while the map is pressed";
    // The release has to come before the second click, which would otherwise be ignored like the
    // first.
    window->MapRelease(false);
    window->NextRenderModeClick();
    EXPECT_NE(automap->CurrentRenderingMode(), mode);

    // The top view's grid picture is the frame picture's grid button.
    window->RunAction(KorvanmereAutomapWindow::Action::ToggleView, 0.0f);
    const std::shared_ptr<Texture2D>& grid = window->Grid2DImage();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(window->GridButton()->BackgroundTexture(), grid);
    const std::shared_ptr<Texture2D> frame = ImageReader::GetTexture("AMAP00I0.IMG");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), 320);
    EXPECT_EQ(grid->width(), 27);
    EXPECT_EQ(grid->height(), 19);
    // The button's picture starts 78 pixels in and 171 down in a frame 200 high. Rows count from
    // the bottom, so its lowest row is 200 - 171 - 19 = 10: (0, 0) is read at (78, 10) and (26,
    // 18) at (104, 28). The off-centre point (5, 14) also catches a picture that is mirrored or
    // upside down.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{13, 9}, std::pair{26, 18}, std::pair{5, 14}})
        EXPECT_EQ(grid->GetPixel32(x, y), frame->GetPixel32(78 + x, 200 - 171 - 19 + y)) << x << ", " << y;

    // Straight down onto the player: the hover label names the pivot's beacon,
    // the tallest of those standing there.
    window->RunAction(KorvanmereAutomapWindow::Action::ResetView, 0.0f);
    const Rect panel = window->PanelRenderAutomap()->Rectangle();
    // The middle of the panel is where the reset view looks, so the pointer lies over the player.
    window->SetPointerForTest(Vector2(panel.x + panel.width / 2, panel.y + panel.height / 2));
    Run(2 * FrameTime);
    ASSERT_NE(window->HoverLabel(), nullptr);
    EXPECT_EQ(window->HoverLabel()->Text(),
              TextManager::Instance()->GetLocalizedText("automapRotationPivotAxis", TextCollections::Internal, false));
    // Both sides of the comparison above could be empty if the text were missing, so the label
    // must also hold something.
    EXPECT_FALSE(window->HoverLabel()->Text().empty());
    // Gives up the test's pointer position before the map is closed.
    window->SetPointerForTest(std::nullopt);
    Tap(AutomapKey());
}

// The heading of a forward vector about the vertical, in degrees.
float Heading(const Vector3& forward) { return std::atan2(forward.x, forward.z) * 57.29578f; }

TEST_F(AutomapWiringTest, InTheMobileProfileFingersPanPinchTwistAndSliceTheMap)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(10 * FrameTime);
    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr);
    Camera* camera = window->MapCamera();
    Transform& t = camera->transform();
    const Vector3 player = Find("Player")->transform().position();
    window->MapPress(false);
    EXPECT_FALSE(window->TouchGesturesApply()) << "a desktop uses the mouse";
    // A static setting shared by the whole program, so it is switched back at the end of the test.
    KorvanmereCoreApplication::SetMobileProfile(true);
    EXPECT_TRUE(window->TouchGesturesApply()) << "the mouse stands in for a finger";
    window->MapRelease(false);
    EXPECT_FALSE(window->TouchGesturesApply()) << "only while the map is pressed";
    window->MapPress(false);

    // One finger: the map follows it; the pivot goes back to the player.
    Input::ReportTouch(1, Vector2(80, 50), true);
    // This frame takes the finger's first place; the next move is measured from it. Without it
    // there would be no earlier place to compare with.
    Run(FrameTime);
    Vector3 before = t.position();
    const Vector3 right = t.right();
    // The pan for one pixel grows with the distance to the player's camera, so the factor is
    // worked out from the position before the drag.
    const float f = KorvanmereAutomapWindow::dragSpeedInView3D *
                    Vector3::Distance(before, GameManager::Instance()->MainCamera()->transform().position());
    Input::ReportTouch(1, Vector2(90, 50), true);
    Run(FrameTime);
    // The finger goes 10 pixels to the right, so the camera goes 10 * f to its left, and the map
    // seems to stick to the finger.
    EXPECT_LT(Vector3::Distance(t.position(), before - right * (10 * f)), 1e-4f);
    EXPECT_EQ(window->PivotOfCurrentView(), player);

    // Two fingers down: their distance is kept and the pivot lies under the view.
    Input::ReportTouch(2, Vector2(110, 50), true);
    Run(FrameTime);
    // The fingers are at x = 90 and x = 110, so 20 apart. This is the base the next frame's spread
    // is measured from.
    EXPECT_FLOAT_EQ(window->LastTouchDistance(), 20.0f);
    EXPECT_EQ(window->PivotOfCurrentView(), automap->RotationPivotAxisPosition());
    // Apart by 10 pixels: 0.5 along the view.
    before = t.position();
    const Vector3 forward = t.forward();
    Input::ReportTouch(2, Vector2(120, 50), true);
    Run(FrameTime);
    // The second finger moves to 120, so the distance grows from 20 to 30, and those 10 pixels
    // carry the camera 0.5 forward, or 0.05 a pixel.
    EXPECT_LT(Vector3::Distance(t.position(), before + forward * 0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(window->LastTouchDistance(), 30.0f);
    // A quarter twist anticlockwise turns the map by 90 x 90 degrees a second.
    const float heading = Heading(t.forward());
    // The second finger goes from the right of the first to the same 30 pixels on its other axis.
    // The line between them turns by 90 degrees while its length stays, so the twist comes without
    // a pinch.
    Input::ReportTouch(2, Vector2(90, 80), true);
    Run(FrameTime);
    float turned = Heading(t.forward()) - heading;
    // Folds the difference into -180 to 180, as the heading may jump at the half turn: from 175 to
    // -175 is -350, which becomes 10. The expected turn must therefore stay under 180 degrees in
    // one frame.
    turned = std::remainder(turned, 360.0f);
    // The sign is dropped, so the size of the turn is checked but not its direction.
    EXPECT_NEAR(std::abs(turned), 90.0f * 90.0f * FrameTime, 0.5f);
    // A finger lifted: the pivot is the player's again.
    Input::ReportTouch(2, Vector2(90, 80), false);
    Run(FrameTime);
    EXPECT_EQ(window->PivotOfCurrentView(), player);
    Input::ReportTouch(1, Vector2(90, 50), false);
    Run(FrameTime);

    // Three fingers up raise the cut; fingers going different ways do nothing.
    const struct
    {
        const char* name;
        float dy[3];
        float change;
    } swipes[] = {
        {"all up", {5, 6, 7}, 25 * FrameTime},
        {"all down", {-5, -6, -7}, -25 * FrameTime},
        {"different ways", {5, -6, 7}, 0},
    };
    // Each case puts down three fresh fingers, lets a frame take their places, moves them, and
    // lifts them, so no case starts from the places of the one before.
    for (const auto& swipe : swipes)
    {
        for (int32_t i = 0; i < 3; ++i)
            Input::ReportTouch(10 + i, Vector2(40 + 20 * i, 50), true);
        Run(FrameTime);
        // Read after the fingers are down and before they move, so only the swipe's frame is
        // measured.
        const float slice = automap->SlicingBiasY();
        for (int32_t i = 0; i < 3; ++i)
            Input::ReportTouch(10 + i, Vector2(40 + 20 * i, 50 + swipe.dy[i]), true);
        Run(FrameTime);
        EXPECT_NEAR(automap->SlicingBiasY() - slice, swipe.change, 1e-5f) << swipe.name;
        for (int32_t i = 0; i < 3; ++i)
            Input::ReportTouch(10 + i, Vector2(40 + 20 * i, 50 + swipe.dy[i]), false);
        Run(FrameTime);
    }

    // The pivot of a view that meets no piece: at the player's height along
    // the view, and the player's place for a level view.
    t.SetPositionAndRotation(player + Vector3(500, 200, 0), Quaternion::Euler(45, 90, 0));
    // The view looks 45 degrees down from 200 above the player, so it falls 200 over a level
    // distance of 200 and meets the player's height there. At 500 to the side there is no piece in
    // its way.
    const Vector3 pivot = window->Get3DPivotPointForTouchControls();
    EXPECT_NEAR(pivot.y, player.y, 1e-3f);
    // For a forward of length 1, the length of this cross product is the pivot's distance from the
    // line of view, so near zero means that it lies on it.
    EXPECT_LT(Vector3::Cross(pivot - t.position(), t.forward()).magnitude(), 1e-2f) << "on the view ray";
    t.SetPositionAndRotation(player + Vector3(500, 200, 0), Quaternion::Euler(0, 90, 0));
    // A level view from 200 above runs beside the player's height and has no point there to
    // return, hence the fallback.
    EXPECT_EQ(window->Get3DPivotPointForTouchControls(), player);

    // Done before the map closes, so the tests that follow run with the desktop's mouse again.
    KorvanmereCoreApplication::SetMobileProfile(false);
    window->MapRelease(false);
    Tap(AutomapKey());
}

TEST_F(AutomapWiringTest, AMiddleDragMovesTheCutAndACtrlShiftClickTeleportsInTheDeveloperMode)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(1.0f);
    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr);
    window->RunAction(KorvanmereAutomapWindow::Action::ToggleView, 0.0f);
    window->RunAction(KorvanmereAutomapWindow::Action::ResetView, 0.0f);
    // The beacons stand in the top view over the player and would be picked in place of the floor.
    Find("Beacons")->SetActive(false);
    const Rect panel = window->PanelRenderAutomap()->Rectangle();
    const Vector2 middle(panel.x + panel.width / 2, panel.y + panel.height / 2);

    // The pointer 30 pixels down with the middle button held: the cut goes
    // down by 30 times the frame's time.
    window->SetPointerForTest(middle);
    // Pressed with the pointer still at the middle, so that is where the drag starts and the move
    // below counts as 30 pixels.
    window->MapMiddlePress();
    const float slice = automap->SlicingBiasY();
    // The panel's y grows downwards, so adding 30 moves the pointer down.
    window->SetPointerForTest(middle + Vector2(0, 30));
    Run(FrameTime);
    EXPECT_NEAR(automap->SlicingBiasY(), slice - 30 * FrameTime, 1e-4f);
    window->MapMiddleRelease();
    Run(FrameTime);
    EXPECT_NEAR(automap->SlicingBiasY(), slice - 30 * FrameTime, 1e-4f) << "released: the cut stays";

    // In the developer mode a Ctrl+Shift left click on the floor puts the
    // player there, without panning the map.
    window->SetPointerForTest(middle + Vector2(40, 0));
    // Picked before the click, because the expected place has to come from the view as it was. The
    // result is dereferenced at once, so this pixel must hit a piece.
    const Vector3 target = automap->PickAtScreenPosition(window->MapPixel())->point;
    const Vector3 camera = window->MapCamera()->transform().position();
    automap->SetDebugTeleportMode(true);
    // Both keys and the button are reported before MapPress(), so that the frame which handles the
    // press finds the full combination held.
    Input::ReportKey(KeyCode::LeftControl, true);
    Input::ReportKey(KeyCode::LeftShift, true);
    Input::ReportMouseButton(0, true);
    window->MapPress(false);
    Run(FrameTime);
    // The player is set 0.1 above the picked point, not on it.
    EXPECT_LT(Vector3::Distance(Find("Player")->transform().position(), target + Vector3(0, 0.1f, 0)), 1e-3f);
    Input::ReportMouseButton(0, false);
    window->MapRelease(false);
    // Input keeps a key down until it is reported up, so every one reported above is let go before
    // the map closes.
    Input::ReportKey(KeyCode::LeftControl, false);
    Input::ReportKey(KeyCode::LeftShift, false);
    EXPECT_EQ(window->MapCamera()->transform().position(), camera) << "no pan";
    window->SetPointerForTest(std::nullopt);
    automap->SetDebugTeleportMode(false);
    Tap(AutomapKey());
}

TEST_F(AutomapWiringTest, ADoubleClickPinsANoteThatStaysAtItsPlaceAfterGoingOutAndBackIn)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(1.0f);
    Run(10 * FrameTime);
    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr);
    // From the top, straight down onto the floor under the player.
    window->RunAction(KorvanmereAutomapWindow::Action::ToggleView, 0.0f);
    window->RunAction(KorvanmereAutomapWindow::Action::ResetView, 0.0f);
    // The beacons over the player stand aside, so the pointer reaches the floor.
    Find("BeaconPlayerPosition")->SetActive(false);
    Find("BeaconRotationPivotAxis")->SetActive(false);
    Find("PlayerMarkerArrow")->SetActive(false);
    const Rect panel = window->PanelRenderAutomap()->Rectangle();
    window->SetPointerForTest(Vector2(panel.x + panel.width / 2, panel.y + panel.height / 2));
    // Held only around the double click, which is what asks for a note in this test.
    Input::ReportKey(KeyCode::LeftControl, true);
    window->MapDoubleClick(0);
    Input::ReportKey(KeyCode::LeftControl, false);
    ASSERT_EQ(automap->UserNoteMarkers().size(), 1u) << "a note on the floor under the pointer";
    // Copied, not referenced, because this first note is removed further down while its position
    // is still used.
    const Vector3 pinned = automap->UserNoteMarkers().at(0)->position;
    const Vector3 player = Find("Player")->transform().position();
    EXPECT_NEAR(pinned.x, player.x, 0.5f);
    EXPECT_LT(pinned.y, player.y) << "on the floor, below the eye";
    SceneObject* marker = Find("UserNoteMarker_0");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->layer(), 10);
    // -1 means that no note was added. At 0.9 the place is too near the first note; at 1.1 it is
    // far enough and takes the next id, 1.
    EXPECT_EQ(automap->AddUserNote(pinned + Vector3(0.9f, 0, 0)), -1) << "closer than 1.0 to a note";
    EXPECT_EQ(automap->AddUserNote(pinned + Vector3(1.1f, 0, 0)), 1);
    // A right double click on the first note removes it; the next one takes id 0.
    window->MapDoubleClick(1);
    EXPECT_FALSE(automap->UserNoteMarkers().contains(0));
    // Ids are filled from the lowest free one. Only note 1 is left, so the new one gets 0; it is
    // about 3.2 from note 1, well over the limit.
    EXPECT_EQ(automap->AddUserNote(pinned + Vector3(0, 0, 3)), 0);
    Tap(AutomapKey());

    // Out and back in: the notes stand where they were.
    automap->SaveStateAutomapDungeon(true);
    ASSERT_TRUE(automap->InitWhenInInteriorOrDungeon(nullptr, false));
    Run(2 * FrameTime);
    // Ids 0 and 1 are both back; the note removed earlier had been replaced under id 0, so two is
    // the full count.
    ASSERT_EQ(automap->UserNoteMarkers().size(), 2u);
    SceneObject* again = Find("UserNoteMarker_1");
    ASSERT_NE(again, nullptr);
    // Note 1 was not touched by the removal or the reuse of id 0, so it must return under its own
    // id at its exact place.
    EXPECT_EQ(again->transform().position(), pinned + Vector3(1.1f, 0, 0));
}

TEST_F(AutomapWiringTest, ATeleporterUsedIsRecordedOnceAndShownByTwoDiscsAtTheOpening)
{
    ASSERT_TRUE(StartInTheBarrow());
    SceneObject* trigger = SceneObject::Create("Trigger");
    trigger->transform().SetPosition(Vector3(1.234f, 0, 2));
    SceneObject* target = SceneObject::Create("Target");
    target->transform().SetPosition(Vector3(10, -3, 4));
    // Raising the event by hand stands in for a player using a teleporter, with bare objects as
    // its two ends.
    KorvanmereAction::OnTeleportAction().Raise(trigger, target);
    KorvanmereAction::OnTeleportAction().Raise(trigger, target);
    ASSERT_EQ(automap->TeleporterConnectionsOfPlace().size(), 1u) << "the same link once";
    const std::string key = automap->TeleporterConnectionsOfPlace().begin()->first;
    // The key is built from the entrance with two decimals for the position and five for the
    // rotation: x 1.234 becomes 1.23. The y of 0 reads 1.00, so the entrance is kept one unit
    // above the trigger.
    EXPECT_EQ(key, "position: (1.23, 1.00, 2.00), rotation: (0.00000, 0.00000, 0.00000, 1.00000)");
    const TeleporterConnection& link = *automap->TeleporterConnectionsOfPlace().begin()->second;
    // The exit is kept 0.2 above its target: -3 becomes -2.8.
    EXPECT_EQ(link.teleporterExit.position, Vector3(10, -2.8f, 4));

    Run(10 * FrameTime);
    Tap(AutomapKey());
    ASSERT_NE(TopMap(), nullptr);
    // The discs are found by names built from the link's key, so a change to the key's format
    // changes these names too.
    SceneObject* entrance = Find("Teleporter [" + key + "] - Portal Entrance");
    SceneObject* exit = Find("Teleporter [" + key + "] - Portal Exit");
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->transform().position(), link.teleporterExit.position);
    ASSERT_EQ(exit->transform().children().size(), 1u);
    EXPECT_EQ(exit->transform().children()[0]->sceneObject().name(), "PortalMarker");
    Tap(AutomapKey());
}

TEST_F(AutomapWiringTest, TheTiltStopsAtLookingStraightDown)
{
    ASSERT_TRUE(StartInTheBarrow());
    Run(10 * FrameTime);
    Tap(AutomapKey());
    auto window = TopMap();
    ASSERT_NE(window, nullptr);
    Camera* camera = window->MapCamera();
    // Four seconds' worth of tilting in small steps, so that the limit is met and pushed against
    // many times.
    for (int32_t i = 0; i < 40; ++i)
        window->RunAction(KorvanmereAutomapWindow::Action::TiltDown, 0.1f);
    EXPECT_NEAR(std::abs(camera->transform().forward().y), 1.0f, 1e-4f) << "vertical, not over";
    // Once the camera tips past the vertical, its up vector points below the horizon. At the limit
    // its y is about 0, so a tiny negative value from rounding is allowed.
    EXPECT_GE(camera->transform().up().y, -1e-4f);
    Tap(AutomapKey());
}

// The water of a block reaches its copy: the classic height 80 puts it 2.0
// below the block's floor; a block without water (10000) gives its copy none.
TEST_F(AutomapWiringTest, ABlocksWaterLevelGoesToTheMaterialsOfItsCopy)
{
    ASSERT_TRUE(StartInTheBarrow());
    KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    // The levels are written into the dungeon's own summary, not a copy, so that the rebuild below
    // reads them.
    auto& blocks = const_cast<KorvanmereDungeon::DungeonSummary&>(dungeon->Summary()).LocationData.Dungeon.Blocks;
    ASSERT_GE(blocks.size(), 2u);
    blocks[0].WaterLevel = 80;
    blocks[1].WaterLevel = 10000;
    automap->SaveStateAutomapDungeon(true);
    // The water level is set while the copy is built, so the changed records show only after this
    // second build.
    ASSERT_TRUE(automap->InitWhenInInteriorOrDungeon(nullptr, false));
    struct Case
    {
        size_t block;
        std::optional<float> level;
    };
    // 80 classic units make 2.0 here, 0.025 each, with a minus sign because the water lies below
    // the floor. An empty level stands for a block whose materials must have no water setting at
    // all, which is not the same as a level of 0.
    for (const Case& c : {Case{0, -2.0f}, Case{1, std::nullopt}})
    {
        SCOPED_TRACE(testing::Message() << "block " << c.block);
        const std::vector<MeshRenderer*> renderers =
            Named().transform().children()[c.block]->sceneObject().AllInDescendants<MeshRenderer>(true);
        // An empty list would skip the loop and prove nothing.
        ASSERT_FALSE(renderers.empty());
        for (const MeshRenderer* renderer : renderers)
            if (c.level)
                EXPECT_FLOAT_EQ(renderer->propertyOverrides().Get<float>("_WaterLevel"), *c.level);
            else
                EXPECT_EQ(renderer->propertyOverrides().Find("_WaterLevel"), nullptr);
    }
}

// A note's text box takes 50 characters, and what comes back is kept to 50.
TEST_F(AutomapWiringTest, ANotesTextIsKeptToFiftyCharacters)
{
    ASSERT_TRUE(StartInTheBarrow());
    Tap(AutomapKey());
    ASSERT_NE(TopMap(), nullptr);
    const int32_t id = automap->AddUserNote(Find("Player")->transform().position());
    // A refused note gives -1, which must not reach EditUserNote() as an id.
    ASSERT_GE(id, 0);
    automap->EditUserNote(id);
    // The text box opens on top of the map, so it is now the top window and TopMap() would give
    // null.
    auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr) << "the note's text box";
    EXPECT_EQ(box->TextBox().MaxCharacters(), 50);
    const std::string typed = "The ledger room lies past the second crypt, down a";
    // Pins the sample to exactly the limit, so the 11 characters added below are precisely the
    // part that has to go.
    ASSERT_EQ(typed.size(), 50u);
    // Calls the accept handler directly with 61 characters, passing by the limit of the input
    // field, so the cut made when the text comes back is tested on its own.
    box->textBox_OnAcceptUserInputHandler(&box->TextBox(), typed + " long stair");
    Run(2 * FrameTime);
    EXPECT_EQ(automap->UserNoteMarkers().at(id)->note, typed);

    // Asked again, the box shows the note as it stands.
    automap->EditUserNote(id);
    // Looked up again, because box still points to the first one, which has already been answered.
    box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TextBox().Text(), typed);
}

} // namespace
} // namespace km
