/*
 * Checks how a crowd manager fills a town with people and then shows, hides and recycles them
 * around the player. The fixture builds a one-block town with a player at its centre, and a person
 * template whose visual records what it is told. The tests steer by hand: the tracker's world
 * position decides whether people are placed, the player object's position decides what is near or
 * in view, and the hour decides between day and night. They then call Tick and read the pool
 * entries it leaves behind.
 */
#include "RecordingPersonAsset.h"
#include "TownGridFixture.h"

#include "creatures/CreaturesRegistration.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Item = PopulationManager::PoolItem;
using Flags = CityNavigation::TileFlags;

class PopulationManagerTest : public fixtures::TownGridFixture
{
protected:
    static constexpr const char* PersonTemplate = "TestPersonTemplate";

    PopulationManagerTest()
    {
        // The visual child is made before the townsperson components go on, because a motor picks
        // up its asset at the moment it is added.
        Templates::Register(PersonTemplate, [](SceneObject& root) {
            root.AddComponent<CapsuleCollider>()->SetIsTrigger(true);
            SceneObject* visual = SceneObject::Create("Billboard", &root.transform());
            visual->AddComponent<MeshRenderer>();
            visual->AddComponent<fixtures::RecordingPersonAsset>();
            CreaturesRegistration::AddTownspersonComponents(root);
        });
        KorvanmereCore::Instance()->Option_MobileNPCTemplate = PersonTemplate;
        // With the clock stopped, the hour a test sets holds until the test changes it.
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        SetHour(12);
        grid = MakeTown(1, 1);
        grid->SetRMBData(Block(46), 0, 0);
        rect = grid->Location()->LocationRect();
        centre = grid->WorldToScenePosition(grid->NavGridToWorldPosition(KMPosition(32, 32)), false);
        gps = MakePlayer(centre, KMPosition(rect.left + 2048, rect.bottom - 2048));
        crowd = grid->sceneObject().AddComponent<PopulationManager>();
        Engine::RunFrame(0.0f);
        // The game manager starts paused; the game's start would let go.
        GameManager::Instance()->PauseGame(false);
    }

    // The template was registered through a static call, so it would outlive the fixture if it
    // were not dropped here.
    ~PopulationManagerTest() override { Templates::Reset(); }

    static void SetHour(int32_t hour) { KorvanmereCore::Instance()->WorldTime().Now().Hour = hour; }

    static SceneObject& Person(const Item& item) { return item.npc->sceneObject(); }
    // The unchecked cast holds because the template gives each person this visual and no test here
    // swaps it for another.
    static fixtures::RecordingPersonAsset* Visual(const Item& item)
    {
        return static_cast<fixtures::RecordingPersonAsset*>(item.npc->Motor()->MobileAsset());
    }

    // One pooled person, then no more placing (the tracker leaves the town).
    Item& OnePooledPerson()
    {
        crowd->Tick();
        EXPECT_EQ(crowd->PopulationPool().size(), 1u);
        // Just the tracker moves. The player object stays at the town's centre, so later ticks
        // still measure distance and view from there and still update this entry.
        gps->WorldX = rect.left - 10000;
        // Tests change the manager's state through this reference, so it has to be the pool's own
        // entry and not a copy.
        return crowd->PopulationPool()[0];
    }

    CityNavigation* grid = nullptr;
    KorvanmereLocation::WorldRect rect;
    Vector3 centre;
    PlayerGPS* gps = nullptr;
    PopulationManager* crowd = nullptr;
};

