// The automap window's pointer questions and clicks on the map: what lies
// under the pointer, its text, and the notes added, edited or removed there.
#include "maps/automap/Automap.h"

#include "core/game/GameManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/scene/SceneObject.h"
#include "text/TextManager.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowType.h"
#include "ui/windows/KorvanmereInputMessageBox.h"

#include <charconv>

namespace km {

namespace {

// Answers what lies under the pointer and carries out clicks on the map. Nearly every question
// starts with one ray from the automap camera, which returns the first visible object on the
// automap layer; the object's name, or its parent's, then tells whether it is a note, a beacon or
// a portal. Ids and keys taken from those names lead into the live note and connection lists,
// where an entry may be gone and is checked for. Notes live twice, as a list entry and as a marker
// object, and both are added and removed together.
constexpr const char* notePrefix = "UserNoteMarker_";

// Without a text manager the key itself is shown.
std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

// The whole rest of the name must be a number that fits: "UserNoteMarker_12" gives 12, while
// "UserNoteMarker_", "UserNoteMarker_12x" or a number too large give nothing.
std::optional<int32_t> NoteIdOf(const SceneObject& object)
{
    const std::string& name = object.name();
    if (!name.starts_with(notePrefix))
        return std::nullopt;
    int32_t id = 0;
    const char* first = name.data() + std::char_traits<char>::length(notePrefix);
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), id);
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return id;
}

} // namespace

// Passes through objects whose renderer is off, so pieces not yet revealed neither block the
// pointer nor can be clicked. Taking the first match relies on hits coming nearest first. A
// returned hit has a collider, which is why callers use it unchecked.
std::optional<RaycastHit> Automap::PickAtScreenPosition(const Vector2& p) const
{
    Camera* camera = CameraAutomap();
    if (!camera)
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(Vector3(p.x, p.y, 0));
    for (const RaycastHit& hit :
         Physics::RayHits(ray.origin, ray.direction, 10000.0f, 1u << static_cast<uint32_t>(layerAutomap)))
    {
        if (!hit.collider)
            continue;
        const auto* renderer = hit.collider->sceneObject().GetComponent<MeshRenderer>();
        if (renderer && renderer->isActiveAndEnabled())
            return hit;
    }
    return std::nullopt;
}

// Notes are tried first, since their names vary with the id; the other markers have fixed names.
// Map pieces and empty space give an empty text.
std::string Automap::GetMouseHoverOverText(const Vector2& p) const
{
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    if (!hit)
        return {};
    const SceneObject& object = hit->collider->sceneObject();
    const std::string& name = object.name();
    if (const std::optional<int32_t> id = NoteIdOf(object))
    {
        const auto note = liveNotes->find(*id);
        return note != liveNotes->end() && note->second ? note->second->note : std::string();
    }
    if (name == "BeaconPlayerPosition")
        return InternalText("automapPlayerPositionBeacon");
    if (name == "BeaconRotationPivotAxis" || name == "CurvedArrow")
        return InternalText("automapRotationPivotAxis");
    if (name == "BeaconEntrancePositionMarker")
        return InternalText("automapEntranceExitPositionBeacon");
    if (name == "CubeEntrancePositionMarker")
        return InternalText("automapEntranceExit");
    if (name == "PlayerMarkerArrow")
        return InternalText("automapPlayerMarker");
    // Both ends of a link use the same disc name, so only the parent's name says which one this
    // is.
    if (name == "PortalMarker" && object.transform().parent())
    {
        const std::string& parent = object.transform().parent()->sceneObject().name();
        if (parent.starts_with("Teleporter [") && parent.ends_with("] - Portal Entrance"))
            return InternalText("automapTeleporterEntrance");
        if (parent.starts_with("Teleporter [") && parent.ends_with("] - Portal Exit"))
            return InternalText("automapTeleporterExit");
    }
    return {};
}

namespace {

// The link key of a picked portal disc and whether it is the entrance's.
std::optional<std::pair<std::string, bool>> PortalOf(const SceneObject& object)
{
    if (object.name() != "PortalMarker" || !object.transform().parent())
        return std::nullopt;
    const std::string& parent = object.transform().parent()->sceneObject().name();
    constexpr std::string_view head = "Teleporter [", entrance = "] - Portal Entrance", exit = "] - Portal Exit";
    if (!parent.starts_with(head))
        return std::nullopt;
    // The key is what remains between head and ending. In "Teleporter [K] - Portal Exit", 28
    // characters less 12 and 15 leave 1, which is "K". Head and ending cannot overlap, as one ends
    // in "[" and the other starts with "]", so the length never drops below zero.
    if (parent.ends_with(entrance))
        return std::pair{parent.substr(head.size(), parent.size() - head.size() - entrance.size()), true};
    if (parent.ends_with(exit))
        return std::pair{parent.substr(head.size(), parent.size() - head.size() - exit.size()), false};
    return std::nullopt;
}

} // namespace

