/*
 * Runs the import as one coroutine that yields between steps, so that frames can pass while it
 * works. The search half lists candidate folders in the cache, unpacks and validates them in turn,
 * and yields a source and a destination path; the routine then copies between the two and
 * validates again. Search errors are mostly tolerated and turned into a failure text, while errors
 * during the copy are thrown and caught once at the end. A file-wide flag admits one import at a
 * time, and a cleanup object releases it on each way out.
 */
#include "android/setup/ClassicDataImport.h"

#include "android/archives/PackedDatFileUtils.h"
#include "classic_data/files/TextCase.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "utility/archives/ZipFileUtils.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace km {
namespace {

// Set by ImportVessa2Routine and cleared by ImportCleanup. It is a plain bool without a lock,
// which relies on the main-thread rule.
bool running = false;

bool SamePathIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares text only: "a/b/../C" equals "A/c", but links aren't resolved and the folders
    // needn't exist. A trailing separator still counts as a difference.
    return TextCase::ToLower(fs::path(a).lexically_normal().string()) == TextCase::ToLower(fs::path(b).lexically_normal().string());
}

void RemoveFolder(const fs::path& path)
{
    std::error_code error;
    // The error_code form reports failures without throwing, and a missing folder is no error.
    // Both matter because ImportCleanup calls this from its destructor and the routine calls it
    // for folders that may not exist.
    fs::remove_all(path, error);
}

// Clears the running flag, the cache and the staging folder and hides the
// progress however the import ends.
struct ImportCleanup
{
    fs::path cachePath;
    fs::path stagingPath;
    std::shared_ptr<ClassicDataImport::Listener> listener;
    // Runs on a normal end, on an early co_return and when the suspended coroutine is destroyed.
    // After a successful import the staging folder has already been renamed, so there is nothing
    // left of it to remove.
    ~ImportCleanup()
    {
        RemoveFolder(cachePath);
        RemoveFolder(stagingPath);
        if (listener && listener->showProgress)
            listener->showProgress(false);
        // Cleared last, so Running() still answers true inside the showProgress callback and no
        // new import can begin while these folders are being removed.
        running = false;
    }
};

// The destination of a file copied from the source: a data folder spelled
// in mixed case becomes "vessa2", which the data-folder test accepts.
fs::path CopyTarget(const fs::path& destination, const fs::path& relative)
{
    fs::path target = destination;
    bool first = true;
    for (const fs::path& part : relative)
    {
        const std::string name = part.string();
        // Only the first part of the relative path is renamed: "Vessa2/Maps/x" becomes
        // "vessa2/Maps/x", while "vessa2" and "VESSA2" keep their spelling. Deeper folders are
        // copied as they are named.
        if (first && TextCase::ToLower(name) == "vessa2" && name != "vessa2" && name != "VESSA2")
            target /= "vessa2";
        else
            target /= part;
        first = false;
    }
    return target;
}

} // namespace

bool ClassicDataImport::Running()
{
    return running;
}

std::vector<std::string> ClassicDataImport::GetVessa2Candidates(const std::string& cachePath)
{
    std::vector<std::string> candidates;
    std::error_code error;
    if (!fs::is_directory(cachePath, error))
        return candidates;
    // Tested first, which covers an archive whose data files lie at its top level without a data
    // folder around them.
    candidates.push_back(cachePath);
    // An error ends the walk, and the candidates found up to then are still returned.
    for (fs::recursive_directory_iterator it(cachePath, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error) && TextCase::ToLower(it->path().filename().string()) == "vessa2")
            candidates.push_back(it->path().string());
    return candidates;
}

// Only files directly in the folder are looked at. If two names differ only in case, the one the
// directory lists first wins, and that order isn't specified. The result has the spelling found on
// disk.
std::optional<std::string> ClassicDataImport::GetFileIgnoreCase(const std::string& path, const std::string& filename)
{
    std::error_code error;
    if (!fs::is_directory(path, error))
        return std::nullopt;
    const std::string wanted = TextCase::ToLower(filename);
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && TextCase::ToLower(it->path().filename().string()) == wanted)
            return it->path().string();
    return std::nullopt;
}

