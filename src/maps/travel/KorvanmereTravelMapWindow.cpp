#include "maps/travel/KorvanmereTravelMapWindow.h"

#include "classic_data/images/KMPalette.h"
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WorldMapServices.h"
#include "classic_data/images/KMBitmap.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "maps/travel/EditDistance.h"
#include "maps/travel/KorvanmereTeleportPopUp.h"
#include "maps/travel/KorvanmereTravelPopUp.h"
#include "maps/travel/TravelMapConsoleCommands.h"
#include "maps/travel/TravelTimeCalculator.h"
#include "player/InputManager.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/format.h>

namespace km {

bool KorvanmereTravelMapWindow::revealUndiscoveredLocations = false;

namespace {

const Rect mapAreaRect(0, 12, 320, 160);
const Rect exitButtonRect(278, 175, 39, 22);
const Rect findButtonRect(3, 175, 45, 11);
const Rect atButtonRect(3, 186, 45, 11);
const std::array<Rect, 4> filterButtonRects{Rect(50, 175, 99, 11), Rect(50, 186, 99, 11), Rect(149, 175, 80, 11),
                                            Rect(149, 186, 80, 11)};
const std::array<Rect, 4> filterPictureRects{Rect(0, 0, 99, 11), Rect(0, 11, 99, 11), Rect(99, 0, 80, 11),
                                             Rect(99, 11, 80, 11)};
const std::array<const char*, 4> filterButtonNames{"dungeonsFilterButton", "templesFilterButton", "homesFilterButton",
                                                   "townsFilterButton"};
const Rect horizontalArrowRect(231, 176, 22, 20);
const Rect verticalArrowRect(254, 176, 22, 20);

// Palette entries of the 14 dot colours and of the flash.
constexpr std::array<int32_t, 14> dotPaletteEntries{237, 240, 243, 246, 0, 53, 51, 55, 96, 101, 39, 33, 35, 37};
constexpr int32_t flashPaletteEntry = 244;

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

} // namespace

KorvanmereTravelMapWindow::KorvanmereTravelMapWindow(IUserInterfaceManager* manager) : KorvanmerePopupWindow(manager)
{
    SetAllowCancel(false);
    try
    {
        TravelMapConsoleCommands::RegisterCommands();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Error Registering Travelmap Console commands: {0}", error.what()));
    }
}

KorvanmereTravelMapWindow::~KorvanmereTravelMapWindow() = default;

const std::map<std::string, KMPosition>& KorvanmereTravelMapWindow::OffsetLookup()
{
    static const std::map<std::string, KMPosition> table{
        {"FMAPAI00.IMG", {212, 340}}, {"FMAPBI00.IMG", {322, 340}}, {"FMAPAI01.IMG", {583, 279}},
        {"FMAPBI01.IMG", {680, 279}}, {"FMAPCI01.IMG", {583, 340}}, {"FMAPDI01.IMG", {680, 340}},
        {"FMAP0I05.IMG", {381, 4}},   {"FMAP0I09.IMG", {525, 114}}, {"FMAP0I11.IMG", {437, 340}},
        {"FMAPAI16.IMG", {578, 0}},   {"FMAPBI16.IMG", {680, 0}},   {"FMAPCI16.IMG", {578, 52}},
        {"FMAPDI16.IMG", {680, 52}},  {"FMAP0I17.IMG", {39, 106}},  {"FMAP0I18.IMG", {20, 29}},
        {"FMAP0I19.IMG", {80, 123}},  {"FMAP0I20.IMG", {217, 293}}, {"FMAP0I21.IMG", {263, 79}},
        {"FMAP0I22.IMG", {548, 219}}, {"FMAP0I23.IMG", {680, 146}}, {"FMAP0I26.IMG", {680, 80}},
        {"FMAP0I32.IMG", {41, 0}},    {"FMAP0I33.IMG", {660, 101}}, {"FMAP0I34.IMG", {578, 40}},
        {"FMAP0I35.IMG", {525, 3}},   {"FMAP0I36.IMG", {440, 40}},  {"FMAP0I37.IMG", {448, 0}},
        {"FMAP0I38.IMG", {366, 0}},   {"FMAP0I39.IMG", {300, 8}},   {"FMAP0I40.IMG", {202, 0}},
        {"FMAP0I41.IMG", {223, 6}},   {"FMAP0I42.IMG", {148, 76}},  {"FMAP0I43.IMG", {15, 340}},
        {"FMAP0I44.IMG", {61, 340}},  {"FMAP0I45.IMG", {86, 338}},  {"FMAP0I46.IMG", {132, 340}},
        {"FMAP0I47.IMG", {344, 309}}, {"FMAP0I48.IMG", {381, 251}}, {"FMAP0I49.IMG", {553, 255}},
        {"FMAP0I50.IMG", {661, 217}}, {"FMAP0I51.IMG", {672, 275}}, {"FMAP0I52.IMG", {680, 256}},
        {"FMAP0I53.IMG", {680, 340}}, {"FMAP0I54.IMG", {491, 340}}, {"FMAP0I55.IMG", {293, 340}},
        {"FMAP0I56.IMG", {263, 340}}, {"FMAP0I57.IMG", {680, 157}}, {"FMAP0I58.IMG", {17, 53}},
        {"FMAP0I59.IMG", {0, 0}},     {"FMAP0I60.IMG", {107, 11}},  {"FMAP0I61.IMG", {255, 275}},
    };
    return table;
}

std::vector<std::string> KorvanmereTravelMapWindow::GetRegionMapNames(int32_t region)
{
    if (region == 0)
        return {"FMAPAI00.IMG", "FMAPBI00.IMG"};
    if (region == 1 || region == 16)
    {
        const std::string number = fmt::format("{0:02}", region);
        return {"FMAPAI" + number + ".IMG", "FMAPBI" + number + ".IMG", "FMAPCI" + number + ".IMG",
                "FMAPDI" + number + ".IMG"};
    }
    return {fmt::format("FMAP0I{0:02}.IMG", region)};
}

int32_t KorvanmereTravelMapWindow::GetPlayerRegion()
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader())
        return -1;
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    if (!reader->IsReady())
        return -1;
    const KMPosition pos = TravelTimeCalculator::GetPlayerTravelPosition();
    const int32_t region = reader->MapFileReader().GetPoliticIndex(pos.X, pos.Y) - 128;
    if (region < 0 || region >= reader->MapFileReader().RegionCount())
        return -1;
    return region;
}

