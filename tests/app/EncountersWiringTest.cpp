#include "GameSceneFixture.h"

#include "creatures/encounters/FoeSpawner.h"
#include "creatures/encounters/RandomEncounters.h"
#include "core/game/GameServices.h"
#include "engine/render/Camera.h"
#include "player/activation/ActivationServices.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace km {
namespace {

// Random encounters, the foe spawner and the city watch as the game wires
// them, on the demo data at Harrowgate.
class EncountersWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The formula overrides a test registers end with it.
    ~EncountersWiringTest() override { FormulaHelper::Reset(); }

    static std::vector<SceneObject*> ActiveEnemies()
    {
        return ActiveSceneObjectDatabase::GetActiveEnemyObjects(false);
    }

    static int32_t MobileId(SceneObject& enemy)
    {
        const MobileUnit* sprite = enemy.GetComponent<KorvanmereEnemy>()->MobileUnit();
        return sprite ? sprite->Enemy().ID : -1;
    }

    // Turns the world clock on to the hour, without the encounter rolls of
    // the minutes passed.
    static void ClockTo(int32_t hour)
    {
        PlayerEntity::Current()->SetPreventEnemySpawns(true);
        KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
        const int32_t seconds = ((hour - now.Hour) * 3600 - now.Minute * 60 - static_cast<int32_t>(now.Second) + 86400) % 86400;
        now.RaiseTime(static_cast<float>(seconds));
        Engine::RunFrame(FrameTime);
    }

    static float FlatAngle(Vector3 a, Vector3 b)
    {
        a.y = 0.0f;
        b.y = 0.0f;
        return Vector3::Angle(a, b);
    }
};

TEST_F(EncountersWiringTest, TheEncounterHooksAnswerFromTheTables)
{
    ASSERT_TRUE(StartGame(2));
    ASSERT_TRUE(DungeonServices::GetEncounterTable);
    const std::optional<DungeonServices::EncounterTable> crypt = DungeonServices::GetEncounterTable(0);
    ASSERT_TRUE(crypt);
    EXPECT_EQ((*crypt)[19], static_cast<MobileTypes>(32));
    EXPECT_FALSE(DungeonServices::GetEncounterTable(45));
    ASSERT_TRUE(RulesServices::ChooseRandomEnemy);
    ASSERT_TRUE(ActivationServices::SpawnCityGuards);

    // A spawner the scene factory makes carries its settings and is walked
    // by the game manager until it is gone.
    SceneObject* object = SceneObjectHelper::CreateFoeSpawner(true, MobileTypes::Rat, 0, 5.0f, 9.0f);
    FoeSpawner* spawner = object->GetComponent<FoeSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->FoeType, MobileTypes::Rat);
    EXPECT_EQ(spawner->MinDistance, 5.0f);
    EXPECT_EQ(spawner->MaxDistance, 9.0f);
    EXPECT_EQ(GameManager::Instance()->HowManyEnemiesOfType(static_cast<int32_t>(MobileTypes::Rat), false, true), 1);
    Object::Destroy(object);
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(GameManager::Instance()->HowManyEnemiesOfType(static_cast<int32_t>(MobileTypes::Rat), false, true), 0);

    // In Harrowgate by day there are no encounters.
    ClockTo(12);
    ASSERT_TRUE(GameManager::Instance()->PlayerGPS()->IsPlayerInLocationRect());
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(RulesServices::ChooseRandomEnemy(false), MobileTypes::None);
}

TEST_F(EncountersWiringTest, InBlackfenBarrowTheCryptsTableAnswersAndUnderWaterItsOwn)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    ASSERT_EQ(PlayerEntity::Current()->Level(), 1);
    // A level 1 player draws from the first six entries.
    const auto firstSix = [](int32_t index) {
        const auto& enemies = RandomEncounters::EncounterTables()[static_cast<size_t>(index)].Enemies;
        return std::set<MobileTypes>(enemies.begin(), enemies.begin() + 6);
    };
    const std::set<MobileTypes> crypt = firstSix(0);
    const std::set<MobileTypes> underWater = firstSix(RandomEncounters::UnderWaterTable);
    for (int32_t i = 0; i < 50; ++i)
    {
        const MobileTypes enemy = RulesServices::ChooseRandomEnemy(false);
        EXPECT_TRUE(crypt.contains(enemy)) << static_cast<int32_t>(enemy);
        const MobileTypes swimmer = RulesServices::ChooseRandomEnemy(true);
        EXPECT_TRUE(underWater.contains(swimmer)) << static_cast<int32_t>(swimmer);
    }

    // The way-in block's random-monster marker drew one foe of the crypt's
    // table, standing inside the block, far from the start.
    const std::optional<DungeonServices::EncounterTable> table = DungeonServices::GetEncounterTable(0);
    ASSERT_TRUE(table.has_value());
    int32_t randomFoes = 0;
    GameServices::VisitEnemies(true, [&](const EnemyView& view) {
        const Transform* group = view.object->transform().parent();
        if (!group || group->sceneObject().name() != "Random Enemies")
            return true;
        ++randomFoes;
        const Transform* block = group->parent();
        EXPECT_EQ(block->sceneObject().name(), "KorvanmereBlock [N0000001.RDB]");
        const Vector3 local = block->InverseTransformPoint(view.object->transform().position());
        EXPECT_GT(local.x, 0.0f);
        EXPECT_LT(local.x, 51.2f);
        EXPECT_GT(local.z, 0.0f);
        EXPECT_LT(local.z, 51.2f);
        EXPECT_GT(Vector3::Distance(view.object->transform().position(),
                                    GameManager::Instance()->PlayerObject()->transform().position()),
                  40.0f);
        EXPECT_NE(std::find(table->begin(), table->end(), static_cast<MobileTypes>(view.mobileId)), table->end())
            << view.mobileId;
        EXPECT_TRUE(log.Contains("RDBLayout: N0000001.RDB: random foes " + view.object->name()));
        return true;
    });
    EXPECT_EQ(randomFoes, 1);
}

