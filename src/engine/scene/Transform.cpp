/*
 * Stores the local pose and works out world values by walking up the parent links, so a moved
 * parent needs no update of its children's fields. World setters convert their value into the
 * parent's space, write the local field and call PoseChanged, which notifies watchers down the
 * subtree. SetParent keeps parent_ and the parent's children_ list in agreement, which the sibling
 * methods and DetachChildren rely on.
 */
#include "engine/scene/Transform.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

#include <algorithm>

namespace km {

namespace {

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

} // namespace

Vector3 Transform::position() const
{
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position)
{
    // Undoes the parent's translation, rotation and scale: under an unrotated parent at x = 10
    // with scale 2, world x = 16 is stored as 3.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    PoseChanged();
}

Quaternion Transform::rotation() const
{
    Quaternion result = localRotation_;
    // Parents multiply from the left, nearest first: with parent P and grandparent G the result is
    // G * (P * local).
    for (const Transform* p = parent_; p; p = p->parent_)
        result = p->localRotation_ * result;
    return result;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
    PoseChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const
{
    Vector3 result = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        result = Vector3::Scale(p->localScale_, result);
    return result;
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 direction = worldPoint - position();
    // The limit is on the squared length, so a point within about 1e-6 units gives no usable
    // direction and the rotation stays as it was.
    if (direction.sqrMagnitude() > 1e-12f)
        SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_)
        return;
    // A cycle would keep the loops that climb parent_, such as those in rotation() and root(),
    // from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this)))
    {
        Log::Error("Cannot make \"" + owner_.name() + "\" a child of itself or of one of its descendants");
        return;
    }
    // Read before the links change, because afterwards these calls would answer for the new
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divided per axis: world scale 6 under a parent scale of 2 becomes 3, and an axis where
        // the parent's scale is 0 gets 0.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Needed even after the setters above, since localScale_ was written directly, and without
    // worldPositionStays no setter ran at all.
    PoseChanged();
    SceneRegistry::Get().HierarchyChanged(owner_);
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int32_t index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_)
    {
        if (child->owner_.IsDestroyed() || child->owner_.name() != first)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A miss below one child doesn't end the search: for "A/B" with two children named A, the
        // second is tried when the first has no B.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

int32_t Transform::GetSiblingIndex() const
{
    if (!parent_)
        return 0;
    auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int32_t>(found - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int32_t index)
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts the siblings left after the removal: moving A to 1 in A, B, C gives B, A,
    // C. Negative values go first and too large ones last.
    const size_t position = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
}

void Transform::DetachChildren()
{
    // Each SetParent call removes the child from children_, so the list is emptied from the back
    // instead of iterated over.
    while (!children_.empty())
        children_.back()->SetParent(nullptr);
}

void Transform::RemoveChild(Transform* child)
{
    std::erase(children_, child);
}

void Transform::PoseChanged()
{
    if (watcher_)
        watcher_->TransformChanged(*this);
    // Goes on below transforms without a watcher, since a descendant may have one.
    for (Transform* child : children_)
        child->PoseChanged();
}

} // namespace km
