#pragma once

#include "fixtures/BinaryWriter.h"
#include "fixtures/media/FntWriter.h"

#include <filesystem>
#include <string>

namespace km::fixtures {

// The five classic fonts as plain glyphs of our own, so that message boxes
// lay out their text.
inline void WritePlainFonts(const std::filesystem::path& assets)
{
    FntWriter font(4, 7);
    for (int i = 0; i < 240; ++i)
    {
        FntWriter::Rows rows{};
        rows[0] = 0xE000;
        font.Glyph(i, 3, rows);
    }
    for (int i = 0; i < 5; ++i)
        WriteFile(assets / "Fonts" / ("FONT000" + std::to_string(i) + ".FNT"), font.Build());
}

} // namespace km::fixtures
