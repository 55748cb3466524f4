// Career records from arbitrary bytes, read through a class file.
#include "classic_data/files/FileErrors.h"
#include "classic_data/tables/ClassFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

// Registers the input under a class file name and loads it from memory, accepting an end-of-stream
// error only for short input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    km::Resources::Register("CLASS00.CFG", std::vector<uint8_t>(data, data + size));
    km::ClassFile file;
    try
    {
        file.Load("CLASS00.CFG", km::FileUsage::UseMemory, true);
    }
    catch (const km::EndOfStreamError&)
    {
        // With 73 bytes the reader may run out; with 74 or more, running out is a failure.
        if (size >= 74)
            __builtin_trap();
    }
    return 0;
}
