/*
 * Builds the town map as scene objects on a layer of their own: a textured canvas, the player
 * markers and a name plate for each named building. Events for a new map pixel, going outside,
 * loading a save and starting a game lead to LoadAndCreateLocationExteriorAutomap, which keeps a
 * town that is already loaded and otherwise rebuilds from the block data. The layout made with the
 * texture also positions the plates, so it must come first. The window's push creates the camera
 * and its pop destroys it. Renaming a building stores the name through PlayerGPS and makes the
 * plates anew.
 */
#include "maps/town/ExteriorAutomap.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "maps/MapsServices.h"
#include "maps/town/ExteriorAutomapConsoleCommands.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"
#include "maps/town/NameplateSolver.h"
#include "player/transitions/PlayerEnterExit.h"
#include "save/SaveLoadManager.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/BuildingNames.h"
#include "scene/towns/RMBLayout.h"
#include "text/TextManager.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowType.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "utility/LayerMask.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <cmath>

namespace km {

namespace {

constexpr const char* unlitShaderName = "Korvanmere/AutomapUnlit";
// One map pixel is 8 blocks wide: 819.2 / 102.4 = 8. At 64 layout pixels a block that makes the
// 512 used in ArrowPosition.
constexpr float mapPixelSceneUnits = 819.2f;
constexpr float blockSceneUnits = 102.4f;

GameManager* Game()
{
    return GameManager::HasInstance() ? GameManager::Instance() : nullptr;
}

PlayerGPS* Gps()
{
    GameManager* game = Game();
    return game ? game->PlayerGPS() : nullptr;
}

std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

std::shared_ptr<Material> UnlitMaterial(const Color& color, std::shared_ptr<Texture> texture = nullptr)
{
    std::shared_ptr<Shader> shader = ShaderLibrary::Find(unlitShaderName);
    auto material = std::make_shared<Material>(shader);
    material->SetName("AutomapUnlit");
    material->Set("_Color", color);
    if (texture)
        material->Set("_MainTex", std::move(texture));
    return material;
}

void SetLayerRecursively(SceneObject& object, int32_t layer)
{
    object.SetLayer(layer);
    for (Transform* child : object.transform().children())
        SetLayerRecursively(child->sceneObject(), layer);
}

// Numbers without a case of their own, such as 4, get the Unknown key. NameOfBuilding needs this
// key only when BuildingNames::GetName throws.
const char* TypeKey(KMLocation::BuildingTypes type)
{
    switch (static_cast<int32_t>(type))
    {
    case 0: return "exteriorAutomapBuildingTypeAlchemist";
    case 1: return "exteriorAutomapBuildingTypeHouseForSale";
    case 2: return "exteriorAutomapBuildingTypeArmorer";
    case 3: return "exteriorAutomapBuildingTypeBank";
    case 5: return "exteriorAutomapBuildingTypeBookSeller";
    case 6: return "exteriorAutomapBuildingTypeClothingStore";
    case 7: return "exteriorAutomapBuildingTypeFurnitureStore";
    case 8: return "exteriorAutomapBuildingTypeGemStore";
    case 9: return "exteriorAutomapBuildingTypeGeneralStore";
    case 10: return "exteriorAutomapBuildingTypeLibrary";
    case 11: return "exteriorAutomapBuildingTypeGuildHall";
    case 12: return "exteriorAutomapBuildingTypePawnShop";
    case 13: return "exteriorAutomapBuildingTypeWeaponSmith";
    case 14: return "exteriorAutomapBuildingTypeTemple";
    case 15: return "exteriorAutomapBuildingTypeTavern";
    case 16: return "exteriorAutomapBuildingTypePalace";
    default: return "exteriorAutomapBuildingTypeUnknown";
    }
}

// The canvas quad: w x h in the horizontal plane at 0.01, centred on the origin.
std::shared_ptr<Mesh> CreateMesh(float width, float height)
{
    // One scene unit stands for one layout pixel, since the caller passes the layout's size. A
    // layout 192 pixels wide spans x from -96 to 96, so layout pixel (0, 0) lies at (-96, -height
    // / 2).
    auto mesh = std::make_shared<Mesh>();
    const Vector3 vertices[4] = {Vector3(-width / 2, 0.01f, height / 2), Vector3(width / 2, 0.01f, height / 2),
                                 Vector3(width / 2, 0.01f, -height / 2), Vector3(-width / 2, 0.01f, -height / 2)};
    const Vector2 uv[4] = {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)};
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    const Vector3 normals[4] = {Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()};
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

} // namespace

ExteriorAutomap* ExteriorAutomap::instance()
{
    // A handle rather than a pointer: once the component is destroyed, Get gives null and the
    // scene is searched again. A failed search is not remembered, so each call repeats it until a
    // component is found.
    static Handle<ExteriorAutomap> cached;
    if (ExteriorAutomap* found = cached.Get())
        return found;
    ExteriorAutomap* found = SceneObject::FindObjectOfType<ExteriorAutomap>(true);
    cached = found;
    return found;
}

Camera* ExteriorAutomap::CameraExteriorAutomap() const
{
    SceneObject* object = cameraObject.Get();
    return object ? object->GetComponent<Camera>() : nullptr;
}

const std::vector<ExteriorAutomap::BlockLayout>& ExteriorAutomap::ExteriorLayout()
{
    // The first caller triggers the load; the result can still be empty when the player is at no
    // location. The reference is to the member itself, whose contents CreateExteriorLayoutTexture
    // replaces on a change of view.
    if (exteriorLayout.empty())
        LoadAndCreateLocationExteriorAutomap();
    return exteriorLayout;
}

SceneObject* ExteriorAutomap::PlayerObject() const
{
    if (GameManager* game = Game())
        if (SceneObject* player = game->PlayerObject())
            return player;
    return SceneObject::Find("Player");
}

// ---------------------------------------------------------------- lifecycle

void ExteriorAutomap::Awake()
{
    if (!PlayerObject())
        KorvanmereCore::LogMessage("ExteriorAutomap: the scene has no player object \"Player\".");
    layerAutomap = LayerMask::NameToLayer("Automap");
    if (layerAutomap < 0)
    {
        Log::Error("ExteriorAutomap: the scene has no layer \"Automap\"; layer 10 is used.");
        layerAutomap = 10;
    }
    // The town map is never seen in the first-person view.
    if (Camera* main = Camera::main())
        main->SetCullingMask(main->cullingMask() & ~(1 << layerAutomap));
    // The first push starts from this rotation; each pop replaces it with the one the player left.
    cameraTransformRotationSaved = Quaternion::identity();

    // The returned connections are kept so that OnDestroy can drop them; the handlers capture this
    // and must not outlive it.
    connections.push_back(PlayerGPS::OnMapPixelChanged().Add([this](KMPosition pixel) {
        IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
        // Pixels without a location are skipped, so the last town's map stays in place while the
        // player is between towns.
        if (reader && reader->HasLocation(pixel.X, pixel.Y))
            LoadAndCreateLocationExteriorAutomap();
    }));
    // These are event callbacks rather than engine messages, so they still arrive after inside has
    // switched the object off, and outside can switch it on again.
    const auto outside = [this](const PlayerEnterExit::TransitionEventArgs&) {
        sceneObject().SetActive(true);
        BuildIfAtLocation();
    };
    const auto inside = [this](const PlayerEnterExit::TransitionEventArgs&) { sceneObject().SetActive(false); };
    connections.push_back(PlayerEnterExit::OnTransitionExterior().Add(outside));
    connections.push_back(PlayerEnterExit::OnTransitionDungeonExterior().Add(outside));
    connections.push_back(PlayerEnterExit::OnTransitionInterior().Add(inside));
    connections.push_back(PlayerEnterExit::OnTransitionDungeonInterior().Add(inside));
    connections.push_back(
        SaveLoadManager::OnLoad().Add([this](const SaveData_v1&) { SetExteriorAutomapStateFromLoadGame(); }));
    connections.push_back(
        StartGameBehaviour::OnStartGame().Add([this](StartGameBehaviour*) { SetExteriorAutomapStateFromLoadGame(); }));
}

void ExteriorAutomap::Start()
{
    try
    {
        ExteriorAutomapConsoleCommands::RegisterCommands();
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(fmt::format("Error Registering Exterior Automap Console commands: {0}", error.what()));
    }
}

void ExteriorAutomap::OnDestroy()
{
    connections.clear();
    DeleteBuildingNameplates();
}

void ExteriorAutomap::BuildIfAtLocation()
{
    PlayerGPS* gps = Gps();
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!gps || !reader)
        return;
    const KMPosition pixel = gps->CurrentMapPixel();
    if (reader->HasLocation(pixel.X, pixel.Y))
        LoadAndCreateLocationExteriorAutomap();
}

