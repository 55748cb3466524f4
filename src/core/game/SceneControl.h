#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class SceneObject;

// The component of the start-up scene (scene 0): on its first frame it loads
// the game scene (scene 1) when the classic data folder is valid, the setup
// wizard is not asked for at start and no key is held; otherwise it shows its
// sky and asks the interface for the setup wizard. It also says which of the
// two scenes is active.
class SceneControl : public Component
{
public:
    static constexpr int32_t StartupSceneIndex = 0;
    static constexpr int32_t GameSceneIndex = 1;
    static constexpr const char* setupWizardMessage = "kmuiSetupGameWizard";

    // A sky shown behind the setup wizard; may be absent.
    Handle<SceneObject> defaultSky;

    // The active scene's index; each call logs it.
    static int32_t GetCurrentSceneIndex();
    static bool StartupSceneLoaded();
    static bool GameSceneLoaded();

protected:
    void Start() override;
};

} // namespace km
