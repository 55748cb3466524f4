/*
 * Enters buildings of the generated demo towns and checks the rooms, people, shelves, ladders and
 * lights that are laid out. StandIn loads a town into the shared tracker, Door works out a
 * building's door from that town, and Enter lays the interior out behind it, so they have to run
 * in this order. What the game would answer, such as whether a shop is open or a house is owned,
 * comes from DungeonServices hooks that each test sets for itself. The last tests need no town:
 * they create a shelf or a light directly and drive it by hand.
 */
#include "../towns/DemoTown.h"

#include "../VectorExpectations.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Light.h"
#include "fixtures/scene/FixedPositionTracker.h"
#include "scene/StreamedWorld.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/interiors/DungeonLightHandler.h"
#include "scene/interiors/KorvanmereBookshelf.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/interiors/KorvanmereLadder.h"
#include "time/BuildingKey.h"
#include "utility/KMCLayerMasks.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;
using Types = KorvanmereInterior::InteriorMarkerTypes;

using FixedTracker = fixtures::FixedPositionTracker;

class DemoInteriorTest : public fixtures::DemoTownFixture
{
protected:
    // Clears the service hooks first, so a test starts with only those it sets itself, then makes
    // the fixture's tracker the one that the world asks for the player's location.
    DemoInteriorTest()
    {
        DungeonServices::Reset();
        StreamedWorld::GetPositionTracker = [this] { return &tracker; };
    }
    // Both steps are needed because the hooks outlive the fixture: the tracker lambda holds this,
    // and several tests install lambdas that refer to their own local variables.
    ~DemoInteriorTest() override
    {
        DungeonServices::Reset();
        StreamedWorld::GetPositionTracker = nullptr;
    }

    // The player in a location of the demo with the content root and templates.
    void StandIn(const std::string& name)
    {
        // The content root has to exist before the templates can be assigned to it.
        KorvanmereCore* core = Root();
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*core);
        // Fills tracker.location, which Door and Enter read. A fatal assertion returns from this
        // helper only, so on failure the calling test carries on.
        ASSERT_TRUE(SceneObjectHelper::FindMultiNameLocation("Korvanmere/" + name, tracker.location));
    }

    // The door of a building of the location's block (x, y), record r.
    StaticDoor Door(int32_t x, int32_t y, int32_t record)
    {
        const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(tracker.location);
        StaticDoor door;
        // Blocks are stored row by row: in a town two blocks wide, (1, 1) is entry 1 + 1 × 2 = 3.
        // The block's own index is then read from the loaded data, since it can't be worked out
        // from x and y.
        door.blockIndex = (*blocks)[static_cast<size_t>(x + y * tracker.location.Exterior.ExteriorData.Width)].Index;
        door.recordIndex = record;
        // Each part takes one byte, so the values must lie between 0 and 255. Block (1, 0) with
        // record 0 gives 65536, the key that shows up in the store's name below.
        door.buildingKey =
            BuildingKey::MakeBuildingKey(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(record));
        return door;
    }

    // Hooks that decide who or what is shown during the layout have to be set before this call.
    // The type and faction come from the caller and not from the town data, so one building can be
    // tried as a shop, a temple or a house.
    KorvanmereInterior* Enter(const StaticDoor& door, BuildingTypes type, int32_t faction = 0)
    {
        SceneObject* object = SceneObject::Create(KorvanmereInterior::GetSceneName(tracker.location, door));
        auto* interior = object->AddComponent<KorvanmereInterior>();
        DiscoveredBuilding building;
        building.buildingKey = door.buildingKey;
        building.buildingType = type;
        building.factionID = faction;
        // Holds back the log for the length of the layout only.
        fixtures::LogCapture quiet;
        interior->DoLayout(nullptr, door, ClimateBases::Temperate, building);
        return interior;
    }

    // Looks at direct children only and returns the first match, or null when there is none.
    static SceneObject* Child(const SceneObject& parent, const std::string& name)
    {
        for (Transform* child : parent.transform().children())
            if (child->sceneObject().name() == name)
                return &child->sceneObject();
        return nullptr;
    }

    // The model objects of the interior with the model id.
    static std::vector<SceneObject*> Models(const KorvanmereInterior& interior, uint32_t id)
    {
        // Models that were merged into CombinedModels no longer have an object of their own and
        // aren't found here. The interior must already have its Models child.
        std::vector<SceneObject*> found;
        for (Transform* child : Child(interior.sceneObject(), "Models")->transform().children())
            if (child->sceneObject().name() == SceneObjectHelper::GetGoModelName(id))
                found.push_back(&child->sceneObject());
        return found;
    }

    // The hook hands out a pointer to this member, so it has to live as long as the hook is set.
    FixedTracker tracker;
};

