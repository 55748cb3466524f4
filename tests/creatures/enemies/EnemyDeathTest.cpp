/*
 * Kills enemies in a small scene by setting their health to zero and checks when the death
 * completes, how often it is announced and which entity it follows. Each test makes its enemies
 * through the fixture and then moves time on by hand, either with single frames or with Run, so
 * nothing happens between those calls. The death event is shared by all enemies, and the test
 * class counts its calls and keeps the last sender. Further tests cover the separate health
 * component, the choice of voices and the sounds copied at set-up.
 */
#include "EnemyFixture.h"

#include "creatures/enemies/EnemyBlood.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemyHealth.h"
#include "creatures/enemies/EnemySounds.h"

#include <any>
#include <string>

namespace km {
namespace {

// Deaths in the enemy scenes. The fixture's player has no enter/exit
// component, so the corpse factory refuses every corpse: the deaths here
// show the death completing without one.
class EnemyDeathTest : public fixtures::EnemyFixture
{
protected:
    EnemyDeathTest()
    {
        // The base constructor has already run its Reset, which clears the subscribers of this
        // event. Subscribing any earlier would lose the counter.
        connection = EnemyDeath::OnEnemyDeath().Add([this](EnemyDeath& sender) {
            ++deaths;
            lastSender = &sender;
        });
    }

    Connection connection;
    int32_t deaths = 0;
    EnemyDeath* lastSender = nullptr;
};

TEST_F(EnemyDeathTest, ARefusedCorpseIsLoggedAndTheDeathStillCompletesOnce)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 5.0f));
    // A frame of zero length updates the scene without game time passing.
    Engine::RunFrame(0.0f);
    EnemyEntity* entity = Entity(warrior);
    // Counted before the death, so that the check at the end can show that none were moved or
    // dropped.
    const int32_t items = entity->Items().Count();

    entity->SetHealth(0);
    EXPECT_TRUE(warrior->GetComponent<EnemyDeath>()->PerformDeath());
    // Two more frames after the death give it the chance to be announced again; the count must
    // still be 1.
    Engine::RunFrame(Step);
    Engine::RunFrame(Step);

    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(lastSender, warrior->GetComponent<EnemyDeath>());
    EXPECT_TRUE(log.Contains("no corpse for enemy"));
    // Every item stays with the entity.
    EXPECT_EQ(entity->Items().Count(), items);
    EXPECT_EQ(warrior->GetComponent<KorvanmereEntityBehaviour>()->CorpseLootContainer(), nullptr);
}

TEST_F(EnemyDeathTest, AQuestFoeWaitsUntilItsQuestMarksItDead)
{
    // Captured by reference below, so the test can change the quest's answer while the scene is
    // running.
    bool foeDead = false;
    CreatureServices::QuestFoeOf = [&foeDead](SceneObject&) -> std::optional<CreatureServices::QuestFoe> {
        CreatureServices::QuestFoe foe;
        foe.isFoeDead = foeDead;
        return foe;
    };
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 5.0f));
    Engine::RunFrame(0.0f);
    Entity(warrior)->SetHealth(0);
    // Ten steps of 0.02 s at zero health: the enemy stays active and nothing is announced while
    // the quest has not marked it dead.
    Run(0.2f);
    EXPECT_TRUE(warrior->activeSelf());
    EXPECT_EQ(deaths, 0);
    foeDead = true;
    // PerformDeath is not called here. The death left waiting has to complete by itself within
    // these five steps.
    Run(0.1f);
    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyDeathTest, ANewEntityIsWatchedInsteadOfTheOld)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 5.0f));
    Engine::RunFrame(0.0f);
    auto* behaviour = warrior->GetComponent<KorvanmereEntityBehaviour>();
    // This shared pointer keeps the replaced entity alive, so its health can still be set after
    // the behaviour has let go of it.
    const std::shared_ptr<KorvanmereEntity> old = behaviour->Entity();
    behaviour->SetEntity(std::make_shared<EnemyEntity>(behaviour));
    old->SetHealth(0);
    // Zero health on the old entity must not kill an enemy that now has another one.
    EXPECT_FALSE(warrior->GetComponent<EnemyDeath>()->PerformDeath());
    behaviour->Entity()->SetHealth(0);
    EXPECT_TRUE(warrior->GetComponent<EnemyDeath>()->PerformDeath());
}

