#pragma once

#include <filesystem>
#include <string>

namespace km {

// Replacement movies: "<name>.mp4" in "Movies", else a mod's video of that
// name, where name is the classic movie's name cut at its last ".VID".
class VideoReplacement
{
public:
    static constexpr const char* videoExtension = ".mp4";

    static std::filesystem::path MoviePath();
    // The name looked for: "ANIM0001.VID" gives "ANIM0001"; ".vid" is kept.
    static std::string ReplacementName(const std::string& movieName);
    // The path of the replacement movie file to play.
    static bool TryImportMovie(const std::string& movieName, std::string& path);
};

} // namespace km
