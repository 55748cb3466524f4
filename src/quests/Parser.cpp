/*
 * Builds a Quest from script lines and reads the display name and messages of a localized script.
 * Parse sorts the lines into a QRC section of messages and a QBN section of resources and tasks,
 * then ParseQRC and ParseQBN turn each section into objects added to the quest. The block readers
 * share a line index with their caller and leave it on the last line they consumed, because the
 * caller's loop then steps past it. Malformed input is mostly reported by throwing
 * std::runtime_error. The tables of message names and global variables come from the quest
 * machine, which is held by reference and must outlive the parser.
 */
#include "quests/Parser.h"

#include "engine/Log.h"
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "scene/Symbol.h"
#include "text/tables/Table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <charconv>
#include <stdexcept>

namespace km {

namespace {

constexpr std::string_view whiteSpace = " \t\r\n\f\v";

bool ContainsColon(std::string_view line)
{
    return line.find(':') != std::string_view::npos;
}

// Strips tabs alone from both ends; spaces stay, unlike with Trim.
std::string TrimTabs(const std::string& line)
{
    const size_t first = line.find_first_not_of('\t');
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of('\t') - first + 1);
}

// Lets a line holding only a carriage return count as empty when the script has Windows line
// endings.
std::string RemoveTrailingCarriageReturns(std::string line)
{
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The declaration keyword the line starts with (ignoring case); nullptr for none.
const char* ResourceKeyword(std::string_view line)
{
    // This is a plain prefix test with no check for a word end, so a line starting with "items" is
    // also taken as an item declaration.
    for (const char* keyword : {"clock", "item", "person", "foe", "place"})
        if (Parser::StartsWithNoCase(line, keyword))
            return keyword;
    return nullptr;
}

} // namespace

Parser::Parser(QuestMachine& machine) : machine(machine) {}

// --- helpers ---

std::string Parser::Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(whiteSpace) - first + 1));
}

// The casts to unsigned char are needed because std::tower is undefined for negative char values.
bool Parser::StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Splits at every colon and keeps empty parts: "a::b" gives "a", "" and "b", and an empty text
// gives one empty part. An expected count of -1 accepts any number of parts; otherwise a mismatch
// throws.
std::vector<std::string> Parser::SplitField(std::string_view text, int32_t expectedCount, bool trim)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(':', start);
        const std::string_view part = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        parts.push_back(trim ? Trim(part) : std::string(part));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    if (expectedCount != -1 && static_cast<int32_t>(parts.size()) != expectedCount)
        throw std::runtime_error("SplitField() encountered invalid number of results.");
    return parts;
}

// A run of whitespace counts as one separator, so no empty words appear and a blank line gives an
// empty list.
std::vector<std::string> Parser::SplitLine(std::string_view text, bool trim)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size())
    {
        const size_t first = text.find_first_not_of(whiteSpace, at);
        if (first == std::string_view::npos)
            break;
        const size_t last = text.find_first_of(whiteSpace, first);
        std::string word(text.substr(first, last == std::string_view::npos ? text.npos : last - first));
        words.push_back(trim ? Trim(word) : word);
        at = last == std::string_view::npos ? text.size() : last;
    }
    return words;
}

// Exactly one colon is allowed: "quest: Name" gives "Name", while a second colon in the value
// makes SplitField throw.
std::string Parser::GetFieldStringValue(std::string_view text)
{
    return SplitField(text, 2, true)[1];
}

int32_t Parser::GetFieldIntValue(std::string_view text)
{
    return ParseInt(GetFieldStringValue(text));
}

