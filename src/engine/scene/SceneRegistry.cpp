/*
 * Owns the scene's objects and runs component callbacks in frame passes, from BeginFrame to
 * EndFrame. Attaching leads to Awake, then OnEnable, then a place in the Start queue; the passes
 * call components that have started and are enabled. Destruction has three stages: marking makes
 * an object count as gone and queues it, finishing runs OnDisable and OnDestroy, and freeing
 * releases the memory. Freeing waits while a callback is on the stack, tracked by callDepth_,
 * because running code may still use the raw pointers held in the lists.
 */
#include "engine/scene/SceneRegistry.h"

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

namespace {

// Start may add components and OnDestroy may destroy further objects; each
// round handles those. The bound only guards against a component that does
// so forever.
constexpr int32_t MaxRounds = 64;

} // namespace

SceneRegistry& SceneRegistry::Get()
{
    static SceneRegistry registry;
    return registry;
}

// callDepth_ is above zero while component code runs, which holds FreeDestroyed back. The
// decrement relies on CallGuarded containing exceptions; otherwise the depth would stay raised and
// nothing would be freed.
void SceneRegistry::Invoke(Component& component, void (Component::*method)())
{
    ++callDepth_;
    CallGuarded([&] { (component.*method)(); });
    --callDepth_;
}

// --- frame passes ------------------------------------------------------------------

void SceneRegistry::BeginFrame() { inFrame_ = true; }

void SceneRegistry::RunPendingStarts()
{
    for (int32_t round = 0; round < MaxRounds && !pendingStart_.empty(); ++round)
    {
        std::vector<Component*> starting;
        starting.swap(pendingStart_);
        for (Component* component : starting)
        {
            component->pendingStart_ = false;
            if (component->IsDestroyed() || component->started_ || !component->enableDelivered_)
                continue; // an inactive component is queued again when it is enabled
            // Set before the call, so that a component switched off and on inside its own Start is
            // not queued a second time.
            component->started_ = true;
            Invoke(*component, &Component::Start);
        }
    }
}

void SceneRegistry::ForEachRunnable(void (Component::*method)())
{
    // Components added during the pass are not called until they have started.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = components_[i];
        if (component->started_ && component->enableDelivered_ && !component->IsDestroyed())
            Invoke(*component, method);
    }
}

void SceneRegistry::RefreshUpdateOrder()
{
    const auto byOrder = [](const Component* a, const Component* b) { return a->updateOrder_ < b->updateOrder_; };
    // A changed version means any stored order may be stale, so everything is sorted afresh.
    // components_ already holds the newcomers, hence the clearing of unordered_.
    if (orderVersion_ != UpdateOrder::Version())
    {
        orderVersion_ = UpdateOrder::Version();
        for (Component* component : components_)
            component->updateOrder_ = UpdateOrder::Get(typeid(*component));
        ordered_ = components_;
        std::stable_sort(ordered_.begin(), ordered_.end(), byOrder);
        unordered_.clear();
        return;
    }
    if (unordered_.empty())
        return;
    // The newcomers were created after everything already sorted, so a
    // stable merge keeps creation order among equal orders.
    for (Component* component : unordered_)
        component->updateOrder_ = UpdateOrder::Get(typeid(*component));
    std::stable_sort(unordered_.begin(), unordered_.end(), byOrder);
    // Taken as an index before the insert, which may reallocate and invalidate iterators. Orders
    // 0, 0, 10 joined by newcomers 5 and 0 become 0, 0, 0, 5, 10, with the new 0 after the old
    // ones.
    const auto middle = static_cast<std::ptrdiff_t>(ordered_.size());
    ordered_.insert(ordered_.end(), unordered_.begin(), unordered_.end());
    unordered_.clear();
    std::inplace_merge(ordered_.begin(), ordered_.begin() + middle, ordered_.end(), byOrder);
}

void SceneRegistry::ForEachRunnableInUpdateOrder(void (Component::*method)())
{
    RefreshUpdateOrder();
    // Components added during the pass wait in unordered_ until the next one.
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = ordered_[i];
        // Tested just before the call, so a component disabled or destroyed earlier in the same
        // pass is skipped.
        if (component->started_ && component->enableDelivered_ && !component->IsDestroyed())
            Invoke(*component, method);
    }
}

