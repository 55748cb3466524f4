#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/tables/MagicItemTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// Reads the predefined magic items and artifacts of "MAGIC.DEF": a 32-bit
// count, then that many 62-byte records.
class MagicItemsFile
{
public:
    static constexpr int32_t nameLength = 32;
    static constexpr int32_t recordLength = 62;

    MagicItemsFile() = default;
    MagicItemsFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // False unless the path ends with "MAGIC.DEF" (any case) and the file
    // opens. A count that runs past the end of the file throws
    // EndOfStreamError and leaves the list empty.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    const std::vector<MagicItemTemplate>& MagicItemsList() const { return magicItems; }

private:
    FileProxy managedFile;
    std::vector<MagicItemTemplate> magicItems;
};

} // namespace km
