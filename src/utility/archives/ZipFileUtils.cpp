/*
 * Unpacks and packs archives through libzip. Extraction first turns the whole archive into a plan
 * and only then writes entry by entry, so an archive over the limits is refused before any entry
 * reaches the disk. The blocking and the routine version share these two steps. Packing walks the
 * folder tree and queues each file, and the archive is written when it is closed. Problems with an
 * archive as a whole throw, while a single entry that cannot be extracted is logged and passed
 * over.
 */
#include "utility/archives/ZipFileUtils.h"

#include "engine/Log.h"
#include "engine/routine/NextFrame.h"

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace km {
namespace {

constexpr size_t ExtractBufferSize = 2048;

struct ZipCloser
{
    // Discarding closes the archive without writing, so when packing throws, the queued additions
    // are dropped.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

ZipHandle OpenForReading(const std::string& zipFilePath)
{
    int error = 0;
    zip_t* archive = zip_open(zipFilePath.c_str(), ZIP_RDONLY, &error);
    if (!archive)
    {
        // A failed open leaves no archive to ask for a message, so the text comes from the bare
        // error code. It is copied into the string before zip_error_fini releases it.
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        std::string message = "Couldn't open zip archive " + zipFilePath + ": " + zip_error_strerror(&details);
        zip_error_fini(&details);
        throw std::runtime_error(message);
    }
    return ZipHandle(archive);
}

// One entry as the extraction will treat it, decided before anything is made.
struct PlannedEntry
{
    // Position in the archive, used to reopen the entry; the name serves only for messages after
    // planning.
    zip_uint64_t index = 0;
    std::string name;
    std::string target; // empty: skipped
    bool folder = false;
};

// Checks every name and the archive's limits; throws when the archive as a
// whole is refused, logs each entry that is skipped.
std::vector<PlannedEntry> PlanEntries(zip_t* archive, const std::string& zipFilePath, const std::string& outputFolderPath)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        throw std::runtime_error("Couldn't list zip archive " + zipFilePath);
    if (static_cast<uint64_t>(count) > ZipFileUtils::MaxEntries)
        throw std::runtime_error("Zip archive " + zipFilePath + " has more than " +
            std::to_string(ZipFileUtils::MaxEntries) + " entries");

    std::vector<PlannedEntry> plan;
    plan.reserve(static_cast<size_t>(count));
    uint64_t totalBytes = 0;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        PlannedEntry entry;
        entry.index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, entry.index, ZIP_FL_ENC_GUESS);
        if (!name)
            throw std::runtime_error("Couldn't list zip archive " + zipFilePath);
        entry.name = name;
        // Done before the folder test, so "maps\" becomes "maps/" and counts as a folder.
        std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
        entry.folder = !entry.name.empty() && entry.name.back() == '/';

        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, entry.index, 0, &stat) != 0)
            throw std::runtime_error("Couldn't list zip archive " + zipFilePath);

        std::string reason;
        // A link is refused whatever its name, so its path is not worked out. Otherwise
        // SafeEntryPath sets the reason, or leaves it empty when the name is accepted.
        if (ZipFileUtils::IsLinkEntry(archive, entry.index))
            reason = "a link";
        else
            entry.target = ZipFileUtils::SafeEntryPath(outputFolderPath, entry.name, reason);

        if (!entry.folder && reason.empty() && (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE))
        {
            // These are the sizes the archive declares. CopyEntryData stops an entry that yields
            // more than its declared size, which gives this count its force.
            totalBytes += stat.size;
            if (totalBytes > ZipFileUtils::MaxTotalBytes)
                throw std::runtime_error("Zip archive " + zipFilePath + " unpacks to more than " +
                    std::to_string(ZipFileUtils::MaxTotalBytes >> 30) + " GiB");
            // The lower bound of 1 avoids dividing by zero. The division drops the fraction:
            // 1000999 bytes from 1000 give 1000 and pass, 1001000 give 1001 and are skipped.
            if (stat.size > ZipFileUtils::RatioCheckedAbove &&
                stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > ZipFileUtils::MaxRatio)
                reason = "packed too tightly";
        }
        if (!reason.empty())
        {
            // A skipped entry stays in the plan with an empty target, so progress still counts it.
            entry.target.clear();
            Log::Warning("Skipped zip entry " + std::string(name) + " (" + reason + ")");
        }
        plan.push_back(std::move(entry));
    }
    return plan;
}

} // namespace

bool ZipFileUtils::StaysInside(const std::string& folder, const std::string& path)
{
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and tidies the rest, so targets not
    // yet created can be tested. A path that cannot be resolved counts as outside.
    fs::path base = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error)
        return false;
    // A trailing separator adds an empty last element, which would match nothing in the other
    // path.
    if (!base.has_filename())
        base = base.parent_path();
    if (!resolved.has_filename())
        resolved = resolved.parent_path();
    // Compares whole path elements: "/out2/a" is not inside "/out", although the text begins the
    // same way.
    return std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end()).first == base.end();
}

