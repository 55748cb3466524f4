#pragma once

#include <filesystem>

namespace km::demo {

// The Lantern Fair's world data, song and book, written into the package's
// source folder: the fairground added to region 17 with its block (open and
// packed away), the general store's tune, and the fair's book with its mapping.
void WriteDemoModWorldData(const std::filesystem::path& sourceFolder);

} // namespace km::demo
