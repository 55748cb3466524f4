/*
 * Keeps one file either as a shared byte buffer or as an open disk stream, with fileUsage telling
 * which, and hands out readers and writers over it. Loading resolves the name's letter case, and
 * an empty managedFilePath marks the proxy as closed. Readers and writers get their stream from
 * OpenStream: in memory mode each has its own stream over the same bytes, while in disk mode all
 * are given the same stream object. Code that reads from disk must therefore set its position
 * first and not count on where an earlier reader stopped.
 */
#include "classic_data/files/FileProxy.h"

#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/MemoryStream.h"
#include "classic_data/files/Utf8.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& path)
{
    // With an error code the query does not throw; a folder or an unreachable path simply counts
    // as no file.
    std::error_code error;
    return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

} // namespace

// The result of Load is dropped. After a failure the proxy stays closed and GetReader returns
// null.
FileProxy::FileProxy(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

FileProxy::FileProxy(std::vector<uint8_t> data, const std::string& name)
{
    Load(std::move(data), name);
}

bool FileProxy::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    // Must be set before the load, since both load paths open their FileStream with it.
    isReadOnly = readOnly;
    if (usage == FileUsage::UseMemory)
        return LoadMemory(filePath);
    return LoadDisk(filePath);
}

void FileProxy::Load(std::vector<uint8_t> data, const std::string& name)
{
    fileStream.reset();
    // Makes a new buffer instead of refilling the old one, so pointers handed out earlier by
    // GetBytes keep the earlier bytes. An empty name leaves the proxy counted as closed even
    // though it holds data.
    fileBuffer = std::make_shared<std::vector<uint8_t>>(std::move(data));
    managedFilePath = name;
    fileUsage = FileUsage::UseMemory;
}

bool FileProxy::LoadMemory(const std::string& requestedPath)
{
    // A built-in resource of the same file name stands in for the file.
    const std::string fileName = fs::path(requestedPath).filename().string();
    if (!fileName.empty())
    {
        // Matched by the last path component alone, so the folder asked for plays no part. Disk
        // mode does not look here.
        if (auto resource = Resources::LoadBytes(fileName))
        {
            Load(std::move(*resource), requestedPath);
            return true;
        }
    }

    // The classic files may stand in the folder in any letter case.
    const std::string filePath = CaseFreeNames::Resolve(requestedPath).string();
    if (!FileExists(filePath))
        return false;

    try
    {
        FileStream file(filePath, isReadOnly);
        const int64_t length = file.Length();
        // Guards the cast below where size_t is narrower than 64 bits.
        if (length < 0 || static_cast<uint64_t>(length) > std::numeric_limits<size_t>::max())
            return false;
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        const size_t read = file.Read(bytes.data(), bytes.size());
        // A short read fails without recording an exception. The proxy's contents are replaced
        // only after a full read, so what was loaded before stays in place on failure.
        if (read != bytes.size())
            return false;
        Load(std::move(bytes), filePath);
        return true;
    }
    catch (const std::exception& e)
    {
        // Kept for LastExceptionMessage. A missing file or a short read returns false without
        // setting it.
        myLastException = std::current_exception();
        std::cout << e.what() << std::endl;
        return false;
    }
}

bool FileProxy::LoadDisk(const std::string& requestedPath)
{
    const std::string filePath = CaseFreeNames::Resolve(requestedPath).string();
    if (!FileExists(filePath))
        return false;
    try
    {
        // Opened before the old contents are let go: if the constructor throws, the proxy still
        // holds the previous file.
        auto stream = std::make_shared<FileStream>(filePath, isReadOnly);
        fileBuffer.reset();
        fileStream = std::move(stream);
        managedFilePath = filePath;
        fileUsage = FileUsage::UseDisk;
        return true;
    }
    catch (const std::exception& e)
    {
        myLastException = std::current_exception();
        std::cout << e.what() << std::endl;
        return false;
    }
}

