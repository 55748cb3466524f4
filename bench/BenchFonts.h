#pragma once

// The classic font of the interface benchmarks: "FONT0003.FNT", 9 rows
// high, glyphs 3 to 7 wide with ink in a diagonal pattern.
#include "fixtures/BinaryWriter.h"
#include "fixtures/media/FntWriter.h"

#include <filesystem>

namespace km::bench {

inline void WriteBenchFont(const std::filesystem::path& folder)
{
    fixtures::FntWriter font(5, 9);
    for (int i = 0; i < 240; ++i)
    {
        fixtures::FntWriter::Rows rows{};
        for (int row = 0; row < 9; ++row)
            rows[static_cast<size_t>(row)] = static_cast<uint16_t>(0xA000 >> (row % 3));
        font.Glyph(i, static_cast<uint16_t>(i % 5 + 3), rows);
    }
    fixtures::WriteFile(folder / "FONT0003.FNT", font.Build());
}

} // namespace km::bench
