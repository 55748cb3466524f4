/*
 * Saves and loads the demo world with the game's own save components and checks that player,
 * store, dungeon and enemies come back as they were. Some tests go through quick save and quick
 * load on disk; others hand records straight to the state manager or to the player's component,
 * which shows one restore step by itself. Changing scene destroys the objects in it, so the tests
 * keep load ids and plain values across a load or transition and look the objects up again. The
 * usual pattern is to note a state, save it, change it so that an idle restore would be seen, then
 * restore and compare.
 */
#include "TransitionsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "engine/scene/Templates.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "rules/RulesServices.h"
#include "save/SaveLoadManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "save/SaveRegistration.h"
#include "player/motor/MotionServices.h"
#include "save/SaveFileOwners.h"
#include "save/FactionData_v2.h"
#include "rules/player/NotebookData_v1.h"
#include "world/streaming/DiscoveryData.h"
#include "save/components/SavePositions.h"
#include "save/components/SerializableLootContainer.h"
#include "save/components/SerializableEnemy.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "save/components/SerializablePlayer.h"
#include "player/weapons/WeaponManager.h"
#include "scene/SceneTemplates.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "world/streaming/PlayerGPS.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace km {
namespace {

// The save records and the scene cache as the game wires them, on the demo.
class SaveWiringTest : public fixtures::TransitionsFixture
{
protected:
    SaveWiringTest()
    {
        // The game's own scene cache, not the transitions' journal.
        SaveRegistration::RegisterWithGame();
    }

    // Gives an empty list outdoors. The pointers belong to the current interior, so the list has
    // to be fetched again after each time the store is entered.
    std::vector<KorvanmereLoot*> Shelves() const
    {
        std::vector<KorvanmereLoot*> shelves;
        if (KorvanmereInterior* interior = enterExit->Interior())
            for (KorvanmereLoot* loot : interior->sceneObject().AllInDescendants<KorvanmereLoot>())
                if (loot->ContainerType == KorvanmereLoot::LootContainerTypes::ShopShelves)
                    shelves.push_back(loot);
        return shelves;
    }

    // Enters Harrowgate's general store (block GENRAA02, record 0) and runs
    // past the end-of-frame restore.
    bool EnterTheStore()
    {
        // Block can give null, which the condition below tests before it reaches through the
        // pointer.
        SceneObject* block = Block("GENRAA02.RMB");
        StaticDoor door;
        if (!block || !FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 0, door))
            return false;
        if (!enterExit->TransitionInterior(&block->transform(), door, true, false))
            return false;
        Run(0.1f);
        // Asks for the interior itself, so a transition that reports success but leaves the player
        // outside still counts as a failure.
        return enterExit->Interior() != nullptr;
    }

    // Enters Blackfen Barrow by its entrance.
    bool EnterTheBarrow()
    {
        StaticDoor door;
        // Goes through the location's door collections until one has a dungeon entrance. That
        // first entrance decides the result: if its transition fails, no other is tried.
        for (KorvanmereStaticDoors* doors : Location()->StaticDoorCollections())
            if (FindDoor(*doors, DoorTypes::DungeonEntrance, -1, door))
            {
                if (!enterExit->TransitionDungeonInterior(&doors->transform(), door,
                                                          GameManager::Instance()->PlayerGPS()->CurrentLocation(),
                                                          false))
                    return false;
                Run(0.1f);
                return enterExit->Dungeon() != nullptr;
            }
        // Reached when no collection has a dungeon entrance.
        return false;
    }

    template <typename T>
    std::vector<T*> InDungeon() const
    {
        // Needs a dungeon, so it is called after EnterTheBarrow has succeeded. The pointers are
        // good until that layout is left.
        return enterExit->Dungeon()->sceneObject().AllInDescendants<T>();
    }

    // Destroys the interior's objects, so shelves and references into them must not be used after
    // this.
    void Leave()
    {
        enterExit->TransitionExterior(false);
        Run(0.1f);
    }

    // Looks the folder up by the current player's name, so a quick save under that name has to
    // exist first.
    std::filesystem::path QuickSaveFolder() const
    {
        SaveLoadManager* manager = SaveLoadManager::Instance();
        return manager->GetSaveFolder(manager->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave"));
    }

    // A sorted list of ids stands for the contents, so two collections compare equal whatever
    // order their items are in.
    static std::vector<uint64_t> Uids(const ItemCollection& items)
    {
        std::vector<uint64_t> uids;
        // Items that are not KorvanmereCoreItem have no UID to read here and are passed over.
        for (const auto& item : items.Items())
            if (const auto* coreItem = dynamic_cast<const KorvanmereCoreItem*>(item.get()))
                uids.push_back(coreItem->UID());
        std::sort(uids.begin(), uids.end());
        return uids;
    }
};

// Changes nearly everything the save covers between saving and loading, and even leaves the
// building, so what matches afterwards must have come from the files.
TEST_F(SaveWiringTest, ASaveInTheStoreLoadsBackTheSameGame)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(EnterTheStore());
    std::vector<KorvanmereLoot*> shelves = Shelves();
    ASSERT_FALSE(shelves.empty());
    DiscoveredBuilding store;
    store.buildingType = KMLocation::BuildingTypes::GeneralStore;
    store.quality = 10;
    shelves[0]->StockShopShelf(store);
    auto& shelfItems = dynamic_cast<ItemCollection&>(shelves[0]->Items());
    // At least two, so that an item remains after one is taken.
    ASSERT_GE(shelfItems.Count(), 2);
    // Taking an item makes the shelf differ from a freshly stocked one, so a load that merely
    // restocked would not match.
    shelfItems.RemoveItem(dynamic_cast<const KorvanmereCoreItem*>(shelfItems.Items().front().get()));
    // The id survives the load and the pointer does not; the shelf is found again by it below.
    const uint64_t shelfID = shelves[0]->LoadID();
    const std::vector<uint64_t> shelfUids = Uids(shelfItems);

