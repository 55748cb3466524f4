/*
 * Builds a player object with one chosen part left out and checks how its save component copes
 * when it wakes, saves and restores. MakePlayer assembles the scene, the test reads the log or
 * calls the component, and Clear removes everything before the next case. The player, its weapon
 * manager and the captured log are shared through the fixture, so each loop pass must end with
 * Clear.
 */
#include "SaveFixture.h"

#include "engine/render/Camera.h"
#include "fixtures/LogCapture.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/transport/TransportManager.h"
#include "player/weapons/WeaponManager.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "save/SerializableStateManager.h"
#include "save/components/SerializablePlayer.h"
#include "world/streaming/StreamingWorld.h"

#include <string>
#include <vector>

namespace km {
namespace {

// The player object put together as the game scene does, less the part a
// case leaves out, with its save component added last.
class SerializablePlayerTest : public fixtures::SaveFixture
{
protected:
    // The value names what MakePlayer leaves out, and None gives the complete player. World
    // differs from the rest: it is an object of its own, not a component of the player or its
    // camera.
    enum class Part
    {
        None,
        EnterExit,
        Camera,
        MouseLook,
        Motor,
        Entity,
        Weapons,
        Transport,
        World,
    };

    // WakeErrors reports only these messages. "StreamingWorld not found." is not among them and is
    // checked separately.
    static constexpr const char* wakeErrors[] = {
        "PlayerEnterExit not found.",       "Player Camera not found.", "PlayerMouseLook not found.",
        "PlayerMotor not found.",           "PlayerEntityBehaviour not found.",
        "WeaponManager not found.",         "TransportManager not found.",
    };

    // Expects no player or world left over from an earlier case. A leftover world would still be
    // found, and the World case would then test nothing.
    SerializablePlayer* MakePlayer(Part without)
    {
        if (without != Part::World && !SceneObject::FindObjectOfType<StreamingWorld>(true))
            SceneObject::Create("StreamingWorld")->AddComponent<StreamingWorld>();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        if (without != Part::EnterExit)
            player->AddComponent<PlayerEnterExit>();
        if (without != Part::Motor)
            player->AddComponent<PlayerMotor>();
        if (without != Part::Entity)
            player->AddComponent<KorvanmereEntityBehaviour>()->SetEntityType(EntityTypes::Player);
        // When this part is left out, weapons stays null, so tests that use the pointer can't run
        // the Weapons case.
        if (without != Part::Weapons)
            weapons = player->AddComponent<WeaponManager>();
        if (without != Part::Transport)
            player->AddComponent<TransportManager>();
        // The child object is created in every case. With Part::Camera it still carries a
        // PlayerMouseLook, yet that is reported missing too, since the search goes through the
        // camera.
        SceneObject* camera = SceneObject::Create("MainCamera", &player->transform());
        if (without != Part::Camera)
            camera->AddComponent<Camera>();
        if (without != Part::MouseLook)
            camera->AddComponent<PlayerMouseLook>();
        // The other parts must already be in place, because the component looks for them as it is
        // added. The tests read its errors straight afterwards without running a frame.
        return player->AddComponent<SerializablePlayer>();
    }

    // The wake's error messages, in order.
    std::vector<std::string> WakeErrors() const
    {
        std::vector<std::string> found;
        // The outer loop runs over the log, so the result keeps the order of logging. A matching
        // text of another severity gets a prefix and so fails the comparison.
        for (const fixtures::LogCapture::Entry& entry : log.Entries())
            for (const char* error : wakeErrors)
                if (entry.message == error)
                    found.push_back(entry.type == LogType::Error ? error : std::string("not an error: ") + error);
        return found;
    }

    // Gone with its world, for the next case.
    void Clear()
    {
        // Destroyed at once because no frame runs between cases, and the old player must be gone
        // before the next is built.
        Object::DestroyImmediate(player);
        if (StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>(true))
            Object::DestroyImmediate(&world->sceneObject());
        // The manager was destroyed along with the player, so the pointer would dangle.
        weapons = nullptr;
        log.Clear();
    }

