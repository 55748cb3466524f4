#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace km {

// Every live object of a kind, in creation order: cameras, lights and
// renderers join in their constructors (copies too) and leave in their
// destructor, so that the render pipeline walks them without searching the
// scene.
template <typename T>
class LiveList
{
    using Items = std::vector<LiveList*>;

public:
    // The objects, as T* (iterate it, or index it).
    class Range
    {
    public:
        class Iterator
        {
        public:
            explicit Iterator(typename Items::const_iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++()
            {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator& other) const = default;

        private:
            typename Items::const_iterator at_;
        };

        Iterator begin() const { return Iterator(List().begin()); }
        Iterator end() const { return Iterator(List().end()); }
        size_t size() const { return List().size(); }
        T* operator[](size_t i) const { return static_cast<T*>(List()[i]); }
    };

    static Range All() { return {}; }

protected:
    LiveList() { List().push_back(this); }
    // A copy (a cloned component) is a live object of its own.
    LiveList(const LiveList&) { List().push_back(this); }
    ~LiveList() { std::erase(List(), this); }
    LiveList& operator=(const LiveList&) = delete;

private:
    static Items& List()
    {
        static Items items;
        return items;
    }
};

} // namespace km
