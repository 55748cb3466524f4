#pragma once

#include "android/archives/PackedDatReader.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace km {

// Unpacks a PACKED.DAT container (a table of file records, a table of folder
// names, and each file's data as chunks of implode streams) into a folder,
// rebuilding its tree. The header, table sizes, indexes and starts are
// checked against the file's size before anything is allocated or written;
// a record above MaxRecordLength is refused, and names that would leave the
// output folder are skipped and logged.
class PackedDatFileUtils
{
public:
    static constexpr uint32_t fileRecordSize = 25;
    static constexpr uint32_t directoryRecordSize = 60;
    static constexpr uint32_t compressedChunkHeaderSize = 36;
    static constexpr uint32_t MaxRecordLength = 512u << 20;

    using Progress = std::function<void(float fraction)>;

    struct FileRecord
    {
        uint32_t Length = 0;
        uint32_t DirectoryIndex = 0;
        std::string Name;
        uint32_t Start = 0;
    };

    // The decoder of one implode stream (plain literals only), from the
    // format's public description: fixed codes for copy lengths and
    // distances, a ring dictionary of 1024, 2048 or 4096 bytes.
    class PKStream
    {
    public:
        // Reads the two header bytes; throws std::runtime_error for a
        // literal coding above 1 or a dictionary size other than 4, 5, 6.
        explicit PKStream(PackedDatReader& reader);

        // The stream's bytes up to its end token, or up to `limit` bytes
        // when it reaches them first (the rest of the record is not needed).
        // Throws on a read past the container's end and, for coded
        // literals, "PACKED.DAT streams with prefixed literals are not
        // supported.".
        std::vector<uint8_t> Decode(size_t limit = std::numeric_limits<size_t>::max());

    private:
        // tokenType: 0 a literal, 1 a copy, -1 the end.
        void GetNextToken(int32_t& tokenType, uint8_t& literal, uint32_t& length, uint32_t& offset);
        void WriteLiteral(uint8_t literal);
        void CopyFromDictionary(uint32_t length, uint32_t offset);
        uint8_t DecodeLiteral();
        uint32_t DecodeCopyLength();
        uint32_t DecodeCopyOffset(uint32_t low);
        uint32_t CalcOffset(uint32_t high, uint32_t low);
        uint32_t Read(uint32_t bitCount);
        uint32_t ReadRev(uint32_t bitCount);
        uint32_t ReadByte();

        PackedDatReader& reader;
        std::vector<uint8_t> dictionary;
        std::vector<uint8_t> output;
        uint32_t bitsRead = 0;
        uint32_t lastByte = 0;
        uint32_t currentKey = 0;
        uint8_t prefixedLiterals = 0;
        uint8_t dictBytes = 0;
        uint32_t dictSize = 0;
    };

    // Unpacks every file into the output folder; errors (a damaged
    // container, a bad stream, the file system) go to the caller, and files
    // already written stay.
    static void UnpackFile(const std::string& packedDatPath, const std::string& outputFolderPath,
        const Progress& progress = {});

    static std::vector<FileRecord> ReadFileRecords(PackedDatReader& reader, uint32_t recordsStart, uint32_t fileCount);
    static std::vector<std::string> ReadDirectoryRecords(PackedDatReader& reader, uint32_t directoriesStart,
        const std::vector<FileRecord>& fileRecords);
    // The text before the first zero byte of a `length`-byte field.
    static std::string ReadFixedString(PackedDatReader& reader, uint32_t length);
    static void ExtractRecord(PackedDatReader& reader, const FileRecord& record, const std::string& destinationPath);
};

} // namespace km