    PlayerEntity* entity = PlayerEntity::Current();
    const std::vector<uint64_t> playerUids = Uids(entity->Items());
    ASSERT_FALSE(playerUids.empty());
    const int32_t gold = entity->GoldPieces();
    const Vector3 position = player->transform().position();
    auto& factions = entity->FactionData().FactionDict();
    ASSERT_FALSE(factions.empty());
    const int32_t factionID = factions.begin()->first;
    // 37 is the standing at the time of the save and -20 the later one, so the value read at the
    // end tells which was restored.
    ASSERT_TRUE(entity->FactionData().SetReputation(factionID, 37));
    entity->Notebook().AddNote("The innkeeper owes me a drink.");
    // Counted after the first note, so the second note added later has to disappear for the sizes
    // to agree.
    const size_t notes = entity->Notebook().GetNotes().size();
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // Held by value, so ClearDiscoveryData below does not empty what the comparison uses.
    const DiscoveryDictionary discoveries = gps->GetDiscoverySaveData();
    ASSERT_FALSE(discoveries.empty()) << "Harrowgate is known";
    // The next-id counter as saved. After the load it must not be lower, or new items could be
    // given ids that loaded items already have.
    const uint64_t uid = KorvanmereCore::CurrentUID();

    ASSERT_TRUE(QuickSaved());
    for (const char* file :
         {"FactionData.txt", "NotebookData.txt", "DiscoveryData.txt", "AutomapData.txt", "ConversationData.txt",
          "QuestData.txt", "WorldVariationData.txt"})
        EXPECT_TRUE(std::filesystem::exists(QuickSaveFolder() / file)) << file;

    // The game moves on: the shelf emptied, gold spent, the player's items,
    // standing, notes and discoveries changed, and out into the street.
    shelfItems.Clear();
    entity->SetGoldPieces(gold + 100);
    entity->Items().Clear();
    entity->FactionData().SetReputation(factionID, -20);
    entity->Notebook().AddNote("A second note.");
    gps->ClearDiscoveryData();
    // Comes after the shelf was emptied, because shelfItems refers to a shelf that goes with the
    // interior.
    Leave();
    ASSERT_EQ(enterExit->Interior(), nullptr);

    ASSERT_TRUE(QuickLoaded());
    ASSERT_NE(enterExit->Interior(), nullptr) << "back in the store";
    EXPECT_NEAR(player->transform().position().x, position.x, 0.01f);
    EXPECT_NEAR(player->transform().position().z, position.z, 0.01f);
    // Asked for again instead of trusting the pointer from before the load.
    entity = PlayerEntity::Current();
    EXPECT_EQ(entity->GoldPieces(), gold);
    EXPECT_EQ(Uids(entity->Items()), playerUids);
    EXPECT_EQ(entity->FactionData().FactionDict().at(factionID).rep, 37);
    EXPECT_EQ(entity->Notebook().GetNotes().size(), notes);
    // The places known come back (entering the store may add its building).
    for (const auto& [key, location] : discoveries)
    {
        // Checks that each saved place is present and not that the two dictionaries are equal,
        // since the store may have added an entry.
        ASSERT_TRUE(gps->GetDiscoverySaveData().contains(key)) << location.locationName;
        EXPECT_EQ(gps->GetDiscoverySaveData().at(key).locationName, location.locationName);
    }
    EXPECT_GE(KorvanmereCore::CurrentUID(), uid);
    KorvanmereLoot* shelf = nullptr;
    // Searches the new interior by load id; the shelf pointers from before are no longer good.
    for (KorvanmereLoot* loot : Shelves())
        if (loot->LoadID() == shelfID)
            shelf = loot;
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(Uids(dynamic_cast<ItemCollection&>(shelf->Items())), shelfUids) << "the shelf as saved";
    // Exactly one line, so the factions were restored once and came from the file, not from the
    // defaults.
    EXPECT_EQ(log.Count("LoadGame() restored faction state from save."), 1);
}

