#pragma once

#include "AfflictionsTestFixture.h"

#include "magic/effects/CurseSupport.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "rules/player/PlayerEntity.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace km::fixtures {

// The afflictions' player with the curses' world recorded: movies wait on
// screen until the test closes them, message boxes, respawns and HUD head
// refreshes are listed, raising the clock steps the broker's minute, and
// the region, its clan and its cemeteries are the test's to set.
class CursesFixture : public AfflictionsFixture
{
protected:
    struct Movie
    {
        std::string name;
        std::function<void()> onClosed;
    };

    CursesFixture()
    {
        CurseSupport::World& world = CurseSupport::Current();
        world.PlayMovie = [this](const std::string& name, std::function<void()> onClosed) {
            movies.push_back(Movie{name, std::move(onClosed)});
        };
        world.MessageBoxRecord = [this](int32_t id) { boxes.push_back("record " + std::to_string(id)); };
        world.MessageBoxText = [this](const std::string& text) { boxes.push_back(text); };
        world.CurrentRegionIndex = [this] { return region; };
        world.VampireClanOfRegion = [this](int32_t r) { return r == clanRegion ? clanOfRegion : 153; };
        world.Cemeteries = [this](int32_t r) {
            return r == cemeteryRegion ? cemeteries : std::vector<CurseSupport::Cemetery>{};
        };
        world.PickIndex = [](int32_t count) { return count - 1; };
        world.RespawnInDungeon = [this](int32_t x, int32_t z) { respawns.emplace_back(x, z); };
        world.CloseRestWindow = [] {};
        world.FadeHUDFromBlack = [] {};
        world.RefreshHUDHead = [this] { ++headRefreshes; };
        world.RaiseTime = [this](float seconds) { broker->minute += static_cast<uint32_t>(seconds / 60.0f); };
    }
    ~CursesFixture() override { CurseSupport::Reset(); }

    // A level-2 player (unless told otherwise) with its manager.
    EntityEffectManager* MakePlayer(int32_t level = 2) { return MakeEntity(level, EntityTypes::Player); }
    static PlayerEntity& PlayerOf(EntityEffectManager& manager)
    {
        return *dynamic_cast<PlayerEntity*>(manager.Entity());
    }

    // Closes the oldest movie still on screen.
    void CloseMovie()
    {
        ASSERT_FALSE(movies.empty());
        Movie movie = std::move(movies.front());
        movies.erase(movies.begin());
        closed.push_back(movie.name);
        if (movie.onClosed)
            movie.onClosed();
    }

    static constexpr uint32_t Minute(uint32_t day, uint32_t hour, uint32_t minute = 0)
    {
        return day * 1440 + hour * 60 + minute;
    }

    std::vector<Movie> movies;
    std::vector<std::string> closed;
    std::vector<std::string> boxes;
    std::vector<std::pair<int32_t, int32_t>> respawns;
    int32_t headRefreshes = 0;
    int32_t region = 5;
    int32_t clanRegion = 5;
    int32_t clanOfRegion = 150;
    int32_t cemeteryRegion = 5;
    std::vector<CurseSupport::Cemetery> cemeteries{{"Ashen Rest", 100, 200}, {"Cold Hollow", 300, 400}};
};

} // namespace km::fixtures
