/*
 * Runs SceneObjectHelper::AddQuestResourceObjects against quests held in memory and checks which
 * objects appear, where and under which parent. Each test fills links, quests and sometimes
 * placed. The hooks installed in QuestServices read these members during the call, so filling them
 * after construction is enough. Placement looks up a quest by the link's UID, then a place by
 * symbol, then the resources named by its markers. The fakes record each attachment, and the tests
 * read the created scene objects back from there.
 */
#include "../mobiles/MobileFixture.h"

#include "engine/scene/Templates.h"
#include "fixtures/LogCapture.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/IQuestPlaceItemMarkers.h"
#include "scene/QuestServices.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/KorvanmereMarker.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace km {
namespace {

// A resource whose answers are plain fields, so that a test sets just the ones its case depends
// on. The defaults describe a living, unnamed resource: one spawn and no kills, so a foe still has
// one to place.
class FakeResource : public IPlacedQuestResource
{
public:
    Kinds Kind = Kinds::Other;
    bool isIndividualNPC = false;
    bool isQuestor = false;
    int32_t questorArchive = 0;
    int32_t questorRecord = 0;
    bool isFemale = false;
    int32_t factionFlat1 = 0;
    int32_t factionFlat2 = 0;
    int32_t factionFlags = 0;
    int32_t factionIndex = 0;
    std::string displayName;
    MobileTypes foeType = MobileTypes::None;
    int32_t killCount = 0;
    int32_t spawnCount = 1;
    int32_t worldTextureArchive = 0;
    int32_t worldTextureRecord = 0;
    std::string longName;
    std::string symbolText;

    Kinds PlacedKind() const override { return Kind; }
    bool IsIndividualNPC() const override { return isIndividualNPC; }
    bool IsQuestor() const override { return isQuestor; }
    int32_t QuestorArchive() const override { return questorArchive; }
    int32_t QuestorRecord() const override { return questorRecord; }
    bool IsFemale() const override { return isFemale; }
    int32_t FactionFlat1() const override { return factionFlat1; }
    int32_t FactionFlat2() const override { return factionFlat2; }
    int32_t FactionFlags() const override { return factionFlags; }
    int32_t FactionIndex() const override { return factionIndex; }
    const std::string& DisplayName() const override { return displayName; }
    MobileTypes FoeType() const override { return foeType; }
    int32_t KillCount() const override { return killCount; }
    int32_t SpawnCount() const override { return spawnCount; }
    int32_t WorldTextureArchive() const override { return worldTextureArchive; }
    int32_t WorldTextureRecord() const override { return worldTextureRecord; }
    const std::string& LongName() const override { return longName; }
    const std::string& SymbolText() const override { return symbolText; }

    // What placement did to the resource, in call order. The pointers are borrowed from the scene
    // and dangle once the object is destroyed, so a test that destroys one must also clear the
    // list.
    std::vector<SceneObject*> attached;
    std::vector<std::array<int32_t, 3>> staticNPCs;
    int32_t rearmed = 0;
    void AttachTo(SceneObject& object) override { attached.push_back(&object); }
    // Keeps the whole-number position and drops the object, which the test can already reach
    // through attached.
    void AddStaticNPC(SceneObject&, int32_t x, int32_t y, int32_t z) override { staticNPCs.push_back({x, y, z}); }
    void RearmInjured() override { ++rearmed; }
};

// Both interfaces sit on one object because GetPlace hands out just the IQuestPlace side, while
// the item markers come from the other base.
class FakePlace : public IQuestPlace, public IQuestPlaceItemMarkers
{
public:
    QuestMarker selected;
    std::vector<QuestMarker> spawns;
    std::vector<QuestMarker> items;
    const QuestMarker& SelectedMarker() const override { return selected; }
    const std::vector<QuestMarker>& QuestSpawnMarkers() const override { return spawns; }
    const std::vector<QuestMarker>& QuestItemMarkers() const override { return items; }
};

class FakeQuest : public IQuest
{
public:
    std::map<std::string, FakePlace> places;
    std::map<std::string, FakeResource> resources;
    IQuestPlace* GetPlace(const std::string& symbol) override
    {
        // Uses find and not operator[], which would create an empty place for an unknown symbol
        // and hide the failed lookup that the broken link test needs.
        const auto it = places.find(symbol);
        return it == places.end() ? nullptr : &it->second;
    }
    IPlacedQuestResource* GetPlacedResource(const std::string& symbol) override
    {
        const auto it = resources.find(symbol);
        return it == resources.end() ? nullptr : &it->second;
    }
};

// Quests 1 and 2 link to the site; a test fills their places and resources.
class SceneObjectHelperQuestsTest : public fixtures::MobileFixture
{
protected:
    // Clears the services before installing hooks, so nothing from an earlier test is left in
    // them. Archive 350 gets two records of different size: record 0 is 16 by 40 texels and record
    // 1 is 8 by 8, which lets the tests tell them apart by index and by height.
    SceneObjectHelperQuestsTest()
    {
        QuestServices::Reset();
        WriteArchive(350, {fixtures::TextureArchives::Solid(16, 40, 5), fixtures::TextureArchives::Solid(8, 8, 6)});
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*Root());
        parent = SceneObject::Create("Block");
        // Links exist for dungeons alone, so Place() has to ask for that site type; any other type
        // would yield an empty list and place nothing.
        QuestServices::GetSiteLinks = [this](SiteTypes type, int32_t, int32_t) {
            return type == SiteTypes::Dungeon ? links : std::vector<SiteLink>{};
        };
        QuestServices::GetQuest = [this](uint64_t uid) -> IQuest* {
            const auto it = quests.find(uid);
            return it == quests.end() ? nullptr : &it->second;
        };
        QuestServices::CollectPlacedResources = [this] { return placed; };
    }

