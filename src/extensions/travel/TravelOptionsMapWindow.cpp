/*
 * Extends the base travel map with path layers, a port filter, a marked location, teleport charges
 * and free choice of target coordinates. The constructor installs the replaceable hooks and
 * fetches path and discovery data, then Setup builds the buttons and enlarges the dot buffer when
 * roads are integrated. Toggles and marking change a field and then call
 * UpdateMapLocationDotsTexture, which draws the map anew from those fields. OnPush decides what
 * opening the map leads to, but a teleport charge waits for Update, when this window is on top.
 * Most extra behaviour depends on options of the mod instance, which may be absent.
 */
#include "extensions/travel/TravelOptionsMapWindow.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "extensions/travel/TravelOptionsPopUp.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/TextureReplacement.h"
#include "social/guilds/GuildManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

namespace km {
namespace {

// May be null, so callers test the result before they use it, or rely on a caller that did.
TravelOptionsMod* Travel() { return TravelOptionsMod::Instance(); }

std::shared_ptr<Texture2D> ModImage(const std::string& name)
{
    std::shared_ptr<Texture2D> texture;
    if (!TextureReplacement::TryImportImage(name, true, texture))
        return nullptr;
    return texture;
}

// Puts the argument into a localized pattern. If the pattern is malformed, the user sees it
// unformatted and no exception leaves this function.
std::string FormatKey(const std::string& key, const std::string& argument)
{
    const std::string pattern = TravelOptionsMod::Localize(key);
    try
    {
        return fmt::format(fmt::runtime(pattern), argument);
    }
    catch (const fmt::format_error&)
    {
        return pattern;
    }
}

} // namespace

const Color32 TravelOptionsMapWindow::roadColor(60, 60, 60, 255);
const Color32 TravelOptionsMapWindow::trackColor(160, 118, 74, 255);
const Color32 TravelOptionsMapWindow::riverColor(48, 79, 250, 255);
const Color32 TravelOptionsMapWindow::streamColor(48, 120, 230, 255);
// Shared by all instances of the window. Each array is read at x + 1000 * y, and a byte holds the
// directions of the paths on that pixel; an empty optional means that the kind has no data and is
// not drawn.
std::array<std::optional<std::vector<uint8_t>>, 4> TravelOptionsMapWindow::pathsData;

TravelOptionsMapWindow::TravelOptionsMapWindow(IUserInterfaceManager* manager) : KorvanmereTravelMapWindow(manager)
{
    // These members are hooks: the rest of the class asks, shows and pays through them, so a
    // replacement changes the behaviour without touching the callers.
    AskYesNo = [this](const std::string& text, std::function<void(bool)> answer) {
        auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo, text,
                                                          TopWindowShared());
        box->OnButtonClick().AddHandler([answer](KorvanmereMessageBox* sender, MessageBoxButtons button) {
            // The box is closed before the answer runs, because an answer may itself close this
            // window, as those in OfferResume and ChargeForTeleport do.
            if (sender)
                sender->CloseWindow();
            answer(button == MessageBoxButtons::Yes);
        });
        box->Show();
    };
    ShowTextRecord = [](int32_t record) {
        if (KorvanmereUI::Current())
            KorvanmereUI::MessageBox(record);
    };
    // -1 stands for no guild or no game. TeleportCharge treats it as one below rank 0.
    MagesGuildRank = [] {
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        GuildManager* guilds = game ? game->GuildManager() : nullptr;
        GuildManager::GuildPtr guild = guilds ? guilds->GetGuild(GuildManager::GuildGroups::MagesGuild) : nullptr;
        return guild ? guild->Rank() : -1;
    };
    // Without a player the amount is 0, so any charge above 0 is refused.
    GoldAmount = [] { return PlayerEntity::Current() ? PlayerEntity::Current()->GetGoldAmount() : 0; };
    DeductGold = [](int32_t amount) {
        if (PlayerEntity* player = PlayerEntity::Current())
            player->DeductGoldAmount(amount);
    };

