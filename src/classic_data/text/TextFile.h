#pragma once

#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

// Reader of the classic text database "TEXT.RSC": numbered records whose
// bytes mix plain text with one-byte formatting codes, and the token form
// (an array of TextFile::Token) in which every formatted text travels.
class TextFile
{
public:
    // Formatting codes. Values 0 to 255 are the record byte codes; the
    // negative and extended values are made by other parts of the game.
    enum class Formatting : int32_t
    {
        Text = -1,
        TextHighlight = -2,
        TextQuestion = -3,
        TextAnswer = -4,
        NewLine = 0,
        NewLineOffset = 0,
        SameLineOffset = 1,
        PullPreceeding = 2,
        FirstCharacter = 32,
        LastCharacter = 127,
        EndOfPage = 246,
        InputCursorPositioner = 248,
        FontPrefix = 249,
        PositionPrefix = 251,
        JustifyLeft = 252,
        JustifyCenter = 253,
        EndOfRecord = 254,
        SubrecordSeparator = 255,
        Color = 256,
        Scale = 257,
        Image = 258,
        Nothing = 65535,
    };

    // One piece of formatted text: a code, the text of a Text token, and the
    // byte that follows a position or font code in x.
    struct Token
    {
        Formatting formatting = Formatting::Text;
        // Empty for tokens read from formatting bytes.
        std::string text;
        int32_t x = 0;
        int32_t y = 0;

        Token() = default;
        explicit Token(Formatting formatting) : formatting(formatting) {}
        Token(Formatting formatting, std::string text, int32_t x, int32_t y)
            : formatting(formatting), text(std::move(text)), x(x), y(y)
        {
        }

        friend bool operator==(const Token&, const Token&) = default;
    };

    // The printable form of one record.
    struct TextRecord
    {
        int32_t id = 0;
        std::string text;
    };

    struct TextRecordHeaderElement
    {
        uint16_t TextRecordId = 0;
        uint32_t Offset = 0;
    };

    struct TextRecordDatabaseHeader
    {
        uint16_t TextRecordHeaderLength = 0;
        std::vector<TextRecordHeaderElement> TextRecordHeaders;
    };

    static constexpr std::string_view Filename = "TEXT.RSC";

    TextFile() = default;
    TextFile(const std::filesystem::path& vessa2Path, const std::string& fileName, FileUsage usage, bool readOnly);

    // Opens "TEXT.RSC" (exact name, else throws) in the given folder. False
    // with a message on standard output when the file cannot be opened; bad
    // data throw std::runtime_error and leave the reader unloaded.
    bool Load(const std::filesystem::path& vessa2Path, const std::string& filename, FileUsage usage, bool readOnly);
    // The same over bytes the caller holds; any name is accepted.
    bool Load(std::vector<uint8_t> data, const std::string& filename);

    bool IsLoaded() const { return isLoaded; }
    int32_t RecordCount() const;
    const TextRecordDatabaseHeader& Header() const { return header; }

    int32_t IndexToId(int32_t index) const;
    int32_t IdToIndex(int32_t id) const;

    // A record's bytes up to and including its closing 0xFE; none for a bad
    // index or id, or when nothing is loaded. A record with no 0xFE before
    // the end of the file, or whose offset lies outside the file, throws.
    std::optional<std::vector<uint8_t>> GetBytesByIndex(int32_t index) const;
    std::optional<std::vector<uint8_t>> GetBytesById(int32_t id) const;

    // An empty record when nothing is loaded; an index outside the table throws.
    TextRecord GetTextRecordByIndex(int32_t index) const;

    // Writes every record as tab-separated text; nothing when not loaded.
    void DumpToCSV(const std::filesystem::path& path) const;

    // Tokens from `position` up to (not including) the first byte equal to
    // the low 8 bits of `endToken`, or to the end. None for an empty buffer;
    // an empty array for a position at or past the end.
    static std::optional<std::vector<Token>> ReadTokens(const std::vector<uint8_t>& buffer, int32_t position,
                                                        Formatting endToken);
    // The same over a span; `position` is left on the byte that stopped the read.
    static std::optional<std::vector<Token>> ReadTokens(std::span<const uint8_t> buffer, int32_t& position,
                                                        Formatting endToken);

    // The text of every Text token, in order.
    static std::vector<std::string> GetTokenLines(const std::vector<Token>& tokens);
    // current + (NewLine when newLine) + extra; either side alone when the
    // other is empty.
    static std::vector<Token> AppendTokens(const std::vector<Token>& current, const std::vector<Token>& extra,
                                           bool newLine);
    static Token CreateTextToken(std::string text);
    static Token CreateFormatToken(Formatting format);
    static Token NewLineToken();
    static Token TabToken();

    // Each text byte as its character, every other byte as "[0xHH]".
    static std::string PrintableText(std::span<const uint8_t> bytes);

private:
    void ReadHeader();
    std::span<const uint8_t> Bytes() const;
    std::vector<uint8_t> RecordBytes(uint32_t offset) const;

    FileProxy managedFile;
    // The whole file: the proxy's buffer in memory mode, a copy on disk.
    std::shared_ptr<std::vector<uint8_t>> fileBytes;
    bool isLoaded = false;
    TextRecordDatabaseHeader header;
    std::unordered_map<int32_t, int32_t> recordIdToIndexDict;
};

} // namespace km
