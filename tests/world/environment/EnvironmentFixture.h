#pragma once

#include "core/content/KorvanmereCore.h"
#include "core/game/GameFixture.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/SceneObject.h"
#include "world/environment/EnvironmentServices.h"
#include "world/time/WorldTime.h"

#include <gtest/gtest.h>

namespace km::fixtures {

// A content root whose clock stands still at the hour a test sets, the
// player's place as plain state (game.place) and every static of the
// environment reset before and after.
class EnvironmentFixture : public GameFixture
{
protected:
    EnvironmentFixture()
    {
        EnvironmentServices::Reset();
        root = CreateRoot();
        clock = &root->WorldTime();
        clock->TimeScale = 0.0f;
    }
    ~EnvironmentFixture() override { EnvironmentServices::Reset(); }

    void SetTime(int32_t hour, int32_t minute)
    {
        KorvanmereDateTime& now = clock->Now();
        now.Hour = hour;
        now.Minute = minute;
        now.Second = 0.0f;
    }

    static void Frame(float seconds = 0.1f) { Engine::RunFrame(seconds); }
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    static PlayerPlace Building() { return {.inside = true, .insideBuilding = true}; }
    static PlayerPlace Dungeon() { return {.inside = true, .insideDungeon = true}; }

    KorvanmereCore* root = nullptr;
    WorldTime* clock = nullptr;
};

} // namespace km::fixtures