// The records are gathered at the call and written by the worker frames
// later: what the game does meanwhile stays out of the files.
TEST_F(SaveWiringTest, TheFilesHoldTheGameAsItStoodAtTheCall)
{
    // The state is set, the save is asked for, and the state is changed again before a frame has
    // run. The files must show the first state.
    ASSERT_TRUE(Arrive());
    PlayerEntity* entity = PlayerEntity::Current();
    auto& factions = entity->FactionData().FactionDict();
    ASSERT_FALSE(factions.empty());
    const int32_t factionID = factions.begin()->first;
    ASSERT_TRUE(entity->FactionData().SetReputation(factionID, 37));
    entity->Notebook().AddNote("Written before the save.");
    // Taken between the two notes, so it is what NotebookData.txt has to hold.
    const NotebookData_v1 notebook = entity->Notebook().GetNotebookSaveData();
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    const size_t discoveries = gps->GetDiscoverySaveData().size();
    ASSERT_GT(discoveries, 0u);

    // No frame runs between this call and the three changes below. A record gathered later, in the
    // worker or at the end of a frame, would hold -20, two notes and no discoveries.
    SaveLoadManager::Instance()->QuickSave(false);
    entity->FactionData().SetReputation(factionID, -20);
    entity->Notebook().AddNote("Written while the save is on its way.");
    gps->ClearDiscoveryData();
    fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->SaveInProgress(); });
    // The wait also ends when a save is refused, so this makes sure there is one to read.
    ASSERT_TRUE(SaveLoadManager::Instance()->HasQuickSave(entity->Name()));

    const auto read = [&](const char* file) { return SaveLoadManager::ReadSaveFile(QuickSaveFolder() / file); };
    EXPECT_EQ(SaveLoadManager::Deserialize<NotebookData_v1>(read("NotebookData.txt")), notebook);
    EXPECT_EQ(DiscoveryData::Deserialize(read("DiscoveryData.txt")).size(), discoveries);
    // The saved 37 and not the -20 set after the call.
    EXPECT_EQ(FactionData_v2::Read(read("FactionData.txt")).factionDict.at(factionID).rep, 37);
}

// One owner that throws must cost its own part alone: the save and the load finish, and the log
// names the automap each time.
TEST_F(SaveWiringTest, AFailingAutomapIsLoggedAsTheAutomapStateAndTheSaveAndLoadGoOn)
{
    ASSERT_TRUE(Arrive());
    // Saving gives a text or nothing. Loading has two steps: the first takes the text and returns
    // a function, and the second is that function, which applies it. This owner throws when saving
    // and in the second step of loading.
    SaveFileOwners::Register(SaveFileOwners::Automap(
        []() -> std::optional<std::string> { throw std::runtime_error("no map to give"); },
        [](const std::string&) -> std::function<void()> { return [] { throw std::runtime_error("no map to take"); }; }));
    ASSERT_TRUE(QuickSaved());
    EXPECT_TRUE(log.Contains("Failed to save automap state. Message: no map to give"));
    // The owner gave no text, so no file is written, yet the load below still runs the owner's
    // restoring function.
    EXPECT_FALSE(std::filesystem::exists(QuickSaveFolder() / "AutomapData.txt"));
    ASSERT_TRUE(QuickLoaded());
    EXPECT_TRUE(log.Contains("Failed to load automap state. Message: no map to take"));
    // Later tests meet no automap owner.
    SaveFileOwners::Register(SaveFileOwner{"AutomapData.txt"});
}

