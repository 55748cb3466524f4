/*
 * Loads a whole file into memory, decodes it and cuts the text at zero characters, adding to
 * whatever Lines already holds.
 */
#include "classic_data/saves/BioFile.h"

#include "classic_data/files/FileProxy.h"
#include "classic_data/files/Utf8.h"

namespace km {

bool BioFile::Load(const std::string& filePath)
{
    FileProxy file;
    if (!file.Load(filePath, FileUsage::UseMemory, true))
        return false;
    const auto bytes = file.GetBytes();
    Read(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    return true;
}

void BioFile::Read(std::span<const uint8_t> bytes)
{
    const std::string text = Utf8::Decode(bytes);
    size_t start = 0;
    while (true)
    {
        const size_t zero = text.find('\0', start);
        if (zero == std::string::npos)
        {
            // The tail is kept even when empty: "A\0B" gives two pieces, "A\0" gives "A" and an
            // empty piece, and empty input gives one empty piece.
            Lines.push_back(text.substr(start));
            return;
        }
        Lines.push_back(text.substr(start, zero - start));
        start = zero + 1;
    }
}

} // namespace km