    ~SceneObjectHelperQuestsTest() override
    {
        // The hooks capture this fixture, so they must not stay installed after it is gone.
        QuestServices::Reset();
        Templates::Reset();
    }

    // Files the resource under the bare symbol, gives it the same text between underscores, and
    // lists it at the selected marker of "_place_", creating that place on first use. For "item"
    // the key is "item" and the text "_item_". The returned reference stays valid while more
    // resources are added, since a std::map does not move its elements. Calling it twice for one
    // symbol would list the target twice.
    FakeResource& AddResource(FakeQuest& quest, const std::string& symbol, IPlacedQuestResource::Kinds kind)
    {
        FakeResource& resource = quest.resources[symbol];
        resource.Kind = kind;
        resource.symbolText = "_" + symbol + "_";
        quest.places["_place_"].selected.targetResources.push_back(symbol);
        return resource;
    }

    void Place() { SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &parent->transform()); }

    SceneObject* parent = nullptr;
    std::vector<SiteLink> links;
    std::map<uint64_t, FakeQuest> quests;
    // Resources reported as already in the scene. Empty by default, so a repeated Place() places
    // the same resource again.
    std::vector<const IPlacedQuestResource*> placed;
};

TEST_F(SceneObjectHelperQuestsTest, ABrokenLinkIsLoggedAndTheOtherQuestsArePlaced)
{
    // The two broken links come first, so giving up at either of them would leave the foe of quest
    // 2 unplaced and fail the test.
    links = {{9, Symbol("_place_")}, {1, Symbol("_nowhere_")}, {2, Symbol("_place_")}};
    // Creates quest 1 without places, so its link fails at the place lookup and not, like UID 9,
    // at the quest lookup.
    quests[1];
    FakeResource& foe = AddResource(quests[2], "foe", IPlacedQuestResource::Kinds::Foe);
    foe.foeType = MobileTypes::Orc;
    quests[2].places["_place_"].selected.dungeonX = 2;
    quests[2].places["_place_"].selected.flatPosition = Vector3(1.0f, -2.0f, 3.0f);

    fixtures::LogCapture log;
    EXPECT_NO_THROW(Place());
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not find active quest for UID 9"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not find Place symbol _nowhere_ in quest UID 1"));
    ASSERT_EQ(foe.attached.size(), 1u);
    SceneObject* placedFoe = foe.attached[0];
    EXPECT_EQ(placedFoe->name(), "Quest Foe [Orc]");
    EXPECT_EQ(placedFoe->transform().parent(), &parent->transform());
    // The marker's block index is scaled by 51.2 and its offset inside the block added: 2 * 51.2 +
    // 1 = 103.4.
    EXPECT_NEAR(placedFoe->transform().localPosition().x, 2 * 51.2f + 1.0f, 1e-4f);
    EXPECT_TRUE(placedFoe->GetComponent<KorvanmereEnemy>()->QuestSpawn());
    EXPECT_NE(placedFoe->GetComponent<KorvanmereEnemy>()->LoadID(), 0u);
    EXPECT_EQ(foe.rearmed, 1);
}

TEST_F(SceneObjectHelperQuestsTest, NothingIsPlacedTwiceNorAFoeKilledAsOftenAsItSpawns)
{
    links = {{1, Symbol("_place_")}};
    FakeResource& dead = AddResource(quests[1], "dead", IPlacedQuestResource::Kinds::Foe);
    // Two kills against two spawns leave nothing to place; with one kill the foe would still be
    // due.
    dead.spawnCount = 2;
    dead.killCount = 2;
    FakeResource& known = AddResource(quests[1], "known", IPlacedQuestResource::Kinds::Item);
    placed = {&known};
    FakeResource& spawned = AddResource(quests[1], "spawned", IPlacedQuestResource::Kinds::Foe);
    spawned.foeType = MobileTypes::Rat;
    // Copies the selected marker into the spawn list. This has to follow the AddResource calls,
    // because the copy holds only the targets listed by then.
    quests[1].places["_place_"].spawns.push_back(quests[1].places["_place_"].selected);
    QuestServices::LoadInProgress = [] { return false; };
    Place();
    EXPECT_TRUE(dead.attached.empty());
    EXPECT_TRUE(known.attached.empty());
    // Listed at both markers, the live foe is placed at each (it is not yet in the scene).
    EXPECT_EQ(spawned.attached.size(), 2u);

    // While a load is in progress the call must add nothing, so the count stays at 2 where another
    // ordinary pass would make it 4.
    QuestServices::LoadInProgress = [] { return true; };
    Place();
    EXPECT_EQ(spawned.attached.size(), 2u);
}

