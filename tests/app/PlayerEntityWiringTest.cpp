/*
 * Starts a game through the fixture and follows the player's entity from its scene object out to
 * the service hooks that other modules read it by. The component on the object and the game
 * manager must lead to the same behaviour and entity. The new character's starting values are
 * checked next, then the hooks are called and compared with the entity's own answers or with known
 * values. A hand-built enemy passes through the same describing hook as the player, for contrast.
 */
#include "GameSceneFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/EntityConcealmentBehaviour.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "scene/GameRulesServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "text/TextServices.h"
#include "ui/root/UIServices.h"
#include "world/environment/EnvironmentServices.h"
#include "world/music/MusicServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The player's entity as the game carries it.
class PlayerEntityWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(PlayerEntityWiringTest, ThePlayerIsTheNewCharacterEveryoneReads)
{
    ASSERT_TRUE(StartGame(5));
    GameManager* manager = GameManager::Instance();
    SceneObject* playerObject = manager->PlayerObject();
    ASSERT_NE(playerObject, nullptr);
    auto* behaviour = playerObject->GetComponent<KorvanmereEntityBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->EntityType, EntityTypes::Player);
    EXPECT_NE(playerObject->GetComponent<EntityConcealmentBehaviour>(), nullptr);
    EXPECT_EQ(manager->PlayerEntityBehaviour(), behaviour);
    PlayerEntity* player = manager->PlayerEntity();
    ASSERT_NE(player, nullptr);
    // The upcast compares both sides as interface pointers; with several base classes, an object's
    // interface address can differ from its own.
    EXPECT_EQ(static_cast<IPlayerEntity*>(player), GameRulesServices::Player());

    // The demo's Mage: 25 + 8 hit points, fatigue (Strength + Endurance) x 64.
    EXPECT_EQ(player->Name(), "Nameless");
    // The qualified name calls KorvanmereEntity's Level itself, without virtual dispatch to an
    // override.
    EXPECT_EQ(player->KorvanmereEntity::Level(), 1);
    EXPECT_EQ(player->CurrentHealth(), 33);
    // 5760 / 64 = 90, so Strength and Endurance must add up to 90.
    EXPECT_EQ(player->CurrentFatigue(), 5760);
    EXPECT_EQ(player->CurrentMagicka(), 195);
    EXPECT_TRUE(log.Contains(LogType::Log, "Assigned character Nameless"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Player: Nameless, "));
    EXPECT_EQ(player->StartingLevelUpSkillSum(), player->CurrentLevelUpSkillSum());
    EXPECT_GT(player->CurrentLevelUpSkillSum(), 0);

    // The seams the entity answers.
    EXPECT_EQ(GameServices::PlayerName(), "Nameless");
    EXPECT_EQ(TextServices::LiveSkillValue(KMCareer::Skills::Medical),
              player->Skills().GetLiveSkillValue(KMCareer::Skills::Medical));
    EXPECT_FALSE(TextServices::SkillRecentlyIncreased(KMCareer::Skills::Medical));
    EXPECT_EQ(DungeonServices::PlayerLevel(), 1);
    EXPECT_FALSE(MusicServices::IsPlayerArrested());
    // The hook has just answered false, so a true answer after this line shows that it reads the
    // entity's present state.
    player->SetArrested(true);
    EXPECT_TRUE(MusicServices::IsPlayerArrested());
    EXPECT_EQ(EnvironmentServices::PlayerLightSource(), nullptr);
    // Ends the test if a hook is unset, before the next line calls one.
    ASSERT_TRUE(StreamingWorldServices::FindFactions && StreamingWorldServices::GetRegionFaction);
    EXPECT_FALSE(StreamingWorldServices::FindFactions(-1, -1, -1, -1).empty()) << "the faction file is read";
    const auto described = StreamingWorldServices::DescribeEntity(*playerObject);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->entityType, static_cast<int32_t>(EntityTypes::Player));
    // An enemy is described with its group (a frost vorai's is Vorai).
    SceneObject* enemyObject = SceneObject::Create("Enemy");
    auto* enemyBehaviour = enemyObject->AddComponent<KorvanmereEntityBehaviour>();
    // The type is set first, then the entity is made for this behaviour, given its career from
    // mobile 25, and attached. The description below is asked for once all of that is in place.
    enemyBehaviour->EntityType = EntityTypes::EnemyMonster;
    auto enemy = std::make_shared<EnemyEntity>(enemyBehaviour);
    MobileEnemy frostVorai;
    frostVorai.ID = 25;
    enemy->SetEnemyCareer(frostVorai, EntityTypes::EnemyMonster);
    enemyBehaviour->SetEntity(enemy);
    const auto enemyDescribed = StreamingWorldServices::DescribeEntity(*enemyObject);
    ASSERT_TRUE(enemyDescribed);
    EXPECT_EQ(enemyDescribed->entityType, static_cast<int32_t>(EntityTypes::EnemyMonster));
    EXPECT_EQ(enemyDescribed->enemyGroup, StreamingWorldServices::EnemyGroup::Vorai);
    // This is the player's description from before the enemy was made.
    EXPECT_EQ(described->enemyGroup, StreamingWorldServices::EnemyGroup::Other);
    // The notebook may already hold messages, so the test measures growth by one and not a fixed
    // size.
    const size_t notes = player->Notebook().GetMessages().size();
    UIServices::AddNotebookMessage("A line of popup text");
    ASSERT_EQ(player->Notebook().GetMessages().size(), notes + 1);
}

} // namespace
} // namespace km
