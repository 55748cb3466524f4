#pragma once

#include "mods/settings/KeyedCollectionErrors.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace km {

// An ordered list of items that can also be searched by a key taken from
// each item. Once the list holds more items than the dictionary creation
// threshold a dictionary speeds up the look-ups (threshold 0: from the first
// item; -1: never, every look-up scans). Keys are unique: adding a held key
// raises DuplicateKeyError. Items are compared by identity (==) when their
// position is looked for, so shared pointers are the usual item type.
// Not thread-safe; main thread only.
template <typename T1, typename T2, typename Hash = std::hash<T1>, typename KeyEqual = std::equal_to<T1>>
class EnhancedKeyedCollection
{
public:
    using Dictionary = std::unordered_map<T1, T2, Hash, KeyEqual>;

    EnhancedKeyedCollection() = default;
    explicit EnhancedKeyedCollection(KeyEqual comparer) : comparer(std::move(comparer)) {}
    EnhancedKeyedCollection(KeyEqual comparer, int32_t dictionaryCreationThreshold)
        : comparer(std::move(comparer)), threshold(dictionaryCreationThreshold)
    {
    }
    virtual ~EnhancedKeyedCollection() = default;
    EnhancedKeyedCollection(const EnhancedKeyedCollection&) = default;
    EnhancedKeyedCollection& operator=(const EnhancedKeyedCollection&) = default;
    EnhancedKeyedCollection(EnhancedKeyedCollection&&) noexcept = default;
    EnhancedKeyedCollection& operator=(EnhancedKeyedCollection&&) noexcept = default;

    // --- list ---
    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    const std::vector<T2>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    // The item at a position; ArgumentOutOfRangeError outside the list.
    const T2& operator[](int32_t index) const { return items.at(CheckedIndex(index)); }
    // The dictionary, or nullptr while it has not been built.
    const Dictionary* GetDictionary() const { return dictionary ? &*dictionary : nullptr; }

