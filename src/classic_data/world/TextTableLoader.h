#pragma once

#include "classic_data/files/FileProxy.h"

#include <functional>
#include <string>
#include <string_view>

namespace km {

// Loads a classic text table (faction tree, flat captions) whose reader
// parses the whole file from memory. A damaged file is reported on standard
// output and in the log and its table is emptied, so it never stops start-up.
struct TextTableLoader
{
    // Parses the file when its name ends with `expectedName` (any case) and
    // it loads in memory; a disk-mode load has no buffer and parses nothing.
    static void Load(FileProxy& proxy, const std::string& filePath, FileUsage usage, bool readOnly,
                     std::string_view expectedName, std::string_view readerName,
                     const std::function<void(std::string_view)>& parse, const std::function<void()>& clear);
};

} // namespace km