void ClassicDataImport::TryUnpackPackedDat(const std::string& vessa2Path, const std::string& cachePath)
{
    const std::optional<std::string> packedDatPath = GetFileIgnoreCase(vessa2Path, "PACKED.DAT");
    if (!packedDatPath)
        return;
    if (GetFileIgnoreCase(vessa2Path, KMValidator::modelsFilename) &&
        GetFileIgnoreCase(vessa2Path, KMValidator::soundsFilename))
        return;
    // Into the parent, so that the container's own folder names rebuild the
    // tree; a candidate that is the cache folder itself unpacks into it.
    fs::path output = fs::path(vessa2Path).parent_path();
    // With the cache at "c", the candidate "c/game/vessa2" unpacks into "c/game". For "c" itself
    // the parent would lie outside the cache, so it unpacks in place.
    if (output.empty() || SamePathIgnoringCase(vessa2Path, cachePath) || !ZipFileUtils::StaysInside(cachePath, output.string()))
        output = vessa2Path;
    try
    {
        PackedDatFileUtils::UnpackFile(*packedDatPath, output.string());
    }
    catch (const std::exception& e)
    {
        // Not fatal: the candidate is still validated with the files it has, and the search goes
        // on to the next one.
        Log::Warning(std::string("Failed to unpack PACKED.DAT: ") + e.what());
    }
}

// The score only ranks candidates, to pick whose results explain a failure. Whether one is
// accepted depends on AppearsValid.
int32_t ClassicDataImport::GetValidationScore(const KMValidator::ValidationResults& r)
{
    return int32_t{r.FolderValid} + r.TexturesValid + r.ModelsValid + r.BlocksValid + r.MapsValid + r.SoundsValid +
           r.WoodsValid + r.VideosValid;
}

// Chooses the folder above the data folder, so that files lying beside it are imported too. With
// the cache at "c", "c/game/vessa2" gives "c/game", and both "c/vessa2" and "c" give "c".
std::string ClassicDataImport::GetImportSourcePath(const std::string& cachePath, const std::string& vessa2Path)
{
    if (SamePathIgnoringCase(vessa2Path, cachePath))
        return vessa2Path;
    const fs::path parent = fs::path(vessa2Path).parent_path();
    if (parent.empty() || SamePathIgnoringCase(parent.string(), cachePath))
        return cachePath;
    return parent.string();
}

bool ClassicDataImport::TryGetValidImportSource(const std::string& cachePath, const std::string& outputPath,
    std::string& sourcePath, std::string& destinationPath, KMValidator::ValidationResults& best)
{
    sourcePath.clear();
    destinationPath.clear();
    best = KMValidator::ValidationResults{};
    // Below the lowest score, so even a first candidate with 0 valid parts replaces the blank
    // results.
    int32_t bestScore = -1;
    // The list is complete before the first unpacking, so files written by TryUnpackPackedDat
    // can't disturb the directory walk.
    for (const std::string& candidate : GetVessa2Candidates(cachePath))
    {
        TryUnpackPackedDat(candidate, cachePath);
        KMValidator::ValidationResults results;
        KMValidator::ValidateVessa2Folder(candidate, results, true);
        const int32_t score = GetValidationScore(results);
        // On a tie the earlier candidate keeps its place.
        if (score > bestScore)
        {
            best = results;
            bestScore = score;
        }
        if (results.AppearsValid)
        {
            sourcePath = GetImportSourcePath(cachePath, candidate);
            // When the source is the candidate itself, its files have no data folder around them,
            // so "vessa2" is added to the destination. Otherwise the folder comes along as part of
            // the copied tree.
            destinationPath = SamePathIgnoringCase(sourcePath, candidate)
                                  ? (fs::path(outputPath) / "vessa2").string()
                                  : outputPath;
            return true;
        }
    }
    return false;
}

std::string ClassicDataImport::GetValidationFailureText(const KMValidator::ValidationResults& r)
{
    if (r.PathTested.empty())
        return "Archive did not contain an vessa2 folder";
    std::vector<std::string> missing;
    // With models and videos invalid the text becomes "Archive is missing ARCH3D.BSA, videos".
    // FolderValid has no entry here, so results can lack a missing part and still not be valid;
    // they get the more general text below.
    const std::pair<bool, const char*> parts[] = {{r.TexturesValid, "textures"}, {r.ModelsValid, "ARCH3D.BSA"},
        {r.BlocksValid, "BLOCKS.BSA"}, {r.MapsValid, "MAPS.BSA"}, {r.SoundsValid, "KORVAN.SND"},
        {r.WoodsValid, "WOODS.WLD"}, {r.VideosValid, "videos"}};
    for (const auto& [valid, name] : parts)
        if (!valid)
            missing.push_back(name);
    if (missing.empty())
        return "Archive did not contain a valid Korvanmere folder";
    return "Archive is missing " + fmt::format("{}", fmt::join(missing, ", "));
}

bool ClassicDataImport::ValidateVessa2Path(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string vessa2 = KorvanmereCore::TestVessa2Exists(path);
    if (vessa2.empty())
        return false;
    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(vessa2, results, true);
    return results.AppearsValid;
}

