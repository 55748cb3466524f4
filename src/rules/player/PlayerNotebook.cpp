/*
 * Keeps the player's notes, finished quests and recent messages as lists of formatted text tokens.
 * New notes get a header with date and place, are wrapped to a fixed line width and split when
 * they grow long; notes and quests can be moved and removed by index, while messages sit in a ring
 * that overwrites its oldest entry. For saving, notes and quests are flattened to plain lines
 * whose prefixes mark the kind of text, and loading reverses this. The line prefixes and the
 * filler tokens between lines are therefore shared by the code that builds entries and the code
 * that converts them.
 */
#include "rules/player/PlayerNotebook.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "rules/RulesText.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace km {

namespace {

using Formatting = TextFile::Formatting;

// The localized pattern filled in; a pattern a text patch broke is shown as it is.
std::string Fill(const std::string& pattern, fmt::format_args args)
{
    try
    {
        return fmt::vformat(pattern, args);
    }
    catch (const fmt::format_error&)
    {
        return pattern;
    }
}

// The place the player is at: the town, or the region outside towns.
std::string PlaceName()
{
    // An empty name is returned when there is no manager or GPS, so a note can still be written,
    // only without its place.
    if (!GameManager::HasInstance())
        return {};
    const PlayerGPS* gps = GameManager::GetSceneBehaviour<PlayerGPS>(false);
    if (!gps)
        return {};
    return gps->HasCurrentLocation() ? gps->CurrentLocalizedLocationName() : gps->CurrentRegionName();
}

KorvanmereDateTime& Now()
{
    return KorvanmereCore::Instance()->WorldTime().Now();
}

void CheckIndex(size_t index, size_t size)
{
    if (index >= size)
        throw std::out_of_range(fmt::format("Notebook entry {0} is outside the {1} entries.", index, size));
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr shortens the count to what is there, so a text shorter than the prefix compares
    // unequal instead of failing.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

const TextFile::Token& PlayerNotebook::NothingToken()
{
    // A single shared instance that lives as long as the program, so returning a reference is
    // fine. This token closes a line of text; ConvertList relies on it to tell a line's end from
    // an empty line.
    static const Token token(Formatting::Nothing, std::string(), 0, 0);
    return token;
}

PlayerNotebook::Tokens PlayerNotebook::CreateNote()
{
    const std::string header = Fill(RulesText::Text("noteHeader"), fmt::make_format_args(
                                                                       std::string(Now().DateTimeString()),
                                                                       std::string(PlaceName())));
    return {Token(Formatting::TextHighlight, header, 0, 0), NothingToken()};
}

// Takes its text by value because it eats it from the front. Each piece becomes a token with a
// leading blank, followed by a Nothing token, so a line always adds two tokens to the note.
void PlayerNotebook::WrapLinesIntoNote(Tokens& note, std::string str, Formatting format)
{
    while (str.size() > MaxLineLenth)
    {
        // Finds the last blank at or before the width. At a width of 10, "one two three" breaks at
        // position 7 into "one two" and "three".
        const size_t blank = str.rfind(' ', MaxLineLenth);
        // A word longer than a line is cut at the line's end.
        const size_t cut = blank == std::string::npos ? MaxLineLenth : blank;
        std::string line(1, ' ');
        line.append(str, 0, cut);
        note.emplace_back(format, std::move(line), 0, 0);
        note.push_back(NothingToken());
        // The blank at the break is dropped, while a hard cut loses no character. At least one
        // character goes each time, even for a blank at position 0, so the loop ends.
        str.erase(0, blank == std::string::npos ? cut : cut + 1);
    }
    str.insert(str.begin(), ' ');
    note.emplace_back(format, std::move(str), 0, 0);
    note.push_back(NothingToken());
}

void PlayerNotebook::AddNote(const std::string& str, int32_t index)
{
    if (str.empty())
        return;
    Tokens note = CreateNote();
    WrapLinesIntoNote(note, str, Formatting::Text);
    // An index of -1 appends. Any other index must lie between 0 and the number of notes, where
    // the upper end also appends.
    if (index == -1)
        notes.push_back(std::move(note));
    else
    {
        if (index < 0 || static_cast<size_t>(index) > notes.size())
            throw std::out_of_range(fmt::format("Note position {0} is outside the {1} notes.", index, notes.size()));
        notes.insert(notes.begin() + index, std::move(note));
    }
}

void PlayerNotebook::AddNote(const Tokens& texts)
{
    if (texts.empty())
        return;
    Tokens note = CreateNote();
    for (const Token& token : texts)
    {
        if (!token.text.empty())
            WrapLinesIntoNote(note, token.text, token.formatting);
        else
            note.push_back(TextFile::NewLineToken());
        // Tested after a whole text has been wrapped, so a note may exceed 58 tokens but a text is
        // never split between notes. With the two header tokens, 28 short lines reach the limit: 2
        // + 28 * 2 = 58.
        if (note.size() >= 58)
        {
            notes.push_back(std::move(note));
            note = CreateNote();
        }
    }
    notes.push_back(std::move(note));
}

// Gives null for an index past the end, unlike RemoveNote, which throws. The pointer holds only
// until the list is next changed.
const PlayerNotebook::Tokens* PlayerNotebook::GetNote(size_t index) const
{
    return index < notes.size() ? &notes[index] : nullptr;
}

void PlayerNotebook::RemoveNote(size_t index)
{
    CheckIndex(index, notes.size());
    notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(index));
}

void PlayerNotebook::Move(std::vector<Tokens>& list, size_t srcIdx, size_t destIdx)
{
    CheckIndex(srcIdx, list.size());
    Tokens entry = std::move(list[srcIdx]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(srcIdx));
    // destIdx counts positions before the removal, so a target behind the source shifts down by
    // one. Moving 0 to 2 in A B C D removes A, inserts at 1 and gives B A C D; a target equal to
    // the size moves the entry to the end.
    const size_t at = srcIdx < destIdx ? destIdx - 1 : destIdx;
    if (at > list.size())
    {
        // The entry goes back to its old place before the throw, so a bad target leaves the list
        // unchanged.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(srcIdx), std::move(entry));
        throw std::out_of_range(fmt::format("Notebook position {0} is outside the {1} entries.", destIdx,
                                            list.size()));
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void PlayerNotebook::MoveNote(size_t srcIdx, size_t destIdx)
{
    Log::Message(fmt::format("Moving note {0} to {1} ", srcIdx, destIdx));
    Move(notes, srcIdx, destIdx);
}

PlayerNotebook::Tokens PlayerNotebook::CreateFinishedQuest(const std::string& questName, bool success)
{
    const std::string outcome = RulesText::Text(success ? "completedQuest" : "endedQuest");
    const std::string date = Now().MidDateTimeString();
    // make_format_args only refers to its arguments, which is why outcome and date are named
    // locals that outlive the call.
    const std::string header =
        Fill(RulesText::Text("finishQuestHeader"), fmt::make_format_args(questName, outcome, date));
    return {Token(Formatting::TextHighlight, header, 0, 0), NothingToken()};
}

void PlayerNotebook::AddFinishedQuest(const Tokens& message)
{
    if (!message.empty())
        finishedQuests.push_back(message);
}

void PlayerNotebook::AddFinishedQuest(const QuestMessages& messages)
{
    // Without messages or a way to fetch their text, no entry is made, not even a header.
    if (messages.count == 0 || !messages.messageTokens)
        return;
    const std::string name = messages.displayName.empty() ? RulesText::Text("quest") : messages.displayName;
    Tokens entry = CreateFinishedQuest(name, messages.success);
    for (size_t i = 0; i < messages.count; ++i)
    {
        const Tokens text = messages.messageTokens(i);
        entry.insert(entry.end(), text.begin(), text.end());
        entry.push_back(TextFile::NewLineToken());
        if (entry.size() >= 42)
        {
            finishedQuests.push_back(std::move(entry));
            AddFinishedQuest(messages.messageTokens(i));
            entry.clear();
        }
    }
    finishedQuests.push_back(std::move(entry));
}

const PlayerNotebook::Tokens* PlayerNotebook::GetFinishedQuest(size_t index) const
{
    return index < finishedQuests.size() ? &finishedQuests[index] : nullptr;
}

void PlayerNotebook::RemoveFinishedQuest(size_t index)
{
    CheckIndex(index, finishedQuests.size());
    finishedQuests.erase(finishedQuests.begin() + static_cast<std::ptrdiff_t>(index));
}

void PlayerNotebook::MoveFinishedQuest(size_t srcIdx, size_t destIdx)
{
    Log::Message(fmt::format("Moving FinishedQuest {0} to {1} ", srcIdx, destIdx));
    Move(finishedQuests, srcIdx, destIdx);
}

PlayerNotebook::Tokens PlayerNotebook::CreateMessage(const std::string& text)
{
    return {TextFile::CreateFormatToken(Formatting::JustifyCenter), TextFile::CreateTextToken(text)};
}

void PlayerNotebook::AddMessage(const std::string& str)
{
    if (str.empty())
        return;
    // Until the ring is full, messages are simply appended and nextMessageIndex stays put. After
    // that it points at the oldest message, which is replaced.
    if (messages.size() < MaxMessageCount)
    {
        messages.push_back(CreateMessage(str));
        return;
    }
    messages[nextMessageIndex] = CreateMessage(str);
    nextMessageIndex = (nextMessageIndex + 1) % MaxMessageCount;
}

std::vector<PlayerNotebook::Tokens> PlayerNotebook::GetMessages() const
{
    std::vector<Tokens> ordered;
    ordered.reserve(messages.size());
    // Rotates the ring into order from oldest to newest. With room for three, A B C followed by D
    // is stored as D B C with index 1, and comes out as B C D.
    ordered.insert(ordered.end(), messages.begin() + static_cast<std::ptrdiff_t>(nextMessageIndex), messages.end());
    ordered.insert(ordered.end(), messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(nextMessageIndex));
    return ordered;
}

// Empties notes and finished quests only; the messages and their ring position remain.
void PlayerNotebook::Clear()
{
    notes.clear();
    finishedQuests.clear();
}

std::vector<std::string> PlayerNotebook::ConvertList(const Tokens& entry)
{
    std::vector<std::string> lines;
    bool linePending = false;
    for (const Token& token : entry)
    {
        switch (token.formatting)
        {
        case Formatting::TextHighlight: lines.push_back(PrefixDateHeader + token.text); break;
        case Formatting::TextQuestion: lines.push_back(PrefixQuestion + token.text); break;
        case Formatting::TextAnswer: lines.push_back(PrefixAnswer + token.text); break;
        case Formatting::Text: lines.push_back(token.text); break;
        default:
            // The first formatting token after a text merely ends its line; a second one stands
            // for an empty line. Text, Nothing, NewLine, Text thus becomes a line, an empty line
            // and a line.
            if (linePending)
                lines.emplace_back();
            linePending = !linePending;
            continue;
        }
        linePending = false;
    }
    return lines;
}

PlayerNotebook::Tokens PlayerNotebook::ConvertData(const std::vector<std::string>& lines)
{
    Tokens entry;
    entry.reserve(lines.size() * 2);
    // Undoes ConvertList. The markers are cut off with substr(2), so each prefix must be exactly
    // two characters long; a longer one would leave part of itself in the text.
    for (const std::string& line : lines)
    {
        if (StartsWith(line, PrefixDateHeader))
            entry.emplace_back(Formatting::TextHighlight, line.substr(2), 0, 0);
        else if (StartsWith(line, PrefixQuestion))
            entry.emplace_back(Formatting::TextQuestion, line.substr(2), 0, 0);
        else if (StartsWith(line, PrefixAnswer))
            entry.emplace_back(Formatting::TextAnswer, line.substr(2), 0, 0);
        else if (!line.empty())
            entry.push_back(TextFile::CreateTextToken(line));
        // An empty line becomes a lone NewLine token, any other line its text plus a Nothing
        // token. That makes at most two tokens a line, which is what the reserve above counts on.
        entry.push_back(line.empty() ? TextFile::NewLineToken() : NothingToken());
    }
    return entry;
}

// Messages are not part of the saved data, only notes and finished quests.
NotebookData_v1 PlayerNotebook::GetNotebookSaveData() const
{
    NotebookData_v1 data;
    for (const Tokens& note : notes)
        data.notebookEntries.push_back(ConvertList(note));
    for (const Tokens& quest : finishedQuests)
        data.finishedQuestEntries.push_back(ConvertList(quest));
    return data;
}

void PlayerNotebook::RestoreNotebookData(const NotebookData_v1& notebookData)
{
    // Loading replaces both lists; without clearing, the saved entries would be added to those
    // already present.
    notes.clear();
    finishedQuests.clear();
    for (const auto& lines : notebookData.notebookEntries)
        notes.push_back(ConvertData(lines));
    for (const auto& lines : notebookData.finishedQuestEntries)
        finishedQuests.push_back(ConvertData(lines));
}

} // namespace km
