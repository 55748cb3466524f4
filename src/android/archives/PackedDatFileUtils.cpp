/*
 * Unpacks a PACKED.DAT container into a folder tree. UnpackFile reads two table offsets, loads the
 * file records, derives the number of folders from them and then takes the records one by one:
 * RecordPath settles the target and ExtractRecord decodes the data with a fresh PKStream per
 * chunk. All steps share one reader whose position is state, so the table readers and
 * ExtractRecord seek to their own start first.
 */
#include "android/archives/PackedDatFileUtils.h"

#include "engine/FileNames.h"
#include "engine/Log.h"
#include "utility/archives/ZipFileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace km {
namespace {

// The smallest chunk: its header and a stream's two header bytes.
constexpr uint64_t SmallestChunk = PackedDatFileUtils::compressedChunkHeaderSize + 2;

[[noreturn]] void ThrowDamaged(const std::string& what)
{
    throw std::runtime_error("Damaged PACKED.DAT: " + what);
}

// The path a record is written to, or "" when its folder or name would leave
// the output folder.
std::string RecordPath(const std::string& outputFolderPath, const std::string& folderName, const std::string& name)
{
    if (!FileNames::IsBareFileName(name))
        return {};
    // The folder "." stands for the output folder itself, so its files get no prefix.
    std::string relative = folderName == "." ? name : folderName + "/" + name;
    std::string reason;
    std::string path = ZipFileUtils::SafeEntryPath(outputFolderPath, relative, reason);
    if (path.empty() || !ZipFileUtils::StaysInside(outputFolderPath, path))
        return {};
    return path;
}

} // namespace

void PackedDatFileUtils::UnpackFile(const std::string& packedDatPath, const std::string& outputFolderPath,
    const Progress& progress)
{
    PackedDatReader reader(packedDatPath);
    const uint64_t size = reader.Size();
    if (size < 8)
        ThrowDamaged("the file is too short");
    const uint32_t recordsStart = reader.ReadUInt32();
    const uint32_t directoriesStart = reader.ReadUInt32();
    if (recordsStart < 8 || directoriesStart < recordsStart || directoriesStart > size)
        ThrowDamaged("the tables do not fit the file");
    // The records fill the space up to the folder table: starts of 8 and 58 give 50 / 25 = 2
    // records. A remainder is dropped.
    const uint32_t fileCount = (directoriesStart - recordsStart) / fileRecordSize;

    const std::vector<FileRecord> records = ReadFileRecords(reader, recordsStart, fileCount);
    uint64_t folderCount = 0;
    for (const FileRecord& record : records)
    {
        // The highest index in use decides the folder count. In 32 bits an index of 0xFFFFFFFF
        // plus 1 would wrap to 0 and slip through the check below.
        folderCount = std::max<uint64_t>(folderCount, uint64_t{record.DirectoryIndex} + 1);
        if (record.Length > MaxRecordLength)
            ThrowDamaged(record.Name + " is larger than 512 MiB");
        // An empty record has no chunk, so its start is bounded only by the seek in ExtractRecord.
        if (record.Length > 0 && uint64_t{record.Start} + SmallestChunk > size)
            ThrowDamaged(record.Name + " starts past the end of the file");
    }
    if (uint64_t{directoriesStart} + folderCount * directoryRecordSize > size)
        ThrowDamaged("the folder table does not fit the file");
    const std::vector<std::string> folders = ReadDirectoryRecords(reader, directoriesStart, records);

    size_t done = 0;
    for (const FileRecord& record : records)
    {
        // The index is in range because ReadDirectoryRecords sizes its list by the highest index
        // in these same records.
        std::string folderName = folders[record.DirectoryIndex];
        // Separators change before RecordPath runs, so the path it checks is the one written; the
        // warning keeps the stored form.
        std::replace(folderName.begin(), folderName.end(), '\\', '/');
        const std::string path = RecordPath(outputFolderPath, folderName, record.Name);
        if (path.empty())
            Log::Warning("Skipped PACKED.DAT record " + folders[record.DirectoryIndex] + "\\" + record.Name +
                " (leaves the folder)");
        else
        {
            fs::create_directories(fs::path(path).parent_path());
            ExtractRecord(reader, record, path);
        }
        // Skipped records count too, so the fraction ends at 1.
        ++done;
        if (progress)
            progress(static_cast<float>(done) / static_cast<float>(records.size()));
    }
}

