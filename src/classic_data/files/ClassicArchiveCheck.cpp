/*
 * Each check opens the file on disk, read-only, with the game's own reader and turns a failure
 * into a sentence; an empty string means no problem was found. Problem chooses the check by file
 * name, after ruling out built-in resources and missing files.
 */
#include "classic_data/files/ClassicArchiveCheck.h"

#include "classic_data/files/BsaFile.h"
#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/TextCase.h"
#include "classic_data/world/WoodsFile.h"
#include "engine/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace km {

namespace {

constexpr uintmax_t headerSize = 4;
// Bytes per table entry: a name entry is the 14-byte name and a 32-bit size, a number entry two
// 32-bit values.
constexpr int64_t nameEntrySize = 18;
constexpr int64_t numberEntrySize = 8;

} // namespace

std::string ClassicArchiveCheck::RecordArchiveProblem(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be read, the check is left to Load, which then reports the failure.
    if (!error && size < headerSize)
        return fmt::format("it is {0} bytes long, shorter than its {1}-byte header.", size, headerSize);

    // On disk: only the header and the table are read.
    BsaFile archive;
    if (!archive.Load(path, FileUsage::UseDisk, true))
        return archive.LastError().empty() ? "it cannot be opened." : archive.LastError();

    // The reader takes the records' places from their sizes alone; here
    // they must also end before the table starts.
    const int32_t count = archive.Count();
    // The sums below use record count - 1, which does not exist in an empty archive.
    if (count == 0)
        return {};
    const int64_t entrySize =
        archive.DirectoryType() == BsaFile::DirectoryTypes::NumberRecord ? numberEntrySize : nameEntrySize;
    // The table fills the end of the file. With 1000 bytes and 10 name records it starts at 1000 -
    // 180 = 820; a last record at 700 of 130 bytes ends at 830 and is reported, while one ending
    // at exactly 820 passes.
    const int64_t tableStart = archive.ManagedFile().Length() - count * entrySize;
    const int64_t recordsEnd = archive.GetRecordPosition(count - 1) + archive.GetRecordLength(count - 1);
    if (recordsEnd > tableStart)
        return fmt::format("its {0} records end at byte {1}, past the start of its record table at byte {2}.",
                           count, recordsEnd, tableStart);
    return {};
}

std::string ClassicArchiveCheck::WoodsProblem(const std::string& path)
{
    WoodsFile woods;
    if (!woods.Load(path, FileUsage::UseDisk, true))
        return woods.LastError().empty() ? "it cannot be opened." : woods.LastError();
    return {};
}

std::string ClassicArchiveCheck::Problem(const std::string& folder, std::string_view fileName)
{
    // Comes first because a built-in resource is used in place of the file, whatever state the
    // file is in.
    if (Resources::Exists(fileName))
        return {};
    const auto found = CaseFreeNames::Find(folder, fileName);
    if (!found)
        return {};
    if (TextCase::EqualsIgnoreCase(fileName, WoodsFile::Filename))
        return WoodsProblem(found->string());
    return RecordArchiveProblem(found->string());
}

} // namespace km