namespace {

// Copies the entry's data into its file; false (the partial file removed)
// when the data cannot be read or written.
bool CopyEntryData(zip_t* archive, const PlannedEntry& entry)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive, entry.index, 0, &stat);
    const bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;

    std::unique_ptr<zip_file_t, ZipFileCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source)
        return false;
    const fs::path target(entry.target);
    std::error_code error;
    // Opening a link would write into the file it points to, so the link itself is removed and a
    // plain file takes its place.
    if (fs::is_symlink(target, error))
        fs::remove(target, error);
    bool ok = true;
    {
        // The inner block closes the stream before the partial file is removed below.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        char buffer[ExtractBufferSize];
        uint64_t written = 0;
        for (;;)
        {
            const zip_int64_t read = zip_fread(source.get(), buffer, sizeof buffer);
            if (read < 0)
            {
                ok = false;
                break;
            }
            if (read == 0)
                break;
            written += static_cast<uint64_t>(read);
            // Tested before the write, so the chunk that goes over the declared size never reaches
            // the file.
            if (sizeKnown && written > stat.size)
            {
                ok = false; // more data than the entry declares
                break;
            }
            out.write(buffer, read);
            if (!out)
            {
                ok = false;
                break;
            }
        }
    }
    // A read can fail after earlier chunks were written, so what is there is incomplete and must
    // go.
    if (!ok)
        fs::remove(target, error);
    return ok;
}

void ExtractEntry(zip_t* archive, const PlannedEntry& entry, const std::string& outputFolderPath)
{
    if (entry.target.empty())
        return;
    const fs::path target(entry.target);
    const fs::path folder = entry.folder ? target : target.parent_path();
    // Planning looked only at names and cannot see links already on disk: if "maps" in the output
    // folder links elsewhere, "maps/a.dat" would land there. The test has to come before any
    // folder is created. The file's own path is tested as well, since it may itself be a link.
    if (!ZipFileUtils::StaysInside(outputFolderPath, folder.string()) ||
        (!entry.folder && !ZipFileUtils::StaysInside(outputFolderPath, entry.target)))
    {
        Log::Warning("Skipped zip entry " + entry.name + " (leaves the folder)");
        return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (entry.folder)
        return;
    if (error || !CopyEntryData(archive, entry))
        Log::Warning("Couldn't extract " + entry.target + " from zip archive");
}

void CreateOutputFolder(const std::string& outputFolderPath)
{
    std::error_code error;
    fs::create_directories(outputFolderPath, error);
    // The folder's presence decides, not the error code, so a folder that already exists is fine.
    if (!fs::is_directory(outputFolderPath))
        throw std::runtime_error("Couldn't create folder " + outputFolderPath);
}

// Makes a relative entry name with forward slashes. With "/data/mods" as input the offset is 11,
// and "/data/mods/a/b.txt" becomes "a/b.txt". A leading drive and leading slashes are stripped.
std::string ZipEntryName(const std::string& path, size_t folderOffset)
{
    std::string name = path.size() > folderOffset ? path.substr(folderOffset) : std::string();
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() > 1 && name[1] == ':')
        name.erase(0, 2);
    while (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    return name;
}

// Call this while the archive is still open: the message is read from it before unwinding discards
// it.
[[noreturn]] void ThrowArchiveError(zip_t* archive, const std::string& what)
{
    throw std::runtime_error(what + ": " + zip_strerror(archive));
}

} // namespace

bool ZipFileUtils::IsLinkEntry(zip_t* archive, uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF,
    // octal 120777, a link. Other systems use these bits differently, hence the first test.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributes >> 16));
}

// Works on the text alone and never looks at the disk; StaysInside covers what is there.
std::string ZipFileUtils::SafeEntryPath(const std::string& outputFolderPath, const std::string& entryName,
    std::string& reason)
{
    std::string name = entryName;
    std::replace(name.begin(), name.end(), '\\', '/');
    reason.clear();
    if (name.empty())
    {
        reason = "no name";
        return {};
    }
    if (name.front() == '/')
    {
        reason = "a rooted name";
        return {};
    }
    if (name.size() > 1 && name[1] == ':')
    {
        reason = "a drive letter";
        return {};
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the end, so a name ending in "/" yields one last empty part, which is
    // ignored.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..")
        {
            // Refused as soon as the path climbs above the start, even if later parts would lead
            // back in. "a/b/../c.txt" is fine and becomes "a/c.txt"; "a/../../c.txt" fails at the
            // second "..".
            if (parts.empty())
            {
                reason = "leaves the folder";
                return {};
            }
            parts.pop_back();
        }
        else if (!part.empty() && part != ".")
        {
            if (part.find(':') != std::string::npos)
            {
                reason = "a drive letter";
                return {};
            }
            parts.push_back(part);
        }
        start = end + 1;
    }
    fs::path path(outputFolderPath);
    // No part holds a slash, so none is an absolute path, which "/=" would let replace the output
    // folder.
    for (const std::string& part : parts)
        path /= part;
    return path.string();
}

