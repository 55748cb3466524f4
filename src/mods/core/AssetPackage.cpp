/*
 * Reads mod packages stored as ZIP archives. Opening checks the declared sizes against the limits,
 * filters entry names and builds two lookup tables, by file name and by short name, that hold
 * positions in one entry list. Searches use only those tables, while reading goes back to the
 * archive by the index kept in the entry. The archive therefore stays open for the package's whole
 * life, and the entry list does not change once opening has finished.
 */
#include "mods/core/AssetPackage.h"

#include "engine/Log.h"
#include "mods/core/ZipStoredNames.h"
#include "utility/archives/ZipFileUtils.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cctype>

namespace km {
namespace {

// Why a stored name may not be listed; empty when it may.
std::string RefusedName(std::string_view name, const std::string* stored)
{
    // Tested on the stored name because a C string ends at the first NUL, so `name` would show
    // just the part before it.
    if (stored && stored->find('\0') != std::string::npos)
        return "a NUL in its name";
    if (name.empty())
        return "an empty name";
    if (name.find('\\') != std::string_view::npos)
        return "a '\\' in its name";
    if (name.front() == '/')
        return "an absolute name";
    // The cast matters: std::isalpha is undefined for negative char values, which bytes above 127
    // can be.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "a drive in its name";
    size_t start = 0;
    // Checks whole parts between slashes, so "a/../b" is refused at its second part while "a..b"
    // passes. The last part ends at name.size(), which moves start past the end and stops the
    // loop.
    while (start <= name.size())
    {
        const size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..")
            return "a '..' in its name";
        start = slash + 1;
    }
    return {};
}

} // namespace

AssetPackage::~AssetPackage()
{
    // Discarding closes the archive without writing anything back.
    if (archive_)
        zip_discard(archive_);
}

std::unique_ptr<AssetPackage> AssetPackage::Open(const std::string& path, std::string& error)
{
    return Open(path, error, Limits{});
}

std::unique_ptr<AssetPackage> AssetPackage::Open(const std::string& path, std::string& error, const Limits& limits)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive)
    {
        zip_error_t details;
        zip_error_init_with_code(&details, code);
        // The message text belongs to `details`, so it is formatted before zip_error_fini releases
        // it.
        error = fmt::format("it is not a readable ZIP archive ({0})", zip_error_strerror(&details));
        zip_error_fini(&details);
        return nullptr;
    }
    // From here the package owns the archive, so every early return below also closes it.
    std::unique_ptr<AssetPackage> package(new AssetPackage());
    package->path_ = path;
    package->archive_ = archive;

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
    {
        error = "its entries cannot be listed";
        return nullptr;
    }
    if (static_cast<uint64_t>(count) > limits.maxEntries)
    {
        error = fmt::format("it has more than {0} entries", limits.maxEntries);
        return nullptr;
    }
    // Stored names reveal a NUL that libzip's own names hide.
    const std::optional<std::vector<std::string>> stored = ZipStoredNames::Read(path);
    // Stored names are matched to entries by index, which only holds when both lists have the same
    // length.
    const bool storedUsable = stored && stored->size() == static_cast<size_t>(count);
    uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
        {
            Log::Warning(fmt::format("Mod package {0}: entry {1} cannot be read; left out", path, index));
            continue;
        }
        // An entry that declares no size counts as 0 here; Read then accepts it only if it really
        // unpacks to nothing.
        const uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        if (size > limits.maxEntryBytes)
        {
            error = fmt::format("its entry {0} unpacks to more than {1} bytes", stat.name, limits.maxEntryBytes);
            return nullptr;
        }
        // Sizes are added before names are looked at, so folders and entries left out of the index
        // count toward the total as well.
        total += size;
        if (total > limits.maxTotalBytes)
        {
            error = fmt::format("it unpacks to more than {0} bytes", limits.maxTotalBytes);
            return nullptr;
        }
        const std::string_view name(stat.name);
        if (!name.empty() && name.back() == '/')
            continue; // a folder
        std::string reason = RefusedName(name, storedUsable ? &(*stored)[index] : nullptr);
        if (reason.empty() && ZipFileUtils::IsLinkEntry(archive, index))
            reason = "the bits of a link";
        if (!reason.empty())
        {
            Log::Warning(fmt::format("Mod package {0}: entry \"{1}\" not listed: {2}", path, name, reason));
            continue;
        }
        Entry entry;
        entry.path = std::string(name);
        entry.fileName = ModAssetKinds::FileName(name);
        entry.shortName = ModAssetKinds::ShortName(name);
        entry.kind = ModAssetKinds::Of(name);
        entry.size = size;
        entry.zipIndex = index;
        // The tables keep positions, not pointers, because the vector moves its entries as it
        // grows. The entry is moved into the list last, since both table keys are read from it
        // first.
        const size_t at = package->entries_.size();
        package->byFileName_[entry.fileName].push_back(at);
        package->byShortName_[entry.shortName].push_back(at);
        package->entries_.push_back(std::move(entry));
    }
    return package;
}

std::vector<std::string> AssetPackage::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_)
        names.push_back(entry.path);
    return names;
}

bool AssetPackage::Contains(std::string_view name) const
{
    // Lower-cased like the table keys, with any folders dropped.
    const std::string lower = ModAssetKinds::FileName(name);
    return byFileName_.contains(lower) || byShortName_.contains(lower);
}

const AssetPackage::Entry* AssetPackage::Find(std::string_view name, const std::vector<ModAssetKind>& kinds) const
{
    const std::string lower = ModAssetKinds::FileName(name);
    const auto accepts = [&kinds](const Entry& entry) {
        return kinds.empty() || std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end();
    };
    // A full file name already carries its ending, so `kinds` is not consulted: "112_3-0.xml" is
    // found even when only textures are asked for, whereas "112_3-0" has to pass the kind test
    // below. The returned pointer is valid as long as the package.
    if (auto found = byFileName_.find(lower); found != byFileName_.end())
        return &entries_[found->second.front()];
    if (auto found = byShortName_.find(lower); found != byShortName_.end())
        for (size_t at : found->second)
            if (accepts(entries_[at]))
                return &entries_[at];
    return nullptr;
}

std::optional<std::string> AssetPackage::Read(const Entry& entry, std::string& error) const
{
    zip_file_t* file = zip_fopen_index(archive_, entry.zipIndex, 0);
    if (!file)
    {
        error = fmt::format("cannot open {0}: {1}", entry.path, zip_strerror(archive_));
        return std::nullopt;
    }
    // The buffer takes the declared size, which Open has already held to maxEntryBytes.
    std::string bytes(entry.size, '\0');
    const zip_int64_t read = entry.size ? zip_fread(file, bytes.data(), entry.size) : 0;
    char extra = 0;
    // One further byte is requested to prove the data ends here. The answer must be 0: 1 means the
    // entry is longer than declared, and -1 is a read error such as a checksum mismatch, which
    // libzip reports at the end of the data.
    const zip_int64_t more = zip_fread(file, &extra, 1);
    zip_fclose(file);
    if (read < 0 || static_cast<uint64_t>(read) != entry.size || more != 0)
    {
        error = fmt::format("{0} is damaged (unpacks to another size than it says)", entry.path);
        return std::nullopt;
    }
    return bytes;
}

} // namespace km
