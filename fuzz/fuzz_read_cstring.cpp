// Reads zero-terminated text fields out of arbitrary bytes: the first four
// bytes choose position, read length and skip length, the rest is the data.
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/files/Utf8.h"

#include <cstdint>

// Runs the same bytes through the proxy's own read, a reader's plain and skipping reads, and a
// pattern search, trapping when a result breaks its rule. Inputs under four bytes are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    // May lie past the end of the data: an input of exactly four bytes leaves nothing to read, yet
    // position can be 63.
    const int32_t position = data[0] % 64;
    const int32_t readLength = data[1] % 32;
    const int32_t skipLength = data[2] % 48;
    const size_t patternLength = data[3] % 5;
    std::vector<uint8_t> bytes(data + 4, data + size);

    km::FileProxy proxy(bytes, "fuzz.bin");
    auto check = [](const std::string& text) {
        if (!km::Utf8::IsValid(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
            __builtin_trap(); // decoded text is always valid UTF-8
    };

    check(proxy.ReadCString(position, readLength));

    auto reader = proxy.GetReader(position);
    try
    {
        check(km::FileProxy::ReadCString(*reader, readLength));
    }
    catch (const km::EndOfStreamError&)
    {
    }
    try
    {
        // The read above may have moved the reader, and the position check below counts from a
        // known start.
        reader->SetPosition(position);
        check(km::FileProxy::ReadCStringSkip(*reader, readLength, skipLength));
        // The skip length alone decides where the reader ends: from 10 with a skip of 20 it must
        // stand at 30, whatever readLength was.
        if (reader->Position() != position + skipLength)
            __builtin_trap();
    }
    catch (const km::EndOfStreamError&)
    {
    }

    const size_t take = std::min(patternLength, bytes.size());
    const std::string pattern(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    const int32_t found = proxy.FindString(pattern, position);
    // The bounds test must come before the comparison, which would otherwise build a string from
    // iterators past the end.
    if (found >= 0 && (found < position || bytes.size() < static_cast<size_t>(found) + pattern.size() ||
                       std::string(bytes.begin() + found, bytes.begin() + found + static_cast<std::ptrdiff_t>(pattern.size())) != pattern))
        __builtin_trap();
    return 0;
}