int32_t KorvanmereTravelMapWindow::PoliticIndex(int32_t x, int32_t y) const
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader())
        return -1;
    if (x < 0 || y < 0 || x >= MapsFile::MaxMapPixelX || y >= MapsFile::MaxMapPixelY)
        return -1;
    return KorvanmereCore::Instance()->ContentReader()->MapFileReader().GetPoliticIndex(x, y);
}

int32_t KorvanmereTravelMapWindow::RegionCount() const
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader())
        return 0;
    return KorvanmereCore::Instance()->ContentReader()->MapFileReader().RegionCount();
}

bool KorvanmereTravelMapWindow::MapHasLocation(int32_t x, int32_t y, MapSummary& summary)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader())
        return false;
    if (x < 0 || y < 0 || x >= MapsFile::MaxMapPixelX || y >= MapsFile::MaxMapPixelY)
        return false;
    return KorvanmereCore::Instance()->ContentReader()->HasLocation(x, y, summary);
}

std::string KorvanmereTravelMapWindow::LocalizedRegionName(int32_t region) const
{
    if (region < 0)
        return {};
    if (TextManager::HasInstance())
        return TextManager::Instance()->GetLocalizedRegionName(region);
    return MapsFile::RegionNames()[static_cast<size_t>(region) % MapsFile::StaticRegionCount];
}

const std::string& KorvanmereTravelMapWindow::RegionLabelText() const
{
    static const std::string empty;
    return regionLabel ? regionLabel->Text() : empty;
}