void ExteriorAutomap::SetExteriorAutomapStateFromLoadGame()
{
    // A save can put the player indoors, where the map object is switched off and nothing is
    // built; the transition outside builds it later.
    GameManager* game = Game();
    if (game && game->IsPlayerInside())
    {
        sceneObject().SetActive(false);
        return;
    }
    sceneObject().SetActive(true);
    BuildIfAtLocation();
}

// ---------------------------------------------------------------- the map

void ExteriorAutomap::LoadAndCreateLocationExteriorAutomap()
{
    PlayerGPS* gps = Gps();
    if (!gps || !gps->HasCurrentLocation())
        return;
    const KMLocation current = gps->CurrentLocation();
    // The map id tells the towns apart. Staying in the same town keeps the texture, plates and
    // markers, so several events may call this in a row at little cost.
    if (location.Loaded && current.MapTableData.MapId == location.MapTableData.MapId)
        return;
    UnloadLocationExteriorAutomap();
    location = current;
    // The sizes are set before the rebuild, which reads them. For blocks of 64 x 64 pixels, a town
    // of 3 x 2 blocks gives a layout of 192 x 128.
    locationWidth = location.Exterior.ExteriorData.Width;
    locationHeight = location.Exterior.ExteriorData.Height;
    layoutWidth = locationWidth * blockSizeWidth;
    layoutHeight = locationHeight * blockSizeHeight;
    try
    {
        // RebuildForView fills exteriorLayout, and CreateBuildingNameplates looks up each block's
        // rectangle there, so the two cannot change places.
        RebuildForView();
        CreateBuildingNameplates();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Town map: the blocks of {0} could not be read: {1}", location.Name, error.what()));
        return;
    }
    // Reached only after the texture exists: the canvas takes it into its material.
    // UpdatePlayerMarker likewise relies on isCustomLocation, which the texture step has set.
    CreateMarkers();
    UpdatePlayerMarker();
    CreateCustomCanvasForExteriorAutomap();
    resetAutomapSettingsFromExternalScript = true;
    location.Loaded = true;
    Log::Message(fmt::format("Town map: {0}, {1} x {2} blocks", location.Name, locationWidth, locationHeight));
}