// Draws a bar between the two ends of a link while the pointer is on one of its discs, and removes
// it when the pointer leaves. False is returned only when a bar is already there and is kept.
bool Automap::UpdateMouseHoverOverSceneObjects(const Vector2& p)
{
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    const auto portal = hit ? PortalOf(hit->collider->sceneObject()) : std::nullopt;
    if (!portal)
    {
        if (SceneObject* bar = connectionBar.Get())
            Object::Destroy(bar);
        connectionBar = nullptr;
        return true;
    }
    if (connectionBar.Get())
        return false;
    const auto link = liveConnections->find(portal->first);
    if (link == liveConnections->end() || !link->second)
        return true;
    const Vector3 a = link->second->teleporterEntrance.position, b = link->second->teleporterExit.position;
    // The bar gets no collider, so it cannot come between the pointer and the disc that called it
    // up.
    SceneObject* bar = SceneObject::Create("Teleporter Connection", &transform());
    bar->SetLayer(layerAutomap);
    bar->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cylinder());
    auto material = std::make_shared<Material>(ShaderLibrary::Find("Korvanmere/Default"));
    material->Set("_Color", Color(0.43f, 0.34f, 0.85f, 1));
    material->Set("_Metallic", 0.0f);
    material->Set("_Glossiness", 0.0f);
    bar->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    const float length = Vector3::Distance(a, b);
    bar->transform().SetPosition((a + b) * 0.5f);
    // Half the length is used because the cylinder is two units tall at scale 1. Ends at (0, 0, 0)
    // and (6, 0, 8) are 10 apart, so the scale is 5 and the centre (3, 0, 4).
    bar->transform().SetLocalScale(Vector3(0.2f, length / 2, 0.2f));
    // Two ends on the same spot give no direction to turn to, and the division would be by zero.
    if (length > 1e-5f)
        bar->transform().SetRotation(Quaternion::FromToRotation(Vector3::up(), (a - b) / length));
    connectionBar = bar;
    return true;
}

// Moves the camera to the other end of the link. True means a portal was hit, even if its link or
// the camera is missing and nothing moves.
bool Automap::TryForTeleporterPortalsAtScreenPosition(const Vector2& p)
{
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    const auto portal = hit ? PortalOf(hit->collider->sceneObject()) : std::nullopt;
    if (!portal)
        return false;
    const auto link = liveConnections->find(portal->first);
    Camera* camera = CameraAutomap();
    if (link == liveConnections->end() || !link->second || !camera)
        return true;
    const Vector3 entrance = link->second->teleporterEntrance.position, exit = link->second->teleporterExit.position;
    // The camera keeps its place relative to the portal. From an entrance at (10, 0, 0) to an exit
    // at (50, 0, 5) the shift is (-40, 0, -5), and subtracting it takes a camera at (10, 30, 0) to
    // (50, 30, 5).
    const Vector3 shift = portal->second ? entrance - exit : exit - entrance;
    // Set before the move starts and cleared by its completion. The callback holds this, so the
    // automap has to outlive the tween.
    tweenRunning = true;
    TweenOptions options;
    options.duration = 1.0f;
    options.ease = Ease::InOutSine;
    options.ignoreTimeScale = true;
    options.onComplete = [this] { tweenRunning = false; };
    Tween::MoveTo(camera->sceneObject(), camera->transform().position() - shift, options);
    return true;
}

// Refuses a place less than 1.0 from an existing note and returns -1; exactly 1.0 is accepted.
// Otherwise the lowest free id is used, so with notes 0 and 2 the new one is 1, and ids of removed
// notes come back.
int32_t Automap::AddUserNote(const Vector3& position)
{
    for (const auto& [id, note] : *liveNotes)
        if (note && Vector3::Distance(note->position, position) < 1.0f)
            return -1;
    int32_t id = 0;
    while (liveNotes->contains(id))
        ++id;
    (*liveNotes)[id] = std::make_shared<NoteMarker>(NoteMarker{"", position});
    CreateUserMarker(id, position);
    return id;
}

