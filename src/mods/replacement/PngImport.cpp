/*
 * Turns a loose PNG file into a texture, with cheap checks ahead of costly ones. The size is
 * judged from the header alone, then again from the bytes read, and only then is the picture
 * decoded. The result is handed over in the last step, so each failure leaves the caller with an
 * empty pointer.
 */
#include "mods/replacement/PngImport.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "mods/core/ReplacementPictureLimit.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

// Says once per file that a picture too large is not used: the same
// picture is asked for again whenever its screen is drawn anew.
void LogRefusedOnce(const std::string& path, const std::string& problem)
{
    static std::mutex guard;
    static std::set<std::string> logged;
    const std::lock_guard<std::mutex> lock(guard);
    // The insert succeeds only for a path not yet in the set, so later refusals of that file stay
    // silent even if the problem differs.
    if (logged.insert(path).second)
        Log::Warning(fmt::format("Replacement picture {0} is not used: {1}.", path, problem));
}

} // namespace

FilterMode PngImport::MainFilterMode()
{
    // Settings outside the range are pulled to its ends: -1 gives 0 and 7 gives 2.
    return static_cast<FilterMode>(std::clamp(KorvanmereCore::Settings().MainFilterMode(), 0, 2));
}

bool PngImport::FindPngResolution(std::span<const uint8_t> bytes, int32_t& width, int32_t& height)
{
    return ReplacementPictureLimit::FindPngSize(bytes, width, height);
}

bool PngImport::TryImportTextureFromDisk(std::filesystem::path path, bool mipMaps, bool isLinear, bool readOnly,
                                         std::shared_ptr<Texture2D>& texture)
{
    texture.reset();
    std::string text = path.string();
    // The ending is appended, not exchanged, because names may hold a dot of their own: "X.IMG"
    // becomes "X.IMG.png", and the stem taken below is "X.IMG" again.
    if (!text.ends_with(".png"))
        text += ".png";
    std::error_code error;
    // With the error code given, a path that cannot be queried counts as absent and does not
    // throw.
    if (!std::filesystem::is_regular_file(text, error))
        return false;

    // The size a standard header names is checked before the file is read.
    if (const std::string problem = ReplacementPictureLimit::HeaderProblem(ReplacementPictureLimit::ReadHeader(text));
        !problem.empty())
    {
        LogRefusedOnce(text, problem);
        return false;
    }
    std::ifstream in(text, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t width = 0, height = 0;
    if (!FindPngResolution(bytes, width, height))
    {
        Log::Error("Failed to find PNG resolution for " + text);
        return false;
    }
    // The size found in the bytes is checked too, since the header test covers only files with a
    // standard header.
    if (const std::string problem =
            ReplacementPictureLimit::Problem(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        !problem.empty())
    {
        LogRefusedOnce(text, problem);
        return false;
    }
    Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes))
    {
        Log::Error("Failed to import texture data at " + text);
        return false;
    }

    // The pixels are copied from the decoded picture into a second texture because that is where
    // the format, mipmaps and colour space the caller asked for are fixed.
    auto result = std::make_shared<Texture2D>(decoded.width(), decoded.height(), TextureFormat::ARGB32, mipMaps,
                                              isLinear);
    result->SetPixels32(decoded.GetPixels32());
    result->SetName(std::filesystem::path(text).stem().string());
    result->SetFilterMode(MainFilterMode());
    // Otherwise no upload happens here, and the pixels stay open to changes by the caller.
    if (readOnly)
        result->Upload(true, true);
    texture = std::move(result);
    return true;
}

} // namespace km
