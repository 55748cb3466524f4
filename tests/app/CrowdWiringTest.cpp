/*
 * Drives the street crowd of Harrowgate through whole frames and checks it from several sides: the
 * navigation grid, the walkers' choice of cells, their stop beside the player, their going at
 * night, the rules' view of them and the player's blow. Each test first arrives at noon with a
 * stopped clock, then runs frames so that the PopulationManager can fill its pool, and only then
 * looks at walkers. Hours are therefore changed by hand, never by waiting. The population statics
 * and the rules hooks are shared by the whole process, so the fixture clears the former when a
 * test ends.
 */
#include "GameSceneFixture.h"
#include "Townspeople.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/NameHelper.h"
#include "core/game/GameServices.h"
#include "creatures/towns/CityNavigation.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/weapons/WeaponManager.h"
#include "player/weapons/FPSWeapon.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "player/activation/IActivatedPerson.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/SceneTemplates.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/WorldTime.h"
#include "utility/KMRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace km {
namespace {

using Flags = CityNavigation::TileFlags;
using States = MobilePersonMotor::MobileStates;

// Harrowgate's crowd as the game runs it: the grid the streamer fills, the
// pool the town's population manager keeps and the walkers on its streets.
class CrowdWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Google Test builds a new fixture for each test but statics outlive it, so the crowd's static
    // state is reset here before the next test starts.
    ~CrowdWiringTest() override { PopulationManager::ResetStatics(); }

    // Arrives at Harrowgate at noon with the clock stopped.
    bool ArriveByDay()
    {
        // A failed arrival is passed on as false; the tests assert on it and stop before they
        // touch a town that is not there.
        if (!Arrive())
            return false;
        // With a time scale of 0 the hour stays where a test puts it, however many frames it runs.
        // Otherwise a long Run could carry the town towards evening.
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        KorvanmereCore::Instance()->WorldTime().Now().Hour = 12;
        return true;
    }

    static PopulationManager* Crowd() { return PopulationManager::Current(); }

    static void Run(float seconds)
    {
        // The cast drops any part of a frame, so the time run is at most the seconds asked for,
        // and less than one FrameTime runs nothing.
        for (int32_t i = 0; i < static_cast<int32_t>(seconds / FrameTime); ++i)
            Engine::RunFrame(FrameTime);
    }

    static SceneObject& Player() { return *GameManager::Instance()->PlayerObject(); }

    // The blow test compares this count before and after the swing, so no fixed number is
    // expected. Whether a watchman is really about is asked separately, through ActiveWatchman.
    static int32_t Watchmen()
    {
        return GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, false, true);
    }

    // Whether a watchman of the city is in play (not waiting in a spawner,
    // not culled).
    static bool ActiveWatchman()
    {
        bool found = false;
        // The visitor returns false on a match to end the visit. That matters because found is
        // assigned anew for each enemy: were the visit to go on, a later enemy of another kind
        // would overwrite the match.
        GameServices::VisitEnemies(false, [&found](const EnemyView& enemy) {
            found = enemy.mobileId == PlayerEntity::CityWatchId;
            return !found;
        });
        return found;
    }
};