int32_t Parser::ParseInt(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // Blank text counts as 0 rather than as an error; MessageId tests for it beforehand because it
    // needs a real number.
    if (trimmed.empty())
        return 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (*begin == '+')
        ++begin;
    int32_t value = 0;
    const auto [last, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and throws,
    // as does a number too large for int32_t.
    if (error != std::errc() || last != end || begin == end)
        throw std::runtime_error(fmt::format("Could not parse text '{0}' to an int.", trimmed));
    return value;
}

std::string Parser::GetInnerSymbolName(std::string_view symbol)
{
    return Symbol::GetInnerSymbolName(symbol);
}

// --- the script ---

std::unique_ptr<Quest> Parser::Parse(const std::vector<std::string>& source, int32_t factionId, bool partialParse)
{
    const auto started = std::chrono::steady_clock::now();
    auto quest = std::make_unique<Quest>(&machine);
    quest->SetFactionId(factionId);

    bool inQRC = false;
    bool inQBN = false;
    std::vector<std::string> qrc;
    std::vector<std::string> qbn;
    for (const std::string& line : source)
    {
        // The trimmed copy serves only to recognise headers and comments. The sections receive the
        // raw line, so that message text keeps its indentation.
        const std::string trimmed = Trim(line);
        if (StartsWithNoCase(trimmed, "quest:"))
            quest->SetQuestName(GetFieldStringValue(trimmed));
        else if (StartsWithNoCase(trimmed, "displayname:"))
            quest->SetDisplayName(GetFieldStringValue(trimmed));
        else if (StartsWithNoCase(trimmed, "qrc:"))
        {
            inQRC = true;
            inQBN = false;
            continue;
        }
        else if (StartsWithNoCase(trimmed, "qbn:"))
        {
            inQBN = true;
            inQRC = false;
            continue;
        }
        // Comment lines stay in the QRC section, where a dash line after a blank one helps to end
        // a message. In the QBN section they are dropped at once, so a comment inside a task block
        // never reaches the task.
        if (inQRC)
            qrc.push_back(line);
        else if (inQBN && (trimmed.empty() || trimmed.front() != '-'))
            qbn.push_back(line);
    }

    // The name and both sections are required even for a partial parse.
    if (quest->QuestName().empty())
        throw std::runtime_error("Parse() error: Quest has no name.");
    if (qrc.empty())
        throw std::runtime_error("Parse() error: Quest has no QRC section.");
    if (qbn.empty())
        throw std::runtime_error("Parse() error: Quest has no QBN section.");

    // A partial parse returns a quest with its names and faction but adds no messages, resources
    // or tasks.
    if (!partialParse)
    {
        // Messages come first, so they are already in the quest when the resources and tasks are
        // built.
        ParseQRC(*quest, qrc);
        ParseQBN(*quest, qbn);
        if (quest->GeneratedItemCount() > Quest::loggedGeneratedItems)
            QuestMachine::Log(*quest, fmt::format("Generated {0} items in all; the first {1} are logged above.",
                                                  quest->GeneratedItemCount(), Quest::loggedGeneratedItems));
    }

    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (quest->DisplayName().empty())
        Log::Message(fmt::format("Time to parse quest {0} was {1}ms.", quest->QuestName(), ms));
    else
        Log::Message(fmt::format("Time to parse quest {0} ({1}) was {2}ms.", quest->QuestName(), quest->DisplayName(),
                                 ms));
    return quest;
}

// --- messages ---

int32_t Parser::MessageId(const std::string& name, const std::string& value) const
{
    const auto fail = [](const std::string& text) {
        return std::runtime_error(
            fmt::format("Could not parse text '{0}' to an int. Expected message ID value.", text));
    };
    // For a value in brackets the id comes from the table by message name, and the text between
    // the brackets is ignored. "Name: [5]" yields the table's id for "Name", even if that is not
    // 5.
    if (value.size() >= 2 && value.front() == '[' && value.back() == ']')
    {
        const int32_t id = machine.StaticMessagesTable().GetInt("id", name);
        if (id == -1)
            throw fail("-1");
        return id;
    }
    try
    {
        // ParseInt would turn a blank value into message 0. This exception is caught just below
        // and replaced by the message-ID error.
        if (Trim(value).empty())
            throw std::runtime_error("empty");
        return ParseInt(value);
    }
    catch (const std::runtime_error&)
    {
        throw fail(value);
    }
}

// On entry the index is on the message header. Reading starts one line below it, and the index
// ends on the last line consumed, including a closing blank line.
std::vector<std::string> Parser::ReadMessageText(const std::vector<std::string>& lines, size_t& index)
{
    std::vector<std::string> text;
    while (index + 1 < lines.size())
    {
        const std::string line = RemoveTrailingCarriageReturns(lines[index + 1]);
        // Only a truly empty line can end the message; a line holding just spaces is kept as text.
        if (!line.empty())
        {
            text.push_back(line);
            ++index;
            continue;
        }
        // A blank line ends the message before a header, a comment, another
        // blank line or the end; otherwise the message runs on.
        const bool last = index + 2 >= lines.size();
        const std::string next = last ? std::string() : lines[index + 2];
        // Any colon in the line after the blank counts as a header.
        if (last || ContainsColon(next) || (!next.empty() && next.front() == '-') || Trim(next).empty())
        {
            ++index;
            break;
        }
        // The blank line is kept as a single space. After a header, the lines "Hi", "" and "there"
        // give "Hi", " " and "there".
        text.emplace_back(" ");
        ++index;
    }
    return text;
}

void Parser::ParseQRC(Quest& quest, const std::vector<std::string>& lines)
{
    const Table& table = machine.StaticMessagesTable();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string& line = lines[index];
        if ((!line.empty() && line.front() == '-') || Trim(line).empty())
            continue;
        const std::vector<std::string> parts = SplitField(line, 2, true);
        // The lookup catches misspelt headers, and also message text that was cut off from its
        // header by a blank line.
        if (!table.HasValue(parts[0]))
            throw std::runtime_error(fmt::format("Could not parse message block near '{0}'. Check message header "
                                                 "syntax, spelling, and casing are all correct.",
                                                 line));
        const int32_t id = MessageId(parts[0], parts[1]);
        const std::vector<std::string> text = ReadMessageText(lines, index);
        quest.AddMessage(id, std::make_unique<Message>(&quest, id, text));
    }
}

