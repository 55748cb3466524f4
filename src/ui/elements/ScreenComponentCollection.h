#pragma once

#include "engine/Event.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class BaseScreenComponent;

// The ordered children of a panel, in drawing order (the same element may
// be added twice). Adding an element makes the collection's parent its
// parent; removing it leaves the link as it was. The collection keeps its
// children alive. Main thread only.
class ScreenComponentCollection
{
public:
    using ComponentPtr = std::shared_ptr<BaseScreenComponent>;

    // What OnComponentAdded and OnComponentRemoved pass on.
    struct ComponentEventArgs
    {
        std::any Component; // the element, as a BaseScreenComponent*
    };

    // Steps through the children; the step after the collection changed
    // throws std::logic_error.
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ComponentPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const ComponentPtr*;
        using reference = const ComponentPtr&;

        Iterator(const ScreenComponentCollection* owner, size_t index)
            : owner_(owner), index_(index), version_(owner->version_)
        {
        }
        reference operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void Check() const;

        const ScreenComponentCollection* owner_;
        size_t index_;
        uint64_t version_;
    };

    ScreenComponentCollection() = default;
    explicit ScreenComponentCollection(BaseScreenComponent* parent) : parent_(parent) {}
    virtual ~ScreenComponentCollection() = default;
    ScreenComponentCollection(const ScreenComponentCollection&) = delete;
    ScreenComponentCollection& operator=(const ScreenComponentCollection&) = delete;

    int32_t Count() const { return static_cast<int32_t>(components_.size()); }
    // The child at an index; throws std::out_of_range outside 0 to Count() - 1.
    const ComponentPtr& operator[](int32_t index) const;

    // Appends the element, makes the collection's parent its parent, raises OnComponentAdded.
    void Add(ComponentPtr component);
    // Removes the first occurrence (if any), then raises OnComponentRemoved either way.
    void Remove(const BaseScreenComponent* component);
    // Removes every child; raises nothing and leaves the parent links.
    void Clear();

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, components_.size()); }

    // (the collection, the element added or removed)
    Event<ScreenComponentCollection&, const ComponentEventArgs&> OnComponentAdded;
    Event<ScreenComponentCollection&, const ComponentEventArgs&> OnComponentRemoved;

protected:
    // Raise the events when they have handlers.
    virtual void RaiseComponentAddedEvent(BaseScreenComponent* component);
    virtual void RaiseComponentRemovedEvent(BaseScreenComponent* component);

private:
    BaseScreenComponent* parent_ = nullptr;
    std::vector<ComponentPtr> components_;
    uint64_t version_ = 0;
};

} // namespace km
