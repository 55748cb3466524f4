#pragma once

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"

namespace km::fixtures {

// Presses and releases the key bound to the action, running a frame of a
// sixtieth of a second with it down and one with it up.
inline void PressAction(InputManager::Actions action)
{
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(action));
    Input::ReportKey(key, true);
    Engine::RunFrame(1.0f / 60.0f);
    Input::ReportKey(key, false);
    Engine::RunFrame(1.0f / 60.0f);
}

// Stands the target `distance` straight ahead of the player (at the
// player's height, or at its own with `keepHeight`), turns the player's
// look to it and sets the swing mode to one attack per press of the Swing
// key. Answers where the target stands.
inline Vector3 StandBeforeTheWeapon(SceneObject& target, float distance, bool keepHeight)
{
    const Transform& player = GameManager::Instance()->PlayerObject()->transform();
    Vector3 ahead = player.forward();
    ahead.y = 0.0f;
    Vector3 at = player.position() + ahead.normalized() * distance;
    if (keepHeight)
        at.y = target.transform().position().y;
    target.transform().SetPosition(at);
    Physics::SyncTransforms();
    GameManager::Instance()->PlayerMouseLook()->SetFacing((at - Camera::main()->transform().position()).normalized());
    KorvanmereCore::Settings().SetWeaponSwingMode(1);
    return at;
}

} // namespace km::fixtures