TEST_F(EncountersWiringTest, OutsideHarrowgateAtNightAFoeOfTheWoodlandsComesOutOfView)
{
    // A new character stands at the map pixel's origin, outside the town.
    UseTheGamesPlacement();
    ASSERT_TRUE(Arrive());
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(GameManager::Instance()->PlayerGPS()->IsPlayerInLocationRect());
    ASSERT_EQ(GameManager::Instance()->PlayerGPS()->CurrentClimateIndex(), 231);
    ClockTo(22);
    ASSERT_FALSE(KorvanmereCore::Instance()->WorldTime().Now().IsDay());
    ASSERT_TRUE(ActiveEnemies().empty());

    // The night's roll in the wilderness always brings a foe.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Encounters", 1), "RollRandomSpawn_WildernessNight",
                                    [] { return 0; });
    const uint32_t nightWindow = 100 * 1440 + 1296; // 21:36, an encounter minute
    ASSERT_TRUE(player->IntermittentEnemySpawn(nightWindow));
    for (int32_t i = 0; i < 120 && ActiveEnemies().empty(); ++i)
        Engine::RunFrame(FrameTime);
    const std::vector<SceneObject*> foes = ActiveEnemies();
    ASSERT_EQ(foes.size(), 1u);
    SceneObject& foe = *foes[0];

    // Woodlands outside towns by night is table 34; a level 1 player meets
    // its first six entries.
    const auto& table = RandomEncounters::EncounterTables()[34].Enemies;
    const std::set<int32_t> firstSix{static_cast<int32_t>(table[0]), static_cast<int32_t>(table[1]),
                                     static_cast<int32_t>(table[2]), static_cast<int32_t>(table[3]),
                                     static_cast<int32_t>(table[4]), static_cast<int32_t>(table[5])};
    EXPECT_TRUE(firstSix.contains(MobileId(foe))) << MobileId(foe);

    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    const Vector3 toFoe = foe.transform().position() - playerObject->transform().position();
    const float distance = std::sqrt(toFoe.x * toFoe.x + toFoe.z * toFoe.z);
    EXPECT_GE(distance, 10.0f - 0.01f);
    EXPECT_LE(distance, 20.0f + 0.01f);
    const Camera* camera = GameManager::Instance()->MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(FlatAngle(playerObject->transform().forward(), toFoe), camera->fieldOfView() - 0.5f);
    // It turns to the player level with itself, whatever the ground between.
    EXPECT_GT(Vector3::Dot(foe.transform().forward(), Vector3(-toFoe.x, 0.0f, -toFoe.z).normalized()), 0.99f);
    EXPECT_TRUE(log.Contains("FoeSpawner: 1 x "));
    EXPECT_TRUE(log.Contains(" placed "));
}

TEST_F(EncountersWiringTest, ACrimeInHarrowgateBringsWatchmenWhoStrikeAndAskOnce)
{
    FormulaHelper::RegisterOverride(
        std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
        [](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
            return dynamic_cast<PlayerEntity*>(&attacker) ? 0 : 3;
        });
    // No watchman is talked out of it.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stern", 1), "CalculateEnemyPacification",
                                    [](PlayerEntity&, KMCareer::Skills) { return false; });
    ASSERT_TRUE(Arrive());
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    int32_t questions = 0;
    ActivationMessageBox asked;
    ActivationServices::ShowMessageBox = [&](const ActivationMessageBox& box) {
        if (box.yesNo)
        {
            ++questions;
            asked = box;
        }
        return true;
    };
    player->SetCrimeCommitted(Crimes::Assault);
    ActivationServices::CityGuards(true);
    ASSERT_GE(GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, false, true), 1);
    // Wherever in town they came, the watchmen stand in the street a few
    // paces west of the player (the way through the town is the motor's).
    const Vector3 at = GameManager::Instance()->PlayerObject()->transform().position();
    float west = 4.0f;
    for (SceneObject* enemy : ActiveEnemies())
        if (MobileId(*enemy) == PlayerEntity::CityWatchId)
        {
            enemy->transform().SetPosition(at - Vector3(west, 0.0f, 0.0f));
            west += 1.5f;
        }

    for (int32_t i = 0; i < 60 * 60 && questions == 0; ++i)
        Engine::RunFrame(FrameTime);
    ASSERT_EQ(questions, 1);
    EXPECT_GE(GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, false, true), 1);

    // Refused, the held blow lands; the next blows land without asking.
    const int32_t before = player->CurrentHealth();
    ASSERT_TRUE(asked.onButton);
    asked.onButton(false);
    EXPECT_EQ(player->CurrentHealth(), before - 3);
    for (int32_t i = 0; i < 20 * 60 && player->CurrentHealth() == before - 3; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_EQ(player->CurrentHealth(), before - 6);
    EXPECT_EQ(questions, 1);
    // The watch's archive has its strikes and its idle.
    EXPECT_FALSE(log.Contains("Enemy 'City Watch' (state=Idle): Invalid record"));
    EXPECT_FALSE(log.Contains("Enemy 'City Watch' (state=PrimaryAttack): Invalid record"));
}

} // namespace
} // namespace km
