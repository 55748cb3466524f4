#include "classic_data/media/PaintFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

namespace km {

PaintFile::PaintFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool PaintFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename()))
        return false;
    return managedFile.Load(filePath, usage, readOnly);
}

std::vector<uint8_t> PaintFile::Read(uint32_t recordIndex) const
{
    const int64_t position = static_cast<int64_t>(recordIndex) * recordLength;
    // A record past the end has no bytes; the positioned read would otherwise
    // stay at offset 0 and hand out the first record.
    if (position >= managedFile.Length())
        return {};
    auto bytes = managedFile.GetBytes(position, recordLength);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

} // namespace km
