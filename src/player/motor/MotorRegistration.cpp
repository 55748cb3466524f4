/*
 * Builds the player's set of motors and connects it to subsystems that do not know the motor
 * classes. AddMotors puts the components on the object; RegisterWithGame fills the hooks with
 * small functions that find a motor and pass the call on. The hooks store no motor pointer: they
 * search by tag at call time or use the object or manager they are given. The two functions
 * therefore do not depend on each other's order, and a replaced player is picked up by itself.
 */
#include "player/motor/MotorRegistration.h"

#include "core/game/GameManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/HangingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/PlayerCollision.h"
#include "player/motor/PlayerCrush.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerHealth.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "player/transport/TransportManager.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

namespace {

// The component on the player's object (tagged "Player"); null without.
template <class T>
T* OnPlayer()
{
    // Searched anew on each call, so the result is never a pointer to an earlier player; callers
    // must still test for null, since the player or the component may be absent.
    SceneObject* player = SceneObject::FindWithTag("Player");
    return player ? player->GetComponent<T>() : nullptr;
}

} // namespace

void MotorRegistration::AddMotors(SceneObject& player)
{
    // The motors find each other with GetComponent and go without what they do not find, so the
    // set belongs together: PlayerCrush, for example, does nothing unless the motor, height
    // changer, move scanner and controller are all there.
    player.AddComponent<PlayerMotor>();
    player.AddComponent<PlayerSpeedChanger>();
    player.AddComponent<PlayerHeightChanger>();
    player.AddComponent<AcrobatMotor>();
    player.AddComponent<PlayerHealth>();
    player.AddComponent<FrictionMotor>();
    player.AddComponent<PlayerGroundMotor>();
    player.AddComponent<LevitateMotor>();
    player.AddComponent<PlayerMoveScanner>();
    player.AddComponent<PlayerCrush>();
    player.AddComponent<PlayerCollision>();
    player.AddComponent<RappelMotor>();
    player.AddComponent<ClimbingMotor>();
    player.AddComponent<HangingMotor>();
    player.AddComponent<TransportManager>();
    player.AddComponent<PlayerFootsteps>();
}

void MotorRegistration::RegisterWithGame()
{
    // This and the other tag-based hooks do nothing while there is no player, so they can be
    // called before one has been created.
    StreamingWorldServices::ClearFallingDamage = [] {
        if (AcrobatMotor* acrobat = OnPlayer<AcrobatMotor>())
            acrobat->ClearFallingDamage();
    };
    StreamingWorldServices::AdjustFallStart = [](float offsetY) {
        if (AcrobatMotor* acrobat = OnPlayer<AcrobatMotor>())
            acrobat->AdjustFallStart(offsetY);
    };
    StreamingWorldServices::ClearActivePlatform = [] {
        if (PlayerGroundMotor* ground = OnPlayer<PlayerGroundMotor>())
            ground->ClearActivePlatform();
    };
    // Reports on the object passed in, not on the tagged player, and answers only whether each
    // motor is present, so the caller needs none of the motor types.
    StreamingWorldServices::FindPlayerMotors = [](SceneObject& player) {
        StreamingWorldServices::PlayerMotors motors;
        motors.playerMotor = player.GetComponent<PlayerMotor>() != nullptr;
        motors.acrobatMotor = player.GetComponent<AcrobatMotor>() != nullptr;
        motors.groundMotor = player.GetComponent<PlayerGroundMotor>() != nullptr;
        return motors;
    };
    ActionServices::FreezeMotor = [](float seconds) {
        if (PlayerMotor* motor = OnPlayer<PlayerMotor>())
            motor->SetFreezeMotor(seconds);
    };
    DungeonServices::FixStanding = [](float extraHeight, float extraDistance) {
        if (PlayerMotor* motor = OnPlayer<PlayerMotor>())
            motor->FixStanding(extraHeight, extraDistance);
    };
    // The motor is returned as its IGroundMotor base, and as null for an object without a
    // PlayerMotor, so the caller has to check.
    ActorServices::PlayerMotorOf = [](SceneObject& player) -> IGroundMotor* {
        return player.GetComponent<PlayerMotor>();
    };

    using Property = GameManager::Property;
    // Each reader asks the manager it is given at the moment of reading, so no motor has to exist
    // when the readers are registered.
    GameManager::RegisterPropertyReader(Property::PlayerMotor, [](GameManager& m) { return m.PlayerMotor(); });
    GameManager::RegisterPropertyReader(Property::SpeedChanger, [](GameManager& m) { return m.SpeedChanger(); });
    GameManager::RegisterPropertyReader(Property::AcrobatMotor, [](GameManager& m) { return m.AcrobatMotor(); });
    GameManager::RegisterPropertyReader(Property::FrictionMotor, [](GameManager& m) { return m.FrictionMotor(); });
    GameManager::RegisterPropertyReader(Property::PlayerHealth, [](GameManager& m) { return m.PlayerHealth(); });
    GameManager::RegisterPropertyReader(Property::PlayerController,
                                        [](GameManager& m) { return m.PlayerController(); });
}

} // namespace km
