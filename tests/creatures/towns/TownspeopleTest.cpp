/*
 * Checks the parts a townsperson is made of: the look and faces of the person, the crowd rules for
 * race, size and visibility, and the motor that walks from cell to cell. Most motor tests build a
 * small town, put a walker on a chosen cell and run frames by hand. The motor and the grid work
 * together through the Occupied flag: a walker reserves the cell it heads for, a reserved cell
 * weighs nothing to others, and hiding the walker frees it.
 */
#include "RecordingPersonAsset.h"
#include "TownGridFixture.h"

#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/Random.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "fixtures/LogCapture.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/mobiles/MobileServices.h"
#include "world/streaming/FloatingOrigin.h"
#include "scene/mobiles/MobilePersonAsset.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Direction = MobilePersonMotor::MobileDirection;
using States = MobilePersonMotor::MobileStates;
using Flags = CityNavigation::TileFlags;

class TownspeopleTest : public fixtures::TownGridFixture
{
protected:
    // The mod hook and the origin event are static and may still hold what a test or its walkers
    // put there, so both are cleared before the base fixture takes the rest down.
    ~TownspeopleTest() override
    {
        MobileServices::Reset();
        FloatingOrigin::ResetEvents();
    }

    // A walker with a recording visual on the grid, standing on its cell.
    MobilePersonMotor* Walker(CityNavigation& grid, const KMPosition& cell)
    {
        SceneObject* person = SceneObject::Create("MobileNPC", &grid.transform());
        // The visual has to exist before the motor is added below, since the motor looks for its
        // asset at that moment.
        SceneObject* visual = SceneObject::Create("Billboard", &person->transform());
        asset = visual->AddComponent<fixtures::RecordingPersonAsset>();
        auto* behaviour = person->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::CivilianNPC;
        behaviour->SetEntityType(EntityTypes::CivilianNPC);
        auto* motor = person->AddComponent<MobilePersonMotor>();
        motor->SetNavigation(&grid);
        person->transform().SetPosition(grid.WorldToScenePosition(grid.NavGridToWorldPosition(cell), false));
        // InitMotor leaves the current cell unset, so InitNavPosition must come after it; that
        // call works out the cell from the scene position set above.
        motor->InitMotor();
        motor->InitNavPosition(motor->CurrentNavPosition(), true);
        return motor;
    }

    // The visual of the walker made last. It is null before the first call of Walker and must not
    // be used once that walker is destroyed.
    fixtures::RecordingPersonAsset* asset = nullptr;
};

TEST_F(TownspeopleTest, FacesComeFromTheTablesOfRaceGenderAndOutfit)
{
    struct Case
    {
        Races race;
        Genders gender;
        int32_t outfit, base;
    };
    // The bases are multiples of 24 because each look owns a run of 24 faces, and the record is
    // the base plus a variant from 0 to 23. Male Vardan outfit 2, for example, starts at 168 and
    // ends at 191.
    const Case cases[] = {
        {Races::Vardan, Genders::Female, 1, 0},     {Races::Vardan, Genders::Male, 2, 168},
        {Races::Qasirin, Genders::Male, 0, 336},    {Races::Qasirin, Genders::Female, 3, 96},
        {Races::Zizaru, Genders::Male, 2, 288},     {Races::Zizaru, Genders::Female, 2, 24},
        {Races::DarkElf, Genders::Female, 0, 72},   {Races::Felkar, Genders::Male, 3, 240},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobilePersonNPC::FaceRecordBase(c.race, c.gender, c.outfit), c.base)
            << static_cast<int>(c.race) << " " << static_cast<int>(c.gender) << " " << c.outfit;

    SceneObject* object = SceneObject::Create("Person");
    auto* npc = object->AddComponent<MobilePersonNPC>();
    auto* visual = object->AddComponent<fixtures::RecordingPersonAsset>();
    // There is no motor on this object to hand over the visual, so the test does it.
    npc->SetAsset(visual);
    npc->raceToBeSet = Races::Vardan;
    npc->genderToBeSet = Genders::Female;
    npc->outfitVariantToBeSet = 1;
    npc->SetIsGuard(true);
    // Applies the three values set above and draws a face variant at random, which is why the
    // checks below test a range and not one number.
    npc->ApplyPersonSettingsViaInspector();
    EXPECT_TRUE(npc->IsGuard()) << "the guard flag stays";
    EXPECT_EQ(npc->DisplayRace(), MobilePersonNPC::DisplayRaces::Vardan);
    EXPECT_EQ(visual->lastFaceRecord, visual->lastFaceVariant) << "female Vardan outfit 1 starts at record 0";
    EXPECT_EQ(npc->PersonFaceRecordId(), visual->lastFaceRecord);
    EXPECT_GE(visual->lastFaceVariant, 0);
    EXPECT_LT(visual->lastFaceVariant, 24);
    EXPECT_FALSE(npc->NameNPC().empty()) << "named from the first bank without a region";
}

