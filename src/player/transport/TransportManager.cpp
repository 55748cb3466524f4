/*
 * Runs the player's horse, cart and ship travel. Mode changes pass through SetTransportMode, which
 * tells the motor, picks the sound clip and loads four picture frames; Update then animates the
 * frames and drives the sounds while mounted, and OnDrawGui paints the current frame. Ship is a
 * momentary mode: Ship() carries the player aboard or back and leaves the mode at Foot.
 * boardShipPosition, which is saved with the mode, remembers where to return to and helps tell the
 * two directions apart.
 */
#include "player/transport/TransportManager.h"

#include "classic_data/world/MapsFile.h"
#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/motor/MotionServices.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/ItemGroups.h"
#include "scene/readers/ImageReader.h"
#include "scene/retro/RetroViewServices.h"
#include "sound/KorvanmereAudioSource.h"
#include "terrain/ITerrainSampler.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <cmath>
#include <set>
#include <string>

namespace km {

namespace {

constexpr float shipFadeSeconds = 0.5f;

} // namespace

TransportManager::TransportManager()
{
    // The lambda captures this, so it may be called only while the manager lives.
    shipAvailiable = [this] { return HasShip(); };
}

// Looks up only what is still missing, so it can be called before every use. The motor decides the
// result; without the audio source riding just loses sounds.
bool TransportManager::FindCompanions()
{
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    if (!kmAudioSource)
        kmAudioSource = GetComponent<KorvanmereAudioSource>();
    return playerMotor != nullptr;
}

void TransportManager::Start()
{
    FindCompanions();
    // Riding sounds get a source of their own, so stopping them or changing their pitch leaves the
    // neigh on kmAudioSource alone.
    ridingAudioSource = sceneObject().AddComponent<AudioSource>();
    ridingAudioSource->SetPlayOnAwake(false);
    // The clip does not loop; Update starts it again when it has ended and the player still moves.
    ridingAudioSource->SetLoop(false);
    ridingAudioSource->SetDopplerLevel(0.0f);
    ridingAudioSource->SetSpatialBlend(0.0f);
    ridingAudioSource->SetVolume(RidingVolumeScale * SoundVolume());
    if (kmAudioSource && KorvanmereCore::HasInstance())
        neighClip = kmAudioSource->GetAudioClip(horseSound);
    // The subscription holds a handle, not this, so an event arriving after the manager is gone
    // finds null and does nothing.
    const Handle<TransportManager> self(this);
    connections.push_back(
        PlayerEnterExit::OnPreTransition().Add([self](const PlayerEnterExit::TransitionEventArgs& args) {
            TransportManager* manager = self.Get();
            if (manager && (args.TransitionType == PlayerEnterExit::TransitionType::ToBuildingInterior ||
                            args.TransitionType == PlayerEnterExit::TransitionType::ToDungeonInterior))
                manager->SetTransportMode(TransportModes::Foot);
        }));
}

void TransportManager::OnDestroy() { connections.clear(); }

float TransportManager::SoundVolume() const { return KorvanmereCore::Settings().SoundVolume(); }

bool TransportManager::HasHorse() const
{
    const IPlayerEntity* entity = MotorContext::Entity();
    return entity && entity->HasItem(ItemGroups::Transportation, ItemKinds::Horse);
}

bool TransportManager::HasCart() const
{
    const IPlayerEntity* entity = MotorContext::Entity();
    return entity && entity->HasItem(ItemGroups::Transportation, ItemKinds::Small_cart);
}

// The coordinates hook may be unset, which counts as owning no ship.
bool TransportManager::HasShip() const
{
    return StreamingWorldServices::GetShipCoords && StreamingWorldServices::GetShipCoords().has_value();
}

// Standing on the ship's map pixel is not enough: there must also be a remembered position. Ship()
// relies on this when it dereferences boardShipPosition.
bool TransportManager::IsOnShip() const
{
    if (!StreamingWorldServices::GetShipCoords || !boardShipPosition)
        return false;
    const std::optional<KMPosition> ship = StreamingWorldServices::GetShipCoords();
    const StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>();
    return ship && world && world->MapPixelX == ship->X && world->MapPixelY == ship->Y;
}

// The horse goes before the cart: an owner of both toggles between Horse and Foot and never gets
// the cart here. With neither, the mode stays as it is.
void TransportManager::ToggleMount()
{
    if (mode == TransportModes::Horse || mode == TransportModes::Cart)
        SetTransportMode(TransportModes::Foot);
    else if (HasHorse())
        SetTransportMode(TransportModes::Horse);
    else if (HasCart())
        SetTransportMode(TransportModes::Cart);
}

void TransportManager::StopRidingSound()
{
    if (ridingAudioSource && ridingAudioSource->isPlaying())
        ridingAudioSource->Stop();
}

// Does the whole change even if newMode equals the present mode. After a Ship request mode is Foot
// again on return, so callers can't expect to read newMode back.
void TransportManager::SetTransportMode(TransportModes newMode)
{
    FindCompanions();
    mode = newMode;
    // Silences the previous mount before its clip is replaced; Update starts the new clip once the
    // player moves.
    StopRidingSound();
    const bool riding = newMode == TransportModes::Horse || newMode == TransportModes::Cart;
    if (playerMotor)
        playerMotor->SetIsRiding(riding);
    if (riding)
    {
        const bool horse = newMode == TransportModes::Horse;
        if (ridingAudioSource && kmAudioSource && KorvanmereCore::HasInstance())
            ridingAudioSource->SetClip(kmAudioSource->GetAudioClip(horse ? horseRidingSound2 : cartRidingSound));
        LoadRidingFrames(horse ? horseTextureName : cartTextureName);
        ridingTexture = ridingTexures[0];
        frameIndex = 0;
        // This deadline runs on Time::time(), while Update times frames and the sound stop by
        // realtimeSinceStartup. The two clocks must not be mixed.
        neighTime = Time::time() + static_cast<float>(Random::Range(1, 5));
    }
    if (newMode == TransportModes::Ship)
        Ship();
}

// Fills all four slots or none. A missing first frame leaves them empty and remembers the file, so
// later mounts neither read it nor warn again. A later missing frame borrows the first: if only 0
// and 1 exist, the slots show 0, 1, 0, 0.
void TransportManager::LoadRidingFrames(const char* fileName)
{
    ridingTexures = {};
    if (missingFrameFiles.contains(fileName))
        return;
    for (int32_t frame = 0; frame < 4; ++frame)
    {
        ImageData data = ImageReader::GetImageData(fileName, 0, frame, true, true);
        if (data.type == ImageTypes::None || !data.texture)
        {
            // The reader said why; riding goes on without the picture.
            if (frame == 0)
            {
                missingFrameFiles.insert(fileName);
                Log::Warning(fmt::format("TransportManager: no riding picture '{0}'; riding goes on without it",
                                         fileName));
                ridingTexures = {};
                return;
            }
            ridingTexures[frame] = ridingTexures[0];
            continue;
        }
        ridingTexures[frame] = data.texture;
    }
}

// Fills in only world coordinates, place flags and terrain sampler; scene position and facing keep
// their defaults. Ship() uses it to compare samplers, and as a fallback when the position hook
// yields no record.
PlayerPositionData_v1 TransportManager::CurrentPosition() const
{
    PlayerPositionData_v1 position;
    if (const PlayerGPS* gps = GetComponent<PlayerGPS>())
    {
        position.worldPosX = gps->WorldX;
        position.worldPosZ = gps->WorldZ;
    }
    const PlayerPlace place = GameServices::Place();
    position.insideDungeon = place.insideDungeon;
    position.insideBuilding = place.insideBuilding;
    if (KorvanmereCore::HasInstance())
        if (const std::shared_ptr<ITerrainSampler>& sampler = KorvanmereCore::Instance()->TerrainSampler())
        {
            position.terrainSamplerName = sampler->ToString();
            position.terrainSamplerVersion = sampler->Version();
        }
    return position;
}

// Works in both directions in a fixed order: black out the screen, cache the scene being left,
// teleport, restore the scene arrived at, fade in. The early returns must also fade in and set
// Foot, or the screen would stay black and the mode would stay Ship.
void TransportManager::Ship()
{
    if (playerMotor)
        playerMotor->SetCancelMovement(true);
    FadeBehaviour* fade = SceneObject::FindObjectOfType<FadeBehaviour>(true);
    if (fade)
        fade->SmashHUDToBlack();
    StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>();
    if (!world)
    {
        Log::Warning("TransportManager: no streaming world to take the ship in");
        mode = TransportModes::Foot;
        if (fade)
            fade->FadeHUDFromBlack(shipFadeSeconds);
        return;
    }
    if (IsOnShip())
    {
        // Copied, because boardShipPosition is reset before this branch ends.
        const PlayerPositionData_v1 saved = *boardShipPosition;
        const PlayerPositionData_v1 now = CurrentPosition();
        // A different name or version counts as changed, for example version 1 saved and version 2
        // now. The teleport then goes to a random start marker instead of leaving the placing
        // alone.
        const bool samplerChanged = saved.terrainSamplerName != now.terrainSamplerName ||
                                    saved.terrainSamplerVersion != now.terrainSamplerVersion;
        if (samplerChanged)
            MotorContext::ShowHUDText(terrainChangedMessage);
        EnterExitServices::Cache(world->SceneName());
        const KMPosition pixel = MapsFile::WorldCoordToMapPixel(saved.worldPosX, saved.worldPosZ);
        world->TeleportToCoordinates(pixel.X, pixel.Y,
                                     samplerChanged ? RepositionMethods::RandomStartMarker : RepositionMethods::None);
        if (MotionServices::RestorePosition)
            MotionServices::RestorePosition(saved);
        // With the position forgotten, IsOnShip turns false and the next Ship() boards again.
        boardShipPosition.reset();
    }
    else
    {
        const std::optional<KMPosition> ship =
            StreamingWorldServices::GetShipCoords ? StreamingWorldServices::GetShipCoords() : std::nullopt;
        if (!ship)
        {
            Log::Warning("TransportManager: the player owns no ship");
            mode = TransportModes::Foot;
            if (fade)
                fade->FadeHUDFromBlack(shipFadeSeconds);
            return;
        }
        // The save manager's record holds the scene position to come back to.
        std::optional<PlayerPositionData_v1> here =
            MotionServices::GetPlayerPositionData ? MotionServices::GetPlayerPositionData() : std::nullopt;
        // Must be taken before the teleport; afterwards it would describe the ship instead of the
        // place to return to.
        boardShipPosition = here ? *here : CurrentPosition();
        EnterExitServices::Cache(world->SceneName());
        world->TeleportToCoordinates(ship->X, ship->Y, RepositionMethods::RandomStartMarker);
    }
    // SceneName() is asked again here because the teleport lies between: the name given to Cache
    // was that of the scene left behind.
    EnterExitServices::Restore(world->SceneName());
    if (fade)
        fade->FadeHUDFromBlack(shipFadeSeconds);
    mode = TransportModes::Foot;
}

// Keeps the index and the shown texture in step. The index must be 0 to 3; the texture may be
// null, and then nothing is drawn.
void TransportManager::ShowFrame(int32_t index)
{
    frameIndex = index;
    ridingTexture = ridingTexures[static_cast<size_t>(index)];
}

void TransportManager::Update()
{
    if (mode != TransportModes::Horse && mode != TransportModes::Cart)
        return;
    if (!FindCompanions())
        return;
    const float now = Time::realtimeSinceStartup();
    if (pendingStopRidingAudio && now >= stopRidingAudioAt)
    {
        StopRidingSound();
        pendingStopRidingAudio = false;
    }

    if (playerMotor->IsStandingStill() || !playerMotor->IsGrounded() || MotorContext::IsGamePaused())
    {
        // Zero marks the animation as stopped, and the picture rests on frame 0.
        lastFrameTime = 0.0f;
        ShowFrame(0);
        // The stop is scheduled only if none is pending. Otherwise each Update would push the
        // deadline further away and the sound would never be stopped.
        if (!pendingStopRidingAudio)
        {
            pendingStopRidingAudio = true;
            stopRidingAudioAt = now + delayedStopSeconds;
        }
    }
    else
    {
        // The first moving Update only starts the clock, so frame 0 stays up for a full
        // animFrameTime before the cycle 0, 1, 2, 3, 0 goes on.
        if (lastFrameTime == 0.0f)
            lastFrameTime = now;
        else if (now > lastFrameTime + animFrameTime)
        {
            lastFrameTime = now;
            ShowFrame(frameIndex == 3 ? 0 : frameIndex + 1);
        }
        const bool lessThanHalf = playerMotor->IsMovingLessThanHalfSpeed();
        if (mode == TransportModes::Horse && ridingAudioSource && kmAudioSource && KorvanmereCore::HasInstance())
        {
            // Moving again on the horse cancels a stop scheduled during a short halt, so the sound
            // carries on. The clip is changed only when the speed crosses half.
            pendingStopRidingAudio = false;
            if (lessThanHalf && !wasMovingLessThanHalfSpeed)
                ridingAudioSource->SetClip(kmAudioSource->GetAudioClip(horseRidingSound1));
            else if (!lessThanHalf && wasMovingLessThanHalfSpeed)
                ridingAudioSource->SetClip(kmAudioSource->GetAudioClip(horseRidingSound2));
        }
        // Must follow the comparisons above; set earlier, both values would be equal and the clip
        // would never change.
        wasMovingLessThanHalfSpeed = lessThanHalf;
        if (ridingAudioSource)
        {
            // Worked out anew on each moving Update, so a changed volume setting is heard during
            // the ride. Below half speed it is halved.
            const float volume = RidingVolumeScale * SoundVolume();
            ridingAudioSource->SetVolume(lessThanHalf ? volume * 0.5f : volume);
            ridingAudioSource->SetPitch(playerMotor->IsRunning() ? 1.2f : 1.0f);
            if (!ridingAudioSource->isPlaying() && ridingAudioSource->clip())
                ridingAudioSource->Play();
        }
    }

    // Neighs come with the cart as well as the horse, and also while standing. Each one draws a
    // new random wait.
    if (Time::time() > neighTime && kmAudioSource && kmAudioSource->enabled() && KorvanmereCore::HasInstance())
    {
        kmAudioSource->PlayOneShot(horseSound, 0.0f, RidingVolumeScale * SoundVolume());
        neighTime = Time::time() + static_cast<float>(Random::Range(2, 40));
    }
}

// Centres the picture at the bottom of the screen, scaled by height. On a screen twice
// nativeScreenHeight, a 100 by 50 frame becomes 200 * ScaleFactorX wide and 100 high; a
// bottomOffset of 30 puts its top 130 above the lower edge.
Rect TransportManager::RidingPictureRect(const Rect& screen, float frameWidth, float frameHeight, float bottomOffset)
{
    const float scale = screen.height / nativeScreenHeight;
    const float width = scale * ScaleFactorX * frameWidth;
    const float height = scale * frameHeight;
    return Rect(screen.x + (screen.width - width) / 2.0f, screen.y + screen.height - height - bottomOffset, width,
                height);
}

void TransportManager::OnDrawGui()
{
    if (MotorContext::IsGamePaused() || !DrawHorse ||
        (mode != TransportModes::Horse && mode != TransportModes::Cart) || !ridingTexture)
        return;
    // A rectangle from the hook replaces the full screen, and the picture is then scaled and
    // placed within it.
    const std::optional<Rect> custom = MotionServices::CustomScreenRect ? MotionServices::CustomScreenRect()
                                                                        : std::nullopt;
    screenRect = custom ? *custom
                        : Rect(0.0f, 0.0f, static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height()));
    Gui::SetDepth(drawDepth);
    float offset = 0.0f;
    const SettingsManager& settings = KorvanmereCore::Settings();
    // The picture is raised above the large HUD only if a HUD exists and both settings are on. The
    // height is cut to whole pixels, 47.8 to 47.
    if (GameServices::HasHUD && GameServices::HasHUD() && settings.LargeHUD() && settings.LargeHUDOffsetHorse())
        offset = std::trunc(RetroViewServices::DockedHUDHeight());
    pictureRect = RidingPictureRect(screenRect, static_cast<float>(ridingTexture->width()),
                                    static_cast<float>(ridingTexture->height()), offset);
    Gui::DrawTexture(pictureRect, *ridingTexture, ScaleMode::StretchToFill, true, 0.0f, tint);
}

TransportSaveData TransportManager::GetSaveData() const { return TransportSaveData{mode, boardShipPosition}; }

void TransportManager::RestoreSaveData(const TransportSaveData& data)
{
    // The ship is never a lasting mode: a record saying so must not sail on load.
    SetTransportMode(data.transportMode == TransportModes::Ship ? TransportModes::Foot : data.transportMode);
    // Restored even though the mode loads as Foot: a player saved aboard needs it for IsOnShip and
    // for the way back.
    boardShipPosition = data.boardShipPosition;
}

} // namespace km
