/*
 * Keeps 256 RGB entries in a buffer with room for an 8-byte header, and fills them from files, raw
 * bytes or generated colours. Where entry 0 starts depends on headerLength, which Load, Read and
 * the vector form of Set change to match the layout they store. Access by index goes through
 * Offset, so headerLength has to be right before any entry is read or changed.
 */
#include "classic_data/images/KMPalette.h"

#include "engine/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace km {

KMPalette::KMPalette() : paletteBuffer(BufferLength, 0)
{
    // The header length is still 0, so the entries take bytes 0 to 767 and the last 8 bytes go
    // unused.
    Fill(255, 0, 0);
}

KMPalette::KMPalette(const std::string& FilePath) : paletteBuffer(BufferLength, 0)
{
    if (!Load(FilePath))
        Fill(255, 0, 0);
}

KMPalette::KMPalette(const KMPalette* other) : paletteBuffer(BufferLength, 0)
{
    if (other != nullptr && !other->paletteBuffer.empty())
    {
        headerLength = other->headerLength;
        paletteBuffer = other->paletteBuffer;
        // PaletteBuffer() lets callers resize the other buffer, so a short copy is padded with
        // zeros to full length.
        if (paletteBuffer.size() < static_cast<size_t>(BufferLength))
            paletteBuffer.resize(BufferLength, 0);
    }
}

bool KMPalette::Load(const std::string& FilePath)
{
    const std::string name = std::filesystem::path(FilePath).filename().string();
    std::vector<uint8_t> bytes;
    // Resources are tried first, by file name alone; the full path matters only when no resource
    // has that name.
    if (auto resource = Resources::LoadBytes(name))
        bytes = std::move(*resource);
    else
    {
        std::ifstream in(FilePath, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto length = static_cast<int32_t>(bytes.size());
    // The length is checked before anything is stored, which keeps the old palette intact on
    // failure and guarantees that the copy fits.
    if (length != ColourBytes && length != BufferLength)
        return false;
    headerLength = length == ColourBytes ? 0 : 8;
    std::copy(bytes.begin(), bytes.end(), paletteBuffer.begin());
    // Must come after headerLength is set, because Multiply finds the entries through it.
    if (name == "MAP.PAL")
        Multiply(4);
    return true;
}

bool KMPalette::Read(const uint8_t* data, size_t available)
{
    const size_t count = std::min<size_t>(available, ColourBytes);
    // The colours go behind the header space, whatever layout was in use before.
    if (count > 0)
        std::memcpy(paletteBuffer.data() + 8, data, count);
    if (count != static_cast<size_t>(ColourBytes))
        return false;
    headerLength = 8;
    return true;
}

void KMPalette::Fill(uint8_t R, uint8_t G, uint8_t B)
{
    for (int32_t i = 0; i < 256; ++i)
        Set(i, R, G, B);
}

void KMPalette::MakeGrayscale()
{
    for (int32_t i = 0; i < 256; ++i)
        Set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
}

void KMPalette::MakeRandom()
{
    std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<int32_t> draw(0, 0x7FFFFFFF);
    for (int32_t i = 0; i < 256; ++i)
    {
        // The remainder gives 0 to 254, so a component is never 255.
        const auto r = static_cast<uint8_t>(draw(generator) % 255);
        const auto g = static_cast<uint8_t>(draw(generator) % 255);
        const auto b = static_cast<uint8_t>(draw(generator) % 255);
        Set(i, r, g, b);
    }
}

void KMPalette::Multiply(int32_t scale)
{
    const auto factor = static_cast<uint32_t>(scale);
    for (int32_t i = 0; i < 256; ++i)
    {
        const size_t o = Offset(i);
        // Keeps the low byte of the product: 100 times 4 is 400, stored as 144.
        for (size_t c = 0; c < 3; ++c)
            paletteBuffer[o + c] = static_cast<uint8_t>(paletteBuffer[o + c] * factor);
    }
}

void KMPalette::MakeAutomap()
{
    // The fill has to come first, since the lines below override single entries of it.
    Fill(69, 60, 40);
    Set(12, 69, 125, 195);
    Set(15, 69, 125, 195);
    Set(16, 85, 117, 48);
    for (int32_t index : {1, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14})
        Set(index, 190, 85, 24);
    Set(251, 0, 0, 0);
}

KMColor KMPalette::Get(int32_t Index) const
{
    return KMColor(GetRed(Index), GetGreen(Index), GetBlue(Index), 255);
}

void KMPalette::Set(int32_t Index, uint8_t R, uint8_t G, uint8_t B)
{
    // Offset uses only the low 8 bits of the index, so 256 addresses entry 0. With a header length
    // of 8, entry 2 starts at byte 14.
    const size_t o = Offset(Index);
    paletteBuffer[o] = R;
    paletteBuffer[o + 1] = G;
    paletteBuffer[o + 2] = B;
}

void KMPalette::Set(const std::vector<uint8_t>& data)
{
    if (data.size() != static_cast<size_t>(ColourBytes))
        throw std::runtime_error("KMPalette: Invalid buffer length. Must be 768 bytes for direct set.");
    // Colours move to the front of the buffer, so the header length must drop to 0 with them.
    std::copy(data.begin(), data.end(), paletteBuffer.begin());
    headerLength = 0;
}

// Scans upwards, so duplicates give the lowest index; a palette filled with one colour returns 0
// for it.
int32_t KMPalette::Find(uint8_t R, uint8_t G, uint8_t B) const
{
    for (int32_t i = 0; i < 256; ++i)
    {
        const size_t o = Offset(i);
        if (paletteBuffer[o] == R && paletteBuffer[o + 1] == G && paletteBuffer[o + 2] == B)
            return i;
    }
    return -1;
}

void KMPalette::ToColors(KMColor (&colors)[256]) const
{
    // Walks the entries with one pointer, 3 bytes at a time, instead of computing Offset for each.
    const uint8_t* p = paletteBuffer.data() + headerLength;
    for (int32_t i = 0; i < 256; ++i, p += 3)
        colors[i] = KMColor(p[0], p[1], p[2], 255);
}

} // namespace km