    TravelOptionsMod* travel = Travel();
    if (!travel)
        return;
    if (travel->RoadsIntegration)
        for (int32_t kind : {path_roads, path_tracks})
            if (auto data = TravelPeers::GetPathData(kind))
                pathsData[static_cast<size_t>(kind)] = std::move(data);
    if (travel->WaterwaysEnabled)
    {
        for (int32_t kind : {path_rivers, path_streams})
            if (auto data = TravelPeers::GetPathData(kind))
                pathsData[static_cast<size_t>(kind)] = std::move(data);
        showPaths[path_rivers] = showPaths[path_streams] = true;
    }
    // Both sets start out empty, so until the peer answers, checkLocationDiscovered reveals
    // nothing through them.
    if (travel->UmbrasiteEnabled)
    {
        discoveredMapSummaries = TravelPeers::SummarySet{};
        revealedLocationTypes = TravelPeers::LocationTypeSet{};
        if (auto types = TravelPeers::GetRevealedLocationTypes())
            revealedLocationTypes = std::move(types);
    }
    onlyLargeDots = !travel->VariableSizeDots;
    Log::Message(fmt::format("Travel-options map: {0} ports, roads {1}", PortLocationIds().size(),
                             pathsData[path_roads] ? "on" : "off"));
}

TravelOptionsMapWindow::~TravelOptionsMapWindow() = default;

Button* TravelOptionsMapWindow::PathButton(int32_t kind) const
{
    // The array's order must match the numbers of the path kinds. The pointers stay owned by this
    // window, and a button that was not built comes back as null, as does an unknown kind.
    const std::array<Button*, 4> buttons{roadsButton.get(), tracksButton.get(), riversButton.get(),
                                         streamsButton.get()};
    return kind >= 0 && kind < 4 ? buttons[static_cast<size_t>(kind)] : nullptr;
}

void TravelOptionsMapWindow::SetDiscoveredSets(std::optional<TravelPeers::SummarySet> summaries,
                                               std::optional<TravelPeers::LocationTypeSet> types)
{
    // Replaces both sets, also with none. With Umbrasite enabled, the next redraw may overwrite
    // the summaries with the peer's answer, while the types stay as set here.
    discoveredMapSummaries = std::move(summaries);
    revealedLocationTypes = std::move(types);
}

// ------------------------------------------------------------ set-up

void TravelOptionsMapWindow::Setup()
{
    // The base goes first: the code below uses the native panel and the dots overlay panel without
    // testing them.
    KorvanmereTravelMapWindow::Setup();
    ApplyLocationColors();
    NativePanel()->OnMiddleMouseClick.AddHandler(
        [this](BaseScreenComponent* sender, Vector2 position) { MarkLocationHandler(sender, position); });
    TravelOptionsMod* travel = Travel();
    if (!travel)
        return;
    if (travel->ShipTravelPortsOnly)
        SetupPortsFilter();
    // The water layer hangs on this option too: without roads there are no water buttons and no
    // enlarged buffer.
    if (!travel->RoadsIntegration)
        return;
    SetupPathButtons();
    UpdatePathButtons();
    if (travel->WaterwaysEnabled)
    {
        SetupWaterButtons();
        UpdateWaterButtons();
    }
    // Paths are drawn five texels to a map pixel; the outline keeps the base's size.
    constexpr int32_t w = TravelMapOverlays::width * cellSize;
    constexpr int32_t h = TravelMapOverlays::height * cellSize;
    // The buffer, its copy and the texture must agree in size, since path drawing computes its
    // offsets for five texels per map pixel.
    locationDotsPixelBuffer.assign(static_cast<size_t>(w * h), Color32(0, 0, 0, 0));
    // Records what the new texture holds, as the state that UploadIfChanged later gets to compare
    // with.
    uploadedPathDots = locationDotsPixelBuffer;
    locationDotsTexture = ImageReader::GetTexture(locationDotsPixelBuffer, w, h);
    locationDotsOverlayPanel->SetBackgroundTexture(locationDotsTexture);
    // Set last, because from here on UpdateMapLocationDotsTexture draws at the enlarged size.
    enlargedDots = true;
}

