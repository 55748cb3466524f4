/*
 * Turns the groups of an already matched action pattern into text, symbols, numbers and message
 * ids. The readers all go through Group, so the regex must still hold its match for the same
 * `source`.
 */
#include "quests/actions/ActionLine.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Parser.h"
#include "quests/QuestMachine.h"
#include "text/TextRegex.h"
#include "time/WorldTime.h"

#include <cctype>

namespace km {

std::string ActionLine::Group(const TextRegex& regex, std::string_view source, const char* name)
{
    if (!regex.Participated(name))
        return {};
    return std::string(regex.Group(source, name));
}

Symbol ActionLine::SymbolOf(const TextRegex& regex, std::string_view source, const char* name)
{
    return Symbol(Group(regex, source, name));
}

int32_t ActionLine::IntOf(const TextRegex& regex, std::string_view source, const char* name)
{
    return Parser::ParseInt(Group(regex, source, name));
}

int32_t ActionLine::MessageIdOf(const TextRegex& regex, std::string_view source, const Quest* quest)
{
    // A group "id" of 1011 is returned at once. A missing one reads as 0, and so does a written 0;
    // both go on to the name.
    const int32_t id = IntOf(regex, source, "id");
    if (id != 0)
        return id;
    const std::string name = Group(regex, source, "idName");
    if (name.empty())
        return 0;
    return Parser::ParseInt(QuestMachine::TablesOf(quest).StaticMessagesTable().GetValue("id", name));
}

std::vector<std::string> ActionLine::SplitAtEachBlank(std::string_view line)
{
    // Starts with one empty word, so an empty line gives one word, and "a", two blanks, "b" gives
    // "a", "" and "b".
    std::vector<std::string> words(1);
    for (const char c : line)
    {
        // The cast is needed because isspace is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(c)))
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    return words;
}

uint64_t ActionLine::WorldSeconds()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToSeconds() : 0;
}

} // namespace km
