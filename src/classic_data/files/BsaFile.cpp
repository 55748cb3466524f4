/*
 * Opens a BSA archive and serves its records by index. Load reads the directory at the end of the
 * file into one of two lists, by name or by number, and the header's directory type tells every
 * later lookup which list to use. Record data stay in the managed file and are fetched on request,
 * from the buffer in memory mode or from the file stream in disk mode. RewriteRecord can replace a
 * record's bytes in disk mode, but not change its size.
 */
#include "classic_data/files/BsaFile.h"

#include "classic_data/files/FileErrors.h"
#include "classic_data/files/TextCase.h"
#include "classic_data/files/Utf8.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace km {

namespace {

// A name entry is the 14-byte name field and a 4-byte size; a number entry is a 4-byte id and a
// 4-byte size.
constexpr int64_t kNameEntrySize = 18;
constexpr int64_t kNameFieldSize = 14;
constexpr int64_t kNumberEntrySize = 8;

// Assembles the value byte by byte, so the entry needs no alignment. The shifts are done unsigned
// to keep a high top byte out of the sign bit.
int32_t ReadInt32At(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

} // namespace

BsaFile::BsaFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly, nullptr);
}

// Returns false for another extension, a file that cannot be loaded or a bad directory. Only the
// last of these sets lastError here.
bool BsaFile::Load(const std::string& filePath, FileUsage usage, bool readOnly, const PatchList* filePatch)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, ".BSA") && !TextCase::EndsWithIgnoreCase(filePath, ".SND") &&
        !TextCase::EndsWithIgnoreCase(filePath, ".SAV"))
        return false;

    lastError.clear();
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;

    // Patches go in before the directory is parsed, so patched directory bytes count too. They
    // apply to the memory buffer only; in disk mode the list is ignored.
    if (usage == FileUsage::UseMemory && filePatch && managedFile.Buffer())
        filePatch->ApplyTo(*managedFile.Buffer());

    try
    {
        ReadDirectory();
    }
    catch (const std::exception& e)
    {
        // The error may come halfway through the entries. Emptying both lists makes ValidIndex
        // refuse every index, so no partial directory is served.
        header = FileHeader{};
        nameRecordDirectory.clear();
        numberRecordDirectory.clear();
        lastError = e.what();
        std::cout << lastError << std::endl;
        return false;
    }
    return true;
}

