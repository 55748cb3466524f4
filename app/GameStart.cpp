// The start of a game reaches the libraries above the core through these.
#include "GameStart.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/readers/MaterialReader.h"
#include "scene/retro/RetroRenderer.h"
#include "sound/SoundClips.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace km {

namespace {

// Both teleport hooks go through here, and neither can do its work without a streaming world, so a
// missing one throws instead of returning null. SetTerrainDistance makes its own lookup because it
// may pass over a missing world.
StreamingWorld& TheStreamingWorld()
{
    // Under the exterior parent, which may be switched off.
    StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>(true);
    if (!world)
        throw std::runtime_error("Could not find StreamingWorld.");
    return *world;
}

// May be null, so callers check it. They also check its PlayerWeather member, because the climate
// array is reached through that.
WeatherManager* TheWeather() { return SceneObject::FindObjectOfType<WeatherManager>(); }

// Null while there is no interface. The fade hooks ask again at each call, so they can be
// registered before the interface exists.
FadeBehaviour* TheFade()
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    return ui ? ui->FadeBehaviour() : nullptr;
}

// The day's weather of every climate group is rolled and the player's
// climate takes its own; the roll is logged.
void StartTheDaysWeather()
{
    WeatherManager* weather = TheWeather();
    if (!weather || !weather->PlayerWeather)
        return;
    // The roll comes before the update flag below, so the array already holds the new day when the
    // player's climate is read from it.
    weather->SetClimateWeathers();
    const std::vector<uint8_t>& days = weather->PlayerWeather->ClimateWeathers;
    // Names by slot, used for the log line alone. Their order has to follow the slots of
    // ClimateWeathers, or the log would put a weather under the wrong group.
    static constexpr const char* groups[] = {"Desert", "Mountain", "Rainforest", "Swamp", "Subtropical",
                                             "Woodlands"};
    std::string text;
    // Stops at the shorter of the two lists, so an array of another length never reads past the
    // names. Slot 0 is written without a separator and later ones with ", " in front, giving
    // "Desert ..., Mountain ...".
    for (size_t slot = 0; slot < days.size() && slot < std::size(groups); ++slot)
        text += fmt::format("{0}{1} {2}", slot ? ", " : "", groups[slot],
                            WeatherTypeName(static_cast<WeatherType>(days[slot])));
    Log::Message("The day's weather: " + text);
    weather->SetUpdateWeatherFromClimateArray(true);
}

void RegisterClockAndReaders()
{
    // The clock is set first and converted afterwards, so the minutes handed back belong to the
    // new start time and not to whatever the clock showed before.
    StartServices::SetClassicGameStartTime = [] {
        KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
        now.SetClassicGameStartTime();
        return now.ToClassicKorvanmereTime();
    };
    // The opposite direction to the hook above: a classic minute count, such as one that hook
    // returned, is put back into the world clock.
    StartServices::SetClassicGameTime = [](uint32_t minutes) {
        KorvanmereCore::Instance()->WorldTime().Now().FromClassicKorvanmereTime(minutes);
    };
    // The filter mode travels as a plain number and is cast straight to FilterMode, so the caller
    // has to pass a value of that enum.
    StartServices::SetTextureOptions = [](int32_t filterMode, bool compress) {
        MaterialReader& reader = KorvanmereCore::Instance()->MaterialReader();
        reader.MainFilterMode = static_cast<FilterMode>(filterMode);
        reader.CompressModdedTextures = compress;
    };
    StartServices::UpdateRetroRenderer = [] {
        if (RetroRenderer* retro = SceneObject::FindObjectOfType<RetroRenderer>())
            retro->UpdateSettings();
    };
    StartServices::ClassicSavesPath = [] {
        // The classic saves lie beside the classic data folder until the save system names its own.
        const std::string& vessa2 = KorvanmereCore::Instance()->Vessa2Path();
        // "/games/classic/data" gives "/games/classic". A path ending in a slash would give
        // "/games/classic/data" instead, so the folder is expected without one. With no data
        // folder the result is an empty string, which callers must take as no path.
        return vessa2.empty() ? std::string() : std::filesystem::path(vessa2).parent_path().string();
    };
}

