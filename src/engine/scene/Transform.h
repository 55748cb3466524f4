#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace km {

class SceneObject;
class Transform;

// Coordinate spaces for Translate and Rotate.
enum class Space
{
    World,
    Self,
};

// Told when the world pose of a transform may have changed: a write to it or
// to one of its parents, or a new parent. Physics re-reads colliders lazily this way.
class TransformWatcher
{
public:
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a scene object relative to its parent,
// and its place in the hierarchy. World values are derived from the chain of
// parents on each call.
class Transform
{
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; PoseChanged(); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation; PoseChanged(); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; PoseChanged(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Approximate world scale (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(const Vector3& vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward towards the point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the root). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local ones are.
    // Refuses a parent that is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    Transform* GetChild(int32_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a child by name, or a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int32_t>(1u << 30)); }
    void DetachChildren();

    // One watcher per transform (physics); nullptr for none.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class SceneRegistry;
    void RemoveChild(Transform* child);
    // Tells the watchers of this transform and of all its descendants.
    void PoseChanged();

    SceneObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watcher_ = nullptr;
};

} // namespace km