Button* KorvanmereTravelMapWindow::FilterButton(int32_t index) const
{
    const std::array<Button*, 4> buttons{dungeonsFilterButton.get(), templesFilterButton.get(),
                                         homesFilterButton.get(), townsFilterButton.get()};
    return index >= 0 && index < 4 ? buttons[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<IUserInterfaceWindow> KorvanmereTravelMapWindow::TopWindowShared()
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    return ui ? ui->UserInterfaceManager().TopWindowPtr() : nullptr;
}

std::shared_ptr<IUserInterfaceWindow> KorvanmereTravelMapWindow::Self()
{
    const std::weak_ptr<KorvanmereTravelMapWindow> weak = weak_from_this();
    return weak.lock();
}

// ------------------------------------------------------------ set-up

void KorvanmereTravelMapWindow::Setup()
{
    try
    {
        SetupMap();
    }
    catch (const std::exception&)
    {
        setupFailed = true;
        throw;
    }
}

void KorvanmereTravelMapWindow::SetupMap()
{
    NativePanel()->Components().Clear();
    ParentPanel()->SetBackgroundColor(Color::black());
    KMPalette palette;
    const std::string vessa = KorvanmereCore::Instance()->Vessa2Path();
    if (!palette.Load((std::filesystem::path(vessa) / colorPaletteColName).string()))
        throw std::runtime_error("KorvanmereTravelMap: Could not load color palette.");
    for (size_t i = 0; i < dotPaletteEntries.size(); ++i)
    {
        const int32_t entry = dotPaletteEntries[i];
        locationPixelColors[i] = Color32(palette.GetRed(entry), palette.GetGreen(entry), palette.GetBlue(entry), 255);
    }
    identifyFlashColor = Color32(palette.GetRed(flashPaletteEntry), palette.GetGreen(flashPaletteEntry),
                                 palette.GetBlue(flashPaletteEntry), 255);

    const std::shared_ptr<KMBitmap> picker = KorvanmereUI::GetImgBitmap(regionPickerImgName);
    if (!picker || picker->Data.empty())
        throw std::runtime_error(fmt::format("KorvanmereTravelMap: Could not load {0}.", regionPickerImgName));
    regionPickerBitmap = picker->Data;
    regionPickerWidth = picker->Width;
    regionPickerHeight = picker->Height;

    const std::shared_ptr<Texture2D> overview = ImageReader::GetTexture(overworldImgName);
    if (!overview)
        throw std::runtime_error(fmt::format("KorvanmereTravelMap: Could not load {0}.", overworldImgName));

    regionLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 2), "", NativePanel());
    regionLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    NativePanel()->OnMouseUp.AddHandler([this](BaseScreenComponent* sender, Vector2 position) {
        ClickHandler(sender, position);
    });
    LoadButtonTextures();
    SetupButtons();
    UpdateSearchButtons();

    regionTextureOverlayPanel = KorvanmereUI::AddPanel(mapAreaRect, NativePanel());
    regionTextureOverlayPanel->SetEnabled(false);
    outlinesOn = KorvanmereCore::Settings().TravelMapLocationsOutline();
    if (outlinesOn)
    {
        const float nativeScale = NativePanel()->LocalScale().x > 0.0f ? NativePanel()->LocalScale().x : 1.0f;
        for (size_t i = 0; i < outlineDisplacements.size(); ++i)
        {
            const Vector2 d = outlineDisplacements[i] / nativeScale;
            locationDotsOutlineOverlayPanels[i] = KorvanmereUI::AddPanel(
                Rect(mapAreaRect.x + d.x, mapAreaRect.y + d.y, mapAreaRect.width, mapAreaRect.height), NativePanel());
            locationDotsOutlineOverlayPanels[i]->SetEnabled(false);
        }
    }
    locationDotsOverlayPanel = KorvanmereUI::AddPanel(mapAreaRect, NativePanel());
    locationDotsOverlayPanel->SetEnabled(false);
    identifyOverlayPanel = KorvanmereUI::AddPanel(mapAreaRect, NativePanel());
    identifyOverlayPanel->SetEnabled(false);
    borderPanel = KorvanmereUI::AddPanel(mapAreaRect, NativePanel());
    borderPanel->SetBackgroundTexture(ImageReader::GetTexture(regionBorderImgName, 0, 0, true));
    borderPanel->SetEnabled(false);

    NativePanel()->SetBackgroundTexture(overview);
    const TravelMapOverlays::Buffer clear(TravelMapOverlays::pixelCount, Color32(0, 0, 0, 0));
    identifyPixelBuffer = locationDotsPixelBuffer = locationDotsOutlinePixelBuffer = clear;
    identifyTexture = ImageReader::GetTexture(clear, TravelMapOverlays::width, TravelMapOverlays::height);
    locationDotsTexture = ImageReader::GetTexture(clear, TravelMapOverlays::width, TravelMapOverlays::height);
    locationDotsOutlineTexture = ImageReader::GetTexture(clear, TravelMapOverlays::width, TravelMapOverlays::height);
    for (auto* texture : {&identifyTexture, &locationDotsTexture, &locationDotsOutlineTexture})
        if (*texture)
            (*texture)->SetFilterMode(FilterMode::Point);
    uploadedDots = uploadedOutline = uploadedIdentify = clear;
    identifyOverlayPanel->SetBackgroundTexture(identifyTexture);
    locationDotsOverlayPanel->SetBackgroundTexture(locationDotsTexture);
    for (auto& panel : locationDotsOutlineOverlayPanels)
        if (panel)
            panel->SetBackgroundTexture(locationDotsOutlineTexture);

    selectedRegionMapNames = GetRegionMapNames(std::max(0, GetPlayerRegion()));
    StartIdentify();
    UpdateIdentifyTextureForPlayerRegion();
}