std::string ZipFileUtils::UnzipFile(const std::string& zipFilePath, const std::string& outputFolderPath)
{
    CreateOutputFolder(outputFolderPath);
    ZipHandle archive = OpenForReading(zipFilePath);
    // The plan is complete before the first pass of the loop, and the temporary lives until the
    // loop ends.
    for (const PlannedEntry& entry : PlanEntries(archive.get(), zipFilePath, outputFolderPath))
        ExtractEntry(archive.get(), entry, outputFolderPath);
    return outputFolderPath;
}

// The strings are taken by value because the routine outlives the call and must own them across
// its waits.
Routine ZipFileUtils::UnzipFileAsync(std::string zipFilePath, std::string outputFolderPath, Progress progress)
{
    CreateOutputFolder(outputFolderPath);
    size_t total = 0;
    {
        // The block closes this handle before the archive is opened again below.
        ZipHandle counting = OpenForReading(zipFilePath);
        const zip_int64_t count = zip_get_num_entries(counting.get(), 0);
        if (count < 0)
            throw std::runtime_error("Couldn't list zip archive " + zipFilePath);
        total = static_cast<size_t>(count);
    }
    if (total == 0)
    {
        if (progress)
            progress(1.0f);
        co_return;
    }
    // Held in the routine's frame: a routine stopped early closes it.
    ZipHandle archive = OpenForReading(zipFilePath);
    const std::vector<PlannedEntry> plan = PlanEntries(archive.get(), zipFilePath, outputFolderPath);
    size_t current = 0;
    for (const PlannedEntry& entry : plan)
    {
        ExtractEntry(archive.get(), entry, outputFolderPath);
        ++current;
        // Counts skipped and failed entries too: after the third of four it reports 0.75. The last
        // entry already gives 1, and the call after the loop repeats it.
        if (progress)
            progress(static_cast<float>(current) / static_cast<float>(plan.size()));
        if (current % 5 == 0)
            co_await NextFrame();
    }
    // Closed before the final call, so the archive is no longer held open when the callback
    // receives 1.
    archive.reset();
    if (progress)
        progress(1.0f);
}

std::string ZipFileUtils::ZipFile(const std::string& inputPath, const std::string& zipFilePath, int32_t compressionLevel)
{
    if (!fs::is_directory(inputPath))
        throw std::runtime_error("Folder not found: " + inputPath);
    int error = 0;
    zip_t* opened = zip_open(zipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!opened)
    {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        std::string message = "Couldn't create zip archive " + zipFilePath + ": " + zip_error_strerror(&details);
        zip_error_fini(&details);
        throw std::runtime_error(message);
    }
    ZipHandle archive(opened);
    const bool endsInSeparator = !inputPath.empty() && (inputPath.back() == '/' || inputPath.back() == '\\');
    // Skips the separator after the folder: "/data/mods" has 10 characters and gives 11, and
    // "/data/mods/" has 11 and gives 11 as well.
    const size_t folderOffset = inputPath.size() + (endsInSeparator ? 0 : 1);
    CompressFolder(inputPath, archive.get(), folderOffset, std::clamp(compressionLevel, 0, 9));
    // The queued files are read and compressed here, so they must exist until now. On failure the
    // archive stays open, which lets the message be read and the handle discard it.
    if (zip_close(archive.get()) != 0)
        ThrowArchiveError(archive.get(), "Couldn't write zip archive " + zipFilePath);
    // A successful zip_close has freed the archive, so the handle must let go or it would be freed
    // twice.
    archive.release(); // closed
    return zipFilePath;
}

void ZipFileUtils::CompressFolder(const std::string& path, zip_t* zipStream, size_t folderOffset, int32_t compressionLevel)
{
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const fs::directory_entry& item : fs::directory_iterator(path))
    {
        if (item.is_directory())
            folders.push_back(item.path());
        else if (item.is_regular_file())
            files.push_back(item.path());
    }
    // Directory order is unspecified; sorting makes the order of entries repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files)
    {
        const std::string name = ZipEntryName(file.string(), folderOffset);
        // Length -1 means up to the end of the file.
        zip_source_t* source = zip_source_file(zipStream, file.c_str(), 0, -1);
        if (!source)
            ThrowArchiveError(zipStream, "Couldn't read " + file.string());
        const zip_int64_t index = zip_file_add(zipStream, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0)
        {
            // The archive takes over the source only when the add succeeds; after a failure it
            // still belongs to this code.
            zip_source_free(source);
            ThrowArchiveError(zipStream, "Couldn't add " + file.string());
        }
        const zip_uint64_t at = static_cast<zip_uint64_t>(index);
        // Level 0 needs the store method, because libzip reads 0 with deflate as its default
        // level.
        zip_set_file_compression(zipStream, at, compressionLevel == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
            static_cast<zip_uint32_t>(compressionLevel));
        struct stat info;
        if (::stat(file.c_str(), &info) == 0)
            zip_file_set_mtime(zipStream, at, info.st_mtime, 0);
    }
    // The offset is passed on unchanged, so names in deeper folders stay relative to the top one.
    for (const fs::path& folder : folders)
        CompressFolder(folder.string(), zipStream, folderOffset, compressionLevel);
}

} // namespace km
