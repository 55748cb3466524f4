#pragma once

#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/BinaryWriter.h"
#include "classic_data/files/FileStream.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// How a proxy holds its file's bytes.
enum class FileUsage : int32_t
{
    Undefined = 0,
    UseMemory = 1,
    UseDisk = 2,
};

// The one way the classic readers open a file: the whole file in memory (or a
// built-in resource of the same file name), or an open file on disk. The
// file's name is found in its folder without regard to letter case
// (CaseFreeNames), and FilePath() is then the name as it stands on disk.
// Hands out binary readers and writers over the bytes and a few primitive
// reads.
//
// Memory mode: every reader gets its own position over the one shared buffer.
// Disk mode: every reader shares the proxy's one file position.
// Readers and writers keep the buffer or file alive on their own, so they may
// outlive the proxy.
class FileProxy
{
public:
    FileProxy() = default;
    // Loads at once; the result is seen through Usage(), FilePath().
    FileProxy(const std::string& filePath, FileUsage usage, bool readOnly);
    // Wraps bytes the caller holds, in memory mode, under the given name.
    FileProxy(std::vector<uint8_t> data, const std::string& name);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);
    void Load(std::vector<uint8_t> data, const std::string& name);
    void Close();

    // Buffer or stream length; 0 when nothing is loaded.
    int32_t Length() const;
    const std::string& FilePath() const { return managedFilePath; }
    std::string FileName() const;
    std::string Directory() const;
    FileUsage Usage() const { return fileUsage; }
    bool ReadOnly() const { return isReadOnly; }
    // The error that made the last load fail, if any.
    std::exception_ptr LastException() const { return myLastException; }
    // The message of LastException(); empty when there is none.
    std::string LastExceptionMessage() const;
    // The memory buffer itself (not a copy); null outside memory mode.
    const std::shared_ptr<std::vector<uint8_t>>& Buffer() const { return fileBuffer; }
    // The open file in disk mode; null otherwise.
    const std::shared_ptr<FileStream>& GetFileStream() const { return fileStream; }

    // Null when nothing is loaded. GetReader(position) moves to the position
    // only when it lies before the end of the data.
    std::unique_ptr<BinaryReader> GetReader() const;
    std::unique_ptr<BinaryReader> GetReader(int64_t position) const;
    std::unique_ptr<BinaryWriter> GetWriter() const;
    std::unique_ptr<BinaryWriter> GetWriter(int64_t position) const;

    // Memory mode: the buffer itself. Disk mode: a copy of the whole file.
    // Null when nothing is loaded.
    std::shared_ptr<std::vector<uint8_t>> GetBytes() const;
    // Up to `length` bytes from `position` (fewer at the end); none when
    // nothing is loaded.
    std::optional<std::vector<uint8_t>> GetBytes(int64_t position, int32_t length) const;

    // A zero-terminated, zero-padded text field of `readLength` bytes
    // (0: up to the first zero byte, which is not consumed). Trailing zero
    // characters are removed; bad UTF-8 becomes U+FFFD.
    static std::string ReadCString(BinaryReader& reader, int32_t readLength);
    // The field at `position`; empty when it runs past the end (also a
    // measured field that finds no zero byte).
    std::string ReadCString(int64_t position, int32_t readLength) const;
    // Reads as ReadCString, then stands `skipLength` bytes after where it began.
    static std::string ReadCStringSkip(BinaryReader& reader, int32_t readLength, int32_t skipLength);

    // First offset at or after `position` where the pattern's UTF-8 bytes
    // stand in the memory buffer; -1 when absent or without a buffer.
    int32_t FindString(std::string_view pattern, int32_t position) const;

    static int16_t beReadInt16(BinaryReader& reader);
    static uint16_t beReadUInt16(BinaryReader& reader);
    static int32_t beReadInt32(BinaryReader& reader);
    static uint32_t beReadUInt32(BinaryReader& reader);
    static uint16_t endianSwapUInt16(uint16_t value);
    static uint32_t endianSwapUInt32(uint32_t value);

private:
    bool LoadMemory(const std::string& filePath);
    bool LoadDisk(const std::string& filePath);
    std::shared_ptr<Stream> OpenStream(bool forWriting) const;

    FileUsage fileUsage = FileUsage::Undefined;
    bool isReadOnly = false;
    std::shared_ptr<FileStream> fileStream;
    std::shared_ptr<std::vector<uint8_t>> fileBuffer;
    std::string managedFilePath;
    std::exception_ptr myLastException;
};

} // namespace km