TEST_F(EnemyDeathTest, EnemyHealthSendsDieBelowZeroAndTurnsTheMotor)
{
    // Stands in as a listener on the same object: it answers true to whatever message arrives but
    // counts only "Die".
    struct DieLog : Component
    {
        int32_t dies = 0;
        std::unique_ptr<Component> Clone() const override { return std::make_unique<DieLog>(*this); }
        bool ReceiveMessage(const std::string& message, const std::any&) override
        {
            dies += message == "Die" ? 1 : 0;
            return true;
        }
    };
    // Passive at first, so that a turn to hostile can only come from the damage.
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 5.0f), 0.8f, MobileReactions::Passive);
    auto* health = rat->AddComponent<EnemyHealth>();
    auto* dies = rat->AddComponent<DieLog>();
    Engine::RunFrame(0.0f);
    ASSERT_FALSE(Motor(rat)->IsHostile());
    // This leaves health at exactly 0, which turns the enemy hostile but sends no "Die". Half a
    // point more takes it below 0 and sends one.
    health->RemoveHealth(player, 50.0f, Vector3());
    EXPECT_FLOAT_EQ(health->Health, 0.0f);
    EXPECT_EQ(dies->dies, 0);
    EXPECT_TRUE(Motor(rat)->IsHostile());
    health->RemoveHealth(player, 0.5f, Vector3());
    EXPECT_EQ(dies->dies, 1);
}

TEST_F(EnemyDeathTest, HumanSoundsAreMutedButTheWatchAndTheHighElfVoiceTurnsWoodElf)
{
    struct Case
    {
        MobileTypes type;
        bool muted;
    };
    // A watchman stays only while the player has a crime on record.
    dynamic_cast<PlayerEntity*>(playerBehaviour->Entity().get())->SetCrimeCommittedQuietly(Crimes::Assault);
    // The rat and the watchman keep these sounds and the mage does not, so the rule cannot be
    // tested on the class enemies alone.
    const Case cases[] = {{MobileTypes::Rat, false},
                          {MobileTypes::Knight_CityWatch, false},
                          {MobileTypes::Mage, true}};
    for (const Case& c : cases)
    {
        SceneObject* enemy = MakeEnemy(c.type, Vector3(0.0f, 1.0f, 5.0f));
        Engine::RunFrame(0.0f);
        EXPECT_EQ(enemy->GetComponent<EnemySounds>()->IgnoreHumanSounds(), c.muted) << static_cast<int32_t>(c.type);
    }
    SceneObject* mage = MakeEnemy(MobileTypes::Mage, Vector3(0.0f, 1.0f, 8.0f));
    Engine::RunFrame(0.0f);
    auto* sounds = mage->GetComponent<EnemySounds>();
    sounds->RaceForSounds = Races::HighElf;
    sounds->PlayCombatVoice(Genders::Female, false, false);
    EXPECT_EQ(sounds->RaceForSounds, Races::HighElf);
    // The first call left the race as it was. This one writes WoodElf into the component's own
    // field, so the change lasts and the later female call still finds it.
    sounds->PlayCombatVoice(Genders::Male, true, false);
    EXPECT_EQ(sounds->RaceForSounds, Races::WoodElf);
    sounds->PlayCombatVoice(Genders::Female, false, true);
    EXPECT_EQ(sounds->RaceForSounds, Races::WoodElf);
}

TEST_F(EnemyDeathTest, IdleCallsNeedThePlayerWithinTheAttractRadius)
{
    // The player stands at the origin, so the two rats are about 10 and 20 units away and the
    // radius has to lie between.
    SceneObject* near = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 10.0f));
    SceneObject* far = MakeEnemy(MobileTypes::Rat, Vector3(20.0f, 1.0f, 0.0f));
    Run(0.1f);
    EXPECT_TRUE(near->GetComponent<EnemySounds>()->PlayerInAttractRadius());
    EXPECT_FALSE(far->GetComponent<EnemySounds>()->PlayerInAttractRadius());
    const float wait = near->GetComponent<EnemySounds>()->WaitTime();
    // Only the bounds are checked, so a wait anywhere from 3 to 9 passes.
    EXPECT_GE(wait, 3.0f);
    EXPECT_LE(wait, 9.0f);
}

TEST_F(EnemyDeathTest, TheSetUpCopiesTheRecordsSounds)
{
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 10.0f));
    // No frame has run, so the sounds must already be in place when MakeEnemy returns. Comparing
    // with the sprite's own record keeps the test valid if the table's numbers change.
    const MobileEnemy& record = Sprite(rat)->Enemy();
    const EnemySounds* sounds = rat->GetComponent<EnemySounds>();
    EXPECT_EQ(static_cast<int32_t>(sounds->MoveSound), record.MoveSound);
    EXPECT_EQ(static_cast<int32_t>(sounds->BarkSound), record.BarkSound);
    EXPECT_EQ(static_cast<int32_t>(sounds->AttackSound), record.AttackSound);
}

} // namespace
} // namespace km
