#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/files/PatchList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// A classic record archive: a 4-byte header, the records back to back and a
// directory at the end that lists each record by a 14-byte name or a 32-bit
// number. Record positions are computed once at load from the sizes.
class BsaFile
{
public:
    enum class DirectoryTypes : int32_t
    {
        NameRecord = 0x100,
        NumberRecord = 0x200,
    };

    struct FileHeader
    {
        int64_t Position = 0;
        int16_t DirectoryCount = 0;
        DirectoryTypes DirectoryType = static_cast<DirectoryTypes>(0);
        int64_t FirstRecordPosition = 0;
    };

    struct NameRecordDescriptor
    {
        int64_t Position = 0;
        std::string RecordName;
        int32_t RecordSize = 0;
        int64_t RecordPosition = 0;
    };

    struct NumberRecordDescriptor
    {
        int64_t Position = 0;
        uint32_t RecordId = 0;
        std::string RecordName;
        int32_t RecordSize = 0;
        int64_t RecordPosition = 0;
    };

    BsaFile() = default;
    // Loads at once without patches; the result is not reported.
    BsaFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // Opens an archive whose name ends in ".BSA", ".SND" or ".SAV" (any case).
    // In memory mode the patches are applied to the bytes first (a patch
    // outside the file throws IndexOutOfRangeError); in disk mode they are
    // ignored. A bad header or directory writes its message to standard
    // output and returns false.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly, const PatchList* filePatch = nullptr);
    // Why the last load found the header or directory bad; empty after a
    // load that read them (or that failed before, on the name or the file).
    const std::string& LastError() const { return lastError; }

    int32_t Count() const { return header.DirectoryCount; }
    DirectoryTypes DirectoryType() const { return header.DirectoryType; }
    const FileHeader& Header() const { return header; }
    // The proxy that holds the archive.
    const FileProxy& ManagedFile() const { return managedFile; }

    // Index of the first name record called exactly `name`; -1 when there is
    // none or the archive has number records.
    int32_t GetRecordIndex(std::string_view name) const;
    // 0 outside the directory.
    int32_t GetRecordLength(int32_t record) const;
    // Empty outside the directory; the id in decimal for number records.
    std::string GetRecordName(int32_t record) const;
    // 0 outside the directory or for name records.
    uint32_t GetRecordId(int32_t record) const;
    // Offset of the record's data; -1 outside the directory.
    int64_t GetRecordPosition(int32_t record) const;
    // The record's bytes (fewer when the data end early); none outside the directory.
    std::optional<std::vector<uint8_t>> GetRecordBytes(int32_t record) const;
    // A memory proxy over a copy of the record's bytes named after the
    // record; null outside the directory.
    std::unique_ptr<FileProxy> GetRecordProxy(int32_t record) const;
    // Writes a record of the same length back into an archive open on disk
    // for writing; throws with a message otherwise.
    void RewriteRecord(int32_t record, const std::vector<uint8_t>& buffer);

private:
    bool ValidIndex(int32_t record) const;
    void ReadDirectory();

    FileProxy managedFile;
    FileHeader header;
    std::vector<NameRecordDescriptor> nameRecordDirectory;
    std::vector<NumberRecordDescriptor> numberRecordDirectory;
    std::string lastError;
};

} // namespace km
