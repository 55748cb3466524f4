#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

// A map that keeps its entries in the order they were added (a removal
// closes the gap; a new key goes to the end). A table of a few dozen
// entries (the key-binding tables) is searched entry by entry, which is
// fastest and never allocates; a larger one (a file may hold thousands of
// entries) keeps an index of its keys, so that a lookup or an addition
// takes constant time and filling a table takes linear time. The key of an
// entry is never changed in place.
template <class Key, class Value>
class OrderedTable
{
public:
    using Entry = std::pair<Key, Value>;

    template <class K>
    const Value* Find(const K& key) const
    {
        const size_t at = PositionOf(key);
        return at < entries_.size() ? &entries_[at].second : nullptr;
    }
    template <class K>
    Value* Find(const K& key)
    {
        const size_t at = PositionOf(key);
        return at < entries_.size() ? &entries_[at].second : nullptr;
    }
    template <class K>
    bool Contains(const K& key) const
    {
        return PositionOf(key) < entries_.size();
    }

    // Adds the entry unless the key is there; false when it was.
    bool Add(Key key, Value value)
    {
        if (Contains(key))
            return false;
        Append(std::move(key), std::move(value));
        return true;
    }
    // Replaces the value of the key in place, or adds the entry at the end.
    void Set(Key key, Value value)
    {
        if (Value* existing = Find(key))
            *existing = std::move(value);
        else
            Append(std::move(key), std::move(value));
    }
    template <class K>
    bool Remove(const K& key)
    {
        const size_t at = PositionOf(key);
        if (at >= entries_.size())
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex();
        return true;
    }
    template <class Predicate>
    void RemoveIf(Predicate predicate)
    {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), predicate), entries_.end());
        Reindex();
    }

    void Clear()
    {
        entries_.clear();
        index_.clear();
    }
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
    // Tables up to this many entries are searched entry by entry.
    static constexpr size_t IndexFrom = 32;

    // The position of the key's entry; size() when there is none.
    template <class K>
    size_t PositionOf(const K& key) const
    {
        if (index_.empty())
        {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key)
                    return i;
            return entries_.size();
        }
        const auto found = [&] {
            if constexpr (std::is_same_v<K, Key>)
                return index_.find(key);
            else
                return index_.find(Key(key));
        }();
        return found == index_.end() ? entries_.size() : found->second;
    }

    void Append(Key key, Value value)
    {
        entries_.emplace_back(std::move(key), std::move(value));
        if (!index_.empty())
            index_.emplace(entries_.back().first, entries_.size() - 1);
        else if (entries_.size() > IndexFrom)
            Reindex();
    }

    void Reindex()
    {
        index_.clear();
        if (entries_.size() <= IndexFrom)
            return;
        index_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }

    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};

} // namespace km
