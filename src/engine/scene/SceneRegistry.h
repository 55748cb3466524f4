#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace km {

class Component;
struct GuiEvent;
class Object;
class SceneObject;
class Transform;

// Owns every scene object and drives the components through the frame:
// the engine's frame loop calls the passes in order. Game code uses
// SceneObject, Component and SceneManager instead.
class SceneRegistry
{
public:
    static SceneRegistry& Get();

    // --- frame passes, in frame order ---
    void BeginFrame();
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Fills `out` (cleared first; its capacity is kept, so the GUI pass
    // allocates nothing per frame) with the components whose OnDrawGui runs
    // now (started, enabled, not destroyed), in creation order.
    void DrawGuiComponents(std::vector<Component*>& out) const;
    // OnDrawGui(event) of a component of that list, unless it has been
    // destroyed or disabled since; false when it was not called.
    bool InvokeDrawGui(Component& component, const GuiEvent& event);
    // Frees what was destroyed during the frame and applies a requested scene load.
    void EndFrame();
    void NotifyApplicationQuit();
    bool inFrame() const { return inFrame_; }

    // --- objects ---
    SceneObject* CreateObject(std::string name, Transform* parent);
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }
    size_t ObjectCount() const;

    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    // Destroys every object not marked persistent (a scene load).
    void DestroySceneObjects();

    // --- scenes ---
    int32_t activeSceneIndex() const { return activeScene_; }
    void SetActiveSceneIndex(int32_t index) { activeScene_ = index; }

    // Destroys everything at once (used between tests and at shutdown).
    void Reset();

    // --- called by SceneObject, Component and Transform ---
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    // Attaches the components of a copy together: every one is on its object
    // before the first Awake runs (SceneObject::Clone).
    void AttachAll(std::vector<std::pair<SceneObject*, std::unique_ptr<Component>>> components);
    void SetActive(SceneObject& object, bool active);
    void HierarchyChanged(SceneObject& object);
    void SetEnabled(Component& component, bool enabled);

private:
    struct DelayedDestroy
    {
        Handle<Object> object;
        double time;
    };

    void RefreshActive(SceneObject& object);
    void RefreshEnabled(Component& component);
    void MarkDestroyed(SceneObject& object);
    void MarkDestroyed(Component& component);
    void FinishDestroy(Component& component);
    void FinishDestroy(SceneObject& object);
    void FinishPendingDestroys();
    void FreeDestroyed();
    void RunDelayedDestroys();
    void ForEachRunnable(void (Component::*method)());
    void ForEachRunnableInUpdateOrder(void (Component::*method)());
    void RefreshUpdateOrder();
    void Invoke(Component& component, void (Component::*method)());

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // components_ sorted by UpdateOrder (stable, so ties keep creation
    // order); components added since the last pass wait in unordered_.
    std::vector<Component*> ordered_;
    std::vector<Component*> unordered_;
    uint64_t orderVersion_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<DelayedDestroy> delayed_;
    bool inFrame_ = false;
    bool anyToFree_ = false;
    int32_t callDepth_ = 0; // component calls on the stack
    int32_t activeScene_ = 0;
};

} // namespace km
