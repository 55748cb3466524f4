// "MAGIC.DEF" from arbitrary bytes.
#include "classic_data/files/FileErrors.h"
#include "classic_data/tables/MagicItemsFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

// Loads the input as the magic item table and checks that the item count is one the input's size
// can account for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    km::Resources::Register("MAGIC.DEF", std::vector<uint8_t>(data, data + size));
    km::MagicItemsFile file;
    try
    {
        // Integer division rounds down: 61 bytes allow no item, 124 allow two.
        if (file.Load("MAGIC.DEF", km::FileUsage::UseMemory, true) && file.MagicItemsList().size() > size / 62)
            __builtin_trap();
    }
    catch (const km::EndOfStreamError&)
    {
    }
    return 0;
}
