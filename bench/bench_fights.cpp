// Fights: 200 warriors around the player and 50 archers further out, one
// fixed step of their attacks (blow starts) and one frame at their hit and
// shot frames (µs); 100 arrows in flight, one frame of the game (µs); the
// death of an enemy carrying 20 items into its corpse (µs).
#include "BenchContentRoot.h"
#include "BenchDemoData.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/StubSprite.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/RulesItemServices.h"
#include "scene/GameRulesServices.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/SceneTemplates.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "utility/LayerMask.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace km {
namespace {

constexpr int32_t WarriorCount = 200;
constexpr int32_t ArcherCount = 50;
constexpr int32_t ArrowCount = 100;
constexpr int32_t CorpseItems = 20;
constexpr float FixedStep = 0.02f;
// The frame length for the arrow flight. It differs from the fixed step of 0.02 s, so a frame does
// not match one fixed step: 60 frames cover the time of 50 steps.
constexpr float FrameTime = 1.0f / 60.0f;

// The player inside a dungeon without a dungeon object: corpses go to the
// scene root.
class InDungeon : public IPlayerEnterExit
{
public:
    bool IsPlayerInside() const override { return true; }
    bool IsPlayerInsideDungeon() const override { return true; }
    int32_t WorldContext() const override { return 3; }
    Transform* InteriorTransform() const override { return nullptr; }
    Transform* DungeonTransform() const override { return nullptr; }
};

// A floor, the player in the middle, warriors in reach facing it and
// archers 20 away, all after the player.
struct FightArena
{
    // The demo data: the corpse sprites the deaths lay down.
    bench::BenchContentRoot root{"km-bench-fights",
                                 [](const std::filesystem::path& folder) {
                                     // Runs while the root is being made and fills its folder
                                     // before the constructor body below needs the data.
                                     bench::WriteDemoData(folder);
                                     std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" /
                                                          "ItemTemplates.json",
                                                      std::ios::binary);
                                     // Registers the item templates from the source tree as a text
                                     // resource, read in binary so the bytes stay unchanged. A
                                     // file that cannot be opened ends up as an empty text, with
                                     // no error raised at this point.
                                     Resources::RegisterText("ItemTemplates",
                                                             std::string(std::istreambuf_iterator<char>(in), {}));
                                 }};
    // The enter/exit hook hands out the address of this member, so the arena must stay alive and
    // in place for as long as the hook can be called.
    InDungeon enterExit;
    SceneObject* player = nullptr;
    KorvanmereEntityBehaviour* playerBehaviour = nullptr;
    // Plain pointers to components that live in the scene. The arena does not delete them.
    std::vector<EnemyAttack*> warriors;
    std::vector<EnemyAttack*> archers;

    // Sets hooks and templates first, then the manager, the floor and the player, and the enemies
    // last, because Aim needs the finished player. A count of zero leaves that list empty: its
    // loop never calls Enemy, so the division by the count there is not reached.
    FightArena(int32_t warriorCount, int32_t archerCount)
    {
        Random::InitState(60);
        GameServices::HasSaveLoadManager = [] { return true; };
        SceneTemplates::Register();
        // Uses the content root, which as a member is complete before this body starts.
        SceneTemplates::AssignTo(root.Root());
        // Corpses keep the rules' item collections.
        GameRulesServices::ItemServicesSource = [] { return static_cast<IItemServices*>(&RulesItemServices::Instance()); };
        CreaturesRegistration::RegisterWithGame();
        ActorServices::EnterExitOf = [this](SceneObject&) -> IPlayerEnterExit* { return &enterExit; };
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        // Lets the manager start in a frame of no length, so that Instance() can be used on the
        // next line.
        Engine::RunFrame(0.0f);
        GameManager::Instance()->PauseGame(false);
        SceneObject* floor = SceneObject::Create("Floor");
        floor->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        auto* controller = player->AddComponent<CharacterController>();
        controller->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        playerBehaviour = player->AddComponent<KorvanmereEntityBehaviour>();
        playerBehaviour->EntityType = EntityTypes::Player;
        playerBehaviour->SetEntityType(EntityTypes::Player);
        // The arena never refills this health, so it has to last through the blows of a whole run.
        // The maximum is raised before the current value.
        playerBehaviour->Entity()->SetMaxHealth(1000000);
        playerBehaviour->Entity()->SetHealth(1000000);

        // Distances repeat as 1.6, 1.7, 1.8 and 1.9: warrior 6 has 6 % 4 = 2 and stands at 1.8.
        // Changing them can move warriors out of reach of the player and so change what a blow
        // costs.
        for (int32_t i = 0; i < warriorCount; ++i)
            warriors.push_back(Enemy(MobileTypes::SkeletalWarrior, i, warriorCount, 1.6f + 0.1f * (i % 4)));
        for (int32_t i = 0; i < archerCount; ++i)
            archers.push_back(Enemy(MobileTypes::Archer, i, archerCount, 20.0f));
        // The new enemies get their first frame here, in which Start runs, before Aim reaches into
        // their senses.
        Engine::RunFrame(0.0f);
        for (EnemyAttack* attack : warriors)
            Aim(*attack);
        for (EnemyAttack* attack : archers)
            Aim(*attack);
    }

