#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Quest;
class QuestMachine;

// Turns the lines of one quest script into a quest: the header ("quest:",
// "displayname:"), the message section ("qrc:") and the logic section
// ("qbn:") with resources, variables and tasks. Also reads the localized
// companion file ("-LOC.txt"). Errors of a script throw std::runtime_error
// with the reason; one parser per parse, main thread only.
class Parser
{
public:
    explicit Parser(QuestMachine& machine);

    // A new quest; a partial parse reads only its name, display name and faction.
    std::unique_ptr<Quest> Parse(const std::vector<std::string>& source, int32_t factionId, bool partialParse);
    void ParseQRC(Quest& quest, const std::vector<std::string>& lines);
    void ParseQBN(Quest& quest, const std::vector<std::string>& lines);
    // False for no lines; throws on a malformed message part.
    bool ParseLocalized(const std::vector<std::string>& lines, std::string& displayName,
                        std::map<int32_t, std::string>& messages);

    // The value of a "key: value" line, trimmed.
    static std::string GetFieldStringValue(std::string_view text);
    // The value as an integer; 0 when empty; throws on a value that is no number.
    static int32_t GetFieldIntValue(std::string_view text);
    // The parts between colons; throws "SplitField() encountered invalid
    // number of results." when `expectedCount` is not -1 and differs.
    static std::vector<std::string> SplitField(std::string_view text, int32_t expectedCount = -1, bool trim = true);
    // The words at white space, empty entries removed.
    static std::vector<std::string> SplitLine(std::string_view text, bool trim = true);
    // 0 for empty text, else the integer; throws on text that is no number.
    static int32_t ParseInt(std::string_view text);
    static std::string GetInnerSymbolName(std::string_view symbol);

    static std::string Trim(std::string_view text);
    static bool StartsWithNoCase(std::string_view text, std::string_view prefix);

private:
    // The message id of a header's value (bracketed: from the table's "id").
    int32_t MessageId(const std::string& name, const std::string& value) const;
    // The message text after a header at `index`; leaves `index` on the last line read.
    static std::vector<std::string> ReadMessageText(const std::vector<std::string>& lines, size_t& index);
    static std::vector<std::string> ReadBlock(const std::vector<std::string>& lines, size_t& index);
    bool IsTaskStartOrBlank(const std::string& line) const;
    bool IsGlobalVarName(const std::string& word) const;

    QuestMachine& machine;
};

} // namespace km