// Original sets removeGroundFlats alone, Extra adds showAll, and All has showAll with the ground
// flats kept. The SwitchTo methods below pass the same pairs, so a changed mode has to be changed
// in both places.
void ExteriorAutomap::RebuildForView()
{
    switch (currentExteriorAutomapViewMode)
    {
    case ExteriorAutomapViewMode::Original: CreateExteriorLayoutTexture(false, true, false); break;
    case ExteriorAutomapViewMode::Extra: CreateExteriorLayoutTexture(true, true, false); break;
    case ExteriorAutomapViewMode::All: CreateExteriorLayoutTexture(true, false, false); break;
    }
}

void ExteriorAutomap::UnloadLocationExteriorAutomap()
{
    DeleteBuildingNameplates();
    // The handles are cleared as well, because CreateMarkers builds a marker only where its handle
    // gives null.
    for (Handle<SceneObject>* object : {&customCanvas, &playerMarkerArrow, &playerMarkerArrowStamp, &playerMarkerCircle})
    {
        if (SceneObject* o = object->Get())
            Object::Destroy(o);
        *object = nullptr;
    }
    exteriorLayoutTexture.reset();
    location.Loaded = false;
}

void ExteriorAutomap::CreateExteriorLayoutTexture(bool showAll, bool removeGroundFlats, bool createNameplates)
{
    exteriorLayoutTexture.reset();
    exteriorLayout = ExteriorLayoutImage::MakeLayout(locationWidth, locationHeight);
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(location);
    isCustomLocation = location.HasCustomLocationPosition();
    std::vector<Color32> pixels(static_cast<size_t>(std::max(0, layoutWidth * layoutHeight)), Color32{0, 0, 0, 0});
    ExteriorLayoutImage::Colors colors;
    const SettingsManager& settings = KorvanmereCore::Settings();
    colors.shop = settings.AutomapShopColor();
    colors.house = settings.AutomapHouseColor();
    colors.temple = settings.AutomapTempleColor();
    colors.tavern = settings.AutomapTavernColor();
    for (const BlockLayout& entry : exteriorLayout)
    {
        // A missing block list or an index past its end stops the painting; what has been painted
        // so far is still uploaded. The cast turns a negative index into a huge number, so this
        // test catches it too.
        if (!blocks || static_cast<size_t>(entry.blockIndex) >= blocks->size())
            break;
        // A copy of the bytes: the block keeps its ground flats for the All view.
        KMBlock scratch;
        scratch.RmbBlock.FldHeader.AutoMapData = (*blocks)[static_cast<size_t>(entry.blockIndex)].RmbBlock.FldHeader.AutoMapData;
        const KMBitmap bitmap = BlocksFile::GetBlockAutoMap(scratch, removeGroundFlats);
        ExteriorLayoutImage::PaintBlock(pixels, layoutWidth, entry, bitmap.Data, showAll, false, colors);
    }
    // The texture is at least 1 x 1 even for an empty layout, where there are no pixels to set.
    // Point filtering keeps the layout's pixels sharp when the map is enlarged.
    exteriorLayoutTexture = std::make_shared<Texture2D>(std::max(1, layoutWidth), std::max(1, layoutHeight),
                                                        TextureFormat::ARGB32, false);
    exteriorLayoutTexture->SetFilterMode(FilterMode::Point);
    if (!pixels.empty())
        exteriorLayoutTexture->SetPixels32(std::move(pixels));
    exteriorLayoutTexture->Upload(false);
    if (createNameplates)
        CreateBuildingNameplates();
}