    // Makes one enemy as number i of count evenly spaced places on a circle and returns its attack
    // component. Number 50 of 200 gets a quarter turn and stands on the z axis. The count must not
    // be zero. The enemy is not aimed yet: that takes a frame and then a call of Aim.
    EnemyAttack* Enemy(MobileTypes type, int32_t i, int32_t count, float radius)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        SceneObject* enemy = SceneObject::Create("Enemy");
        enemy->transform().SetPosition(Vector3(std::cos(angle) * radius, 0.95f, std::sin(angle) * radius));
        // The player stands at the origin, so the negated position is the direction towards it.
        enemy->transform().SetRotation(Quaternion::LookRotation(-enemy->transform().position().normalized()));
        // The sprite sits on a child object, which is why the frame benchmark looks it up with
        // GetComponentInChildren.
        SceneObject::Create("Billboard", &enemy->transform())->AddComponent<fixtures::StubSprite>();
        auto* capsule = enemy->AddComponent<CharacterController>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.0f);
        enemy->AddComponent<KorvanmereEnemy>();
        CreaturesRegistration::AddEnemyComponents(*enemy);
        // Has to follow the two calls above, which bring the components it fetches and sets up.
        enemy->GetComponent<SetupDemoEnemy>()->ApplyEnemySettings(type, MobileReactions::Hostile,
                                                                  MobileEnemy::MobileGender::Male, 0, false);
        return enemy->GetComponent<EnemyAttack>();
    }

    void Aim(EnemyAttack& attack)
    {
        // Replaces the sight test with one that says yes, so that neighbours standing in the line
        // of view cannot change the outcome. Player, target and last known position are filled in
        // before the single step, which then works from them.
        EnemySenses* senses = attack.Senses();
        senses->CanSeeTargetHandler = [](KorvanmereEntityBehaviour*) { return true; };
        senses->SetPlayer(playerBehaviour);
        senses->SetTarget(playerBehaviour);
        senses->SetLastKnownTargetPos(player->transform().position());
        senses->Step();
    }
};

void BM_FightFixedStep(benchmark::State& state)
{
    FightArena arena(WarriorCount, ArcherCount);
    for (auto _ : state)
    {
        // Only the attack steps are called, with no engine frame between iterations, so the arena
        // is not rebuilt and the enemies carry their state from one iteration to the next.
        for (EnemyAttack* attack : arena.warriors)
            attack->Step();
        for (EnemyAttack* attack : arena.archers)
            attack->Step();
    }
}
BENCHMARK(BM_FightFixedStep)->Unit(benchmark::kMicrosecond);

