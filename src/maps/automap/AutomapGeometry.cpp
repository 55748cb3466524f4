// The automap's geometry copy: building it for a building or a dungeon,
// preparing its materials, and revealing its pieces by three-ray probes.
#include "maps/automap/Automap.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/AutomapModel.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/readers/ClimateSwaps.h"
#include "world/environment/UnderwaterFog.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

namespace km {

namespace {

// Lays out a copy of the building or dungeon the player is in, on the automap layer and at the
// real one's position and rotation, so a ray should meet both at the same distance. The entry
// point builds the copy with its beacons and then asks for its state to be restored. Hiding,
// revealing and counting start from the shared geometry handle and do nothing while it is empty.
// Probes from the player's eye later enable the renderers of pieces that match the real world, and
// the explored percentage is read back from those enabled flags.
constexpr int32_t noWater = 10000;

// Null when there is no manager, so callers test the pointer before they ask where the player is.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// The whole subtree is changed because rays select by the layer of each single object; a child
// left on another layer would be missed by probes and picks.
void SetLayerRecursively(SceneObject& object, int32_t layer)
{
    object.SetLayer(layer);
    for (Transform* child : object.transform().children())
        SetLayerRecursively(child->sceneObject(), layer);
}

// Searches direct children only and takes the first whose name contains the part. A null parent
// gives null, so the caller can pass DungeonParent() unchecked.
SceneObject* FirstChildNamedLike(SceneObject* parent, std::string_view part)
{
    if (!parent)
        return nullptr;
    for (Transform* child : parent->transform().children())
        if (child->sceneObject().name().find(part) != std::string::npos)
            return &child->sceneObject();
    return nullptr;
}

// The nearest hit along the ray on those layers that is not on the object to skip.
std::optional<RaycastHit> NearestHit(const Vector3& origin, const Vector3& direction, float length, uint32_t mask,
                                     const SceneObject* skip)
{
    // Returning the first accepted hit as the nearest relies on RayHits listing hits by rising
    // distance. Hits on the skipped object are passed over, so the player's own collider does not
    // end a probe that starts at the eye.
    for (const RaycastHit& hit : Physics::RayHits(origin, direction, length, mask))
        if (hit.collider && &hit.collider->sceneObject() != skip)
            return hit;
    return std::nullopt;
}

// Makes a piece visible and takes it out of greyscale. The keyword is cleared on the material
// object itself, so another renderer holding the same pointer changes too. Objects without a
// renderer are left alone.
void Reveal(SceneObject& piece)
{
    if (auto* renderer = piece.GetComponent<MeshRenderer>())
    {
        renderer->SetEnabled(true);
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials())
            if (material)
                material->SetKeyword(Automap::grayscaleKeyword, false);
    }
}

} // namespace

void Automap::UpdateMaterialsOfMeshRenderer(MeshRenderer& renderer, const std::shared_ptr<Material>& automapMaterial,
                                            const Vector3& playerPosition, bool insideBuilding)
{
    // The camera's height above its parent; 0 stands in when there is no main camera.
    const float eyeHeight = Camera::main() ? Camera::main()->transform().localPosition().y : 0.0f;
    AutomapModel::UpdateMaterialsOfMeshRenderer(renderer, automapMaterial, playerPosition, eyeHeight, insideBuilding);
}

// ---------------------------------------------------------------- builds

bool Automap::InitWhenInInteriorOrDungeon(const StaticDoor* door, bool initFromLoadingSave)
{
    // An interior needs its door: with a null door the first test fails, and unless the dungeon
    // test holds the call logs an error and returns false with nothing built. Castles take the
    // dungeon path. The copy has to be built before its state is restored, and the reset flag is
    // raised only when one of the two paths ran.
    GameManager* game = Game();
    if (game && game->IsPlayerInsideBuilding() && door)
    {
        CreateIndoorGeometryForAutomap(*door);
        RestoreStateAutomapDungeon(true);
    }
    else if (game && (game->IsPlayerInsideDungeon() || game->IsPlayerInsideCastle()))
    {
        CreateDungeonGeometryForAutomap();
        RestoreStateAutomapDungeon(!initFromLoadingSave);
    }
    else
    {
        Log::Error("Error in function InitWhenInInteriorOrDungeon: reached forbidden control flow point");
        return false;
    }
    resetAutomapSettingsFromExternalScript = true;
    return true;
}

