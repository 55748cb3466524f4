#pragma once

// The demo data folder for the benchmarks that read it (their targets define
// KM_MAKE_DEMO_DATA): the demo tool writes its VESSA2 over the bench root's
// stand-in folder, and the root made next reads it through a content reader.
#include "scene/ContentReader.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace km::bench {

inline void WriteDemoData(const std::filesystem::path& folder)
{
    const std::string command =
        fmt::format("\"{0}\" \"{1}\" > /dev/null", KM_MAKE_DEMO_DATA, folder.parent_path().string());
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("make-demo-data failed");
    ContentReader::Register();
}

} // namespace km::bench
