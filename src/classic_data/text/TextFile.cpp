/*
 * Loads a text database, indexes its records by position and by id, and splits formatted bytes
 * into tokens. Both Load overloads reset the state, fill managedFile and call ReadHeader, and
 * isLoaded turns true only after that succeeds; the record getters check it before touching the
 * index. Records are not parsed at load time: their bytes are cut out of fileBytes on each
 * request. The token functions are static and need no loaded file, so other readers can use them
 * on their own bytes.
 */
#include "classic_data/text/TextFile.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

constexpr uint8_t kEndOfRecord = 0xFE;
constexpr uint8_t kFontPrefix = 249;
constexpr uint8_t kPositionPrefix = 251;

// The range runs from Formatting::FirstCharacter to LastCharacter. Bytes from 128 up count as
// codes, not as characters.
bool IsTextByte(uint8_t b)
{
    return b >= 32 && b <= 127;
}

} // namespace

TextFile::TextFile(const std::filesystem::path& vessa2Path, const std::string& fileName, FileUsage usage,
                   bool readOnly)
{
    Load(vessa2Path, fileName, usage, readOnly);
}

bool TextFile::Load(const std::filesystem::path& vessa2Path, const std::string& filename, FileUsage usage,
                    bool readOnly)
{
    // Checked before the state is reset, so a wrong name throws without disturbing a database that
    // is already loaded.
    if (filename != Filename)
        throw std::runtime_error(fmt::format("TextFile: File '{0}' is not a supported text file.", filename));

    header = {};
    recordIdToIndexDict.clear();
    isLoaded = false;

    const std::filesystem::path path = vessa2Path / filename;
    if (!managedFile.Load(path.string(), usage, readOnly))
    {
        std::cout << "TextFile: Could not open '" << path.string() << "'." << std::endl;
        return false;
    }
    ReadHeader();
    isLoaded = true;
    return true;
}

// Never returns false: bad data show up as exceptions from ReadHeader, which leave isLoaded false.
bool TextFile::Load(std::vector<uint8_t> data, const std::string& filename)
{
    header = {};
    recordIdToIndexDict.clear();
    isLoaded = false;

    managedFile.Load(std::move(data), filename);
    ReadHeader();
    isLoaded = true;
    return true;
}

// The span borrows from fileBytes, so it must not be kept across another Load.
std::span<const uint8_t> TextFile::Bytes() const
{
    if (!fileBytes)
        return {};
    return std::span<const uint8_t>(*fileBytes);
}

// Builds the header and the id map in locals and moves them into the members only at the end, so
// an exception halfway leaves no partial index behind.
void TextFile::ReadHeader()
{
    fileBytes = managedFile.GetBytes();
    const auto bytes = Bytes();
    if (bytes.size() < 2)
        throw std::runtime_error("TextFile: The record index ends before its length.");
    // Stored low byte first, so the bytes 0x12 0x00 mean 18.
    const uint16_t length = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    // The index length counts itself and one spare entry at the end.
    const int32_t count = length / 6 - 1;
    // A length of 18 gives 18 / 6 - 1 = 2 records. Lengths of 6 to 11 give an empty index, and
    // anything below 6 gives -1 and is refused.
    if (count < 0)
        throw std::runtime_error(fmt::format("TextFile: Invalid record index length {0}.", length));
    // Only the real entries must be present, not the spare one: two records need 2 + 2 * 6 = 14
    // bytes.
    if (bytes.size() < 2 + static_cast<size_t>(count) * 6)
        throw std::runtime_error("TextFile: The record index ends before its stated length.");

    TextRecordDatabaseHeader result;
    result.TextRecordHeaderLength = length;
    result.TextRecordHeaders.resize(count);
    std::unordered_map<int32_t, int32_t> ids;
    ids.reserve(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // Each entry is six bytes, a two-byte id and then a four-byte offset, both low byte first.
        // Entry 1 therefore starts at byte 8.
        const uint8_t* entry = bytes.data() + 2 + static_cast<size_t>(i) * 6;
        auto& element = result.TextRecordHeaders[i];
        element.TextRecordId = static_cast<uint16_t>(entry[0] | (entry[1] << 8));
        element.Offset = static_cast<uint32_t>(entry[2]) | (static_cast<uint32_t>(entry[3]) << 8) |
                         (static_cast<uint32_t>(entry[4]) << 16) | (static_cast<uint32_t>(entry[5]) << 24);
        // emplace does not insert an id that is already there, which reveals duplicates. Ids must
        // be unique for IdToIndex to have one answer.
        if (!ids.emplace(element.TextRecordId, i).second)
            throw std::runtime_error(
                fmt::format("TextFile: Record id {0} appears twice in the record index.", element.TextRecordId));
    }
    header = std::move(result);
    recordIdToIndexDict = std::move(ids);
}

