// What the automap window draws with: the map camera, its three lights,
// the micro-map of the dungeon's blocks, the pivot and the beacon focus.
#include "maps/automap/Automap.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/retro/NoFogCamera.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Side of one dungeon block in world units, used to turn positions into micro-map pixels.
constexpr float blockSide = 51.2f;

} // namespace

// Null while the window is closed, since the camera lives from the window's push to its pop.
Camera* Automap::CameraAutomap() const
{
    SceneObject* object = cameraObject.Get();
    return object ? object->GetComponent<Camera>() : nullptr;
}

// Moves the player's beacon and arrow to the player, builds the camera and lights if they are not
// there, then refreshes the micro-map and the cut height. The window must call this before it asks
// for CameraAutomap.
void Automap::UpdateAutomapStateOnWindowPush()
{
    CreateTeleporterMarkers();
    SceneObject* player = PlayerObject();
    if (player)
    {
        if (SceneObject* beacon = beaconPlayer.Get())
            beacon->transform().SetPosition(player->transform().position());
        if (SceneObject* arrow = playerMarkerArrow.Get())
            arrow->transform().SetPositionAndRotation(player->transform().position(), player->transform().rotation());
    }
    if (!cameraObject.Get())
    {
        SceneObject* object = SceneObject::Create("CameraAutomap", &transform());
        auto* camera = object->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Transparent, so the window's background styles show around the map.
        camera->SetBackgroundColor(Color(0, 0, 0, 0));
        // A mask with the one bit of the automap layer keeps the game world out of the map. The
        // lights below use the same mask, so they light the map's copy and nothing on other
        // layers.
        camera->SetCullingMask(1 << layerAutomap);
        camera->SetNearClipPlane(0.7f);
        camera->SetFarClipPlane(5000.0f);
        // A disabled camera does not draw along with each frame; the window asks for a picture
        // when the view changes.
        camera->SetEnabled(false);
        object->AddComponent<NoFogCamera>();
        object->SetLayer(layerAutomap);
        cameraObject = object;
    }
    GameManager* game = Game();
    const bool building = game && game->IsPlayerInsideBuilding();
    const bool dungeon = game && (game->IsPlayerInsideDungeon() || game->IsPlayerInsideCastle());
    // One row per light. The handle points at the member itself, so a single loop can create the
    // objects and store them.
    struct LightSetup
    {
        Handle<SceneObject>* handle;
        const char* name;
        Vector3 euler;
        float building, dungeon;
    };
    LightSetup lights[3] = {{&keyLight, "AutomapKeyLight", Vector3(50, 270, 0), 1.0f, 0.9f},
                      {&fillLight, "AutomapFillLight", Vector3(50, 126, 0), 0.6f, 0.7f},
                      {&backLight, "AutomapBackLight", Vector3(50, 0, 0), 0.2f, 0.5f}};
    for (LightSetup& setup : lights)
    {
        if (!setup.handle->Get())
        {
            SceneObject* object = SceneObject::Create(setup.name, &transform());
            object->transform().SetRotation(Quaternion::Euler(setup.euler.x, setup.euler.y, setup.euler.z));
            auto* light = object->AddComponent<Light>();
            light->SetType(LightType::Directional);
            light->SetCullingMask(1 << layerAutomap);
            *setup.handle = object;
        }
        auto* light = setup.handle->Get()->GetComponent<Light>();
        // Set on each push, because a light may be reused for another kind of place. Building is
        // tested first; in neither kind of place the intensity stays as it was.
        if (building)
            light->SetIntensity(setup.building);
        else if (dungeon)
            light->SetIntensity(setup.dungeon);
    }
    UpdateMicroMapTexture();
    UpdateSlicingPositionY();
}

// Destroys what the push made and clears the handles, so the next push builds everything again.
// The window has to store the camera's transform before this call.
void Automap::UpdateAutomapStateOnWindowPop()
{
    for (Handle<SceneObject>* handle : {&keyLight, &fillLight, &backLight, &cameraObject})
    {
        if (SceneObject* object = handle->Get())
            Object::Destroy(object);
        *handle = nullptr;
    }
}

