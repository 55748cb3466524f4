#pragma once

#include "core/content/ContentRootFixture.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/PlayerServices.h"
#include "player/PointerCaptureManager.h"
#include "player/TouchscreenInputManager.h"

#include <filesystem>
#include <string>

namespace km::fixtures {

// A temporary persistent folder with the settings, and every static of the
// input manager, its seams, the touch layer and the game manager reset
// before and after. Input is injected through Input's Report calls and the
// frame clock is driven by hand.
class PlayerInputFixture : public ContentRootFixture
{
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    PlayerInputFixture() { ResetPlayer(); }
    ~PlayerInputFixture() override
    {
        ResetPlayer();
        AtomicFile::SetStageHook({});
    }

    static void ResetPlayer()
    {
        Engine::Reset();
        KeyBindings::ResetStatics();
        PlayerServices::Reset();
        TouchscreenInputManager::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
        PointerCaptureManager::ResetStatics();
    }

    std::filesystem::path KeyBindsPath() const { return Persistent() / "KeyBinds.txt"; }

    // An input manager that has run its start: the bindings loaded (from the
    // file, when one was written before) and saved.
    InputManager* StartInput(bool acceleration = false)
    {
        KorvanmereCore::Settings().SetMovementAcceleration(acceleration);
        InputManager* input = SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        Frame();
        return input;
    }

    static void Frame(float seconds = FrameTime) { Engine::RunFrame(seconds); }
    static void Hold(KeyCode key) { Input::ReportKey(key, true); }
    static void Release(KeyCode key) { Input::ReportKey(key, false); }
};

} // namespace km::fixtures
