/*
 * Switches scenes by clearing the registry and running a registered builder. LoadScene loads at
 * once outside a frame; during one it stores the index, which SceneRegistry::EndFrame picks up
 * through ApplyPendingLoad. The builders and the stored index share one static state.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/scene/SceneRegistry.h"

#include <array>
#include <optional>
#include <string>

namespace km {

namespace {

struct SceneState
{
    std::array<SceneManager::Builder, SceneManager::SceneCount> builders;
    std::optional<int32_t> pending;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

// Old objects go first, while the old index is still set, so their OnDestroy runs under the scene
// they belonged to. The new index is set before the builder runs, because CreateObject stamps it
// on new objects. Without a builder nothing is built, and sceneLoaded is raised all the same.
void Load(int32_t index)
{
    auto& registry = SceneRegistry::Get();
    registry.DestroySceneObjects();
    registry.SetActiveSceneIndex(index);
    if (const auto& builder = State().builders[static_cast<size_t>(index)])
        CallGuarded(builder);
    CallGuarded([&] { SceneManager::sceneLoaded().Raise(index); });
}

} // namespace

void SceneManager::RegisterScene(int32_t index, Builder builder)
{
    if (index < 0 || index >= SceneCount)
    {
        Log::Error("There is no scene " + std::to_string(index));
        return;
    }
    State().builders[static_cast<size_t>(index)] = std::move(builder);
}

void SceneManager::LoadScene(int32_t index)
{
    if (index < 0 || index >= SceneCount)
    {
        Log::Error("Cannot load scene " + std::to_string(index) + ": there are scenes 0 to " +
                   std::to_string(SceneCount - 1));
        return;
    }
    // One slot holds the request, so after LoadScene(0) and then LoadScene(1) in the same frame,
    // just scene 1 is loaded.
    if (SceneRegistry::Get().inFrame())
        State().pending = index;
    else
        Load(index);
}

int32_t SceneManager::activeSceneIndex() { return SceneRegistry::Get().activeSceneIndex(); }

bool SceneManager::loadPending() { return State().pending.has_value(); }

Event<int32_t>& SceneManager::sceneLoaded()
{
    static Event<int32_t> event;
    return event;
}

void SceneManager::ApplyPendingLoad()
{
    auto& state = State();
    if (!state.pending)
        return;
    const int32_t index = *state.pending;
    state.pending.reset();
    Load(index);
}

void SceneManager::Reset()
{
    auto& state = State();
    state.builders = {};
    state.pending.reset();
    sceneLoaded().Clear();
}

} // namespace km
