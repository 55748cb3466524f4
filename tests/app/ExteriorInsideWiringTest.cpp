// Inside a building or a dungeon nothing of the streamed world outside is
// drawn or solid: the player walks in by the keys and sees and touches only
// the room, and out again the town, its terrain and its people come back.
#include "StreetDoorWalk.h"
#include "TransitionsFixture.h"

#include "creatures/towns/MobilePersonNPC.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Sphere.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/RenderComponent.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;
using Walk = fixtures::StreetDoorWalk;

class ExteriorInsideWiringTest : public fixtures::TransitionsFixture
{
protected:
    // What the player sees and touches of the streamed world outside: its
    // drawn objects in the last frame, the town's people walking, and the
    // colliders within 40 units of the player.
    struct Outside
    {
        size_t drawn = 0;
        size_t people = 0;
        size_t touched = 0;
    };

    // The streamed world's objects (tiles, towns, loose objects) and the
    // exterior parent's, wherever the scene hangs them.
    template <typename T>
    std::set<const SceneObject*> ExteriorObjectsWith() const
    {
        std::set<const SceneObject*> objects;
        const SceneObject* roots[] = {&world->StreamingTarget()->sceneObject(), enterExit->ExteriorParent.Get()};
        for (const SceneObject* root : roots)
            for (const T* component : root->AllInDescendants<T>(true))
                objects.insert(&component->sceneObject());
        return objects;
    }

    // Draws a frame and tells what of the outside it showed and what the
    // player's surroundings hold.
    Outside SeenAndTouched() const
    {
        Frames(1);
        Outside outside;
        std::set<uint32_t> renderers;
        for (const SceneObject* object : ExteriorObjectsWith<RenderComponent>())
            renderers.insert(static_cast<uint32_t>(object->GetInstanceID()));
        for (const DrawCommand& draw : Graphics::recorder().CommandsOf<DrawCommand>())
            outside.drawn += renderers.count(draw.object);
        outside.people = SceneObject::FindObjectsOfType<MobilePersonNPC>().size();
        const std::set<const SceneObject*> colliders = ExteriorObjectsWith<Collider>();
        const Sphere around{player->transform().position(), 40.0f};
        for (const Collider* collider : Physics::OverlapAll(around, Physics::AllLayers, Triggers::Hit))
            outside.touched += colliders.count(&collider->sceneObject());
        return outside;
    }

    // Walks into the first building of the type, as a player goes in by its
    // street door, and closes the greeting.
    void WalkInto(BuildingTypes type)
    {
        const std::optional<Walk::Door> door = Walk::FirstDoorOf(type);
        ASSERT_TRUE(door) << "Harrowgate has one";
        Walk::StandOutFrom(*door, 6.0f);
        ASSERT_TRUE(Walk::WalkUntilStopped());
        Walk::PressActivate();
        if (TopAs<KorvanmereMessageBox>())
            Walk::Tap(KeyCode::Return);
        Frames(2);
        ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    }

    // Out by the door nearest the player in the room (the building's inner
    // door or the dungeon's exit): faced, walked up to, the key pressed.
    void WalkOutBy(const Vector3& position, const Vector3& normal)
    {
        Walk::StandOutFrom(Walk::Door{position, normal, 0}, 3.0f);
        Walk::WalkUntilStopped();
        Walk::PressActivate();
        ASSERT_TRUE(RunUntilTheWorldStands());
        ASSERT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
        Run(1.0f);
    }

    void WalkOutOfTheBuilding()
    {
        const auto* doors = enterExit->Interior()->sceneObject().GetComponent<KorvanmereStaticDoors>();
        ASSERT_TRUE(doors && !doors->Doors.empty());
        WalkOutBy(doors->GetDoorPosition(0), doors->GetDoorNormal(0));
    }

    // Arrives in Harrowgate by day, the town standing round the player.
    bool ArriveByDay()
    {
        if (!Arrive())
            return false;
        Run(1.0f);
        KorvanmereCore::Instance()->WorldTime().Now().Hour = 13;
        return true;
    }