void ExteriorAutomap::CreateCustomCanvasForExteriorAutomap()
{
    if (SceneObject* old = customCanvas.Get())
        Object::Destroy(old);
    SceneObject* canvas = SceneObject::Create("CustomCanvasExteriorAutomap", &transform());
    canvas->AddComponent<MeshFilter>()->SetSharedMesh(
        CreateMesh(static_cast<float>(layoutWidth), static_cast<float>(layoutHeight)));
    canvas->AddComponent<MeshRenderer>()->SetSharedMaterial(UnlitMaterial(Color::white(), exteriorLayoutTexture));
    SetLayerRecursively(*canvas, layerAutomap);
    customCanvas = canvas;
}

void ExteriorAutomap::AssignExteriorLayoutTextureToCustomCanvas()
{
    SceneObject* canvas = customCanvas.Get();
    if (!canvas)
        return;
    // Each rebuild makes a new texture object while the old material keeps holding the previous
    // one, so the canvas needs a new material to show it.
    if (auto* renderer = canvas->GetComponent<MeshRenderer>())
        renderer->SetSharedMaterial(UnlitMaterial(Color::white(), exteriorLayoutTexture));
}

void ExteriorAutomap::CreateMarkers()
{
    const auto model = [this](const char* name, float scale, const Color& color, bool textured) {
        SceneObject* object = SceneObject::Create(name, &transform());
        SceneObjectHelper::CreateKorvanmereMeshSceneObject(playerMarkerModelID, &transform(), false, object, true);
        object->SetName(name);
        if (auto* renderer = object->GetComponent<MeshRenderer>())
        {
            std::shared_ptr<Texture> texture;
            // Each step can come up empty: no material, no _MainTex or a value that is not a
            // texture. The marker is then drawn in its plain colour.
            if (textured)
                if (std::shared_ptr<Material> own = renderer->sharedMaterial())
                    if (const ShaderValue* value = own->Find(ShaderPropertyId::Of("_MainTex")))
                        if (const auto* tex = std::get_if<std::shared_ptr<Texture>>(value))
                            texture = *tex;
            renderer->SetSharedMaterial(UnlitMaterial(color, texture));
        }
        object->transform().SetLocalScale(Vector3(scale, scale, scale));
        SetLayerRecursively(*object, layerAutomap);
        return object;
    };
    if (!playerMarkerArrow.Get())
        playerMarkerArrow = model("PlayerMarkerArrow", 2.5f, Color::white(), true);
    // Larger than the white arrow, 4.0 against 2.5, and dark, so from above it shows as a rim
    // around it.
    if (!playerMarkerArrowStamp.Get())
        playerMarkerArrowStamp = model("PlayerMarkerArrowStamp", 4.0f, Color(0.353f, 0.086f, 0.086f, 1.0f), false);
    if (!playerMarkerCircle.Get())
    {
        SceneObject* circle = SceneObject::Create("PlayerMarkerCircle", &transform());
        circle->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cylinder());
        circle->AddComponent<MeshRenderer>()->SetSharedMaterial(UnlitMaterial(Color(0.75f, 0.71f, 0.71f, 1.0f)));
        circle->transform().SetLocalScale(Vector3(12.0f, 1.0f, 12.0f));
        SetLayerRecursively(*circle, layerAutomap);
        playerMarkerCircle = circle;
    }
}