TEST_F(TownspeopleTest, OneRandomLookInThirtyTwoIsAGuard)
{
    SceneObject* object = SceneObject::Create("Person");
    auto* npc = object->AddComponent<MobilePersonNPC>();
    // A fixed seed makes the counts the same on each run.
    Random::InitState(11);
    int32_t guards = 0;
    int32_t females = 0;
    constexpr int32_t looks = 6400;
    for (int32_t i = 0; i < looks; ++i)
    {
        npc->RandomiseNPC(Races::Qasirin);
        EXPECT_EQ(npc->DisplayRace(), MobilePersonNPC::DisplayRaces::Qasirin);
        // A guard is always male and in outfit 0, whatever else was drawn.
        if (npc->IsGuard())
        {
            ++guards;
            EXPECT_EQ(npc->Gender(), Genders::Male);
            EXPECT_EQ(npc->PersonOutfitVariant(), 0);
        }
        females += npc->Gender() == Genders::Female ? 1 : 0;
    }
    // 6400 / 32 gives 200 guards. The other 31 in 32 are split evenly by gender, so women make up
    // 31 / 64 of all looks, which is 3100. The margins are several times the usual spread of such
    // draws.
    EXPECT_NEAR(guards, looks / 32, 60);
    EXPECT_NEAR(females, looks * 31 / 64, 250);
}

TEST_F(TownspeopleTest, RacesAndCrowdLimits)
{
    for (const auto& [race, display] : {std::pair{Races::Vardan, MobilePersonNPC::DisplayRaces::Vardan},
                                        std::pair{Races::Qasirin, MobilePersonNPC::DisplayRaces::Qasirin},
                                        std::pair{Races::WoodElf, MobilePersonNPC::DisplayRaces::Zizaru}})
        EXPECT_EQ(MobilePersonNPC::DisplayRaceOf(race), display);
    struct Limit
    {
        int32_t width, height, limit;
    };
    // The limits fit 24 for each full 16 blocks, with 24 as the least: 7x7 is 49 blocks, which
    // holds 16 three times and gives 72, while 1x1 still gives 24.
    for (const Limit& c : {Limit{1, 1, 24}, Limit{2, 2, 24}, Limit{4, 4, 24}, Limit{6, 6, 48}, Limit{7, 7, 72},
                           Limit{8, 8, 96}, Limit{8, 4, 48}})
        EXPECT_EQ(PopulationManager::PopulationLimit(c.width, c.height), c.limit) << c.width << "x" << c.height;

    SceneObject* object = SceneObject::Create("Crowd");
    auto* crowd = object->AddComponent<PopulationManager>();
    using FR = FactionFile::FactionRaces;
    // Vardan and Qasirin keep their own race. The others tried here, even Orc, fall back to
    // Zizaru.
    for (const auto& [people, race] : {std::pair{FR::Vardan, Races::Vardan}, std::pair{FR::Felkar, Races::Zizaru},
                                       std::pair{FR::Qasirin, Races::Qasirin}, std::pair{FR::Zizaru, Races::Zizaru},
                                       std::pair{FR::Orc, Races::Zizaru}})
    {
        crowd->SetPopulationRace(people);
        EXPECT_EQ(crowd->GetEntityRace(), race);
    }
}