std::vector<PackedDatFileUtils::FileRecord> PackedDatFileUtils::ReadFileRecords(PackedDatReader& reader,
    uint32_t recordsStart, uint32_t fileCount)
{
    // Computed in 64 bits and tested before the reserve, so a damaged count cannot cause a huge
    // allocation.
    if (uint64_t{recordsStart} + uint64_t{fileCount} * fileRecordSize > reader.Size())
        ThrowDamaged("the file records do not fit the file");
    std::vector<FileRecord> records;
    records.reserve(fileCount);
    for (uint32_t i = 0; i < fileCount; ++i)
    {
        // The fields take 4 + 4 + 13 + 4 = 25 bytes, one fileRecordSize, and must be read in the
        // order below.
        reader.Seek(uint64_t{recordsStart} + uint64_t{i} * fileRecordSize);
        FileRecord record;
        record.Length = reader.ReadUInt32();
        record.DirectoryIndex = reader.ReadUInt32();
        record.Name = ReadFixedString(reader, 13);
        record.Start = reader.ReadUInt32();
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> PackedDatFileUtils::ReadDirectoryRecords(PackedDatReader& reader, uint32_t directoriesStart,
    const std::vector<FileRecord>& fileRecords)
{
    uint64_t count = 0;
    for (const FileRecord& record : fileRecords)
        count = std::max<uint64_t>(count, uint64_t{record.DirectoryIndex} + 1);
    if (uint64_t{directoriesStart} + count * directoryRecordSize > reader.Size())
        ThrowDamaged("the folder table does not fit the file");
    std::vector<std::string> folders;
    folders.reserve(static_cast<size_t>(count));
    reader.Seek(directoriesStart);
    // No seek is needed between names, since ReadFixedString consumes all 60 bytes of each.
    for (uint64_t i = 0; i < count; ++i)
        folders.push_back(ReadFixedString(reader, directoryRecordSize));
    return folders;
}

std::string PackedDatFileUtils::ReadFixedString(PackedDatReader& reader, uint32_t length)
{
    std::string text;
    bool ended = false;
    // Runs on after the zero byte so that the reader ends at the next field. A field without a
    // zero yields all its bytes.
    for (uint32_t i = 0; i < length; ++i)
    {
        const char c = static_cast<char>(reader.ReadByte());
        if (c == '\0')
            ended = true;
        else if (!ended)
            text.push_back(c);
    }
    return text;
}

void PackedDatFileUtils::ExtractRecord(PackedDatReader& reader, const FileRecord& record,
    const std::string& destinationPath)
{
    // Seeking before the file is opened makes a bad start throw before an existing file is
    // truncated.
    reader.Seek(record.Start);
    std::ofstream out(destinationPath, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("Couldn't write " + destinationPath);
    uint64_t written = 0;
    // The record's length ends the loop, not a chunk count; a length of 0 leaves an empty file.
    // Each pass takes at least 38 bytes from the reader, so chunks that decode to nothing run into
    // its end-of-file error instead of looping forever.
    while (written < record.Length)
    {
        reader.Skip(compressedChunkHeaderSize);
        PKStream stream(reader);
        const std::vector<uint8_t> bytes = stream.Decode(static_cast<size_t>(record.Length - written));
        // Decode can overshoot: with 10 bytes left, a final copy may bring 12, and 10 are written.
        const size_t take = static_cast<size_t>(std::min<uint64_t>(bytes.size(), record.Length - written));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(take));
        if (!out)
            throw std::runtime_error("Couldn't write " + destinationPath);
        written += take;
    }
}

} // namespace km
