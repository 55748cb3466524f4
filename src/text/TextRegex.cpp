/*
 * Compiles a PCRE2 pattern once and matches it over byte strings. Search writes its result into
 * the object's one match buffer, and the group and position readers take it from there, so they
 * need a successful search first and see only the latest one. The buffer holds offsets, not text,
 * so Group must be given the same subject that was searched.
 */
#include "text/TextRegex.h"

// Must stand before pcre2.h, where it makes the unsuffixed names mean the 8-bit library, whose
// types the class holds.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/Log.h"

#include <stdexcept>
#include <string>

namespace km {

TextRegex::TextRegex(std::string_view pattern)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_DUPNAMES, &errorCode,
                         &errorOffset, nullptr);
    // No cleanup is needed before the throw: code is null and nothing else has been allocated yet.
    // The destructor does not run for a constructor that throws.
    if (!code)
    {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof(message));
        throw std::invalid_argument("Bad pattern '" + std::string(pattern) + "' at " + std::to_string(errorOffset) +
                                    ": " + reinterpret_cast<const char*>(message));
    }
    // The JIT is an optimisation only: without it the interpreter runs.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    matchData = pcre2_match_data_create_from_pattern(code, nullptr);
    matchContext = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(matchContext, matchLimit);
    pcre2_set_depth_limit(matchContext, depthLimit);
}

TextRegex::~TextRegex()
{
    pcre2_match_context_free(matchContext);
    pcre2_match_data_free(matchData);
    pcre2_code_free(code);
}

bool TextRegex::Search(std::string_view subject, size_t start) const
{
    if (start > subject.size())
        return false;
    if (subject.size() > maxSubjectLength)
    {
        Log::Warning("A line of " + std::to_string(subject.size()) + " bytes is longer than " +
                     std::to_string(maxSubjectLength) + " bytes; taken as no match.");
        return false;
    }
    // An empty view may have no storage; PCRE2 needs a valid pointer.
    const char* data = subject.data() ? subject.data() : "";
    const int rc =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(data), subject.size(), start, 0, matchData, matchContext);
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT)
        Log::Warning("A pattern ran into its backtracking limit on a line of " + std::to_string(subject.size()) +
                     " bytes; taken as no match.");
    // pcre2_match gives a positive count on a match and a negative code for no match or an error,
    // so errors also end as false.
    return rc > 0;
}

bool TextRegex::Participated(const char* name) const
{
    PCRE2_SPTR first = nullptr;
    PCRE2_SPTR last = nullptr;
    const int entrySize = pcre2_substring_nametable_scan(code, reinterpret_cast<PCRE2_SPTR>(name), &first, &last);
    if (entrySize <= 0)
        return false;
    const uint32_t count = pcre2_get_ovector_count(matchData);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData);
    for (PCRE2_SPTR entry = first; entry <= last; entry += entrySize)
    {
        // A name table entry begins with the group number in two bytes, high byte first: 1 and 2
        // stand for 256 + 2 = 258.
        const uint32_t number = static_cast<uint32_t>((entry[0] << 8) | entry[1]);
        if (number < count && ovector[2 * number] != PCRE2_UNSET)
            return true;
    }
    return false;
}

// "a*" on "ba" gives an empty match at 0, "a" from 1 to 2 and an empty match at 2, so 3 is
// returned. onMatch must not search with this same expression, since the end is read from the
// shared buffer after it.
size_t TextRegex::ForEachMatch(std::string_view subject, const std::function<void()>& onMatch) const
{
    size_t count = 0;
    size_t start = 0;
    while (start <= subject.size() && Search(subject, start))
    {
        ++count;
        if (onMatch)
            onMatch();
        const size_t end = MatchEnd();
        // An empty match moves on by one byte so that the walk ends.
        start = end > MatchStart() ? end : end + 1;
    }
    return count;
}

std::string_view TextRegex::Group(std::string_view subject, int number) const
{
    const uint32_t count = pcre2_get_ovector_count(matchData);
    if (number < 0 || static_cast<uint32_t>(number) >= count)
        return {};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData);
    const PCRE2_SIZE begin = ovector[2 * number];
    const PCRE2_SIZE end = ovector[2 * number + 1];
    // An unset group, or offsets that do not fit the given subject, give an empty view instead of
    // letting substr throw.
    if (begin == PCRE2_UNSET || end < begin || end > subject.size())
        return {};
    return subject.substr(begin, end - begin);
}

std::string_view TextRegex::Group(std::string_view subject, const char* name) const
{
    // With repeated names the first group of that name that took part counts.
    PCRE2_SPTR first = nullptr;
    PCRE2_SPTR last = nullptr;
    const int entrySize = pcre2_substring_nametable_scan(code, reinterpret_cast<PCRE2_SPTR>(name), &first, &last);
    if (entrySize <= 0)
        return {};
    const uint32_t count = pcre2_get_ovector_count(matchData);
    for (PCRE2_SPTR entry = first; entry <= last; entry += entrySize)
    {
        const int number = (entry[0] << 8) | entry[1];
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData);
        if (static_cast<uint32_t>(number) < count && ovector[2 * number] != PCRE2_UNSET)
            return Group(subject, number);
    }
    return {};
}

size_t TextRegex::MatchStart() const
{
    return pcre2_get_ovector_pointer(matchData)[0];
}

size_t TextRegex::MatchEnd() const
{
    return pcre2_get_ovector_pointer(matchData)[1];
}

} // namespace km
