// Executables from arbitrary bytes: the item table is searched for, read and
// turned into templates.
#include "classic_data/tables/ItemsFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    km::Resources::Register("KORV.EXE", std::vector<uint8_t>(data, data + size));
    km::ItemsFile items("KORV.EXE");
    if (items.IsOpen() != (items.ItemsCount() == km::ItemsFile::totalItems))
        __builtin_trap();
    for (int32_t i = -1; i <= items.ItemsCount(); ++i)
        items.GetItemDescription(i);
    return 0;
}
