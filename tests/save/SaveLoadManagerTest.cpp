#include "SaveFixture.h"

#include "fixtures/LogCapture.h"

namespace km {
namespace {

namespace fs = std::filesystem;

using SaveLoadManagerTest = fixtures::SaveFixture;

TEST_F(SaveLoadManagerTest, AQuickSavesInfoIsWrittenByteForByte)
{
    SaveInfo_v1 info;
    info.saveVersion = SaveLoadManager::latestSaveVersion;
    info.saveName = SaveLoadManager::quickSaveName;
    info.characterName = "Aldric";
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

TEST_F(SaveLoadManagerTest, TheListingTakesNumberedFoldersWithSaveInfoInAscendingKeys)
{
    MakeSave("SAVE3", "Aldric", "third", 30);
    MakeSave("SAVE0", "Aldric", "first", 10);
    MakeSave("SAVE1", "Brenna", "second", 40);
    MakeSave("SAVEX", "Aldric", "letters");
    MakeSave("SAVE-2", "Aldric", "signed");
    MakeSave("SAVE99999999999", "Aldric", "too large");
    fs::create_directories(temp / "SAVE7"); // no save info
    fixtures::LogCapture log;
    manager->EnumerateSaves();

    EXPECT_EQ(manager->ListedKeys(), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(manager->CharacterNames(), (std::vector<std::string>{"Aldric", "Brenna"}));
    EXPECT_EQ(manager->GetCharacterSaveKeys("Aldric"), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(manager->FindSaveFolderByNames("Aldric", "third"), 3);
    EXPECT_EQ(manager->FindSaveFolderByNames("Brenna", "third"), -1);
    EXPECT_EQ(manager->FindMostRecentSave(), 1);
    EXPECT_EQ(manager->GetSaveFolder(5), fs::path());
    EXPECT_EQ(manager->GetSaveInfo(5).saveName, "");
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE2");
    EXPECT_TRUE(fs::is_directory(temp / "SAVE2"));
}

TEST_F(SaveLoadManagerTest, NewFoldersSkipListedKeysAndFoldersOnDisk)
{
    manager->EnumerateSaves();
    EXPECT_EQ(manager->CharacterCount(), 0);
    EXPECT_EQ(manager->FindMostRecentSave(), -1);
    MakeSave("SAVE1", "Aldric", "one");
    manager->EnumerateSaves();
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE0"); // SAVE1 alone
    // SAVE0 is on disk now (not listed: no save info), so the next is SAVE2.
    EXPECT_EQ(manager->CreateNewSavePath(), temp / "SAVE2");
}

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
    EXPECT_EQ(log.Count("Failed to read SaveInfo.txt in save folder"), 2);
    EXPECT_TRUE(log.Contains("deeper than 512 levels"));
}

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
    EXPECT_TRUE(manager->ListedKeys().empty());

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
    fs::remove(info);
    manager->Rename(0, "before");
    EXPECT_FALSE(fs::exists(info));
    manager->Rename(0, "after");
    EXPECT_EQ(SaveLoadManager::Deserialize<SaveInfo_v1>(Read(info)).saveName, "after");
    EXPECT_EQ(manager->GetSaveInfo(0).saveName, "after");
}

TEST_F(SaveLoadManagerTest, NamesFromOutsideNeverFormPaths)
{
    EXPECT_EQ(SaveLoadManager::GetModDataFilename("torches.dfmod"), "mod_torches.dfmod.txt");
    for (const char* bad : {"", "..", "../escape", "sub/file", "c:\\file", "a\\b"})
        EXPECT_THROW(SaveLoadManager::GetModDataFilename(bad), std::invalid_argument) << bad;
    EXPECT_EQ(manager->GetSavePath("../outside", false), temp / "outside");
}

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

} // namespace
} // namespace km