TEST_F(PopulationManagerTest, PeopleArePlacedOnlyNearAPlayerInRangeUpToTheLimit)
{
    std::vector<Item> created;
    const Connection listening = PopulationManager::OnMobileNPCCreate().Add([&](Item item) { created.push_back(item); });
    // The range reaches 2500 world units past the left edge, that value included: at 2501 three
    // ticks place nobody, at 2500 placing begins.
    gps->WorldX = rect.left - 2501;
    for (int32_t i = 0; i < 3; ++i)
        crowd->Tick();
    EXPECT_TRUE(crowd->PopulationPool().empty());
    EXPECT_FALSE(crowd->PlayerInLocationRange());

    gps->WorldX = rect.left - 2500;
    // A tick adds one person, as OnePooledPerson relies on, so 40 ticks are more than the 24
    // needed and show that the pool stops at its limit.
    for (int32_t i = 0; i < 40; ++i)
        crowd->Tick();
    EXPECT_TRUE(crowd->PlayerInLocationRange());
    EXPECT_EQ(crowd->MaxPopulation(), 24);
    ASSERT_EQ(crowd->PopulationPool().size(), 24u);
    ASSERT_EQ(created.size(), 24u);
    // The create event hands over the item before it is placed: the person exists, but every flag
    // is still false. The pool's entries below have become active since.
    for (const Item& item : created)
        EXPECT_TRUE(!item.active && !item.scheduleEnable && !item.scheduleRecycle && item.npc);
    for (const Item& item : crowd->PopulationPool())
    {
        EXPECT_TRUE(item.active);
        EXPECT_EQ(Person(item).name(), "MobileNPC");
        EXPECT_EQ(Person(item).transform().parent(), &grid->transform());
        // Turns the scene position back into a grid cell. A weight above 0 means that the cell can
        // be walked on.
        const KMPosition cell = grid->WorldToNavGridPosition(grid->SceneToWorldPosition(Person(item).transform().position()));
        EXPECT_GT(grid->GetNavGridWeightLocal(cell), 0);
    }
}

TEST_F(PopulationManagerTest, PeopleAppearAndVanishOnlyWhereThePlayerDoesNotSee)
{
    struct Case
    {
        const char* name;
        bool shown;        // shown before the tick (else placed)
        float ahead;       // along the player's forward
        int32_t hour;
        bool activeAfter, shownAfter;
    };
    // A change needs the player not to see it, which means behind him or more than 120 away. A
    // placed person in view therefore keeps waiting, active but hidden, and a shown one in view
    // stays even at night. At 160 ahead the person is past both 120 and 150, so it is released
    // although it is in front.
    const Case cases[] = {
        {"placed in view", false, 50.0f, 12, true, false},
        {"placed behind", false, -50.0f, 12, true, true},
        {"placed beyond 120", false, 130.0f, 12, true, true},
        {"placed behind at night", false, -50.0f, 22, false, false},
        {"shown beyond 150", true, 160.0f, 12, false, false},
        {"shown in view at night", true, 50.0f, 22, true, true},
        {"shown behind at night", true, -50.0f, 22, false, false},
    };
    Item& slot = OnePooledPerson();
    for (const Case& c : cases)
    {
        // Each case sets the whole state of the entry again, so no case depends on how the one
        // before it ended.
        slot.active = true;
        slot.scheduleEnable = !c.shown;
        slot.scheduleRecycle = false;
        Person(slot).SetActive(c.shown);
        Person(slot).transform().SetPosition(centre + Vector3(0.0f, 0.0f, c.ahead));
        SetHour(c.hour);
        crowd->Tick();
        const Item& item = crowd->PopulationPool()[0];
        EXPECT_EQ(item.active, c.activeAfter) << c.name;
        EXPECT_EQ(Person(item).activeSelf(), c.shownAfter) << c.name;
        // The player stands at the centre, so the distance is the offset without its sign: -50
        // gives 50.
        EXPECT_NEAR(item.distanceToPlayer, std::fabs(c.ahead), 1e-3f) << c.name;
    }
}

