/*
 * Fetches the rules' words through the shared TextManager and guards the places where a list may
 * be shorter than the rules expect. Entry reports a short list through WarnOnce, which remembers
 * the reported keys in one set until Reset empties it.
 */
#include "rules/RulesText.h"

#include "engine/Log.h"
#include "text/TextCollections.h"

#include <fmt/format.h>

#include <set>

namespace km {

namespace {

std::set<std::string>& Warned()
{
    // Built on the first call, so the set exists whenever a warning needs it.
    static std::set<std::string> keys;
    return keys;
}

} // namespace

std::string RulesText::Text(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

TextManager::TextList RulesText::List(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedTextList(key, TextCollections::Internal, true);
}

std::string RulesText::Entry(const std::string& key, const std::vector<std::string>& list, size_t index)
{
    if (index < list.size())
        return list[index];
    WarnOnce(key, fmt::format("The text list \"{0}\" has {1} entries, too few for entry {2}: an empty word is used.",
                              key, list.size(), index));
    return {};
}

size_t RulesText::NameCount(const std::vector<std::string>& list)
{
    return list.size() == 1 && list.front().empty() ? 0 : list.size();
}

void RulesText::ReplaceAll(std::string& text, std::string_view symbol, std::string_view with)
{
    // The search resumes behind the inserted words, so a replacement that contains the symbol is
    // not expanded again and the loop ends.
    for (size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, at + with.size()))
        text.replace(at, symbol.size(), with);
}

void RulesText::WarnOnce(const std::string& key, const std::string& warning)
{
    // insert reports true just for a new key, so a different warning under a known key is dropped
    // too.
    if (Warned().insert(key).second)
        Log::Warning(warning);
}

void RulesText::Reset()
{
    Warned().clear();
}

} // namespace km
