#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <ranges>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace km {

// A named list of the live scene objects of one kind, in order of
// addition. It holds weak handles: it never keeps an object alive, and an
// object destroyed after it was added is skipped by every query and purged
// the next time an object is added. An object added twice is listed twice.
// A reader-writer lock keeps each operation whole; no operation runs
// caller code while holding it.
class SceneObjectCache
{
public:
    template <class T>
    class ComponentSequence;

    explicit SceneObjectCache(std::string name);
    SceneObjectCache(const SceneObjectCache&) = delete;
    SceneObjectCache& operator=(const SceneObjectCache&) = delete;

    const std::string& Name() const { return cacheName; }

    // Appends the object (nullptr and a destroyed object are ignored),
    // purging dead entries first.
    void AddObject(SceneObject* object);
    // Appends every object of the sequence in its order (as AddObject). The
    // sequence is copied before the lock is taken, so a lazy one may itself
    // query this cache.
    template <std::ranges::input_range Objects>
    void AddObjects(Objects&& objects)
    {
        std::vector<Handle<SceneObject>> copied;
        if constexpr (std::ranges::sized_range<Objects>)
            copied.reserve(std::ranges::size(objects));
        for (SceneObject* object : objects)
            if (object)
                copied.emplace_back(object);
        AddHandles(std::move(copied));
    }

    // A snapshot of the live objects, in order; without includeInactive only
    // those active in the hierarchy. The pointers stay valid for the frame.
    std::vector<SceneObject*> GetActiveObjects(bool includeInactive) const;

    // The components T on the live objects that are active in the hierarchy
    // (on the object itself, not its children), enabled ones only unless
    // includeInactive. Lazy: each enumeration takes a new snapshot of the
    // objects when it begins.
    template <class T>
    ComponentSequence<T> GetActiveComponents(bool includeInactive) const
    {
        return ComponentSequence<T>(this, includeInactive);
    }

    // "{name}: {active} active, {destroyed} destroyed, {inactive} inactive".
    std::string GetDebugString() const;

private:
    using Snapshot = std::shared_ptr<const std::vector<Handle<SceneObject>>>;

    void AddHandles(std::vector<Handle<SceneObject>> handles);
    // Removes the dead entries; the caller holds the write lock.
    void ClearDestroyedObjects();
    // The live objects active in the hierarchy, as handles, for the lazy
    // component queries (which may be enumerated across frames).
    Snapshot ActiveSnapshot() const;

    std::string cacheName;
    mutable std::shared_mutex cacheLock;
    std::vector<Handle<SceneObject>> cachedObjects;
    // Object::GoneCount() when the list was last purged.
    uint64_t goneAtLastPurge = 0;
};

// The lazy result of SceneObjectCache::GetActiveComponents: an input range
// whose begin() snapshots the cache, and whose iterator looks the component
// up on each object as it reaches it.
template <class T>
class SceneObjectCache::ComponentSequence
{
public:
    class iterator
    {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(Snapshot objects, bool includeInactive)
            : objects_(std::move(objects)), includeInactive_(includeInactive)
        {
            Advance();
        }

        T* operator*() const { return current_; }
        iterator& operator++()
        {
            ++index_;
            Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.current_ == nullptr; }

    private:
        // Moves to the first matching component at or after index_.
        void Advance()
        {
            current_ = nullptr;
            if (!objects_)
                return;
            for (; index_ < objects_->size(); ++index_)
            {
                // An object destroyed since the snapshot is passed over.
                SceneObject* object = (*objects_)[index_].Get();
                if (!object)
                    continue;
                T* component = object->GetComponent<T>();
                if (component && (includeInactive_ || component->isActiveAndEnabled()))
                {
                    current_ = component;
                    return;
                }
            }
        }

        Snapshot objects_;
        size_t index_ = 0;
        bool includeInactive_ = false;
        T* current_ = nullptr;
    };

    ComponentSequence(const SceneObjectCache* cache, bool includeInactive)
        : cache_(cache), includeInactive_(includeInactive)
    {
    }

    iterator begin() const { return iterator(cache_->ActiveSnapshot(), includeInactive_); }
    std::default_sentinel_t end() const { return {}; }

    // Enumerates once into a list.
    std::vector<T*> ToVector() const
    {
        std::vector<T*> result;
        for (T* component : *this)
            result.push_back(component);
        return result;
    }

private:
    const SceneObjectCache* cache_;
    bool includeInactive_;
};

} // namespace km
