/*
 * Supplies the live functions behind CurseSupport::World, along with the day and hour arithmetic
 * of the curses. Defaults fills the table with functions that look up the UI, the core or the game
 * manager on each call, so the table can be built before those exist. Most do nothing, or return a
 * neutral value, when their object is absent. Current holds the one shared table, and Reset
 * overwrites it in place.
 */
#include "magic/effects/CurseSupport.h"

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "magic/effects/AfflictionSupport.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "player/transitions/PlayerEnterExit.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/root/UserInterfaceManager.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

// Creates the video window through the factory, attaches onClosed to its close event and pushes
// it. The call returns at once; the movie plays on while the caller continues, so whatever must
// follow the movie belongs in onClosed.
void PlayMovie(const std::string& movie, std::function<void()> onClosed)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    UserInterfaceManager& manager = root->UserInterfaceManager();
    std::shared_ptr<IUserInterfaceWindow> window;
    try
    {
        // std::any gives a value back only as the exact type stored, hence the cast to the
        // interface pointer before wrapping. Changing a type here breaks the factory's reading of
        // it at run time, not at compile time.
        UIWindowArgs args{std::any(static_cast<IUserInterfaceManager*>(&manager)), std::any(movie), std::any(false)};
        window = UIWindowFactory::GetInstanceWithArgs(UIWindowType::VidPlayer, args);
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("The movie {0} cannot play: {1}", movie, error.what()));
    }
    // Null covers two cases: creation threw and window is still empty, or the factory returned a
    // window of another class.
    auto* player = dynamic_cast<UserInterfaceWindow*>(window.get());
    if (!player)
    {
        // Without a movie the story goes on as if it had been watched.
        if (onClosed)
            onClosed();
        return;
    }
    // The handler takes ownership of the callback because it runs long after this function has
    // returned. It is attached before the push, so an early close is not missed.
    player->OnClose().Add([onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed();
    }).Release();
    manager.PushWindow(std::move(window));
}

std::vector<CurseSupport::Cemetery> Cemeteries(int32_t region)
{
    std::vector<CurseSupport::Cemetery> found;
    KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    IContentReader* reader = core ? core->ContentReader() : nullptr;
    // A region of -1, which CurrentRegionIndex gives without a GPS, ends here with an empty list.
    if (!reader || region < 0)
        return found;
    MapsFile& maps = reader->MapFileReader();
    const KMRegion regionData = maps.GetRegion(region);
    for (size_t i = 0; i < regionData.MapTable.size(); ++i)
    {
        // The map table is enough to tell the dungeon type, so only cemeteries go through the
        // loading of a full location. The table index doubles as the location index.
        if (regionData.MapTable[i].DungeonType != KMRegion::DungeonTypes::Cemetery)
            continue;
        const KMLocation location = maps.GetLocation(region, static_cast<int32_t>(i));
        if (!location.Loaded)
            continue;
        // The position goes through the map pixel, so the result is the world coordinate of that
        // pixel and not the exact longitude and latitude. The Y of the converted position becomes
        // worldZ.
        const KMPosition pixel =
            MapsFile::LongitudeLatitudeToMapPixel(location.MapTableData.Longitude, location.MapTableData.Latitude);
        const KMPosition world = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
        found.push_back(CurseSupport::Cemetery{location.Name, world.X, world.Y});
    }
    return found;
}

CurseSupport::World Defaults()
{
    CurseSupport::World world;
    world.PlayMovie = &PlayMovie;
    world.MessageBoxRecord = [](int32_t recordId) { KorvanmereUI::MessageBox(recordId); };
    world.MessageBoxText = [](const std::string& text) { KorvanmereUI::MessageBox(text); };
    world.CurrentRegionIndex = [] {
        PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        return gps ? gps->CurrentRegionIndex() : -1;
    };
    world.VampireClanOfRegion = [](int32_t region) { return FormulaHelper::GetVampireClan(region); };
    world.Cemeteries = &Cemeteries;
    // A count of 0 or 1 gives 0 without drawing a random number. For an empty list that 0 is not a
    // valid index, so callers must check for emptiness first.
    world.PickIndex = [](int32_t count) { return count <= 1 ? 0 : Random::Range(0, count); };
    world.RespawnInDungeon = [](int32_t worldX, int32_t worldZ) {
        if (PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit()
                                                                    : nullptr)
            enterExit->RespawnPlayer(worldX, worldZ, true, false);
    };
    world.CloseRestWindow = [] {
        KorvanmereUI* root = KorvanmereUI::Current();
        // FitsType is asked only once the Rest type is known to be registered. A rest window lying
        // beneath another window is left open.
        if (!root || !UIWindowFactory::IsRegistered(UIWindowType::Rest))
            return;
        UserInterfaceManager& manager = root->UserInterfaceManager();
        IUserInterfaceWindow* top = manager.TopWindow();
        if (top && UIWindowFactory::FitsType(UIWindowType::Rest, *top))
            manager.PopWindow();
    };
    world.FadeHUDFromBlack = [] {
        if (FadeBehaviour* fade = SceneObject::FindObjectOfType<FadeBehaviour>())
            fade->FadeHUDFromBlack(1.0f);
    };
    world.RefreshHUDHead = [] { KorvanmereUI::RefreshLargeHUDHeadTexture(); };
    world.RaiseTime = [](float seconds) {
        // Now() returns a reference, so this moves the world clock itself and not a copy.
        if (KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr)
            core->WorldTime().Now().RaiseTime(seconds);
    };
    world.IsFullMoon = [] {
        KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
        if (!core)
            return false;
        KorvanmereDateTime& now = core->WorldTime().Now();
        return now.MassarLunarPhase() == LunarPhases::Full || now.ZivevuzLunarPhase() == LunarPhases::Full;
    };
    world.PlayWeaponVoice = [](int32_t soundClip) {
        WeaponManager* weapons = GameManager::HasInstance() ? GameManager::Instance()->WeaponManager() : nullptr;
        if (weapons && weapons->ScreenWeapon)
            weapons->ScreenWeapon->PlayAttackVoice(soundClip);
    };
    return world;
}

} // namespace

CurseSupport::World& CurseSupport::Current()
{
    // Built on the first call and kept for the run. Reset assigns to the same object, so a
    // reference obtained earlier stays valid and sees the defaults again.
    static World world = Defaults();
    return world;
}

void CurseSupport::Reset() { Current() = Defaults(); }

int32_t CurseSupport::HourNow()
{
    // Division comes first, then the remainder: minute 1500 is hour 25, which gives 1.
    return static_cast<int32_t>(AfflictionSupport::ClassicMinuteNow() / KorvanmereDateTime::MinutesPerHour %
                                KorvanmereDateTime::HoursPerDay);
}

uint32_t CurseSupport::Today() { return AfflictionSupport::ClassicMinuteNow() / KorvanmereDateTime::MinutesPerDay; }

// Counts changes of calendar day, not spans of 24 hours: from minute 1439 (day 0) to minute 1440
// (day 1) is already one day. startingDay must not lie after today, as the unsigned subtraction
// would wrap to a huge number.
uint32_t CurseSupport::DaysSince(uint32_t startingDay) { return Today() - startingDay; }

} // namespace km