// Puts several kinds of damage into one save in turn. Each load must be refused inside the call,
// with a log line and a box, while the running game keeps its state.
TEST_F(SaveWiringTest, ADamagedOwnerFileIsRefusedAndTheGameGoesOnUntouched)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(QuickSaved());
    const std::filesystem::path folder = QuickSaveFolder();
    // The good bytes are kept in memory so that a later case can undo the damage of an earlier
    // one.
    const std::string saveData = [&] {
        std::ifstream file(folder / "SaveData.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    const auto read = [&](const char* file) {
        std::ifstream in(folder / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string factionData = read("FactionData.txt");
    const std::string questExceptions = read("QuestExceptions.txt");
    // Thirty thousand opening brackets and as many closing ones make 60 000 balanced characters,
    // so the nesting depth is what is wrong and not the syntax.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    const std::string context = "\"worldContext\": \"Exterior\"";
    // Without this, a text that lacks the phrase would make the replace below throw
    // std::out_of_range.
    ASSERT_NE(saveData.find(context), std::string::npos);
    std::string edited = saveData;
    // Still well-formed JSON, but the name belongs to no known world context.
    edited.replace(edited.find(context), context.size(), "\"worldContext\": \"Outdoors\"");

    PlayerEntity* entity = PlayerEntity::Current();
    // Seven more than was saved, so a load that had gone ahead would show in the gold.
    const int32_t gold = entity->GoldPieces() + 7;
    entity->SetGoldPieces(gold);
    // The cases depend on their order: most start by putting back what the one before damaged, so
    // that a single file is bad at a time.
    const struct
    {
        const char* file;
        std::function<void()> damage;
        const char* logged;
    } cases[] = {
        {"a hand-edited enumeration name",
         [&] { std::ofstream(folder / "SaveData.txt", std::ios::binary) << edited; },
         "Could not load save 'QuickSave': SaveData.txt"},
        {"an unreadable faction file",
         [&] {
             // Repairs the first case. A directory is then put under the file's name: the path
             // exists, but it cannot be read as a file.
             std::ofstream(folder / "SaveData.txt", std::ios::binary) << saveData;
             std::filesystem::remove(folder / "FactionData.txt");
             std::filesystem::create_directory(folder / "FactionData.txt");
         },
         "Could not load save 'QuickSave': FactionData.txt: the file cannot be read"},
        {"a faction file of another version",
         [&] {
             // The directory is empty, so remove takes it away and a file can have the name again.
             std::filesystem::remove(folder / "FactionData.txt");
             std::ofstream(folder / "FactionData.txt", std::ios::binary) << R"({"$version": "v9"})";
         },
         "Could not load save 'QuickSave': FactionData.txt"},
        {"error records nested 30 000 deep",
         [&] {
             // The real faction data goes back first, so the refusal can be put down to the error
             // records.
             std::ofstream(folder / "FactionData.txt", std::ios::binary) << factionData;
             std::ofstream(folder / "QuestExceptions.txt", std::ios::binary) << deep;
         },
         "Could not load save 'QuickSave': QuestExceptions.txt"},
        {"a saved game nested 30 000 deep",
         [&] {
             std::ofstream(folder / "QuestExceptions.txt", std::ios::binary) << questExceptions;
             std::ofstream(folder / "SaveData.txt", std::ios::binary) << deep;
         },
         "Could not load save 'QuickSave': SaveData.txt"},
    };
    for (const auto& c : cases)
    {
        c.damage();
        // Counted before each load because the texts overlap. The version case looks for
        // "FactionData.txt", which the unreadable case has already logged once, so its count must
        // go from 1 to 2.
        const int32_t before = log.Count(c.logged);
        SaveLoadManager::Instance()->QuickLoad();
        EXPECT_FALSE(SaveLoadManager::Instance()->LoadInProgress()) << c.file;
        EXPECT_EQ(log.Count(c.logged), before + 1) << c.file;
        // The unsaved amount is still there, so the refusal came before the player was reset.
        EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold) << c.file << ": nothing was reset";
        EXPECT_NE(dynamic_cast<KorvanmereMessageBox*>(KorvanmereUI::Instance()->UserInterfaceManager().TopWindow()),
                  nullptr)
            << c.file << ": the box says why";
        // Closes the box, so the next case has to bring up one of its own to pass.
        KorvanmereUI::Instance()->UserInterfaceManager().PopWindow();
    }

    // Without a faction file the load goes on with the default factions.
    std::ofstream(folder / "SaveData.txt", std::ios::binary) << saveData;
    // A missing faction file is treated differently from a damaged one: the load goes ahead.
    std::filesystem::remove(folder / "FactionData.txt");
    // 55 is set in the running game so that the check after the load can tell a reset standing
    // from one left alone.
    entity->FactionData().SetReputation(entity->FactionData().FactionDict().begin()->first, 55);
    ASSERT_TRUE(QuickLoaded());
    EXPECT_EQ(log.Count("LoadGame() did not find saved faction data. Player will resume with default faction state."),
              1);
    EXPECT_NE(PlayerEntity::Current()->FactionData().FactionDict().begin()->second.rep, 55);
    EXPECT_TRUE(QuickSaved()) << "and a save after it works";
}

// Checks the wiring and not a save: components sit on the right objects, and the callbacks other
// systems use are filled in.
TEST_F(SaveWiringTest, TheManagerAndThePlayersComponentAreOnTheGamesObjects)
{
    ASSERT_TRUE(StartGame(2));
    SceneObject* object = Find("SaveLoadManager");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<SaveLoadManager>(), SaveLoadManager::Instance());
    auto* player = Find("Player")->GetComponent<SerializablePlayer>();
    ASSERT_NE(player, nullptr);
    // The state manager must know this very component, since it is the one asked for the player's
    // record.
    EXPECT_EQ(SaveLoadManager::StateManager()->Player(), player);

    // The templates' doors, containers and enemies carry save components.
    SceneObject* loot = Templates::Instantiate(SceneTemplates::LootContainer, nullptr, Vector3());
    EXPECT_NE(loot->GetComponent<SerializableLootContainer>(), nullptr);
    // Tests that the callback is set; it is not called here. An empty one would throw when called.
    ASSERT_TRUE(StreamingWorldServices::ClearSceneCache);
    ASSERT_TRUE(StartServices::ClearSceneCache);
    // The ship's boarding place is the player's own position record.
    ASSERT_TRUE(MotionServices::GetPlayerPositionData);
    const std::optional<PlayerPositionData_v1> here = MotionServices::GetPlayerPositionData();
    // The record is optional, so it is tested before the position is read from it.
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(here->position, Find("Player")->transform().position());
}

