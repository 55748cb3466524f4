// The open spell in the game: in Blackfen Barrow the player casts "Unbar"
// and clicks the locked door, which opens once his level reaches its lock.
#include "GameSceneFixture.h"

#include "engine/physics/colliders/Collider.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/Open.h"
#include "player/activation/PlayerActivate.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/dungeons/KorvanmereDungeon.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class DoorSpellsWiringTest : public fixtures::GameSceneFixture
{
protected:
    static KorvanmereActionDoor* LockedDoor()
    {
        PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
        if (!enterExit || !enterExit->Dungeon())
            return nullptr;
        for (KorvanmereActionDoor* door : enterExit->Dungeon()->sceneObject().AllInDescendants<KorvanmereActionDoor>())
            if (door->IsLocked())
                return door;
        return nullptr;
    }

    // Casts "Unbar" (spell 5) as the player's hands do, until its effect waits.
    static Open* CastUnbar(EntityEffectManager& manager)
    {
        ActionServices::ReadySpellOnPlayer(5, true);
        EXPECT_TRUE(manager.HasReadySpell());
        manager.CastReadySpell();
        for (int32_t frame = 0; frame < 5 * 60 && manager.CastInProgress(); ++frame)
            Engine::RunFrame(FrameTime);
        // The hands finish their cast before the next one.
        for (int32_t frame = 0; frame < 2 * 60; ++frame)
            Engine::RunFrame(FrameTime);
        Open* open = manager.FindIncumbentEffect<Open>();
        return open && !open->IsSpent() ? open : nullptr;
    }

    // A click on the door from two units away.
    static void Click(KorvanmereActionDoor& door)
    {
        RaycastHit hit;
        hit.point = door.transform().position();
        hit.distance = 2.0f;
        hit.collider = door.sceneObject().GetComponentInChildren<Collider>();
        GameManager::Instance()->PlayerActivate()->ActivateHit(hit);
    }
};

TEST_F(DoorSpellsWiringTest, UnbarOpensTheBarrowsLockedDoorOnceThePlayersLevelReachesItsLock)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    const std::optional<RulesServices::StandardSpell> unbar = RulesServices::GetStandardSpell(5);
    ASSERT_TRUE(unbar && unbar->bundle);
    EXPECT_EQ(unbar->spellName, "Unbar");
    ASSERT_EQ(unbar->bundle->Effects.size(), 1u);
    EXPECT_EQ(unbar->bundle->Effects[0].Key, Open::EffectKey);
    EXPECT_EQ(unbar->bundle->TargetType, TargetTypes::CasterOnly);

    KorvanmereActionDoor* door = LockedDoor();
    ASSERT_NE(door, nullptr);
    const int32_t lock = door->CurrentLockValue;
    EXPECT_EQ(lock, 10);
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_TRUE(manager && player);

    player->SetLevel(lock - 1);
    ASSERT_NE(CastUnbar(*manager), nullptr);
    Click(*door);
    EXPECT_EQ(door->CurrentLockValue, lock) << "below the lock the spell is spent in vain";
    EXPECT_TRUE(door->IsClosed());
    // Until the next round the spent spell takes the clicks: no lockpicking, no toggle.
    Click(*door);
    EXPECT_TRUE(door->IsClosed());
    manager->DoMagicRound();
    EXPECT_EQ(manager->FindIncumbentEffect<Open>(), nullptr);

    player->SetLevel(lock);
    ASSERT_NE(CastUnbar(*manager), nullptr);
    Click(*door);
    EXPECT_FALSE(door->IsLocked());
    for (int32_t frame = 0; frame < 5 * 60 && !door->IsOpen(); ++frame)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(door->IsOpen());
}

} // namespace
} // namespace km