void RegisterPlayer()
{
    // Wraps an action on the player as a hook that does nothing while there is no player. The
    // action is captured by value because the parameter is gone once the outer lambda returns,
    // while the hook lives on. The player is looked up at each call and never stored.
    const auto enterExit = [](auto act) {
        return [act] {
            if (PlayerEnterExit* player = PlayerEnterExit::Current())
                act(*player);
        };
    };
    StartServices::DisableAllParents = enterExit([](PlayerEnterExit& p) { p.DisableAllParents(true); });
    StartServices::EnableExteriorParent = enterExit([](PlayerEnterExit& p) { p.EnableExteriorParent(true); });
    StartServices::EnableDungeonParent = enterExit([](PlayerEnterExit& p) { p.EnableDungeonParent(true); });
    // Written out instead of using enterExit, since this hook has a result and arguments. False
    // means either that there is no player or that StartDungeonInterior itself returned false; the
    // caller can't tell the two apart.
    StartServices::StartDungeonInterior = [](const KMLocation& location, bool preferEnterMarker, bool importEnemies) {
        PlayerEnterExit* player = PlayerEnterExit::Current();
        return player && player->StartDungeonInterior(location, preferEnterMarker, importEnemies);
    };
    // The mouse look and the input manager are handled independently, so one being absent doesn't
    // keep the other from getting its settings.
    StartServices::ApplyControlSettings = [](const SettingsManager& settings) {
        if (PlayerMouseLook* look = SceneObject::FindObjectOfType<PlayerMouseLook>())
        {
            look->invertMouseY = settings.InvertMouseVertical();
            look->SetSmoothing(settings.MouseLookSmoothingFactor());
            look->sensitivityScale = settings.MouseLookSensitivity();
            look->joystickSensitivityScale = settings.JoystickLookSensitivity();
        }
        if (InputManager::HasInstance())
        {
            InputManager* input = InputManager::Instance();
            input->SetJoystickCursorSensitivity(settings.JoystickCursorSensitivity());
            input->SetJoystickMovementThreshold(settings.JoystickMovementThreshold());
            input->SetJoystickDeadzone(settings.JoystickDeadzone());
            input->SetEnableController(settings.EnableController());
        }
    };
    StartServices::SetLookAngles = [](float pitch, float yaw) {
        if (PlayerMouseLook* look = SceneObject::FindObjectOfType<PlayerMouseLook>())
        {
            look->SetPitch(pitch);
            look->SetYaw(yaw);
        }
    };
    StartServices::CancelPlayerMovement = [] {
        if (PlayerMotor* motor = SceneObject::FindObjectOfType<PlayerMotor>())
            motor->SetCancelMovement(true);
    };
}

void RegisterWorld()
{
    // A suppressed teleport only moves the streaming position and holds the world back. Otherwise
    // the player is also to be placed at the origin of the new map pixel, with no offset. The
    // false case leaves the suppress flag alone; the world coordinate hook below is the one that
    // clears it.
    StartServices::TeleportToMapPixel = [](int32_t x, int32_t y, bool suppressWorld) {
        StreamingWorld& world = TheStreamingWorld();
        world.TeleportToCoordinates(x, y, RepositionMethods::Origin);
        if (suppressWorld)
            world.SetSuppressWorld(true);
        else
            world.SetAutoReposition(RepositionMethods::Origin, Vector3::zero());
    };
    StartServices::TeleportToWorldCoordinates = [](int32_t worldX, int32_t worldZ) {
        StreamingWorld& world = TheStreamingWorld();
        world.TeleportToWorldCoordinates(worldX, worldZ);
        // Released after the teleport, so that the world isn't let go while it still stands at the
        // old position.
        world.SetSuppressWorld(false);
    };
    StartServices::SetTerrainDistance = [](int32_t distance) {
        if (StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>(true))
            world->TerrainDistance = distance;
    };
    StartServices::RollClimateWeathers = &StartTheDaysWeather;
    // Puts given weathers in place without a roll, for instance those of an earlier day. As in
    // StartTheDaysWeather, the array is filled before the flag asks for an update from it.
    StartServices::SetClimateWeathers = [](const std::vector<uint8_t>& weathers) {
        WeatherManager* weather = TheWeather();
        if (!weather || !weather->PlayerWeather)
            return;
        weather->PlayerWeather->ClimateWeathers = weathers;
        weather->SetUpdateWeatherFromClimateArray(true);
    };
    StartServices::ClearDiscoveryData = [] {
        if (PlayerGPS* gps = SceneObject::FindObjectOfType<PlayerGPS>())
            gps->ClearDiscoveryData();
    };
}