// Maps a scene position to canvas units: the place within the map pixel is scaled from 819.2 to
// 512 units and shifted so that the pixel's middle falls on the origin. For x = 1000 the remainder
// is 180.8, which scales to 113 and ends at 113 - 256 = -143.
Vector3 ExteriorAutomap::ArrowPosition(const Vector3& position, bool customLocation)
{
    // The remainder keeps the operand's sign.
    const float px = std::fmod(position.x, mapPixelSceneUnits);
    const float pz = std::fmod(position.z, mapPixelSceneUnits);
    // Custom locations use another shift: the same x of 1000 gives 113 - 320 = -207.
    const float ox = customLocation ? -320.0f : -256.0f;
    const float oz = customLocation ? -253.0f : -256.0f;
    return Vector3(px / mapPixelSceneUnits * 512.0f + ox, 0.1f, pz / mapPixelSceneUnits * 512.0f + oz);
}

void ExteriorAutomap::UpdatePlayerMarker()
{
    SceneObject* arrow = playerMarkerArrow.Get();
    SceneObject* player = PlayerObject();
    if (!arrow || !player)
        return;
    const Vector3 at = ArrowPosition(player->transform().position(), isCustomLocation);
    arrow->transform().SetPosition(at);
    const Quaternion rotation = player->transform().rotation();
    arrow->transform().SetRotation(rotation);
    Vector3 forward = player->transform().forward();
    // A forward vector of almost no length becomes zero instead of being divided by its length;
    // the stamp then sits straight below the arrow.
    forward = forward.magnitude() <= 0.00001f ? Vector3() : forward.normalized();
    if (SceneObject* stamp = playerMarkerArrowStamp.Get())
    {
        // The heights 0.1, -10 and -20 stack arrow, stamp and circle as seen from above. The stamp
        // is also drawn back 0.8 units: for an arrow at (0, 0.1, 0) facing +z it lies at (0, -10,
        // -0.8).
        stamp->transform().SetPosition(
            Vector3(at.x - 0.8f * forward.x, -10.0f - 0.8f * forward.y, at.z - 0.8f * forward.z));
        stamp->transform().SetRotation(rotation);
    }
    if (SceneObject* circle = playerMarkerCircle.Get())
    {
        circle->transform().SetPosition(Vector3(at.x, -20.0f, at.z));
        circle->transform().SetRotation(rotation);
    }
}

void ExteriorAutomap::CreateExteriorAutomapCamera()
{
    if (cameraObject.Get())
        return;
    SceneObject* object = SceneObject::Create("CameraExteriorAutomap", &transform());
    auto* camera = object->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Transparent, so the window's background styles show around the town.
    camera->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    camera->SetCullingMask(1 << layerAutomap);
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(0.7f);
    camera->SetFarClipPlane(5000.0f);
    // The window renders it only when the view changes.
    camera->SetEnabled(false);
    cameraObject = object;
}

// ---------------------------------------------------------------- window operations

void ExteriorAutomap::UpdateAutomapStateOnWindowPush()
{
    CreateExteriorAutomapCamera();
    SceneObject* camera = cameraObject.Get();
    // The camera exists after the call above, so it is used without a test. Its rotation goes in
    // before the plates are made, because CreateBuildingNameplates reads the camera's yaw to turn
    // them.
    camera->transform().SetRotation(cameraTransformRotationSaved);
    // Made anew at each opening, so buildings discovered since the last one get their names.
    CreateBuildingNameplates();
    if (SceneObject* arrow = playerMarkerArrow.Get())
        camera->transform().SetPosition(arrow->transform().position() + Vector3(0.0f, 10.0f, 0.0f));
    UpdatePlayerMarker();
}

void ExteriorAutomap::UpdateAutomapStateOnWindowPop()
{
    if (SceneObject* camera = cameraObject.Get())
    {
        // Saved before the destroy, so the next push shows the map turned as it was left.
        cameraTransformRotationSaved = camera->transform().rotation();
        Object::Destroy(camera);
    }
    cameraObject = nullptr;
}

void ExteriorAutomap::SwitchToNextExteriorAutomapViewMode()
{
    switch (currentExteriorAutomapViewMode)
    {
    case ExteriorAutomapViewMode::Original: SwitchToExteriorAutomapViewModeExtra(); break;
    case ExteriorAutomapViewMode::Extra: SwitchToExteriorAutomapViewModeAll(); break;
    case ExteriorAutomapViewMode::All: SwitchToExteriorAutomapViewModeOriginal(); break;
    }
}

void ExteriorAutomap::SwitchToExteriorAutomapViewModeOriginal()
{
    // The mode is stored as well as drawn, so a town loaded later is built in the same view by
    // RebuildForView.
    currentExteriorAutomapViewMode = ExteriorAutomapViewMode::Original;
    CreateExteriorLayoutTexture(false, true, false);
    AssignExteriorLayoutTextureToCustomCanvas();
}

