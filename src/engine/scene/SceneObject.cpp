#include "engine/scene/SceneObject.h"

#include "engine/Log.h"
#include "engine/scene/SceneRegistry.h"

namespace km {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    return SceneRegistry::Get().CreateObject(std::move(name), parent);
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
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->sceneObject().BroadcastMessage(message, argument, SendMessageOptions::DontRequireReceiver);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object)
{
    if (object)
        object->transform_.root().sceneObject().persistent_ = true;
}

SceneObject* SceneObject::Find(std::string_view name)
{
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (const auto& object : SceneRegistry::Get().objects())
    {
        if (object->IsDestroyed() || !object->activeInHierarchy_ || object->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return object.get();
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
