#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "maps/automap/AutomapDungeonState.h"
#include "maps/automap/AutomapRenderMode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Camera;
class Collider;
class Texture2D;
class Transform;
struct Color32;
class Material;
class MeshRenderer;
class SceneObject;
struct StaticDoor;

// The 3D map of the building or dungeon the player is in. Each time the
// player enters, a stripped copy of the place's models is laid out under
// "Automap/InteriorAutomap" on the scene layer "Automap" (which the main
// camera never draws), with one object per model and every piece hidden;
// five times a second of game time three-ray probes from the player's eye
// reveal the copy pieces that lie where the real rays met a surface.
// What was revealed is remembered per place (grey on the next visit),
// captured on leaving a dungeon and on every save, restored after each
// build and saved as "AutomapData.txt". The copy's tree is fixed: root
// ("GeometryAutomap (Dungeon)" or "(Interior)"), the scene-named object,
// blocks, element groups, models; a piece is revealed when its mesh renderer
// is enabled and in colour when "RENDER_IN_GRAYSCALE" is off. Main thread only.
class Automap : public Component
{
public:
    using OnInjectMeshAndMaterialPropertiesEventHandler =
        void(bool playerIsInsideBuilding, const Vector3& playerAdvancedPos, const std::shared_ptr<Material>& automapMaterial,
             bool resetDiscoveryState);
    using InjectEvent = Event<bool, const Vector3&, const std::shared_ptr<Material>&, bool>;

    // --- constants ---
    static constexpr float raycastDistanceDown = 3.0f;
    static constexpr float raycastDistanceViewDirection = 30.0f;
    static constexpr float raycastDistanceEntranceMarkerReveal = 100.0f;
    static constexpr float scanRateGeometryDiscoveryInHertz = 5.0f;
    static constexpr const char* objectPath = "Automap/InteriorAutomap";
    static constexpr const char* shaderName = "Korvanmere/Automap";
    static constexpr const char* grayscaleKeyword = "RENDER_IN_GRAYSCALE";
    static constexpr const char* wireframeKeyword = "AUTOMAP_RENDER_MODE_WIREFRAME";
    static constexpr const char* transparentKeyword = "AUTOMAP_RENDER_MODE_TRANSPARENT";
    static constexpr const char* slicePropertyName = "_SclicingPositionY";
    static constexpr const char* playerObjectName = "PlayerAdvanced";
    static constexpr const char* dungeonRootName = "GeometryAutomap (Dungeon)";
    static constexpr const char* interiorRootName = "GeometryAutomap (Interior)";
    static constexpr uint32_t playerMarkerModelID = 99900;

    // The component in the scene, found on first use and cached; never created.
    static Automap* instance();
    // True only while one dungeon block of the copy is being laid out.
    static bool IsCreatingDungeonAutomapBaseSceneObjects() { return creatingDungeonBlock; }
    // Raised after each build for the models of the fresh copy.
    static InjectEvent& OnInjectMeshAndMaterialProperties();

    // --- geometry and reveal ---
    int32_t LayerAutomap() const { return layerAutomap; }
    SceneObject* SceneObjectGeometry() const { return geometry.Get(); }
    bool ResetAutomapSettingsSignalForExternalScript() const { return resetAutomapSettingsFromExternalScript; }
    void SetResetAutomapSettingsSignalForExternalScript(bool value) { resetAutomapSettingsFromExternalScript = value; }
    // The window tells it is open: the scan rests meanwhile.
    void SetIsOpenAutomap(bool open) { isOpenAutomap = open; }
    bool IsOpenAutomap() const { return isOpenAutomap; }
    // The per-frame step at once.
    void ForceUpdate();
    void HideAll();
    void RevealAll();
    // Revealed renderers x 100 / all renderers of the copy (0 without any).
    int32_t ExploredPercentage() const;

    // Builds the copy of the place the player is in and restores its memory;
    // a door for a building. False (logged) when the player is in neither.
    bool InitWhenInInteriorOrDungeon(const StaticDoor* door, bool initFromLoadingSave);
    void CreateIndoorGeometryForAutomap(const StaticDoor& door);
    void CreateDungeonGeometryForAutomap();
    // One scan: the floor under the eye, the view ray and the floor along it,
    // then the entrance check. The number of ray casts made comes back.
    int32_t CheckForNewlyDiscoveredMeshes();
    // Three rays along direction from start, start + offset and start +
    // |offset| (d x o); reveals the copy piece all three agree on within
    // 0.01 of the real hits and returns the real hit of the first ray.
    std::optional<RaycastHit> ScanWithRaycastInDirectionAndUpdateMeshesAndMaterials(const Vector3& start,
                                                                                  const Vector3& direction,
                                                                                  float length,
                                                                                  const Vector3& offsetSecondProtectionRaycast);
    // The entrance beacon comes on once three lines of sight from the
    // entrance marker reach the player collider.
    void CheckEntranceSeen();