void Automap::TryToAddOrEditUserNoteMarkerOnDungeonSegmentAtScreenPosition(const Vector2& p, bool editUserNoteOnCreation)
{
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    if (!hit)
        return;
    if (const std::optional<int32_t> id = NoteIdOf(hit->collider->sceneObject()))
    {
        EditUserNote(*id);
        return;
    }
    // The diamond reaches 0.6 from its centre, so 0.7 along the surface normal leaves its lower
    // tip 0.1 clear of a level floor.
    const int32_t id = AddUserNote(hit->point + hit->normal * 0.7f);
    if (id >= 0 && editUserNoteOnCreation)
        EditUserNote(id);
}

void Automap::EditUserNote(int32_t id)
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    if (!ui)
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(&ui->UserInterfaceManager(),
                                                           ui->GetPersistentWindow(UIWindowType::Automap));
    box->SetTextBoxLabel(InternalText("youNote"));
    box->TextPanelDistanceX = 5;
    box->TextPanelDistanceY = 8;
    // A note that already has text opens with it, ready to be changed.
    if (const auto note = liveNotes->find(id); note != liveNotes->end() && note->second)
        box->TextBox().SetText(note->second->note);
    box->TextBox().SetNumeric(false);
    box->TextBox().SetMaxCharacters(50);
    box->TextBox().SetWidthOverride(306);
    // The callback holds the list itself, not the automap. If liveNotes has been replaced by the
    // time the text arrives, it still goes to the list the note belonged to, and a note removed
    // meanwhile is ignored.
    std::shared_ptr<NoteMarkerList> notes = liveNotes;
    box->OnGotUserInput()
        .Add([notes, id](KorvanmereInputMessageBox*, const std::string& input) {
            if (const auto note = notes->find(id); note != notes->end() && note->second)
                note->second->note = input.substr(0, 50);
        })
        .Release();
    box->Show();
}

// Returns true only if a note was hit. The list entry goes with the marker, which also frees the
// id for AddUserNote.
bool Automap::TryToRemoveUserNoteMarkerOnDungeonSegmentAtScreenPosition(const Vector2& p)
{
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    if (!hit)
        return false;
    SceneObject& marker = hit->collider->sceneObject();
    const std::optional<int32_t> id = NoteIdOf(marker);
    if (!id)
        return false;
    liveNotes->erase(*id);
    Object::Destroy(&marker);
    return true;
}

void Automap::TryCenterAutomapCameraOnDungeonSegmentAtScreenPosition(const Vector2& p)
{
    Camera* camera = CameraAutomap();
    SceneObject* player = PlayerObject();
    const std::optional<RaycastHit> hit = PickAtScreenPosition(p);
    if (!camera || !hit)
        return;
    // The camera keeps its direction and takes its present distance to the player as the distance
    // to the clicked point. At 20 away and looking straight down, a click on (5, 2, 5) puts it at
    // (5, 22, 5). Without a player the distance is 0.
    const float d = player ? Vector3::Distance(camera->transform().position(), player->transform().position()) : 0.0f;
    camera->transform().SetPosition(hit->point - camera->transform().forward() * d);
}

void Automap::TrySetRotationPivotAxisToDungeonSegmentAtScreenPosition(const Vector2& p)
{
    // One unit above the surface, which brings the curved arrows, about 1 below the pivot, back
    // down to it. Only the stored position changes here; SetupBeacons moves the beacon to it.
    if (const std::optional<RaycastHit> hit = PickAtScreenPosition(p))
        rotationPivotAxisPosition = hit->point + Vector3(0, 1, 0);
}

void Automap::TryTeleportPlayerToDungeonSegmentAtScreenPosition(const Vector2& p)
{
    // A point on the copy serves as a place in the real world because both share one pose. The
    // player is set 0.1 above it to start clear of the floor, and beacon and arrow are moved along
    // at once.
    if (const std::optional<RaycastHit> hit = PickAtScreenPosition(p))
    {
        if (SceneObject* player = PlayerObject())
            player->transform().SetPosition(hit->point + Vector3(0, 0.1f, 0));
        if (SceneObject* beacon = beaconPlayer.Get())
            beacon->transform().SetPosition(hit->point);
        if (SceneObject* arrow = playerMarkerArrow.Get())
            arrow->transform().SetPosition(hit->point);
    }
    UpdateMicroMapTexture();
}

} // namespace km