TEST_F(TownspeopleTest, ChangesHappenOnlyFarOffOrBehindThePlayer)
{
    struct Case
    {
        Vector3 forward, person;
        bool allowed;
    };
    const Vector3 north(0.0f, 0.0f, 1.0f);
    // Beyond 120 the direction does not matter. Nearer, the person must be strictly behind, as if
    // the dot product of forward and offset had to be below zero: (10, 0, -0.5) gives -0.5 and is
    // allowed, while (10, 0, 0) gives 0 and is not. A zero forward or a person on the player's own
    // spot also gives 0, so no change is allowed.
    const Case cases[] = {
        {north, Vector3(0.0f, 0.0f, 121.0f), true},   {north, Vector3(0.0f, 0.0f, 119.0f), false},
        {north, Vector3(0.0f, 0.0f, -10.0f), true},   {north, Vector3(10.0f, 0.0f, 0.0f), false},
        {north, Vector3(10.0f, 0.0f, -0.5f), true},   {Vector3(), Vector3(0.0f, 0.0f, -10.0f), false},
        {north, Vector3(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopulationManager::IsPlayerChangeAllowed(Vector3(), c.forward, c.person), c.allowed)
            << c.person.x << ", " << c.person.z;
}

TEST_F(TownspeopleTest, ACalmPlayerBesideAPersonMakesItStand)
{
    using C = MobilePersonMotor::IdleConditions;
    // Distance 2.0, standing still and weapon sheathed, with the three disturbing conditions
    // false. Each copy below changes one of these, which shows that a single failed condition is
    // enough to keep the person walking; 2.5 is already too far.
    const C calm{2.0f, true, true, false, false, false};
    EXPECT_TRUE(MobilePersonMotor::PlayerInvitesIdle(calm));
    C far = calm;
    far.distanceToPlayer = 2.5f;
    C moving = calm;
    moving.playerStandingStill = false;
    C armed = calm;
    armed.weaponSheathed = false;
    C invisible = calm;
    invisible.playerInvisible = true;
    C beast = calm;
    beast.playerInBeastForm = true;
    C enemies = calm;
    enemies.enemiesNearby = true;
    for (const C& c : {far, moving, armed, invisible, beast, enemies})
        EXPECT_FALSE(MobilePersonMotor::PlayerInvitesIdle(c));
}

TEST_F(TownspeopleTest, AWalkerReservesTheNextCellAndWalksToIt)
{
    CityNavigation* grid = MakeTown(1, 1);
    grid->SetRMBData(Block(46), 0, 0);
    MobilePersonMotor* walker = Walker(*grid, KMPosition(30, 30));
    ASSERT_EQ(walker->CurrentNavPosition(), KMPosition(30, 30));
    // Grid rows count down towards the south, so North lowers Y and East raises X. Random names no
    // neighbour and gives (0, 0).
    for (const auto& [direction, next] : {std::pair{Direction::North, KMPosition(30, 29)},
                                          std::pair{Direction::South, KMPosition(30, 31)},
                                          std::pair{Direction::East, KMPosition(31, 30)},
                                          std::pair{Direction::West, KMPosition(29, 30)},
                                          std::pair{Direction::Random, KMPosition(0, 0)}})
        EXPECT_EQ(walker->GetNextTile(direction), next);

    walker->SetFacing(Direction::East);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 90.0f, 1e-3f);
    // Choosing the target also reserves its cell at once, before the walker has taken a step.
    walker->SetTargetPosition();
    EXPECT_EQ(walker->CurrentState(), States::MovingForward);
    EXPECT_TRUE(grid->HasFlags(KMPosition(31, 30), Flags::Occupied));
    EXPECT_EQ(walker->GetNextTileWeight(Direction::East), 0) << "a reserved cell weighs nothing";
    EXPECT_EQ(walker->GetNextTileWeight(Direction::North), 15);

    // 1.6 units at 1.3 units a second (plus the lift to half its height).
    const Vector3 target = walker->TargetScenePosition();
    // Measured rather than taken as 1.6, because the target also lies a little higher or lower
    // than the walker's present position.
    const float distance = Vector3::Distance(walker->transform().position(), target);
    int32_t frames = 0;
    // The frame limit ends the loop if the walker never arrives.
    while (walker->CurrentState() == States::MovingForward && frames < 1000)
    {
        Engine::RunFrame(0.02f);
        ++frames;
    }
    // The walk ends within 0.1 of the target, so that bit is taken off. Over a flat 1.6 this would
    // be 1.5 / 1.3, about 1.15 seconds or 58 frames of 0.02; the margin is two and a half frames.
    EXPECT_NEAR(frames * 0.02f, (distance - 0.1f) / 1.3f, 0.05f);
    EXPECT_EQ(walker->CurrentNavPosition(), KMPosition(31, 30));
    EXPECT_EQ(walker->MoveCount(), 1);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), target), 0.1f);

    // Hidden, it lets its cell go (and again before a new walk).
    walker->sceneObject().SetActive(false);
    EXPECT_FALSE(grid->HasFlags(KMPosition(31, 30), Flags::Occupied));
    walker->sceneObject().SetActive(true);
    // Puts the reservation back by hand so that InitMotor has a flag to clear.
    grid->SetFlags(walker->TargetNavPosition(), Flags::Occupied);
    walker->InitMotor();
    EXPECT_FALSE(grid->HasFlags(KMPosition(31, 30), Flags::Occupied));
    EXPECT_EQ(walker->CurrentNavPosition(), MobilePersonMotor::unset);
}

