#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

// Writes "KMKIT_Environment.log" in the persistent data folder: every user
// setting, the content root's data-folder state, the runtime environment,
// the current culture, the system information and a listing of the files in
// and under the folder that holds the classic data. Most lines also go to
// the engine log. No failure reaches the caller.
class GenerateDiagLog
{
public:
    static constexpr const char* LogFileName = "KMKIT_Environment.log";

    // The file listing stays bounded so that a data folder inside a home
    // folder or at the root of a drive cannot stall start-up: folders deeper
    // than this below the listed folder are not entered, symbolic links to
    // folders are not followed, and the walk stops after these many entries.
    static constexpr int32_t MaxDirectoryDepth = 4;
    static constexpr int32_t MaxDirectories = 1000;
    static constexpr int32_t MaxListedFiles = 5000;
    static constexpr int32_t MaxVisitedEntries = 20000;

    // One named value of a section; reading it may throw.
    struct Property
    {
        std::string name;
        std::function<std::string()> read;
    };

    static void PrintInfo(const std::string& path);

    // Each appends one section to `builder` (logging "Builder was null" and
    // using a builder of its own when given none) and tells whether it
    // succeeded.
    static bool GetKMKITSettings(std::string* builder);
    static bool GetKMKITSettings(std::string* builder, const std::vector<Property>& settings);
    static bool GetSystemAndCultureInfo(std::string* builder);
    static bool GetSystemInfo(std::string* builder);
    static bool GetDirs(const std::string& path, std::string* builder);

    static void OutPutToFile(const std::string& builder, const std::string& fileName);
    // The files directly in a folder (at most `limit` of them).
    static std::vector<std::string> GetFiles(const std::string& path, int32_t limit = MaxListedFiles);
    static void PrintDirectoryInfo(const std::string& dir, const std::vector<std::string>& files,
                                   std::string& builder);

    // The properties of each section.
    static std::vector<Property> SettingsProperties();
    static std::vector<Property> EnvironmentProperties();
    static std::vector<Property> CultureProperties();
    static std::vector<Property> SystemProperties();
};

} // namespace km