void TravelOptionsMapWindow::ApplyLocationColors()
{
    // Also called from OnPush, so colours changed in the options show the next time the map opens.
    const TravelOptionsMod* travel = Travel();
    if (travel && travel->LocationColors)
        locationPixelColors = *travel->LocationColors;
}

void TravelOptionsMapWindow::SetupPortsFilter()
{
    portsOffTexture = ModImage(portsOffImageName);
    portsOnTexture = ModImage(portsOnImageName);
    // Without its pictures there is no filter; the arrows keep their places.
    if (!portsOffTexture || !portsOnTexture)
    {
        Log::Warning("TravelOptions: the port filter's pictures are missing; no port filter.");
        return;
    }
    portsFilterButton = KorvanmereUI::AddButton(portFilterPos, portsSize, NativePanel());
    portsFilterButton->SetBackgroundTexture(portsOffTexture);
    portsFilterButton->OnMouseClick.AddHandler(
        [this](BaseScreenComponent* sender, Vector2 position) { PortsFilterButton_OnMouseClick(sender, position); });
}

std::shared_ptr<Button> TravelOptionsMapWindow::MakePathButton(Vector2 position, Vector2 size, int32_t kind)
{
    auto button = KorvanmereUI::AddButton(position, size, NativePanel());
    // The tag tells the shared click handler which kind to toggle. It must hold exactly an
    // int32_t, as the any_cast there accepts no other type.
    button->SetTag(std::any(kind));
    button->OnMouseClick.AddHandler(
        [this](BaseScreenComponent* sender, Vector2 p) { PathTypeButton_OnMouseClick(sender, p); });
    return button;
}

// Fills four pictures from consecutive names, in the order off, on, off, on, and reports whether
// all were found. One missing picture means no buttons for the whole group; the loop still goes
// on, so those that exist are loaded.
bool TravelOptionsMapWindow::LoadButtonPictures(size_t first, std::array<std::shared_ptr<Texture2D>*, 4> pictures,
                                                const char* group)
{
    bool all = true;
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        *pictures[i] = ModImage(pathImageNames[first + i]);
        all = all && *pictures[i];
    }
    if (!all)
        Log::Warning(fmt::format("TravelOptions: the {0} buttons' pictures are missing; no {0} buttons.", group));
    return all;
}

void TravelOptionsMapWindow::SetupPathButtons()
{
    if (!LoadButtonPictures(0, {&roadsOffTexture, &roadsOnTexture, &tracksOffTexture, &tracksOnTexture}, "path"))
        return;
    roadsButton = MakePathButton(roadsButtonPos, buttonSize, path_roads);
    tracksButton = MakePathButton(tracksButtonPos, buttonSize, path_tracks);
}

void TravelOptionsMapWindow::UpdatePathButtons()
{
    // A button may be missing because its pictures were, or because Setup never got that far.
    if (roadsButton)
        roadsButton->SetBackgroundTexture(showPaths[path_roads] ? roadsOnTexture : roadsOffTexture);
    if (tracksButton)
        tracksButton->SetBackgroundTexture(showPaths[path_tracks] ? tracksOnTexture : tracksOffTexture);
}

