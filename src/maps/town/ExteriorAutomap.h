#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "maps/town/BuildingNameplate.h"
#include "maps/town/ExteriorLayoutImage.h"
#include "scene/towns/BuildingSummary.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

class Camera;
class SceneObject;
class TextLabel;
class Texture2D;

// The top-down town map of the location on the player's map pixel: a copy
// of the location's record, its town blocks laid out on a grid, one layout
// image painted from the blocks' automap bitmaps (buildings coloured by
// kind) on a flat quad, the player marker (arrow, dark stamp, light circle)
// on it, all on the scene layer "Automap"; the orthographic camera the town
// map window renders through while it is open; the building name plates
// and their overlap solver; the two console commands that reveal or hide
// undiscovered buildings. One map unit is one image pixel; the image is
// centred on the object's origin. Lives on "Automap/ExteriorAutomap".
// The map is built on arriving at a location, coming out of a building or
// dungeon, loading or starting a game; the component does no work per frame.
// Main thread only.
class ExteriorAutomap : public Component
{
public:
    using Rectangle = ExteriorLayoutImage::Rectangle;
    using BlockLayout = ExteriorLayoutImage::BlockLayout;
    using BuildingNameplate = km::BuildingNameplate;

    enum class ExteriorAutomapViewMode : int32_t { Original = 0, Extra = 1, All = 2 };
    enum class LocationBorder : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // --- constants ---
    static constexpr int32_t blockSizeWidth = 64;
    static constexpr int32_t blockSizeHeight = 64;
    static constexpr int32_t numMaxBlocksX = 8;
    static constexpr int32_t numMaxBlocksY = 8;
    static constexpr float layoutMultiplier = 1.0f;
    static constexpr uint32_t playerMarkerModelID = 99900;
    static constexpr const char* objectPath = "Automap/ExteriorAutomap";
    static constexpr const char* customNameKey = "customName";

    // The component in the scene, found on first use and cached.
    static ExteriorAutomap* instance();

    // --- properties ---
    int32_t LayerAutomap() const { return layerAutomap; }
    km::Camera* CameraExteriorAutomap() const;
    float LayoutMultiplier() const { return layoutMultiplier; }
    // The block layout; builds the map first when there is none.
    const std::vector<BlockLayout>& ExteriorLayout();
    int32_t LocationWidth() const { return locationWidth; }
    int32_t LocationHeight() const { return locationHeight; }
    int32_t LayoutWidth() const { return layoutWidth; }
    int32_t LayoutHeight() const { return layoutHeight; }
    SceneObject* SceneobjectPlayerMarkerArrow() const { return playerMarkerArrow.Get(); }
    SceneObject* SceneobjectPlayerMarkerArrowStamp() const { return playerMarkerArrowStamp.Get(); }
    SceneObject* SceneobjectPlayerMarkerCircle() const { return playerMarkerCircle.Get(); }
    SceneObject* CustomCanvas() const { return customCanvas.Get(); }
    int32_t BlockSizeWidth() const { return blockSizeWidth; }
    int32_t BlockSizeHeight() const { return blockSizeHeight; }
    int32_t NumMaxBlocksX() const { return numMaxBlocksX; }
    int32_t NumMaxBlocksY() const { return numMaxBlocksY; }
    bool ResetAutomapSettingsSignalForExternalScript() const { return resetAutomapSettingsFromExternalScript; }
    void SetResetAutomapSettingsSignalForExternalScript(bool value) { resetAutomapSettingsFromExternalScript = value; }
    bool RevealUndiscoveredBuildings() const { return revealUndiscoveredBuildings; }
    void SetRevealUndiscoveredBuildings(bool value) { revealUndiscoveredBuildings = value; }
    ExteriorAutomapViewMode CurrentViewMode() const { return currentExteriorAutomapViewMode; }
    const KMLocation& Location() const { return location; }
    bool IsCustomLocation() const { return isCustomLocation; }
    const std::shared_ptr<Texture2D>& ExteriorLayoutTexture() const { return exteriorLayoutTexture; }
    std::vector<BuildingNameplate>& BuildingNameplates() { return buildingNameplates; }
    // Right-aligned plate places (off: the scene may switch them on).
    bool allowRightAlignedNameplates = false;

