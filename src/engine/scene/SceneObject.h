#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

// How SendMessage treats a message no component accepts.
enum class SendMessageOptions
{
    DontRequireReceiver,
    RequireReceiver, // logs an error
};

// An object of the scene: a name, a tag, a layer, an active flag, a
// transform and components. Scene objects are created with Create and
// belong to the scene; Destroy removes them.
class SceneObject final : public Object
{
public:
    static constexpr const char* DefaultTag = "Untagged";

    // Creates an active object at the root of the current scene (or under `parent`).
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int32_t layer() const { return layer_; }
    // Layers are 0 to 31; others are refused with an error.
    void SetLayer(int32_t layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component; its Awake, and OnEnable when the object is active,
    // run before this returns.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsGone(*component))
                return match;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsGone(*component))
                result.push_back(match);
        return result;
    }

    // This object first, then its descendants depth-first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : transform_.children())
            if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    // Every component of the type on this object and below it, depth-first,
    // this object first. An inactive object, and everything below it, counts
    // only with includeInactive; disabled components always count.
    template <typename T>
    std::vector<T*> AllInDescendants(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInDescendants(result, includeInactive);
        return result;
    }

    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->sceneObject().GetComponent<T>())
                return found;
        return nullptr;
    }

    template <typename T>
    bool TryGetComponent(T*& component) const
    {
        component = GetComponent<T>();
        return component != nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Passes a named message to every component of this object (when it is
    // active); components accept it by overriding ReceiveMessage.
    void SendMessage(const std::string& message, const std::any& argument = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    // As SendMessage, to this object and all its descendants.
    void BroadcastMessage(const std::string& message, const std::any& argument = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

    // A copy of this object and everything below it: names, tags, layers,
    // active flags, local poses and a copy of each component
    // (Component::Clone). The copy goes under `parent` (the scene root when
    // null) at this object's world pose; every copied component exists before
    // the first of them wakes. Throws, creating nothing, when a component
    // cannot be copied.
    SceneObject* Clone(Transform* parent = nullptr) const;

    // Keeps the object (its root, with all its children) when a scene loads.
    static void DontDestroyOnLoad(SceneObject* object);
    bool persistent() const { return persistent_; }
    // Index of the scene the object belongs to (-1 for persistent objects).
    int32_t sceneIndex() const { return persistent_ ? -1 : sceneIndex_; }

    // First active object with the name (or a path "parent/child").
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
    // First component of the type on an active object (any object with includeInactive).
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class SceneRegistry;
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component& component);
    static const std::vector<Component*>& AllComponents();
    template <typename T>
    void CollectInDescendants(std::vector<T*>& result, bool includeInactive) const
    {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy_))
            return;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsGone(*component))
                result.push_back(match);
        for (Transform* child : transform_.children())
            child->sceneObject().CollectInDescendants(result, includeInactive);
    }

    std::string name_;
    std::string tag_ = DefaultTag;
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyFinished_ = false;
    int32_t sceneIndex_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// Templates of Component that need the scene object's definition.

template <typename T>
T* Component::GetComponent() const
{
    return sceneObject().GetComponent<T>();
}

template <typename T>
std::vector<T*> Component::GetComponents() const
{
    return sceneObject().GetComponents<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return sceneObject().GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent() const
{
    return sceneObject().GetComponentInParent<T>();
}

template <typename T>
std::vector<T*> Component::AllInDescendants(bool includeInactive) const
{
    return sceneObject().AllInDescendants<T>(includeInactive);
}

template <typename T>
T* SceneObject::FindObjectOfType(bool includeInactive)
{
    for (Component* component : AllComponents())
        if (auto* match = dynamic_cast<T*>(component); match && !component->IsDestroyed() &&
                                                      (includeInactive || component->sceneObject().activeInHierarchy()))
            return match;
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> result;
    for (Component* component : AllComponents())
        if (auto* match = dynamic_cast<T*>(component); match && !component->IsDestroyed() &&
                                                      (includeInactive || component->sceneObject().activeInHierarchy()))
            result.push_back(match);
    return result;
}

} // namespace km
