/*
 * Ranks dictionary entries by how cheaply a needle can be edited into some part of each one.
 * SetDictionary canonizes the entries once; FindBestMatches then runs GetDistance over them in
 * NameOrder and keeps the best in a small heap whose worst distance becomes the bound for the
 * entries still to come. Distances turn into relevances only for the ranking, where the smaller
 * distance gives the larger relevance.
 */
#include "maps/travel/EditDistance.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace km {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool NameOrder::operator()(const std::string& a, const std::string& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
        const unsigned char fa = static_cast<unsigned char>(Fold(a[i]));
        const unsigned char fb = static_cast<unsigned char>(Fold(b[i]));
        if (fa != fb)
            return fa < fb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Reached only when the names differ at most in case: "Bay" sorts before "bay". Without this
    // step the map would treat the two as one key.
    return a < b;
}

int32_t EditDistance::InternalMatchResult::CompareTo(const InternalMatchResult& other) const
{
    if (relevance < other.relevance)
        return -1;
    if (relevance > other.relevance)
        return 1;
    // Equal relevance: the text that sorts later is the lesser.
    if (NameOrder{}(other.text, text))
        return -1;
    if (NameOrder{}(text, other.text))
        return 1;
    return 0;
}

EditDistance::EditDistance(CanonizeFunction canonizeFunction, CharacterCost insert, CharacterCost remove,
                           ReplaceCost replace, PositionCost seek, PositionCost trim)
    : canonize(std::move(canonizeFunction)), insertCost(std::move(insert)), deleteCost(std::move(remove)),
      replaceCost(std::move(replace)), seekCost(std::move(seek)), trimCost(std::move(trim))
{
}

// Works row by row: after i needle characters, prev[j] is the lowest cost of having matched them
// up to position j of s2. Only two rows are kept. With the costs of KorvanmereDistance, "bay"
// against "old bay" pays 0.8 to seek past "old " and nothing more.
float EditDistance::GetDistance(const std::string& s1, const std::string& s2, float upperBound)
{
    const size_t n = s1.size();
    const size_t m = s2.size();
    const bool unbounded = std::isinf(upperBound) && upperBound > 0.0f;
    std::vector<float> prev(m + 1);
    std::vector<float> cur(m + 1);
    // The match may start at any position of the entry, for its seek cost.
    for (size_t j = 0; j <= m; ++j)
        prev[j] = seekCost(s2, static_cast<int32_t>(j));
    for (size_t i = 0; i < n; ++i)
    {
        const float remove = deleteCost(s1[i]);
        cur[0] = prev[0] + remove;
        bool promising = unbounded || cur[0] <= upperBound;
        for (size_t j = 0; j < m; ++j)
        {
            // Equal characters take the diagonal for free; the other moves are not weighed.
            if (s1[i] == s2[j])
                cur[j + 1] = prev[j];
            else
                cur[j + 1] = std::min({prev[j + 1] + remove, cur[j] + insertCost(s2[j]),
                                       prev[j] + replaceCost(s1[i], s2[j])});
            if (cur[j + 1] <= upperBound)
                promising = true;
        }
        // Later rows only add to this one, so with costs that are not negative a row wholly above
        // the bound cannot recover.
        if (!promising)
            return std::numeric_limits<float>::infinity();
        // After the last swap prev holds the final row, which the trim step reads.
        std::swap(prev, cur);
    }
    float best = std::numeric_limits<float>::max();
    for (size_t j = 0; j <= m; ++j)
        best = std::min(best, prev[j] + trimCost(s2, static_cast<int32_t>(j)));
    return best;
}

void EditDistance::SetDictionary(const std::vector<std::string>& entries)
{
    dictionary.clear();
    for (const std::string& entry : entries)
        dictionary[entry] = canonize(entry);
}

// Distance 0 gives 1 and distance 10 about 0.37.
float EditDistance::GetRelevance(float distance) { return std::exp(-0.1f * distance); }

std::vector<DistanceMatch> EditDistance::FindBestMatches(const std::string& needle, int32_t ntop)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string canonized = canonize(needle);
    PriorityQueue<InternalMatchResult> queue;
    float bound = std::numeric_limits<float>::infinity();
    for (const auto& [entry, canonizedEntry] : dictionary)
    {
        const float distance = GetDistance(canonized, canonizedEntry, bound);
        // Trim costs are added after the row checks, so the total is compared again. A tie with
        // the bound is dropped too: the entry comes later in NameOrder and would lose anyway.
        if (!(distance < bound))
            continue;
        queue.Enqueue({entry, distance, GetRelevance(distance)});
        if (queue.Count() > ntop)
        {
            // The front is the worst match. With ntop 2 and distances 0, 3 and 12, the 12 goes and
            // the bound becomes 3.
            queue.Dequeue();
            if (queue.Count() > 0)
                bound = queue.Peek().distance;
        }
    }
    std::vector<DistanceMatch> result(static_cast<size_t>(queue.Count()));
    // Dequeue gives the worst first, so the list is filled from its end.
    for (size_t i = result.size(); i > 0; --i)
    {
        InternalMatchResult match = queue.Dequeue();
        result[i - 1] = {std::move(match.text), match.relevance};
    }
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Message(fmt::format("Time to findBestMatches {0}: {1}ms", needle, elapsed));
    return result;
}

} // namespace km
