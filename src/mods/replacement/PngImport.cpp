#include "mods/replacement/PngImport.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace km {
namespace {

uint32_t ToInt(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) << 24 | static_cast<uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<uint32_t>(bytes[offset + 2]) << 8 | static_cast<uint32_t>(bytes[offset + 3]);
}

constexpr uint32_t Ihdr = 'I' << 24 | 'H' << 16 | 'D' << 8 | 'R';

} // namespace

FilterMode PngImport::MainFilterMode()
{
    return static_cast<FilterMode>(std::clamp(KorvanmereCore::Settings().MainFilterMode(), 0, 2));
}

bool PngImport::FindPngResolution(std::span<const uint8_t> bytes, int32_t& width, int32_t& height)
{
    width = height = 0;
    if (bytes.size() < 12)
        return false;
    for (size_t offset = 0; offset <= bytes.size() - 12; offset += 4)
        if (ToInt(bytes, offset) == Ihdr)
        {
            width = static_cast<int32_t>(ToInt(bytes, offset + 4));
            height = static_cast<int32_t>(ToInt(bytes, offset + 8));
            return true;
        }
    return false;
}

bool PngImport::TryImportTextureFromDisk(std::filesystem::path path, bool mipMaps, bool isLinear, bool readOnly,
                                         std::shared_ptr<Texture2D>& texture)
{
    texture.reset();
    std::string text = path.string();
    if (!text.ends_with(".png"))
        text += ".png";
    std::error_code error;
    if (!std::filesystem::is_regular_file(text, error))
        return false;

    std::ifstream in(text, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t width = 0, height = 0;
    if (!FindPngResolution(bytes, width, height))
    {
        Log::Error("Failed to find PNG resolution for " + text);
        return false;
    }
    Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes))
    {
        Log::Error("Failed to import texture data at " + text);
        return false;
    }

    auto result = std::make_shared<Texture2D>(decoded.width(), decoded.height(), TextureFormat::ARGB32, mipMaps,
                                              isLinear);
    result->SetPixels32(decoded.GetPixels32());
    result->SetName(std::filesystem::path(text).stem().string());
    result->SetFilterMode(MainFilterMode());
    if (readOnly)
        result->Upload(true, true);
    texture = std::move(result);
    return true;
}

} // namespace km
