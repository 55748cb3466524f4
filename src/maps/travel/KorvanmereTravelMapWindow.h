#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMRegion.h"
#include "core/content/IContentReader.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "maps/travel/IDistance.h"
#include "maps/travel/TravelMapOverlays.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class Button;
class KorvanmereInputMessageBox;
class KorvanmereMessageBox;
class KorvanmereTravelPopUp;
class Panel;
class TextLabel;
class Texture2D;
enum class MessageBoxButtons;

// Site details of a place to show on the map (a quest place, say).
struct TravelMapPlace
{
    int32_t mapId = 0;
    std::string locationName;
    int32_t regionIndex = -1;
    std::string regionName;
};

// The save record of the map's filters and the popup's travel choices.
struct TravelMapChoices
{
    bool filterDungeons = false;
    bool filterTemples = false;
    bool filterHomes = false;
    bool filterTowns = false;
    bool sleepInn = true;
    bool speedCautious = true;
    bool travelShip = true;
};

// The world travel map: the overview picture of the world, one region's map
// with a dot for each discovered location (filtered by kind), the flash of
// the player's region and position, a zoom, the name of what lies under the
// pointer, the search of a location by name, and the hand-over of the
// chosen location to the travel popup (or, in teleport mode, the teleport
// popup). A persistent window of the UI root (window type TravelMap).
// The overlays are drawn into CPU buffers and uploaded only when they
// change; the dots redraw reads an index of the open region's locations by
// map pixel, built once per region. Main thread only.
class KorvanmereTravelMapWindow : public KorvanmerePopupWindow,
                                  public std::enable_shared_from_this<KorvanmereTravelMapWindow>
{
public:
    using MapSummary = IContentReader::MapSummary;

    explicit KorvanmereTravelMapWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereTravelMapWindow() override;

    // --- constants ---
    static constexpr const char* overworldImgName = "TRAV0I00.IMG";
    static constexpr const char* regionPickerImgName = "TRAV0I01.IMG";
    static constexpr const char* findAtButtonImgName = "TRAV0I03.IMG";
    static constexpr const char* locationFilterButtonEnabledImgName = "TRAV01I0.IMG";
    static constexpr const char* locationFilterButtonDisabledImgName = "TRAV01I1.IMG";
    static constexpr const char* downArrowImgName = "TRAVAI05.IMG";
    static constexpr const char* upArrowImgName = "TRAVBI05.IMG";
    static constexpr const char* rightArrowImgName = "TRAVCI05.IMG";
    static constexpr const char* leftArrowImgName = "TRAVDI05.IMG";
    static constexpr const char* regionBorderImgName = "MBRD00I0.IMG";
    static constexpr const char* colorPaletteColName = "FMAP_PAL.COL";
    static constexpr int32_t regionPanelOffset = 12;
    static constexpr int32_t identifyFlashCount = 4;
    static constexpr int32_t identifyFlashCountSelected = 2;
    static constexpr float identifyFlashInterval = 0.5f;
    static constexpr int32_t bellonyIndex = 19;
    static constexpr int32_t maxMatchingResults = 1000;

    // The cut-off of a find's later matches, made from the best one.
    struct MatchesCutOff
    {
        float threshold = 1.0f;
        explicit MatchesCutOff(float bestRelevance) : threshold(bestRelevance == 1.0f ? 1.0f : bestRelevance * 0.5f) {}
        bool Keep(float relevance) const { return relevance >= threshold; }
    };

    // --- properties ---
    bool RegionSelected() const { return selectedRegion != -1; }
    bool MouseOverRegion() const { return mouseOverRegion != -1; }
    bool MouseOverOtherRegion() const { return RegionSelected() && mouseOverRegion != selectedRegion; }
    bool FindingLocation() const { return identifying && findingLocation && RegionSelected(); }
    bool HasMultipleMaps() const { return selectedRegionMapNames.size() > 1; }
    bool HasVerticalMaps() const { return selectedRegionMapNames.size() > 2; }
    MapSummary LocationSummary() const { return locationSummary; }
    int32_t SelectedRegion() const { return selectedRegion; }
    int32_t MapIndex() const { return mapIndex; }
    bool LocationSelected() const { return locationSelected; }
    bool Identifying() const { return identifying; }
    bool IdentifyState() const { return identifyState; }
    bool Zoomed() const { return zoom; }
    Vector2 ZoomOffset() const { return zoomOffset; }
    bool TeleportationTravel() const { return teleportationTravel; }
    const std::string& RegionLabelText() const;
    KorvanmereTravelPopUp* PopUp() const { return popUp.get(); }
    Button* FindButton() const { return findButton.get(); }
    Button* AtButton() const { return atButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Button* HorizontalArrowButton() const { return horizontalArrowButton.get(); }
    Button* VerticalArrowButton() const { return verticalArrowButton.get(); }
    Button* FilterButton(int32_t index) const; // dungeons, temples, homes, towns
    const TravelMapOverlays::Buffer& DotsBuffer() const { return locationDotsPixelBuffer; }
    const TravelMapOverlays::Buffer& OutlineBuffer() const { return locationDotsOutlinePixelBuffer; }
    const TravelMapOverlays::Buffer& IdentifyBuffer() const { return identifyPixelBuffer; }
    Panel* IdentifyOverlayPanel() const { return identifyOverlayPanel.get(); }
    Panel* BorderPanel() const { return borderPanel.get(); }
    const Color32& LocationPixelColor(int32_t index) const { return locationPixelColors[static_cast<size_t>(index)]; }
    const Color32& IdentifyFlashColor() const { return identifyFlashColor; }
    // Times the dots buffer was uploaded (it is uploaded only when it changed).
    int32_t DotsUploads() const { return dotsUploads; }

    // Every location counts as discovered (console commands; not saved).
    static bool revealUndiscoveredLocations;

    // --- operations for other windows ---
    void CloseTravelWindows(bool forceClose = false);
    void ActivateTeleportationTravel() { teleportationTravel = true; }
    void GotoPlace(const TravelMapPlace& place) { gotoPlace = place; }
    bool CanFindPlace(const std::string& regionName, const std::string& name);
    TravelMapChoices GetTravelMapSaveData() const;
    void SetTravelMapFromSaveData(const std::optional<TravelMapChoices>& data);
    void HandleLocationPickEvent(int32_t index, const std::string& locationName);

    // The image names of a region's map; the map pixel at each image's top-left corner.
    static std::vector<std::string> GetRegionMapNames(int32_t region);
    static const std::map<std::string, KMPosition>& OffsetLookup();
    // The politic value of the player's travel position less 128; -1 outside every region.
    static int32_t GetPlayerRegion();

    // The UI root's top window (nullptr without a root); this window as the stack holds it.
    static std::shared_ptr<IUserInterfaceWindow> TopWindowShared();
    std::shared_ptr<IUserInterfaceWindow> Self();

    // --- base operations ---
    void Update() override;
    void OnPush() override;
    void OnPop() override;

    // --- operations of the map, in slot order ---
    virtual void SetupArrowButtons();
    virtual void UpdateMapTextures();
    virtual void UpdateMapLocationDotsTexture();
    virtual void ZoomMapTextures();
    virtual void UpdateBorder();
    virtual void UpdateIdentifyTextureForPlayerRegion();
    virtual void UpdateCrosshair();
    virtual void UpdateIdentifyTextureForPosition(KMPosition pos, int32_t region = -1);
    virtual void UpdateIdentifyTextureForPosition(int32_t x, int32_t y, int32_t region = -1);
    virtual void ClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void ExitButtonClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void AtButtonClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void FindlocationButtonClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void ConfirmTravelPopupButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void ArrowButtonClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void FilterButtonClickHandler(BaseScreenComponent* sender, Vector2 position);
    virtual void OpenRegionPanel(int32_t region);
    virtual void CloseRegionPanel();
    virtual bool checkLocationDiscovered(const MapSummary& summary);
    virtual void UpdateMouseOverLocation();
    virtual void UpdateMouseOverRegion();
    virtual void UpdateRegionLabel();
    virtual void UpdateSearchButtons();
    virtual int32_t GetPixelColorIndex(KMRegion::LocationTypes locationType);
    virtual void HandleLocationFindEvent(KorvanmereInputMessageBox* inputMessageBox, const std::string& locationName);
    virtual bool FindLocation(const std::string& name, std::vector<DistanceMatch>& matching);
    virtual std::string GetLocationNameInCurrentRegion(int32_t locationIndex, bool cacheName = false);
    virtual float GetRegionMapScale(int32_t region);
    virtual void CreateConfirmationPopUp();
    virtual void CreatePopUpWindow();

    // --- search helpers ---
    std::vector<std::string> GetCurrentRegionLocalizedMapNames();
    void ShowLocationPicker(const std::vector<std::string>& locations, bool applyFilters);

    // --- flash ---
    void StartIdentify();
    void StopIdentify(bool createPopUp = true);
    void AnimateIdentify();

    // The pointer position in native units; tests set it instead of the mouse.
    void SetPointerForTest(std::optional<Vector2> pointer) { pointerOverride = pointer; }
    // The map pixel under the pointer (as floats).
    Vector2 GetCoordinates() const;

protected:
    // The map's set-up; a failure (a missing palette or picture) is logged
    // and closes the window at its next update, so the game goes on.
    void Setup() override;
    virtual void SetupMap();
    void LoadButtonTextures();
    void SetupButtons();
    Vector2 PointerPosition() const;
    KMPosition ShownImageOffset() const;
    // The open region's locations by map pixel id (built once per region).
    void BuildLocationIndex();
    void UploadIfChanged(std::shared_ptr<Texture2D>& texture, const TravelMapOverlays::Buffer& buffer,
                         TravelMapOverlays::Buffer& uploaded, int32_t* uploads = nullptr);
    void ApplyCrop(Panel& panel, const std::shared_ptr<Texture2D>& texture, Vector2 displacement);
    bool MapHasLocation(int32_t x, int32_t y, MapSummary& summary);
    int32_t PoliticIndex(int32_t x, int32_t y) const;
    int32_t RegionCount() const;
    std::string LocalizedRegionName(int32_t region) const;

    // --- state ---
    int32_t selectedRegion = -1;
    int32_t mouseOverRegion = -1;
    int32_t mapIndex = 0;
    std::vector<std::string> selectedRegionMapNames;
    KMRegion currentKMRegion;
    int32_t currentKMRegionIndex = -1;
    MapSummary locationSummary;
    bool locationSelected = false;
    bool findingLocation = false;
    bool identifying = false;
    bool identifyState = false;
    float identifyLastChangeTime = 0.0f;
    float identifyChanges = 0.0f;
    bool zoom = false;
    int32_t zoomfactor = TravelMapOverlays::zoomFactor;
    Vector2 zoomPosition;
    Vector2 zoomOffset;
    float scale = 1.0f;
    Vector2 lastMousePos;
    bool filterDungeons = false;
    bool filterTemples = false;
    bool filterHomes = false;
    bool filterTowns = false;
    bool teleportationTravel = false;
    std::optional<TravelMapPlace> gotoPlace;
    std::shared_ptr<KorvanmereTravelPopUp> popUp;
    std::map<std::string, std::shared_ptr<Texture2D>> regionTextures;
    std::map<int32_t, std::shared_ptr<Texture2D>> importedOverlays;
    std::vector<uint8_t> regionPickerBitmap;
    int32_t regionPickerWidth = 0;
    int32_t regionPickerHeight = 0;
    std::array<Color32, 14> locationPixelColors{};
    Color32 identifyFlashColor{0, 0, 0, 255};
    Color32 dotOutlineColor{0, 0, 0, 128};
    static constexpr std::array<Vector2, 4> outlineDisplacements{Vector2(-0.5f, 0.0f), Vector2(0.0f, -0.5f),
                                                                 Vector2(0.0f, 0.5f), Vector2(0.5f, 0.0f)};
    TravelMapOverlays::Buffer identifyPixelBuffer, locationDotsPixelBuffer, locationDotsOutlinePixelBuffer;
    std::shared_ptr<Texture2D> identifyTexture, locationDotsTexture, locationDotsOutlineTexture;
    int32_t lastQueryLocationIndex = -1;
    std::string lastQueryLocationName;
    std::string distanceRegionName;
    std::unique_ptr<IDistance> distance;
    std::map<std::string, int32_t> localizedMapNameLookup;
    int32_t toggleClosedBinding = 0;
    bool outlinesOn = false;

    // --- elements ---
    std::shared_ptr<TextLabel> regionLabel;
    std::shared_ptr<Button> exitButton, findButton, atButton;
    std::shared_ptr<Button> dungeonsFilterButton, templesFilterButton, homesFilterButton, townsFilterButton;
    std::shared_ptr<Button> horizontalArrowButton, verticalArrowButton;
    std::shared_ptr<Panel> regionTextureOverlayPanel, locationDotsOverlayPanel, identifyOverlayPanel, borderPanel;
    std::array<std::shared_ptr<Panel>, 4> locationDotsOutlineOverlayPanels;
    std::shared_ptr<Texture2D> findButtonTexture, atButtonTexture;
    std::array<std::shared_ptr<Texture2D>, 4> filterOnTextures, filterOffTextures;
    std::shared_ptr<Texture2D> upArrowTexture, downArrowTexture, leftArrowTexture, rightArrowTexture;

private:
    // The open region's discovered-or-not locations by map pixel id.
    std::unordered_map<int32_t, MapSummary> locationIndex;
    int32_t locationIndexRegion = -1;
    TravelMapOverlays::Buffer uploadedDots, uploadedOutline, uploadedIdentify;
    int32_t dotsUploads = 0;
    std::optional<Vector2> pointerOverride;
    bool setupFailed = false;
};

} // namespace km