void KorvanmereTravelMapWindow::LoadButtonTextures()
{
    const std::shared_ptr<Texture2D> findAt = ImageReader::GetTexture(findAtButtonImgName);
    findButtonTexture = ImageReader::GetSubTexture(findAt, Rect(0, 0, 45, 11), KMSize(45, 22));
    atButtonTexture = ImageReader::GetSubTexture(findAt, Rect(0, 11, 45, 11), KMSize(45, 22));
    const std::shared_ptr<Texture2D> off = ImageReader::GetTexture(locationFilterButtonEnabledImgName);
    const std::shared_ptr<Texture2D> on = ImageReader::GetTexture(locationFilterButtonDisabledImgName);
    for (size_t i = 0; i < 4; ++i)
    {
        filterOffTextures[i] = ImageReader::GetSubTexture(off, filterPictureRects[i], KMSize(179, 22));
        filterOnTextures[i] = ImageReader::GetSubTexture(on, filterPictureRects[i], KMSize(179, 22));
    }
    downArrowTexture = ImageReader::GetTexture(downArrowImgName);
    upArrowTexture = ImageReader::GetTexture(upArrowImgName);
    rightArrowTexture = ImageReader::GetTexture(rightArrowImgName);
    leftArrowTexture = ImageReader::GetTexture(leftArrowImgName);
}

void KorvanmereTravelMapWindow::SetupButtons()
{
    exitButton = KorvanmereUI::AddButton(exitButtonRect, NativePanel());
    exitButton->OnMouseClick.AddHandler([this](BaseScreenComponent* s, Vector2 p) { ExitButtonClickHandler(s, p); });
    findButton = KorvanmereUI::AddButton(findButtonRect, NativePanel());
    findButton->SetBackgroundTexture(findButtonTexture);
    findButton->OnMouseClick.AddHandler([this](BaseScreenComponent* s, Vector2 p) { FindlocationButtonClickHandler(s, p); });
    atButton = KorvanmereUI::AddButton(atButtonRect, NativePanel());
    atButton->SetBackgroundTexture(atButtonTexture);
    atButton->OnMouseClick.AddHandler([this](BaseScreenComponent* s, Vector2 p) { AtButtonClickHandler(s, p); });
    std::array<std::shared_ptr<Button>*, 4> filters{&dungeonsFilterButton, &templesFilterButton, &homesFilterButton,
                                                    &townsFilterButton};
    for (size_t i = 0; i < 4; ++i)
    {
        *filters[i] = KorvanmereUI::AddButton(filterButtonRects[i], NativePanel());
        (*filters[i])->SetName(filterButtonNames[i]);
        (*filters[i])->OnMouseClick.AddHandler([this](BaseScreenComponent* s, Vector2 p) { FilterButtonClickHandler(s, p); });
    }
    horizontalArrowButton = KorvanmereUI::AddButton(horizontalArrowRect, NativePanel());
    horizontalArrowButton->SetName("horizontalArrowButton");
    horizontalArrowButton->SetEnabled(false);
    horizontalArrowButton->OnMouseClick.AddHandler(
        [this](BaseScreenComponent* s, Vector2 p) { ArrowButtonClickHandler(s, p); });
    verticalArrowButton = KorvanmereUI::AddButton(verticalArrowRect, NativePanel());
    verticalArrowButton->SetName("verticalArrowButton");
    verticalArrowButton->SetEnabled(false);
    verticalArrowButton->OnMouseClick.AddHandler([this](BaseScreenComponent* s, Vector2 p) { ArrowButtonClickHandler(s, p); });
    findButton->SetEnabled(false);
}

// ------------------------------------------------------------ push, pop, update

void KorvanmereTravelMapWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::TravelMap);
    if (IsSetup())
    {
        StartIdentify();
        UpdateIdentifyTextureForPlayerRegion();
        CloseRegionPanel();
    }
}

void KorvanmereTravelMapWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    gotoPlace.reset();
    teleportationTravel = false;
    findingLocation = false;
    distanceRegionName.clear();
    distance.reset();
}

Vector2 KorvanmereTravelMapWindow::PointerPosition() const
{
    if (pointerOverride)
        return *pointerOverride;
    return NativePanel() ? NativePanel()->ScaledMousePosition() : Vector2();
}

KMPosition KorvanmereTravelMapWindow::ShownImageOffset() const
{
    if (selectedRegionMapNames.empty() || mapIndex < 0 || mapIndex >= static_cast<int32_t>(selectedRegionMapNames.size()))
        return {};
    const auto found = OffsetLookup().find(selectedRegionMapNames[static_cast<size_t>(mapIndex)]);
    return found == OffsetLookup().end() ? KMPosition() : found->second;
}

Vector2 KorvanmereTravelMapWindow::GetCoordinates() const
{
    const Vector2 pointer = lastMousePos - Vector2(mapAreaRect.x, mapAreaRect.y);
    return TravelMapOverlays::GetCoordinates(ShownImageOffset(), pointer, zoom, zoomOffset);
}

void KorvanmereTravelMapWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (setupFailed)
    {
        setupFailed = false;
        CloseWindow();
        return;
    }
    if (!IsSetup())
        return;

    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    if (input && ((toggleClosedBinding != 0 && input->GetKeyUp(toggleClosedBinding, true)) || input->GetBackButtonUp()))
    {
        if (RegionSelected())
            CloseRegionPanel();
        else
            CloseWindow();
        return;
    }

    const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
    const Vector2 pointer = PointerPosition();
    if ((pointer - lastMousePos).sqrMagnitude() >= 1e-10f)
    {
        lastMousePos = pointer;
        if (RegionSelected())
            UpdateMouseOverLocation();
        else
            UpdateMouseOverRegion();
    }
    UpdateRegionLabel();

    if (RegionSelected())
    {
        if (Input::GetMouseButtonUp(1))
        {
            zoomPosition = pointer;
            zoom = !zoom;
            ZoomMapTextures();
        }
        else if ((Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) && zoom &&
                 NativePanel()->MouseOverComponent())
        {
            zoomPosition = pointer;
            ZoomMapTextures();
        }
        if (KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::TravelMapList).IsUpWith(modifiers))
        {
            if (currentKMRegion.LocationCount == 0)
                return;
            std::vector<std::string> names = GetCurrentRegionLocalizedMapNames();
            std::sort(names.begin(), names.end(), NameOrder{});
            ShowLocationPicker(names, true);
        }
        else if (KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::TravelMapFind).IsUpWith(modifiers))
        {
            FindlocationButtonClickHandler(findButton.get(), Vector2());
        }
    }
    else if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) && identifying)
    {
        OpenRegionPanel(GetPlayerRegion());
    }

    identifyOverlayPanel->SetEnabled(identifying && identifyState);
    if (identifying)
        AnimateIdentify();

    if (gotoPlace)
    {
        const TravelMapPlace place = *gotoPlace;
        gotoPlace.reset();
        const std::string name = TextManager::HasInstance()
                                     ? TextManager::Instance()->GetLocalizedLocationName(place.mapId, place.locationName)
                                     : place.locationName;
        const int32_t region = MapsFile::PatchRegionIndex(place.regionIndex, place.regionName);
        mouseOverRegion = region;
        OpenRegionPanel(region);
        UpdateRegionLabel();
        HandleLocationFindEvent(nullptr, name);
    }
}

void KorvanmereTravelMapWindow::CloseTravelWindows(bool forceClose)
{
    if (!RegionSelected() || forceClose)
        CloseWindow();
    else
        CloseRegionPanel();
}

// ------------------------------------------------------------ pointer

void KorvanmereTravelMapWindow::UpdateMouseOverRegion()
{
    mouseOverRegion = -1;
    int32_t x = static_cast<int32_t>(lastMousePos.x);
    int32_t y = static_cast<int32_t>(lastMousePos.y);
    if (zoom)
    {
        const Vector2 c = GetCoordinates();
        x = static_cast<int32_t>(c.x);
        y = static_cast<int32_t>(c.y);
    }
    if (x < 0 || y < 0 || x >= regionPickerWidth)
        return;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(regionPickerWidth) * static_cast<size_t>(y);
    if (index >= regionPickerBitmap.size())
        return;
    const int32_t value = regionPickerBitmap[index];
    if (value >= 128 && value - 128 < RegionCount())
        mouseOverRegion = value - 128;
}

void KorvanmereTravelMapWindow::UpdateMouseOverLocation()
{
    if (!RegionSelected() || (identifying && findingLocation) || uiManager == nullptr ||
        uiManager->TopWindow() != this)
        return;
    locationSelected = false;
    mouseOverRegion = selectedRegion;
    const float mapHeight = regionTextureOverlayPanel ? regionTextureOverlayPanel->Size().y : 160.0f;
    if (lastMousePos.x < 0 || lastMousePos.x > 320 || lastMousePos.y < regionPanelOffset ||
        lastMousePos.y > regionPanelOffset + mapHeight)
        return;
    const float s = GetRegionMapScale(selectedRegion);
    const Vector2 c = GetCoordinates();
    const int32_t count = RegionCount();
    for (int32_t dx = -1; dx <= 1; ++dx)
    {
        for (int32_t dy = -1; dy <= 1; ++dy)
        {
            const int32_t px = static_cast<int32_t>((c.x + static_cast<float>(dx)) / s);
            const int32_t py = static_cast<int32_t>((c.y + static_cast<float>(dy)) / s);
            const KMPosition pixel = TravelMapOverlays::PointerPixelOfRegion(selectedRegion, px, py);
            const int32_t r = PoliticIndex(pixel.X, pixel.Y) - 128;
            if (r != selectedRegion && r >= 0 && r < count)
            {
                mouseOverRegion = r;
                return;
            }
            MapSummary summary;
            if (!MapHasLocation(pixel.X, pixel.Y, summary))
                continue;
            locationSummary = summary;
            if (summary.MapIndex >= 0 && summary.MapIndex < static_cast<int32_t>(currentKMRegion.MapNames.size()) &&
                GetPixelColorIndex(summary.LocationType) != -1 && checkLocationDiscovered(summary))
                locationSelected = true;
        }
    }
}