// Draws the blocks from above, two pixels to a block side, with one block's width left free at the
// low edges, and then sets single pixels for the start and the player.
std::shared_ptr<Texture2D> Automap::MakeMicroMap(const std::vector<MicroMapBlock>& blocks,
                                                 const std::optional<Vector3>& start, const Vector3& player,
                                                 bool qualityColours, const Color32& border, const Color32& inner)
{
    // The first block replaces the zeros, so a dungeon lying at X 3 to 5 is not stretched to
    // include 0. Without blocks the zeros stay and still serve the marks.
    int32_t minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        minX = i == 0 ? blocks[i].X : std::min(minX, blocks[i].X);
        maxX = i == 0 ? blocks[i].X : std::max(maxX, blocks[i].X);
        minZ = i == 0 ? blocks[i].Z : std::min(minZ, blocks[i].Z);
        maxZ = i == 0 ? blocks[i].Z : std::max(maxZ, blocks[i].Z);
    }
    // Blocks from X -3 to 4 span 7, which gives 2 * 9 = 18 pixels, and the block at 4 fills
    // columns 16 and 17, the last ones. Smaller dungeons get the minimum of 7 blocks, 14 pixels.
    const int32_t size = blocks.empty() ? 14 : 2 * std::max({7, maxX - minX + 2, maxZ - minZ + 2});
    std::vector<Color32> pixels(static_cast<size_t>(size * size), Color32{0, 0, 0, 0});
    // Pixels outside the texture are skipped.
    const auto put = [&](int32_t x, int32_t y, const Color32& colour) {
        if (x >= 0 && y >= 0 && x < size && y < size)
            pixels[static_cast<size_t>(y * size + x)] = colour;
    };
    for (const MicroMapBlock& block : blocks)
    {
        // Without the colour option all blocks are the same yellow. With it, a name starting with
        // "B" takes the border colour.
        const Color32 colour = !qualityColours ? Color32{255, 235, 4, 255}
                               : block.name.starts_with("B") ? border
                                                             : inner;
        const int32_t x = 2 * (block.X - minX + 1), y = 2 * (block.Z - minZ + 1);
        for (int32_t dy = 0; dy < 2; ++dy)
            for (int32_t dx = 0; dx < 2; ++dx)
                put(x + dx, y + dy, colour);
    }
    // Finds the half block a position lies in. With minX -1, x = 60 gives 4 + 2 = 6, the first
    // column of block 1. The floor matters below zero: x = -10 gives 4 - 1 = 3, inside block -1,
    // where plain truncation would give 4, inside block 0.
    const auto mark = [&](const Vector3& at, const Color32& colour) {
        put(2 * (1 - minX) + static_cast<int32_t>(std::floor(2.0f * at.x / blockSide)),
            2 * (1 - minZ) + static_cast<int32_t>(std::floor(2.0f * at.z / blockSide)), colour);
    };
    if (start)
        mark(*start, Color32{0, 255, 0, 255});
    // Drawn last, so the player's red pixel covers the green one when both fall on the same spot.
    mark(player, Color32{255, 0, 0, 255});
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::ARGB32, false);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels32(std::move(pixels));
    texture->Upload(false);
    return texture;
}

void Automap::UpdateMicroMapTexture()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    if (settings.AutomapDisableMicroMap())
        return;
    GameManager* game = Game();
    // Dropping the picture keeps a dungeon's map from lingering when the player is in a building.
    if (!game || game->IsPlayerInsideBuilding())
    {
        textureMicroMap.reset();
        return;
    }
    PlayerEnterExit* enterExit = game->PlayerEnterExit();
    KorvanmereDungeon* dungeon = enterExit ? enterExit->Dungeon() : nullptr;
    std::vector<MicroMapBlock> blocks;
    std::optional<Vector3> start;
    // In a loaded dungeon the blocks come from its summary and the start marker can be shown.
    // Elsewhere the blocks of the current location serve without a start mark, and with no
    // location the empty list still gives a 14 pixel picture.
    if (dungeon)
    {
        for (const KMLocation::DungeonBlock& block : dungeon->Summary().LocationData.Dungeon.Blocks)
            blocks.push_back({block.X, block.Z, block.BlockName});
        if (SceneObject* marker = dungeon->StartMarker())
            start = marker->transform().position();
    }
    else if (PlayerGPS* gps = game->PlayerGPS(); gps && gps->HasCurrentLocation())
        for (const KMLocation::DungeonBlock& block : gps->CurrentLocation().Dungeon.Blocks)
            blocks.push_back({block.X, block.Z, block.BlockName});
    SceneObject* player = PlayerObject();
    textureMicroMap = MakeMicroMap(blocks, start, player ? player->transform().position() : Vector3::zero(),
                                   settings.DungeonMicMapQoL(), settings.DunMicMapBorderColor(),
                                   settings.DunMicMapInnerColor());
}

// Gives no rotation when the pivot beacon is gone, so callers need no test.
Quaternion Automap::RotationPivotAxisRotation() const
{
    SceneObject* pivot = beaconPivot.Get();
    return pivot ? pivot->transform().rotation() : Quaternion::identity();
}

void Automap::SetRotationPivotAxisRotation(const Quaternion& rotation)
{
    if (SceneObject* pivot = beaconPivot.Get())
        pivot->transform().SetRotation(rotation);
}

// Steps through the three focus objects and passes over the entrance while its beacon is missing
// or inactive. The result is null when the chosen beacon is gone, so the caller has to test it.
SceneObject* Automap::SwitchFocusToNextObject()
{
    focusObject = static_cast<AutomapFocusObject>((static_cast<int32_t>(focusObject) + 1) % 3);
    SceneObject* entrance = beaconEntrance.Get();
    if (focusObject == AutomapFocusObject::Entrance && !(entrance && entrance->activeSelf()))
        focusObject = AutomapFocusObject::RotationAxis;
    switch (focusObject)
    {
    case AutomapFocusObject::Player: return beaconPlayer.Get();
    case AutomapFocusObject::Entrance: return entrance;
    case AutomapFocusObject::RotationAxis: return beaconPivot.Get();
    }
    return nullptr;
}

} // namespace km
