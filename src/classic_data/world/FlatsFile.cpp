/*
 * Turns blocks of text lines into a table of flat records keyed by the combined archive and record
 * id, and answers lookups in it. Load hands Parse to the shared text loader as a callback,
 * together with a second callback that empties the table. Parse first gathers the lines into
 * groups, then turns each group into one record. The two GetFlatData overloads read the same table
 * but treat an unknown id differently.
 */
#include "classic_data/world/FlatsFile.h"

#include "classic_data/world/TextTableLoader.h"
#include "classic_data/world/WorldText.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace km {

FlatsFile::FlatsFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

void FlatsFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    TextTableLoader::Load(
        flatsFile, filePath, usage, readOnly, Filename, "FlatsFile", [this](std::string_view text) { Parse(text); },
        [this] { flatsDict.clear(); });
}

void FlatsFile::Parse(std::string_view text)
{
    // A second Parse replaces the earlier table and does not merge into it.
    flatsDict.clear();

    // Groups are separated by empty lines; every other line is trimmed.
    std::vector<std::vector<std::string_view>> groups;
    bool inGroup = false;
    for (std::string_view line : WorldText::Lines(text))
    {
        // The test comes before trimming, so a line of blanks does not end a group; it stays in as
        // an empty field.
        if (line.empty())
        {
            inGroup = false;
            continue;
        }
        if (!inGroup)
            groups.emplace_back();
        inGroup = true;
        groups.back().push_back(WorldText::Trim(line));
    }

    for (const auto& group : groups)
    {
        const auto parts = WorldText::Split(group[0], ' ');
        if (parts.size() != 2)
            throw std::runtime_error(fmt::format(
                "Invalid flat format for data {0} on flat with archive index {1} and record index {2}", group[0], 0, 0));
        FlatData flat;
        flat.archive = WorldText::ParseInt32(parts[0]);
        flat.record = WorldText::ParseInt32(parts[1]);
        if (group.size() < 6)
            throw std::runtime_error(fmt::format(
                "Incomplete flat data on flat with archive index {0} and record index {1}: six lines expected, {2} found",
                flat.archive, flat.record, group.size()));
        flat.caption = std::string(group[1]);
        flat.gender = std::string(group[2]);
        flat.unknown2 = WorldText::ParseInt32(group[3]);
        flat.unknown3 = WorldText::ParseInt32(group[4]);
        flat.faceIndex = WorldText::ParseInt32(group[5]);
        // The first group of an id wins.
        flatsDict.emplace(GetFlatID(flat.archive, flat.record), std::move(flat));
    }
}

bool FlatsFile::GetFlatData(int32_t flatID, FlatData& flatDataOut) const
{
    const auto found = flatsDict.find(flatID);
    if (found == flatsDict.end())
    {
        // On a miss the output is reset, so no values of an earlier lookup linger in it.
        flatDataOut = FlatData{};
        return false;
    }
    flatDataOut = found->second;
    return true;
}

FlatsFile::FlatData FlatsFile::GetFlatData(int32_t flat) const
{
    const auto found = flatsDict.find(flat);
    if (found == flatsDict.end())
        throw std::out_of_range(fmt::format("Flat id {0} is not in {1}.", flat, Filename));
    return found->second;
}

} // namespace km