// Covers the player's record by itself, with no files and no load: first through text, then back
// into a changed player, then its position at another height offset.
TEST_F(SaveWiringTest, ThePlayersRecordComesBackTheSameAndTheExteriorRuleHolds)
{
    ASSERT_TRUE(Arrive());
    auto* component = player->GetComponent<SerializablePlayer>();
    const std::optional<PlayerData_v1> saved = component->GetSaveData();
    ASSERT_TRUE(saved.has_value());
    // Comparing serialized text covers every field that is written, without naming each one here.
    const std::string text = SaveLoadManager::Serialize(*saved);
    EXPECT_NE(text.find("\"worldContext\": \"Exterior\""), std::string::npos);
    const PlayerData_v1 read = SaveLoadManager::Deserialize<PlayerData_v1>(text);
    // Reading and writing again must give the same text, so nothing that was written is lost on
    // the way.
    EXPECT_EQ(SaveLoadManager::Serialize(read), text);

    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);
    // Two changes, to the gold and to one group reputation, which the restore must take back for
    // the text to match again.
    entity->SetGoldPieces(entity->GoldPieces() + 77);
    entity->SGroupReputations()[6] = 12;
    component->RestoreSaveData(read);
    EXPECT_EQ(SaveLoadManager::Serialize(*component->GetSaveData()), text);

    // Saved at a vertical offset 60 above today's: 60 lower, x and z kept.
    PlayerPositionData_v1 position = component->GetPlayerPositionData();
    position.worldCompensation = CurrentWorldCompensation() + Vector3(0.0f, 60.0f, 0.0f);
    component->RestorePosition(position);
    // The position moves by today's offset minus the saved one, 60 lower here. A saved y of 100
    // would be put at 40.
    EXPECT_NEAR(player->transform().position().y, position.position.y - 60.0f, 1e-3f);
    EXPECT_NEAR(player->transform().position().x, position.position.x, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, position.position.z, 1e-3f);
}

// Runs the four combinations of drawn or sheathed and left or right hand through text and back.
TEST_F(SaveWiringTest, ThePlayersRecordKeepsTheDrawnWeaponAndTheActiveHand)
{
    ASSERT_TRUE(Arrive());
    auto* component = player->GetComponent<SerializablePlayer>();
    WeaponManager* weapons = player->GetComponent<WeaponManager>();
    ASSERT_NE(weapons, nullptr);
    const struct
    {
        bool drawn, leftHand;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases)
    {
        weapons->Sheathed = !c.drawn;
        weapons->SetUsingRightHand(!c.leftHand);
        // Goes through serialized text, so the two flags must be in the written record and not
        // just in memory.
        const PlayerData_v1 saved =
            SaveLoadManager::Deserialize<PlayerData_v1>(SaveLoadManager::Serialize(*component->GetSaveData()));
        EXPECT_EQ(saved.weaponDrawn, c.drawn);
        EXPECT_EQ(saved.usingLeftHand, c.leftHand);
        // Both settings are turned to the opposite before the restore. For {true, false}, Sheathed
        // is saved as false, set to true here, and must be false again afterwards; a restore that
        // did nothing would fail.
        weapons->Sheathed = c.drawn;
        weapons->SetUsingRightHand(c.leftHand);
        component->RestoreSaveData(saved);
        EXPECT_EQ(weapons->Sheathed, !c.drawn) << c.drawn << c.leftHand;
        EXPECT_EQ(weapons->UsingRightHand(), !c.leftHand) << c.drawn << c.leftHand;
    }
}

// A position saved over another terrain may no longer fit the ground, so it is restored when the
// sampler's name and version both match or when the player was in a dungeon.
TEST_F(SaveWiringTest, OverAChangedTerrainSamplerOnlyADungeonPositionIsRestored)
{
    ASSERT_TRUE(Arrive());
    auto* component = player->GetComponent<SerializablePlayer>();
    const Vector3 here = player->transform().position();
    const struct
    {
        const char* name;
        int32_t versionChange;
        bool insideDungeon, restored;
    } cases[] = {
        {nullptr, 0, false, true},         // the same sampler
        {"OtherSampler", 0, false, false}, // another name
        {nullptr, 1, false, false},        // another version
        {"OtherSampler", 1, true, true},   // a dungeon fits any terrain
    };
    for (const auto& c : cases)
    {
        // Back to the start in each round, because a restored case leaves the player 5 units away.
        player->transform().SetPosition(here);
        PlayerData_v1 data = *component->GetSaveData();
        PlayerPositionData_v1& position = *data.playerPosition;
        // 3 along x and 4 along z are 5 units on the ground, so the distance from here is 5 when
        // restored and 0 when left alone.
        position.position = here + Vector3(3.0f, 0.0f, 4.0f);
        // Today's own offset, so no change of height mixes with the rule under test.
        position.worldCompensation = CurrentWorldCompensation();
        if (c.name)
            position.terrainSamplerName = c.name;
        // A change of 0 keeps the version, so a case can vary the name alone.
        position.terrainSamplerVersion += c.versionChange;
        position.insideDungeon = c.insideDungeon;
        component->RestoreSaveData(data);
        EXPECT_NEAR(Horizontal(here), c.restored ? 5.0f : 0.0f, 1e-3f) << (c.name ? c.name : "") << c.versionChange;
    }
}

