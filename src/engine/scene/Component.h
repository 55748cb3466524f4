#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class SceneObject;
class Transform;
struct GuiEvent;

// Base of everything attached to a scene object. The engine calls the
// lifecycle methods: Awake when added; OnEnable / OnDisable as the component
// becomes active and enabled or stops being so; Start once before its first
// Update (or FixedUpdate); Update, LateUpdate and FixedUpdate each frame or
// fixed step while active and enabled; OnDrawGui in the drawing pass (once
// per GUI event, see GuiPass);
// OnDestroy when destroyed. An exception thrown from any of them is logged
// and the frame goes on.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> AllInDescendants(bool includeInactive = false) const;

    // A copy of this component for SceneObject::Clone, attached to nothing
    // yet; nullptr (the default) for a component that cannot be copied. A
    // copyable component overrides it as
    //     std::unique_ptr<Component> Clone() const override { return std::make_unique<Door>(*this); }
    // Its copy constructor copies the fields as they are (a reference to
    // another object still refers to that object); the copy has an identity
    // of its own and begins its life (Awake, OnEnable, Start) when attached.
    virtual std::unique_ptr<Component> Clone() const;

    // Starts a routine owned by this component: it runs at once up to its
    // first wait and stops when stopped, when this component or its object
    // is destroyed, or when the object is deactivated. Refused (with an
    // error) on an inactive object.
    RunningRoutine StartRoutine(Routine routine);
    void StopRoutine(RunningRoutine routine);
    void StopAllRoutines();
    // Calls `action` once after `delaySeconds` of scaled time (a routine of this component).
    RunningRoutine Invoke(std::function<void()> action, float delaySeconds);
    // Calls `action` after `delaySeconds`, then every `repeatSeconds`.
    RunningRoutine InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds);

    // Accepts a named message sent with SceneObject::SendMessage; returns
    // true when the message was handled.
    virtual bool ReceiveMessage(const std::string& message, const std::any& argument);
    void SendMessage(const std::string& message, const std::any& argument = {});

protected:
    // Copies the enabled flag; owner and lifecycle start afresh.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // The drawing pass: called once per GUI event of the frame (input
    // events, layout, then repaint; Gui::currentEvent() is the same event).
    // By default the repaint calls OnDrawGui().
    virtual void OnDrawGui(const GuiEvent& event);
    // For components that only draw: called in the repaint event.
    virtual void OnDrawGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneRegistry;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool enableDelivered_ = false; // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyFinished_ = false;
    int32_t updateOrder_ = 0; // UpdateOrder of the type, as last sorted
};

} // namespace km

#include "engine/scene/SceneObject.h"