// --- logic ---

std::vector<std::string> Parser::ReadBlock(const std::vector<std::string>& lines, size_t& index)
{
    // The block includes the line the index starts on and runs to the next blank line, whatever
    // the lines between look like. A declaration directly below a task therefore becomes part of
    // that task.
    std::vector<std::string> block;
    while (index < lines.size() && !Trim(lines[index]).empty())
    {
        block.push_back(TrimTabs(lines[index]));
        ++index;
    }
    // On the blank line (or the last line).
    if (index >= lines.size())
        index = lines.size() - 1;
    return block;
}

bool Parser::IsGlobalVarName(const std::string& word) const
{
    return machine.GlobalVarsTable().HasValue(word);
}

// Tells ParseQBN whether the line after a global variable begins something new. The task tests
// must match those in ParseQBN, or the two would disagree about where a block ends.
bool Parser::IsTaskStartOrBlank(const std::string& line) const
{
    if (Trim(line).empty() || StartsWithNoCase(line, "variable") || line.find("task:") != std::string::npos ||
        (StartsWithNoCase(line, "until") && line.find("performed:") != std::string::npos))
        return true;
    const Table& table = machine.GlobalVarsTable();
    // Without a primary column there are no names to compare.
    if (table.PrimaryColumnIndex() < 0)
        return false;
    const std::vector<std::string>& names = table.Columns()[static_cast<size_t>(table.PrimaryColumnIndex())].values;
    // Names are matched as case-sensitive prefixes. Empty names are skipped because an empty
    // prefix would match every line.
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return !name.empty() && line.rfind(name, 0) == 0; });
}