// Gives up only the proxy's own share; a buffer or stream that someone else still holds lives on.
// Calling it again does nothing.
void FileProxy::Close()
{
    if (managedFilePath.empty())
        return;
    if (fileUsage == FileUsage::UseMemory)
        fileBuffer.reset();
    else
        fileStream.reset();
    managedFilePath.clear();
}

std::string FileProxy::LastExceptionMessage() const
{
    if (!myLastException)
        return {};
    // An exception_ptr cannot be inspected directly, so the exception is thrown again here to
    // reach its text.
    try
    {
        std::rethrow_exception(myLastException);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "Unknown error.";
    }
}

int32_t FileProxy::Length() const
{
    int64_t length = 0;
    if (fileUsage == FileUsage::UseMemory && fileBuffer)
        length = static_cast<int64_t>(fileBuffer->size());
    else if (fileUsage == FileUsage::UseDisk && fileStream)
        length = fileStream->Length();
    // The result is 32-bit, so a length above 2147483647 is reported as 2147483647 and does not
    // wrap to a negative number.
    return static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max()));
}

std::string FileProxy::FileName() const { return fs::path(managedFilePath).filename().string(); }

std::string FileProxy::Directory() const { return fs::path(managedFilePath).parent_path().string(); }

// forWriting matters only in memory mode; a disk stream's access was fixed by the readOnly flag at
// load. Null when nothing is open.
std::shared_ptr<Stream> FileProxy::OpenStream(bool forWriting) const
{
    if (managedFilePath.empty())
        return nullptr;
    if (fileUsage == FileUsage::UseMemory && fileBuffer)
        return std::make_shared<MemoryStream>(fileBuffer, forWriting);
    if (fileUsage == FileUsage::UseDisk && fileStream)
        return fileStream;
    return nullptr;
}

std::unique_ptr<BinaryReader> FileProxy::GetReader() const
{
    auto stream = OpenStream(false);
    if (!stream)
        return nullptr;
    return std::make_unique<BinaryReader>(std::move(stream));
}

std::unique_ptr<BinaryReader> FileProxy::GetReader(int64_t position) const
{
    auto reader = GetReader();
    // A position outside 0 to Length() - 1 is not an error: the reader comes back unmoved.
    if (reader && position >= 0 && position < reader->Length())
        reader->SetPosition(position);
    return reader;
}

std::unique_ptr<BinaryWriter> FileProxy::GetWriter() const
{
    auto stream = OpenStream(true);
    if (!stream)
        return nullptr;
    return std::make_unique<BinaryWriter>(std::move(stream));
}

std::unique_ptr<BinaryWriter> FileProxy::GetWriter(int64_t position) const
{
    auto writer = GetWriter();
    if (writer && position >= 0 && position < writer->Length())
        writer->SetPosition(position);
    return writer;
}

// In memory mode this is the proxy's own buffer, not a copy, so writing through the pointer
// changes what later readers see. In disk mode it is a fresh copy of the file.
std::shared_ptr<std::vector<uint8_t>> FileProxy::GetBytes() const
{
    if (fileUsage == FileUsage::UseMemory && fileBuffer && !managedFilePath.empty())
        return fileBuffer;
    auto reader = GetReader(0);
    if (!reader)
        return nullptr;
    reader->SetPosition(0);
    return std::make_shared<std::vector<uint8_t>>(reader->ReadBytes(Length()));
}

std::optional<std::vector<uint8_t>> FileProxy::GetBytes(int64_t position, int32_t length) const
{
    auto reader = GetReader(position);
    if (!reader)
        return std::nullopt;
    // A negative length gives an empty vector; nullopt is kept for a proxy with nothing open.
    return reader->ReadBytes(std::max(length, 0));
}