// The strings and the listener are taken by value because the coroutine outlives the call, and
// references could dangle after the first suspension. The listener itself must not be null, though
// each of its callbacks may be empty.
Routine ClassicDataImport::ImportVessa2Routine(std::string zipFilePath, std::string persistentPath,
    std::string cacheRoot, std::shared_ptr<Listener> listener)
{
    // Tested and set without a suspension in between, so two routines can't both pass. A refused
    // one leaves before ImportCleanup exists and so can't clear the flag or the folders of the
    // running one.
    if (running)
    {
        Log::Warning("An import of classic data is already running");
        co_return;
    }
    running = true;
    const fs::path outputPath = fs::path(persistentPath) / korvanmereDataDirName;
    const fs::path stagingPath = fs::path(persistentPath) / (std::string(korvanmereDataDirName) + ".importing");
    const fs::path cachePath = fs::path(cacheRoot) / cacheDirName;
    ImportCleanup cleanup{cachePath, stagingPath, listener};
    auto progress = [&listener](float percent, const std::string& status) {
        if (listener->progress)
            listener->progress(percent, status);
    };
    auto fail = [&listener](const std::string& text) {
        if (listener->label)
            listener->label(text, true);
        if (listener->failed)
            listener->failed();
    };
    if (listener->showProgress)
        listener->showProgress(true);

    try
    {
        // Leftovers of an interrupted import would otherwise turn up as candidates.
        RemoveFolder(cachePath);
        progress(0, "Unzipping...");
        co_await NextFrame();
        // Stepped by hand, so that its errors come here.
        Routine unzip = ZipFileUtils::UnzipFileAsync(zipFilePath, cachePath.string(), [listener](float p) {
            if (listener->progress)
                listener->progress(p * 25.0f, "Unzipping...");
        });
        while (unzip.Step())
            co_await unzip.Waiting();
        progress(25, "Searching data...");
        co_await NextFrame();
        progress(25, "Expanding data...");

        std::string sourcePath;
        std::string destinationPath;
        KMValidator::ValidationResults best;
        if (!TryGetValidImportSource(cachePath.string(), outputPath.string(), sourcePath, destinationPath, best))
        {
            fail(GetValidationFailureText(best));
            co_return;
        }
        // The copy goes to the staging folder first.
        const fs::path destination = stagingPath / fs::path(destinationPath).lexically_relative(outputPath);
        // Files left from an earlier attempt would mix with this copy and could help it pass
        // validation.
        RemoveFolder(stagingPath);
        std::vector<fs::path> files;
        // This form throws, so an unreadable folder fails the import instead of giving a partial
        // copy. Listing first also supplies the total for the progress; empty folders are not
        // carried over.
        for (const auto& item : fs::recursive_directory_iterator(sourcePath))
            if (item.is_regular_file())
                files.push_back(item.path());
        for (size_t i = 0; i < files.size(); ++i)
        {
            const fs::path target = CopyTarget(destination, files[i].lexically_relative(sourcePath));
            fs::create_directories(target.parent_path());
            fs::copy_file(files[i], target, fs::copy_options::overwrite_existing);
            // Copying covers 25 to 100 percent: with four files the steps are 43.75, 62.5, 81.25
            // and 100.
            progress(static_cast<float>(i + 1) * 75.0f / static_cast<float>(files.size()) + 25.0f, "Copying data...");
            if (i % 10 == 0)
                co_await NextFrame();
        }
        progress(100, "Finalizing...");
        co_await WaitForSecondsRealtime(0.2f);

        // Checks what was actually written, under the folder spelling CopyTarget produced, while
        // the previous import is still untouched.
        if (!ValidateVessa2Path(stagingPath.string()))
        {
            fail("Validation failed");
            co_return;
        }
        // Swap the validated copy in; the last import goes only now.
        const fs::path oldPath = fs::path(persistentPath) / (std::string(korvanmereDataDirName) + ".old");
        // A rename can't replace a folder that has content, so the old name is freed first, then
        // the current data moves aside and the staging folder takes its place. All three share one
        // parent folder, so no files are copied again.
        RemoveFolder(oldPath);
        if (fs::exists(outputPath))
            fs::rename(outputPath, oldPath);
        fs::rename(stagingPath, outputPath);
        RemoveFolder(oldPath);
        Log::Message(fmt::format("Imported classic data: {} files into {}", files.size(), outputPath.string()));
        if (listener->label)
            listener->label(zipFilePath, false);
        if (listener->imported)
            listener->imported(outputPath.string());
    }
    catch (const std::exception& e)
    {
        Log::Exception(e);
        // The listener hears of the failure before the progress is hidden, since ImportCleanup
        // runs only when the routine is left.
        fail(e.what());
    }
}

} // namespace km