void KorvanmereTravelMapWindow::UpdateRegionLabel()
{
    if (!regionLabel)
        return;
    if (!RegionSelected())
        regionLabel->SetText(LocalizedRegionName(mouseOverRegion));
    else if (locationSelected)
        regionLabel->SetText(fmt::format("{0} : {1}", LocalizedRegionName(mouseOverRegion),
                                         GetLocationNameInCurrentRegion(locationSummary.MapIndex, true)));
    else if (MouseOverOtherRegion() && mouseOverRegion != -1)
    {
        std::string format = "Switch to {0}";
        if (TextManager::HasInstance())
            format = TextManager::Instance()->GetLocalizedText("switchToRegion", TextCollections::Internal, false);
        std::string text;
        try
        {
            text = fmt::format(fmt::runtime(format), LocalizedRegionName(mouseOverRegion));
        }
        catch (const fmt::format_error&)
        {
            text = format;
        }
        regionLabel->SetText(text);
    }
    else
        regionLabel->SetText(LocalizedRegionName(selectedRegion));
}

std::string KorvanmereTravelMapWindow::GetLocationNameInCurrentRegion(int32_t locationIndex, bool cacheName)
{
    if (currentKMRegionIndex == -1)
        return {};
    if (cacheName && locationIndex == lastQueryLocationIndex)
        return lastQueryLocationName;
    if (TextManager::HasInstance())
    {
        const std::string localized = TextManager::Instance()->GetLocalizedLocationName(locationSummary.MapID, "");
        if (!localized.empty())
            return localized;
    }
    KMLocation replacement;
    if (WorldMapServices::GetKMLocationReplacementData &&
        WorldMapServices::GetKMLocationReplacementData(currentKMRegionIndex, locationIndex, replacement))
    {
        lastQueryLocationIndex = locationIndex;
        lastQueryLocationName = replacement.Name;
        return replacement.Name;
    }
    if (locationSummary.MapIndex >= 0 && locationSummary.MapIndex < static_cast<int32_t>(currentKMRegion.MapNames.size()))
        return currentKMRegion.MapNames[static_cast<size_t>(locationSummary.MapIndex)];
    return {};
}

// ------------------------------------------------------------ regions

void KorvanmereTravelMapWindow::OpenRegionPanel(int32_t region)
{
    PlayClick();
    const std::vector<std::string> names = region >= 0 ? GetRegionMapNames(region) : std::vector<std::string>{};
    if (names.empty())
        return;
    // A region whose pictures have no place on the world map cannot be opened.
    for (const std::string& name : names)
    {
        if (!OffsetLookup().contains(name))
        {
            static std::set<int32_t> logged;
            if (logged.insert(region).second)
                Log::Warning(fmt::format("Travel map: region {0} has no map picture offset for {1}", region, name));
            return;
        }
    }
    if (!ImageReader::GetTexture(names.front()))
    {
        static std::set<int32_t> missing;
        if (missing.insert(region).second)
            Log::Warning(fmt::format("Travel map: region {0} has no map picture {1}", region, names.front()));
        return;
    }
    selectedRegionMapNames = names;
    mapIndex = 0;
    selectedRegion = region;
    regionTextureOverlayPanel->SetEnabled(true);
    for (auto& panel : locationDotsOutlineOverlayPanels)
        if (panel)
            panel->SetEnabled(true);
    locationDotsOverlayPanel->SetEnabled(true);
    findButton->SetEnabled(true);
    findingLocation = false;
    if (KorvanmereCore::Instance()->ContentReader())
    {
        currentKMRegion = KorvanmereCore::Instance()->ContentReader()->MapFileReader().GetRegion(region);
        currentKMRegionIndex = region;
    }
    lastQueryLocationIndex = -1;
    SetupArrowButtons();
    UpdateMapTextures();
    UpdateBorder();
    StartIdentify();
    UpdateCrosshair();
}

void KorvanmereTravelMapWindow::CloseRegionPanel()
{
    mouseOverRegion = selectedRegion = -1;
    locationSelected = false;
    mapIndex = 0;
    if (regionTextureOverlayPanel)
        regionTextureOverlayPanel->SetEnabled(false);
    for (auto& panel : locationDotsOutlineOverlayPanels)
        if (panel)
            panel->SetEnabled(false);
    if (locationDotsOverlayPanel)
        locationDotsOverlayPanel->SetEnabled(false);
    if (horizontalArrowButton)
    {
        horizontalArrowButton->SetEnabled(false);
        verticalArrowButton->SetEnabled(false);
        findButton->SetEnabled(false);
    }
    zoom = false;
    ZoomMapTextures();
    StartIdentify();
    UpdateIdentifyTextureForPlayerRegion();
    // The title names the region under the pointer at once, never a place
    // of the closed region (a question shown over the map keeps it as it is).
    UpdateMouseOverRegion();
    UpdateRegionLabel();
}