TEST_F(TownspeopleTest, ARoadWalkerFacingGrassLooksForRoadButNeverWest)
{
    // From road cell (31, 30) facing East, onto grass (tile (8, 7)): the
    // walker looks for road to the North, South or East four times in five.
    // In the second town only the West cell is road (North and South are
    // shut): the search never takes it, only a rare random turn does.
    struct Case
    {
        bool northSouthShut;
        int32_t minTurns, maxTurns;
        Direction turnedTo;
    };
    constexpr int32_t trials = 400;
    // Four in five of 400 trials is 320, so 270 to 370 turns pass; in the second town at most 20
    // turns to the West do. Direction::Random serves here as a mark for North or South, since
    // either counts in the first town.
    for (const Case& c : {Case{false, trials * 4 / 5 - 50, trials * 4 / 5 + 50, Direction::Random},
                          Case{true, 0, trials / 20, Direction::West}})
    {
        CityNavigation* grid = MakeTown(1, 1);
        KMBlock block = c.northSouthShut ? Block(46, {{31, 29}, {31, 31}}) : Block(46);
        // A ground tile covers 4 by 4 cells. Cell (31, 30) lies in tile (7, 7) and its eastern
        // neighbour (32, 30) in tile (8, 7), so just the step East meets grass.
        block.RmbBlock.FldHeader.GroundData.GroundTiles(8, 7).TextureRecord = 2;
        grid->SetRMBData(block, 0, 0);
        int32_t turns = 0;
        for (int32_t i = 0; i < trials; ++i)
        {
            MobilePersonMotor* walker = Walker(*grid, KMPosition(31, 30));
            walker->SetFacing(Direction::East);
            // Grass still weighs 12, against 15 for road. The walker could go on, so a turn away
            // comes from its preference for road and not from a closed way.
            ASSERT_EQ(walker->GetNextTileWeight(Direction::East), 12);
            // A frame of no length lets the walker choose its target without moving it.
            Engine::RunFrame(0.0f);
            const Direction facing = walker->CurrentDirection();
            // A trial counts when the walker has both found a target and turned away from the
            // grass.
            if (walker->CurrentState() == States::MovingForward && facing != Direction::East)
            {
                const bool northOrSouth = facing == Direction::North || facing == Direction::South;
                turns += c.turnedTo == Direction::Random ? northOrSouth : facing == c.turnedTo;
            }
            // Hiding the walker frees the cell it reserved. Without that, the next trial would
            // find that direction closed and the counts would drift.
            walker->sceneObject().SetActive(false);
            Object::DestroyImmediate(&walker->sceneObject());
        }
        EXPECT_GE(turns, c.minTurns) << c.northSouthShut;
        EXPECT_LE(turns, c.maxTurns) << c.northSouthShut;
        grid->sceneObject().SetActive(false);
    }
}

