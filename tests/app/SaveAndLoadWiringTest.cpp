#include "TransitionsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "player/motor/MotionServices.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "save/SaveFolderWriter.h"
#include "save/SaveLoadManager.h"
#include "save/SaveRegistration.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace km {
namespace {

namespace fs = std::filesystem;

// Quick save and quick load on the demo game, with the local clock fixed.
class SaveAndLoadWiringTest : public fixtures::TransitionsFixture
{
protected:
    static constexpr int64_t FixedTicks = 639000000000000000LL;

    SaveAndLoadWiringTest()
    {
        SaveRegistration::RegisterWithGame();
        SaveLoadManager::SetLocalClock([] { return FixedTicks; });
    }
    ~SaveAndLoadWiringTest() override
    {
        SaveLoadManager::SetLocalClock({});
        SaveFolderWriter::SetStageHook({});
    }

    SaveLoadManager* Manager() const { return SaveLoadManager::Instance(); }
    fs::path Save0() { return Manager()->CoreSavePath() / "SAVE0"; }

    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Runs frames until the load has finished (at most five seconds).
    bool RunUntilLoaded()
    {
        for (int32_t i = 0; i < 300 && Manager()->LoadInProgress(); ++i)
            Engine::RunFrame(FrameTime);
        return !Manager()->LoadInProgress();
    }

    static uint64_t Clock() { return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(); }
};

TEST_F(SaveAndLoadWiringTest, AQuickSaveIsWrittenAtTheEndOfTheNextFrameAndAQuickLoadBringsTheGameBack)
{
    ASSERT_TRUE(Arrive());
    ASSERT_NE(Manager(), nullptr);
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    std::vector<std::string> order;
    const Connection onStart = SaveLoadManager::OnStartLoad().Add([&](const SaveData_v1&) { order.push_back("start"); });
    uint64_t clockAtLoad = 0;
    const Connection onLoad = SaveLoadManager::OnLoad().Add([&](const SaveData_v1&) {
        order.push_back("load");
        clockAtLoad = Clock();
    });

    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);
    const Vector3 position = player->transform().position();
    const uint64_t clock = Clock();
    const int32_t gold = entity->GoldPieces();

    GameServices::QuickSave(false);
    EXPECT_FALSE(fs::exists(Save0() / "SaveData.txt")) << "nothing is written within the call";
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(fs::exists(Save0() / "SaveData.txt"));
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(fs::exists(Save0() / "SaveData.txt"));
    EXPECT_TRUE(fs::exists(Save0() / "SaveInfo.txt"));
    EXPECT_TRUE(fs::exists(Save0() / "Screenshot.jpg"));
    EXPECT_TRUE(fs::exists(Save0() / "bio.txt"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.Count("Could not save game"), 0);

    const SaveInfo_v1 info = Manager()->GetSaveInfo(0);
    EXPECT_EQ(info.saveName, "QuickSave");
    EXPECT_EQ(info.characterName, entity->Name());
    EXPECT_EQ(info.dateAndTime.realTime, FixedTicks);
    const SaveData_v1 data = SaveLoadManager::Deserialize<SaveData_v1>(ReadFile(Save0() / "SaveData.txt"));
    EXPECT_EQ(data.dateAndTime, info.dateAndTime) << "both files carry one date";
    EXPECT_TRUE(GameServices::HasQuickSave(entity->Name()));

    // The game moves on: 30 units away, two hours later, gold spent.
    player->transform().SetPosition(position + Vector3(30.0f, 0.0f, 0.0f));
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(2 * 3600);
    entity->SetGoldPieces(gold - 10);

    GameServices::QuickLoad();
    ASSERT_TRUE(Manager()->LoadInProgress());
    ASSERT_TRUE(RunUntilLoaded());
    Run(0.5f);

    EXPECT_NEAR(player->transform().position().x, position.x, 0.01f);
    EXPECT_NEAR(player->transform().position().z, position.z, 0.01f);
    EXPECT_EQ(clockAtLoad, clock);
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "load"}));
}

TEST_F(SaveAndLoadWiringTest, AFailedWriteKeepsTheOldSaveAndSaysSo)
{
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    Run(0.1f);
    const std::string before = ReadFile(Save0() / "SaveData.txt");
    ASSERT_FALSE(before.empty());

    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    SaveFolderWriter::SetStageHook([](SaveFolderWriter::Stage) {
        throw SaveWriteError("No space left on device", false);
    });
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(3600);
    GameServices::QuickSave(false);
    Run(0.1f);

    EXPECT_EQ(ReadFile(Save0() / "SaveData.txt"), before);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(log.Count("Could not save game: No space left on device"), 1);
}

TEST_F(SaveAndLoadWiringTest, ADamagedSaveIsRefusedBeforeAnythingIsReset)
{
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    Run(0.1f);
    const std::string text = ReadFile(Save0() / "SaveData.txt");
    ASSERT_FALSE(text.empty());

    PlayerEntity* entity = PlayerEntity::Current();
    const int32_t gold = entity->GoldPieces() + 5;
    entity->SetGoldPieces(gold);
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"null", "null"},
    };
    for (const auto& damaged : cases)
    {
        std::ofstream(Save0() / "SaveData.txt", std::ios::binary) << damaged.text;
        GameServices::QuickLoad();
        EXPECT_FALSE(Manager()->LoadInProgress()) << damaged.name;
        EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold) << damaged.name << ": nothing was reset";
    }
    EXPECT_EQ(log.Count("Could not load save 'QuickSave': SaveData.txt"), 2);

    // A quick save after it works.
    GameServices::QuickSave(false);
    Run(0.1f);
    EXPECT_NO_THROW(SaveLoadManager::Deserialize<SaveData_v1>(ReadFile(Save0() / "SaveData.txt")));
}

TEST_F(SaveAndLoadWiringTest, AQuickSaveWhileSavingIsPreventedWritesNothing)
{
    ASSERT_TRUE(Arrive());
    bool hanging = true;
    MotionServices::AddPreventSaveCondition([&] { return hanging; });
    ASSERT_TRUE(GameServices::IsSavingPrevented());
    GameServices::QuickSave(false);
    Run(0.1f);
    EXPECT_FALSE(fs::exists(Save0()));
    EXPECT_NE(dynamic_cast<KorvanmereMessageBox*>(KorvanmereUI::Instance()->UserInterfaceManager().TopWindow()),
              nullptr)
        << "the cannot-save box is up";

    hanging = false;
    EXPECT_FALSE(GameServices::IsSavingPrevented());
}

} // namespace
} // namespace km
