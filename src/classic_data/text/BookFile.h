#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km {

// Reader of one classic book ("BOK" + five digits + ".TXT"): a header with
// title, author, price and page offsets, then pages of formatted text that
// each end with the byte 246.
class BookFile
{
public:
    struct BookHeader
    {
        std::string Title;
        std::string Author;
        bool IsNaughty = false;
        std::vector<uint8_t> NullValues;
        uint32_t Price = 0;
        uint16_t Unknown1 = 0;
        uint16_t Unknown2 = 0;
        uint16_t Unknown3 = 0;
        uint16_t PageCount = 0;
        std::vector<uint32_t> PageOffsets;
    };

    BookFile() = default;

    // Opens `name` from the "books" folder of the classic data folder. The
    // price is drawn from the classic generator seeded by the file's first
    // four bytes.
    bool OpenBook(const std::filesystem::path& vessa2, const std::string& name, FileUsage fileUsage, bool readOnly);
    // Opens a book from bytes; the price is drawn only for a "BOK" name.
    bool OpenBook(std::vector<uint8_t> data, const std::string& name);

    const std::string& Title() const { return header.Title; }
    const std::string& Author() const { return header.Author; }
    bool IsNaughty() const { return header.IsNaughty; }
    int32_t Price() const { return static_cast<int32_t>(header.Price); }
    int32_t PageCount() const { return header.PageCount; }
    const BookHeader& Header() const { return header; }

    // Tokens of one page up to its end byte; throws std::out_of_range for a
    // page outside 0..PageCount - 1.
    std::vector<TextFile::Token> GetPageTokens(int32_t page) const;

    // "BOK{0:D5}.TXT" with the low 8 bits of the message.
    static std::string messageToBookFilename(int32_t message);

private:
    bool ReadHeader(const std::string& name, bool modded, bool randomPrice);

    FileProxy bookFile;
    BookHeader header;
    std::string progress;
};

} // namespace km
