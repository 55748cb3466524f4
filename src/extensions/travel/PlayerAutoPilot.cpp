/*
 * Steers the player on a straight heading to the centre of a rectangle and reports arrival. The
 * heading is computed on entering a map pixel; inside the destination pixel it is also renewed
 * while arrival is tested. Constructors and InitTargetRect set the aim, and the next Update
 * computes the heading from it. After an arrival, further calls of Update can raise the event
 * again until the pilot is re-aimed.
 */
#include "extensions/travel/PlayerAutoPilot.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/PlayerGPS.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace km {
namespace {

// The smaller angle between two headings in degrees (0-180).
float HeadingDifference(float a, float b)
{
    // fmod folds 360 against 0 to 0, the same heading; 200 against 10 differs by 190, which is 170
    // the other way round.
    const float difference = std::fmod(std::fabs(a - b), 360.0f);
    return difference > 180.0f ? 360.0f - difference : difference;
}

} // namespace

// Pieces that do not exist stay null. The pointers are not owned and must outlive the pilot that
// uses them.
PlayerAutoPilot::Rig PlayerAutoPilot::Rig::Player()
{
    Rig rig;
    if (!GameManager::HasInstance())
        return rig;
    GameManager* game = GameManager::Instance();
    rig.playerGPS = game->PlayerGPS();
    rig.mouseLook = game->PlayerMouseLook();
    if (rig.mouseLook)
        rig.cameraTransform = &rig.mouseLook->transform();
    if (SceneObject* player = game->PlayerObject())
        rig.body = &player->transform();
    if (InputManager::HasInstance())
        rig.input = InputManager::Instance();
    return rig;
}

PlayerAutoPilot::PlayerAutoPilot(KMPosition targetPixel, WorldRect targetRect, float multiplier, Rig rig)
    : rig(rig)
{
    InitTargetRect(targetPixel, targetRect, multiplier);
}

PlayerAutoPilot::PlayerAutoPilot(const IContentReader::MapSummary& summary, float multiplier, Rig rig)
    : PlayerAutoPilot(summary, GetLocationRect(summary), multiplier, rig)
{
}

PlayerAutoPilot::PlayerAutoPilot(const IContentReader::MapSummary& summary, WorldRect locationRect, float multiplier,
                                 Rig rig)
    : destinationSummary(summary), travelSpeedMultiplier(multiplier), rig(rig)
{
    InitDestination(locationRect);
    lastPlayerMapPixel = Unaimed();
}

void PlayerAutoPilot::InitTargetRect(KMPosition targetPixel, WorldRect targetRect, float multiplier)
{
    destinationMapPixel = targetPixel;
    destinationWorldRect = targetRect;
    destinationCentre = KMPosition(targetRect.x + targetRect.width / 2, targetRect.z + targetRect.height / 2);
    travelSpeedMultiplier = multiplier;
    // A pixel the player cannot be in forces the next Update to compute a new heading. Clearing
    // the flag holds back the arrival test until then: against the old heading a new target could
    // lie more than 5 degrees off and count as reached.
    lastPlayerMapPixel = Unaimed();
    inDestinationMapPixel = false;
    if (rig.mouseLook)
        rig.mouseLook->SetPitch(0.0f);
}

void PlayerAutoPilot::InitDestination(WorldRect locationRect)
{
    destinationMapPixel = MapsFile::GetPixelFromPixelID(destinationSummary.ID);
    destinationWorldRect = locationRect;
    destinationCentre = KMPosition(locationRect.x + locationRect.width / 2, locationRect.z + locationRect.height / 2);
    // The growth is the same on each side, so the centre taken above still holds: x 10000 with
    // width 4096 becomes 9200 with 5696.
    destinationWorldRect.x -= ArrivalBuffer;
    destinationWorldRect.z -= ArrivalBuffer;
    destinationWorldRect.width += ArrivalBuffer * 2;
    destinationWorldRect.height += ArrivalBuffer * 2;
}

