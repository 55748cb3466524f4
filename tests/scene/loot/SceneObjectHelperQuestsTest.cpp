#include "../mobiles/MobileFixture.h"

#include "engine/scene/Templates.h"
#include "fixtures/LogCapture.h"
#include "scene/KorvanmereBillboard.h"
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

class FakeResource : public QuestResource
{
public:
    std::vector<SceneObject*> attached;
    std::vector<std::array<int32_t, 3>> staticNPCs;
    int32_t rearmed = 0;
    void AttachTo(SceneObject& object) override { attached.push_back(&object); }
    void AddStaticNPC(SceneObject&, int32_t x, int32_t y, int32_t z) override { staticNPCs.push_back({x, y, z}); }
    void RearmInjured() override { ++rearmed; }
};

class FakePlace : public IQuestPlace
{
public:
    QuestMarker selected;
    std::vector<QuestMarker> spawns;
    const QuestMarker& SelectedMarker() const override { return selected; }
    const std::vector<QuestMarker>& QuestSpawnMarkers() const override { return spawns; }
};

class FakeQuest : public IQuest
{
public:
    std::map<std::string, FakePlace> places;
    std::map<std::string, FakeResource> resources;
    IQuestPlace* GetPlace(const std::string& symbol) override
    {
        const auto it = places.find(symbol);
        return it == places.end() ? nullptr : &it->second;
    }
    QuestResource* GetResource(const std::string& symbol) override
    {
        const auto it = resources.find(symbol);
        return it == resources.end() ? nullptr : &it->second;
    }
};

// Quests 1 and 2 link to the site; a test fills their places and resources.
class SceneObjectHelperQuestsTest : public fixtures::MobileFixture
{
protected:
    SceneObjectHelperQuestsTest()
    {
        QuestServices::Reset();
        WriteArchive(350, {fixtures::TextureArchives::Solid(16, 40, 5), fixtures::TextureArchives::Solid(8, 8, 6)});
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*Root());
        parent = SceneObject::Create("Block");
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
        QuestServices::Reset();
        Templates::Reset();
    }

    FakeResource& AddResource(FakeQuest& quest, const std::string& symbol, QuestResource::Kinds kind)
    {
        FakeResource& resource = quest.resources[symbol];
        resource.Kind = kind;
        resource.SymbolText = "_" + symbol + "_";
        quest.places["_place_"].selected.targetResources.push_back(symbol);
        return resource;
    }

    void Place() { SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &parent->transform()); }

    SceneObject* parent = nullptr;
    std::vector<SiteLink> links;
    std::map<uint64_t, FakeQuest> quests;
    std::vector<const QuestResource*> placed;
};

TEST_F(SceneObjectHelperQuestsTest, ABrokenLinkIsLoggedAndTheOtherQuestsArePlaced)
{
    links = {{9, "_place_"}, {1, "_nowhere_"}, {2, "_place_"}};
    quests[1];
    FakeResource& foe = AddResource(quests[2], "foe", QuestResource::Kinds::Foe);
    foe.FoeType = MobileTypes::Orc;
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
    EXPECT_NEAR(placedFoe->transform().localPosition().x, 2 * 51.2f + 1.0f, 1e-4f);
    EXPECT_TRUE(placedFoe->GetComponent<KorvanmereEnemy>()->QuestSpawn());
    EXPECT_NE(placedFoe->GetComponent<KorvanmereEnemy>()->LoadID(), 0u);
    EXPECT_EQ(foe.rearmed, 1);
}

TEST_F(SceneObjectHelperQuestsTest, NothingIsPlacedTwiceNorAFoeKilledAsOftenAsItSpawns)
{
    links = {{1, "_place_"}};
    FakeResource& dead = AddResource(quests[1], "dead", QuestResource::Kinds::Foe);
    dead.SpawnCount = 2;
    dead.KillCount = 2;
    FakeResource& known = AddResource(quests[1], "known", QuestResource::Kinds::Item);
    placed = {&known};
    FakeResource& spawned = AddResource(quests[1], "spawned", QuestResource::Kinds::Foe);
    spawned.FoeType = MobileTypes::Rat;
    quests[1].places["_place_"].spawns.push_back(quests[1].places["_place_"].selected);
    QuestServices::LoadInProgress = [] { return false; };
    Place();
    EXPECT_TRUE(dead.attached.empty());
    EXPECT_TRUE(known.attached.empty());
    // Listed at both markers, the live foe is placed at each (it is not yet in the scene).
    EXPECT_EQ(spawned.attached.size(), 2u);

    QuestServices::LoadInProgress = [] { return true; };
    Place();
    EXPECT_EQ(spawned.attached.size(), 2u);
}

TEST_F(SceneObjectHelperQuestsTest, APersonStandsAtItsMarkerTaggedWithItsFactionSprite)
{
    links = {{1, "_place_"}};
    FakeResource& person = AddResource(quests[1], "person", QuestResource::Kinds::Person);
    person.IsFemale = true;
    person.FactionFlat1 = 350 << 7 | 1;
    person.FactionFlat2 = 350 << 7 | 0;
    person.FactionIndex = 41;
    person.DisplayName = "Mirel";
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
    EXPECT_EQ(person.staticNPCs, (std::vector<std::array<int32_t, 3>>{{2, 0, -1}}));
}

TEST_F(SceneObjectHelperQuestsTest, AnItemGoesUnderItsMarkerOnlyWhenTheMarkerIsUnique)
{
    links = {{1, "_place_"}};
    FakeResource& item = AddResource(quests[1], "item", QuestResource::Kinds::Item);
    item.WorldTextureArchive = 350;
    item.WorldTextureRecord = 1;
    item.LongName = "Signet";
    quests[1].places["_place_"].selected.markerID = 77;
    const auto addMarker = [](uint64_t id) {
        SceneObject* object = SceneObject::Create("Marker");
        object->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        object->AddComponent<KorvanmereMarker>()->MarkerID = id;
        return object;
    };
    SceneObject* first = addMarker(77);
    addMarker(77);
    Place();
    ASSERT_EQ(item.attached.size(), 1u);
    SceneObject* placedItem = item.attached[0];
    EXPECT_EQ(placedItem->name(), "Quest Item [_item_ | Signet]");
    EXPECT_EQ(placedItem->transform().parent(), &parent->transform());
    // Dropped by half a unit in a dungeon, raised by half its 8-texel height.
    EXPECT_NEAR(placedItem->transform().localPosition().y, -0.5f + 4 * 0.025f, 1e-5f);

    Object::DestroyImmediate(placedItem);
    item.attached.clear();
    SceneObject::FindObjectsOfType<KorvanmereMarker>().back()->sceneObject().SetActive(false);
    Place();
    ASSERT_EQ(item.attached.size(), 1u);
    EXPECT_EQ(item.attached[0]->transform().parent(), &first->transform());
}

} // namespace
} // namespace km