// A positive readLength takes a field of exactly that many bytes, while 0 reads up to the next
// zero byte. Only trailing zeros are cut, so the 6-byte field 'A', 'B', 0, 'C', 0, 0 keeps its
// inner zero and yields four characters.
std::string FileProxy::ReadCString(BinaryReader& reader, int32_t readLength)
{
    if (readLength < 0)
        throw IOError("The length of a text field must not be negative.");

    std::vector<uint8_t> bytes;
    if (readLength == 0)
    {
        // Measure up to the terminating zero, which stays unread.
        const int64_t start = reader.Position();
        while (true)
        {
            const uint8_t b = reader.ReadByte(); // EndOfStreamError when no zero follows
            if (b == 0)
                break;
            bytes.push_back(b);
        }
        // For "ABC" at offset 100 the loop has read the zero as well and stands at 104; this puts
        // the reader back on the zero at 103.
        reader.SetPosition(start + static_cast<int64_t>(bytes.size()));
    }
    else
    {
        bytes.resize(static_cast<size_t>(readLength));
        reader.ReadExact(bytes.data(), bytes.size());
    }

    std::string text = Utf8::Decode(bytes.data(), bytes.size());
    const size_t end = text.find_last_not_of('\0');
    // npos means the text is empty or all zeros, and both become an empty string.
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string FileProxy::ReadCString(int64_t position, int32_t readLength) const
{
    // The sum is done in 64 bits because position is. A measured read at exactly Length() passes
    // this test and ends in the catch below.
    if (position < 0 || readLength < 0 || Length() < position + readLength)
        return {};
    auto reader = GetReader();
    if (!reader)
        return {};
    reader->SetPosition(position);
    try
    {
        return ReadCString(*reader, readLength);
    }
    catch (const EndOfStreamError&)
    {
        return {}; // a measured field without its terminating zero runs past the end
    }
}

// skipLength counts from the start of the field, not from the end of the text: a field at 40 with
// skipLength 16 leaves the reader at 56 however long the text was.
std::string FileProxy::ReadCStringSkip(BinaryReader& reader, int32_t readLength, int32_t skipLength)
{
    const int64_t start = reader.Position();
    std::string text = ReadCString(reader, readLength);
    reader.SetPosition(start + skipLength);
    return text;
}

// Searches only in memory mode; in disk mode the answer is -1. The result counts from the start of
// the file, not from position, and a negative position searches from the start.
int32_t FileProxy::FindString(std::string_view pattern, int32_t position) const
{
    if (!fileBuffer || fileUsage != FileUsage::UseMemory || managedFilePath.empty() || pattern.empty())
        return -1;
    const auto& buffer = *fileBuffer;
    const size_t start = static_cast<size_t>(std::max(position, 0));
    // The start test must come first, or the unsigned subtraction after it could wrap round.
    if (start >= buffer.size() || pattern.size() > buffer.size() - start)
        return -1;
    // Compared as unsigned bytes: where char is signed, a pattern byte of 0xFF would be -1 and
    // never equal the buffer's 255.
    const auto* first = reinterpret_cast<const uint8_t*>(pattern.data());
    const auto found = std::search(buffer.begin() + static_cast<std::ptrdiff_t>(start), buffer.end(), first,
                                   first + pattern.size());
    if (found == buffer.end())
        return -1;
    return static_cast<int32_t>(found - buffer.begin());
}

// The bytes FF FE make 65534 unsigned, which the cast turns into -2.
int16_t FileProxy::beReadInt16(BinaryReader& reader) { return static_cast<int16_t>(beReadUInt16(reader)); }

uint16_t FileProxy::beReadUInt16(BinaryReader& reader)
{
    uint8_t b[2];
    reader.ReadExact(b, 2);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

int32_t FileProxy::beReadInt32(BinaryReader& reader) { return static_cast<int32_t>(beReadUInt32(reader)); }

uint32_t FileProxy::beReadUInt32(BinaryReader& reader)
{
    uint8_t b[4];
    reader.ReadExact(b, 4);
    // Each byte is widened to unsigned before shifting; as a plain int, a first byte of 0x80 or
    // more would be shifted into the sign bit.
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

// The shift is done in int, so 0x1234 << 8 is 0x123400; the cast drops the bits above 16 and
// leaves 0x3412.
uint16_t FileProxy::endianSwapUInt16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t FileProxy::endianSwapUInt32(uint32_t value)
{
    // The masks keep one middle byte each, so 0x12345678 becomes 0x78563412.
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

} // namespace km
