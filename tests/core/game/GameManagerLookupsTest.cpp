/*
 * Checks how the game manager finds world objects and components by tag, name or type, and what it
 * does when they are missing. A found result is cached and reused until its object is destroyed or
 * a setter replaces it; a failed lookup is logged and thrown, save for a few that answer null.
 * GetProperties runs the lookups once at startup, so that later calls succeed after world objects
 * have gone inactive. The component types are local fakes passed as template arguments, as the
 * manager does not know the concrete types.
 */
#include "core/game/GameFixture.h"

#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace km {
namespace {

// Small stand-ins for the types later libraries define.
class FakeGPS : public Component
{
};
class FakeWeather : public Component
{
};
class FakeRetro : public Component
{
};
class FakeSun : public Component
{
};
// Not a component but a plain type, used for lookups that create their result instead of searching
// the scene.
struct FakeCatalogue
{
    int32_t items = 0;
};

class FakeEntity
{
public:
    // Lets a unique_ptr to the base delete a derived entity correctly, and gives base pointers the
    // run-time type by which a player entity can be told from another.
    virtual ~FakeEntity() = default;
};
class FakePlayerEntity : public FakeEntity
{
};
class FakeEntityBehaviour : public Component
{
public:
    std::unique_ptr<FakeEntity> entity;
    // The behaviour keeps ownership: putting a new entity in place ends the pointers handed out
    // before.
    FakeEntity* Entity() const { return entity.get(); }
};

class GameManagerLookupsTest : public fixtures::GameFixture
{
protected:
    GameManagerLookupsTest() { manager = SceneObject::Create("m")->AddComponent<GameManager>(); }

