/*
 * Kills a player through EntityDied and follows the death frame by frame. Hooks installed in
 * StartServices write the fade, the sound and the event into one journal, so their order can be
 * compared as well as their presence. The camera's local height shows the sinking, and the
 * StartGameBehaviour in the same scene shows when the title menu is requested and run. The cases
 * cover a death that runs to the title, one cleared halfway, the choice of sound, and a player
 * without a camera.
 */
#include "core/game/GameFixture.h"

#include "core/game/StartServices.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;

// A player 1.8 high with its camera at 0.9, dying in a scene with the start
// of a game; the fade, the sound and the title request go into a journal.
class PlayerDeathTest : public fixtures::GameFixture
{
protected:
    // The hooks capture this and live in StartServices, outside the fixture, which is why the
    // destructor resets them before the journal goes away.
    PlayerDeathTest()
    {
        StartServices::Reset();
        StartServices::FadeHUDToBlack = [this](float s) { journal.push_back(fmt::format("fade out {0}", s)); };
        StartServices::ClearFade = [this] { journal.push_back("fade cleared"); };
        StartServices::PlayUISound = [this](int32_t clip) { journal.push_back(fmt::format("sound {0}", clip)); };
        // Counted instead of journalled, so that calls repeated from frame to frame do not disturb
        // the exact journal comparisons.
        StartServices::CancelPlayerMovement = [this] { ++cancels; };
        deaths = PlayerDeath::OnPlayerDeath().Add([this](PlayerDeath*) { journal.push_back("OnPlayerDeath"); });
        SceneObject* player = Tagged("Player", "Player");
        player->AddComponent<CharacterController>()->SetHeight(1.8f);
        camera = Tagged("MainCamera", "MainCamera");
        // As a child of the player the camera has a local height, 0.9 at rest, that does not
        // depend on where the player stands.
        camera->transform().SetParent(&player->transform());
        camera->transform().SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
        death = player->AddComponent<PlayerDeath>();
        KorvanmereCore::Settings().SetCombatVoices(false);
        GameManager* manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        start = SceneObject::Create("StartGameBehaviour")->AddComponent<StartGameBehaviour>();
        Engine::RunFrame(0.02f);
        // Dying in a running game.
        manager->PauseGame(false);
        // Drops what the set-up wrote, so a test's journal begins with the death.
        journal.clear();
    }

    ~PlayerDeathTest() override { StartServices::Reset(); }

    float CameraHeight() const { return camera->transform().localPosition().y; }

    // Runs frames of `step` seconds until the title after death has run (at most `seconds`).
    void RunUntilTitle(float seconds, float step = 0.1f)
    {
        // The time limit ends the loop even if no title is ever requested; otherwise it stops
        // right after the frame in which the title ran.
        for (float t = 0.0f; t < seconds && start->LastStartMethod() != Methods::TitleMenuFromDeath; t += step)
            Engine::RunFrame(step);
    }

    std::vector<std::string> journal;
    int32_t cancels = 0;
    SceneObject* camera = nullptr;
    PlayerDeath* death = nullptr;
    StartGameBehaviour* start = nullptr;
    Connection deaths;
};