TEST_F(CrowdWiringTest, TheTownsGridWeighsRoadsDirtAndBuildings)
{
    ASSERT_TRUE(ArriveByDay());
    PopulationManager* crowd = Crowd();
    ASSERT_NE(crowd, nullptr);
    const CityNavigation* grid = crowd->GetComponent<CityNavigation>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->NavGridWidth(), 128);
    EXPECT_EQ(grid->NavGridHeight(), 128);
    // The set gathers each distinct weight of all 128 x 128 cells. Comparing it whole fails both
    // on a weight beyond 0, 6 and 15 and on one of the three that never occurs.
    std::set<int32_t> weights;
    for (int32_t y = 0; y < grid->NavGridHeight(); ++y)
        for (int32_t x = 0; x < grid->NavGridWidth(); ++x)
            weights.insert(grid->GetNavGridWeightLocal(x, y));
    EXPECT_EQ(weights, (std::set<int32_t>{0, 6, 15}));
    // Block (0, 0) fills the lower rows: its north-south street (cells 28
    // to 35), a dirt corner and its first building (cells 10 to 21).
    EXPECT_EQ(grid->GetNavGridWeightLocal(30, 64 + 2), 15);
    // Blocks are 64 cells a side, so 64 + 2 is the block's own row 2. Column 2 lies outside the
    // street's 28 to 35 and the building's 10 to 21, which leaves dirt.
    EXPECT_EQ(grid->GetNavGridWeightLocal(2, 64 + 2), 6);
    // Column 16 and the block's row 16 (grid row 80) both fall within the building's 10 to 21.
    // Weight 0 is what the walking test below forbids under a walker, by asking for more than 0.
    EXPECT_EQ(grid->GetNavGridWeightLocal(16, 64 + 16), 0);
    EXPECT_TRUE(log.Contains("Population: Harrowgate, limit 24"));
}