    // Runs `lookup`, expecting it to log and throw `message`.
    template <class Lookup>
    void ExpectError(Lookup lookup, const std::string& message)
    {
        // The capture must exist before the lookup runs, or the logged error would be missed.
        fixtures::LogCapture capture;
        try
        {
            lookup();
            // Reached only when the lookup returned normally. It marks the test as failed without
            // leaving it, so the log is still checked below.
            ADD_FAILURE() << "no error for: " << message;
        }
        catch (const std::runtime_error& e)
        {
            // The whole text is compared, so any change to the wording of an error in the manager
            // needs the same change here.
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_TRUE(capture.Contains(LogType::Error, message)) << message;
    }

    GameManager* manager = nullptr;
};

TEST_F(GameManagerLookupsTest, LookupsCacheUntilTheObjectIsDestroyed)
{
    SceneObject* player = Tagged("Player", "Player");
    FakeGPS* gps = player->AddComponent<FakeGPS>();
    EXPECT_EQ(manager->PlayerObject(), player);
    EXPECT_EQ(manager->PlayerGPS<FakeGPS>(), gps);

    // Cached: found even once the player is inactive (searches see active objects only).
    player->SetActive(false);
    EXPECT_EQ(manager->PlayerObject(), player);
    EXPECT_EQ(manager->PlayerGPS<FakeGPS>(), gps);

    // The cached player and its component are now destroyed, so the lookups must search again
    // instead of handing out the old pointers.
    Object::Destroy(player);
    SceneObject* next = Tagged("Player 2", "Player");
    FakeGPS* nextGps = next->AddComponent<FakeGPS>();
    EXPECT_EQ(manager->PlayerObject(), next);
    EXPECT_EQ(manager->PlayerGPS<FakeGPS>(), nextGps);

    // A setter replaces the cached reference.
    SceneObject* other = SceneObject::Create("other");
    // This object carries no tag, so no search could find it: the answer can come only from the
    // setter.
    manager->SetPlayerObject(other);
    EXPECT_EQ(manager->PlayerObject(), other);
    FakeGPS* otherGps = other->AddComponent<FakeGPS>();
    // The component is replaced under its own property key, apart from the player object.
    manager->SetComponent(GameManager::Property::PlayerGPS, otherGps);
    EXPECT_EQ(manager->PlayerGPS<FakeGPS>(), otherGps);
}

TEST_F(GameManagerLookupsTest, MissingObjectsAreLoggedAndThrown)
{
    ExpectError([&] { manager->PlayerObject(); }, "GameManager could not find an object with tag \"Player\".");
    ExpectError([&] { manager->DungeonParent(); }, "GameManager could not find an object named \"Dungeon\".");
    ExpectError([] { GameManager::GetSceneObjectWithTag(""); },
                "GameManager could not find an object by tag: the tag is empty.");
    ExpectError([] { GameManager::GetSceneObjectWithName(""); },
                "GameManager could not find an object by name: the name is empty.");
    ExpectError([] { GameManager::GetComponentFromObject<FakeGPS>(nullptr); },
                "GameManager could not find component type FakeGPS - both object & string were null.");
    // This lookup searches the scene by type, so its message names neither a tag nor an object.
    ExpectError([&] { manager->WeatherManager<FakeWeather>(); }, "GameManager could not find FakeWeather.");

    // From here on the player exists but has no FakeGPS, so the lookup gets past the object and
    // fails at the component, with a message naming both. Making the player earlier would break
    // the first check.
    Tagged("Player", "Player");
    ExpectError([&] { manager->PlayerGPS<FakeGPS>(); },
                "GameManager could not find component type FakeGPS on object Player.");
    ExpectError([&] { manager->SunlightManager<FakeSun>(); }, "GameManager could not find an object named \"SunLight\".");

    // An inactive object is not found.
    SceneObject* dungeon = SceneObject::Create("Dungeon");
    // The dungeon was never found before, so no cache can answer, and an inactive object gives the
    // same error as a missing one.
    dungeon->SetActive(false);
    ExpectError([&] { manager->DungeonParent(); }, "GameManager could not find an object named \"Dungeon\".");
}

TEST_F(GameManagerLookupsTest, OnlyTheRetroViewsAndAForeignEntityAnswerNone)
{
    fixtures::LogCapture capture;
    // These views are optional: their absence gives null without a throw or a log entry, which the
    // empty capture below confirms.
    EXPECT_EQ(manager->RetroRenderer<FakeRetro>(), nullptr);
    EXPECT_EQ(manager->RetroPresenter<FakeRetro>(), nullptr);
    EXPECT_TRUE(capture.Entries().empty());
    FakeRetro* retro = SceneObject::Create("retro")->AddComponent<FakeRetro>();
    EXPECT_EQ(manager->RetroRenderer<FakeRetro>(), retro) << "looked up again while none is cached";

    SceneObject* player = Tagged("Player", "Player");
    auto* behaviour = player->AddComponent<FakeEntityBehaviour>();
    behaviour->entity = std::make_unique<FakeEntity>();
    // The entity exists but is not a player entity, so the answer is null and not an error. The
    // extra parentheses keep the macro from splitting its arguments at the comma in the template
    // list.
    EXPECT_EQ((manager->PlayerEntity<FakePlayerEntity, FakeEntityBehaviour>()), nullptr);
    behaviour->entity = std::make_unique<FakePlayerEntity>();
    // The null answer was not kept: the same behaviour with a player entity in it is now accepted.
    EXPECT_EQ((manager->PlayerEntity<FakePlayerEntity, FakeEntityBehaviour>()), behaviour->entity.get());
}

TEST_F(GameManagerLookupsTest, NamedAndCreatedLookups)
{
    FakeSun* sun = SceneObject::Create("SunLight")->AddComponent<FakeSun>();
    EXPECT_EQ(manager->SunlightManager<FakeSun>(), sun);
    // Nothing has supplied a catalogue, so this first call creates one. The value 3 is written
    // into it and the next call must return the same object.
    FakeCatalogue* catalogue = manager->ItemHelper<FakeCatalogue>();
    catalogue->items = 3;
    EXPECT_EQ(manager->ItemHelper<FakeCatalogue>(), catalogue);
    // The test keeps its own share, so the pointer compared below stays valid whatever the manager
    // holds.
    auto replacement = std::make_shared<FakeCatalogue>();
    manager->SetCreated(GameManager::Property::ItemHelper, replacement);
    EXPECT_EQ(manager->ItemHelper<FakeCatalogue>(), replacement.get());
    // Two calls must give the same pointer, so the state manager is created once and not per call.
    EXPECT_EQ(manager->StateManager(), manager->StateManager());
}

TEST_F(GameManagerLookupsTest, GetPropertiesFillsTheCachesGoesOnPastErrorsAndMakesTheManagerReady)
{
    // Every world object but the dungeon parent, and a reader added for a
    // lookup of a later library.
    SceneObject* player = Tagged("Player", "Player");
    FakeGPS* gps = player->AddComponent<FakeGPS>();
    player->AddComponent<PlayerDeath>();
    Tagged("MainCamera", "MainCamera");
    SceneObject* exterior = SceneObject::Create("Exterior");
    SceneObject::Create("Interior");
    SceneObject::Create("StreamingTarget");
    SceneObject::Create("start")->AddComponent<StartGameBehaviour>();
    // The manager can't name the component type itself, so a reader is registered that makes the
    // typed call. GetProperties then fills this cache along with the others.
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerGPS,
                                        [](GameManager& m) { return m.PlayerGPS<FakeGPS>(); });
    EXPECT_TRUE(GameManager::HasPropertyReader(GameManager::Property::PlayerGPS));
    EXPECT_FALSE(GameManager::HasPropertyReader(GameManager::Property::WeatherManager));

