#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

struct zip;

namespace km {

// Extracts ZIP archives into folders and writes folder trees into new ones,
// over libzip. Used by the classic data import, the touch layouts' import and
// export and the mods' archive import.
//
// Extraction is safe against hostile archives: every name is checked before
// anything is created. "\" is read as "/"; rooted names, drive letters,
// links and names that would leave the output folder are skipped and logged.
// An archive of more than MaxEntries entries or MaxTotalBytes unpacked is
// refused whole; an entry packed tighter than MaxRatio (above a small size)
// is skipped. A damaged entry is logged, its partial file removed, and the
// next entry goes on. Main thread only.
class ZipFileUtils
{
public:
    using Progress = std::function<void(float fraction)>;

    static constexpr uint64_t MaxEntries = 100000;
    static constexpr uint64_t MaxTotalBytes = 8ull << 30;
    static constexpr uint64_t MaxRatio = 1000;
    // Entries up to this size are never refused for their ratio.
    static constexpr uint64_t RatioCheckedAbove = 64 * 1024;

    // Extracts every entry, in archive order, into the folder (created when
    // missing; existing files are replaced) and returns the folder. Throws
    // std::runtime_error when the archive cannot be opened or listed, or is
    // over the limits.
    static std::string UnzipFile(const std::string& zipFilePath, const std::string& outputFolderPath);

    // The same as a routine: after each entry (folder entries too) calls
    // `progress(current / total)`, waits one frame after every fifth entry,
    // and calls `progress(1)` at the end (once only for an empty archive).
    // An error opening or listing the archive ends the routine with it.
    static Routine UnzipFileAsync(std::string zipFilePath, std::string outputFolderPath, Progress progress = {});

    // Writes the tree under `inputPath` into a new archive (replacing an
    // existing file) with the deflate level 0 (stored) to 9 and returns its
    // path. Entry names are relative to `inputPath`, with or without its
    // trailing separator; empty folders are not stored. Throws on errors.
    static std::string ZipFile(const std::string& inputPath, const std::string& zipFilePath, int32_t compressionLevel);

    // Adds the files of `path`, then of each subfolder, to an open archive;
    // each entry's name is its path less the first `folderOffset`
    // characters, and its time is the file's last write time.
    static void CompressFolder(const std::string& path, struct zip* zipStream, size_t folderOffset,
        int32_t compressionLevel = 6);

    // The file or folder an entry's name stands for inside the output
    // folder, or "" when the name is refused (rooted, a drive, leaving the
    // folder); `reason` says why.
    static std::string SafeEntryPath(const std::string& outputFolderPath, const std::string& entryName,
        std::string& reason);
    // True when the entry carries the mode bits of a (Unix) link.
    static bool IsLinkEntry(struct zip* archive, uint64_t index);
    // True when `path`, with every link that exists on the way resolved,
    // lies inside `folder` (or is it).
    static bool StaysInside(const std::string& folder, const std::string& path);
};

} // namespace km
