#pragma once

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameFixture.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/SceneObject.h"
#include "scene/StreamedWorld.h"
#include "scene/retro/RetroViewServices.h"
#include "world/environment/EnvironmentServices.h"
#include "world/music/MusicServices.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

namespace km::fixtures {

// A position tracker that stands on the climate a test gives it and does
// nothing of its own each frame.
class FakeTracker : public PlayerGPS
{
public:
    KMLocation::ClimateSettings climate = MapsFile::GetWorldClimateSettings(231);

    KMLocation::ClimateSettings ClimateSettings() const override { return climate; }
    void SetWorldClimate(int32_t worldClimate) { climate = MapsFile::GetWorldClimateSettings(worldClimate); }

protected:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// A content root whose clock stands still at the hour a test sets, the
// player's place as plain state (game.place) and every static of the
// environment, the tracker and the streaming world reset before and after.
class EnvironmentFixture : public GameFixture
{
protected:
    EnvironmentFixture()
    {
        ResetEnvironment();
        root = CreateRoot();
        clock = &root->WorldTime();
        clock->TimeScale = 0.0f;
    }
    ~EnvironmentFixture() override { ResetEnvironment(); }

    static void ResetEnvironment()
    {
        EnvironmentServices::Reset();
        PlayerGPS::ResetEvents();
        StreamingWorldServices::Reset();
        StreamedWorld::Reset();
        MusicServices::Reset();
        RetroViewServices::Reset();
    }

    void SetTime(int32_t hour, int32_t minute)
    {
        KorvanmereDateTime& now = clock->Now();
        now.Hour = hour;
        now.Minute = minute;
        now.Second = 0.0f;
    }

    // Day 1 of the season's first month (Spring, Summer, Fall, Winter).
    void SetSeason(KorvanmereDateTime::Seasons season)
    {
        static constexpr int32_t firstMonth[] = {8, 2, 5, 11}; // Fall, Spring, Summer, Winter
        clock->Now().Month = firstMonth[static_cast<int32_t>(season)];
        ASSERT_EQ(clock->Now().SeasonValue(), season);
    }

    // The player object, tagged "Player", with a tracker on a world climate.
    FakeTracker* MakePlayer(int32_t worldClimate = 231)
    {
        SceneObject* player = Tagged("Player", "Player");
        auto* tracker = player->AddComponent<FakeTracker>();
        tracker->SetWorldClimate(worldClimate);
        return tracker;
    }

    static void Frame(float seconds = 0.1f) { Engine::RunFrame(seconds); }
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    static PlayerPlace Building() { return {.inside = true, .insideBuilding = true}; }
    static PlayerPlace Dungeon() { return {.inside = true, .insideDungeon = true}; }

    KorvanmereCore* root = nullptr;
    WorldTime* clock = nullptr;
};

} // namespace km::fixtures