    // --- discovery state ---
    // The memory (the live table), after a capture of the current place.
    AutomapDungeonStates& GetState();
    void SetState(AutomapDungeonStates states);
    void SetNumberOfDungeonMemorized(int32_t n) { numberOfDungeonMemorized = n; }
    int32_t NumberOfDungeonMemorized() const { return numberOfDungeonMemorized; }
    void SaveStateAutomapDungeon(bool forceSaveOfDungeonDiscoveryState);
    void RestoreStateAutomapDungeon(bool forceNotVisitedInThisRun);
    const std::shared_ptr<AutomapDungeonState>& CurrentDungeonState() const { return automapDungeonState; }
    // The memory's key of the place the player is in: "{region}/{location}",
    // inside a building "{region}/{location}/{scene name}"; empty without a place.
    std::string PlaceKey() const;
    // Keeps the newest `keep` entries by time; entries as old as the
    // keep-th newest all stay.
    static void Prune(AutomapDungeonStates& states, int32_t keep);

    // --- markers and notes (the live lists of the current place) ---
    NoteMarkerList& UserNoteMarkers() { return *liveNotes; }
    TeleporterConnections& TeleporterConnectionsOfPlace() { return *liveConnections; }
    bool DebugTeleportMode() const { return debugTeleportMode; }
    void SetDebugTeleportMode(bool value) { debugTeleportMode = value; }
    SceneObject* EntranceBeacon() const { return beaconEntrance.Get(); }
    SceneObject* EntranceCube() const { return entranceCube.Get(); }
    SceneObject* PlayerMarkerArrow() const { return playerMarkerArrow.Get(); }
    SceneObject* PivotBeacon() const { return beaconPivot.Get(); }
    void SetupBeacons(const StaticDoor* door);
    void DestroyBeacons();
    void DestroyUserMarkerNotes();
    void DestroyTeleporterMarkers();
    void CreateUserMarker(int32_t id, const Vector3& position);
    // "position: (x, y, z), rotation: (x, y, z, w)" of the entrance position
    // (two decimals) and the exit rotation (five).
    static std::string ConnectionKey(const TeleporterConnection& connection);

    // --- the window's pointer questions (p: render-texture pixels, origin bottom left) ---
    // The nearest hit on the automap layer whose object is drawn (hidden
    // pieces and beacons are passed through).
    std::optional<RaycastHit> PickAtScreenPosition(const Vector2& p) const;
    std::string GetMouseHoverOverText(const Vector2& p) const;
    // Edits the picked note, or adds one 0.7 off the picked surface (none
    // within 1.0 of another), under the lowest free id.
    void TryToAddOrEditUserNoteMarkerOnDungeonSegmentAtScreenPosition(const Vector2& p, bool editUserNoteOnCreation);
    bool TryToRemoveUserNoteMarkerOnDungeonSegmentAtScreenPosition(const Vector2& p);
    void TryCenterAutomapCameraOnDungeonSegmentAtScreenPosition(const Vector2& p);
    void TrySetRotationPivotAxisToDungeonSegmentAtScreenPosition(const Vector2& p);
    void TryTeleportPlayerToDungeonSegmentAtScreenPosition(const Vector2& p);
    // Adds a note at that point unless another lies within 1.0; its id, or -1.
    int32_t AddUserNote(const Vector3& position);
    // Opens the note box over the map window (at most 50 characters).
    void EditUserNote(int32_t id);

    // Discs at both ends of every live teleporter link (made when the window opens).
    void CreateTeleporterMarkers();
    // Shows the bar between a link's two ends while a portal disc is under
    // the pointer; false only when a disc is under it and the bar stands.
    bool UpdateMouseHoverOverSceneObjects(const Vector2& p);
    // A click on a portal disc glides the camera to the link's other end in
    // 1 s of real time; true when a disc was under the pointer.
    bool TryForTeleporterPortalsAtScreenPosition(const Vector2& p);
    bool TweenCameraAnimationIsRunning() const { return tweenRunning; }
    SceneObject* TeleporterConnectionBar() const { return connectionBar.Get(); }

