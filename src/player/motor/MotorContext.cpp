/*
 * Gives the motors one place to ask about the player, the camera, the pause and the HUD,
 * forwarding each question to the service that knows. Apart from the two ray masks nothing is
 * kept, so each call sees the present state.
 */
#include "player/motor/MotorContext.h"

#include "core/content/ContentServices.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "scene/GameRulesServices.h"
#include "utility/KMCLayerMasks.h"
#include "utility/LayerMask.h"

namespace km {

IPlayerEntity* MotorContext::Entity() { return GameRulesServices::Player(); }

bool MotorContext::IsPlayerInside() { return GameServices::Place().inside; }

SceneObject* MotorContext::MainCameraObject() { return SceneObject::FindWithTag("MainCamera"); }

bool MotorContext::IsGamePaused() { return GameManager::IsGamePaused(); }

void MotorContext::ShowLocalizedHUDText(std::string_view key) { ShowHUDText(ContentServices::LocalizedText(key)); }

void MotorContext::ShowHUDText(const std::string& text)
{
    // The log line comes before the hook test, so the text is recorded even when no HUD takes it.
    Log::Message("HUD: " + text);
    if (GameServices::AddHUDText)
        GameServices::AddHUDText(text);
}

uint32_t MotorContext::CorporealMask()
{
    // Computed on the first call and kept for the whole run, so the layers must be set up before
    // then.
    static const uint32_t mask = KMCLayerMasks::CorporealMaskWithPlayerExcluded();
    return mask;
}

uint32_t MotorContext::DefaultMask()
{
    static const uint32_t mask = Physics::DefaultRaycastLayers & ~LayerMask::GetMask({"Player"});
    return mask;
}

} // namespace km