void KorvanmereTravelMapWindow::SetupArrowButtons()
{
    const size_t count = selectedRegionMapNames.size();
    verticalArrowButton->SetEnabled(count > 2);
    verticalArrowButton->SetBackgroundTexture(mapIndex < 2 ? downArrowTexture : upArrowTexture);
    horizontalArrowButton->SetEnabled(count > 1);
    horizontalArrowButton->SetBackgroundTexture(mapIndex % 2 == 1 ? leftArrowTexture : rightArrowTexture);
}

void KorvanmereTravelMapWindow::ArrowButtonClickHandler(BaseScreenComponent* sender, Vector2)
{
    if (!RegionSelected() || !HasMultipleMaps() || !sender)
        return;
    if (sender->Name() == "horizontalArrowButton")
        mapIndex += mapIndex % 2 == 1 ? -1 : 1;
    else if (sender->Name() == "verticalArrowButton" && HasVerticalMaps())
        mapIndex += mapIndex < 2 ? 2 : -2;
    else
        return;
    SetupArrowButtons();
    UpdateMapTextures();
    UpdateCrosshair();
}

void KorvanmereTravelMapWindow::FilterButtonClickHandler(BaseScreenComponent* sender, Vector2)
{
    if (!sender)
        return;
    const std::string& name = sender->Name();
    if (name == "dungeonsFilterButton")
        filterDungeons = !filterDungeons;
    else if (name == "templesFilterButton")
        filterTemples = !filterTemples;
    else if (name == "homesFilterButton")
        filterHomes = !filterHomes;
    else if (name == "townsFilterButton")
        filterTowns = !filterTowns;
    else
        return;
    UpdateSearchButtons();
    UpdateMapLocationDotsTexture();
}

void KorvanmereTravelMapWindow::UpdateSearchButtons()
{
    const std::array<bool, 4> on{filterDungeons, filterTemples, filterHomes, filterTowns};
    for (int32_t i = 0; i < 4; ++i)
        if (Button* button = FilterButton(i))
            button->SetBackgroundTexture(on[static_cast<size_t>(i)] ? filterOnTextures[static_cast<size_t>(i)]
                                                                     : filterOffTextures[static_cast<size_t>(i)]);
}

int32_t KorvanmereTravelMapWindow::GetPixelColorIndex(KMRegion::LocationTypes type)
{
    using T = KMRegion::LocationTypes;
    switch (type)
    {
    case T::DungeonLabyrinth: return filterDungeons ? -1 : 0;
    case T::DungeonKeep: return filterDungeons ? -1 : 1;
    case T::DungeonRuin: return filterDungeons ? -1 : 2;
    case T::Graveyard: return filterDungeons ? -1 : 3;
    case T::Coven: return filterDungeons ? -1 : 4;
    case T::HomeFarms: return filterHomes ? -1 : 5;
    case T::HomeWealthy: return filterHomes ? -1 : 6;
    case T::HomePoor: return filterHomes ? -1 : 7;
    case T::ReligionTemple: return filterTemples ? -1 : 8;
    case T::ReligionCult: return filterTemples ? -1 : 9;
    case T::Tavern: return filterTowns ? -1 : 10;
    case T::TownCity: return filterTowns ? -1 : 11;
    case T::TownHamlet: return filterTowns ? -1 : 12;
    case T::TownVillage: return filterTowns ? -1 : 13;
    default: return -1;
    }
}

float KorvanmereTravelMapWindow::GetRegionMapScale(int32_t region) { return region == bellonyIndex ? 4.0f : 1.0f; }

bool KorvanmereTravelMapWindow::checkLocationDiscovered(const MapSummary& summary)
{
    if (revealUndiscoveredLocations)
        return true;
    KMLocation replacement;
    if (WorldMapServices::GetKMLocationReplacementData &&
        WorldMapServices::GetKMLocationReplacementData(summary.RegionIndex, summary.MapIndex, replacement))
    {
        if (replacement.MapTableData.Discovered)
            return true;
    }
    else if (summary.Discovered)
    {
        return true;
    }
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    return gps && gps->HasDiscoveredLocation(summary.ID);
}

// ------------------------------------------------------------ clicks

void KorvanmereTravelMapWindow::ClickHandler(BaseScreenComponent*, Vector2 position)
{
    if (position.x < 0)
        return;
    const float y = position.y - regionPanelOffset;
    if (y < 0 || position.x > 320 || y > 160)
        return;
    if (!RegionSelected())
    {
        if (mouseOverRegion != -1)
            OpenRegionPanel(mouseOverRegion);
        return;
    }
    if (locationSelected)
    {
        if (FindingLocation())
        {
            CreateConfirmationPopUp();
            identifyState = identifying = false;
            identifyLastChangeTime = 0;
            identifyChanges = 0;
        }
        else
        {
            CreatePopUpWindow();
        }
    }
    else if (MouseOverOtherRegion() && mouseOverRegion != -1)
    {
        OpenRegionPanel(mouseOverRegion);
    }
}

