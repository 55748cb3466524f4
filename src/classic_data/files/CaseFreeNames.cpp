/*
 * Looks names up first exactly as given, then in a process-wide cache of folder listings indexed
 * by lower-case name. Find does this for one entry; FindPath and Resolve build on it, and
 * FileNames reads the same listings directly. The cache mutex guards only the map, never a folder
 * read. Listings do not change once stored, so a caller may go on using one that another thread
 * has just replaced or forgotten.
 */
#include "classic_data/files/CaseFreeNames.h"

#include "classic_data/files/TextCase.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace km {

namespace fs = std::filesystem;

namespace {

struct Listing
{
    // Taken before the entries are read, so a change made during the read shows up as a different
    // time at the next lookup.
    fs::file_time_type modified;
    std::vector<std::string> names;     // every entry, in byte order
    std::vector<std::string> fileNames; // the regular files among them, in byte order
    std::unordered_map<std::string, size_t> byLowerName; // first entry of each folded name
};

struct Cache
{
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Listing>> listings;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// Purely textual: "data/./maps" and "data/maps" share a key, but links are not followed and a
// relative path stays relative.
std::string KeyOf(const fs::path& folder) { return folder.lexically_normal().string(); }

std::shared_ptr<const Listing> ReadListing(const fs::path& folder, fs::file_time_type modified)
{
    auto listing = std::make_shared<Listing>();
    listing->modified = modified;
    std::error_code error;
    std::vector<std::pair<std::string, bool>> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        // Kept apart from the loop's error: an entry whose type cannot be read is still listed by
        // name, just not as a regular file.
        std::error_code typeError;
        entries.emplace_back(it->path().filename().string(), it->is_regular_file(typeError));
    }
    // A listing cut short is dropped whole; if cached, it would report existing entries as
    // missing.
    if (error)
        return nullptr;
    // emplace below keeps the first entry for a folded name, so this order decides between twins:
    // "MAPS.BSA" wins over "Maps.bsa" because 'A' sorts before 'a'.
    std::sort(entries.begin(), entries.end());
    listing->names.reserve(entries.size());
    for (auto& [name, isFile] : entries)
    {
        // names.size() is the index this name is about to get, so this must come before the
        // push_back that moves the name away.
        listing->byLowerName.emplace(TextCase::ToLower(name), listing->names.size());
        if (isFile)
            listing->fileNames.push_back(name);
        listing->names.push_back(std::move(name));
    }
    return listing;
}

// The folder's listing, read again when the folder changed since it was kept.
std::shared_ptr<const Listing> ListingOf(const fs::path& folder)
{
    if (folder.empty())
        return nullptr;
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(folder, error);
    if (error)
        return nullptr;

    Cache& cache = TheCache();
    const std::string key = KeyOf(folder);
    {
        std::lock_guard lock(cache.mutex);
        auto found = cache.listings.find(key);
        // Tests for equality, not for a newer time, so a folder whose time went backwards is read
        // again too.
        if (found != cache.listings.end() && found->second->modified == modified)
            return found->second;
    }
    // Read without the lock, so a slow folder does not hold up other lookups. Two threads may both
    // read it; the later store wins.
    auto listing = ReadListing(folder, modified);
    if (!listing)
        return nullptr;
    std::lock_guard lock(cache.mutex);
    cache.listings[key] = listing;
    return listing;
}

} // namespace

std::optional<fs::path> CaseFreeNames::Find(const fs::path& folder, std::string_view name)
{
    // One entry of the folder, never a path out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return std::nullopt;
    const fs::path exact = folder / fs::path(std::string(name));
    std::error_code error;
    if (fs::exists(exact, error))
        return exact;
    const auto listing = ListingOf(folder);
    if (!listing)
        return std::nullopt;
    const auto found = listing->byLowerName.find(TextCase::ToLower(name));
    if (found == listing->byLowerName.end())
        return std::nullopt;
    return folder / listing->names[found->second];
}

std::optional<fs::path> CaseFreeNames::FindPath(const fs::path& root, const fs::path& relative)
{
    fs::path current = root;
    for (const fs::path& part : relative)
    {
        // A ".." component, or the root of an absolute path, is refused by Find, so the walk
        // cannot climb above the root.
        const std::string component = part.string();
        if (component.empty() || component == ".")
            continue;
        auto next = Find(current, component);
        if (!next)
            return std::nullopt;
        // Goes on from the spelling found on disk, which the next component needs as its parent
        // folder.
        current = std::move(*next);
    }
    return current;
}

fs::path CaseFreeNames::Resolve(const fs::path& path)
{
    const fs::path parent = path.parent_path();
    const std::string name = path.filename().string();
    if (name.empty())
        return path;
    if (parent.empty())
    {
        // A bare name means the working folder, which is never listed.
        return path;
    }
    auto found = Find(parent, name);
    return found ? *found : path;
}

std::vector<std::string> CaseFreeNames::FileNames(const fs::path& folder)
{
    const auto listing = ListingOf(folder);
    return listing ? listing->fileNames : std::vector<std::string>{};
}

void CaseFreeNames::Forget(const fs::path& folder)
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.listings.erase(KeyOf(folder));
}

void CaseFreeNames::ForgetAll()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.listings.clear();
}

} // namespace km