TEST_F(CrowdWiringTest, PeopleWalkTheStreetsOnCellsOfTheirOwn)
{
    ASSERT_TRUE(ArriveByDay());
    // The pool is not full at arrival; these thirty seconds of frames let it grow to the limit
    // before its size is compared.
    Run(30.0f);
    PopulationManager* crowd = Crowd();
    ASSERT_NE(crowd, nullptr);
    // The same 24 as the limit logged for the town. The pool counts slots, and a slot may be
    // inactive, so this is not the number of people in the street.
    EXPECT_EQ(crowd->PopulationPool().size(), 24u);
    const CityNavigation* grid = crowd->GetComponent<CityNavigation>();
    int32_t walked = 0;
    for (int32_t frame = 0; frame < 120; ++frame)
    {
        Engine::RunFrame(FrameTime);
        // Built anew for each frame: a cell may pass from one walker to another over time, and
        // only two claims within the same frame are a clash.
        std::set<std::pair<int32_t, int32_t>> reserved;
        for (const MobilePersonMotor* walker : fixtures::Walkers())
        {
            // The target cell is checked for people on the move alone; one who is idle or still
            // choosing a way is passed over.
            if (walker->CurrentState() != States::MovingForward)
                continue;
            const KMPosition target = walker->TargetNavPosition();
            EXPECT_GT(grid->GetNavGridWeightLocal(target), 0) << target.ToString();
            EXPECT_GT(grid->GetNavGridWeightLocal(walker->CurrentNavPosition()), 0);
            // The Occupied flag on the target is the walker's reservation. It is set on the cell
            // ahead, before the walker gets there, which is what keeps others from choosing it.
            EXPECT_TRUE(grid->HasFlags(target, Flags::Occupied));
            // insert gives second as false when the cell is already in the set, which here means
            // another walker of this frame heads for it too.
            EXPECT_TRUE(reserved.insert({target.X, target.Y}).second) << "two walkers head for " << target.ToString();
            // Counts sightings, not people: one walker seen moving in 50 frames adds 50. It exists
            // so that the test cannot pass with nobody walking and no cell checked.
            walked += walker->MoveCount() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(walked, 0);
}

TEST_F(CrowdWiringTest, AWalkerStopsBesideAStillPlayerAndGoesOn)
{
    ASSERT_TRUE(ArriveByDay());
    Run(5.0f);
    MobilePersonMotor* walker = nullptr;
    // Waits up to 600 frames for someone under way with at least one move behind him. If several
    // qualify in a frame, the last one found is kept, since the inner loop does not break.
    for (int32_t i = 0; i < 600 && !walker; ++i)
    {
        for (MobilePersonMotor* candidate : fixtures::Walkers())
            if (candidate->CurrentState() == States::MovingForward && candidate->MoveCount() > 0)
                walker = candidate;
        Engine::RunFrame(FrameTime);
    }
    ASSERT_NE(walker, nullptr);
    const Vector3 player = Player().transform().position();
    // The walker is moved to the player, not the other way round, so the player stays still, as
    // the stop requires. Two units is near enough to stop him and the six units further down are
    // far enough to let him go.
    walker->transform().SetPosition(player + Vector3(2.0f, 0.0f, 0.0f));
    Engine::RunFrame(FrameTime);
    // A single frame has to be enough for both the motor's state and the picture's idle pose to
    // change; the two are checked separately because they are separate objects.
    EXPECT_EQ(walker->CurrentState(), States::Idle);
    EXPECT_TRUE(walker->MobileAsset()->IsIdle());
    EXPECT_NEAR(walker->DistanceToPlayer(), 2.0f, 0.05f);
    const Vector3 standing = walker->transform().position();
    Run(0.5f);
    EXPECT_EQ(walker->transform().position(), standing);

    walker->transform().SetPosition(player + Vector3(6.0f, 0.0f, 0.0f));
    Engine::RunFrame(FrameTime);
    // Asks only that he is no longer Idle, not that he is MovingForward, so a state in between is
    // accepted one frame after the move.
    EXPECT_NE(walker->CurrentState(), States::Idle);
    EXPECT_FALSE(walker->MobileAsset()->IsIdle());
}

TEST_F(CrowdWiringTest, AtNightEveryoneGoesHomeOnceOutOfView)
{
    ASSERT_TRUE(ArriveByDay());
    Run(10.0f);
    ASSERT_FALSE(fixtures::Walkers().empty());
    // Only the hour is written, straight into the stopped clock, so night falls between two frames
    // without any time being run through.
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 22;
    Run(1.0f);
    const Vector3 position = Player().transform().position();
    const Vector3 forward = Player().transform().forward();
    // Whoever is left after a second must be someone the manager may not change under the player's
    // eyes. An empty street passes here as well; the check is on those who stayed.
    for (const MobilePersonMotor* walker : fixtures::Walkers())
        EXPECT_FALSE(PopulationManager::IsPlayerChangeAllowed(position, forward, walker->transform().position()));
    // Turned about, the player has nobody left in view to keep.
    ASSERT_TRUE(StreamingWorldServices::SetPlayerFacingDirection(-forward));
    // The facing was reversed from the same forward vector used above, so the people kept for
    // being in view are now behind the player and may be taken away.
    Run(1.0f);
    EXPECT_TRUE(fixtures::Walkers().empty());
}

TEST_F(CrowdWiringTest, TheTemplateAndTheRulesSeeTownspeople)
{
    ASSERT_TRUE(ArriveByDay());
    Run(3.0f);
    // The deleter destroys the object through the engine on every way out of the test, also when
    // an ASSERT below returns early.
    std::unique_ptr<SceneObject, void (*)(SceneObject*)> person(
        Templates::Instantiate(SceneTemplates::MobileNPC, nullptr, Vector3()),
        [](SceneObject* object) { Object::DestroyImmediate(object); });
    ASSERT_NE(person, nullptr);
    EXPECT_NE(person->GetComponent<MobilePersonMotor>(), nullptr);
    EXPECT_NE(person->GetComponent<MobilePersonNPC>(), nullptr);
    const auto* behaviour = person->GetComponent<KorvanmereEntityBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->EntityType, EntityTypes::CivilianNPC);
    EXPECT_NE(behaviour->Entity(), nullptr);
    EXPECT_NE(person->GetComponent<MobilePersonMotor>()->MobileAsset(), nullptr);

    // The hook is a function object that may be unset, and calling an empty one throws, so it is
    // checked before the call.
    ASSERT_TRUE(RulesServices::TownCrowd);
    const std::optional<std::vector<RulesServices::Townsperson>> crowd = RulesServices::TownCrowd();
    ASSERT_TRUE(crowd.has_value());
    ASSERT_FALSE(crowd->empty());
    const std::vector<SceneObject*> civilians = ActiveSceneObjectDatabase::GetActiveCivilianMobileObjects(true);
    // Checked one way only: each person the rules report must be among the active civilians. The
    // civilian list may hold more, such as the person instantiated above.
    for (const RulesServices::Townsperson& townsperson : *crowd)
        EXPECT_NE(std::find(civilians.begin(), civilians.end(), townsperson.object), civilians.end());

    const auto walkers = fixtures::Walkers();
    ASSERT_FALSE(walkers.empty());
    SceneObject& walking = walkers[0]->sceneObject();
    // The player's activation clicks it as a townsperson and marks its pocket.
    IActivatedPerson* clicked = walking.GetComponent<IActivatedPerson>();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->ActivationKind(), IActivatedPerson::Kinds::Townsperson);
    EXPECT_EQ(clicked->DisplayName(), walking.GetComponent<MobilePersonNPC>()->NameNPC());
    // Written through the activation interface and read back through the rules' view below, which
    // shows that both work on the same mark and not on two copies.
    clicked->SetPickpocketByPlayerAttempted(true);
    const std::optional<RulesServices::Townsperson> seen = RulesServices::TownspersonOf(walking);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->object, &walking);
    EXPECT_TRUE(seen->pickpocketByPlayerAttempted);
    EXPECT_EQ(seen->isGuard, walking.GetComponent<MobilePersonNPC>()->IsGuard());

    // Named from the bank of the player's region.
    auto* npc = walking.GetComponent<MobilePersonNPC>();
    const int32_t region = GameManager::Instance()->PlayerGPS()->CurrentRegionIndex();
    ASSERT_GE(region, 0);
    // SetPerson takes the name from KMRandom's sequence. Seeding again with 1234 lets FullName
    // repeat the same draw, given the same name bank and gender. The match therefore depends on
    // SetPerson drawing nothing from KMRandom ahead of the name.
    KMRandom::SetSeed(1234);
    npc->SetPerson();
    KMRandom::SetSeed(1234);
    EXPECT_EQ(npc->NameNPC(), KorvanmereCore::Instance()->NameHelper().FullName(
                                  static_cast<NameHelper::BankTypes>(MapsFile::GetNameBankOfRegion(region)),
                                  npc->Gender()));

    // Taken off the street, the person's pool slot is free again.
    RulesServices::DeactivateTownsperson(walking);
    EXPECT_FALSE(walking.activeSelf());
    // Starts as false, so the check fails both when the slot is still active and when no slot
    // holds this person at all.
    bool freed = false;
    for (const PopulationManager::PoolItem& item : Crowd()->PopulationPool())
        if (item.npc && &item.npc->sceneObject() == &walking)
            freed = !item.active;
    EXPECT_TRUE(freed);
}