// The order of the tests decides what a line is: resource, variable, headed task, global variable,
// and last the opening task without a header. Tasks are added in script order.
void Parser::ParseQBN(Quest& quest, const std::vector<std::string>& lines)
{
    bool openingTaskRead = false;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string& line = lines[index];
        if (Trim(line).empty())
            continue;
        if (const char* keyword = ResourceKeyword(line))
        {
            // When the machine creates no resource for the line, the line is skipped without an
            // error here.
            if (std::shared_ptr<QuestResource> resource = machine.CreateResource(keyword, &quest, line))
                quest.AddResource(std::move(resource));
            continue;
        }
        if (StartsWithNoCase(line, "variable"))
        {
            // A variable is a task of one line, so the lines below it are examined on their own.
            quest.AddTask(std::make_unique<Task>(&quest, std::vector<std::string>{line}));
            continue;
        }
        if (line.find("task:") != std::string::npos ||
            (StartsWithNoCase(line, "until") && line.find("performed:") != std::string::npos))
        {
            quest.AddTask(std::make_unique<Task>(&quest, ReadBlock(lines, index)));
            continue;
        }
        // The first word must equal a global name as a whole, unlike the prefix match in
        // IsTaskStartOrBlank.
        if (const std::vector<std::string> words = SplitLine(line); !words.empty() && IsGlobalVarName(words[0]))
        {
            const std::string& cell = machine.GlobalVarsTable().GetValue("id", words[0]);
            const int32_t variable = Trim(cell).empty() ? 0 : ParseInt(cell);
            std::vector<std::string> block;
            // A global variable may stand alone or head a block of actions. With two global names
            // on adjacent lines, each becomes its own task; reading a block at the first would
            // swallow the second.
            if (index + 1 < lines.size() && !IsTaskStartOrBlank(lines[index + 1]))
                block = ReadBlock(lines, index);
            else
                block = {TrimTabs(line)};
            quest.AddTask(std::make_unique<Task>(&quest, block, variable));
            continue;
        }
        // Just one block without a header is accepted, as the opening task. A second one is an
        // error, which also exposes misspelt headers further down.
        if (openingTaskRead)
            throw std::runtime_error(fmt::format("Unknown line signature encounted '{0}'.", line));
        openingTaskRead = true;
        quest.AddTask(std::make_unique<Task>(&quest, ReadBlock(lines, index)));
    }
}

// --- the localized file ---

bool Parser::ParseLocalized(const std::vector<std::string>& lines, std::string& displayName,
                            std::map<int32_t, std::string>& messages)
{
    // Empty input is logged and gives false; the malformed input found below throws instead.
    if (lines.empty())
    {
        Log::Error("ParseLocalized() lines input is null or empty.");
        return false;
    }
    const Table& table = machine.StaticMessagesTable();
    bool inMessages = false;
    bool closed = false;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string line = Trim(lines[index]);
        // The quest name is passed over, since only the display name and messages are returned.
        if (line.empty() || line.front() == '-' || StartsWithNoCase(line, "quest:"))
            continue;
        if (StartsWithNoCase(line, "displayname:"))
        {
            displayName = GetFieldStringValue(line);
            continue;
        }
        if (StartsWithNoCase(line, "qrc:"))
        {
            // Once a QBN header has been seen, a later QRC header does not open the messages
            // again.
            inMessages = !closed;
            continue;
        }
        if (StartsWithNoCase(line, "qbn:"))
        {
            inMessages = false;
            closed = true;
            continue;
        }
        if (!inMessages)
            continue;
        const std::vector<std::string> parts = SplitField(line, 2, true);
        // An unknown message name is skipped here, whereas ParseQRC throws for it.
        if (!table.HasValue(parts[0]))
            continue;
        int32_t id = 0;
        try
        {
            id = MessageId(parts[0], parts[1]);
        }
        catch (const std::runtime_error&)
        {
            throw std::runtime_error(fmt::format(
                "Could not parse localized quest message ID '{0}' to an int. Expected message ID value.", parts[1]));
        }
        // The lines are joined with newlines and the trailing ones removed: "Hi", " " and "there"
        // become one text with two newlines inside and none at the end.
        std::string text;
        for (const std::string& textLine : ReadMessageText(lines, index))
            text += textLine + "\n";
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        // emplace leaves an existing entry untouched and reports it, so a repeated id throws. The
        // map is not cleared first, so ids the caller already put in it count as repeats too.
        if (!messages.emplace(id, text).second)
            throw std::runtime_error(fmt::format("An item with the same key has already been added. Key: {0}", id));
    }
    return true;
}

} // namespace km
