// Arbitrary bytes as a replacement picture: the header check reads at most
// its first bytes and agrees with the size they name, and a mod's texture
// made of the bytes is refused, or decodes to no more pixels than the
// limit; never a crash or a read outside the bytes.
#include "engine/render/Texture2D.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/Mod.h"
#include "mods/core/ModAssetLoaders.h"
#include "mods/core/ReplacementPictureLimit.h"

#include "fixtures/FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace km;
    fixtures::QuietFuzzOutput();
    const std::span<const uint8_t> bytes(data, size);
    const std::span<const uint8_t> header = bytes.first(std::min(size, ReplacementPictureLimit::headerBytes));
    const std::string problem = ReplacementPictureLimit::HeaderProblem(header);
    int32_t width = 0, height = 0;
    const bool sized = ReplacementPictureLimit::FindPngSize(header, width, height);
    const uint64_t pixels = static_cast<uint64_t>(static_cast<uint32_t>(width)) * static_cast<uint32_t>(height);
    if (problem.empty() == (sized && pixels > static_cast<uint64_t>(ReplacementPictureLimit::maxPixels)))
        std::abort();

    static Mod mod;
    AssetPackage::Entry entry;
    entry.path = "Textures/fuzz.png";
    entry.fileName = "fuzz.png";
    entry.shortName = "fuzz";
    entry.kind = ModAssetKind::Texture;
    entry.size = size;
    try
    {
        const std::shared_ptr<void> loaded = ModAssetLoaders::Find(typeid(Texture2D))
                                                 ->load(mod, entry, std::string(reinterpret_cast<const char*>(data), size));
        const auto* texture = static_cast<const Texture2D*>(loaded.get());
        if (texture && static_cast<int64_t>(texture->width()) * texture->height() > ReplacementPictureLimit::maxPixels)
            std::abort();
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