// Leaves the store three times: once to come straight back, once by way of another map pixel, and
// once with the scene marked permanent before such a move.
TEST_F(SaveWiringTest, AStoreStaysAsLeftUntilAnotherMapPixelButAPermanentSceneKeepsItsEntry)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(EnterTheStore());
    // The interior's object name is the key its cached scene is stored under.
    const std::string storeName = enterExit->Interior()->sceneObject().name();
    std::vector<KorvanmereLoot*> shelves = Shelves();
    ASSERT_EQ(shelves.size(), 2u);
    EXPECT_NE(shelves[0]->LoadID(), shelves[1]->LoadID()) << "the second shelf takes the next free id";
    // A shelf that nobody has stocked gives no record, which keeps the cache and the files free of
    // unchanged shelves.
    EXPECT_TRUE(SaveLoadManager::StateManager()->GetLootContainerData().empty()) << "untouched shelves";

    // Stock a shelf and take an item from it.
    DiscoveredBuilding store;
    store.buildingType = KMLocation::BuildingTypes::GeneralStore;
    store.quality = 10;
    shelves[0]->StockShopShelf(store);
    auto& items = dynamic_cast<ItemCollection&>(shelves[0]->Items());
    const int32_t stocked = items.Count();
    ASSERT_GE(stocked, 2);
    items.RemoveItem(dynamic_cast<const KorvanmereCoreItem*>(items.Items().front().get()));
    const uint64_t shelfID = shelves[0]->LoadID();
    // A nonzero date marks the shelf as stocked. It must come back with the items, or opening the
    // shelf would stock it anew.
    const int32_t stockedDate = shelves[0]->stockedDate;

    Leave();
    EXPECT_TRUE(SaveLoadManager::StateManager()->HasCachedScene(storeName));
    ASSERT_TRUE(EnterTheStore());
    shelves = Shelves();
    ASSERT_EQ(shelves.size(), 2u);
    // The new layout may list the shelves in another order, so the id decides. With two shelves,
    // if the first is not the one then the second must be.
    KorvanmereLoot* shelf = shelves[0]->LoadID() == shelfID ? shelves[0] : shelves[1];
    // With 5 items stocked, 4 must be here; neither an empty nor a full shelf passes.
    EXPECT_EQ(shelf->Items().Count(), stocked - 1) << "as left";
    EXPECT_EQ(shelf->stockedDate, stockedDate);

    // Another map pixel and back: the shelf restocks when opened.
    Leave();
    // The neighbouring map pixel is enough to have the cached scene dropped.
    ASSERT_TRUE(TeleportTo(HarrowgateX + 1, HarrowgateY));
    EXPECT_FALSE(SaveLoadManager::StateManager()->HasCachedScene(storeName));
    ASSERT_TRUE(TeleportTo(HarrowgateX, HarrowgateY));
    ASSERT_TRUE(EnterTheStore());
    // 0 is the date of a shelf that has not been stocked, so nothing of the earlier visit is left.
    for (KorvanmereLoot* fresh : Shelves())
        EXPECT_EQ(fresh->stockedDate, 0);

    // A permanent scene keeps its entry across the move.
    SaveLoadManager::StateManager()->AddPermanentScene(storeName);
    Leave();
    ASSERT_TRUE(TeleportTo(HarrowgateX + 1, HarrowgateY));
    EXPECT_TRUE(SaveLoadManager::StateManager()->HasCachedScene(storeName));

    // The rules forget a rented room's scene through the save store.
    ASSERT_TRUE(RulesServices::RemovePermanentScene);
    // Goes through the rules' callback and not the state manager, so this also tests that the two
    // are connected.
    RulesServices::RemovePermanentScene(storeName);
    EXPECT_FALSE(SaveLoadManager::StateManager()->ContainsPermanentScene(storeName));
}