TEST_F(PopulationManagerTest, AShownPersonGetsItsLookAndHeightAndEventsGetCopies)
{
    Item& slot = OnePooledPerson();
    // Behind the player, so the next tick may show the person at once.
    Person(slot).transform().SetPosition(centre - Vector3(0.0f, 0.0f, 50.0f));
    fixtures::RecordingPersonAsset* visual = Visual(slot);
    visual->size = Vector3(1.0f, 2.5f, 0.0f);
    std::vector<Item> enabled, disabled;
    const Connection onEnable = PopulationManager::OnMobileNPCEnable().Add([&](Item item) {
        enabled.push_back(item);
        item.active = false; // a copy: the pool keeps its own
    });
    const Connection onDisable = PopulationManager::OnMobileNPCDisable().Add([&](Item item) { disabled.push_back(item); });
    crowd->SetPopulationRace(FactionFile::FactionRaces::Qasirin);
    crowd->Tick();
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_TRUE(crowd->PopulationPool()[0].active);
    EXPECT_FALSE(crowd->PopulationPool()[0].scheduleEnable);
    EXPECT_EQ(visual->people, 1);
    EXPECT_EQ(visual->lastRace, Races::Qasirin);
    // For a visual 2.5 high the billboard is raised by 0.26. Hiding the person sets the offset
    // back to zero, as checked further down.
    EXPECT_NEAR(visual->transform().localPosition().y, 0.5f * 0.52f, 1e-5f);
    EXPECT_FALSE(visual->GetComponent<MeshRenderer>()->enabled()) << "hidden until it has walked a cell";

    SetHour(22);
    crowd->Tick();
    ASSERT_EQ(disabled.size(), 1u);
    // The copy already has its active flag cleared, so the event goes out after the entry is
    // released.
    EXPECT_FALSE(disabled[0].active);
    EXPECT_EQ(visual->transform().localPosition(), Vector3());

    // A mod's generator makes the look instead.
    int32_t generated = 0;
    PopulationManager::MobileNPCGenerator = [&](Item item) {
        ++generated;
        item.npc->SetIsGuard(true);
    };
    SetHour(12);
    // The night tick released the entry and the tracker is out of range, so nothing would place it
    // again; the test marks it as waiting by hand.
    slot.active = true;
    slot.scheduleEnable = true;
    crowd->Tick();
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(visual->people, 1) << "no default randomisation";
    EXPECT_TRUE(slot.npc->IsGuard());
}

TEST_F(PopulationManagerTest, AStuckOrHiddenWalkerLetsItsCellsGo)
{
    Item& slot = OnePooledPerson();
    const Vector3 behind = centre - Vector3(0.0f, 0.0f, 50.0f);
    Person(slot).transform().SetPosition(behind);
    crowd->Tick();
    ASSERT_TRUE(Person(slot).activeSelf());
    MobilePersonMotor* motor = slot.npc->Motor();
    // Walking, it holds the cell it heads for; hidden at night, it lets it go.
    for (int32_t i = 0; i < 3 && motor->CurrentState() != MobilePersonMotor::MobileStates::MovingForward; ++i)
        Engine::RunFrame(0.01f);
    ASSERT_EQ(motor->CurrentState(), MobilePersonMotor::MobileStates::MovingForward);
    const KMPosition reserved = motor->TargetNavPosition();
    ASSERT_TRUE(grid->HasFlags(reserved, Flags::Occupied));
    SetHour(22);
    crowd->Tick();
    EXPECT_FALSE(slot.active);
    EXPECT_FALSE(grid->HasFlags(reserved, Flags::Occupied));

    // Boxed in by reservations, it seeks every frame and is recycled past 4.
    SetHour(12);
    slot.active = true;
    slot.scheduleEnable = true;
    Person(slot).transform().SetPosition(behind);
    crowd->Tick();
    ASSERT_TRUE(Person(slot).activeSelf());
    const KMPosition cell = grid->WorldToNavGridPosition(grid->SceneToWorldPosition(behind));
    // All four neighbours are reserved, which leaves the person no direction to walk in.
    for (const KMPosition n : {KMPosition(cell.X, cell.Y - 1), KMPosition(cell.X, cell.Y + 1),
                               KMPosition(cell.X + 1, cell.Y), KMPosition(cell.X - 1, cell.Y)})
        grid->SetFlags(n, Flags::Occupied);
    for (int32_t i = 0; i < 5; ++i)
        Engine::RunFrame(0.01f);
    // Five frames give five failed searches, and exactly 5 shows that none were carried over from
    // the earlier walk. The person is behind the player, so the next tick can recycle it at once.
    EXPECT_EQ(motor->SeekCount(), 5);
    crowd->Tick();
    EXPECT_FALSE(slot.active);
}

} // namespace
} // namespace km
