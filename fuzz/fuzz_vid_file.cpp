// Loads arbitrary bytes as a VID movie and reads every block until the end.
#include "classic_data/media/VidFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::Resources::Register("FUZZ.VID", std::vector<uint8_t>(data, data + size));
    km::VidFile vid;
    try
    {
        if (!vid.Open("FUZZ.VID"))
            return 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
    // Every block either consumes at least its type byte or ends the movie.
    for (int32_t i = 0; i < 100000 && !vid.EndOfFile(); ++i)
        vid.ReadNextBlock();
    return 0;
}