TEST_F(PlayerDeathTest, TheCameraSinksTheHUDFadesAndTheTitleFollowsOnce)
{
    // Fixed time is noted because the wait before the title is measured on that clock, not in
    // frames.
    const float diedAt = Time::fixedTime();
    death->EntityDied(Races::Vardan, Genders::Male);
    EXPECT_TRUE(death->DeathInProgress());
    EXPECT_TRUE(game.inputPaused);
    EXPECT_FALSE(GameManager::IsGamePaused());
    // Without combat voices every race cries the classic death sound.
    EXPECT_EQ(journal, (std::vector<std::string>{"fade out 2", "sound 405", "OnPlayerDeath"}));
    // Dying again while dying changes nothing.
    death->EntityDied(Races::Vardan, Genders::Male);
    // Still the three entries from the first call: no second fade, sound or event.
    EXPECT_EQ(journal.size(), 3u);

    Engine::RunFrame(0.2f);
    // The camera sinks 2.5 units a second: after 0.2 s it has gone from 0.9 to 0.4.
    EXPECT_NEAR(CameraHeight(), 0.9f - 2.5f * 0.2f, 1e-4f);
    EXPECT_GT(cancels, 0);
    // Sinks to -0.25 of the controller's height and stays there.
    Engine::RunFrame(0.2f);
    // At the same speed the camera passes -0.1 and would reach -0.6 in this frame, beyond the
    // limit of -0.25 * 1.8 = -0.45. The check below accepts an overshoot of the limit; what
    // matters is that the height no longer changes afterwards.
    Engine::RunFrame(0.2f);
    const float lowest = CameraHeight();
    EXPECT_LE(lowest, -0.45f);
    Engine::RunFrame(0.2f);
    EXPECT_FLOAT_EQ(CameraHeight(), lowest);

    RunUntilTitle(5.0f);
    // Asked for in the first frame more than 3 s of fixed time after the death.
    EXPECT_GT(Time::fixedTime() - diedAt, 3.0f);
    // Leaves room for one frame of 0.1 s past the 3 s, and a little more for the fixed steps.
    EXPECT_LE(Time::fixedTime() - diedAt, 3.15f);
    EXPECT_EQ(start->LastStartMethod(), Methods::TitleMenuFromDeath);
    EXPECT_FALSE(death->DeathInProgress());
    // The end of the death puts the camera back at its starting height, ready for the next game.
    EXPECT_FLOAT_EQ(CameraHeight(), 0.9f);
    // Once: nothing more is asked for.
    for (int32_t i = 0; i < 10; ++i)
        Engine::RunFrame(0.1f);
    EXPECT_EQ(game.posted, std::vector<std::string>{"kmuiInitGameFromDeath"});
    EXPECT_EQ(start->StartMethod, Methods::DoNothing);
}

TEST_F(PlayerDeathTest, ALoadClearsARunningDeathAndNoTitleFollows)
{
    death->EntityDied(Races::Zizaru, Genders::Female);
    // One second in, well before the 3 s at which the title would be requested.
    for (int32_t i = 0; i < 10; ++i)
        Engine::RunFrame(0.1f);
    death->ClearDeathAnimation();
    EXPECT_FALSE(death->DeathInProgress());
    EXPECT_FALSE(game.inputPaused);
    EXPECT_FLOAT_EQ(CameraHeight(), 0.9f);
    EXPECT_EQ(journal.back(), "fade cleared");
    // Another 4 s takes the clock past the moment the title was due.
    RunUntilTitle(4.0f);
    EXPECT_EQ(start->StartMethod, Methods::DoNothing);
}

TEST_F(PlayerDeathTest, CombatVoicesCryByRaceAndGender)
{
    // The sound depends on both race and gender; -1 is the answer for a race without a cry of its
    // own, such as Vampire or None.
    const struct
    {
        Races race;
        Genders gender;
        int32_t clip;
    } cases[] = {{Races::Felkar, Genders::Female, 424}, {Races::Sauren, Genders::Male, 42},
                 {Races::Zizaru, Genders::Male, 392},   {Races::WoodElf, Genders::Female, 60},
                 {Races::Vampire, Genders::Male, -1},   {Races::None, Genders::Female, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerDeath::GetRaceGenderPain3Sound(c.race, c.gender), c.clip);
    KorvanmereCore::Settings().SetCombatVoices(true);
    death->EntityDied(Races::Felkar, Genders::Female);
    // Entry 0 is the fade, so the sound is entry 1. It is the table's clip for this race and
    // gender, where the same death without combat voices would give 405.
    EXPECT_EQ(journal[1], "sound 424");
}

TEST_F(PlayerDeathTest, WithoutACameraTheDeathIsIgnored)
{
    Object::Destroy(camera);
    // Destroy takes effect with a frame, so one has to pass before the player counts as having no
    // camera.
    Engine::RunFrame(0.02f);
    death->EntityDied(Races::Vardan, Genders::Male);
    EXPECT_FALSE(death->DeathInProgress());
    // The death is refused before its first effect: no fade, no sound and no event.
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace km