// The player's blow in the street: a civilian bleeds and dies at once, a
// murder that calls the watch and counts for the brotherhood; a guard gives
// way to a watchman, an assault, and the watchman takes the blow.
TEST_F(CrowdWiringTest, ABlowKillsACivilianAndAGuardGivesWayToAWatchmanWhoTakesIt)
{
    ASSERT_TRUE(ArriveByDay());
    Run(5.0f);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    // Every blow that rolls deals 5.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
                                    [](KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                                        return 5;
                                    });
    // The player's racial form hears of each struck entity.
    std::vector<KorvanmereEntity*> heard;
    // The hook's earlier function is copied out first and called from the new one, so the test
    // listens in without silencing what the game had set. It may be empty, hence the check before
    // the call.
    const std::function<void(KorvanmereEntity&)> racialForm = RulesServices::RacialOverrideWeaponHit;
    RulesServices::RacialOverrideWeaponHit = [&](KorvanmereEntity& target) {
        heard.push_back(&target);
        if (racialForm)
            racialForm(target);
    };

    struct Case
    {
        const char* who;
        bool guard;
        PlayerEntity::Crimes crime;
        int32_t brotherhoodTally;
    };
    // The guard's case is an assault and adds nothing to the tally; the civilian's is a murder and
    // adds 5.
    for (const Case& c : {Case{"a guard", true, PlayerEntity::Crimes::Assault, 0},
                          Case{"a civilian", false, PlayerEntity::Crimes::Murder, 5}})
    {
        SCOPED_TRACE(c.who);
        // No watchman or blood of the case before is about.
        GameManager::Instance()->ClearEnemies();
        // Find returns one splash at a time, so the loop repeats until none is left. The
        // destruction has to be immediate: with a deferred one Find would meet the same object
        // again and the loop would not end.
        while (SceneObject* blood = Find("BloodSplash"))
            Object::DestroyImmediate(blood);
        Engine::RunFrame(FrameTime);
        MobilePersonMotor* walker = fixtures::StillWalker();
        ASSERT_NE(walker, nullptr);
        SceneObject& person = walker->sceneObject();
        // Guard or civilian is only a flag on the person, so the same kind of walker serves both
        // cases and nobody has to search the street for a guard.
        person.GetComponent<MobilePersonNPC>()->SetIsGuard(c.guard);
        KorvanmereEntity* civilian = person.GetComponent<KorvanmereEntityBehaviour>()->Entity().get();
        // Crime and tally are put back because the case before leaves its own behind; the expected
        // values below are totals from zero, not differences.
        player->SetCrimeCommittedQuietly(PlayerEntity::Crimes::None);
        player->SetSilentBrotherhoodRequirementTally(0);
        heard.clear();
        const int32_t watchmenBefore = Watchmen();

        // Swings until the hook has heard of a hit and gives back where the person stood, which
        // the checks of place below need once the person is off the street.
        const Vector3 stood = fixtures::SwingAt(person, [&heard] { return !heard.empty(); });
        EXPECT_FALSE(person.activeSelf()) << "off the street";
        EXPECT_EQ(player->CrimeCommitted(), c.crime);
        EXPECT_EQ(player->SilentBrotherhoodRequirementTally(), c.brotherhoodTally);
        EXPECT_GT(Watchmen(), watchmenBefore) << "the watch is called";
        // Exactly one: for the guard this also shows that the blow was not reported twice, once
        // for him and once for the watchman replacing him.
        ASSERT_EQ(heard.size(), 1u);
        if (c.guard)
        {
            // The watchman at the guard's place took the blow.
            const auto* watchman = dynamic_cast<EnemyEntity*>(heard[0]);
            // A null here would mean that the townsperson's own entity was struck and not the
            // watchman's.
            ASSERT_NE(watchman, nullptr);
            EXPECT_EQ(watchman->MobileEnemy().ID, PlayerEntity::CityWatchId);
            // The fixed 5 of the formula override makes the loss exact: the blow went through the
            // damage roll, unlike the civilian's death below.
            EXPECT_EQ(watchman->CurrentHealth(), watchman->MaxHealth() - 5);
            Vector3 apart = watchman->EntityBehaviour()->transform().position() - stood;
            // The height is left out, so only the distance along the ground counts.
            apart.y = 0.0f;
            EXPECT_LT(apart.magnitude(), 0.5f) << "in the guard's place";
        }
        else
        {
            EXPECT_EQ(heard[0], civilian);
            EXPECT_EQ(civilian->CurrentHealth(), 0) << "killed outright, no damage roll";
            const SceneObject* blood = Find("BloodSplash");
            ASSERT_NE(blood, nullptr);
            EXPECT_LT(Vector3::Distance(blood->transform().position(), stood), 1.5f) << "where the blow fell";
        }
        // A watchman is about, switched on, at once or from the spawner soon
        // after: not one the culling switched off for standing too far away.
        for (int32_t i = 0; i < 120 && !ActiveWatchman(); ++i)
            Engine::RunFrame(FrameTime);
        EXPECT_TRUE(ActiveWatchman()) << "the watch comes";
    }
}

} // namespace
} // namespace km