// The door names the scene, is handed to the layout and places the entrance beacon. Without a
// PlayerGPS the method returns before the old geometry is touched.
void Automap::CreateIndoorGeometryForAutomap(const StaticDoor& door)
{
    GameManager* game = Game();
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    if (!gps)
        return;
    const std::string sceneName = KorvanmereInterior::GetSceneName(gps->CurrentLocation(), door);
    DestroyGeometry();
    SceneObject* root = SceneObject::Create(interiorRootName);
    geometry = root;
    const ClimateBases climate = ClimateSwaps::FromAPIClimateBase(gps->ClimateSettings().ClimateType);
    if (SceneObject* parent = game->InteriorParent())
        for (Transform* child : parent->transform().children())
        {
            SceneObject& real = child->sceneObject();
            if (real.name().find("KorvanmereInterior") == std::string::npos)
                continue;
            SceneObject* copy = SceneObject::Create(sceneName);
            auto* interior = copy->AddComponent<KorvanmereInterior>();
            try
            {
                // A layout that throws is logged and the build goes on with whatever was made up
                // to then.
                interior->DoLayoutAutomap(nullptr, door, climate);
            }
            catch (const std::exception& error)
            {
                Log::Error(fmt::format("Automap: the building's copy could not be laid out: {0}", error.what()));
            }
            // Attached without keeping its world position, so the copy follows when the next step
            // moves the root onto the real building's pose. The probes depend on this: they accept
            // a piece only if its distance agrees with the real one to within 0.01.
            copy->transform().SetParent(&root->transform(), false);
            root->transform().SetPositionAndRotation(real.transform().position(), real.transform().rotation());
            SetupBeacons(&door);
        }
    // Runs after the layout so that the objects it created are covered as well.
    SetLayerRecursively(*root, layerAutomap);
    root->transform().SetParent(&transform());
    RaiseOnInjectMeshAndMaterialPropertiesEvent(true);
    Log::Message(fmt::format("Automap: {0}, {1} models", sceneName, root->AllInDescendants<AutomapModel>(true).size()));
}