TEST_F(TownspeopleTest, APersonBoxedInNeverSetsATarget)
{
    CityNavigation* grid = MakeTown(1, 1);
    KMBlock block = Block(0);
    block.RmbBlock.FldHeader.GroundData.GroundTiles(7, 7).TextureRecord = 46;
    grid->SetRMBData(block, 0, 0);
    // A lone road cell amid water (cells 28 to 31 are road: (29, 29) has
    // road neighbours, so box it in with reservations).
    const KMPosition cell(29, 29);
    for (const KMPosition n : {KMPosition(29, 28), KMPosition(29, 30), KMPosition(28, 29), KMPosition(30, 29)})
        grid->SetFlags(n, Flags::Occupied);
    MobilePersonMotor* walker = Walker(*grid, cell);
    // Each frame spent seeking adds a failed search. Six frames leave room for one that does not
    // count and still get past 4.
    for (int32_t i = 0; i < 6; ++i)
        Engine::RunFrame(0.02f);
    EXPECT_EQ(walker->CurrentState(), States::SeekingTile);
    EXPECT_GE(walker->SeekCount(), 5) << "the crowd recycles it once above 4";
}

TEST_F(TownspeopleTest, AModsVisualReplacesTheBuiltInOneOnlyWhenItIsOne)
{
    struct Case
    {
        bool modHasAsset;
        bool replaced;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        SceneObject* modObject = nullptr;
        // The hook refers to locals of this pass through the loop, so it must not be called after
        // the pass ends; the next pass replaces it and the fixture clears the last one.
        MobileServices::InstantiateModAsset = [&](const std::string& name) -> SceneObject* {
            EXPECT_EQ(name, "MobilePersonAsset");
            modObject = SceneObject::Create("ModPerson");
            if (c.modHasAsset)
                modObject->AddComponent<fixtures::RecordingPersonAsset>();
            return modObject;
        };
        // Made anew for each case and before the motor is added, so an error found in it belongs
        // to this case.
        fixtures::LogCapture log;
        SceneObject* person = SceneObject::Create("MobileNPC");
        auto* capsule = person->AddComponent<CapsuleCollider>();
        SceneObject* builtIn = SceneObject::Create("Billboard", &person->transform());
        auto* builtInAsset = builtIn->AddComponent<fixtures::RecordingPersonAsset>();
        // The swap happens while the motor is being added. The hook, the capsule and the built-in
        // visual must all be in place by now, and no frame needs to run.
        auto* motor = person->AddComponent<MobilePersonMotor>();
        if (c.replaced)
        {
            EXPECT_NE(motor->MobileAsset(), builtInAsset);
            EXPECT_EQ(motor->MobileAsset()->Trigger(), capsule);
            EXPECT_EQ(modObject->transform().parent(), &person->transform());
            EXPECT_FALSE(builtIn->activeSelf());
        }
        else
        {
            // A mod object without the component is turned down: the built-in visual stays in use
            // and visible, and an error is logged.
            EXPECT_EQ(motor->MobileAsset(), builtInAsset);
            EXPECT_TRUE(builtIn->activeSelf());
            EXPECT_TRUE(log.Contains(LogType::Error, "Failed to retrieve MobilePersonAsset component from SceneObject."));
        }
    }
}

