#pragma once

#include "classic_data/text/TextFile.h"
#include "rules/player/NotebookData_v1.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

// The player's journal beside the active quests: the notes (written in the
// journal, copied from conversations, added by quests), the entries of
// finished quests, and a ring of the last 50 messages shown mid-screen and
// in the popup text. Every entry is an array of classic text tokens so the
// journal shows it with its formatting. Notes and finished quests are
// saved; the message ring is not. Main thread only.
class PlayerNotebook
{
public:
    using Token = TextFile::Token;
    using Tokens = std::vector<Token>;
    using Formatting = TextFile::Formatting;

    static constexpr size_t MaxLineLenth = 70;
    static constexpr const char* PrefixDateHeader = "D:";
    static constexpr const char* PrefixQuestion = "Q:";
    static constexpr const char* PrefixAnswer = "A:";
    static constexpr size_t MaxMessageCount = 50;

    // Ends a line of a note.
    static const Token& NothingToken();

    // A note holding only its header (date, time and place).
    static Tokens CreateNote();
    // Appends the text as lines of at most 70 characters after a leading
    // blank, broken at the last blank at or before position 70; a word
    // longer than that is cut at 70.
    static void WrapLinesIntoNote(Tokens& note, std::string str, Formatting format);
    // A new note of the text (appended, or inserted at `index`); nothing
    // for an empty text.
    void AddNote(const std::string& str, int32_t index = -1);
    // Notes made from tokens, a new note every 56 tokens after the header.
    void AddNote(const Tokens& texts);
    std::vector<Tokens> GetNotes() const { return notes; }
    // None at or past the end.
    const Tokens* GetNote(size_t index) const;
    // Indexes outside the list throw std::out_of_range.
    void RemoveNote(size_t index);
    void MoveNote(size_t srcIdx, size_t destIdx);

    // A finished quest's header: its name, completed or ended, and the date.
    static Tokens CreateFinishedQuest(const std::string& questName, bool success);
    void AddFinishedQuest(const Tokens& message);
    // The entry of an ended quest from the text of each message it logged
    // (a fresh variant drawn by `messageTokens` on each call), a new entry
    // every 40 tokens after the header.
    struct QuestMessages
    {
        std::string displayName;
        bool success = false;
        size_t count = 0;
        std::function<Tokens(size_t messageIndex)> messageTokens;
    };
    void AddFinishedQuest(const QuestMessages& messages);
    std::vector<Tokens> GetFinishedQuests() const { return finishedQuests; }
    const Tokens* GetFinishedQuest(size_t index) const;
    void RemoveFinishedQuest(size_t index);
    void MoveFinishedQuest(size_t srcIdx, size_t destIdx);

    // A centred line of text.
    static Tokens CreateMessage(const std::string& text);
    // Logs a message; past 50 the oldest is replaced.
    void AddMessage(const std::string& str);
    // The logged messages, oldest first.
    std::vector<Tokens> GetMessages() const;

    // Empties the notes and finished quests (the messages stay).
    void Clear();

    NotebookData_v1 GetNotebookSaveData() const;
    void RestoreNotebookData(const NotebookData_v1& notebookData);

    // The save form of one entry, and an entry of its save form.
    static std::vector<std::string> ConvertList(const Tokens& entry);
    static Tokens ConvertData(const std::vector<std::string>& lines);

private:
    static void Move(std::vector<Tokens>& list, size_t srcIdx, size_t destIdx);

    std::vector<Tokens> notes;
    std::vector<Tokens> finishedQuests;
    std::vector<Tokens> messages;
    size_t nextMessageIndex = 0;
};

} // namespace km