    static void ExpectTheOutsideAround(const Outside& outside)
    {
        EXPECT_GT(outside.drawn, 0u) << "the town and its terrain are drawn";
        EXPECT_GT(outside.people, 0u) << "the town's people walk";
        EXPECT_GT(outside.touched, 0u) << "the street and its buildings are solid";
    }

    static void ExpectNothingOfTheOutside(const Outside& outside)
    {
        EXPECT_EQ(outside.drawn, 0u) << "nothing of the town shows through the walls";
        EXPECT_EQ(outside.people, 0u) << "no townsperson walks in the streets meanwhile";
        EXPECT_EQ(outside.touched, 0u) << "nothing of the town is solid in the room";
    }
};

TEST_F(ExteriorInsideWiringTest, InATavernOrAShopNothingOfTheTownIsDrawnOrSolidAndOutsideItAllComesBack)
{
    ASSERT_TRUE(ArriveByDay());
    ExpectTheOutsideAround(SeenAndTouched());
    for (const BuildingTypes type : {BuildingTypes::Tavern, BuildingTypes::GeneralStore})
    {
        SCOPED_TRACE(type == BuildingTypes::Tavern ? "the tavern" : "the shop");
        WalkInto(type);
        ExpectNothingOfTheOutside(SeenAndTouched());
        WalkOutOfTheBuilding();
        ExpectTheOutsideAround(SeenAndTouched());
    }
}

// Saved inside the tavern and loaded from the title into a fresh game: the
// room is all there is until the player walks out.
TEST_F(ExteriorInsideWiringTest, LoadedInsideATavernTheTownStaysOutsideUntilThePlayerWalksOut)
{
    ASSERT_TRUE(ArriveByDay());
    WalkInto(BuildingTypes::Tavern);
    ASSERT_TRUE(QuickSaved());
    ASSERT_TRUE(LoadTheQuickSaveFromTheTitle());
    enterExit = GameManager::Instance()->PlayerEnterExit();
    world = GameManager::Instance()->StreamingWorld();
    player = Find("Player");
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    ExpectNothingOfTheOutside(SeenAndTouched());
    WalkOutOfTheBuilding();
    ExpectTheOutsideAround(SeenAndTouched());
}

TEST_F(ExteriorInsideWiringTest, InBlackfenBarrowNothingOfTheFenIsDrawnOrSolidAndOutsideItAllComesBack)
{
    ASSERT_TRUE(ArriveByDay());
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    Run(1.0f);
    std::optional<Walk::Door> entrance;
    for (KorvanmereStaticDoors* doors : Location()->StaticDoorCollections())
        for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
            if (doors->Doors[i].doorType == DoorTypes::DungeonEntrance)
                entrance = Walk::Door{doors->GetDoorPosition(i), doors->GetDoorNormal(i), 0};
    ASSERT_TRUE(entrance) << "the barrow has its entrance";
    const Outside fen = SeenAndTouched();
    EXPECT_GT(fen.drawn, 0u) << "the fen and the barrow's mound are drawn";
    EXPECT_GT(fen.touched, 0u) << "the ground is solid";

    Walk::StandOutFrom(*entrance, 6.0f);
    ASSERT_TRUE(Walk::WalkUntilStopped());
    const float ground = player->transform().position().y;
    Walk::PressActivate();
    Frames(2);
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Dungeon);
    ExpectNothingOfTheOutside(SeenAndTouched());

    const std::vector<StaticDoor> exits =
        KorvanmereStaticDoors::FindDoorsInCollections(enterExit->Dungeon()->StaticDoorCollections(), DoorTypes::DungeonExit);
    ASSERT_FALSE(exits.empty());
    log.Clear();
    WalkOutBy(KorvanmereStaticDoors::GetDoorPosition(exits.front()), KorvanmereStaticDoors::GetDoorNormal(exits.front()));
    // Out before the entrance, standing on the fen, not dropped from the
    // middle of the door.
    EXPECT_FALSE(log.Contains("hard fall"));
    EXPECT_NEAR(player->transform().position().y, ground, 0.3f) << "on the ground before the entrance";
    const Outside back = SeenAndTouched();
    EXPECT_GT(back.drawn, 0u) << "the fen is drawn again";
    EXPECT_GT(back.touched, 0u) << "its ground is solid again";
}

} // namespace
} // namespace km