void ExteriorAutomap::SwitchToExteriorAutomapViewModeExtra()
{
    currentExteriorAutomapViewMode = ExteriorAutomapViewMode::Extra;
    CreateExteriorLayoutTexture(true, true, false);
    AssignExteriorLayoutTextureToCustomCanvas();
}

void ExteriorAutomap::SwitchToExteriorAutomapViewModeAll()
{
    currentExteriorAutomapViewMode = ExteriorAutomapViewMode::All;
    CreateExteriorLayoutTexture(true, false, false);
    AssignExteriorLayoutTextureToCustomCanvas();
}

Vector3 ExteriorAutomap::LocationBorderPos(LocationBorder border, int32_t layoutWidth, int32_t layoutHeight)
{
    // The canvas is centred on the origin, so a border lies half the layout away. For 192 x 128
    // pixels Top is (0, 0, 64) and Left is (-96, 0, 0).
    switch (border)
    {
    case LocationBorder::Top: return Vector3(0.0f, 0.0f, static_cast<float>(layoutHeight) / 2.0f);
    case LocationBorder::Bottom: return Vector3(0.0f, 0.0f, -static_cast<float>(layoutHeight) / 2.0f);
    case LocationBorder::Left: return Vector3(-static_cast<float>(layoutWidth) / 2.0f, 0.0f, 0.0f);
    case LocationBorder::Right: return Vector3(static_cast<float>(layoutWidth) / 2.0f, 0.0f, 0.0f);
    }
    return Vector3();
}

// ---------------------------------------------------------------- name plates

std::string ExteriorAutomap::NameOfBuilding(const BuildingSummary& building, std::string& customName) const
{
    // customName is an out parameter and is cleared first, so the paths that return without
    // setting it leave no old name behind. An empty result means that the building gets no plate.
    customName.clear();
    PlayerGPS* gps = Gps();
    PlayerGPS::DiscoveredBuilding discovered;
    if (gps && gps->GetDiscoveredBuilding(building.buildingKey, discovered))
    {
        // Buildings other than residences go by their discovered name; a residence needs an
        // override name for that.
        if (!RMBLayout::IsResidence(building.BuildingType) || discovered.isOverrideName)
        {
            customName = discovered.customUserDisplayName.value_or("");
            return discovered.displayName;
        }
        // A residence is named only as an active quest's place marked by an NPC.
        std::string name;
        // Both are hooks that may be unset; the residence then stays nameless. If several quest
        // places qualify, the last one gives the name.
        if (MapsServices::QuestPlacesOfBuilding && StreamingWorldServices::IsBuildingQuestResource)
            for (const MapsServices::QuestPlace& place : MapsServices::QuestPlacesOfBuilding(building.buildingKey))
            {
                StreamingWorldServices::QuestBuilding questBuilding;
                if (StreamingWorldServices::IsBuildingQuestResource(gps->CurrentMapID(), building.buildingKey,
                                                                    questBuilding) &&
                    questBuilding.locationWasMarkedOnMapByNPC)
                    name = place.buildingName;
            }
        return name;
    }
    if (!revealUndiscoveredBuildings)
        return {};
    const int32_t mapId = location.MapTableData.MapId;
    std::string locationName = location.Name;
    std::string regionName;
    if (TextManager::HasInstance())
    {
        locationName = TextManager::Instance()->GetLocalizedLocationName(mapId, location.Name);
        regionName = TextManager::Instance()->GetLocalizedRegionName(location.RegionIndex);
    }
    // One building whose name cannot be made does not stop the others: the text for its type is
    // used instead.
    try
    {
        return BuildingNames::GetName(building.NameSeed, building.BuildingType, building.FactionId, locationName,
                                      regionName);
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(
            "exception occured in function BuildingNames.GetName (exception message: " + std::string(error.what()) +
            ") with params: \r\n" + std::string(72, ' ') +
            fmt::format("seed: {0}, type: {1}, factionID: {2}, locationName: {3}, regionName: {4}", building.NameSeed,
                        static_cast<int32_t>(building.BuildingType), building.FactionId, locationName, regionName));
        return InternalText(TypeKey(building.BuildingType));
    }
}

