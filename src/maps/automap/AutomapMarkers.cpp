// The automap's marker objects: beacons of the player, the entrance and the
// rotation pivot, the diamonds of the player's notes, the teleporter discs.
#include "maps/automap/Automap.h"

#include "core/game/GameManager.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "maps/automap/RotateArrowResource.h"
#include "scene/doors/StaticDoor.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/doors/KorvanmereStaticDoors.h"

#include <fmt/format.h>

namespace km {

namespace {

// Creates and places the objects on the map that are not part of its geometry, all on the automap
// layer and under three roots: beacons, notes and teleporters. Each root is made on first need and
// kept in a handle, and an empty handle is the signal to build again. Most markers carry a
// collider so that pointer rays can hit them, and their object names carry meaning: picking reads
// note ids and teleporter keys back out of them, so names must be changed in both places together.
// Emptying the notes or teleporters also starts a new list for them.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Each call makes its own material, so recolouring one marker leaves the others alone.
std::shared_ptr<Material> MarkerMaterial(const Color& color)
{
    auto material = std::make_shared<Material>(ShaderLibrary::Find("Korvanmere/Default"));
    material->SetName("AutomapMarker");
    material->Set("_Color", color);
    return material;
}

// The collision mesh is made from the unscaled mesh, and the object's scale is set afterwards for
// both. Without a collider a shape could be seen but never picked.
SceneObject* Shape(const std::string& name, const std::shared_ptr<Mesh>& mesh, const Vector3& scale,
                   const Color& color, Transform* parent, int32_t layer, bool collider = true)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(MarkerMaterial(color));
    if (collider)
        object->AddComponent<MeshCollider>()->SetSharedMesh(MeshReader::MakeCollisionMesh(*mesh));
    object->transform().SetLocalScale(scale);
    object->SetLayer(layer);
    return object;
}

// Built on the first call and then shared by all note markers; size and colour come from each
// marker's object. Four corners in the y = 0 plane and tips at y = 1 and y = -1 give eight faces.
std::shared_ptr<Mesh> DiamondMesh()
{
    static std::shared_ptr<Mesh> mesh = [] {
        const Vector3 a(0.5f, 0, -0.5f), b(-0.5f, 0, -0.5f), c(-0.5f, 0, 0.5f), d(0.5f, 0, 0.5f);
        const Vector3 up(0, 1, 0), down(0, -1, 0);
        // Corners are repeated per face, 24 in all, because a shared corner could hold only one
        // normal. That is also why the triangle indices simply run from 0 to 23.
        const std::vector<Vector3> vertices = {a, b, up, b, c, up, c, d, up, d, a, up,
                                               b, a, down, c, b, down, d, c, down, a, d, down};
        std::vector<int32_t> triangles;
        for (int32_t i = 0; i < 24; ++i)
            triangles.push_back(i);
        auto built = std::make_shared<Mesh>();
        built->SetVertices(vertices);
        built->SetTriangles(triangles, 0);
        // Flat faces: each triangle's normal on its three corners.
        std::vector<Vector3> normals;
        for (size_t i = 0; i < vertices.size(); i += 3)
        {
            // The order of corners decides which way the normal points. For a, b, up the cross
            // product is (0, 0.5, -1), outwards from the -z side; swapping two corners would turn
            // the face inwards.
            const Vector3 n = Vector3::Cross(vertices[i + 1] - vertices[i], vertices[i + 2] - vertices[i]).normalized();
            normals.insert(normals.end(), {n, n, n});
        }
        built->SetNormals(normals);
        built->RecalculateBounds();
        return built;
    }();
    return mesh;
}

std::string Vector(const Vector3& v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }
std::string Rotation(const Quaternion& q)
{
    return fmt::format("({0:.5f}, {1:.5f}, {2:.5f}, {3:.5f})", q.x, q.y, q.z, q.w);
}

} // namespace

// Positions are written with two decimals and rotations with five, so entrances at x = 1.231 and x
// = 1.234 both read 1.23 and can yield the same key. Changing the format changes the keys.
std::string Automap::ConnectionKey(const TeleporterConnection& connection)
{
    return "position: " + Vector(connection.teleporterEntrance.position) +
           ", rotation: " + Rotation(connection.teleporterExit.rotation);
}

