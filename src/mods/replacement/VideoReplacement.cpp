/*
 * Finds a replacement for a classic movie, first as a loose file and then among the mods' videos,
 * and hands back a file path to play.
 */
#include "mods/replacement/VideoReplacement.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "mods/core/ModManager.h"
#include "mods/core/VideoAsset.h"
#include "mods/replacement/LooseReplacementFiles.h"

#include <system_error>

namespace km {

std::filesystem::path VideoReplacement::MoviePath() { return AppPaths::StreamingAssetsPath() / "Movies"; }

std::string VideoReplacement::ReplacementName(const std::string& movieName)
{
    const size_t at = movieName.rfind(".VID");
    // With nothing before ".VID" the name is kept whole, as cutting it would leave an empty name.
    // "A.VID.VID" gives "A.VID".
    return at != std::string::npos && at > 0 ? movieName.substr(0, at) : movieName;
}

bool VideoReplacement::TryImportMovie(const std::string& movieName, std::string& path)
{
    if (!KorvanmereCore::Settings().AssetInjection())
        return false;
    const std::string name = ReplacementName(movieName);
    // Checked before the name becomes part of a path; a refused name is not looked up in the mods
    // either.
    if (!LooseReplacementFiles::IsPlainName(name))
        return false;
    const std::filesystem::path loose = MoviePath() / (name + videoExtension);
    std::error_code error;
    if (std::filesystem::is_regular_file(loose, error))
    {
        path = loose.string();
        return true;
    }
    std::shared_ptr<VideoAsset> video;
    // Mods are searched by the bare name, without ".mp4". The output path is written only when the
    // result is true.
    if (ModManager* manager = ModManager::Instance(); manager && manager->TryGetAsset(name, false, video))
    {
        path = video->path.string();
        return true;
    }
    return false;
}

} // namespace km