void ExteriorAutomap::CreateBuildingNameplates()
{
    // The old plates go first, and the early returns below leave the list empty with a bare parent
    // object.
    DeleteBuildingNameplates();
    SceneObject* parent = SceneObject::Create("building name plates", &transform());
    parent->SetLayer(layerAutomap);
    nameplatesParent = parent;
    std::vector<BuildingNameplate> plates;
    if (locationWidth <= 0 || locationHeight <= 0)
        return;
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(location);
    if (!blocks)
        return;
    for (int32_t y = 0; y < locationHeight; ++y)
        for (int32_t x = 0; x < locationWidth; ++x)
        {
            // Blocks are counted row by row: in a town 3 wide, x = 1 and y = 2 give index 7. An
            // index missing from either list is skipped.
            const int32_t index = y * locationWidth + x;
            if (static_cast<size_t>(index) >= blocks->size() || static_cast<size_t>(index) >= exteriorLayout.size())
                continue;
            const Rectangle& rect = exteriorLayout[static_cast<size_t>(index)].rect;
            for (const BuildingSummary& building : RMBLayout::GetBuildingData((*blocks)[static_cast<size_t>(index)], x, y))
            {
                std::string customName;
                const std::string name = NameOfBuilding(building, customName);
                if (name.empty())
                    continue;
                BuildingNameplate plate;
                // Turns a place within the block into layout pixels, 102.4 units to 64 pixels, cut
                // to whole pixels before the block's corner is added. With Position.x = 51.2 and
                // xpos = 64 the anchor's x is 32 + 64 = 96.
                plate.anchorPoint =
                    Vector2(std::trunc(building.Position.x / blockSceneUnits * 64.0f) + static_cast<float>(rect.xpos),
                            std::trunc(building.Position.z / blockSceneUnits * 64.0f) + static_cast<float>(rect.ypos));
                plate.name = name;
                plate.customName = customName;
                // The list's size before the push is the plate's own index in it, so the numbers
                // run from 0 without gaps even when buildings are skipped.
                plate.uniqueIndex = static_cast<int32_t>(plates.size());
                plate.textLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(), name, nullptr);
                plate.textLabel->SetTextScale(1.0f);
                plate.textLabel->SetName(name);
                plate.textLabel->SetTag(building);
                // The handler gets a raw pointer: a shared one would let the label keep itself
                // alive through its own event.
                TextLabel* label = plate.textLabel.get();
                plate.textLabel->OnMouseDoubleClick.AddHandler(
                    [this, label](BaseScreenComponent*, Vector2) { TextLabel_OnMouseDoubleClick(label); });
                SceneObject* object = SceneObject::Create(
                    fmt::format("building name plate for [{0}] _not initialized_yet_", name), &parent->transform());
                object->SetLayer(layerAutomap);
                plate.gameObject = object;
                plates.push_back(std::move(plate));
            }
        }
    buildingNameplates = std::move(plates);
    if (Camera* camera = CameraExteriorAutomap())
    {
        // Yaw is brought into the range from 0 to 360, for instance -90 becomes 270. New objects
        // start unturned, so the full yaw is the angle to turn them by.
        float yaw = std::fmod(camera->transform().eulerAngles().y, 360.0f);
        if (yaw < 0.0f)
            yaw += 360.0f;
        RotateBuildingNameplates(yaw);
    }
}

void ExteriorAutomap::DeleteBuildingNameplates()
{
    for (BuildingNameplate& plate : buildingNameplates)
    {
        // Something else may still own the label, as renamingLabelRef can; with its event cleared
        // it no longer calls this component.
        if (plate.textLabel)
            plate.textLabel->OnMouseDoubleClick.Clear();
        if (SceneObject* object = plate.gameObject.Get())
            Object::Destroy(object);
    }
    buildingNameplates.clear();
    if (SceneObject* parent = nameplatesParent.Get())
        Object::Destroy(parent);
    nameplatesParent = nullptr;
}

// Corners are relative to the middle of the label's left edge. A label 40 wide and 10 high gives
// (0, 5), (40, 5), (0, -5) and (40, -5).
void ExteriorAutomap::SetUnrotatedCorners(BuildingNameplate& plate)
{
    plate.upperLeftCorner = Vector2(0.0f, plate.height / 2.0f);
    plate.upperRightCorner = Vector2(plate.width, plate.height / 2.0f);
    plate.lowerLeftCorner = Vector2(0.0f, -plate.height / 2.0f);
    plate.lowerRightCorner = Vector2(plate.width, -plate.height / 2.0f);
}

// Turns the plates by angle on top of their present rotation, so callers pass the change, or the
// full yaw after ResetRotationBuildingNameplates.
void ExteriorAutomap::RotateBuildingNameplates(float angle)
{
    const float a = angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // A positive angle turns clockwise, as a positive yaw does seen from above: at 90 degrees (10,
    // 0) becomes (0, -10).
    const auto turn = [c, s](Vector2 v) { return Vector2(v.x * c + v.y * s, -v.x * s + v.y * c); };
    for (BuildingNameplate& plate : buildingNameplates)
    {
        if (SceneObject* object = plate.gameObject.Get())
            object->transform().Rotate(Vector3::up(), angle);
        plate.upperLeftCorner = turn(plate.upperLeftCorner);
        plate.upperRightCorner = turn(plate.upperRightCorner);
        plate.lowerLeftCorner = turn(plate.lowerLeftCorner);
        plate.lowerRightCorner = turn(plate.lowerRightCorner);
    }
}

