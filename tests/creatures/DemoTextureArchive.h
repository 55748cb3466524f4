#pragma once

// The demo data folder that the suites read, and its texture archives,
// each opened once (with its palette) and kept for every test after.
#include "classic_data/images/TextureFile.h"
#include "fixtures/SharedDemoData.h"

#include <filesystem>
#include <map>
#include <memory>

namespace km::fixtures {

inline std::filesystem::path DemoData()
{
    return SharedDemoClassicFolder(KM_MAKE_DEMO_DATA);
}

inline TextureFile& DemoTextureArchive(int32_t archive)
{
    static std::map<int32_t, std::unique_ptr<TextureFile>> files;
    auto& file = files[archive];
    if (!file)
    {
        file = std::make_unique<TextureFile>((DemoData() / TextureFile::IndexToFileName(archive)).string(),
                                             FileUsage::UseMemory, true);
        file->LoadPalette((DemoData() / file->PaletteName()).string());
    }
    return *file;
}

} // namespace km::fixtures
