/*
 * Starts the game scene and examines the player object it builds, first standing still and then
 * moving. The first test needs only StartGame, since it looks at components, the link between two
 * of them and console replies. The second needs Arrive(), because it rides and then walks by key
 * input over many frames, and it judges the steps by the audio events recorded meanwhile.
 */
#include "GameSceneFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/HangingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "player/motor/PlayerMotor.h"
#include "player/transport/TransportManager.h"
#include "sound/KorvanmereAudioSource.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Climbing, rappelling, hanging, the transport and the footsteps as the
// game puts them on the player, on the demo data.
class ClimbingAndTransportWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(ClimbingAndTransportWiringTest, ThePlayerCarriesThemAndTheConsoleAnswers)
{
    ASSERT_TRUE(StartGame(1));
    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<ClimbingMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<RappelMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<HangingMotor>(), nullptr);
    EXPECT_NE(player->GetComponent<TransportManager>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerFootsteps>(), nullptr);
    auto* sounds = player->GetComponent<KorvanmereAudioSource>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(sounds->AudioSource(), nullptr);
    // Compares pointers: the motor must use the very component that sits on the player, not
    // another instance.
    EXPECT_EQ(player->GetComponent<PlayerMotor>()->ClimbingMotor(), player->GetComponent<ClimbingMotor>());
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("tpc", {}), "Perfect climbing is now on");
    // The value 2 is the first one past the accepted 0 and 1, so the reply shows that the argument
    // is checked as well as that the command is registered.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("debug_climb", {"2"}),
              "Invalid argument '2': expected '0' or '1'");
}

TEST_F(ClimbingAndTransportWiringTest, OnHorsebackTheDemoPictureShowsAndOnFootStepsSound)
{
    ASSERT_TRUE(Arrive());
    SceneObject* player = Find("Player");
    auto* transport = player->GetComponent<TransportManager>();
    auto* footsteps = player->GetComponent<PlayerFootsteps>();
    transport->SetTransportMode(TransportModes::Horse);
    ASSERT_NE(transport->RidingTexture(), nullptr);
    EXPECT_EQ(transport->RidingTexture()->width(), 320);
    EXPECT_EQ(transport->RidingTexture()->height(), 80);
    EXPECT_TRUE(player->GetComponent<PlayerMotor>()->IsRiding());
    // Back on foot before the walk, so the sounds checked below belong to walking and not to the
    // horse.
    transport->SetTransportMode(TransportModes::Foot);

    // Walking the street: steps of an outdoor pair (grass, snow or a path's stone).
    AudioEventLog::Clear();
    // The key counts as held until its release is reported, so the 240 frames make one unbroken
    // walk.
    Input::ReportKey(KeyCode::W, true);
    for (int32_t i = 0; i < 240; ++i)
        Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::W, false);
    // Read after the walk, and three sounds are accepted because the ground the player ends on
    // decides which pair is in use.
    const int32_t first = footsteps->CurrentFootstepSound1();
    EXPECT_TRUE(first == 310 || first == 311 || first == 309) << first;
    // Other sources may play one-shots during the walk too, so only entries with the ID of the
    // footsteps' own source are counted.
    const int32_t stepSource = footsteps->CustomAudioSource()->GetInstanceID();
    int32_t steps = 0;
    for (const AudioEventLog::Entry& entry : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
        steps += entry.source == stepSource ? 1 : 0;
    EXPECT_GE(steps, 1);
    EXPECT_FALSE(log.Contains(LogType::Error, "Climbing"));
    EXPECT_FALSE(log.Contains(LogType::Error, "Transport"));
    EXPECT_FALSE(log.Contains(LogType::Error, "Footsteps"));
}

} // namespace
} // namespace km