// Uses the same formula as ReadHeader, so it agrees with the size of TextRecordHeaders.
int32_t TextFile::RecordCount() const
{
    return isLoaded ? header.TextRecordHeaderLength / 6 - 1 : 0;
}

int32_t TextFile::IndexToId(int32_t index) const
{
    // Real ids are unsigned 16-bit values, so -1 cannot be mistaken for one.
    if (!isLoaded || index < 0 || index >= static_cast<int32_t>(header.TextRecordHeaders.size()))
        return -1;
    return header.TextRecordHeaders[index].TextRecordId;
}

int32_t TextFile::IdToIndex(int32_t id) const
{
    if (!isLoaded)
        return -1;
    const auto it = recordIdToIndexDict.find(id);
    return it == recordIdToIndexDict.end() ? -1 : it->second;
}

std::vector<uint8_t> TextFile::RecordBytes(uint32_t offset) const
{
    const auto bytes = Bytes();
    if (offset >= bytes.size())
        throw std::runtime_error(fmt::format("TextFile: Record offset {0} lies outside the file.", offset));
    // With an offset of 10 and the first 0xFE at 14, the result is the five bytes 10 to 14, the
    // closing byte included.
    for (size_t i = offset; i < bytes.size(); ++i)
    {
        if (bytes[i] == kEndOfRecord)
            return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + i + 1);
    }
    throw std::runtime_error(fmt::format("TextFile: Record at offset {0} has no end before the end of the file.", offset));
}

std::optional<std::vector<uint8_t>> TextFile::GetBytesByIndex(int32_t index) const
{
    if (!isLoaded || index < 0 || index >= static_cast<int32_t>(header.TextRecordHeaders.size()))
        return std::nullopt;
    return RecordBytes(header.TextRecordHeaders[index].Offset);
}

std::optional<std::vector<uint8_t>> TextFile::GetBytesById(int32_t id) const
{
    // An unknown id and an unloaded reader both come back as -1, so one test covers them.
    const int32_t index = IdToIndex(id);
    if (index < 0)
        return std::nullopt;
    return GetBytesByIndex(index);
}

std::string TextFile::PrintableText(std::span<const uint8_t> bytes)
{
    std::string text;
    // A lower bound only, since every byte that is not text grows to six characters: 65, 0, 254
    // becomes "A[0x00][0xFE]".
    text.reserve(bytes.size());
    for (const uint8_t b : bytes)
    {
        if (IsTextByte(b))
            text.push_back(static_cast<char>(b));
        else
            text += fmt::format("[0x{0:02X}]", b);
    }
    return text;
}

TextFile::TextRecord TextFile::GetTextRecordByIndex(int32_t index) const
{
    // Tested before the index, so an unloaded reader gives an empty record even for an index that
    // would otherwise throw.
    if (!isLoaded)
        return {};
    if (index < 0 || index >= static_cast<int32_t>(header.TextRecordHeaders.size()))
        throw std::out_of_range(fmt::format("TextFile: Record index {0} is outside the record index.", index));
    TextRecord record;
    record.id = header.TextRecordHeaders[index].TextRecordId;
    record.text = PrintableText(RecordBytes(header.TextRecordHeaders[index].Offset));
    return record;
}

void TextFile::DumpToCSV(const std::filesystem::path& path) const
{
    if (!isLoaded)
        return;
    // The old file is emptied before the first record is read, so a bad record that throws midway
    // leaves a partly written file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error(fmt::format("TextFile: Could not write '{0}'.", path.string()));
    // Tells spreadsheet programs that the columns are separated by tabs.
    out << "sep=\t\n";
    out << "\"ID\"\t\"DATA\"\n";
    for (int32_t i = 0; i < static_cast<int32_t>(header.TextRecordHeaders.size()); ++i)
    {
        const TextRecord record = GetTextRecordByIndex(i);
        // Line-break bytes in a record appear as codes such as "[0x0A]", so each record stays on
        // one row.
        out << '"' << record.id << "\"\t\"" << record.text << "\"\n";
    }
}

