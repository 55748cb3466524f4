/*
 * Implements scene objects as thin fronts of SceneRegistry, which creates them, attaches
 * components and applies active changes; lookups by name or tag scan its object list. Cloning
 * works in three steps: PlanCopy copies the components and may throw, BuildCopy makes the objects,
 * and the registry attaches the components together. Destroyed objects and components stay in the
 * lists until they are freed, so the searches here test IsDestroyed.
 */
#include "engine/scene/SceneObject.h"

#include "engine/Log.h"
#include "engine/scene/SceneRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace km {

namespace {

// Yields the dynamic type's readable name for the error text, or the mangled one if demangling
// fails. __cxa_demangle allocates with malloc, hence the free deleter.
std::string TypeName(const Component& component)
{
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// What a copy will hold, gathered before any object is made.
struct CopyPlan
{
    const SceneObject* source = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<CopyPlan> children;
};

// Throws before a scene object exists; the copies gathered so far are released by unwinding. Parts
// already destroyed are left out, at any depth.
CopyPlan PlanCopy(const SceneObject& source)
{
    CopyPlan plan;
    plan.source = &source;
    for (const auto& component : source.components())
    {
        if (component->IsDestroyed())
            continue;
        std::unique_ptr<Component> copy = component->Clone();
        if (!copy)
            throw std::runtime_error(fmt::format("\"{0}\" cannot be copied: its component {1} has no Clone",
                                                 source.name(), TypeName(*component)));
        plan.components.push_back(std::move(copy));
    }
    for (const Transform* child : source.transform().children())
        if (!child->sceneObject().IsDestroyed())
            plan.children.push_back(PlanCopy(child->sceneObject()));
    return plan;
}

// Makes the objects below `copy` and collects the components to attach.
void BuildCopy(CopyPlan& plan, SceneObject& copy,
               std::vector<std::pair<SceneObject*, std::unique_ptr<Component>>>& attachments)
{
    const SceneObject& source = *plan.source;
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    // Position and rotation are not set here: Clone has placed the root in world space, and
    // children get their local pose in the loop below.
    copy.transform().SetLocalScale(source.transform().localScale());
    // An object's components are listed before those of its children, which fixes the order of
    // Awake.
    for (auto& component : plan.components)
        attachments.emplace_back(&copy, std::move(component));
    for (CopyPlan& childPlan : plan.children)
    {
        const SceneObject& childSource = *childPlan.source;
        SceneObject* child = SceneObject::Create(childSource.name(), &copy.transform());
        child->transform().SetLocalPosition(childSource.transform().localPosition());
        child->transform().SetLocalRotation(childSource.transform().localRotation());
        // The child has no components yet, so this sets its flags without running a callback.
        child->SetActive(childSource.activeSelf());
        BuildCopy(childPlan, *child, attachments);
    }
}

} // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    return SceneRegistry::Get().CreateObject(std::move(name), parent);
}

SceneObject* SceneObject::Clone(Transform* parent) const
{
    // Must come before Create, so that a failed copy leaves the scene as it was.
    CopyPlan plan = PlanCopy(*this);
    SceneObject* root = Create(name_, parent);
    // Inactive while it is assembled, so that nothing is enabled half-built.
    root->SetActive(false);
    root->transform_.SetPositionAndRotation(transform_.position(), transform_.rotation());
    std::vector<std::pair<SceneObject*, std::unique_ptr<Component>>> attachments;
    BuildCopy(plan, *root, attachments);
    SceneRegistry::Get().AttachAll(std::move(attachments));
    // An Awake may have destroyed the copy. Otherwise this is where the assembled tree is enabled,
    // if the original's own flag is set and the parent is active.
    if (!root->IsDestroyed())
        root->SetActive(activeSelf_);
    return root;
}

void SceneObject::SetLayer(int32_t layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("A scene object's layer must be 0 to 31, not " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) { SceneRegistry::Get().SetActive(*this, active); }

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    SceneRegistry::Get().Attach(*this, std::move(component));
}

bool SceneObject::IsGone(const Component& component) { return component.IsDestroyed(); }

const std::vector<Component*>& SceneObject::AllComponents() { return SceneRegistry::Get().components(); }

void SceneObject::SendMessage(const std::string& message, const std::any& argument, SendMessageOptions options)
{
    bool received = false;
    if (activeInHierarchy_ && !IsDestroyed())
    {
        // By index: a receiver may add components.
        for (size_t i = 0; i < components_.size(); ++i)
        {
            // A component that accepts the message does not end the loop: later ones get it too,
            // and one acceptance is enough to count as received.
            Component& component = *components_[i];
            if (!component.IsDestroyed() && component.ReceiveMessage(message, argument))
                received = true;
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + message + " has no receiver on \"" + name_ + "\"");
}

void SceneObject::BroadcastMessage(const std::string& message, const std::any& argument, SendMessageOptions options)
{
    SendMessage(message, argument, options);
    // Copied because a receiver may re-parent children during the loop. They are sent
    // DontRequireReceiver, so a broadcast logs at most one missing receiver, for this object.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->sceneObject().BroadcastMessage(message, argument, SendMessageOptions::DontRequireReceiver);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object)
{
    // The flag goes on the root because DestroySceneObjects looks at roots; a child's own
    // persistent() is unchanged.
    if (object)
        object->transform_.root().sceneObject().persistent_ = true;
}

SceneObject* SceneObject::Find(std::string_view name)
{
    // For "Door/Lock/Pin", first is "Door" and Transform::Find gets "Lock/Pin". Without a slash,
    // find gives npos and substr keeps the whole name.
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (const auto& object : SceneRegistry::Get().objects())
    {
        if (object->IsDestroyed() || !object->activeInHierarchy_ || object->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return object.get();
        // If the path is not found below this object, or leads to an inactive one, the search goes
        // on to the next object with the same first name.
        if (Transform* found = object->transform_.Find(name.substr(slash + 1));
            found && found->sceneObject().activeInHierarchy_)
            return &found->sceneObject();
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag)
{
    for (const auto& object : SceneRegistry::Get().objects())
        if (!object->IsDestroyed() && object->activeInHierarchy_ && object->tag_ == tag)
            return object.get();
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag)
{
    std::vector<SceneObject*> result;
    for (const auto& object : SceneRegistry::Get().objects())
        if (!object->IsDestroyed() && object->activeInHierarchy_ && object->tag_ == tag)
            result.push_back(object.get());
    return result;
}

} // namespace km
