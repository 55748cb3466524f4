#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

namespace km {

// A regular expression of the text library, compiled once (with the JIT
// where it is available) and matched over bytes. Named groups may repeat.
// A subject longer than maxSubjectLength, or a match that runs into the
// backtracking limits, is no match (and logged), so that a hostile line
// cannot stall the game. Not thread-safe: one match buffer per expression,
// main thread only.
class TextRegex
{
public:
    // Throws std::invalid_argument when the pattern does not compile.
    static constexpr size_t maxSubjectLength = 4096;
    static constexpr uint32_t matchLimit = 1000000;
    static constexpr uint32_t depthLimit = 10000;

    explicit TextRegex(std::string_view pattern);
    ~TextRegex();
    TextRegex(const TextRegex&) = delete;
    TextRegex& operator=(const TextRegex&) = delete;

    // Finds the leftmost match at or after `start`; false when there is none.
    // The groups of the match are then read with Group().
    bool Search(std::string_view subject, size_t start = 0) const;
    // Group `number` of the last match (0 is the whole match); empty when it
    // did not take part.
    std::string_view Group(std::string_view subject, int number) const;
    std::string_view Group(std::string_view subject, const char* name) const;
    // Whether a group of that name took part in the last match (also when
    // it matched the empty text).
    bool Participated(const char* name) const;
    // Every non-overlapping match of the subject, left to right; `onMatch`
    // runs after each one and reads its groups. The number of matches.
    size_t ForEachMatch(std::string_view subject, const std::function<void()>& onMatch) const;
    // Where the last match began and ended.
    size_t MatchStart() const;
    size_t MatchEnd() const;

private:
    pcre2_real_code_8* code = nullptr;
    pcre2_real_match_data_8* matchData = nullptr;
    pcre2_real_match_context_8* matchContext = nullptr;
};

} // namespace km
