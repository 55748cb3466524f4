/*
 * Walks the central directory of a ZIP file by hand to get the entry names as raw bytes. Read
 * looks for the end record in the file's tail, takes the entry count and the directory's place
 * from it, loads the directory and steps through its entries. Whatever does not add up gives
 * nullopt, never a partial list.
 */
#include "mods/core/ZipStoredNames.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace km {
namespace {

constexpr uint32_t EndSignature = 0x06054b50;
constexpr uint32_t EntrySignature = 0x02014b50;
constexpr size_t EndSize = 22;
constexpr size_t EntrySize = 46;
constexpr size_t MaxCommentSize = 0xffff;

// ZIP numbers are little-endian. The cast to uint8_t keeps a byte such as 0xff from being
// sign-extended where char is signed.
uint32_t U16(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

uint32_t U32(const std::string& bytes, size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

bool ReadAt(std::ifstream& file, uint64_t offset, size_t count, std::string& bytes)
{
    bytes.assign(count, '\0');
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    return static_cast<size_t>(file.gcount()) == count;
}

} // namespace

std::optional<std::vector<std::string>> ZipStoredNames::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const uint64_t fileSize = static_cast<uint64_t>(file.tellg());
    if (fileSize < EndSize)
        return std::nullopt;
    // The end record is 22 bytes plus a comment of at most 65535, so its start lies within the
    // last 65557 bytes.
    const uint64_t tailSize = std::min<uint64_t>(fileSize, EndSize + MaxCommentSize);
    std::string tail;
    if (!ReadAt(file, fileSize - tailSize, tailSize, tail))
        return std::nullopt;
    size_t end = std::string::npos;
    // Searches backwards, so the last signature in the file wins. The test comes before the
    // decrement, which lets the unsigned index reach 0: a 22-byte tail starts at 1 and looks at
    // offset 0 once.
    for (size_t at = tail.size() - EndSize + 1; at-- > 0;)
        if (U32(tail, at) == EndSignature)
        {
            end = at;
            break;
        }
    if (end == std::string::npos)
        return std::nullopt;
    const uint32_t count = U16(tail, end + 10);
    const uint32_t directorySize = U32(tail, end + 12);
    const uint32_t directoryOffset = U32(tail, end + 16);
    // All bits set in a field means that the real value is in a ZIP64 record. The sum is taken in
    // 64 bits so that it cannot wrap, and it keeps the buffer below from exceeding the file's
    // size.
    if (count == 0xffff || directorySize == 0xffffffff || directoryOffset == 0xffffffff ||
        static_cast<uint64_t>(directoryOffset) + directorySize > fileSize)
        return std::nullopt;
    std::string directory;
    if (!ReadAt(file, directoryOffset, directorySize, directory))
        return std::nullopt;
    std::vector<std::string> names;
    names.reserve(count);
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        // The previous step may have gone past the end, because extra and comment lengths are not
        // checked there; this test catches it before anything is read.
        if (at + EntrySize > directory.size() || U32(directory, at) != EntrySignature)
            return std::nullopt;
        const size_t nameLength = U16(directory, at + 28);
        const size_t extraLength = U16(directory, at + 30);
        const size_t commentLength = U16(directory, at + 32);
        if (at + EntrySize + nameLength > directory.size())
            return std::nullopt;
        names.push_back(directory.substr(at + EntrySize, nameLength));
        at += EntrySize + nameLength + extraLength + commentLength;
    }
    return names;
}

} // namespace km