void TravelOptionsMapWindow::SetupWaterButtons()
{
    // The water pictures follow the four path pictures in the list of names, hence 4.
    if (!LoadButtonPictures(4, {&riversOffTexture, &riversOnTexture, &streamsOffTexture, &streamsOnTexture},
                            "water"))
        return;
    // The water buttons show their pictures stretched over a white background.
    const auto make = [this](Vector2 position, Vector2 size, int32_t kind) {
        auto button = MakePathButton(position, size, kind);
        button->SetBackgroundColor(Color::white());
        return button;
    };
    riversButton = make(riversButtonPos, buttonSize, path_rivers);
    // Without this option there is no streams button, and TogglePathKind lets the streams follow
    // the rivers.
    const TravelOptionsMod* travel = Travel();
    if (travel && travel->StreamsToggle)
        streamsButton = make(streamsButtonPos, streamsSize, path_streams);
}

void TravelOptionsMapWindow::UpdateWaterButtons()
{
    if (riversButton)
        riversButton->SetBackgroundColorTexture(showPaths[path_rivers] ? riversOnTexture : riversOffTexture);
    if (streamsButton)
        streamsButton->SetBackgroundColorTexture(showPaths[path_streams] ? streamsOnTexture : streamsOffTexture);
}

void TravelOptionsMapWindow::SetupArrowButtons()
{
    KorvanmereTravelMapWindow::SetupArrowButtons();
    const TravelOptionsMod* travel = Travel();
    // Without a port filter the arrows keep the base's places.
    if (!travel || !travel->ShipTravelPortsOnly || !portsFilterButton)
        return;
    // One visible arrow is enough to move all three controls to their second set of places, so
    // they keep their arrangement among themselves.
    const bool moved = verticalArrowButton->Enabled() || horizontalArrowButton->Enabled();
    portsFilterButton->SetPosition(moved ? portFilterMoved : portFilterPos);
    horizontalArrowButton->SetPosition(moved ? horizArrowMoved : horizArrowPos);
    verticalArrowButton->SetPosition(moved ? vertArrowMoved : vertArrowPos);
}

// ------------------------------------------------------------ toggles

void TravelOptionsMapWindow::TogglePathKind(int32_t kind)
{
    // Flips one kind and redraws. Kinds outside 0 to 3 are ignored, since they would index past
    // showPaths.
    if (kind < 0 || kind > 3)
        return;
    showPaths[static_cast<size_t>(kind)] = !showPaths[static_cast<size_t>(kind)];
    const TravelOptionsMod* travel = Travel();
    // Without a streams button the streams go with the rivers.
    if (kind == path_rivers && !(travel && travel->StreamsToggle))
        showPaths[path_streams] = showPaths[path_rivers];
    UpdatePathButtons();
    if (travel && travel->WaterwaysEnabled)
        UpdateWaterButtons();
    // The buttons only show the state; this redraw is what makes the paths appear or go.
    UpdateMapLocationDotsTexture();
}

void TravelOptionsMapWindow::PathTypeButton_OnMouseClick(BaseScreenComponent* sender, Vector2)
{
    if (!sender)
        return;
    // A sender with no tag, or one of another type, gives null and is ignored.
    if (const auto* kind = std::any_cast<int32_t>(&sender->Tag()))
        TogglePathKind(*kind);
}

void TravelOptionsMapWindow::TogglePortsFilter()
{
    portsFilter = !portsFilter;
    if (portsFilterButton)
        portsFilterButton->SetBackgroundTexture(portsFilter ? portsOnTexture : portsOffTexture);
    // The filter takes effect through checkLocationDiscovered, which the redraw asks for each
    // location.
    UpdateMapLocationDotsTexture();
}

void TravelOptionsMapWindow::PortsFilterButton_OnMouseClick(BaseScreenComponent*, Vector2) { TogglePortsFilter(); }

// ------------------------------------------------------------ push, update

void TravelOptionsMapWindow::OnPush()
{
    KorvanmereTravelMapWindow::OnPush();
    TravelOptionsMod* travel = Travel();
    // Only notes that a charge is due. Update collects it, because the question needs this window
    // to be on top. It is worked out anew on each push, so an old charge does not linger.
    teleportCharge = TeleportationTravel() && travel && travel->TeleportCost;
    if (!travel)
        return;
    travel->DisableJunctionMap(false);
    ApplyLocationColors();
    // During a journey the map goes straight to the player's region, and the offer to resume is
    // skipped because travel is already under way.
    if (travel->IsTravelActive())
    {
        if (IsSetup())
            OpenRegionPanel(GetPlayerRegion());
        return;
    }
    OfferResume();
}