PlayerAutoPilot::WorldRect PlayerAutoPilot::GetLocationRect(const IContentReader::MapSummary& summary)
{
    KMLocation location;
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader || !reader->GetLocation(summary.RegionIndex, summary.MapIndex, location) || !location.Loaded)
        throw std::invalid_argument("Travel destination not found!");
    const Rect rect = KorvanmereLocation::GetLocationRect(location);
    return WorldRect{static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y), static_cast<int32_t>(rect.width),
                     static_cast<int32_t>(rect.height)};
}

float PlayerAutoPilot::CalculateYaw(float fromX, float fromZ, float toX, float toZ)
{
    // atan2 of from minus to gives the heading away from the target, in -180 to 180; adding 180
    // turns it round and makes it positive. From (0, 0) to (100, 0), due east, this is -90 + 180 =
    // 90; due north gives 360, not 0.
    return std::atan2(fromX - toX, fromZ - toZ) * 180.0f / std::numbers::pi_v<float> + 180.0f;
}

void PlayerAutoPilot::Update()
{
    if (!rig.playerGPS)
        return;
    if (inDestinationMapPixel && IsPlayerInArrivalRect())
    {
        RaiseOnArrivalEvent();
        return;
    }
    const KMPosition pixel = rig.playerGPS->CurrentMapPixel();
    if (pixel != lastPlayerMapPixel)
    {
        lastPlayerMapPixel = pixel;
        SetNewYaw();
        inDestinationMapPixel = pixel == destinationMapPixel;
    }
    SetPlayerOrientation();
    if (rig.mouseLook)
    {
        // Repeated each step so that the mouse cannot turn the player off course; this class does
        // not switch it back on.
        rig.mouseLook->enableMouseLook = false;
        rig.mouseLook->simpleCursorLock = true;
    }
    if (rig.input)
        rig.input->ApplyVerticalForce(travelSpeedMultiplier);
}

bool PlayerAutoPilot::IsPlayerInArrivalRect()
{
    const float px = static_cast<float>(rig.playerGPS->WorldX);
    const float pz = static_cast<float>(rig.playerGPS->WorldZ);
    const float yaw = CalculateYaw(px, pz, static_cast<float>(destinationCentre.X), static_cast<float>(destinationCentre.Y));
    // The target no longer lies ahead: reached or passed. The smaller angle
    // counts, so a heading of 359 against 1 is 2 degrees off, not 358.
    if (HeadingDifference(yaw, yawVector.y) > 5.0f)
        return true;
    // The next step compares with this heading, so slow drift does not count: 90 to 93 to 97 stays
    // within 5 degrees each time, while passing the centre swings 90 towards 270.
    yawVector.y = yaw;
    return destinationWorldRect.Contains(rig.playerGPS->WorldX, rig.playerGPS->WorldZ);
}

void PlayerAutoPilot::SetNewYaw()
{
    yawVector.y = CalculateYaw(static_cast<float>(rig.playerGPS->WorldX), static_cast<float>(rig.playerGPS->WorldZ),
                               static_cast<float>(destinationCentre.X), static_cast<float>(destinationCentre.Y));
}

void PlayerAutoPilot::SetPlayerOrientation()
{
    if (rig.mouseLook)
        rig.mouseLook->SetYaw(yawVector.y);
    if (rig.cameraTransform)
        rig.cameraTransform->SetLocalEulerAngles(pitchVector);
    if (rig.body)
        rig.body->SetLocalEulerAngles(yawVector);
}

void PlayerAutoPilot::RaiseOnArrivalEvent()
{
    // An ID of 0 marks a pilot aimed at a bare rectangle, which skips the turn. For a location the
    // view turns before the handlers run.
    if (destinationSummary.ID != 0)
        MouseLookAtDestination();
    onArrival.Raise();
}

void PlayerAutoPilot::MouseLookAtDestination()
{
    if (rig.mouseLook)
        rig.mouseLook->SetFacing(yawVector.y, 0.0f);
}

} // namespace km