void SceneRegistry::RunFixedUpdate() { ForEachRunnableInUpdateOrder(&Component::FixedUpdate); }
void SceneRegistry::RunUpdate() { ForEachRunnableInUpdateOrder(&Component::Update); }
void SceneRegistry::RunLateUpdate() { ForEachRunnableInUpdateOrder(&Component::LateUpdate); }
void SceneRegistry::DrawGuiComponents(std::vector<Component*>& out) const
{
    out.clear();
    for (Component* component : components_)
        if (component->started_ && component->enableDelivered_ && !component->IsDestroyed())
            out.push_back(component);
}

bool SceneRegistry::InvokeDrawGui(Component& component, const GuiEvent& event)
{
    // Checked again because a component drawn earlier may have disabled or destroyed this one
    // since the list was made.
    if (!component.started_ || !component.enableDelivered_ || component.IsDestroyed())
        return false;
    ++callDepth_;
    CallGuarded([&] { component.OnDrawGui(event); });
    --callDepth_;
    return true;
}

// Due delays join the pending queue before it is finished. inFrame_ falls after those callbacks,
// so a LoadScene made in OnDestroy is stored and then applied by the last line. The load itself
// runs outside the frame, which lets it free the old scene before the builder starts.
void SceneRegistry::EndFrame()
{
    RunDelayedDestroys();
    FinishPendingDestroys();
    inFrame_ = false;
    FreeDestroyed();
    SceneManager::ApplyPendingLoad();
}

void SceneRegistry::NotifyApplicationQuit()
{
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->IsDestroyed())
            Invoke(*components_[i], &Component::OnApplicationQuit);
}

// --- objects -----------------------------------------------------------------------

SceneObject* SceneRegistry::CreateObject(std::string name, Transform* parent)
{
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    raw->sceneIndex_ = activeScene_;
    objects_.push_back(std::move(object));
    if (parent)
        raw->transform_.SetParent(parent, false);
    return raw;
}

size_t SceneRegistry::ObjectCount() const
{
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& object) { return !object->IsDestroyed(); }));
}

void SceneRegistry::Attach(SceneObject& object, std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->owner_ = &object;
    // The object's vector owns the component; components_ and unordered_ keep raw pointers that
    // FreeDestroyed removes before the memory goes.
    object.components_.push_back(std::move(component));
    components_.push_back(raw);
    unordered_.push_back(raw);
    if (object.IsDestroyed())
    {
        // Added to an object already on its way out: it goes with the object.
        MarkDestroyed(*raw);
        return;
    }
    Invoke(*raw, &Component::Awake);
    RefreshEnabled(*raw);
}

void SceneRegistry::AttachAll(std::vector<std::pair<SceneObject*, std::unique_ptr<Component>>> components)
{
    // Attaching, waking and enabling are separate loops, so an Awake can find the components of
    // the whole batch, and this function enables none until the Awake loop is done.
    std::vector<Component*> attached;
    for (auto& [object, component] : components)
    {
        Component* raw = component.get();
        raw->owner_ = object;
        object->components_.push_back(std::move(component));
        components_.push_back(raw);
        // Sorted into the update passes with the other newcomers.
        unordered_.push_back(raw);
        attached.push_back(raw);
    }
    // An Awake may destroy the copy; the components it takes along are skipped.
    for (Component* component : attached)
        if (!component->IsDestroyed())
            Invoke(*component, &Component::Awake);
    for (Component* component : attached)
        if (!component->IsDestroyed())
            RefreshEnabled(*component);
}

void SceneRegistry::SetActive(SceneObject& object, bool active)
{
    if (object.activeSelf_ == active)
        return;
    object.activeSelf_ = active;
    RefreshActive(object);
}

void SceneRegistry::HierarchyChanged(SceneObject& object) { RefreshActive(object); }

void SceneRegistry::SetEnabled(Component& component, bool enabled)
{
    if (component.enabled_ == enabled)
        return;
    component.enabled_ = enabled;
    RefreshEnabled(component);
}

