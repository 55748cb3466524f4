#include "player/motor/MotorContext.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "scene/GameRulesServices.h"

namespace km {

IPlayerEntity* MotorContext::Entity() { return GameRulesServices::Player(); }

bool MotorContext::IsPlayerInside() { return GameServices::Place().inside; }

SceneObject* MotorContext::MainCameraObject() { return SceneObject::FindWithTag("MainCamera"); }

bool MotorContext::IsGamePaused() { return GameManager::IsGamePaused(); }

} // namespace km