// Parses into a local header and stores it in the member only after the last entry has been
// accepted. Throws on malformed data, which Load turns into a false result.
void BsaFile::ReadDirectory()
{
    header = FileHeader{};
    nameRecordDirectory.clear();
    numberRecordDirectory.clear();

    auto reader = managedFile.GetReader();
    if (!reader)
        throw IOError("BSA file is not open.");
    reader->SetPosition(0);
    const int64_t length = reader->Length();

    FileHeader read;
    read.Position = 0;
    read.DirectoryCount = reader->ReadInt16();
    read.DirectoryType = static_cast<DirectoryTypes>(reader->ReadUInt16());
    // Two 16-bit fields have been read, so record data start at byte 4.
    read.FirstRecordPosition = reader->Position();

    int64_t entrySize;
    if (read.DirectoryType == DirectoryTypes::NumberRecord)
        entrySize = kNumberEntrySize;
    else if (read.DirectoryType == DirectoryTypes::NameRecord)
        entrySize = kNameEntrySize;
    else
        throw IOError("BSA file has an invalid DirectoryType.");

    const int64_t count = read.DirectoryCount;
    if (count < 0)
        throw IOError("BSA file has a negative record count.");
    // The directory is found by counting back from the end: 10 name records in a file of 1000
    // bytes start at 1000 - 10 * 18 = 820.
    const int64_t directoryStart = length - count * entrySize;
    // Rejects a count whose directory would overlap the header or start before the file, and so
    // also bounds the allocation below. A count of 0 passes and gives an empty archive.
    if (directoryStart < read.FirstRecordPosition)
        throw IOError("BSA file directory of " + std::to_string(count) + " records does not fit in the file.");

    // The whole directory in one read, then parsed from memory.
    std::vector<uint8_t> directory(static_cast<size_t>(count * entrySize));
    reader->SetPosition(directoryStart);
    reader->ReadExact(directory.data(), directory.size());

    // Entries hold no offsets, so each position is the sum of the sizes before it: sizes 100 and
    // 50 put the records at 4 and 104, and a third at 154. Entries must therefore be handled in
    // directory order.
    int64_t recordPosition = read.FirstRecordPosition;
    if (read.DirectoryType == DirectoryTypes::NumberRecord)
    {
        numberRecordDirectory.resize(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            const uint8_t* entry = directory.data() + i * entrySize;
            NumberRecordDescriptor& d = numberRecordDirectory[static_cast<size_t>(i)];
            d.Position = directoryStart + i * entrySize;
            d.RecordId = static_cast<uint32_t>(ReadInt32At(entry));
            // The id in decimal serves as the name, so GetRecordName works for both directory
            // types.
            d.RecordName = std::to_string(d.RecordId);
            d.RecordSize = ReadInt32At(entry + 4);
            // A negative size would move all later records backwards.
            if (d.RecordSize < 0)
                throw IOError("BSA record " + std::to_string(i) + " has a negative size.");
            d.RecordPosition = recordPosition;
            recordPosition += d.RecordSize;
        }
    }
    else
    {
        nameRecordDirectory.resize(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            const uint8_t* entry = directory.data() + i * entrySize;
            NameRecordDescriptor& d = nameRecordDirectory[static_cast<size_t>(i)];
            d.Position = directoryStart + i * entrySize;
            // The name is the text of its 14-byte field up to the first zero.
            const void* zero = std::memchr(entry, 0, kNameFieldSize);
            // A name that fills the field has no zero, and all 14 bytes are used.
            const size_t nameLength =
                zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - entry) : kNameFieldSize;
            d.RecordName = Utf8::Decode(entry, nameLength);
            d.RecordSize = ReadInt32At(entry + kNameFieldSize);
            if (d.RecordSize < 0)
                throw IOError("BSA record " + std::to_string(i) + " has a negative size.");
            d.RecordPosition = recordPosition;
            recordPosition += d.RecordSize;
        }
    }
    header = read;
}

// The accessors below depend on this check: once it passes, a directory that is not by name must
// be by number, so they need no third case.
bool BsaFile::ValidIndex(int32_t record) const
{
    if (record < 0)
        return false;
    if (header.DirectoryType == DirectoryTypes::NameRecord)
        return static_cast<size_t>(record) < nameRecordDirectory.size();
    if (header.DirectoryType == DirectoryTypes::NumberRecord)
        return static_cast<size_t>(record) < numberRecordDirectory.size();
    return false;
}

// Exact, case-sensitive search from the front; with duplicate names the first record wins. Number
// archives give -1, even for a name GetRecordName returned.
int32_t BsaFile::GetRecordIndex(std::string_view name) const
{
    if (header.DirectoryType != DirectoryTypes::NameRecord)
        return -1;
    for (size_t i = 0; i < nameRecordDirectory.size(); ++i)
        if (nameRecordDirectory[i].RecordName == name)
            return static_cast<int32_t>(i);
    return -1;
}

// 0 stands for an empty record as well as an invalid index.
int32_t BsaFile::GetRecordLength(int32_t record) const
{
    if (!ValidIndex(record))
        return 0;
    if (header.DirectoryType == DirectoryTypes::NameRecord)
        return nameRecordDirectory[static_cast<size_t>(record)].RecordSize;
    return numberRecordDirectory[static_cast<size_t>(record)].RecordSize;
}