void RegisterInterface()
{
    StartServices::PopToHUD = [] {
        if (KorvanmereUI* ui = KorvanmereUI::Current())
            ui->PopToHUD();
    };
    StartServices::FadeHUDFromBlack = [](float seconds) {
        if (FadeBehaviour* fade = TheFade())
            fade->FadeHUDFromBlack(seconds);
    };
    StartServices::FadeHUDToBlack = [](float seconds) {
        if (FadeBehaviour* fade = TheFade())
            fade->FadeHUDToBlack(seconds);
    };
    StartServices::ClearFade = [] {
        if (FadeBehaviour* fade = TheFade())
            fade->ClearFade();
    };
    StartServices::SetCrosshair = [](bool shown) {
        KorvanmereUI* ui = KorvanmereUI::Current();
        // The cast gives null when the interface holds no HUD of this type, so a missing interface
        // and a different HUD both end in doing nothing.
        if (auto* hud = ui ? dynamic_cast<KorvanmereHUD*>(ui->KorvanmereHUD()) : nullptr)
            hud->ShowCrosshair = shown;
    };
    StartServices::SetVideosEnabled = [](bool enabled) {
        if (KorvanmereUI* ui = KorvanmereUI::Current())
            ui->enableVideos = enabled;
    };
    StartServices::PlayUISound = [](int32_t clip) {
        KorvanmereUI* ui = KorvanmereUI::Current();
        // A negative number means no sound; 0 is a clip like the others.
        if (ui && clip >= 0)
            ui->PlayOneShot(static_cast<SoundClips>(clip));
    };
}

} // namespace

// Whole words are tried first, then the numbered forms. A saveIndex of -1 marks the methods that
// load nothing. "classic:3" gives LoadClassicSave with 3, and "load:12" gives
// LoadKorvanmereCoreSave with 12.
std::optional<StartChoice> ParseStartChoice(const std::string& text)
{
    using Methods = StartGameBehaviour::StartMethods;
    if (text == "new")
        return StartChoice{Methods::NewCharacter, -1};
    if (text == "title")
        return StartChoice{Methods::TitleMenu, -1};
    // "classic:N" is a classic save slot, "load:N" the folder SAVEN of our saves.
    const auto numbered = [&](std::string_view prefix) -> std::optional<int32_t> {
        // Searching backwards from position 0 can match only at the very start, so this is a plain
        // starts-with test.
        if (text.rfind(prefix, 0) != 0)
            return std::nullopt;
        int32_t number = -1;
        const char* first = text.data() + prefix.size();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, number);
        // The whole rest of the text must be a number from 0 up. "load:" has no digits, "load:7x"
        // stops before the x, "load:-2" parses but is negative, and "load:99999999999" doesn't fit
        // 32 bits; all four are refused.
        if (first == last || error != std::errc() || end != last || number < 0)
            return std::nullopt;
        return number;
    };
    // A slot beyond the last classic one fails here and then fails the "load:" prefix too, so it
    // ends as nullopt.
    if (const std::optional<int32_t> slot = numbered("classic:"); slot && *slot < StartGameBehaviour::ClassicSaveSlots)
        return StartChoice{Methods::LoadClassicSave, *slot};
    if (const std::optional<int32_t> key = numbered("load:"))
        return StartChoice{Methods::LoadKorvanmereCoreSave, *key};
    return std::nullopt;
}

// The four groups fill different hooks, so their order is free. The hooks find their objects when
// called, not now, so this can run before the scene exists; a new hook should keep to that.
void RegisterGameStart()
{
    RegisterClockAndReaders();
    RegisterPlayer();
    RegisterWorld();
    RegisterInterface();
}

} // namespace km
