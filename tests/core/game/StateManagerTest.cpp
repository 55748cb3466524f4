/*
 * Drives the machine through the events the game raises (menu, new game, load, death, window
 * changes) and checks the states it announces. Those events are reached without an instance, so
 * the tests raise them directly and whichever machine is listening reacts. The fixture records
 * each announced state in order, which lets a test catch an extra or repeated change as well as a
 * wrong one. Some tests build a bare machine, others go through a GameManager where pausing or
 * destruction matters.
 */
#include "core/game/GameFixture.h"

#include "engine/scene/SceneRegistry.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using S = StateManager::StateTypes;
using States = std::vector<S>;

class StateManagerTest : public fixtures::GameFixture
{
protected:
    // Both steps must come before a machine is built: its constructor picks Start or Setup from
    // the active scene index, and announces the choice at once.
    StateManagerTest()
    {
        SceneRegistry::Get().SetActiveSceneIndex(1);
        changes = StateManager::OnStateChange().Add([this](S state) { seen.push_back(state); });
    }

    void ShowWindows(int32_t aboveHUD)
    {
        // The HUD itself takes one entry, so 0 leaves a single window and 1 means one window over
        // the HUD.
        game.windows.assign(static_cast<size_t>(aboveHUD) + 1, TopWindowView{});
        GameServices::OnWindowChange().Raise();
    }

    States seen;
    Connection changes;
};

TEST_F(StateManagerTest, BeginsInStartInTheGameSceneAndInSetupInTheStartupScene)
{
    StateManager machine(S::None);
    EXPECT_EQ(seen, States{S::Start});
    EXPECT_EQ(machine.LastState(), S::None);
    EXPECT_FALSE(machine.GameInProgress());

    // Shown again, the title menu raises nothing.
    StartGameBehaviour::OnStartMenu().Raise(nullptr);
    EXPECT_FALSE(machine.ChangeState(S::Start));
    EXPECT_EQ(seen, States{S::Start});
    EXPECT_EQ(machine.LastState(), S::None);

    SceneRegistry::Get().SetActiveSceneIndex(0);
    StateManager setup(S::None);
    EXPECT_EQ(setup.CurrentState(), S::Setup);
}

TEST_F(StateManagerTest, WindowsDuringAGameGoToUIAndBack)
{
    GameManager* manager = SceneObject::Create("m")->AddComponent<GameManager>();
    StateManager& machine = *manager->StateManager();
    int32_t newGames = 0;
    bool inProgressAtFirstGame = true;
    Connection a = StateManager::OnStartNewGame().Add([&](StateManager&) { ++newGames; });
    // Reads the flag in the middle of the change. It ends up false only if the new-game event came
    // first (newGames is already 1) and the game counts as in progress only after Game is
    // announced.
    Connection b = StateManager::OnStateChange().Add([&](S state) {
        if (state == S::Game && newGames == 1)
            inProgressAtFirstGame = machine.GameInProgress();
    });

    // Title-menu windows leave the machine in Start.
    ShowWindows(1);
    EXPECT_EQ(machine.CurrentState(), S::Start);

    StartGameBehaviour::OnStartGame().Raise(nullptr);
    EXPECT_EQ(newGames, 1);
    EXPECT_FALSE(inProgressAtFirstGame);
    EXPECT_TRUE(machine.GameInProgress());

    seen.clear();
    ShowWindows(1);
    EXPECT_EQ(machine.CurrentState(), S::UI);
    EXPECT_EQ(machine.LastState(), S::Game);
    ShowWindows(2);
    EXPECT_EQ(seen, States{S::UI}) << "a second window raises nothing";
    ShowWindows(0);
    EXPECT_EQ(machine.CurrentState(), S::Game);
    EXPECT_EQ(machine.LastState(), S::UI);

    // Emptied while something else holds the game paused: None.
    ShowWindows(1);
    manager->PauseGame(true);
    ShowWindows(0);
    EXPECT_EQ(machine.CurrentState(), S::None);
}

TEST_F(StateManagerTest, LoadsDeathAndTheTitleMenu)
{
    StateManager machine(S::None);
    int32_t newGames = 0;
    Connection a = StateManager::OnStartNewGame().Add([&](StateManager& sender) {
        // The event hands over the machine that raised it.
        EXPECT_EQ(&sender, &machine);
        ++newGames;
    });
    GameServices::OnLoad().Raise();
    EXPECT_EQ(machine.CurrentState(), S::Game);
    EXPECT_EQ(newGames, 1);

    PlayerDeath::OnPlayerDeath().Raise(nullptr);
    EXPECT_EQ(machine.CurrentState(), S::Death);
    EXPECT_TRUE(machine.GameInProgress());
    StartGameBehaviour::OnStartMenu().Raise(nullptr);
    EXPECT_EQ(machine.CurrentState(), S::Start);
    EXPECT_FALSE(machine.GameInProgress());
    EXPECT_EQ(seen, (States{S::Start, S::Game, S::Death, S::Start}));
}

TEST_F(StateManagerTest, ADestroyedManagersMachineNoLongerAnswers)
{
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<GameManager>()->StateManager();
    Object::Destroy(first);
    // A frame passes before the second manager appears, so that destruction put off within a frame
    // is over by then.
    Engine::RunFrame(0.02f);

    GameManager* second = SceneObject::Create("second")->AddComponent<GameManager>();
    second->StateManager();
    seen.clear();
    StartGameBehaviour::OnStartGame().Raise(nullptr);
    // Exactly one Game is expected: a first machine still subscribed would announce a second one
    // to the same list.
    EXPECT_EQ(seen, States{S::Game});
}

} // namespace
} // namespace km
