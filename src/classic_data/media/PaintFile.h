#pragma once

#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Reader of "PAINT.DAT": fixed 40-byte painting records with no header.
class PaintFile
{
public:
    static constexpr int32_t recordLength = 40;
    static constexpr std::string_view Filename() { return "PAINT.DAT"; }

    PaintFile() = default;
    PaintFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // False unless the path ends with "PAINT.DAT" (any case) and the file loads.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    // The record's 40 bytes; fewer when the file ends inside it, none at all
    // when it starts at or after the end of the file.
    std::vector<uint8_t> Read(uint32_t recordIndex) const;

private:
    FileProxy managedFile;
};

} // namespace km
