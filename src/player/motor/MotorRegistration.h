#pragma once

namespace km {

class SceneObject;

// Registers the player's motors with the subsystems below them: the
// streaming world's fall, platform and motor hooks, the action objects'
// motor freeze, the ladders' standing, the scene factory's ground motor and
// the game manager's readers of the motors and the controller.
struct MotorRegistration
{
    static void RegisterWithGame();
    // Adds the motors to the player's object, which already carries its
    // character controller: the motor, the speed and height changers, the
    // acrobat motor and the health, the friction and ground motors, the
    // levitate motor, the move scanner, the crush detector, the collision
    // forwarder, the rappel, climbing and hanging motors, the transport
    // manager and the footsteps (whose one-shots need the player's classic
    // sound source, added before).
    static void AddMotors(SceneObject& player);
};

} // namespace km
