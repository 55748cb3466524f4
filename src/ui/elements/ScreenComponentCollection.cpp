/*
 * Keeps an ordered list of shared children and a version number that guards iteration over it.
 * Add, Clear and a Remove that finds its element raise the version, and an iterator compares it
 * with the one it was created with. Add and Remove finish changing the list before they raise
 * their event, so handlers see the new state.
 */
#include "ui/elements/ScreenComponentCollection.h"

#include "ui/elements/BaseScreenComponent.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace km {

void ScreenComponentCollection::Iterator::Check() const
{
    // Comparing iterators does not check the version; the throw comes at the next dereference or
    // increment.
    if (version_ != owner_->version_)
        throw std::logic_error("The component collection was changed; the enumeration cannot go on.");
}

ScreenComponentCollection::Iterator::reference ScreenComponentCollection::Iterator::operator*() const
{
    Check();
    return owner_->components_[index_];
}

ScreenComponentCollection::Iterator& ScreenComponentCollection::Iterator::operator++()
{
    Check();
    ++index_;
    return *this;
}

const ScreenComponentCollection::ComponentPtr& ScreenComponentCollection::operator[](int32_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Component index " + std::to_string(index) + " is outside 0 to " +
                                std::to_string(Count() - 1) + ".");
    return components_[static_cast<size_t>(index)];
}

void ScreenComponentCollection::Add(ComponentPtr component)
{
    // The raw pointer is taken first because the move empties component. A null element is stored
    // too, gets no parent, and is announced as null.
    BaseScreenComponent* added = component.get();
    components_.push_back(std::move(component));
    ++version_;
    if (added)
        added->SetParent(parent_);
    RaiseComponentAddedEvent(added);
}

void ScreenComponentCollection::Remove(const BaseScreenComponent* component)
{
    // Kept alive until the handlers have seen it.
    ComponentPtr removed;
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [component](const ComponentPtr& c) { return c.get() == component; });
    if (it != components_.end())
    {
        removed = *it;
        components_.erase(it);
        ++version_;
    }
    // The cast matters to handlers: std::any gives its value back only for the exact type stored,
    // here the non-const pointer.
    RaiseComponentRemovedEvent(const_cast<BaseScreenComponent*>(component));
}

void ScreenComponentCollection::Clear()
{
    components_.clear();
    ++version_;
}

void ScreenComponentCollection::RaiseComponentAddedEvent(BaseScreenComponent* component)
{
    if (OnComponentAdded.Count() > 0)
        OnComponentAdded.Raise(*this, ComponentEventArgs{component});
}

void ScreenComponentCollection::RaiseComponentRemovedEvent(BaseScreenComponent* component)
{
    if (OnComponentRemoved.Count() > 0)
        OnComponentRemoved.Raise(*this, ComponentEventArgs{component});
}

} // namespace km