void TravelOptionsMapWindow::OfferResume()
{
    // Used without a test: OnPush calls this only after it has found the mod. A missing or empty
    // destination name means that there is nothing to resume.
    TravelOptionsMod* travel = Travel();
    if (!travel->DestinationName || travel->DestinationName->empty())
        return;
    Log::Message("Active destination: " + *travel->DestinationName);
    AskYesNo(FormatKey("MsgResume", *travel->DestinationName), [this](bool yes) {
        if (!yes)
            return;
        // The map is closed before travel begins. The mod is fetched again because the answer
        // comes some time after the question.
        CloseWindow();
        if (TravelOptionsMod* mod = Travel())
            mod->BeginTravel();
    });
}

void TravelOptionsMapWindow::Update()
{
    KorvanmereTravelMapWindow::Update();
    // Keys and charges are handled only while this window is on top, so nothing happens under a
    // message box or the travel pop-up.
    if (!IsSetup() || !uiManager || uiManager->TopWindow() != this)
        return;
    if (teleportCharge)
        ChargeForTeleport();
    // GetKey reports a key for as long as it is held, hence the test of infoBoxOpen. The
    // information key wins over help when both are down.
    if (LocationSelected() && !infoBoxOpen && Input::GetKey(KeyCode::I))
    {
        DisplayLocationInfo();
        return;
    }
    if (!infoBoxOpen && Input::GetKey(KeyCode::H))
        if (TravelOptionsMod* travel = Travel())
            travel->DisplayHelpInfo();
}

// ------------------------------------------------------------ teleport

int32_t TravelOptionsMapWindow::TeleportCharge(int32_t rank) { return rank < 8 ? (8 - rank) * 200 : 0; }

void TravelOptionsMapWindow::ChargeForTeleport()
{
    // Cleared before anything else, so that the question comes once per push and not again on
    // later updates.
    teleportCharge = false;
    // Each rank takes 200 off: rank 0 pays 1600, rank 5 pays 600, and from rank 8 on it is free. A
    // non-member's -1 gives 1800.
    const int32_t cost = TeleportCharge(MagesGuildRank());
    if (cost == 0)
        return;
    // Having exactly the cost is enough. Otherwise the map closes and the text explains why.
    if (GoldAmount() < cost)
    {
        CloseWindow();
        ShowTextRecord(notEnoughGoldId);
        return;
    }
    // Gold is taken only after a yes; a no closes the map, so teleporting cannot go on unpaid.
    AskYesNo(FormatKey("MsgTeleportCost", std::to_string(cost)), [this, cost](bool yes) {
        if (yes)
            DeductGold(cost);
        else
            CloseWindow();
    });
}

// ------------------------------------------------------------ clicks

bool TravelOptionsMapWindow::PointerInMapArea(Vector2 position) const
{
    // The map starts regionPanelOffset below the top of the panel. All four edges count as inside.
    const float y = position.y - regionPanelOffset;
    return !(position.x < 0 || position.x > TravelMapOverlays::width || y < 0 || y > TravelMapOverlays::height);
}

// Turns a point on the region picture into world map coordinates. At scale 2, (100, 60) becomes
// (50, 30), and for bellonyIndex the shift then gives (110, 242). Region 61 is shrunk by 4 around
// (440, 340): at scale 1, (480, 360) becomes (450, 345).
KMPosition TravelOptionsMapWindow::ClickMPCoords(int32_t region, Vector2 coordinates, float s)
{
    int32_t x = static_cast<int32_t>(coordinates.x / s);
    int32_t y = static_cast<int32_t>(coordinates.y / s);
    if (region == 61)
    {
        x = (x - 440) / 4 + 440;
        y = (y - 340) / 4 + 340;
    }
    else if (region == bellonyIndex)
    {
        x += 60;
        y += 212;
    }
    return KMPosition(x, y);
}