TEST_F(SceneObjectHelperQuestsTest, AnItemPutAtAnItemMarkerByItsIndexIsPlacedThere)
{
    links = {{1, Symbol("_place_")}};
    FakeQuest& quest = quests[1];
    // Entered by hand because AddResource would list the seal at the selected marker, and the test
    // could then pass without the item markers being read.
    FakeResource& seal = quest.resources["seal"];
    seal.Kind = IPlacedQuestResource::Kinds::Item;
    seal.symbolText = "_seal_";
    QuestMarker marker;
    marker.markerType = QuestMarker::MarkerTypes::QuestItem;
    marker.flatPosition = Vector3(4.0f, 0.0f, 6.0f);
    marker.targetResources = {"seal"};
    // An empty marker fills index 0 and the seal's marker index 1, so looking at the first item
    // marker alone would miss it.
    quest.places["_place_"].items = {QuestMarker{}, marker};
    Place();
    ASSERT_EQ(seal.attached.size(), 1u) << "not only the selected marker's items appear";
    EXPECT_NEAR(seal.attached[0]->transform().position().x, 4.0f, 1e-4f);
}

TEST_F(SceneObjectHelperQuestsTest, APersonStandsAtItsMarkerTaggedWithItsFactionSprite)
{
    links = {{1, Symbol("_place_")}};
    FakeResource& person = AddResource(quests[1], "person", IPlacedQuestResource::Kinds::Person);
    person.isFemale = true;
    // A flat packs the archive above the low seven bits and the record into them: 350 << 7 | 1 is
    // 44801. The two flats differ just in the record, so the record shows which was taken; a woman
    // gets the second flat, hence record 0.
    person.factionFlat1 = 350 << 7 | 1;
    person.factionFlat2 = 350 << 7 | 0;
    person.factionIndex = 41;
    person.displayName = "Mirel";
    quests[1].places["_place_"].selected.flatPosition = Vector3(2.7f, 0.0f, -1.5f);
    SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &parent->transform());
    ASSERT_EQ(person.attached.size(), 1u);
    SceneObject* npc = person.attached[0];
    EXPECT_EQ(npc->name(), "Quest NPC [Mirel]");
    EXPECT_EQ(npc->tag(), "QuestPerson");
    const auto* sprite = npc->GetComponent<KorvanmereBillboard>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Summary().Archive, 350);
    EXPECT_EQ(sprite->Summary().Record, 0);
    EXPECT_EQ(sprite->Summary().FactionOrMobileID, 41);
    // The position is cut toward zero: 2.7 becomes 2 and -1.5 becomes -1. Rounding down would give
    // -2 for the last one.
    EXPECT_EQ(person.staticNPCs, (std::vector<std::array<int32_t, 3>>{{2, 0, -1}}));
}

TEST_F(SceneObjectHelperQuestsTest, AnItemGoesUnderItsMarkerOnlyWhenTheMarkerIsUnique)
{
    links = {{1, Symbol("_place_")}};
    FakeResource& item = AddResource(quests[1], "item", IPlacedQuestResource::Kinds::Item);
    item.worldTextureArchive = 350;
    item.worldTextureRecord = 1;
    item.longName = "Signet";
    quests[1].places["_place_"].selected.markerID = 77;
    const auto addMarker = [](uint64_t id) {
        SceneObject* object = SceneObject::Create("Marker");
        object->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        object->AddComponent<KorvanmereMarker>()->MarkerID = id;
        return object;
    };
    // Two active markers share ID 77, so the match is ambiguous and the item stays under the
    // block. The markers stand at x = 5, away from the block, and are made before Place() so that
    // it can find them.
    SceneObject* first = addMarker(77);
    addMarker(77);
    Place();
    ASSERT_EQ(item.attached.size(), 1u);
    SceneObject* placedItem = item.attached[0];
    EXPECT_EQ(placedItem->name(), "Quest Item [_item_ | Signet]");
    EXPECT_EQ(placedItem->transform().parent(), &parent->transform());
    // Dropped by half a unit in a dungeon, raised by half its 8-texel height.
    EXPECT_NEAR(placedItem->transform().localPosition().y, -0.5f + 4 * 0.025f, 1e-5f);

    // The first item is removed and the list emptied, so that index 0 is the object of the second
    // pass and no dangling pointer remains.
    Object::DestroyImmediate(placedItem);
    item.attached.clear();
    // Switches off the marker created second, which leaves one active match. This relies on the
    // search returning markers in creation order; otherwise first would be the inactive one and
    // the parent check below would fail.
    SceneObject::FindObjectsOfType<KorvanmereMarker>().back()->sceneObject().SetActive(false);
    Place();
    ASSERT_EQ(item.attached.size(), 1u);
    EXPECT_EQ(item.attached[0]->transform().parent(), &first->transform());
}

} // namespace
} // namespace km