// Hands the state manager records that no object in the scene answers to, and checks which of them
// lead to new objects.
TEST_F(SaveWiringTest, EnemyRecordsMakeNewEnemiesAndACustomDropIsRemade)
{
    ASSERT_TRUE(Arrive());
    SerializableStateManager* registry = SaveLoadManager::StateManager();

    EnemyData_v1 rat;
    rat.loadID = 777;
    rat.sceneObjectName = "Saved Rat";
    rat.currentPosition = Vector3(3.0f, 1.0f, 4.0f);
    rat.worldContext = WorldContext::Exterior;
    rat.worldCompensation = CurrentWorldCompensation();
    rat.isHostile = false;
    rat.hasEncounteredPlayer = true;
    // A copy of the living rat that differs in id, name and isDead, so a different outcome must
    // come from those.
    EnemyData_v1 dead = rat;
    dead.loadID = 778;
    dead.sceneObjectName = "Dead Rat";
    dead.isDead = true;
    int32_t spawned = 0;
    const Connection spawns = GameManager::OnEnemySpawn().Add([&](SceneObject*) { ++spawned; });
    registry->RestoreEnemyData(std::vector<EnemyData_v1>{rat, dead});
    // The dead enemy is made as well and raises the event too; it is switched off afterwards
    // instead of being left out.
    EXPECT_EQ(spawned, 2);
    SceneObject* made = Find("Saved Rat");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<KorvanmereEnemy>()->LoadID(), 777u);
    EXPECT_NEAR(Vector3::Distance(made->transform().position(), rat.currentPosition), 0.0f, 1e-3f);
    // The enemy's motor and senses take the saved hostility and first encounter.
    ASSERT_NE(made->GetComponent<EnemyMotor>(), nullptr);
    EXPECT_FALSE(made->GetComponent<EnemyMotor>()->IsHostile());
    EXPECT_TRUE(made->GetComponent<EnemySenses>()->HasEncounteredPlayer());
    SceneObject* gone = nullptr;
    // The true also brings in inactive objects, which is needed because the dead rat is expected
    // to be one.
    for (KorvanmereEnemy* enemy : SceneObject::FindObjectsOfType<KorvanmereEnemy>(true))
        if (enemy->LoadID() == 778)
            gone = &enemy->sceneObject();
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->activeSelf());

    // A custom drop without its container is remade where it was; other
    // loot without a container is not.
    LootContainerData_v1 drop;
    drop.loadID = 4242;
    drop.containerType = KorvanmereLoot::LootContainerTypes::DroppedLoot;
    drop.worldContext = KorvanmereLoot::WorldContexts::Exterior;
    drop.customDrop = true;
    drop.currentPosition = player->transform().position() + Vector3(2.0f, 0.0f, 0.0f);
    drop.worldCompensation = CurrentWorldCompensation();
    drop.textureArchive = 205;
    // The player's own items serve as contents. They must not be empty, or the count compared
    // below would prove nothing.
    drop.items = PlayerEntity::Current()->Items().SerializeItems();
    ASSERT_FALSE(drop.items.empty());
    // The same loot under another id, without the custom flag and of another container type; this
    // one must not be remade.
    LootContainerData_v1 treasure = drop;
    treasure.loadID = 4243;
    treasure.customDrop = false;
    treasure.containerType = KorvanmereLoot::LootContainerTypes::RandomTreasure;
    registry->RestoreLootContainerData(std::vector<LootContainerData_v1>{drop, treasure});
    KorvanmereLoot* remade = nullptr;
    int32_t treasures = 0;
    for (KorvanmereLoot* loot : SceneObject::FindObjectsOfType<KorvanmereLoot>(true))
    {
        if (loot->LoadID() == 4242)
            remade = loot;
        // Adds 1 for each container with the treasure's id, so 0 at the end means that none was
        // made.
        treasures += loot->LoadID() == 4243;
    }
    ASSERT_NE(remade, nullptr);
    EXPECT_TRUE(remade->customDrop);
    EXPECT_EQ(remade->Items().Count(), static_cast<int32_t>(drop.items.size()));
    EXPECT_NEAR(Vector3::Distance(remade->transform().position(), drop.currentPosition), 0.0f, 1e-3f);
    EXPECT_EQ(treasures, 0);
}

// Kills one enemy, saves and loads inside the dungeon, then compares each record with the enemy
// that came back under the same id.
TEST_F(SaveWiringTest, EveryEnemyOfTheBarrowLivingOrDeadIsSavedAndComesBack)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    ASSERT_TRUE(EnterTheBarrow());
    SerializableStateManager* registry = SaveLoadManager::StateManager();
    // Gives null when the enemy has no behaviour, or when its entity is not an EnemyEntity, so
    // callers test the result.
    const auto entityOf = [](KorvanmereEnemy& enemy) {
        auto* behaviour = enemy.sceneObject().GetComponent<KorvanmereEntityBehaviour>();
        return behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
    };
    KorvanmereEnemy* skeleton = nullptr;
    std::vector<KorvanmereEnemy*> enemies = InDungeon<KorvanmereEnemy>();
    ASSERT_FALSE(enemies.empty());
    for (KorvanmereEnemy* enemy : enemies)
    {
        auto* component = enemy->sceneObject().GetComponent<SerializableEnemy>();
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->GetSaveData().has_value()) << enemy->sceneObject().name() << " gives a record";
        if (const EnemyEntity* entity = entityOf(*enemy);
            entity && entity->CareerIndex() == static_cast<int32_t>(MobileTypes::SkeletalWarrior))
            skeleton = enemy;
    }
    ASSERT_NE(skeleton, nullptr) << "the barrow's fixed skeleton";
    // Kept because the load builds the dungeon anew, and this pointer is then no longer good.
    const uint64_t skeletonID = skeleton->LoadID();
    // Health 0 alone does not switch the object off within the call; the frames below let the
    // death run its course.
    entityOf(*skeleton)->SetHealth(0);
    Run(0.1f);
    ASSERT_FALSE(skeleton->sceneObject().activeSelf()) << "the skeleton died";
    const std::vector<EnemyData_v1> saved = registry->GetEnemyData();
    // The dead enemy is inactive but must still give a record. Without one it would be alive again
    // in the fresh layout.
    EXPECT_EQ(saved.size(), enemies.size()) << "the dead one too";

    ASSERT_TRUE(QuickSaved());
    ASSERT_TRUE(QuickLoaded());
    ASSERT_NE(enterExit->Dungeon(), nullptr) << "back in the barrow";
    Run(0.1f);
    std::map<uint64_t, KorvanmereEnemy*> loaded;
    // Inactive enemies are included so that the dead one can be found. An id of 0 marks an enemy
    // without a record of its own and is skipped.
    for (KorvanmereEnemy* enemy : SceneObject::FindObjectsOfType<KorvanmereEnemy>(true))
        if (enemy->LoadID() != 0)
            loaded[enemy->LoadID()] = enemy;
    for (const EnemyData_v1& record : saved)
    {
        ASSERT_TRUE(loaded.contains(record.loadID)) << record.sceneObjectName;
        KorvanmereEnemy& enemy = *loaded[record.loadID];
        // Active and dead are opposites here: a record with isDead set must give an inactive
        // object.
        EXPECT_EQ(enemy.sceneObject().activeSelf(), !record.isDead) << record.sceneObjectName;
        const EnemyEntity* entity = entityOf(enemy);
        ASSERT_NE(entity, nullptr) << record.sceneObjectName << " is set up as saved";
        EXPECT_EQ(entity->CareerIndex(), record.careerIndex) << record.sceneObjectName;
    }
    ASSERT_TRUE(loaded.contains(skeletonID));
    EXPECT_FALSE(loaded[skeletonID]->sceneObject().activeSelf()) << "the dead skeleton stays dead";
    // The same number again shows that the load neither lost nor doubled an enemy, and that the
    // dead one is still registered.
    EXPECT_EQ(registry->GetEnemyData().size(), saved.size()) << "the next save holds them all again";
}