    void Add(T2 item) { Insert(Count(), std::move(item)); }
    // DuplicateKeyError when the item's key is held; the list is unchanged then.
    void Insert(int32_t index, T2 item)
    {
        if (index < 0 || index > Count())
            throw ArgumentOutOfRangeError("index");
        const T1 key = GetKeyForItem(item);
        if (Contains(key))
            throw DuplicateKeyError("An item with the same key has already been added.");
        items.insert(items.begin() + index, item);
        if (dictionary)
            dictionary->emplace(key, std::move(item));
        else if (threshold >= 0 && Count() > threshold)
            BuildDictionary();
    }
    void RemoveAt(int32_t index)
    {
        const size_t at = CheckedIndex(index);
        if (dictionary)
            dictionary->erase(GetKeyForItem(items[at]));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Whether an item of that key was there.
    bool Remove(const T1& key)
    {
        const std::optional<size_t> at = IndexOfKey(key);
        if (!at)
            return false;
        RemoveAt(static_cast<int32_t>(*at));
        return true;
    }
    void Clear()
    {
        items.clear();
        if (dictionary)
            dictionary->clear();
    }

    // --- keys ---
    bool Contains(const T1& key) const
    {
        if (dictionary)
            return dictionary->find(key) != dictionary->end();
        return IndexOfKey(key).has_value();
    }
    // The item of a key; KeyNotFoundError when none has it.
    const T2& At(const T1& key) const
    {
        if (dictionary)
        {
            const auto it = dictionary->find(key);
            if (it != dictionary->end())
                return it->second;
        }
        else if (const std::optional<size_t> at = IndexOfKey(key))
            return items[*at];
        throw KeyNotFoundError("The given key was not present in the dictionary.");
    }
    // The item whose key equals `key`: through the dictionary when there is
    // one, else by scanning with the key type's own equality.
    bool TryGetValue(const T1& key, T2& item) const
    {
        if (dictionary)
        {
            const auto it = dictionary->find(key);
            if (it == dictionary->end())
            {
                item = T2{};
                return false;
            }
            item = it->second;
            return true;
        }
        for (const T2& element : items)
            if (GetKeyForItem(element) == key)
            {
                item = element;
                return true;
            }
        item = T2{};
        return false;
    }
    T2 GetValueOrDefault(const T1& key) const
    {
        T2 item{};
        TryGetValue(key, item);
        return item;
    }
    // Registers an item of the collection under a new key: ArgumentOutOfRangeError
    // for an item that is not here, DuplicateKeyError for a key another item holds.
    void ChangeKey(const T2& item, const T1& newKey)
    {
        const std::optional<size_t> at = IndexOfItem(item);
        if (!at)
            throw ArgumentOutOfRangeError("item");
        T2 holder{};
        if (TryGetValue(newKey, holder) && !(holder == item))
            throw DuplicateKeyError("An item with the same key has already been added.");
        if (!dictionary)
            return;
        for (auto it = dictionary->begin(); it != dictionary->end(); ++it)
            if (it->second == item)
            {
                dictionary->erase(it);
                break;
            }
        dictionary->emplace(newKey, item);
    }

    // Puts `item` at `index`. When its key is free, or held by the element
    // at `index`, that element is replaced. Otherwise the key belongs to
    // `item` standing elsewhere: the two elements exchange places and keep
    // their keys. An item that is not here while another holds its key
    // raises ArgumentOutOfRangeError and changes nothing.
    void SetItem(int32_t index, T2 item)
    {
        const size_t at = CheckedIndex(index);
        const T1 key = GetKeyForItem(item);
        const std::optional<size_t> holder = IndexOfKey(key);
        if (!holder || *holder == at)
        {
            if (dictionary)
            {
                dictionary->erase(GetKeyForItem(items[at]));
                (*dictionary)[key] = item;
            }
            items[at] = std::move(item);
            return;
        }
        const std::optional<size_t> from = IndexOfItem(item);
        if (!from)
            throw ArgumentOutOfRangeError("item");
        std::swap(items[at], items[*from]);
        if (dictionary)
            (*dictionary)[key] = items[at];
    }

protected:
    virtual T1 GetKeyForItem(const T2& item) const = 0;

private:
    size_t CheckedIndex(int32_t index) const
    {
        if (index < 0 || index >= Count())
            throw ArgumentOutOfRangeError("index");
        return static_cast<size_t>(index);
    }
    std::optional<size_t> IndexOfKey(const T1& key) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (comparer(GetKeyForItem(items[i]), key))
                return i;
        return std::nullopt;
    }
    std::optional<size_t> IndexOfItem(const T2& item) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return i;
        return std::nullopt;
    }
    void BuildDictionary()
    {
        dictionary.emplace(0, Hash{}, comparer);
        for (const T2& element : items)
            dictionary->emplace(GetKeyForItem(element), element);
    }

    std::vector<T2> items;
    std::optional<Dictionary> dictionary;
    KeyEqual comparer{};
    int32_t threshold = 0;
};

// A keyed collection whose key function is given when it is made.
template <typename T1, typename T2, typename Hash = std::hash<T1>, typename KeyEqual = std::equal_to<T1>>
class ImmediateKeyedCollection : public EnhancedKeyedCollection<T1, T2, Hash, KeyEqual>
{
public:
    explicit ImmediateKeyedCollection(std::function<T1(const T2&)> getKeyCallback,
                                      int32_t dictionaryCreationThreshold = 0)
        : EnhancedKeyedCollection<T1, T2, Hash, KeyEqual>(KeyEqual{}, dictionaryCreationThreshold),
          getKeyCallback(std::move(getKeyCallback))
    {
    }

protected:
    T1 GetKeyForItem(const T2& item) const override { return getKeyCallback(item); }

private:
    std::function<T1(const T2&)> getKeyCallback;
};

} // namespace km
