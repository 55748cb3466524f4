/*
 * Checks a parent folder in stages, from the path itself through the search for the data folder to
 * its contents, and returns a message at the first stage that fails. The order matters: each stage
 * relies on the one before it having passed. Only the last stage gathers several findings, which
 * it joins into one line.
 */
#include "core/content/DataFolderCheck.h"

#include "classic_data/files/KMValidator.h"
#include "classic_data/files/TextCase.h"
#include "core/content/KorvanmereCore.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace km {

namespace fs = std::filesystem;

std::string DataFolderCheck::Problem(const std::string& parent)
{
    std::error_code error;
    // The error_code overload keeps an unreadable path from throwing; its status then counts as
    // neither existing nor a folder, so the second message is returned.
    const fs::file_status status = fs::status(parent, error);
    if (!parent.empty() && fs::exists(status) && !fs::is_directory(status))
        return fmt::format("'{0}' is a file, not a folder; give the folder that holds the classic data folder VESSA2.",
                           parent);
    if (parent.empty() || !fs::is_directory(status))
        return fmt::format("The folder '{0}' does not exist; it should hold the classic data folder VESSA2.", parent);

    const std::string found = KorvanmereCore::TestVessa2Exists(parent);
    if (found.empty())
    {
        // Only reached when no data folder was found inside, so a folder named VESSA2 that holds
        // another one is accepted. For '/games/VESSA2/' the filename is empty, the parent step
        // gives '/games/VESSA2', and the holder named is '/games'.
        fs::path folder = fs::path(parent).lexically_normal();
        if (folder.filename().empty())
            folder = folder.parent_path(); // given with a trailing separator
        if (TextCase::EqualsIgnoreCase(folder.filename().string(), "VESSA2"))
        {
            // A bare 'VESSA2' has no parent path, so the current folder is named instead of an
            // empty string.
            const fs::path holder = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
            return fmt::format("'{0}' is the VESSA2 folder itself; give the folder that holds it: '{1}'.", parent,
                               holder.string());
        }
        return fmt::format("The folder '{0}' holds no classic data folder: looked for '{1}' and '{2}'.", parent,
                           (fs::path(parent) / "vessa2").string(), (fs::path(parent) / "VESSA2").string());
    }

    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(found, results, false, true);
    if (results.AppearsValid)
        return {};
    std::vector<std::string> missing;
    if (!results.TexturesValid)
        missing.push_back(fmt::format("at least {0} {1} files", KMValidator::minTextureCount,
                                      KMValidator::textureSearchPattern));
    const std::pair<bool, const char*> archives[] = {
        {results.ModelsValid, KMValidator::modelsFilename}, {results.BlocksValid, KMValidator::blocksFilename},
        {results.MapsValid, KMValidator::mapsFilename},     {results.SoundsValid, KMValidator::soundsFilename},
        {results.WoodsValid, KMValidator::woodsFilename},
    };
    // A damaged archive also fails its valid flag. It is left out of the missing list because
    // Describe reports it below, and it would otherwise be named twice.
    for (const auto& [valid, name] : archives)
        if (!valid && !KMValidator::FindDamaged(results, name))
            missing.push_back(name);
    std::vector<std::string> problems;
    if (!missing.empty())
        problems.push_back(
            fmt::format("The classic data folder '{0}' is incomplete: it lacks {1}.", found, fmt::join(missing, ", ")));
    for (const KMValidator::DamagedArchive& damaged : results.DamagedArchives)
        problems.push_back(damaged.Describe(found));
    return fmt::format("{0}", fmt::join(problems, " "));
}

} // namespace km