TEST_F(DemoInteriorTest, HarrowgatesGeneralStoreStandsWithItsShelvesDoorAndHiddenKeeper)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    const StaticDoor door = Door(1, 0, 0);
    KorvanmereInterior* interior = Enter(door, BuildingTypes::GeneralStore);
    const SceneObject& object = interior->sceneObject();
    EXPECT_EQ(object.name(), "KorvanmereInterior [MapID=150180, BuildingKey=65536]");

    SceneObject* models = Child(object, "Models");
    ASSERT_NE(models, nullptr);
    EXPECT_NE(Child(*models, "CombinedModels"), nullptr);
    // The shelves carry loot, so they are kept out of the merged mesh and can be found by model
    // id.
    const std::vector<SceneObject*> shelves = Models(*interior, 41005);
    ASSERT_EQ(shelves.size(), 2u);
    const auto* loot = shelves[0]->GetComponent<KorvanmereLoot>();
    const auto* second = shelves[1]->GetComponent<KorvanmereLoot>();
    ASSERT_NE(loot, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(loot->ContainerType, KorvanmereLoot::LootContainerTypes::ShopShelves);
    // The two shelves stand 512 units apart, the same place to a load id:
    // the second takes the next free one.
    EXPECT_EQ(second->LoadID(), loot->LoadID() + 1);
    EXPECT_NE(object.GetComponent<KorvanmereStaticDoors>(), nullptr);

    SceneObject* doors = Child(object, "Action Doors");
    ASSERT_NE(doors, nullptr);
    // The store has one inner door, and it stands as an object of its own so that it can open.
    ASSERT_EQ(doors->transform().childCount(), 1);
    SceneObject* inner = &doors->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(inner->name(), SceneObjectHelper::GetGoModelName(9000));
    EXPECT_NE(inner->GetComponent<KorvanmereActionDoor>(), nullptr);

    EXPECT_EQ(interior->SpawnPoints().size(), 2u);
    Vector3 enter;
    EXPECT_TRUE(interior->FindClosestEnterMarker(Vector3::zero(), enter));

    // The keeper waits, hidden, until the shop opens.
    SceneObject* people = Child(object, KorvanmereInterior::peopleFlats);
    ASSERT_NE(people, nullptr);
    ASSERT_EQ(people->transform().childCount(), 1);
    SceneObject* keeper = &people->transform().GetChild(0)->sceneObject();
    // No hook has said yet that the shop is open, so the layout leaves the keeper inactive.
    EXPECT_FALSE(keeper->activeSelf());
    DungeonServices::CurrentBuildingType = [] { return BuildingTypes::GeneralStore; };
    // The hook refers to this variable, so changing it below changes the answer without a new
    // hook.
    bool open = false;
    DungeonServices::IsBuildingOpen = [&open](BuildingTypes) { return open; };
    // The first update runs with the shop closed and has to leave the keeper hidden; only the
    // second, with open set, may bring him out.
    interior->UpdateNpcPresence();
    EXPECT_FALSE(keeper->activeSelf());
    open = true;
    interior->UpdateNpcPresence();
    EXPECT_TRUE(keeper->activeSelf());
}

TEST_F(DemoInteriorTest, ARayFromAboveFindsTheFloorAtTheStoresEnterMarker)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    KorvanmereInterior* interior = Enter(Door(1, 0, 0), BuildingTypes::GeneralStore);
    Vector3 enter;
    ASSERT_TRUE(interior->FindClosestEnterMarker(Vector3::zero(), enter));
    // The interior's own height is the height of its floor, which the hit is compared with below.
    const Vector3 floor = interior->transform().position();
    // As a player coming in is stood on the floor: down from a little above.
    const std::optional<RaycastHit> hit =
        Physics::RayHit(enter + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(), 5.0f, KMCLayerMasks::CorporealMask());
    // The ray starts 1 above the marker and reaches 5 down, so a floor up to 4 below the marker
    // would be found.
    ASSERT_TRUE(hit.has_value()) << "no floor under the enter marker";
    EXPECT_NEAR(hit->point.y, floor.y, 1e-3f);
    // A normal pointing almost straight up shows that the floor's triangles are wound to face the
    // room.
    EXPECT_GT(hit->normal.y, 0.99f) << "the floor faces down";
}

