// Loads arbitrary bytes as a bitmap font and expands every glyph.
#include "classic_data/media/FntFile.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

// Registers the input as a font, loads it and asks for the width and pixels of each glyph index.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    km::Resources::Register("FONT0000.FNT", std::vector<uint8_t>(data, data + size));
    km::FntFile font;
    font.Load("FONT0000.FNT", km::FileUsage::UseMemory, true);
    // Starts at -1 and includes MaxGlyphCount itself, and runs even when Load failed.
    for (int32_t i = -1; i <= km::FntFile::MaxGlyphCount; ++i)
    {
        font.GetGlyphWidth(i);
        font.GetGlyphPixels(i, 127);
    }
    return 0;
}
