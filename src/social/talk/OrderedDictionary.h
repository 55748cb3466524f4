#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace km {

// A small dictionary that keeps its keys in the order they were added (the
// topic lists and the work pool walk it that way). Lookups are linear: it
// holds tens of entries, a few hundred at most.
template <typename K, typename V>
class OrderedDictionary
{
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key)
    {
        const auto it = Position(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const
    {
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // The entry of the key; a new one at the end when there is none.
    V& operator[](const K& key)
    {
        if (V* found = Find(key))
            return *found;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    // Replaces the value of the key in its place, or adds it at the end.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Erase(const K& key)
    {
        const auto it = Position(key);
        if (it == entries.end())
            return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    const Entry& Front() const { return entries.front(); }

    bool operator==(const OrderedDictionary&) const = default;

private:
    typename std::vector<Entry>::iterator Position(const K& key)
    {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries;
};

} // namespace km
