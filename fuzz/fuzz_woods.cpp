// Builds a terrain height file from arbitrary bytes (header words and data
// record offsets taken from the input, the rest of the input appended as
// data) and reads heights and large height data from it: every read must
// give bytes of the file or an error, never read outside it.
#include "classic_data/world/WoodsFile.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace {

uint32_t Word(const uint8_t* data, size_t size, size_t index)
{
    uint32_t value = 0;
    for (size_t k = 0; k < 4 && size > 0; ++k)
        value |= static_cast<uint32_t>(data[(index * 4 + k) % size]) << (8 * k);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    constexpr size_t pixels = 1000 * 500;
    const size_t heightMap = 144 + pixels * 4;
    // Sized once for the input appended at the end (growing it would copy
    // the whole file again).
    std::vector<uint8_t> file;
    file.reserve(heightMap + pixels + size);
    file.resize(heightMap + pixels, 0);
    auto put = [&](size_t at, uint32_t value) { std::memcpy(file.data() + at, &value, 4); };
    const bool validSize = size == 0 || (data[0] & 1) == 0;
    put(4, validSize ? 1000 : Word(data, size, 1));
    put(8, validSize ? 500 : Word(data, size, 2));
    put(28, (size > 1 && (data[1] & 1)) ? Word(data, size, 3) : static_cast<uint32_t>(heightMap));
    // Offsets: a few distinct values from the input, repeated (sixteen
    // written, then copied over the table in doubling blocks: a loop over
    // the half million entries would cost more than the reading).
    for (size_t i = 0; i < 16; ++i)
        put(144 + i * 4, Word(data, size, 4 + i));
    for (size_t done = 16; done < pixels;)
    {
        const size_t copied = std::min(done, pixels - done);
        std::memcpy(file.data() + 144 + done * 4, file.data() + 144, copied * 4);
        done += copied;
    }
    file.insert(file.end(), data, data + size);
    km::Resources::Register("WOODS.WLD", std::move(file));

    // One reader for every input: each Load reads it afresh into its own buffers.
    static km::WoodsFile woods;
    if (!woods.Load("WOODS.WLD", km::FileUsage::UseMemory, true))
        return 0;
    size_t total = woods.GetHeightMapValue(-1, 900);
    for (int32_t p = 0; p < 16; ++p)
    {
        try
        {
            total += woods.GetLargeMapData(p, p)[2][2];
            total += woods.GetLargeHeightMapValuesRange(p, p + 1, 2).size();
        }
        catch (const std::runtime_error&)
        {
        }
    }
    (void)total;
    return 0;
}