    // --- view support ---
    AutomapRenderMode CurrentRenderingMode() const { return currentAutomapRenderMode; }
    void SwitchToNextAutomapRenderMode();
    void SwitchToAutomapRenderModeCutout() { SetRenderMode(AutomapRenderMode::Cutout); }
    void SwitchToAutomapRenderModeWireframe() { SetRenderMode(AutomapRenderMode::Wireframe); }
    void SwitchToAutomapRenderModeTransparent() { SetRenderMode(AutomapRenderMode::Transparent); }
    void SwitchToAutomapRenderModeSolid() { SetRenderMode(AutomapRenderMode::Solid); }
    float SlicingBiasY() const { return slicingBiasY; }
    void SetSlicingBiasY(float value) { slicingBiasY = value; }
    float SlicingWorldPositionY() const;
    void UpdateSlicingPositionY();
    // The map camera ("CameraAutomap": solid clear, the automap layer only,
    // near 0.7, far 5000, without fog); made at the window's opening.
    Camera* CameraAutomap() const;
    // The window opened: markers, beacons, camera, lights, micro-map, slice.
    void UpdateAutomapStateOnWindowPush();
    // The window closed: lights and camera go.
    void UpdateAutomapStateOnWindowPop();
    const std::shared_ptr<Texture2D>& TextureMicroMap() const { return textureMicroMap; }
    void UpdateMicroMapTexture();
    // The micro-map of a dungeon's blocks with the start and player pixels
    // (drawn in that order) from their world x and z; nullptr for no blocks
    // given as none.
    struct MicroMapBlock
    {
        int32_t X = 0, Z = 0;
        std::string name;
    };
    static std::shared_ptr<Texture2D> MakeMicroMap(const std::vector<MicroMapBlock>& blocks,
                                                   const std::optional<Vector3>& start, const Vector3& player,
                                                   bool qualityColours, const Color32& border, const Color32& inner);
    Vector3 RotationPivotAxisPosition() const { return rotationPivotAxisPosition; }
    void SetRotationPivotAxisPosition(const Vector3& position) { rotationPivotAxisPosition = position; }
    Quaternion RotationPivotAxisRotation() const;
    void SetRotationPivotAxisRotation(const Quaternion& rotation);
    // The next beacon to centre on: player, entrance (only when seen), pivot.
    SceneObject* SwitchFocusToNextObject();
    enum class AutomapFocusObject : int32_t { Player = 0, Entrance = 1, RotationAxis = 2 };

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Every mesh renderer of a model and below it gets a copy of the automap
    // material with the replaced one's textures (used by the models' reaction).
    static void UpdateMaterialsOfMeshRenderer(MeshRenderer& renderer, const std::shared_ptr<Material>& automapMaterial,
                                              const Vector3& playerPosition, bool insideBuilding);

private:
    void SetRenderMode(AutomapRenderMode mode);
    void Step();
    void RaiseOnInjectMeshAndMaterialPropertiesEvent(bool resetDiscoveryState);
    void DestroyGeometry();
    void OnLeftBuilding();
    void OnLeftDungeon();
    void OnLoadFinished();
    void OnNewGame();
    void SubscribeModels(SceneObject& root);
    SceneObject* PlayerObject() const;
    // Under the beacons, the notes or the teleporter discs (not the copy).
    bool IsMarker(const Transform& object) const;
    Collider* PlayerCollider() const;
    Vector3 EyePosition() const;
    Routine RevealRoutine();

    static inline bool creatingDungeonBlock = false;

    int32_t layerAutomap = 10;
    int32_t layerPlayer = -1;
    bool isOpenAutomap = false;
    bool resetAutomapSettingsFromExternalScript = false;
    bool started = false;
    Handle<SceneObject> geometry;
    Handle<SceneObject> beacons, beaconEntrance, entranceCube, beaconPlayer, beaconPivot, playerMarkerArrow;
    Handle<SceneObject> userNotesRoot, teleporterMarkersRoot;
    Vector3 rotationPivotAxisPosition;
    bool debugTeleportMode = false;
    bool tweenRunning = false;
    Handle<SceneObject> connectionBar;

    AutomapDungeonStates dictAutomapDungeonsDiscoveryState;
    std::shared_ptr<AutomapDungeonState> automapDungeonState;
    int32_t numberOfDungeonMemorized = 1;
    std::shared_ptr<NoteMarkerList> liveNotes = std::make_shared<NoteMarkerList>();
    std::shared_ptr<TeleporterConnections> liveConnections = std::make_shared<TeleporterConnections>();

    AutomapRenderMode currentAutomapRenderMode = AutomapRenderMode::Cutout;
    Handle<SceneObject> cameraObject, keyLight, fillLight, backLight;
    std::shared_ptr<Texture2D> textureMicroMap;
    AutomapFocusObject focusObject = AutomapFocusObject::Player;
    float slicingBiasY = 0.0f;

    std::vector<Connection> connections;
};

} // namespace km