    SceneObject* player = nullptr;
    WeaponManager* weapons = nullptr;
    fixtures::LogCapture log;
};

TEST_F(SerializablePlayerTest, EachMissingComponentIsAnErrorNamingItAndThePlayerIsRegisteredAllTheSame)
{
    const struct
    {
        Part without;
        std::vector<std::string> errors;
    } cases[] = {
        {Part::None, {}},
        {Part::EnterExit, {"PlayerEnterExit not found."}},
        // The mouse look is looked for on the camera.
        {Part::Camera, {"Player Camera not found.", "PlayerMouseLook not found."}},
        {Part::MouseLook, {"PlayerMouseLook not found."}},
        {Part::Motor, {"PlayerMotor not found."}},
        {Part::Entity, {"PlayerEntityBehaviour not found."}},
        {Part::Weapons, {"WeaponManager not found."}},
        {Part::Transport, {"TransportManager not found."}},
    };
    for (const auto& c : cases)
    {
        SerializablePlayer* component = MakePlayer(c.without);
        EXPECT_EQ(WakeErrors(), c.errors) << static_cast<int>(c.without);
        // An incomplete player is still registered, so a missing part doesn't hide it from the
        // state manager.
        EXPECT_EQ(SaveLoadManager::StateManager()->Player(), component) << static_cast<int>(c.without);
        Clear();
    }
}

TEST_F(SerializablePlayerTest, NoRecordWithoutTheEnterExitComponentOrTheStreamingWorld)
{
    SerializablePlayer* component = MakePlayer(Part::World);
    // Without a world there is no record at all, not a partly filled one, and the reason is
    // logged.
    EXPECT_FALSE(component->GetSaveData().has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "StreamingWorld not found."));

    // A world that comes later is found on the next use, and its offset
    // goes into the position record.
    SceneObject::Create("StreamingWorld")->AddComponent<StreamingWorld>()->OffsetWorldCompensation(
        Vector3(0.0f, 40.0f, 0.0f), false);
    // The same component is asked again. The earlier failed search must not be remembered, or the
    // record would still be missing.
    const std::optional<PlayerData_v1> saved = component->GetSaveData();
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(saved->playerPosition.has_value());
    EXPECT_EQ(saved->playerPosition->worldCompensation, Vector3(0.0f, 40.0f, 0.0f));
    Clear();

    component = MakePlayer(Part::EnterExit);
    EXPECT_FALSE(component->GetSaveData().has_value());
}

TEST_F(SerializablePlayerTest, RestoreDoesNothingWhileTheEnterExitTheWorldTheCameraOrTheMouseLookIsMissing)
{
    // A record without its character part: the restore that runs draws the
    // weapon and notes the missing part.
    PlayerData_v1 record;
    // Used as a probe: a restore that runs has to draw the weapon, which shows in Sheathed.
    record.weaponDrawn = true;
    const struct
    {
        Part without;
        bool restored;
    } cases[] = {
        {Part::None, true},       {Part::EnterExit, false}, {Part::World, false},
        {Part::Camera, false},    {Part::MouseLook, false},
        // The parts the restore can do without.
        {Part::Motor, true},      {Part::Transport, true},
    };
    for (const auto& c : cases)
    {
        SerializablePlayer* component = MakePlayer(c.without);
        // Start from the opposite of what the record asks for. Sheathed turns false if the restore
        // ran and stays true if it was skipped.
        weapons->Sheathed = true;
        component->RestoreSaveData(record);
        EXPECT_EQ(weapons->Sheathed, !c.restored) << static_cast<int>(c.without);
        // The missing character part is noted only by a restore that gets past its checks. A
        // skipped one leaves the list empty.
        EXPECT_EQ(component->MissingRecordParts(),
                  c.restored ? std::vector<std::string>{"playerEntity"} : std::vector<std::string>{})
            << static_cast<int>(c.without);
        Clear();
    }
}

} // namespace
} // namespace km
