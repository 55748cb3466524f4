#pragma once

#include "text/TextManager.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace km {

// How the rules read their words from the internal string collection: a
// single text (the not-found text when the key is missing), a list of lines
// (a missing list throws std::runtime_error), and one entry of a list. Text
// patches can shorten lists, so an entry past a list's end is an empty word
// and one warning per list, never a read past the end. Main thread only.
class RulesText
{
public:
    static std::string Text(const std::string& key);
    static TextManager::TextList List(const std::string& key);
    // Entry `index` of the list, or an empty word (warned once per key).
    static std::string Entry(const std::string& key, const std::vector<std::string>& list, size_t index);
    // The number of names of a name list: an empty text (one empty line)
    // holds none.
    static size_t NameCount(const std::vector<std::string>& list);
    // Replaces every occurrence of `symbol` in the text (a macro of a name).
    static void ReplaceAll(std::string& text, std::string_view symbol, std::string_view with);
    // Logs the warning the first time it is given for the key.
    static void WarnOnce(const std::string& key, const std::string& warning);

    // Forgets the warnings given (used between tests).
    static void Reset();
};

} // namespace km