// Works from the block list in the real dungeon's summary, not from its scene objects. If no real
// dungeon is found the root is still created, just without blocks, and the beacons are still set
// up.
void Automap::CreateDungeonGeometryForAutomap()
{
    GameManager* game = Game();
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    if (!gps)
        return;
    const KMLocation location = gps->CurrentLocation();
    const std::string sceneName = KorvanmereDungeon::GetSceneName(location);
    DestroyGeometry();
    SceneObject* root = SceneObject::Create(dungeonRootName);
    geometry = root;

    // One object per model, so that pieces are revealed one by one.
    KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    // The option lives in the shared core, so its value is remembered here and put back once the
    // blocks are laid out.
    const bool combine = core && core->Option_CombineRDB;
    if (core)
        core->Option_CombineRDB = false;

    SceneObject* real = FirstChildNamedLike(game->DungeonParent(), "KorvanmereDungeon");
    KorvanmereDungeon* dungeon = real ? real->GetComponent<KorvanmereDungeon>() : nullptr;
    SceneObject* named = SceneObject::Create(sceneName);
    int32_t blocks = 0;
    if (dungeon)
        for (const KMLocation::DungeonBlock& block : dungeon->Summary().LocationData.Dungeon.Blocks)
        {
            // Raised only around the layout call. Because the catch comes before the reset, a
            // block that fails with a standard exception does not leave the flag set.
            creatingDungeonBlock = true;
            SceneObject* blockRoot = nullptr;
            try
            {
                blockRoot = RDBLayout::CreateBaseSceneObject(block.BlockName, nullptr, &dungeon->DungeonTextureTable,
                                                             true, "", false, nullptr, true);
            }
            catch (const std::exception& error)
            {
                Log::Error(fmt::format("Automap: block {0} could not be laid out: {1}", block.BlockName, error.what()));
            }
            creatingDungeonBlock = false;
            // A block that threw leaves blockRoot null. It is skipped while the others still
            // appear, and the logged count covers only the blocks placed.
            if (!blockRoot)
                continue;
            // The copy is only seen: its exit doors would put blockers into the real world.
            for (KorvanmereStaticDoors* doors : blockRoot->AllInDescendants<KorvanmereStaticDoors>(true))
                Object::DestroyImmediate(doors);
            blockRoot->transform().SetParent(&named->transform(), false);
            // Blocks lie on a flat grid, one RDBSide apart: block (2, -1) goes to x = 2 * RDBSide,
            // y = 0, z = -RDBSide.
            blockRoot->transform().SetLocalPosition(Vector3(block.X * RDBLayout::RDBSide, 0.0f, block.Z * RDBLayout::RDBSide));
            // A level equal to noWater marks a dry block, which gets no override. Other levels are
            // negated and scaled, so 400 becomes -10.0. The value is set per renderer, which lets
            // neighbouring blocks differ.
            if (block.WaterLevel != noWater)
                for (MeshRenderer* renderer : blockRoot->AllInDescendants<MeshRenderer>(true))
                    renderer->propertyOverrides().Set("_WaterLevel", -static_cast<float>(block.WaterLevel) * 0.025f);
            ++blocks;
        }
    named->transform().SetParent(&root->transform(), false);
    if (real)
        root->transform().SetPositionAndRotation(real->transform().position(), real->transform().rotation());
    SetupBeacons(nullptr);

    if (core && combine)
        core->Option_CombineRDB = true;
    SetLayerRecursively(*root, layerAutomap);
    root->transform().SetParent(&transform());
    RaiseOnInjectMeshAndMaterialPropertiesEvent(true);
    Log::Message(fmt::format("Automap: {0}, {1} blocks", location.Name, blocks));
}

// Passes one new material, the player's position and the reset flag to the subscribers. Both
// builds call it last, when the copy is complete and on its layer. With no subscriber no material
// is made.
void Automap::RaiseOnInjectMeshAndMaterialPropertiesEvent(bool resetDiscoveryState)
{
    InjectEvent& event = OnInjectMeshAndMaterialProperties();
    if (event.Count() == 0)
        return;
    auto material = std::make_shared<Material>(ShaderLibrary::Find(shaderName));
    material->SetName("Automap");
    GameManager* game = Game();
    PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    if (enterExit && enterExit->UnderwaterFog())
        material->Set("_WaterColor", enterExit->UnderwaterFog()->WaterMapColor());
    SceneObject* player = PlayerObject();
    event.Raise(game && game->IsPlayerInsideBuilding(), player ? player->transform().position() : Vector3::zero(),
                material, resetDiscoveryState);
}

// ---------------------------------------------------------------- reveal

void Automap::HideAll()
{
    SceneObject* root = geometry.Get();
    if (!root)
        return;
    // Only the renderers are switched off. The colliders must stay, because the reveal probes find
    // hidden pieces by hitting them.
    for (MeshRenderer* renderer : root->AllInDescendants<MeshRenderer>(true))
        renderer->SetEnabled(false);
    if (SceneObject* entrance = beaconEntrance.Get())
        entrance->SetActive(false);
}

