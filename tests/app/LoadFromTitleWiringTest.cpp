#include "TransitionsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/WeatherManager.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;

// A save made in Harrowgate loaded back from outside a running game: from
// the title's Load, from the start the command line asks for (--start
// load:N) and from the title the death screen leads to.
class LoadFromTitleWiringTest : public fixtures::TransitionsFixture
{
protected:
    // What the save holds of the game.
    struct Saved
    {
        Vector3 position;
        int32_t gold = 0;
        int32_t items = 0;
        uint64_t clock = 0;
        WeatherType weather = WeatherType::Sunny;
    };

    static SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }
    static StartGameBehaviour* Start() { return GameManager::Instance()->StartGameBehaviour(); }
    static uint64_t Clock() { return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(); }
    static PlayerWeather* Weather() { return SceneObject::FindObjectOfType<WeatherManager>()->PlayerWeather.Get(); }

    Saved Now() const
    {
        PlayerEntity* entity = PlayerEntity::Current();
        return {player->transform().position(), entity->GoldPieces(), entity->Items().Count(), Clock(),
                Weather()->WeatherType};
    }

    // A quick save of the game as it stands, written whole.
    Saved QuickSave()
    {
        int32_t saves = 0;
        const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
        const Saved saved = Now();
        GameServices::QuickSave(false);
        fixtures::RunFramesUntil([&] { return saves > 0; });
        EXPECT_EQ(saves, 1);
        return saved;
    }

    // The game moves on from the save: elsewhere, richer, later, in a storm,
    // with one item fewer.
    void MoveOn(const Saved& saved)
    {
        PlayerEntity* entity = PlayerEntity::Current();
        player->transform().SetPosition(saved.position + Vector3(40.0f, 0.0f, 25.0f));
        entity->SetGoldPieces(saved.gold + 500);
        KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(5 * 3600);
        Weather()->WeatherType = WeatherType::Thunder;
        ItemCollection& items = entity->Items();
        if (items.Count() > 0)
            items.RemoveItem(dynamic_cast<const KorvanmereCoreItem*>(items.Items().front().get()));
    }

    // The start asked for, then frames until the title stands (at most five seconds).
    std::shared_ptr<KorvanmereStartWindow> ToTheTitle(Methods method)
    {
        Start()->StartMethod = method;
        for (int32_t i = 0; i < 300 && !TopAs<KorvanmereStartWindow>(); ++i)
            Frames(1);
        Frames(2);
        return TopAs<KorvanmereStartWindow>();
    }

    // The title's Load, the save first in the list, then Go.
    void LoadFromTheTitlesWindow(const std::shared_ptr<KorvanmereStartWindow>& title)
    {
        ASSERT_NE(title, nullptr);
        title->LoadGameButton()->TriggerMouseClick();
        Frames(3);
        const auto window = TopAs<KorvanmereCoreSaveGameWindow>();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->Mode(), KorvanmereCoreSaveGameWindow::Modes::LoadGame);
        ASSERT_GE(window->SavesList()->Count(), 1);
        EXPECT_EQ(window->SavesList()->SelectedItem(), "QuickSave");
        window->GoButton()->TriggerMouseClick();
        Frames(1);
    }

    // Frames until the load has run and the player stands again.
    bool RunUntilLoaded(int32_t& loads)
    {
        fixtures::RunFramesUntil([&] { return loads > 0 && !Manager()->LoadInProgress(); });
        return loads > 0 && !Manager()->LoadInProgress();
    }
};

TEST_F(LoadFromTitleWiringTest, EachWayInFromOutsideTheGameBringsTheSavedGameBack)
{
    ASSERT_TRUE(Arrive());
    SaveLoadManager::SetLocalClock([] { return 639000000000000000LL; });
    const Saved saved = QuickSave();
    int32_t loads = 0;
    uint64_t clockAtLoad = 0;
    const Connection onLoad = SaveLoadManager::OnLoad().Add([&](const SaveData_v1&) {
        ++loads;
        clockAtLoad = Clock();
    });

    struct Way
    {
        const char* name;
        Methods title; // DoNothing: no title, the start loads at once
    };
    for (const Way& way : {Way{"the title's Load", Methods::TitleMenu},
                           Way{"--start load:0", Methods::DoNothing},
                           Way{"the death screen's title", Methods::TitleMenuFromDeath}})
    {
        SCOPED_TRACE(way.name);
        MoveOn(saved);
        loads = 0;
        if (way.title == Methods::DoNothing)
        {
            // As the command line asks for it: the save of that index.
            Start()->SaveIndex = Manager()->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave");
            Start()->StartMethod = Methods::LoadKorvanmereCoreSave;
            Frames(1);
        }
        else
        {
            const std::shared_ptr<KorvanmereStartWindow> title = ToTheTitle(way.title);
            LoadFromTheTitlesWindow(title);
        }
        ASSERT_TRUE(RunUntilLoaded(loads));
        Frames(30);

        EXPECT_FALSE(log.Contains("could not find StreamingWorld"));
        EXPECT_FALSE(log.Contains("Could not load save"));
        EXPECT_FALSE(GameManager::IsGamePaused()) << "the game runs again";
        EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD()) << "the title is gone";
        const Saved now = Now();
        EXPECT_NEAR(now.position.x, saved.position.x, 0.05f);
        EXPECT_NEAR(now.position.z, saved.position.z, 0.05f);
        EXPECT_EQ(now.gold, saved.gold);
        EXPECT_EQ(now.items, saved.items);
        EXPECT_EQ(clockAtLoad, saved.clock);
        EXPECT_EQ(now.weather, saved.weather);
    }
    SaveLoadManager::SetLocalClock({});
}

} // namespace
} // namespace km