// Every warrior at its hit frame and every archer at its shot frame: 200
// blows resolved against the player and 50 arrows made (removed outside
// the timing).
void BM_FightFrameAtHitAndShotFrames(benchmark::State& state)
{
    FightArena arena(WarriorCount, ArcherCount);
    std::vector<SceneObject*> arrows;
    // Collects each arrow made so that the loop can remove it. A launch may return null, and then
    // nothing is added.
    EnemyAttack::LaunchArrow = [&arrows](EnemyAttack& archer) {
        if (KorvanmereMissile* arrow = KorvanmereMissile::LaunchArrow(*archer.EntityBehaviour(), false))
            arrows.push_back(&arrow->sceneObject());
    };
    for (auto _ : state)
    {
        for (EnemyAttack* attack : arena.warriors)
        {
            // The flag is raised again in each iteration right before the frame step, so a blow
            // falls due every time without waiting for an animation to reach its hit frame.
            attack->GetComponentInChildren<fixtures::StubSprite>()->SetDoMeleeDamage(true);
            attack->FrameStep();
        }
        for (EnemyAttack* attack : arena.archers)
        {
            attack->GetComponentInChildren<fixtures::StubSprite>()->SetShootArrow(true);
            attack->FrameStep();
        }
        // Without this removal the scene would gain up to 50 arrows per iteration and later
        // iterations would measure a fuller scene. The list must be cleared as well, or the next
        // round would destroy the same pointers again.
        state.PauseTiming();
        for (SceneObject* arrow : arrows)
            Object::DestroyImmediate(arrow);
        arrows.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FightFrameAtHitAndShotFrames)->Unit(benchmark::kMicrosecond);

// 100 arrows shot upwards (they never land), one game frame: their flight,
// the kinematic bodies' sub-steps and the contact pass.
void BM_HundredArrowsInFlight(benchmark::State& state)
{
    // No warriors and one archer, who is needed only as the shooter of the arrows.
    FightArena arena(0, 1);
    KorvanmereEntityBehaviour& archer = *arena.archers.front()->EntityBehaviour();
    // Handles instead of plain pointers, because the count at the end must be able to tell an
    // arrow that is gone from one still flying.
    std::vector<Handle<KorvanmereMissile>> flying;
    for (int32_t i = 0; i < ArrowCount; ++i)
    {
        KorvanmereMissile* arrow = KorvanmereMissile::LaunchArrow(archer, false);
        flying.emplace_back(arrow);
        const float angle = 6.2831853f * static_cast<float>(i) / ArrowCount;
        // Spreads the arrows 3.6 degrees apart on a circle of radius 30, each 0.1 higher than the
        // one before, from 2.0 up to 11.9, so that no two start at the same point. The huge
        // lifespan keeps them from expiring during a long run.
        arrow->CustomAimPosition = Vector3(std::cos(angle) * 30.0f, 2.0f + 0.1f * i, std::sin(angle) * 30.0f);
        arrow->CustomAimDirection = Vector3(0.0f, 1.0f, 0.0f);
        arrow->LifespanInSeconds = 1e9f;
    }
    // The arrows' first frame, with their start-up work, is kept out of the timing.
    Engine::RunFrame(FrameTime);
    for (auto _ : state)
        Engine::RunFrame(FrameTime);
    // Counts the survivors: 100 means that the measured frames carried the full load, while a
    // lower number means that some arrows ended on the way.
    int32_t alive = 0;
    for (const Handle<KorvanmereMissile>& arrow : flying)
        alive += arrow ? 1 : 0;
    state.counters["arrows"] = alive;
}
BENCHMARK(BM_HundredArrowsInFlight)->Unit(benchmark::kMicrosecond);

// A warrior with 20 items dies: switched off, announced, its corpse made
// and the items moved into it.
void BM_CompleteDeathWithTwentyItems(benchmark::State& state)
{
    // An empty arena: each iteration makes its own warrior and removes it, so at most one stands
    // at a time.
    FightArena arena(0, 0);
    int32_t index = 0;
    int32_t itemsLeft = 0;
    int64_t corpses = 0;
    int64_t deaths = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Walks round 64 places at radius 6 and then starts over: the 65th death uses place 0
        // again, which is free because its last user was destroyed.
        EnemyAttack* warrior = arena.Enemy(MobileTypes::SkeletalWarrior, index++ % 64, 64, 6.0f);
        SceneObject& enemy = warrior->sceneObject();
        // Gives the warrior its first frame before its entity is filled with items.
        Engine::RunFrame(0.0f);
        auto* entity = dynamic_cast<EnemyEntity*>(enemy.GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
        for (int32_t i = 0; i < CorpseItems; ++i)
            entity->Items().AddItem(ItemBuilder::CreateWeapon(Weapons::Dagger, WeaponMaterialTypes::Iron));
        // Health is brought to zero while the clock stands, so only the completion of the death is
        // timed.
        entity->SetHealth(0);
        EnemyDeath* death = enemy.GetComponent<EnemyDeath>();
        state.ResumeTiming();
        death->CompleteDeath();
        state.PauseTiming();
        ++deaths;
        // Must be read before the enemy is destroyed below, since the entity is reached through
        // it.
        itemsLeft = entity->Items().Count();
        // A death without a corpse still counts as a death, which pulls the ratio below 1.
        if (SceneObject* corpse = enemy.GetComponent<KorvanmereEntityBehaviour>()->CorpseLootContainer())
        {
            ++corpses;
            // Corpse and enemy both go before the next round, so the scene does not fill up.
            Object::DestroyImmediate(corpse);
        }
        Object::DestroyImmediate(&enemy);
        state.ResumeTiming();
    }
    // Every death leaves a corpse holding all the items.
    state.counters["itemsLeft"] = itemsLeft;
    // An average over the deaths: 3 corpses from 4 deaths give 0.75. The item count above, in
    // contrast, is that of the last death only.
    state.counters["corpses"] = deaths ? static_cast<double>(corpses) / static_cast<double>(deaths) : 0.0;
}
BENCHMARK(BM_CompleteDeathWithTwentyItems)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km
