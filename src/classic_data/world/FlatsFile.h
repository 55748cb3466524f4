#pragma once

#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace km {

// Reads "FLATS.CFG": caption, gender, two numbers and the face portrait of
// flat images, keyed by flat id (archive * 128 + record).
class FlatsFile
{
public:
    struct FlatData
    {
        int32_t archive = 0;
        int32_t record = 0;
        std::string caption;
        std::string gender;
        int32_t unknown2 = 0;
        int32_t unknown3 = 0;
        int32_t faceIndex = 0;
    };

    FlatsFile() = default;
    FlatsFile(const std::string& filePath, FileUsage usage, bool readOnly);

    static constexpr std::string_view Filename = "FLATS.CFG";

    // Parses the file when its name ends with "FLATS.CFG" and it loads in
    // memory. A file that breaks the format is reported and leaves the table
    // empty, so a damaged file never stops start-up.
    void Load(const std::string& filePath, FileUsage usage, bool readOnly);
    // Parses flats text; throws std::runtime_error on bad text.
    void Parse(std::string_view text);

    std::map<int32_t, FlatData>& FlatsDict() { return flatsDict; }
    const std::map<int32_t, FlatData>& FlatsDict() const { return flatsDict; }

    bool GetFlatData(int32_t flatID, FlatData& flatDataOut) const;
    // The record of an id that must be present; throws std::out_of_range.
    FlatData GetFlatData(int32_t flat) const;

    static int32_t GetFlatID(int32_t archiveIndex, int32_t recordIndex)
    {
        // Wraps like the classic 32-bit arithmetic instead of overflowing.
        return static_cast<int32_t>(static_cast<uint32_t>(archiveIndex) * 128u + static_cast<uint32_t>(recordIndex));
    }
    static void ReverseFlatID(int32_t flatID, int32_t& archiveIndex, int32_t& recordIndex)
    {
        archiveIndex = flatID >> 7;
        recordIndex = flatID & 0x7F;
    }

private:
    FileProxy flatsFile;
    std::map<int32_t, FlatData> flatsDict;
};

} // namespace km
