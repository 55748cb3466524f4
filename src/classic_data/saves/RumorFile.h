#pragma once

#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace km {

// Reads "RUMOR.DAT" of a classic save: rumour records one after another,
// each a 34-byte fixed part followed by its text in the byte coding of the
// classic text records.
class RumorFile
{
public:
    static constexpr int32_t FixedLength = 34;

    struct KorvanmereRumor
    {
        uint16_t Faction1 = 0;
        uint16_t Faction2 = 0;
        uint32_t Type = 0;
        uint8_t RegionID = 0;
        uint8_t Flags = 0;
        uint8_t QuestID = 0;
        std::string QuestName;
        uint16_t Unknown = 0;
        uint32_t NPCID = 0;
        uint32_t TextLength = 0;
        uint32_t TimeLimit = 0;
        // The coded text; fewer than TextLength bytes when the file ends first.
        std::vector<uint8_t> RumorText;

        bool operator==(const KorvanmereRumor&) const = default;
    };

    RumorFile() = default;
    RumorFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // Opens the file and, when that succeeds, reads every record; false when
    // the file cannot be opened. A record cut inside its fixed part throws.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);
    // Reads every record of a whole file's bytes into the list (cleared first).
    void Read(std::span<const uint8_t> bytes);

    const std::vector<KorvanmereRumor>& rumors() const { return rumorList; }

private:
    FileProxy managedFile;
    std::vector<KorvanmereRumor> rumorList;
};

} // namespace km