// Takes the records of a moved lever, its platform and a door caught halfway, builds the barrow
// again and applies them there.
TEST_F(SaveWiringTest, ThePulledLeversPlatformAndAHalfOpenPickedDoorComeBackOnAFreshLayout)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    ASSERT_TRUE(EnterTheBarrow());
    SerializableStateManager* registry = SaveLoadManager::StateManager();
    // Objects that are still as the layout made them give no records, so the counts below stand
    // for what the test itself moved.
    EXPECT_TRUE(registry->GetActionObjectData().empty()) << "nothing moved yet";
    EXPECT_TRUE(registry->GetActionDoorData().empty()) << "the door is closed and locked";

    KorvanmereAction* lever = nullptr;
    // The lever is the action that leads on to another; its platform is at the end of the chain
    // and has no next object.
    for (KorvanmereAction* action : InDungeon<KorvanmereAction>())
        if (action->NextObject)
            lever = action;
    ASSERT_NE(lever, nullptr);
    lever->Play(nullptr);
    // Long enough for the lever and then the platform to finish, so both are saved in their end
    // state.
    Run(5.0f);
    const std::vector<ActionObjectData_v1> actions = registry->GetActionObjectData();
    ASSERT_EQ(actions.size(), 2u) << "the lever and its platform";

    std::vector<KorvanmereActionDoor*> doors = InDungeon<KorvanmereActionDoor>();
    ASSERT_EQ(doors.size(), 1u);
    KorvanmereActionDoor* door = doors[0];
    ASSERT_TRUE(door->IsLocked());
    // A lock value of 0 counts as unlocked, so the door can be opened without a key.
    door->CurrentLockValue = 0; // picked
    door->SetOpen(true);
    // Stops halfway through the opening. The 0.05 tolerance allows for time passing in whole
    // frames.
    Run(door->OpenDuration / 2.0f);
    const std::vector<ActionDoorData_v1> doorRecords = registry->GetActionDoorData();
    ASSERT_EQ(doorRecords.size(), 1u);
    EXPECT_EQ(doorRecords[0].currentState, ActionState::PlayingForward);
    EXPECT_NEAR(doorRecords[0].actionPercentage, 0.5f, 0.05f);

    // A fresh layout of the barrow.
    enterExit->TransitionDungeonExterior(false);
    Run(0.5f);
    ASSERT_TRUE(EnterTheBarrow());
    // The records find the new objects by load id, so the fresh layout has to give them the same
    // ids as before.
    registry->RestoreActionObjectData(actions);
    registry->RestoreActionDoorData(doorRecords);
    for (const ActionObjectData_v1& saved : actions)
        for (KorvanmereAction* action : InDungeon<KorvanmereAction>())
            if (action->LoadID() == saved.loadID)
            {
                EXPECT_EQ(action->CurrentState(), ActionState::End);
                EXPECT_NEAR(Vector3::Distance(action->transform().position(), saved.currentPosition), 0.0f, 1e-3f);
            }
    // The door from before went with the old layout, so the new one is looked up.
    door = InDungeon<KorvanmereActionDoor>()[0];
    EXPECT_EQ(door->CurrentLockValue, 0);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    // The door stands at about 0.5. Another 0.4 makes 0.9, still opening, and 0.2 more makes 1.1,
    // so it is open. A door restarted from closed would have reached just 0.6.
    Run(door->OpenDuration * 0.4f);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    Run(door->OpenDuration * 0.2f);
    EXPECT_TRUE(door->IsOpen()) << "half its time";
}

} // namespace
} // namespace km
