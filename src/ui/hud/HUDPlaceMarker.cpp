/*
 * Keeps a name-and-distance label over each door of the current town's quest buildings. Quest,
 * location and floating-origin events call RefreshSiteTargets or ClearSiteTargets, which rebuild
 * or empty siteTargets, the list the whole panel works from. RefreshSiteTargets matches the
 * building keys of the active quest sites against the location's doors and makes a label for every
 * match. Update then projects each stored door position through the main camera and moves, hides
 * or rewords its label.
 */
#include "ui/hud/HUDPlaceMarker.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/BuildingKey.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

StreamingWorld* World()
{
    if (!GameManager::HasInstance())
        return nullptr;
    try
    {
        return GameManager::Instance()->StreamingWorld<StreamingWorld>();
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

} // namespace

HUDPlaceMarker::HUDPlaceMarker()
{
    onQuestStarted = HUDServices::OnQuestStarted().Add([this](uint64_t) { RefreshSiteTargets(); });
    onQuestEnded = HUDServices::OnQuestEnded().Add([this](uint64_t) { ClearSiteTargets(); });
    onEnterLocationRect = PlayerGPS::OnEnterLocationRect().Add([this](const KMLocation&) { RefreshSiteTargets(); });
    onExitLocationRect = PlayerGPS::OnExitLocationRect().Add([this] { ClearSiteTargets(); });
    onMapPixelChanged = PlayerGPS::OnMapPixelChanged().Add([this](KMPosition) { ClearSiteTargets(); });
    onFloatingOriginChange = StreamingWorld::OnFloatingOriginChange().Add([this] {
        // The offset is stored before the refresh because RefreshSiteTargets adds it to the door
        // positions it computes; in the other order this refresh would miss it.
        if (const StreamingWorld* world = World())
            worldCompensation = world->WorldCompensation();
        RefreshSiteTargets();
    });
}

HUDPlaceMarker::~HUDPlaceMarker() = default;

std::string HUDPlaceMarker::LabelText(const std::string& name, float distance)
{
    return fmt::format("{0} [{1}]", name, static_cast<int64_t>(RoundToEven(distance)));
}

void HUDPlaceMarker::ClearSiteTargets()
{
    for (SiteTarget& target : siteTargets)
        if (target.markerLabel)
        {
            Components().Remove(target.markerLabel.get());
            target.markerLabel->Dispose();
        }
    siteTargets.clear();
}

void HUDPlaceMarker::RefreshSiteTargets()
{
    // Clearing first means that every early return below leaves no stale labels, and that repeated
    // refreshes do not pile up targets.
    ClearSiteTargets();
    const StreamingWorld* world = World();
    const KorvanmereLocation* location = world ? world->CurrentPlayerLocationObject() : nullptr;
    if (!location || !HUDServices::ActiveQuestSites)
        return;
    const std::optional<std::vector<HUDQuestSite>> sites = HUDServices::ActiveQuestSites();
    const std::vector<KorvanmereStaticDoors*> collections = location->StaticDoorCollections();
    if (!sites || collections.empty())
        return;
    const int32_t mapId = location->Summary().MapID;
    for (const HUDQuestSite& site : *sites)
    {
        if (site.siteType != SiteTypes::Building || site.mapId != mapId)
            continue;
        int32_t layoutX = 0, layoutY = 0, record = 0;
        BuildingKey::ReverseBuildingKey(site.buildingKey, layoutX, layoutY, record);
        for (const KorvanmereStaticDoors* collection : collections)
        {
            const Vector3 owner = collection->sceneObject().transform().position();
            for (const StaticDoor& door : collection->Doors)
            {
                int32_t doorX = 0, doorY = 0, doorRecord = 0;
                BuildingKey::ReverseBuildingKey(door.buildingKey, doorX, doorY, doorRecord);
                // Doors of one collection are taken to share a layout block, so the first door
                // from another block rules out the rest of the collection.
                if (doorX != layoutX || doorY != layoutY)
                    break;
                // The whole key must match, record included. The loop goes on after a match, so a
                // building with two doors in the list gets two labels.
                if (door.buildingKey != site.buildingKey)
                    continue;
                SiteTarget target;
                // The matrix places the door centre relative to the collection, and the owner's
                // position then shifts it into the world; the owner's rotation and scale play no
                // part.
                target.doorPosition = door.buildingMatrix.MultiplyPoint3x4(door.centre) + owner + worldCompensation;
                target.markerLabel = std::make_shared<TextLabel>();
                target.targetName = site.buildingName;
                Components().Add(target.markerLabel);
                siteTargets.push_back(std::move(target));
            }
        }
    }
    if (siteTargets.empty())
    {
        ClearSiteTargets();
        return;
    }
    // Only a refresh that found targets records the count; until then a differing count makes
    // Update search again on its next call. The offset below is likewise used up here, so later
    // refreshes add zero until the origin moves again.
    lastSiteLinkCount = HUDServices::SiteLinkCount ? HUDServices::SiteLinkCount() : 0;
    worldCompensation = Vector3();
}

void HUDPlaceMarker::Update()
{
    Panel::Update();
    const int32_t links = HUDServices::SiteLinkCount ? HUDServices::SiteLinkCount() : 0;
    // This comes before the visibility test, which depends on whether siteTargets is empty.
    if (links != lastSiteLinkCount)
        RefreshSiteTargets();

    const KorvanmereHUD* hud = KorvanmereHUD::Current();
    const bool debuggerShown = hud && hud->QuestDebugger()->State() != HUDQuestDebugger::DisplayState::Nothing;
    const bool visible = !GameServices::Place().inside && !siteTargets.empty() && debuggerShown;
    const Camera* camera = HUDPlayer::MainCamera();
    const SettingsManager& settings = KorvanmereCore::Settings();
    const float h = hud && hud->LargeHUD()->Enabled() && settings.LargeHUDDocked()
                        ? static_cast<float>(hud->LargeHUD()->ScreenHeight())
                        : 0.0f;
    const Vector2 local = LocalScale();
    const float screenHeight = static_cast<float>(AScreen::height());
    for (SiteTarget& target : siteTargets)
    {
        TextLabel& label = *target.markerLabel;
        if (!visible || !camera)
        {
            label.SetEnabled(false);
            continue;
        }
        const Vector3 screen = camera->WorldToScreenPoint(target.doorPosition);
        // The z of the projected point serves twice: below zero it hides the label, otherwise it
        // is the distance shown in the text.
        if (screen.z < 0.0f)
        {
            label.SetEnabled(false);
            continue;
        }
        label.SetEnabled(true);
        // Panel y counts down from the top, hence the subtraction from the height. On a 1920 x
        // 1200 screen with a local scale of 3, panel point (320, 100) comes from (960, 900) in
        // mode 0, from (160, 150) in mode 1 and from (320, 300) in mode 2, with h at 0. A docked
        // bar with h = 150 lifts the last two to y = 50.
        switch (settings.RetroRenderingMode())
        {
        case 0:
            label.SetPosition(Vector2(screen.x / local.x, (screenHeight - screen.y) / local.y));
            break;
        case 1:
            label.SetPosition(Vector2(2.0f * screen.x, screenHeight / local.y - 2.0f * screen.y - h / local.y));
            break;
        case 2:
            label.SetPosition(Vector2(screen.x, screenHeight / local.y - screen.y - h / local.y));
            break;
        default:
            label.SetPosition(Vector2(0.0f, 0.0f));
            break;
        }
        label.SetText(LabelText(target.targetName, screen.z));
    }
}

} // namespace km