    // Turns on the line per property that is checked below. Without it the startup values are not
    // logged.
    manager->Verbose = true;
    fixtures::LogCapture capture;
    manager->GetProperties();
    EXPECT_TRUE(manager->IsReady);
    EXPECT_TRUE(capture.Contains("GameManager ready."));
    EXPECT_TRUE(capture.Contains("GameManager Startup...property: PlayerObject value: Player"));
    EXPECT_TRUE(capture.Contains("GameManager Startup...property: PlayerGPS value: Player (FakeGPS)"));
    EXPECT_TRUE(capture.Contains("GameManager Startup...property: PlayerDeath value: Player (PlayerDeath)"));
    EXPECT_TRUE(capture.Contains("GameManager Startup...property: StateManager value: StateManager"));
    // The dungeon parent was left out on purpose. Its error is logged in one line with the
    // property's name, and the manager still became ready.
    EXPECT_TRUE(capture.Contains("GameManager could not find an object named \"Dungeon\". | GameManager Failed to "
                                 "get value for prop: DungeonParent"));
    // Read in order: the exterior before the streaming target.
    const auto position = [&](std::string_view text) {
        // Gives the index of the first entry holding the text, or the number of entries if none
        // does, which is larger than any index.
        const auto& entries = capture.Entries();
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto& e) { return e.message.find(text) != std::string::npos; }) -
               entries.begin();
    };
    EXPECT_LT(position("ExteriorParent"), position("StreamingTarget"));

    // The world parents go inactive; the lookups answer from their caches.
    exterior->SetActive(false);
    player->SetActive(false);
    EXPECT_EQ(manager->ExteriorParent(), exterior);
    EXPECT_EQ(manager->PlayerGPS<FakeGPS>(), gps);
}

TEST_F(GameManagerLookupsTest, QuietGetPropertiesLogsOnlyReadiness)
{
    fixtures::LogCapture capture;
    // The scene holds none of the world objects, so this also shows that failed lookups don't keep
    // the manager from becoming ready.
    manager->GetProperties();
    EXPECT_TRUE(manager->IsReady);
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.message.find("GameManager Startup"), std::string::npos) << entry.message;
    EXPECT_TRUE(capture.Contains("GameManager ready."));
}

} // namespace
} // namespace km
