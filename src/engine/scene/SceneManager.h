#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <functional>

namespace km {

// The two scenes: 0 (start-up) and 1 (game). Loading a scene destroys every
// object not marked persistent and then runs the scene's builder, which the
// program registers. A load asked for during a frame takes effect at the end
// of that frame; outside a frame it takes effect at once.
class SceneManager
{
public:
    static constexpr int32_t SceneCount = 2;
    using Builder = std::function<void()>;

    static void RegisterScene(int32_t index, Builder builder);
    static void LoadScene(int32_t index);
    static int32_t activeSceneIndex();
    // True from a LoadScene call during a frame until the load happens.
    static bool loadPending();

    // Raised after a scene has been built, with its index.
    static Event<int32_t>& sceneLoaded();

    // Frame loop use: applies a load asked for during the frame.
    static void ApplyPendingLoad();
    // Forgets builders, a pending load and the handlers (used between tests).
    static void Reset();
};

} // namespace km