TEST_F(TownspeopleTest, AParalysedWalkerStandsAndAShiftMovesItsTarget)
{
    CityNavigation* grid = MakeTown(1, 1);
    grid->SetRMBData(Block(46), 0, 0);
    MobilePersonMotor* walker = Walker(*grid, KMPosition(30, 30));
    auto* behaviour = walker->GetComponent<KorvanmereEntityBehaviour>();
    SceneObject& person = walker->sceneObject();
    Engine::RunFrame(0.02f);
    ASSERT_EQ(walker->CurrentState(), States::MovingForward);

    behaviour->Entity()->SetIsParalyzed(true);
    // Set to true so that the check below shows the motor clearing it, not just leaving it alone.
    asset->idle = true;
    const Vector3 frozen = person.transform().position();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(person.transform().position(), frozen);
    EXPECT_FALSE(asset->idle) << "a paralysed person does not idle";
    behaviour->Entity()->SetIsParalyzed(false);
    // The walk goes on from where it stopped, with no new setup after the paralysis ends.
    Engine::RunFrame(0.1f);
    EXPECT_NE(person.transform().position(), frozen);

    // The town moves with the floating origin; the target follows its cell.
    const KMPosition target = walker->TargetNavPosition();
    const Vector3 before = walker->TargetScenePosition();
    // The walker is a child of the town and moves along with it, but its target is kept as a scene
    // position and has to be shifted separately. The town moves before the event goes out, so a
    // target worked out from its cell already lands in the new place.
    grid->transform().SetPosition(grid->transform().position() + Vector3(-100.0f, 0.0f, 50.0f));
    FloatingOrigin::OnPositionUpdate().Raise(Vector3(-100.0f, 0.0f, 50.0f));
    EXPECT_EQ(walker->TargetNavPosition(), target);
    EXPECT_EQ(walker->CurrentState(), States::MovingForward);
    const Vector3 after = walker->TargetScenePosition();
    EXPECT_NEAR(after.x - before.x, -100.0f, 1e-3f);
    EXPECT_NEAR(after.z - before.z, 50.0f, 1e-3f);
}

TEST_F(TownspeopleTest, AWallAheadClosesTheWayButNotTheWalkersOwnLayer)
{
    constexpr int32_t VisualLayer = 9;
    constexpr int32_t IgnoreRaycast = 2;
    struct Case
    {
        int32_t wallLayer;
        bool clear;
    };
    CityNavigation* grid = MakeTown(1, 1);
    grid->SetRMBData(Block(46), 0, 0);
    // Layer 0 blocks the way. A wall on the visual's own layer or on the layer that raycasts
    // ignore does not.
    for (const Case& c : {Case{0, false}, Case{VisualLayer, true}, Case{IgnoreRaycast, true}})
    {
        MobilePersonMotor* walker = Walker(*grid, KMPosition(30, 30));
        // The member asset was set by the Walker call just above, so this is the visual of the
        // present walker.
        asset->sceneObject().SetLayer(VisualLayer);
        SceneObject* wall = SceneObject::Create("Wall");
        wall->SetLayer(c.wallLayer);
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 4.0f, 4.0f));
        // Half way to the next cell east (1.6 units).
        wall->transform().SetPosition(walker->transform().position() + Vector3(0.8f, 0.0f, 0.0f));
        EXPECT_EQ(walker->IsDirectionClear(Direction::East), c.clear) << "wall on layer " << c.wallLayer;
        EXPECT_TRUE(walker->IsDirectionClear(Direction::West)) << "wall on layer " << c.wallLayer;
        // Both go before the next case, or the old wall would still block the way East there.
        Object::DestroyImmediate(wall);
        Object::DestroyImmediate(&walker->sceneObject());
    }
}

} // namespace
} // namespace km