// Creates the beacons only when their root is missing, but places them on every call, so it can be
// repeated after each build. A dungeon passes a null door.
void Automap::SetupBeacons(const StaticDoor* door)
{
    SceneObject* player = PlayerObject();
    if (!beacons.Get())
    {
        SceneObject* root = SceneObject::Create("Beacons", &transform());
        root->SetLayer(layerAutomap);
        beacons = root;
        beaconPlayer = Shape("BeaconPlayerPosition", Primitives::Cylinder(), Vector3(0.3f, 50, 0.3f),
                             Color(1, 0, 0, 0.5f), &root->transform(), layerAutomap);
        // Thinner than the player's beacon but slightly taller, so where both stand on one spot
        // its ends still show.
        beaconPivot = Shape("BeaconRotationPivotAxis", Primitives::Cylinder(), Vector3(0.15f, 50.2f, 0.15f),
                            Color(0, 0, 1, 0.5f), &root->transform(), layerAutomap);
        // Two curved arrows at the pivot's foot, one turned half round.
        SceneObject* pivot = beaconPivot.Get();
        // The arrows take the pivot's own material, so they keep its colour.
        const std::shared_ptr<Material> pivotMaterial = pivot->GetComponent<MeshRenderer>()->sharedMaterial();
        for (const auto& [at, turn] : {std::pair{Vector3(2, -0.02f, -2), 0.0f}, std::pair{Vector3(-2, -0.02f, 2), 180.0f}})
        {
            SceneObject* arrow = RotateArrowResource::Instantiate(&pivot->transform());
            arrow->SetName("CurvedArrow");
            arrow->SetLayer(layerAutomap);
            arrow->transform().SetLocalScale(Vector3(0.15f, 0.0005f, 0.15f));
            // Local values are multiplied by the pivot's scale of (0.15, 50.2, 0.15): (2, -0.02,
            // -2) ends up 0.3 to the side and about 1 below the pivot's position. Changing the
            // pivot's scale therefore moves and resizes the arrows.
            arrow->transform().SetLocalPosition(at);
            arrow->transform().SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::up()));
            // The mesh sits on the first child, so the arrow resource must have at least one.
            SceneObject& shape = arrow->transform().children().front()->sceneObject();
            shape.SetLayer(layerAutomap);
            shape.GetComponent<MeshRenderer>()->SetSharedMaterial(pivotMaterial);
            shape.AddComponent<MeshCollider>()->SetSharedMesh(
                MeshReader::MakeCollisionMesh(*RotateArrowResource::CurvedArrowMesh()));
        }
        // The player's arrow: the classic marker model, its collider added here.
        SceneObject* arrow = SceneObjectHelper::CreateKorvanmereMeshSceneObject(playerMarkerModelID, &root->transform(),
                                                                             false, nullptr, true);
        arrow->SetName("PlayerMarkerArrow");
        // Without a mesh the arrow stays without a collider, and so cannot be picked.
        if (auto* filter = arrow->GetComponent<MeshFilter>(); filter && filter->sharedMesh())
            arrow->AddComponent<MeshCollider>()->SetSharedMesh(MeshReader::MakeCollisionMesh(*filter->sharedMesh()));
        arrow->SetLayer(layerAutomap);
        playerMarkerArrow = arrow;
        // An empty holder for the cylinder and the cube, so switching it shows or hides both. Its
        // active state also tells CheckEntranceSeen whether the entrance has been found.
        SceneObject* entrance = SceneObject::Create("BeaconEntrancePosition", &root->transform());
        entrance->SetLayer(layerAutomap);
        beaconEntrance = entrance;
        Shape("BeaconEntrancePositionMarker", Primitives::Cylinder(), Vector3(0.3f, 50, 0.3f), Color(0, 1, 0, 0.75f),
              &entrance->transform(), layerAutomap);
        entranceCube = Shape("CubeEntrancePositionMarker", Primitives::Cube(), Vector3(0.8f, 0.8f, 0.8f),
                             Color(0, 1, 0, 1), &entrance->transform(), layerAutomap);
    }
    if (player)
    {
        if (SceneObject* beacon = beaconPlayer.Get())
            beacon->transform().SetPosition(player->transform().position());
        if (SceneObject* arrow = playerMarkerArrow.Get())
            arrow->transform().SetPositionAndRotation(player->transform().position(), player->transform().rotation());
    }
    if (SceneObject* pivot = beaconPivot.Get())
        pivot->transform().SetPosition(rotationPivotAxisPosition);
    SceneObject* entrance = beaconEntrance.Get();
    GameManager* game = Game();
    if (!entrance || !game)
        return;
    // Tested before the door. In a dungeon the entrance goes to the start marker and is hidden
    // until CheckEntranceSeen finds it in sight; without a start marker it keeps its former place.
    if (game->IsPlayerInsideDungeon() || game->IsPlayerInsideCastle())
    {
        SceneObject* real = nullptr;
        if (SceneObject* parent = game->DungeonParent())
            for (Transform* child : parent->transform().children())
                if (child->sceneObject().name().find("KorvanmereDungeon") != std::string::npos)
                    real = &child->sceneObject();
        KorvanmereDungeon* dungeon = real ? real->GetComponent<KorvanmereDungeon>() : nullptr;
        if (dungeon && dungeon->StartMarker())
            entrance->transform().SetPosition(dungeon->StartMarker()->transform().position());
        entrance->SetActive(false);
    }
    else if (door)
    {
        // In a building the entrance is the door the player came through, shown from the start.
        entrance->transform().SetPosition(KorvanmereStaticDoors::GetDoorPosition(*door));
        entrance->SetActive(true);
    }
}