    // --- the window's operations ---
    void UpdateAutomapStateOnWindowPush();
    void UpdateAutomapStateOnWindowPop();
    void SwitchToNextExteriorAutomapViewMode();
    void SwitchToExteriorAutomapViewModeOriginal();
    void SwitchToExteriorAutomapViewModeExtra();
    void SwitchToExteriorAutomapViewModeAll();
    Vector3 GetLocationBorderPos(LocationBorder border) const
    {
        return LocationBorderPos(border, layoutWidth, layoutHeight);
    }
    // A border of a layout image of that size, relative to the map's origin;
    // the zero vector for a value outside the four.
    static Vector3 LocationBorderPos(LocationBorder border, int32_t layoutWidth, int32_t layoutHeight);
    // The arrow's place for a player at that scene position: a map pixel
    // (819.2 scene units) spans 512 map units centred on the origin, or
    // starts at (-320, -253) in a custom location.
    static Vector3 ArrowPosition(const Vector3& playerPosition, bool customLocation);
    void RotateBuildingNameplates(float angle);
    void ResetRotationBuildingNameplates();
    void ComputeNameplateOffsets();

    // --- building the map ---
    // Builds the current location's map unless it is built already.
    void LoadAndCreateLocationExteriorAutomap();
    void UnloadLocationExteriorAutomap();
    void CreateExteriorLayoutTexture(bool showAll, bool removeGroundFlats, bool createNameplates);
    void CreateBuildingNameplates();
    void DeleteBuildingNameplates();
    void UpdatePlayerMarker();

    // --- renaming ---
    void TextLabel_OnMouseDoubleClick(TextLabel* sender);
    void SetCustomBuildingName();
    void CustomBuildingName_OnGotUserInput(const BuildingSummary& building, const std::string& defaultName,
                                           const std::string& input);
    TextLabel* RenamingLabel() const { return renamingLabelRef.get(); }

    // The name shown for a building by the rules of discovery, quests and
    // the reveal flag; empty for none. customName gets the player's own name.
    std::string NameOfBuilding(const BuildingSummary& building, std::string& customName) const;
    // Places a plate's label would take with no rotation.
    static void SetUnrotatedCorners(BuildingNameplate& plate);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreateExteriorAutomapCamera();
    void CreateCustomCanvasForExteriorAutomap();
    void AssignExteriorLayoutTextureToCustomCanvas();
    void CreateMarkers();
    void RebuildForView();
    void SetExteriorAutomapStateFromLoadGame();
    void BuildIfAtLocation();
    SceneObject* PlayerObject() const;

    KMLocation location;
    int32_t locationWidth = 0;
    int32_t locationHeight = 0;
    int32_t layoutWidth = 0;
    int32_t layoutHeight = 0;
    bool isCustomLocation = false;
    std::vector<BlockLayout> exteriorLayout;
    std::shared_ptr<Texture2D> exteriorLayoutTexture;
    ExteriorAutomapViewMode currentExteriorAutomapViewMode = ExteriorAutomapViewMode::Original;
    bool revealUndiscoveredBuildings = false;
    bool resetAutomapSettingsFromExternalScript = false;
    Quaternion cameraTransformRotationSaved = Quaternion::identity();
    int32_t layerAutomap = 10;
    std::vector<BuildingNameplate> buildingNameplates;
    std::shared_ptr<TextLabel> renamingLabelRef;

    Handle<SceneObject> customCanvas, playerMarkerArrow, playerMarkerArrowStamp, playerMarkerCircle;
    Handle<SceneObject> cameraObject, nameplatesParent;
    std::vector<Connection> connections;
};

} // namespace km
