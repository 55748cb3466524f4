/*
 * Supplies the cost functions that tune EditDistance for place names, and GetDistance binds them
 * into a ready instance. Seek and trim costs count separators for whole words skipped and letters
 * only in the word that is cut, so a long skipped word costs no more than a short one.
 */
#include "maps/travel/KorvanmereDistance.h"

#include <algorithm>

namespace km {

namespace {

int32_t Separators(const std::string& s, int32_t from, int32_t to)
{
    int32_t count = 0;
    for (int32_t i = from; i < to; ++i)
        if (KorvanmereDistance::IsSeparator(s[static_cast<size_t>(i)]))
            ++count;
    return count;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

// Inner white space stays, and only ASCII letters are lowered: "  Old Bay " becomes "old bay".
// Text of white space alone gives an empty string.
std::string KorvanmereDistance::Canonize(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    std::string result = text.substr(first, last - first);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

// In "old bay", stop 4 follows the space and costs 0.8 for one separator. Stop 5 cuts into "bay":
// one letter and one separator, 1.6.
float KorvanmereDistance::SeekCost(const std::string& s, int32_t stop)
{
    if (stop <= 0)
        return 0.0f;
    if (IsSeparator(s[static_cast<size_t>(stop - 1)]))
        return 0.8f * static_cast<float>(Separators(s, 0, stop));
    int32_t wordStart = stop - 1;
    while (wordStart > 0 && !IsSeparator(s[static_cast<size_t>(wordStart - 1)]))
        --wordStart;
    return 0.8f * static_cast<float>(stop - wordStart) + 0.8f * static_cast<float>(Separators(s, 0, wordStart));
}

// Mirrors SeekCost at half the rate. In "old bay", start 3 costs 0.4 for the space; start 1 leaves
// two letters and one separator, 1.2.
float KorvanmereDistance::TrimCost(const std::string& s, int32_t start)
{
    const int32_t length = static_cast<int32_t>(s.size());
    if (start >= length)
        return 0.0f;
    if (IsSeparator(s[static_cast<size_t>(start)]))
        return 0.4f * static_cast<float>(Separators(s, start, length));
    int32_t wordEnd = start;
    while (wordEnd < length && !IsSeparator(s[static_cast<size_t>(wordEnd)]))
        ++wordEnd;
    return 0.4f * static_cast<float>(wordEnd - start) + 0.4f * static_cast<float>(Separators(s, wordEnd, length));
}

// The order must follow the constructor: insert and delete share a type, as do seek and trim, so a
// swapped pair would still compile.
std::unique_ptr<EditDistance> KorvanmereDistance::GetDistance()
{
    return std::make_unique<EditDistance>(&Canonize, &InsertCost, &DeleteCost, &ReplaceCost, &SeekCost, &TrimCost);
}

} // namespace km
