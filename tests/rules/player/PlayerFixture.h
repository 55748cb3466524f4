#pragma once

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "classic_data/tables/MobileTypes.h"
#include "rules/ItemsFixture.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <memory>
#include <vector>

namespace km::fixtures {

// A player entity whose motion, game state and guard placements a test
// gives and records.
class TestPlayer : public PlayerEntity
{
public:
    using Motion = PlayerEntity::Motion;
    using Whereabouts = PlayerEntity::Whereabouts;

    TestPlayer() : PlayerEntity(nullptr) {}

    // A random foe's spawner as the encounter rolls placed it.
    struct Foe
    {
        bool lineOfSight = false;
        MobileTypes type = MobileTypes::None;
        float minDistance = 0.0f;
        float maxDistance = 0.0f;
    };

    Motion motion;
    bool inGame = true;
    std::vector<Vector3> guardsAt;
    std::vector<int32_t> spawners;
    int32_t region = 3;
    bool hasLocation = false;
    Whereabouts where;
    std::vector<Foe> foes;
    int32_t weatherRolls = 0;

    int32_t CurrentRegionIndex() const override { return region; }
    bool HasCurrentLocation() const override { return hasLocation; }

    SceneObject* SpawnCityGuard(const Vector3& position, const Vector3& /*direction*/) override
    {
        guardsAt.push_back(position);
        return nullptr;
    }
    void SpawnFoeSpawner(int32_t count) override { spawners.push_back(count); }

protected:
    Motion ReadMotion() override { return motion; }
    bool GameInProgress() const override { return inGame; }
    Whereabouts ReadWhereabouts() const override { return where; }
    bool PlaceFoeSpawner(bool lineOfSight, MobileTypes type, float minDistance, float maxDistance) override
    {
        foes.push_back({lineOfSight, type, minDistance, maxDistance});
        return true;
    }
    void RollClimateWeathers() override { ++weatherRolls; }
};

// The items' fixture with the game's English strings, a classic folder whose Mage's career (CLASS00)
// has 8 hit points per level and every attribute 50, the world clock at a
// given minute, and a player entity with its defaults.
class PlayerFixture : public ItemsFixture
{
protected:
    static constexpr uint32_t StartMinute = 1'000'000;

    PlayerFixture()
    {
        // The game's own English internal strings.
        WriteLocales({"en"});
        const std::filesystem::path strings = std::filesystem::path("en") / "Internal_Strings.json";
        WriteFile(LocalizationFolder() / strings, ReadFile(SourceAsset("Localization") / strings));
        const std::filesystem::path parent = Data() / "classic";
        WriteValidFolder(parent / "VESSA2");
        fixtures::WriteFile(parent / "VESSA2" / "CLASS00.CFG", EncodeCareerRecord(MakeCareer("Mage", 8, 50)));
        KorvanmereCore::Settings().SetMyKorvanmerePath(parent.string());
        core = CreateRoot();
        SetMinute(StartMinute);
        player = std::make_shared<TestPlayer>();
        player->SetEntityDefaults();
        player->SetLastGameMinutes(StartMinute);
    }

    void SetMinute(uint32_t minute) { core->WorldTime().Now().FromClassicKorvanmereTime(minute); }

    KorvanmereCore* core = nullptr;
    std::shared_ptr<TestPlayer> player;
};

} // namespace km::fixtures
