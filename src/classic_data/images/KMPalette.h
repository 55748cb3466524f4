#pragma once

#include "classic_data/images/KMColor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// 256 RGB entries behind an optional 8-byte file header. Reads the classic
// 768-byte ".PAL" and 776-byte ".COL" files; "MAP.PAL" holds 6-bit components
// and is scaled to 8 bits on load. Palettes are shared between bitmaps and
// readers through std::shared_ptr, never copied behind the caller's back.
class KMPalette
{
public:
    static constexpr int32_t BufferLength = 776;
    static constexpr int32_t ColourBytes = 768;

    // All entries pure red, so a picture drawn with a palette that was never
    // loaded shows red.
    KMPalette();
    // Loads the file; falls back to the red fill when it does not load.
    explicit KMPalette(const std::string& FilePath);
    // A copy of other's buffer and header length (all black when other is null).
    explicit KMPalette(const KMPalette* other);
    KMPalette(const KMPalette& other) = default;
    KMPalette& operator=(const KMPalette& other) = default;

    // Loads a 768- or 776-byte palette file. False (palette unchanged) for a
    // missing file or any other length.
    bool Load(const std::string& FilePath);

    // Reads 768 colour bytes from a byte source into the buffer at offset 8;
    // true (and header length 8) only when all 768 came. The bytes that did
    // come are kept either way.
    bool Read(const uint8_t* data, size_t available);

    void Fill(uint8_t R, uint8_t G, uint8_t B);
    void MakeGrayscale();
    void MakeRandom();
    // Each component times scale, wrapping modulo 256.
    void Multiply(int32_t scale);
    void MakeAutomap();

    KMColor Get(int32_t Index) const;
    uint8_t GetRed(int32_t Index) const { return paletteBuffer[Offset(Index)]; }
    uint8_t GetGreen(int32_t Index) const { return paletteBuffer[Offset(Index) + 1]; }
    uint8_t GetBlue(int32_t Index) const { return paletteBuffer[Offset(Index) + 2]; }
    void Set(int32_t Index, uint8_t R, uint8_t G, uint8_t B);
    // Exactly 768 bytes to offsets 0..767, header length 0; throws otherwise.
    void Set(const std::vector<uint8_t>& data);
    // Lowest index with exactly this colour, or -1.
    int32_t Find(uint8_t R, uint8_t G, uint8_t B) const;

    std::vector<uint8_t>& PaletteBuffer() { return paletteBuffer; }
    const std::vector<uint8_t>& PaletteBuffer() const { return paletteBuffer; }
    int32_t HeaderLength() const { return headerLength; }

    // The 256 entries as opaque 32-bit colours, for fast conversion loops.
    void ToColors(KMColor (&colors)[256]) const;

private:
    size_t Offset(int32_t index) const { return static_cast<size_t>(headerLength + 3 * (index & 0xFF)); }

    int32_t headerLength = 0;
    std::vector<uint8_t> paletteBuffer;
};

} // namespace km