TEST_F(DemoInteriorTest, PeopleAppearByBuildingMembershipAndOwnership)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    struct Case
    {
        BuildingTypes type;
        int32_t faction;
        bool member, owned, shown;
    };
    // With a faction, membership decides: 42 is hidden from strangers and shown to members.
    // Without one, ownership does: the people of House2 leave once the player owns it. The tavern
    // shows its people to a visitor who is neither.
    const Case cases[] = {
        {BuildingTypes::House2, 42, false, false, false}, {BuildingTypes::House2, 42, true, false, true},
        {BuildingTypes::House2, 0, false, false, true},   {BuildingTypes::House2, 0, false, true, false},
        {BuildingTypes::Tavern, 0, false, false, true},
    };
    for (const Case& c : cases)
    {
        // Puts the whole row into one number. The four House2 rows end in 42, 43, 0 and 2, so a
        // failure can be traced to its row.
        SCOPED_TRACE(static_cast<int32_t>(c.type) * 1000 + c.faction + (c.member ? 1 : 0) + (c.owned ? 2 : 0));
        // Set before Enter, because the layout already asks who may be seen.
        DungeonServices::IsGuildMember = [&c](int32_t) { return c.member; };
        DungeonServices::IsHouseOwned = [&c](int32_t) { return c.owned; };
        KorvanmereInterior* interior = Enter(Door(1, 0, 0), c.type, c.faction);
        SceneObject* people = Child(interior->sceneObject(), KorvanmereInterior::peopleFlats);
        // The person is created in each case and only switched on or off, so the count stays 1
        // even where nobody is shown.
        ASSERT_EQ(people->transform().childCount(), 1);
        EXPECT_EQ(people->transform().GetChild(0)->sceneObject().activeSelf(), c.shown);
        // The next row enters the same door again, so the old interior is removed first.
        Object::Destroy(&interior->sceneObject());
    }
}

TEST_F(DemoInteriorTest, ShelvingIsShopLootBookshelvesOrTheOwnersChest)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Shrine of the Lantern");
    // The temple's shelf is of group 35: in both tables, so shelving.
    const std::tuple<BuildingTypes, bool, const char*> cases[] = {
        {BuildingTypes::GeneralStore, false, "shop"}, {BuildingTypes::Temple, false, "books"},
        {BuildingTypes::Library, false, "books"},     {BuildingTypes::GuildHall, false, "books"},
        {BuildingTypes::House1, false, "nothing"},    {BuildingTypes::House1, true, "chest"},
    };
    for (const auto& [type, owned, expected] : cases)
    {
        SCOPED_TRACE(expected);
        // Copies the value under a new name, because a structured binding can't be captured
        // directly before C++20.
        DungeonServices::IsHouseOwned = [owned = owned](int32_t) { return owned; };
        KorvanmereInterior* interior = Enter(Door(0, 0, 0), type);
        const std::vector<SceneObject*> shelves = Models(*interior, 41035);
        ASSERT_EQ(shelves.size(), 1u);
        const auto* loot = shelves[0]->GetComponent<KorvanmereLoot>();
        const bool books = shelves[0]->GetComponent<KorvanmereBookshelf>() != nullptr;
        // Reduces the components on the shelf to one word. Loot is looked at first, and a
        // container that isn't shop shelves counts as the owner's chest; a shelf with neither
        // component is mere furniture.
        const std::string kind = loot ? (loot->ContainerType == KorvanmereLoot::LootContainerTypes::ShopShelves ? "shop" : "chest")
                                      : (books ? "books" : "nothing");
        EXPECT_EQ(kind, expected);
        if (loot && kind == "chest")
        {
            // The chest keeps the number of the shelf's group: model 41035 gives record 35.
            EXPECT_EQ(loot->TextureRecord, 35);
        }
        Object::Destroy(&interior->sceneObject());
    }
}