// Goes through Reveal for each piece, so greyscale is removed as well; HideAll does not put it
// back.
void Automap::RevealAll()
{
    SceneObject* root = geometry.Get();
    if (!root)
        return;
    for (MeshRenderer* renderer : root->AllInDescendants<MeshRenderer>(true))
        Reveal(renderer->sceneObject());
    if (SceneObject* entrance = beaconEntrance.Get())
        entrance->SetActive(true);
}

// Counts enabled renderers and drops the fraction: 2 of 3 gives 66, and 199 of 200 gives 99, so
// 100 means every piece. The product is formed in 64 bits to keep it from overflowing, and an
// empty or absent copy gives 0.
int32_t Automap::ExploredPercentage() const
{
    SceneObject* root = geometry.Get();
    if (!root)
        return 0;
    const std::vector<MeshRenderer*> renderers = root->AllInDescendants<MeshRenderer>(true);
    if (renderers.empty())
        return 0;
    int32_t enabled = 0;
    for (const MeshRenderer* renderer : renderers)
        enabled += renderer->enabled() ? 1 : 0;
    return static_cast<int32_t>(static_cast<int64_t>(enabled) * 100 / static_cast<int64_t>(renderers.size()));
}

// Sends three close parallel rays and looks along each at both the real world and the copy. A
// piece is revealed only if all three meet the same collider of the copy at the real surface's
// distance, which keeps a ray slipping past an edge from revealing the wrong piece. The result is
// the first ray's real hit, or nothing when the rays disagree.
std::optional<RaycastHit> Automap::ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(
    const Vector3& start, const Vector3& direction, float length, const Vector3& offsetSecondProtectionRaycast)
{
    const float m = offsetSecondProtectionRaycast.magnitude();
    // The offset's direction without its length; the threshold avoids dividing by zero for a null
    // offset.
    const Vector3 o = m > 1e-5f ? offsetSecondProtectionRaycast / m : Vector3::zero();
    const Vector3 d = direction.magnitude() > 1e-5f ? direction.normalized() : Vector3::zero();
    // The third start lies at right angles to both the ray and the offset, at the same distance.
    // For a ray down (0, -1, 0) with offset (-0.1, 0, 0) the starts are the eye, 0.1 along -x and
    // 0.1 along -z.
    const Vector3 origins[3] = {start, start + offsetSecondProtectionRaycast, start + m * Vector3::Cross(d, o)};
    const SceneObject* player = PlayerObject();

    std::optional<RaycastHit> first;
    Collider* copyCollider = nullptr;
    bool agree = true;
    for (int32_t i = 0; i < 3; ++i)
    {
        // Mask 1u is the bit of layer 0, which is where the real world is probed.
        const std::optional<RaycastHit> world = NearestHit(origins[i], direction, length, 1u, player);
        const float worldDistance = world ? world->distance : 0.0f;
        if (i == 0)
            first = world;
        // Only the copy counts: the markers sharing its layer (the player's
        // arrow at the player's feet above all) are passed through.
        std::optional<RaycastHit> copy;
        for (const RaycastHit& hit : Physics::RayHits(origins[i], direction, length, 1u << static_cast<uint32_t>(layerAutomap)))
            if (hit.collider && !IsMarker(hit.collider->transform()))
            {
                copy = hit;
                break;
            }
        // From the second ray on, the collider must equal the one found before.
        if (!copy || !copy->collider || (i > 0 && copy->collider != copyCollider) ||
            std::abs(worldDistance - copy->distance) >= 0.01f)
        {
            agree = false;
            continue;
        }
        copyCollider = copy->collider;
    }
    if (!agree || !copyCollider)
        return std::nullopt;
    // Only mesh colliders are revealed; agreement on another kind still returns the first hit.
    if (dynamic_cast<MeshCollider*>(copyCollider))
        Reveal(copyCollider->sceneObject());
    return first;
}

