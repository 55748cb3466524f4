#pragma once

#include "classic_data/files/KMValidator.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Imports the classic data from a ZIP archive: unzips it into a cache
// folder, finds the classic data folder ("vessa2" at any depth and in any
// case), unpacks a PACKED.DAT where the data files are missing, copies the
// first valid candidate with its surroundings into a staging folder beside
// "Korvanmere" under the persistent folder, validates the copy and only then
// swaps it in, so that a failed import keeps the last good one. The import
// browser shows its progress and results. Main thread only.
class ClassicDataImport
{
public:
    static constexpr const char* korvanmereDataDirName = "Korvanmere";
    static constexpr const char* cacheDirName = "KorvanmereVessa2Unzipped";

    // What the import tells its element as it goes.
    struct Listener
    {
        std::function<void(float percent, const std::string& status)> progress;
        std::function<void(bool shown)> showProgress;
        // The status line; `error` lines are drawn in red.
        std::function<void(const std::string& text, bool error)> label;
        // A validated import: the folder that holds the data folder.
        std::function<void(const std::string& currentPath)> imported;
        std::function<void()> failed;
    };

    // The import as a routine; a second one started while one runs ends at
    // once. `persistentPath` and `cacheRoot` are the persistent and the
    // cache folder.
    static Routine ImportVessa2Routine(std::string zipFilePath, std::string persistentPath, std::string cacheRoot,
        std::shared_ptr<Listener> listener);
    static bool Running();

    // The cache folder itself when it exists, then every folder below it
    // named "vessa2" in any case.
    static std::vector<std::string> GetVessa2Candidates(const std::string& cachePath);
    static bool TryGetValidImportSource(const std::string& cachePath, const std::string& outputPath,
        std::string& sourcePath, std::string& destinationPath, KMValidator::ValidationResults& bestValidationResults);
    // Unpacks the folder's PACKED.DAT (when ARCH3D.BSA or KORVAN.SND is
    // missing) into its parent, never above the cache folder.
    static void TryUnpackPackedDat(const std::string& vessa2Path, const std::string& cachePath);
    // The number of valid parts, 0 to 8.
    static int32_t GetValidationScore(const KMValidator::ValidationResults& validationResults);
    static std::string GetImportSourcePath(const std::string& cachePath, const std::string& vessa2Path);
    static std::optional<std::string> GetFileIgnoreCase(const std::string& path, const std::string& filename);
    static std::string GetValidationFailureText(const KMValidator::ValidationResults& validationResults);
    // True when the folder holds a "vessa2" or "VESSA2" folder that passes
    // the validation with videos.
    static bool ValidateVessa2Path(const std::string& path);
};

} // namespace km