TEST_F(DemoInteriorTest, TheTavernsLadderTreasureAndMarkers)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    KorvanmereInterior* interior = Enter(Door(0, 0, 0), BuildingTypes::Tavern);
    const std::vector<SceneObject*> ladders = Models(*interior, KorvanmereInterior::ladderModelId);
    ASSERT_EQ(ladders.size(), 1u);
    auto* ladder = ladders[0]->GetComponent<KorvanmereLadder>();
    ASSERT_NE(ladder, nullptr);
    ASSERT_NE(ladders[0]->GetComponent<MeshCollider>(), nullptr);
    // The ladder gets a convex collider, unlike a plain mesh collider for walls and floors.
    EXPECT_TRUE(ladders[0]->GetComponent<MeshCollider>()->convex());

    // The treasure marker of a tavern holds a chest.
    bool chest = false;
    // A treasure marker turns into loot on the flat itself, so the container is looked for among
    // the flats and not among the models.
    for (Transform* flat : Child(interior->sceneObject(), "Interior Flats")->transform().children())
        if (const auto* loot = flat->sceneObject().GetComponent<KorvanmereLoot>())
            chest = loot->ContainerType == KorvanmereLoot::LootContainerTypes::RandomTreasure && loot->TextureArchive == 204;
    EXPECT_TRUE(chest);

    Vector3 top, bottom;
    ASSERT_TRUE(interior->FindClosestMarker(top, Types::LadderTop, Vector3::zero()));
    ASSERT_TRUE(interior->FindClosestMarker(bottom, Types::LadderBottom, Vector3::zero()));
    // The climbing cases below choose their direction by height, which only makes sense if the top
    // lies above the bottom.
    ASSERT_GT(top.y, bottom.y);
    SceneObject* player = SceneObject::Create("Player");
    // The ladder has no reference to the player handed to it; the tag is how the object is known
    // as the player.
    player->SetTag("Player");
    bool inside = false;
    int32_t stood = 0;
    DungeonServices::IsPlayerInsideBuilding = [&inside] { return inside; };
    // Counts the calls, to show that the player is stood up after each climb.
    DungeonServices::FixStanding = [&stood](float, float) { ++stood; };
    // Half a unit above the lower marker, as if the player stood at the foot of the ladder.
    const Vector3 start = bottom + Vector3(0.0f, 0.5f, 0.0f);
    const std::pair<Vector3, Vector3> cases[] = {
        {start, top},                                   // between the markers: up
        {top, bottom},                                  // at the top's height: down
        {bottom - Vector3(0, 1, 0), top},               // below both: up
    };
    player->transform().SetPosition(start);
    ladder->ClimbLadder();
    ExpectNear(player->transform().position(), start); // outside a building nothing happens
    inside = true;
    for (const auto& [from, to] : cases)
    {
        player->transform().SetPosition(from);
        ladder->ClimbLadder();
        ExpectNear(player->transform().position(), to);
    }
    // One call for each of the three climbs; the refused attempt outside a building added none.
    EXPECT_EQ(stood, 3);

    // A marker at the origin is still found.
    auto markers = interior->Markers();
    // The list is a copy, but its entries point to the real marker objects, so moving them here
    // moves what the interior finds.
    for (const auto& marker : markers)
        if (marker.type == Types::Enter)
            marker.sceneObject->transform().SetPosition(Vector3::zero());
    // Starts away from zero, so that a zero result below must have been written by the search.
    Vector3 found(1, 1, 1);
    EXPECT_TRUE(interior->FindMarker(found, Types::Enter));
    ExpectNear(found, Vector3::zero());
    EXPECT_EQ(interior->FindMarkers(Types::LadderTop).size(), 1u);
    // The two beds that a rented room allocates.
    EXPECT_EQ(interior->FindMarkers(Types::Rest).size(), 2u);
    // With two beds to choose from, the single search still succeeds.
    EXPECT_TRUE(interior->FindMarker(found, Types::Rest));
}

TEST_F(DemoInteriorTest, AnUnknownBlockOrABuildingWithoutModelsBuildsNothing)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    // Both doors begin as the tavern's valid one and have one field spoiled, so each reaches
    // exactly one of the two failures.
    StaticDoor unknown = Door(0, 0, 0);
    unknown.blockIndex = 9999;
    StaticDoor noModels = Door(0, 0, 0);
    noModels.recordIndex = 7;
    const std::pair<StaticDoor, const char*> cases[] = {{unknown, "Could not load RMB block index 9999"},
                                                        {noModels, "No interior 3D models found for record index 7"}};
    for (const auto& [door, message] : cases)
    {
        SceneObject* object = SceneObject::Create("interior");
        auto* interior = object->AddComponent<KorvanmereInterior>();
        // Caught by hand because the text of the exception matters as well as its type.
        try
        {
            interior->DoLayout(nullptr, door, ClimateBases::Temperate, DiscoveredBuilding{});
            // Not fatal, so the child count below and the second case are still checked.
            ADD_FAILURE() << "no exception for " << message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), message);
        }
        // The failure comes before anything is attached, so the caller is left with an empty
        // object and not half a building.
        EXPECT_EQ(object->transform().childCount(), 0);
    }
}