KMPosition TravelOptionsMapWindow::GetClickMPCoords()
{
    return ClickMPCoords(selectedRegion, GetCoordinates(), GetRegionMapScale(selectedRegion));
}

void TravelOptionsMapWindow::ClickHandler(BaseScreenComponent* sender, Vector2 position)
{
    TravelOptionsMod* travel = Travel();
    // Takes over the click only when the option is on and it hits the selected region away from a
    // location. Everything else is left to the base.
    if (travel && travel->TargetCoordsAllowed && RegionSelected() && !locationSelected && !MouseOverOtherRegion())
    {
        if (!PointerInMapArea(position))
            return;
        // The pop-up is made once and then reused, so its target has to be set on each click.
        if (!popUp)
        {
            const UIWindowArgs args{std::any(uiManager), std::any(TopWindowShared()), std::any(Self())};
            popUp = std::dynamic_pointer_cast<KorvanmereTravelPopUp>(
                UIWindowFactory::GetInstanceWithArgs(UIWindowType::TravelPopUp, args));
        }
        if (popUp)
        {
            // Set before the push, so that the pop-up opens with the new target.
            popUp->SetEndPos(GetClickMPCoords());
            uiManager->PushWindow(popUp);
        }
    }
    else
    {
        KorvanmereTravelMapWindow::ClickHandler(sender, position);
    }
    // Runs after both branches, since the base may have been the one to open the pop-up. The cast
    // gives null for no pop-up or one of another class, and teleporting does not use the scale
    // factors.
    if (auto* options = dynamic_cast<TravelOptionsPopUp*>(popUp.get()); options && travel && !TeleportationTravel())
        options->SetScaleFactors(travel->FastTravelCostScaleFactor, travel->ShipTravelCostScaleFactor);
}

void TravelOptionsMapWindow::MarkLocationHandler(BaseScreenComponent*, Vector2 position)
{
    if (!RegionSelected() || !locationSelected || MouseOverOtherRegion() || !PointerInMapArea(position))
        return;
    // A second middle click on the marked location takes the mark away; a click on another one
    // moves it. -1 stands for no mark.
    markedLocationId = markedLocationId == locationSummary.ID ? -1 : locationSummary.ID;
    UpdateMapLocationDotsTexture();
}

// ------------------------------------------------------------ discovery

bool TravelOptionsMapWindow::checkLocationDiscovered(const MapSummary& summary)
{
    // The port filter comes first and can only hide: a location without a port stays hidden even
    // if it is discovered or its type is revealed. Dots and map sections both go through this
    // test.
    if (portsFilter && !HasPort(summary))
        return false;
    const TravelOptionsMod* travel = Travel();
    if (!travel || !travel->UmbrasiteEnabled)
        return KorvanmereTravelMapWindow::checkLocationDiscovered(summary);
    if (travel->UmbrasiteRevealPorts && HasPort(summary))
        return true;
    // With Umbrasite enabled the base's own test is not asked. A location shows if it was
    // discovered itself or if its whole type is revealed.
    return (discoveredMapSummaries && discoveredMapSummaries->contains(summary)) ||
           (revealedLocationTypes && revealedLocationTypes->contains(summary.LocationType));
}

void TravelOptionsMapWindow::GetDiscoveredLocationsFromUmbrasiteMod()
{
    const TravelOptionsMod* travel = Travel();
    if (!travel || !travel->UmbrasiteEnabled)
        return;
    // No answer (or one of another type) keeps the set as it was.
    if (auto summaries = TravelPeers::GetDiscoveredMapSummaries())
        discoveredMapSummaries = std::move(summaries);
}

} // namespace km
