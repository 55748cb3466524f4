// Loads arbitrary bytes as "KORVAN.SND" and builds every sound as a WAV stream.
#include "classic_data/media/SndFile.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

// Loads the input from memory and, if that succeeds, takes each sound index through a fetch, a
// stream and a discard, then looks up one record index.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    km::Resources::Register("KORVAN.SND", std::vector<uint8_t>(data, data + size));
    km::SndFile snd;
    if (!snd.Load("KORVAN.SND", km::FileUsage::UseMemory, true))
        return 0;
    // Tries -1 and, in small files, Count() itself; the cap of 64 bounds the work.
    for (int32_t i = -1; i <= snd.Count() && i < 64; ++i)
    {
        km::KMSound sound;
        snd.GetSound(i, sound);
        snd.GetStream(i);
        snd.DiscardSound(i);
    }
    snd.GetRecordIndex(0);
    return 0;
}