TEST_F(DemoInteriorTest, TheLowestOutermostDoorAndAnEmptyDoorList)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    StandIn("Harrowgate");
    SceneObject* holder = SceneObject::Create("doors");
    auto* doors = holder->AddComponent<KorvanmereStaticDoors>();
    Vector3 position;
    // Starts at 5 to show that the search really writes -1.
    int32_t index = 5;
    // An empty list still returns true. The index of -1 is what tells a caller that no door was
    // found.
    EXPECT_TRUE(doors->FindLowestOutermostDoor(-1, position, index));
    EXPECT_EQ(index, -1);
    const Vector3 centres[] = {{1, 0, 0}, {5, 0, 0}, {9, 2, 0}, {3, -1, 0}};
    for (const Vector3& centre : centres)
    {
        StaticDoor door;
        door.centre = centre;
        doors->Doors.push_back(door);
    }
    // (5, 0) beats (1, 0); (9, 2) is higher; (3, -1) is lower but nearer.
    EXPECT_TRUE(doors->FindLowestOutermostDoor(-1, position, index));
    // The index is the door's place in Doors, here that of (5, 0, 0).
    EXPECT_EQ(index, 1);
}

TEST_F(DemoInteriorTest, ShelvesListTheirBooksOrRefuseNonMembers)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    Root();
    int32_t next = 0;
    // Ids count up from 0, and the next hook gives odd ones no title. The shelf passes over those,
    // which is why the second book listed is number 2 and not 1.
    DungeonServices::GetRandomBookID = [&next] { return next++; };
    DungeonServices::GetBookTitle = [](int32_t id) { return id % 2 == 0 ? "Book " + std::to_string(id) : ""; };
    std::vector<std::string> listed;
    // Keeps the shelf's callback, so the test can choose a title later as the player would.
    std::function<void(int32_t, const std::string&)> pick;
    DungeonServices::ShowListPicker = [&](const std::vector<std::string>& titles, auto onPicked) {
        listed = titles;
        pick = onPicked;
    };
    std::string message;
    DungeonServices::ShowMessage = [&message](const std::string& key) { message = key; };
    int32_t opened = -1;
    DungeonServices::OpenBook = [&opened](int32_t id) { opened = id; };
    BuildingTypes type = BuildingTypes::Library;
    DungeonServices::CurrentBuildingType = [&type] { return type; };

    SceneObject* object = SceneObject::Create("shelf");
    auto* shelf = object->AddComponent<KorvanmereBookshelf>();
    // The shelf fills its books when its first frame runs; before that the optional is not yet
    // checked.
    Engine::RunFrames(1, 0.02f);
    ASSERT_TRUE(shelf->books.has_value());
    EXPECT_EQ(shelf->books->size(), 5u);
    shelf->ReadBook();
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[1], "Book 2");
    // Position 1 in the list has to lead back to book id 2, so the shelf must map the row to its
    // id.
    pick(1, listed[1]);
    EXPECT_EQ(opened, 2);

    // The shelf stays the same and only the building changes, so the right to read is decided at
    // each ReadBook and not when the shelf is filled.
    type = BuildingTypes::Temple;
    // Clears the library's titles, so that an empty list afterwards means the picker was not
    // opened.
    listed.clear();
    shelf->ReadBook();
    EXPECT_EQ(message, "accessMembersOnly");
    EXPECT_TRUE(listed.empty());
}

TEST_F(DemoInteriorTest, DungeonLightsSwitchByHorizontalDistance)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    Root();
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    SceneObject* object = SceneObject::Create("light");
    auto* light = object->AddComponent<Light>();
    auto* handler = object->AddComponent<DungeonLightHandler>();
    // Lets the handler run its first frame with the player already in the scene.
    Engine::RunFrames(1, 0.02f);
    // The limit lies between 51.5 and 51.6, and height doesn't count: 500 above the light it stays
    // on. For (30, -90, 40) the horizontal distance is √(900 + 1600) = 50, within the limit,
    // although the straight line is about 103. The third row also shows that a light switched off
    // comes back on.
    const std::pair<Vector3, bool> cases[] = {
        {{51.5f, 0, 0}, true}, {{51.6f, 0, 0}, false}, {{0, 500, 0}, true}, {{30, -90, 40}, true}};
    for (const auto& [at, on] : cases)
    {
        player->transform().SetPosition(at);
        handler->CheckLight();
        EXPECT_EQ(light->enabled(), on) << at.x << " " << at.y;
    }
}

} // namespace
} // namespace km
