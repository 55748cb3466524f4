#pragma once

#include "maps/travel/IDistance.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace km {

// The order of names everywhere in the search (dictionary, ties, lists):
// case-folded (ASCII) first, then by bytes.
struct NameOrder
{
    bool operator()(const std::string& a, const std::string& b) const;
};

// A weighted edit distance between a needle and a part of an entry, with
// its six cost functions given by the caller: canonizing, inserting an
// entry character, deleting a needle character, replacing one by another,
// starting the match inside the entry (seek) and ending it before the
// entry's end (trim). Main thread only.
class EditDistance : public IDistance
{
public:
    using CanonizeFunction = std::function<std::string(const std::string&)>;
    using CharacterCost = std::function<float(char)>;
    using ReplaceCost = std::function<float(char needle, char entry)>;
    using PositionCost = std::function<float(const std::string& entry, int32_t position)>;

    EditDistance(CanonizeFunction canonize, CharacterCost insertCost, CharacterCost deleteCost,
                 ReplaceCost replaceCost, PositionCost seekCost, PositionCost trimCost);

    // A search result while the search runs: ordered by relevance, and for
    // equal relevance the text that sorts later comes first (is less).
    struct InternalMatchResult
    {
        std::string text;
        float distance = 0.0f;
        float relevance = 0.0f;

        int32_t CompareTo(const InternalMatchResult& other) const;
        bool operator<(const InternalMatchResult& other) const { return CompareTo(other) < 0; }
    };

    // A min-heap in a list: the children of index p sit at 2p + 1 and 2p + 2.
    template <typename Item>
    class PriorityQueue
    {
    public:
        void Enqueue(Item item);
        // Throws std::logic_error "PriorityQueue is empty" on an empty queue.
        Item Dequeue();
        const Item& Peek() const;
        int32_t Count() const { return static_cast<int32_t>(data.size()); }

    private:
        std::vector<Item> data;
    };

    float GetDistance(const std::string& s1, const std::string& s2, float upperBound) override;
    void SetDictionary(const std::vector<std::string>& dictionary) override;
    std::vector<DistanceMatch> FindBestMatches(const std::string& needle, int32_t ntop) override;

    static float GetRelevance(float distance);

    // Entry -> canonized entry, in NameOrder.
    const std::map<std::string, std::string, NameOrder>& Dictionary() const { return dictionary; }

private:
    CanonizeFunction canonize;
    CharacterCost insertCost;
    CharacterCost deleteCost;
    ReplaceCost replaceCost;
    PositionCost seekCost;
    PositionCost trimCost;
    std::map<std::string, std::string, NameOrder> dictionary;
};

template <typename Item>
void EditDistance::PriorityQueue<Item>::Enqueue(Item item)
{
    data.push_back(std::move(item));
    size_t child = data.size() - 1;
    while (child > 0)
    {
        const size_t parent = (child - 1) / 2;
        if (!(data[child] < data[parent]))
            break;
        std::swap(data[child], data[parent]);
        child = parent;
    }
}

template <typename Item>
Item EditDistance::PriorityQueue<Item>::Dequeue()
{
    if (data.empty())
        throw std::logic_error("PriorityQueue is empty");
    Item front = std::move(data.front());
    data.front() = std::move(data.back());
    data.pop_back();
    if (data.empty())
        return front;
    const size_t last = data.size() - 1;
    size_t parent = 0;
    while (true)
    {
        size_t child = parent * 2 + 1;
        if (child > last)
            break;
        if (child + 1 <= last && data[child + 1] < data[child])
            ++child;
        if (!(data[child] < data[parent]))
            break; // the parent is less than or equal to the child
        std::swap(data[parent], data[child]);
        parent = child;
    }
    return front;
}

template <typename Item>
const Item& EditDistance::PriorityQueue<Item>::Peek() const
{
    if (data.empty())
        throw std::logic_error("PriorityQueue is empty");
    return data.front();
}

} // namespace km