std::optional<std::vector<TextFile::Token>> TextFile::ReadTokens(const std::vector<uint8_t>& buffer, int32_t position,
                                                                 Formatting endToken)
{
    // The explicit span selects the other overload; passing the vector itself would call this
    // function again without end. The caller's position is a copy and does not move.
    return ReadTokens(std::span<const uint8_t>(buffer), position, endToken);
}

std::optional<std::vector<TextFile::Token>> TextFile::ReadTokens(std::span<const uint8_t> buffer, int32_t& position,
                                                                 Formatting endToken)
{
    if (buffer.empty())
        return std::nullopt;
    std::vector<Token> tokens;
    if (position < 0)
        position = 0;
    const size_t size = buffer.size();
    // EndOfPage gives 246. Values outside a byte are cut down, so Nothing (65535) gives 255.
    const uint8_t end = static_cast<uint8_t>(static_cast<int32_t>(endToken) & 0xFF);
    size_t pos = static_cast<size_t>(position);
    while (pos < size)
    {
        const uint8_t b = buffer[pos];
        // Tested where a token starts. A byte that follows a position or font code is taken as its
        // x value even when it equals the end byte: with end 246, the bytes 251, 246, 246 give one
        // token with x = 246 and stop at the third byte.
        if (b == end)
            break;
        if (IsTextByte(b))
        {
            const size_t start = pos;
            // Gathers the whole run of text bytes into one token. The run has already moved pos
            // past itself, hence the continue.
            while (pos < size && IsTextByte(buffer[pos]))
                ++pos;
            tokens.emplace_back(Formatting::Text,
                                std::string(reinterpret_cast<const char*>(buffer.data() + start), pos - start), 0, 0);
            continue;
        }
        Token token(static_cast<Formatting>(b));
        token.text.clear();
        if (b == kPositionPrefix)
        {
            // A position code as the very last byte is accepted and keeps x at 0, whereas a font
            // code there throws.
            if (pos + 1 < size)
            {
                token.x = buffer[pos + 1];
                pos += 2;
            }
            else
                pos += 1;
        }
        else if (b == kFontPrefix)
        {
            if (pos + 1 >= size)
            {
                // Stored before the throw so that the caller of the span form can see where the
                // incomplete code stands.
                position = static_cast<int32_t>(pos);
                throw std::out_of_range("TextFile: A font code ends the text without its font number.");
            }
            token.x = buffer[pos + 1];
            pos += 2;
        }
        else
            pos += 1;
        tokens.push_back(std::move(token));
    }
    // The end byte itself is not consumed, so a caller that reads on must step over it first, or
    // the next call stops at once with no tokens.
    position = static_cast<int32_t>(pos);
    return tokens;
}

std::vector<std::string> TextFile::GetTokenLines(const std::vector<Token>& tokens)
{
    std::vector<std::string> lines;
    for (const auto& token : tokens)
    {
        // One entry per Text token, not per displayed line: format tokens are skipped, and a
        // NewLine adds no empty entry.
        if (token.formatting == Formatting::Text)
            lines.push_back(token.text);
    }
    return lines;
}

std::vector<TextFile::Token> TextFile::AppendTokens(const std::vector<Token>& current, const std::vector<Token>& extra,
                                                    bool newLine)
{
    // With either side empty, newLine has no effect, so no stray break appears at the start or the
    // end.
    if (extra.empty())
        return current;
    if (current.empty())
        return extra;
    std::vector<Token> result;
    result.reserve(current.size() + extra.size() + 1);
    result.insert(result.end(), current.begin(), current.end());
    if (newLine)
        result.push_back(NewLineToken());
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

TextFile::Token TextFile::CreateTextToken(std::string text)
{
    return Token(Formatting::Text, std::move(text), 0, 0);
}

TextFile::Token TextFile::CreateFormatToken(Formatting format)
{
    return Token(format);
}

TextFile::Token TextFile::NewLineToken()
{
    return Token(Formatting::NewLine);
}

TextFile::Token TextFile::TabToken()
{
    // Made without a byte value, so x stays 0, the same token that a position code at the very end
    // of a buffer produces.
    return Token(Formatting::PositionPrefix);
}

} // namespace km