void ExteriorAutomap::ResetRotationBuildingNameplates()
{
    for (BuildingNameplate& plate : buildingNameplates)
    {
        if (SceneObject* object = plate.gameObject.Get())
            object->transform().SetLocalRotation(Quaternion::identity());
        // Recomputed from width and height, which also drops rounding gathered over repeated
        // turns. The window must have set both sizes by now.
        SetUnrotatedCorners(plate);
    }
}

void ExteriorAutomap::ComputeNameplateOffsets()
{
    // The solver works from the sizes and positions that the window has laid out, so this comes
    // after the lay-out. It writes the offsets back into buildingNameplates.
    NameplateSolver(buildingNameplates, allowRightAlignedNameplates).ComputeNameplateOffsets();
}

// ---------------------------------------------------------------- renaming

void ExteriorAutomap::TextLabel_OnMouseDoubleClick(TextLabel* sender)
{
    if (!sender || !std::any_cast<BuildingSummary>(&sender->Tag()))
        return;
    // Finds the shared owner of the clicked label. Holding it in renamingLabelRef keeps the label
    // alive while the input box is open, even if the plates are rebuilt meanwhile.
    for (const BuildingNameplate& plate : buildingNameplates)
        if (plate.textLabel.get() == sender)
            renamingLabelRef = plate.textLabel;
    SetCustomBuildingName();
}

void ExteriorAutomap::SetCustomBuildingName()
{
    if (!renamingLabelRef)
        return;
    const auto* building = std::any_cast<BuildingSummary>(&renamingLabelRef->Tag());
    if (!building || RMBLayout::IsResidence(building->BuildingType))
        return;
    KorvanmereUI* ui = KorvanmereUI::Current();
    if (!ui)
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(&ui->UserInterfaceManager(),
                                                           ui->GetPersistentWindow(UIWindowType::ExteriorAutomap));
    box->SetTextBoxLabel(InternalText(customNameKey));
    // The label's name is the game's own name, set when the plate was made, while its text is what
    // it shows now.
    const std::string defaultName = renamingLabelRef->Name();
    box->TextBox().SetName(defaultName);
    box->TextBox().SetText(renamingLabelRef->Text());
    box->TextBox().SetDefaultText(defaultName);
    box->TextPanelDistanceX = 5;
    box->TextPanelDistanceY = 8;
    box->TextBox().SetNumeric(false);
    box->TextBox().SetMaxCharacters(80);
    box->TextBox().SetWidthOverride(306);
    box->TextBox().SetTag(*building);
    // Copied by value: building points into the label's tag, and the callback runs later, when
    // that label may be gone.
    const BuildingSummary summary = *building;
    box->OnCancel().Add([this](KorvanmerePopupWindow*) { renamingLabelRef.reset(); }).Release();
    box->OnGotUserInput()
        .Add([this, summary, defaultName](KorvanmereInputMessageBox*, const std::string& input) {
            CustomBuildingName_OnGotUserInput(summary, defaultName, input);
        })
        .Release();
    box->Show();
}

void ExteriorAutomap::CustomBuildingName_OnGotUserInput(const BuildingSummary& building,
                                                        const std::string& defaultName, const std::string& input)
{
    // Cuts blanks at both ends: for "  Red Inn " first is 2 and the last letter is at 8, so 8 - 2
    // + 1 = 7 characters remain. Input of blanks alone becomes the empty string.
    const size_t first = input.find_first_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? std::string() : input.substr(first, input.find_last_not_of(" \t\r\n") - first + 1);
    if (PlayerGPS* gps = Gps())
        gps->SetDiscoveredBuildingCustomName(building.buildingKey, trimmed);
    // The plates are made anew, so the label kept for renaming is gone: the
    // building's new plate reads the stored name back.
    renamingLabelRef.reset();
    CreateBuildingNameplates();
    (void)defaultName;
    // The open map lays the new plates out.
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        if (auto window = std::dynamic_pointer_cast<KorvanmereExteriorAutomapWindow>(
                ui->GetPersistentWindow(UIWindowType::ExteriorAutomap)))
            window->UpdateAutomapView();
}

} // namespace km
