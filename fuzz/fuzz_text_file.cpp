// Reads arbitrary bytes as "TEXT.RSC" and turns every record into tokens:
// bad data must end in an exception with a message, never a read outside the bytes.
#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::TextFile file;
    try
    {
        file.Load(std::vector<uint8_t>(data, data + size), "TEXT.RSC");
    }
    catch (const std::exception&)
    {
        return 0;
    }
    for (int32_t i = 0; i < file.RecordCount(); ++i)
    {
        try
        {
            const auto bytes = file.GetBytesByIndex(i);
            if (bytes)
                km::TextFile::ReadTokens(*bytes, 0, km::TextFile::Formatting::EndOfRecord);
            file.GetTextRecordByIndex(i);
        }
        catch (const std::exception&)
        {
        }
    }
    // The token reader alone over the raw bytes, from each of the first positions.
    const std::vector<uint8_t> all(data, data + size);
    for (int32_t position = 0; position < 4; ++position)
    {
        try
        {
            km::TextFile::ReadTokens(all, position, km::TextFile::Formatting::EndOfPage);
        }
        catch (const std::exception&)
        {
        }
    }
    return 0;
}
