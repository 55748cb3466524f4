#pragma once

#include <cstddef>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace km {

// A regular expression of the text library, compiled once (with the JIT
// where it is available) and matched over bytes. Named groups may repeat.
// Not thread-safe: one match buffer per expression, main thread only.
class TextRegex
{
public:
    // Throws std::invalid_argument when the pattern does not compile.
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
    // Where the last match began and ended.
    size_t MatchStart() const;
    size_t MatchEnd() const;

private:
    pcre2_real_code_8* code = nullptr;
    pcre2_real_match_data_8* matchData = nullptr;
};

} // namespace km
