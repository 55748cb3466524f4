#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

// What the two curses need of the world around the player: movies,
// message boxes, the clock, the region and its cemeteries, the respawn,
// the HUD. Each is a replaceable function whose default reaches the live
// game (the UI root, the world clock, the player's GPS and enter/exit);
// a test replaces the ones it watches and Reset puts the defaults back.
// Main thread only.
struct CurseSupport
{
    // A cemetery of a region, where its dungeon lies in world units.
    struct Cemetery
    {
        std::string name;
        int32_t worldX = 0;
        int32_t worldZ = 0;
    };

    struct World
    {
        // Puts the movie on screen (no key cuts it short); onClosed runs when it closes.
        std::function<void(const std::string& movie, std::function<void()> onClosed)> PlayMovie;
        // A message box of a classic text record, or of a text; it closes on a click anywhere.
        std::function<void(int32_t recordId)> MessageBoxRecord;
        std::function<void(const std::string& text)> MessageBoxText;
        // The region the player is in now, and the vampire clan of a region
        // (Lyrevi when it names none).
        std::function<int32_t()> CurrentRegionIndex;
        std::function<int32_t(int32_t region)> VampireClanOfRegion;
        // The cemeteries (dungeon type 18) of a region, in location order;
        // a location that cannot be loaded is left out.
        std::function<std::vector<Cemetery>(int32_t region)> Cemeteries;
        // A uniform draw in [0, count) of the engine generator.
        std::function<int32_t(int32_t count)> PickIndex;
        // The player is put inside the dungeon at that world position.
        std::function<void(int32_t worldX, int32_t worldZ)> RespawnInDungeon;
        // Closes the rest window when it is the top window.
        std::function<void()> CloseRestWindow;
        std::function<void()> FadeHUDFromBlack;
        std::function<void()> RefreshHUDHead;
        // Moves the world clock forward.
        std::function<void(float seconds)> RaiseTime;
        // Either moon is full now.
        std::function<bool()> IsFullMoon;
        // Plays a classic sound as the first-person weapon's attack voice,
        // when the weapon exists.
        std::function<void(int32_t soundClip)> PlayWeaponVoice;
    };

    // The live functions (defaults until a test replaces them).
    static World& Current();
    // Puts every default back.
    static void Reset();

    // The hour of the classic minute now (0 to 23).
    static int32_t HourNow();
    // Whole days since the starting day, by the classic minute now.
    static uint32_t DaysSince(uint32_t startingDay);
    static uint32_t Today();
};

} // namespace km