void KorvanmereTravelMapWindow::ExitButtonClickHandler(BaseScreenComponent*, Vector2)
{
    PlayClick();
    if (RegionSelected())
        CloseRegionPanel();
    else
        CloseWindow();
}

void KorvanmereTravelMapWindow::AtButtonClickHandler(BaseScreenComponent*, Vector2)
{
    findingLocation = false;
    StartIdentify();
    UpdateCrosshair();
}

void KorvanmereTravelMapWindow::CreateConfirmationPopUp()
{
    if (!locationSelected)
        return;
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    std::vector<TextFile::Token> tokens;
    if (provider)
        if (auto found = provider->GetRSCTokens(31))
            tokens = *found;
    std::string name = TextManager::HasInstance()
                           ? TextManager::Instance()->GetLocalizedLocationName(locationSummary.MapID, "")
                           : std::string();
    if (name.empty())
        name = GetLocationNameInCurrentRegion(locationSummary.MapIndex, false);
    if (tokens.size() > 2)
    {
        std::string& text = tokens[2].text;
        const size_t at = text.find("%tcn");
        if (at != std::string::npos)
            text.replace(at, 4, name);
    }
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo, tokens,
                                                      TopWindowShared());
    box->OnButtonClick().AddHandler(
        [this](KorvanmereMessageBox* sender, MessageBoxButtons button) { ConfirmTravelPopupButtonClick(sender, button); });
    box->Show();
}

void KorvanmereTravelMapWindow::ConfirmTravelPopupButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    PlayClick();
    if (sender)
        sender->CloseWindow();
    if (button == MessageBoxButtons::Yes)
        CreatePopUpWindow();
    else
        StopIdentify(true);
}

void KorvanmereTravelMapWindow::CreatePopUpWindow()
{
    const KMPosition pixel(locationSummary.ID % 1000, locationSummary.ID / 1000);
    std::shared_ptr<IUserInterfaceWindow> top = TopWindowShared();
    std::shared_ptr<IUserInterfaceWindow> self = Self();
    const UIWindowArgs args{std::any(uiManager), std::any(top), std::any(self)};
    if (teleportationTravel)
    {
        auto made = UIWindowFactory::GetInstanceWithArgs(UIWindowType::TeleportPopUp, args);
        auto teleport = std::dynamic_pointer_cast<KorvanmereTeleportPopUp>(made);
        if (!teleport)
            return;
        teleport->DestinationPos = pixel;
        teleport->DestinationName = GetLocationNameInCurrentRegion(locationSummary.MapIndex, false);
        uiManager->PushWindow(teleport);
        return;
    }
    if (!popUp)
        popUp = std::dynamic_pointer_cast<KorvanmereTravelPopUp>(
            UIWindowFactory::GetInstanceWithArgs(UIWindowType::TravelPopUp, args));
    if (!popUp)
        return;
    popUp->SetEndPos(pixel);
    uiManager->PushWindow(popUp);
}

// ------------------------------------------------------------ save data

TravelMapChoices KorvanmereTravelMapWindow::GetTravelMapSaveData() const
{
    TravelMapChoices data;
    data.filterDungeons = filterDungeons;
    data.filterTemples = filterTemples;
    data.filterHomes = filterHomes;
    data.filterTowns = filterTowns;
    if (popUp)
    {
        data.sleepInn = popUp->SleepModeInn();
        data.speedCautious = popUp->SpeedCautious();
        data.travelShip = popUp->TravelShip();
    }
    return data;
}

void KorvanmereTravelMapWindow::SetTravelMapFromSaveData(const std::optional<TravelMapChoices>& saved)
{
    const TravelMapChoices data = saved.value_or(TravelMapChoices{});
    filterDungeons = data.filterDungeons;
    filterTemples = data.filterTemples;
    filterHomes = data.filterHomes;
    filterTowns = data.filterTowns;
    if (!popUp && uiManager)
    {
        std::shared_ptr<IUserInterfaceWindow> self = Self();
        popUp = std::dynamic_pointer_cast<KorvanmereTravelPopUp>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::TravelPopUp, UIWindowArgs{std::any(uiManager), std::any(self), std::any(self)}));
    }
    if (popUp)
    {
        popUp->SetSleepModeInn(data.sleepInn);
        popUp->SetSpeedCautious(data.speedCautious);
        popUp->SetTravelShip(data.travelShip);
    }
    UpdateSearchButtons();
}

} // namespace km