// All handles are cleared together with the root, so the next SetupBeacons builds the whole set
// again.
void Automap::DestroyBeacons()
{
    if (SceneObject* root = beacons.Get())
        Object::Destroy(root);
    beacons = beaconEntrance = entranceCube = beaconPlayer = beaconPivot = playerMarkerArrow = nullptr;
}

// Makes only the visible diamond; the text and position belong to the note list, which AddUserNote
// fills. The id in the object's name is the sole link between the two.
void Automap::CreateUserMarker(int32_t id, const Vector3& position)
{
    if (!userNotesRoot.Get())
    {
        SceneObject* root = SceneObject::Create("UserMarkerNotes", &transform());
        root->SetLayer(layerAutomap);
        userNotesRoot = root;
    }
    SceneObject* marker = Shape("Diamond", DiamondMesh(), Vector3(0.6f, 0.6f, 0.6f), Color(1, 0.55f, 0, 1),
                                &userNotesRoot.Get()->transform(), layerAutomap);
    marker->SetName(fmt::format("UserNoteMarker_{0}", id));
    marker->transform().SetPosition(position);
}

// Empties the root but keeps it for later notes.
void Automap::DestroyUserMarkerNotes()
{
    if (SceneObject* root = userNotesRoot.Get())
        for (Transform* child : root->transform().children())
            Object::Destroy(&child->sceneObject());
    // A fresh list: the one given up may be a remembered place's.
    liveNotes = std::make_shared<NoteMarkerList>();
}

void Automap::CreateTeleporterMarkers()
{
    if (!teleporterMarkersRoot.Get())
    {
        SceneObject* root = SceneObject::Create("TeleporterMarkers", &transform());
        root->SetLayer(layerAutomap);
        teleporterMarkersRoot = root;
    }
    Transform& root = teleporterMarkersRoot.Get()->transform();
    // Can be called again after a link is added: ends that already have a marker are found by name
    // and skipped. A null link gets no markers.
    for (const auto& [key, link] : *liveConnections)
    {
        if (!link)
            continue;
        const std::pair<const char*, std::pair<Vector3, Color>> ends[2] = {
            {"Entrance", {link->teleporterEntrance.position, Color(0.513f, 0.4f, 1, 1)}},
            {"Exit", {link->teleporterExit.position, Color(0.355f, 0.279f, 0.7f, 1)}}};
        for (const auto& [end, placeAndColour] : ends)
        {
            // The key stands between the brackets, and the ending tells the two portals apart.
            // PortalOf takes the name apart again and relies on exactly this form.
            const std::string name = fmt::format("Teleporter [{0}] - Portal {1}", key, end);
            bool exists = false;
            for (Transform* child : root.children())
                exists = exists || child->sceneObject().name() == name;
            if (exists)
                continue;
            SceneObject* holder = SceneObject::Create(name, &root);
            holder->SetLayer(layerAutomap);
            // Both discs take the entrance's rotation, turned a quarter about the vertical.
            holder->transform().SetPositionAndRotation(
                placeAndColour.first,
                link->teleporterEntrance.rotation * Quaternion::AngleAxis(90.0f, Vector3::up()));
            SceneObject* disc = Shape("PortalMarker", Primitives::Cylinder(), Vector3(2, 0.1f, 1), placeAndColour.second,
                                      &holder->transform(), layerAutomap);
            disc->transform().SetLocalPosition(Vector3::zero());
            // Tips the flat cylinder on its side, so the disc stands upright like a doorway in the
            // holder's frame.
            disc->transform().SetLocalRotation(Quaternion::Euler(0, 90, 90));
        }
    }
}

// Replaces the connection map instead of clearing it, so anyone else holding the old one keeps its
// contents.
void Automap::DestroyTeleporterMarkers()
{
    if (SceneObject* root = teleporterMarkersRoot.Get())
        for (Transform* child : root->transform().children())
            Object::Destroy(&child->sceneObject());
    liveConnections = std::make_shared<TeleporterConnections>();
}

} // namespace km