std::string BsaFile::GetRecordName(int32_t record) const
{
    if (!ValidIndex(record))
        return {};
    if (header.DirectoryType == DirectoryTypes::NameRecord)
        return nameRecordDirectory[static_cast<size_t>(record)].RecordName;
    return numberRecordDirectory[static_cast<size_t>(record)].RecordName;
}

uint32_t BsaFile::GetRecordId(int32_t record) const
{
    if (header.DirectoryType != DirectoryTypes::NumberRecord || !ValidIndex(record))
        return 0;
    return numberRecordDirectory[static_cast<size_t>(record)].RecordId;
}

int64_t BsaFile::GetRecordPosition(int32_t record) const
{
    if (!ValidIndex(record))
        return -1;
    if (header.DirectoryType == DirectoryTypes::NameRecord)
        return nameRecordDirectory[static_cast<size_t>(record)].RecordPosition;
    return numberRecordDirectory[static_cast<size_t>(record)].RecordPosition;
}

// An invalid index gives nullopt, while an empty record gives an empty vector. A record that runs
// past the end of the data comes back shortened.
std::optional<std::vector<uint8_t>> BsaFile::GetRecordBytes(int32_t record) const
{
    if (!ValidIndex(record))
        return std::nullopt;
    const int64_t position = GetRecordPosition(record);
    const int64_t size = GetRecordLength(record);

    if (const auto& buffer = managedFile.Buffer(); buffer && managedFile.Usage() == FileUsage::UseMemory)
    {
        const int64_t available = static_cast<int64_t>(buffer->size());
        // Both ends are limited, so the range stays valid: position 900 and size 200 in a buffer
        // of 1000 give bytes 900 to 999, and a position beyond the end gives none.
        const int64_t begin = std::min(position, available);
        const int64_t end = std::min(position + size, available);
        return std::vector<uint8_t>(buffer->begin() + begin, buffer->begin() + end);
    }

    // Disk mode: read at the record's position from the shared file; past the
    // end of the file nothing comes back.
    const auto& stream = managedFile.GetFileStream();
    if (!stream)
        return std::vector<uint8_t>();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream->SetPosition(position);
    bytes.resize(stream->ReadFully(bytes.data(), bytes.size()));
    return bytes;
}

// The proxy gets its own copy of the bytes, so changes to it do not reach the archive. Null for an
// invalid index.
std::unique_ptr<FileProxy> BsaFile::GetRecordProxy(int32_t record) const
{
    auto bytes = GetRecordBytes(record);
    if (!bytes)
        return nullptr;
    return std::make_unique<FileProxy>(std::move(*bytes), GetRecordName(record));
}

// Overwrites a record in place. The size must match because the positions of all later records
// follow from it.
void BsaFile::RewriteRecord(int32_t record, const std::vector<uint8_t>& buffer)
{
    // An invalid index has length 0, so any data for it is refused here.
    if (static_cast<int64_t>(buffer.size()) != GetRecordLength(record))
        throw IOError("Input array length and BSA record length do not match.");
    if (managedFile.ReadOnly())
        throw IOError("BSA file '" + managedFile.FilePath() + "' is read only.");
    if (managedFile.Usage() != FileUsage::UseDisk)
        throw IOError("BSA file usage is not set to FileUsage.UseDisk. Can only save back to a disk file.");
    // Only an empty buffer can still come with an invalid index at this point, and then there is
    // nothing to write.
    if (!ValidIndex(record) || buffer.empty())
        return;

    auto writer = managedFile.GetWriter();
    if (!writer)
        throw IOError("BSA file '" + managedFile.FilePath() + "' is not open.");
    // A record whose data would lie past the end of the file is never written
    // elsewhere in its place.
    const int64_t position = GetRecordPosition(record);
    if (position + static_cast<int64_t>(buffer.size()) > writer->Length())
        throw IOError("BSA record " + std::to_string(record) + " lies outside the file.");
    writer->SetPosition(position);
    writer->WriteBytes(buffer);
    writer->Flush();
}

} // namespace km
