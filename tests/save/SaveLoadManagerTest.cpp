/*
 * Checks how SaveLoadManager lists, names, renames and deletes the saves in its root, and where
 * that root lies. Most tests put folders on disk, call EnumerateSaves and then ask the manager,
 * whose answers come from that listing until it is taken again or the manager changes it. Folders
 * that cannot be listed are part of the picture: they are left out, explained in the log, and
 * their keys are not given to new saves. SaveRootTest uses a different fixture because it needs
 * the settings and the persistent folder.
 */
#include "SaveFixture.h"

#include "core/content/ContentRootFixture.h"
#include "fixtures/LogCapture.h"

namespace km {
namespace {

namespace fs = std::filesystem;

using SaveLoadManagerTest = fixtures::SaveFixture;

// Fixes the exact text, with its indent of four spaces, its member order and no line break at the
// end, and then reads it back to an equal record.
TEST_F(SaveLoadManagerTest, AQuickSavesInfoIsWrittenByteForByte)
{
    SaveInfo_v1 info;
    info.saveVersion = SaveLoadManager::latestSaveVersion;
    info.saveName = SaveLoadManager::quickSaveName;
    info.characterName = "Aldric";
    // Game time first, then real time. The game time is 12566016000 plus 523530 minutes of 60
    // seconds, 31411800, which gives the 12597427800 expected below.
    info.dateAndTime = {12566016000ull + 523530ull * 60ull, 638700000000000000LL};
    info.kmcVersion = SaveLoadManager::kmcVersion;
    const std::string text = SaveLoadManager::Serialize(info);
    EXPECT_EQ(text, "{\n"
                    "    \"$version\": \"v1\",\n"
                    "    \"saveVersion\": 1,\n"
                    "    \"saveName\": \"QuickSave\",\n"
                    "    \"characterName\": \"Aldric\",\n"
                    "    \"dateAndTime\": {\n"
                    "        \"$version\": \"v1\",\n"
                    "        \"gameTime\": 12597427800,\n"
                    "        \"realTime\": 638700000000000000\n"
                    "    },\n"
                    "    \"kmcVersion\": \"1.1.1\"\n"
                    "}");
    EXPECT_EQ(SaveLoadManager::Deserialize<SaveInfo_v1>(text), info);
}

// Only a folder named SAVE plus an unsigned number that fits 32 bits, with a save info inside, is
// listed. The real times 30, 10 and 40 differ from the key order, so the most recent save is 1 and
// not the highest key.
TEST_F(SaveLoadManagerTest, TheListingTakesNumberedFoldersWithSaveInfoInAscendingKeys)
{
    // Created out of order, so that ascending keys cannot come from the order of creation.
    MakeSave("SAVE3", "Aldric", "third", 30);
    MakeSave("SAVE0", "Aldric", "first", 10);
    MakeSave("SAVE1", "Brenna", "second", 40);
    MakeSave("SAVEX", "Aldric", "letters");
    MakeSave("SAVE-2", "Aldric", "signed");
    // Above 2147483647, the largest 32-bit key.
    MakeSave("SAVE99999999999", "Aldric", "too large");
    fs::create_directories(temp / "SAVE7"); // no save info
    fixtures::LogCapture log;
    manager->EnumerateSaves();

    EXPECT_EQ(manager->ListedKeys(), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(manager->CharacterNames(), (std::vector<std::string>{"Aldric", "Brenna"}));
    EXPECT_EQ(manager->GetCharacterSaveKeys("Aldric"), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(manager->FindSaveFolderByNames("Aldric", "third"), 3);
    // The name exists but belongs to Aldric; both names have to match.
    EXPECT_EQ(manager->FindSaveFolderByNames("Brenna", "third"), -1);
    EXPECT_EQ(manager->FindMostRecentSave(), 1);
    // An unlisted key gives an empty path and an empty save info instead of an error.
    EXPECT_EQ(manager->GetSaveFolder(5), fs::path());
    EXPECT_EQ(manager->GetSaveInfo(5).saveName, "");
    // Keys 0, 1 and 3 are taken, so 2 is the lowest free one. The call also creates the folder.
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE2");
    EXPECT_TRUE(fs::is_directory(temp / "SAVE2"));
}

TEST_F(SaveLoadManagerTest, NewFoldersSkipListedKeysAndFoldersOnDisk)
{
    manager->EnumerateSaves();
    EXPECT_EQ(manager->CharacterCount(), 0);
    // With no saves there is no key to return, so the answer is -1.
    EXPECT_EQ(manager->FindMostRecentSave(), -1);
    MakeSave("SAVE1", "Aldric", "one");
    manager->EnumerateSaves();
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE0"); // SAVE1 alone
    // SAVE0 is on disk now (not listed: no save info), so the next is SAVE2.
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE2");
}

// SAVE1 and SAVE01 both give key 1; SAVE1 keeps it and the log names the other. The text null is
// valid JSON without a save info, while the one in SAVE4 breaks off, so the two are logged
// differently.
TEST_F(SaveLoadManagerTest, ASecondFolderOfOneKeyAndANullSaveInfoAreLeftOutLogged)
{
    MakeSave("SAVE1", "Aldric", "one");
    MakeSave("SAVE01", "Aldric", "again");
    Write(temp / "SAVE2" / SaveLoadManager::saveInfoFilename, "null");
    Write(temp / "SAVE4" / SaveLoadManager::saveInfoFilename, "{\"saveName\": ");
    fixtures::LogCapture log;
    manager->EnumerateSaves();
    EXPECT_EQ(manager->GetCharacterSaveKeys("Aldric"), (std::vector<int32_t>{1}));
    EXPECT_EQ(manager->GetSaveInfo(1).saveName, "one");
    EXPECT_EQ(manager->GetSaveFolder(1), temp / "SAVE1");
    EXPECT_TRUE(log.Contains("SAVE01"));
    EXPECT_TRUE(log.Contains("holds no save info"));
    EXPECT_TRUE(log.Contains("Failed to read SaveInfo.txt in save folder"));
    // The unreadable one stays a folder of its key, so no new save takes it.
    EXPECT_EQ(manager->GetSaveFolder(4), temp / "SAVE4");
}

// Each key fails in its own way: 0 has nothing on disk, 1 is a file, 2 is an empty folder, and 3
// has a folder where SaveInfo.txt should be. UnlistedSaveMessage has to tell them apart.
TEST_F(SaveLoadManagerTest, ASaveThatIsNotListedSaysWhyItCannotLoad)
{
    Write(temp / "SAVE1", "a file where the folder should be");
    fs::create_directories(temp / "SAVE2");
    // Creates a folder that bears the name of the save info file.
    fs::create_directories(temp / "SAVE3" / SaveLoadManager::saveInfoFilename);
    fixtures::LogCapture log;
    manager->EnumerateSaves();
    EXPECT_TRUE(manager->ListedKeys().empty());
    const std::string root = temp.Path().string();
    EXPECT_TRUE(log.Contains("Save folder 'SAVE3' is left out: SaveInfo.txt in '" + root +
                             "/SAVE3' is a folder, not a file."));
    const struct
    {
        int32_t key;
        std::string message;
    } cases[] = {
        {0, "Could not load save 0: there is no save SAVE0 in '" + root + "'."},
        {1, "Could not load save 1: '" + root + "/SAVE1' is a file, not a save folder."},
        {2, "Could not load save 2: '" + root + "/SAVE2' holds no SaveInfo.txt."},
        {3, "Could not load save 3: SaveInfo.txt in '" + root + "/SAVE3' is a folder, not a file."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->UnlistedSaveMessage(c.key), c.message);
}

// The brackets are balanced, so it is the depth of 30000 against a limit of 512 that stops the
// reading. SAVE1 nests from the root and SAVE2 inside a member. The saves on both sides of them
// show that one bad file does not end the listing.
TEST_F(SaveLoadManagerTest, ASaveInfoNestedDeeperThanTheLimitIsLeftOutAndTheOthersAreListed)
{
    MakeSave("SAVE0", "Aldric", "before");
    Write(temp / "SAVE1" / SaveLoadManager::saveInfoFilename, std::string(30000, '[') + std::string(30000, ']'));
    Write(temp / "SAVE2" / SaveLoadManager::saveInfoFilename,
          "{\"saveName\": " + std::string(30000, '[') + std::string(30000, ']') + "}");
    MakeSave("SAVE3", "Aldric", "after");
    fixtures::LogCapture log;
    manager->EnumerateSaves();
    EXPECT_EQ(manager->CharacterNames(), (std::vector<std::string>{"Aldric"}));
    EXPECT_EQ(manager->GetCharacterSaveKeys("Aldric"), (std::vector<int32_t>{0, 3}));
    // One message for each of the two deep files.
    EXPECT_EQ(log.Count("Failed to read SaveInfo.txt in save folder"), 2);
    EXPECT_TRUE(log.Contains("deeper than 512 levels"));
}

// A folder with only the save's own files is removed. One with a foreign file moves to DELETED
// without its save info, so that file is kept but the folder is no longer a save.
TEST_F(SaveLoadManagerTest, DeletingRemovesTheSaveOrBacksUpAFolderWithStrayFiles)
{
    MakeSave("SAVE0", "Aldric", "clean");
    Write(temp / "SAVE0" / "SaveData.txt", "{}");
    MakeSave("SAVE3", "Aldric", "stray");
    Write(temp / "SAVE3" / "notes.txt", "mine");
    manager->EnumerateSaves();

    manager->DeleteSaveFolder(0);
    EXPECT_FALSE(fs::exists(temp / "SAVE0"));
    manager->DeleteSaveFolder(3);
    EXPECT_EQ(Read(temp / "DELETED" / "SAVE3" / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(temp / "DELETED" / "SAVE3" / SaveLoadManager::saveInfoFilename));
    // Deleting also takes the keys off the list, with no new enumeration.
    EXPECT_TRUE(manager->ListedKeys().empty());

    // SAVE3 is already taken in DELETED, so this second backup becomes SAVE3_2 and the first stays
    // untouched.
    MakeSave("SAVE3", "Aldric", "stray again");
    Write(temp / "SAVE3" / "notes.txt", "again");
    manager->EnumerateSaves();
    manager->DeleteSaveFolder(3);
    EXPECT_EQ(Read(temp / "DELETED" / "SAVE3_2" / "notes.txt"), "again");
    manager->DeleteSaveFolder(42); // not listed: nothing
}

TEST_F(SaveLoadManagerTest, RenameReplacesTheSaveInfoAndAnUnchangedNameWritesNothing)
{
    MakeSave("SAVE0", "Aldric", "before");
    manager->EnumerateSaves();
    const fs::path info = temp / "SAVE0" / SaveLoadManager::saveInfoFilename;
    // Removing the file makes a write visible: if renaming to the same name wrote anything, the
    // file would be back. The manager still knows the save from its listing.
    fs::remove(info);
    manager->Rename(0, "before");
    EXPECT_FALSE(fs::exists(info));
    // The new name brings the file back, written from the listed info, and the listing changes
    // with it.
    manager->Rename(0, "after");
    EXPECT_EQ(SaveLoadManager::Deserialize<SaveInfo_v1>(Read(info)).saveName, "after");
    EXPECT_EQ(manager->GetSaveInfo(0).saveName, "after");
}

// Mod names with either kind of slash are refused with an exception. A save path is treated
// differently: the step to the parent is dropped, so ../outside ends up below the save root.
TEST_F(SaveLoadManagerTest, NamesFromOutsideNeverFormPaths)
{
    EXPECT_EQ(SaveLoadManager::GetModDataFilename("torches.dfmod"), "mod_torches.dfmod.txt");
    for (const char* bad : {"", "..", "../escape", "sub/file", "c:\\file", "a\\b"})
        EXPECT_THROW(SaveLoadManager::GetModDataFilename(bad), std::invalid_argument) << bad;
    EXPECT_EQ(manager->GetSavePath("../outside", false), temp / "outside");
}

// One condition that holds is enough to prevent saving. The second lambda refers to the local
// flag, so changing the flag changes the next answer, and it is unregistered before the flag goes
// out of scope. Saving is possible again after that although the flag is still true.
TEST_F(SaveLoadManagerTest, PreventSaveConditionsAreAskedUntilOneHolds)
{
    bool rappelling = false;
    const int32_t first = manager->RegisterPreventSaveCondition([] { return false; });
    const int32_t second = manager->RegisterPreventSaveCondition([&] { return rappelling; });
    EXPECT_FALSE(manager->IsSavingPrevented());
    rappelling = true;
    EXPECT_TRUE(manager->IsSavingPrevented());
    manager->UnregisterPreventSaveCondition(second);
    EXPECT_FALSE(manager->IsSavingPrevented());
    manager->UnregisterPreventSaveCondition(first);
}

class SaveRootTest : public fixtures::ContentRootFixture
{
};

// A setting that names a file or a missing folder leads to the persistent folder with a warning
// that gives the reason; an existing folder is used without a word.
TEST_F(SaveRootTest, ASaveFolderSettingThatNamesNoFolderIsSaidAndTheSavesGoToThePersistentFolder)
{
    CreateRoot();
    const fs::path file = temp_.Path() / "afile";
    WriteFile(file, "not a folder");
    const fs::path chosen = temp_.Path() / "chosen";
    fs::create_directories(chosen);
    const fs::path fallback = Persistent() / SaveLoadManager::rootSaveFolder;
    const struct
    {
        fs::path setting;
        fs::path root;
        // The part of the sentence that differs between the cases.
        std::string warning; // empty: none
    } cases[] = {
        {file, fallback, "is a file, not a folder"},
        {temp_.Path() / "missing", fallback, "does not exist"},
        {chosen, chosen, ""},
    };
    for (const auto& c : cases)
    {
        // Set before the manager is created, so that each round's manager sees its own setting.
        KorvanmereCore::Settings().SetMyKorvanmereCoreSavePath(c.setting.string());
        auto* manager = SceneObject::Create("SaveLoadManager")->AddComponent<SaveLoadManager>();
        // Capturing starts only after the manager exists, so the warning has to come from the call
        // to CoreSavePath.
        fixtures::LogCapture log;
        EXPECT_EQ(manager->CoreSavePath(), c.root) << c.setting;
        const std::string said = "The setting MyKorvanmereCoreSavePath names '" + c.setting.string() + "', which " +
                                 c.warning + "; saves go to '" + fallback.string() + "' instead.";
        EXPECT_EQ(log.Contains(LogType::Warning, said), !c.warning.empty()) << c.setting;
        // Wider than the check above: for a good setting, no message may mention it at all.
        EXPECT_EQ(log.Contains("MyKorvanmereCoreSavePath"), !c.warning.empty()) << c.setting;
        // The old manager is destroyed and a frame is run before the next round creates another
        // under the same name.
        SceneObject::Destroy(&manager->sceneObject());
        Engine::RunFrame(0.02f);
    }
}

} // namespace
} // namespace km
