#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace km {

// A small map that keeps its entries in the order they were added (a
// removal closes the gap; a new key goes to the end). Lookups scan the
// entries, which is fastest for the few dozen entries of the key-binding
// tables and never allocates.
template <class Key, class Value>
class OrderedTable
{
public:
    using Entry = std::pair<Key, Value>;

    template <class K>
    const Value* Find(const K& key) const
    {
        for (const Entry& entry : entries_)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    template <class K>
    Value* Find(const K& key)
    {
        for (Entry& entry : entries_)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    template <class K>
    bool Contains(const K& key) const
    {
        return Find(key) != nullptr;
    }

    // Adds the entry unless the key is there; false when it was.
    bool Add(Key key, Value value)
    {
        if (Contains(key))
            return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Replaces the value of the key in place, or adds the entry at the end.
    void Set(Key key, Value value)
    {
        if (Value* existing = Find(key))
            *existing = std::move(value);
        else
            entries_.emplace_back(std::move(key), std::move(value));
    }
    template <class K>
    bool Remove(const K& key)
    {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (found == entries_.end())
            return false;
        entries_.erase(found);
        return true;
    }
    template <class Predicate>
    void RemoveIf(Predicate predicate)
    {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), predicate), entries_.end());
    }

    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](size_t index) const { return entries_[index]; }
    Entry& operator[](size_t index) { return entries_[index]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const OrderedTable& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace km