void SceneRegistry::RefreshActive(SceneObject& object)
{
    // The parent's stored result stands for all its ancestors, so it must be up to date; that is
    // why children are visited after this object's value is set. An unchanged result ends the
    // walk, since nothing below can change.
    const Transform* parent = object.transform_.parent();
    const bool active = object.activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    // By index and by copy: the callbacks may add components or re-parent children.
    for (size_t i = 0; i < object.components_.size(); ++i)
    {
        Component& component = *object.components_[i];
        // Deactivation stops the routines even of a disabled component, and does so before
        // OnDisable. SetEnabled(false) does not come through here, so it stops none itself.
        if (!active)
            RoutineScheduler::Get().StopAll(&component);
        RefreshEnabled(component);
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        RefreshActive(child->sceneObject());
}

void SceneRegistry::RefreshEnabled(Component& component)
{
    const bool wanted = !component.IsDestroyed() && component.enabled_ && component.owner_->activeInHierarchy_;
    if (wanted && !component.enableDelivered_)
    {
        // Set before the call: if OnEnable disables the component, the nested refresh finds the
        // flag and delivers the matching OnDisable. Set afterwards, that OnDisable would be lost.
        component.enableDelivered_ = true;
        Invoke(component, &Component::OnEnable);
        // Enabling twice before the first Start must not queue the component twice. An entry left
        // by a component since disabled is dropped by RunPendingStarts.
        if (!component.started_ && !component.pendingStart_)
        {
            component.pendingStart_ = true;
            pendingStart_.push_back(&component);
        }
    }
    else if (!wanted && component.enableDelivered_)
    {
        component.enableDelivered_ = false;
        Invoke(component, &Component::OnDisable);
    }
}

// --- destruction ---------------------------------------------------------------------

void SceneRegistry::Destroy(Object* object, float delaySeconds)
{
    if (!object || object->IsDestroyed())
        return;
    if (delaySeconds > 0.0f)
    {
        // The object stays alive until then, and the handle goes empty if it is destroyed sooner.
        // Asked for at time 10 with a delay of 2.5, the entry falls due at 12.5.
        delayed_.push_back({Handle<Object>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
        MarkDestroyed(*sceneObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        MarkDestroyed(*component);
}

void SceneRegistry::DestroyImmediate(Object* object)
{
    if (!object || object->IsDestroyed())
        return;
    // Marking appends to the queue, so entries from this position on belong to this call. With 3
    // already waiting, an object with two components and no children adds entries 3 to 5; these
    // are taken out and the queue shrinks back to 3.
    const size_t first = pendingDestroy_.size();
    Destroy(object, 0.0f);
    // Finish only what this call destroyed; earlier requests wait for the end of the frame.
    std::vector<Object*> mine(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(first), pendingDestroy_.end());
    pendingDestroy_.resize(first);
    for (Object* item : mine)
    {
        if (auto* sceneObject = dynamic_cast<SceneObject*>(item))
            FinishDestroy(*sceneObject);
        else
            FinishDestroy(*static_cast<Component*>(item));
    }
    // Outside a frame and any callback the memory goes now, so the caller's pointer is dead on
    // return. Inside a callback the object may be the very one whose method is running.
    if (!inFrame_ && callDepth_ == 0)
    {
        FinishPendingDestroys();
        FreeDestroyed();
    }
}

void SceneRegistry::MarkDestroyed(SceneObject& object)
{
    if (object.IsDestroyed())
        return;
    // The whole tree is marked before its OnDestroy callbacks run, so a callback sees all of it as
    // gone. The queue gets the object, then its components, then its children.
    object.MarkDestroyed();
    pendingDestroy_.push_back(&object);
    for (size_t i = 0; i < object.components_.size(); ++i)
        MarkDestroyed(*object.components_[i]);
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        MarkDestroyed(child->sceneObject());
}

void SceneRegistry::MarkDestroyed(Component& component)
{
    if (component.IsDestroyed())
        return;
    component.MarkDestroyed();
    pendingDestroy_.push_back(&component);
    RoutineScheduler::Get().StopAll(&component);
}

void SceneRegistry::FinishDestroy(Component& component)
{
    if (component.destroyFinished_)
        return;
    // Set first, because the component can come up twice: through its own queue entry and through
    // that of its object.
    component.destroyFinished_ = true;
    anyToFree_ = true;
    if (component.enableDelivered_)
    {
        component.enableDelivered_ = false;
        Invoke(component, &Component::OnDisable);
    }
    Invoke(component, &Component::OnDestroy);
    RoutineScheduler::Get().StopAll(&component); // routines started by OnDisable or OnDestroy
}

void SceneRegistry::FinishDestroy(SceneObject& object)
{
    if (object.destroyFinished_)
        return;
    object.destroyFinished_ = true;
    anyToFree_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i)
    {
        Component& component = *object.components_[i];
        MarkDestroyed(component);
        FinishDestroy(component);
    }
    Transform& transform = object.transform_;
    // Unlinks the object so that a surviving parent keeps no pointer to a transform about to be
    // freed.
    if (transform.parent_)
        transform.parent_->RemoveChild(&transform);
    transform.parent_ = nullptr;
    // Moved out, and each child's parent_ is cleared first, so that finishing a child does not
    // edit the list being walked.
    const std::vector<Transform*> children = std::move(transform.children_);
    transform.children_.clear();
    for (Transform* child : children)
    {
        child->parent_ = nullptr;
        SceneObject& childObject = child->sceneObject();
        MarkDestroyed(childObject);
        FinishDestroy(childObject);
    }
}

void SceneRegistry::FinishPendingDestroys()
{
    for (int32_t round = 0; round < MaxRounds && !pendingDestroy_.empty(); ++round)
    {
        std::vector<Object*> finishing;
        finishing.swap(pendingDestroy_);
        for (Object* item : finishing)
        {
            if (auto* sceneObject = dynamic_cast<SceneObject*>(item))
                FinishDestroy(*sceneObject);
            else
                FinishDestroy(*static_cast<Component*>(item));
        }
    }
    if (!pendingDestroy_.empty())
        Log::Error("Objects kept being destroyed while destroying objects; the rest are finished next frame");
}

void SceneRegistry::FreeDestroyed()
{
    // anyToFree_ stays set when a callback is on the stack, so a later call does the work.
    if (!anyToFree_ || callDepth_ > 0)
        return;
    anyToFree_ = false;
    auto finished = [](const Component* component) { return component->destroyFinished_; };
    std::erase_if(components_, finished);
    std::erase_if(ordered_, finished);
    std::erase_if(unordered_, finished);
    std::erase_if(pendingStart_, finished);
    // Freed outside the lists so that destructors see consistent lists.
    std::vector<std::unique_ptr<SceneObject>> freedObjects;
    std::vector<std::unique_ptr<Component>> freedComponents;
    for (auto& object : objects_)
    {
        if (object->destroyFinished_)
        {
            // Its components go with it, through the vector that owns them; freedComponents is for
            // single components on objects that stay.
            freedObjects.push_back(std::move(object));
            continue;
        }
        auto& owned = object->components_;
        for (auto& component : owned)
            if (component->destroyFinished_)
                freedComponents.push_back(std::move(component));
        std::erase(owned, nullptr);
    }
    std::erase(objects_, nullptr);
    freedComponents.clear();
    freedObjects.clear();
}

void SceneRegistry::RunDelayedDestroys()
{
    if (delayed_.empty())
        return;
    const double now = Time::timeAsDouble();
    std::vector<Object*> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& entry) {
        Object* object = entry.object.Get();
        if (!object)
            return true;
        // The margin absorbs rounding: an entry for 12.5 is due at 12.49999995, but not at
        // 12.4999.
        if (now + 1e-7 < entry.time)
            return false;
        due.push_back(object);
        return true;
    });
    for (Object* object : due)
        Destroy(object, 0.0f);
}

void SceneRegistry::DestroySceneObjects()
{
    for (size_t i = 0; i < objects_.size(); ++i)
    {
        SceneObject& object = *objects_[i];
        // Roots alone are tested, since marking a root covers everything below it and
        // DontDestroyOnLoad puts its flag on the root.
        if (!object.transform_.parent_ && !object.persistent_)
            MarkDestroyed(object);
    }
    FinishPendingDestroys();
    if (!inFrame_)
        FreeDestroyed();
}

void SceneRegistry::Reset()
{
    RoutineScheduler::Get().Reset();
    for (size_t i = 0; i < objects_.size(); ++i)
        MarkDestroyed(*objects_[i]);
    FinishPendingDestroys();
    pendingDestroy_.clear();
    // Forced to zero so that FreeDestroyed does its work, which means Reset must not be called
    // from a component callback.
    callDepth_ = 0;
    inFrame_ = false;
    anyToFree_ = true;
    FreeDestroyed();
    objects_.clear();
    components_.clear();
    ordered_.clear();
    unordered_.clear();
    UpdateOrder::Reset();
    orderVersion_ = 0;
    pendingStart_.clear();
    delayed_.clear();
    activeScene_ = 0;
    // Comes last: ids restarted while objects still lived could be given out twice.
    Object::ResetInstanceIds();
}

} // namespace km
