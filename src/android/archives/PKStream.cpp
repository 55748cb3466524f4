/*
 * Expands one implode stream into bytes. The constructor takes the two header bytes from the
 * shared reader, then Decode works through tokens until the end token or the limit; each token
 * adds one literal or repeats earlier bytes from a ring dictionary. Output bytes go into the ring
 * as well, so later copies can reach them. All bits after the header pass through Read, which
 * keeps the unused rest of a byte between calls, so fields must be read in stream order.
 */
#include "android/archives/PackedDatFileUtils.h"

#include <stdexcept>

namespace km {
namespace {

// The format's fixed codes, as canonical codes over their lengths: copy
// lengths by symbol (with base and extra bits) and the distances' high parts.
constexpr uint8_t LengthCodeLengths[16] = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
constexpr uint16_t LengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr uint8_t LengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// Symbol 15 with all eight extra bits set: 264 + 255 = 519. The longest real copy is therefore 518
// bytes.
constexpr uint32_t EndOfStreamLength = 519;

constexpr uint8_t DistanceCodeLength(uint32_t symbol)
{
    return symbol == 0 ? 2 : symbol <= 2 ? 4 : symbol <= 6 ? 5 : symbol <= 21 ? 6 : symbol <= 47 ? 7 : 8;
}

// Codes per length and the symbols in code order, for canonical decoding.
struct CodeTable
{
    uint16_t count[9] = {};
    uint16_t symbols[64] = {};
    uint16_t symbolCount = 0;
};

template <typename LengthOf>
constexpr CodeTable MakeTable(uint16_t symbolCount, LengthOf lengthOf)
{
    CodeTable table;
    table.symbolCount = symbolCount;
    uint16_t at = 0;
    // Going by length first and symbol second yields canonical order: LengthTable starts with one
    // code of 2 bits, then three of 3 bits.
    for (uint8_t length = 1; length <= 8; ++length)
        for (uint16_t s = 0; s < symbolCount; ++s)
            if (lengthOf(s) == length)
            {
                ++table.count[length];
                table.symbols[at++] = s;
            }
    return table;
}

constexpr CodeTable LengthTable = MakeTable(16, [](uint16_t s) { return LengthCodeLengths[s]; });
constexpr CodeTable DistanceTable = MakeTable(64, [](uint16_t s) { return DistanceCodeLength(s); });

[[noreturn]] void ThrowInvalidData(const char* message)
{
    throw std::runtime_error(message);
}

} // namespace

PackedDatFileUtils::PKStream::PKStream(PackedDatReader& reader) : reader(reader)
{
    prefixedLiterals = reader.ReadByte();
    dictBytes = reader.ReadByte();
    if (prefixedLiterals > 1)
        ThrowInvalidData("Invalid literal encoding in PACKED.DAT stream.");
    if (dictBytes < 4 || dictBytes > 6)
        ThrowInvalidData("Invalid dictionary size in PACKED.DAT stream.");
    // 4, 5 and 6 give 1024, 2048 and 4096 bytes. The zero fill settles what a copy from before the
    // first output byte yields.
    dictSize = 1u << (dictBytes + 6);
    dictionary.assign(dictSize, 0);
}

std::vector<uint8_t> PackedDatFileUtils::PKStream::Decode(size_t limit)
{
    int32_t tokenType = 0;
    uint8_t literal = 0;
    uint32_t length = 0;
    uint32_t offset = 0;
    // The limit is tested between tokens only: with one byte missing, a copy of 518 ends 517 bytes
    // past it, so the caller has to trim.
    while (output.size() < limit)
    {
        GetNextToken(tokenType, literal, length, offset);
        if (tokenType < 0)
            break;
        if (tokenType == 0)
            WriteLiteral(literal);
        else
            CopyFromDictionary(length, offset);
    }
    // Moves the member out, so one PKStream serves one Decode call.
    return std::move(output);
}

void PackedDatFileUtils::PKStream::GetNextToken(int32_t& tokenType, uint8_t& literal, uint32_t& length, uint32_t& offset)
{
    if (Read(1) == 0)
    {
        tokenType = 0;
        literal = DecodeLiteral();
        return;
    }
    length = DecodeCopyLength();
    if (length == EndOfStreamLength)
    {
        tokenType = -1;
        return;
    }
    tokenType = 1;
    // Two-byte copies carry 2 low distance bits and reach at most 256 bytes back; longer ones
    // carry dictBytes bits, enough for the whole ring.
    offset = DecodeCopyOffset(length == 2 ? 2u : dictBytes);
}

void PackedDatFileUtils::PKStream::WriteLiteral(uint8_t value)
{
    output.push_back(value);
    dictionary[currentKey] = value;
    currentKey = (currentKey + 1) % dictSize;
}

void PackedDatFileUtils::PKStream::CopyFromDictionary(uint32_t length, uint32_t offset)
{
    // Offset 0 means the byte written last. Adding dictSize keeps the unsigned subtraction from
    // wrapping: currentKey 0 in a ring of 1024 gives 1023.
    uint32_t source = (currentKey + dictSize - (offset + 1) % dictSize) % dictSize;
    // Going byte by byte lets a copy read what it has just written: offset 0 with length 5 repeats
    // the last byte five times.
    for (uint32_t i = 0; i < length; ++i)
    {
        const uint8_t value = dictionary[source];
        output.push_back(value);
        dictionary[currentKey] = value;
        currentKey = (currentKey + 1) % dictSize;
        source = (source + 1) % dictSize;
    }
}

uint8_t PackedDatFileUtils::PKStream::DecodeLiteral()
{
    // The constructor accepts coding 1, so such a stream fails here, at its first literal.
    if (prefixedLiterals != 0)
        throw std::runtime_error("PACKED.DAT streams with prefixed literals are not supported.");
    return static_cast<uint8_t>(Read(8));
}

namespace {

// Reads a canonical code one bit at a time (each bit inverted, the code's
// highest bit first) and returns its symbol.
template <typename ReadBit>
uint32_t DecodeSymbol(const CodeTable& table, ReadBit readBit)
{
    uint32_t code = 0;
    uint32_t first = 0;
    uint32_t index = 0;
    for (uint32_t length = 1; length <= 8; ++length)
    {
        code |= readBit() ^ 1u;
        const uint32_t count = table.count[length];
        // Here first is the lowest code of this length and index the place of its symbol. Stream
        // bits 1, 0, 1 invert to 0, 1, 0: at length 2, code 1 is not below count 1, so first
        // becomes 2; at length 3, code 2 picks symbols[1], which is symbol 1, a copy length of 2.
        if (code - first < count)
            return table.symbols[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    throw std::runtime_error("Invalid code in PACKED.DAT stream.");
}

} // namespace

uint32_t PackedDatFileUtils::PKStream::DecodeCopyLength()
{
    const uint32_t symbol = DecodeSymbol(LengthTable, [this] { return ReadRev(1); });
    return LengthBase[symbol] + Read(LengthExtra[symbol]);
}

uint32_t PackedDatFileUtils::PKStream::DecodeCopyOffset(uint32_t low)
{
    const uint32_t high = DecodeSymbol(DistanceTable, [this] { return ReadRev(1); });
    return CalcOffset(high, low);
}

uint32_t PackedDatFileUtils::PKStream::CalcOffset(uint32_t high, uint32_t low)
{
    // A high part of 1 with 6 low bits worth 5 gives 5 | 64 = 69, which is 70 bytes back.
    return Read(low) | (high << low);
}

uint32_t PackedDatFileUtils::PKStream::Read(uint32_t bitCount)
{
    uint32_t value = 0;
    // The first bit read becomes the lowest. A count of 0 returns 0 and consumes nothing, as
    // length symbols without extra bits need.
    for (uint32_t i = 0; i < bitCount; ++i)
    {
        // A byte is fetched only when a bit of it is needed, so the reader stops right after the
        // last byte used.
        if (bitsRead == 0)
        {
            lastByte = ReadByte();
            bitsRead = 8;
        }
        value |= (lastByte & 1u) << i;
        lastByte >>= 1;
        --bitsRead;
    }
    return value;
}

uint32_t PackedDatFileUtils::PKStream::ReadRev(uint32_t bitCount)
{
    const uint32_t bits = Read(bitCount);
    uint32_t reversed = 0;
    for (uint32_t i = 0; i < bitCount; ++i)
        reversed |= ((bits >> i) & 1u) << (bitCount - 1 - i);
    return reversed;
}

uint32_t PackedDatFileUtils::PKStream::ReadByte()
{
    return reader.ReadByte();
}

} // namespace km
