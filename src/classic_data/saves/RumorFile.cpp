/*
 * Parses rumour records from a file held in memory into a list, front to back with a single
 * cursor. The order of the reads is the file layout, so they cannot be rearranged.
 */
#include "classic_data/saves/RumorFile.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/savetree/SaveText.h"

#include <algorithm>

namespace km {

namespace {

constexpr size_t kQuestNameLength = 9;

} // namespace

RumorFile::RumorFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool RumorFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;
    const auto bytes = managedFile.GetBytes();
    Read(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    return true;
}

void RumorFile::Read(std::span<const uint8_t> bytes)
{
    // Records are appended as they are completed, so when a cut record throws, the list holds
    // those before it.
    rumorList.clear();
    ByteCursor cursor(bytes);
    while (cursor.Position() < cursor.Length())
    {
        KorvanmereRumor rumor;
        // The fixed fields add up to 2+2+4+1+1+1+9+2+4+4+4 = 34 bytes.
        rumor.Faction1 = cursor.U16();
        rumor.Faction2 = cursor.U16();
        rumor.Type = cursor.U32();
        rumor.RegionID = cursor.U8();
        rumor.Flags = cursor.U8();
        rumor.QuestID = cursor.U8();
        if (cursor.Remaining() >= kQuestNameLength)
            rumor.QuestName = SaveText::TrimmedField(cursor, kQuestNameLength);
        else
            cursor.Skip(kQuestNameLength); // the next read then reports the cut record
        rumor.Unknown = cursor.U16();
        rumor.NPCID = cursor.U32();
        rumor.TextLength = cursor.U32();
        rumor.TimeLimit = cursor.U32();
        // The stated length never sizes anything beyond the bytes that are there.
        const size_t textLength = std::min<size_t>(rumor.TextLength, cursor.Remaining());
        const uint8_t* text = cursor.Take(textLength);
        rumor.RumorText.assign(text, text + textLength);
        rumorList.push_back(std::move(rumor));
    }
}

} // namespace km