// Anything below one of the three marker roots counts as a marker. A root that has not been
// created yet is passed over.
bool Automap::IsMarker(const Transform& object) const
{
    for (const Handle<SceneObject>* root : {&beacons, &userNotesRoot, &teleporterMarkersRoot})
        if (const SceneObject* marker = root->Get(); marker && object.IsChildOf(marker->transform()))
            return true;
    return false;
}

// Probes the floor under the eye, then the view direction, then the floor along the view. The
// entrance check also runs when there is no copy or camera.
int32_t Automap::CheckForNewlyDiscoveredMeshes()
{
    GameManager* game = Game();
    if (!game || !game->IsPlayerInside())
        return 0;
    int32_t probes = 0;
    Camera* camera = Camera::main();
    if (geometry.Get() && camera &&
        (game->IsPlayerInsideBuilding() || game->IsPlayerInsideDungeon() || game->IsPlayerInsideCastle()))
    {
        const Vector3 eye = EyePosition();
        const Vector3 down(0, -1, 0);
        ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(eye, down, raycastDistanceDown, Vector3(-0.1f, 0, 0));
        const Quaternion rotation = camera->transform().rotation();
        const Vector3 forward = rotation * Vector3::forward();
        // A sideways offset, 0.1 long and perpendicular to the view, so the three view rays stay
        // parallel but apart.
        const Vector3 side = Vector3::Cross(rotation * down, forward).normalized() * 0.1f;
        const std::optional<RaycastHit> view =
            ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(eye, forward, raycastDistanceViewDirection, side);
        probes += 2;
        if (view)
        {
            // The floor under every whole unit of the view up to the surface it met.
            const Vector3 step = forward.normalized();
            const Vector3 floorOffset = Vector3::Cross(rotation * down, down).normalized() * 0.1f;
            Vector3 a = Vector3::zero();
            while (true)
            {
                // Advances one unit at a time and stops at the surface met. With a hit at 3.5 the
                // floor is probed at 1, 2 and 3, and the step to 4 ends the loop.
                a += step;
                if (a.magnitude() >= view->distance)
                    break;
                ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(eye + a, down, raycastDistanceDown, floorOffset);
                ++probes;
            }
        }
    }
    CheckEntranceSeen();
    // Each probe casts three rays on two layers, hence six: five probes give 30. The rays of the
    // entrance check are not counted.
    return probes * 6;
}

// Shows the entrance beacon once the player is in plain sight of it. An active beacon ends the
// check at once, so the rays are cast only until it is found.
void Automap::CheckEntranceSeen()
{
    SceneObject* entrance = beaconEntrance.Get();
    SceneObject* cube = entranceCube.Get();
    Collider* collider = PlayerCollider();
    if (!entrance || entrance->activeSelf() || !cube || !collider)
        return;
    const bool wasEnabled = collider->enabled();
    // A disabled collider would not be hit, so it is switched on just for these rays.
    collider->SetEnabled(true);
    // Layer 0 is included so that walls can block the sight; a negative layerPlayer adds no bit.
    const uint32_t mask = (layerPlayer >= 0 ? (1u << static_cast<uint32_t>(layerPlayer)) : 0u) + 1u;
    const Vector3 m = cube->transform().position();
    const Vector3 target = collider->transform().position();
    const Vector3 origins[3] = {m, m + Vector3(-0.1f, 0, 0), m + Vector3(0, 0, 0.1f) + Vector3(0, 0.1f, 0)};
    bool seen = true;
    for (const Vector3& origin : origins)
    {
        const std::vector<RaycastHit> hits =
            Physics::RayHits(origin, target - origin, raycastDistanceEntranceMarkerReveal, mask);
        // The player must be the first thing met from all three starts. One ray that meets a wall
        // first, or nothing in range, is enough to leave the beacon hidden.
        if (hits.empty() || hits.front().collider != collider)
        {
            seen = false;
            break;
        }
    }
    if (seen)
        entrance->SetActive(true);
    // Every way out leaves the collider as it was.
    collider->SetEnabled(wasEnabled);
}

} // namespace km
