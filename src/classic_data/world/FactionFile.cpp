/*
 * Turns the tab-indented faction text into a dictionary keyed by id, with a name index beside it,
 * and answers queries on both. Load hands the text to Parse, which splits it into groups of lines,
 * finds each parent from the depth of the group's first line, and lets ParseGroup and ApplyTag
 * fill the record. RelinkChildren runs last, since child lists can be built only once the ids are
 * final. Merge repeats that step on a copy that carries saved reputations. Custom factions sit in
 * a separate static table that neither Parse nor Merge reads.
 */
#include "classic_data/world/FactionFile.h"
#include "classic_data/saves/SaveVars.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/world/TextTableLoader.h"
#include "classic_data/world/WorldText.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// Ids given to repeated faction ids, in the order the repeats are found.
constexpr int32_t kFirstDuplicateId = 980;

// Tells ApplyTag which numbered slot the next ally, enemy or flat fills. ParseGroup makes a fresh
// one for each faction.
struct TagCounts
{
    int32_t allies = 0;
    int32_t enemies = 0;
    int32_t flats = 0;
};

// Packs an archive and a record into one number, with the record in the low seven bits: "357 4"
// gives 357 * 128 + 4 = 45700. A record above 127 would carry into the archive. Fewer than two
// parts give 0, which ApplyTag takes as no flat.
int32_t ParseFlatValue(std::string_view value)
{
    const auto parts = WorldText::SplitWhiteSpace(value);
    if (parts.size() <= 1)
        return 0;
    if (parts.size() > 2)
        throw std::runtime_error(fmt::format("Invalid flat format for value {0}", value));
    const auto archive = static_cast<uint32_t>(WorldText::ParseInt32(parts[0]));
    const auto record = static_cast<uint32_t>(WorldText::ParseInt32(parts[1]));
    return static_cast<int32_t>(archive * 128u + record);
}

// The key must already be in lower case, as the comparisons are exact. A repeated "rep" keeps its
// last value, while repeated "flags" combine: 16 and then 64 give 80. An unknown key throws and so
// ends the whole parse.
void ApplyTag(FactionFile::FactionData& faction, TagCounts& counts, const std::string& key, std::string_view value)
{
    auto number = [&] { return WorldText::ParseInt32(value); };
    if (key == "name")
        faction.name = std::string(value);
    else if (key == "rep")
        faction.rep = number();
    else if (key == "summon")
        faction.summon = number();
    else if (key == "power")
        faction.power = number();
    else if (key == "ruler")
        faction.ruler = number();
    else if (key == "face")
        faction.face = number();
    else if (key == "race")
        faction.race = number();
    else if (key == "sgroup")
        faction.sgroup = number();
    else if (key == "ggroup")
        faction.ggroup = number();
    else if (key == "minf")
        faction.minf = number();
    else if (key == "maxf")
        faction.maxf = number();
    else if (key == "vam")
        faction.vam = number();
    else if (key == "rank")
        faction.rank = number();
    else if (key == "type")
        faction.type = number();
    else if (key == "region")
    {
        // Regions are numbered from 1 in the text; -1 means none.
        const int32_t region = number();
        // Region 18 in the text is stored as 17. The subtraction is unsigned so that the lowest
        // int32_t wraps instead of overflowing.
        faction.region = region == -1 ? -1 : static_cast<int32_t>(static_cast<uint32_t>(region) - 1u);
    }
    else if (key == "flags")
        faction.flags |= number();
    else if (key == "ally")
    {
        const int32_t ally = number();
        // The count goes up whatever the value is, so an ally of 0 still uses a slot, and a fourth
        // ally tag throws.
        switch (counts.allies++)
        {
        case 0: faction.ally1 = ally; break;
        case 1: faction.ally2 = ally; break;
        case 2: faction.ally3 = ally; break;
        default: throw std::runtime_error(fmt::format("Too many allies for faction #{0}", faction.id));
        }
    }
    else if (key == "enemy")
    {
        const int32_t enemy = number();
        switch (counts.enemies++)
        {
        case 0: faction.enemy1 = enemy; break;
        case 1: faction.enemy2 = enemy; break;
        case 2: faction.enemy3 = enemy; break;
        default: throw std::runtime_error(fmt::format("Too many enemies for faction #{0}", faction.id));
        }
    }
    else if (key == "flat")
    {
        const int32_t flat = ParseFlatValue(value);
        // Returning before the count goes up means that an empty flat takes no slot.
        if (flat < 1)
            return;
        switch (counts.flats++)
        {
        // A faction with a single flat ends up with flat1 equal to flat2; a second flat replaces
        // flat2 alone.
        case 0: faction.flat1 = faction.flat2 = flat; break;
        case 1: faction.flat2 = flat; break;
        default: throw std::runtime_error(fmt::format("Too many flats for faction #{0}", faction.id));
        }
    }
    else
        throw std::runtime_error(
            fmt::format("Unexpected tag '{0}' with value '{1}' encountered on faction #{2}", key, value, faction.id));
}

void ParseGroup(const std::vector<std::string_view>& lines, FactionFile::FactionData& faction)
{
    TagCounts counts;
    for (std::string_view line : lines)
    {
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos)
        {
            std::string_view rest = line.substr(hash + 1);
            const size_t end = rest.find('#');
            // The id runs to the second '#', or to the end of the line when there is none, because
            // substr accepts npos as a length.
            faction.id = WorldText::ParseInt32(WorldText::Trim(rest.substr(0, end)));
            continue;
        }
        const std::string_view tag = WorldText::Trim(line);
        if (tag.empty())
            continue;
        // The colon is tried first because a value may hold spaces: "flat: 357 4" split on spaces
        // would give three parts. The space serves tags such as "rep 5".
        auto parts = WorldText::Split(tag, ':');
        if (parts.size() != 2)
            parts = WorldText::Split(tag, ' ');
        if (parts.size() != 2)
            throw std::runtime_error(fmt::format("Invalid tag format for data {0} on faction {1}", tag, faction.id));
        ApplyTag(faction, counts, TextCase::ToLower(WorldText::Trim(parts[0])), WorldText::Trim(parts[1]));
    }
}

} // namespace

FactionFile::FactionFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

void FactionFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    TextTableLoader::Load(
        factionFile, filePath, usage, readOnly, Filename, "FactionFile", [this](std::string_view text) { Parse(text); },
        [this] {
            // Parse may have stored some factions before it threw, so both tables are emptied
            // here.
            factionDict.clear();
            factionNameToIDDict.clear();
        });
}

void FactionFile::Parse(std::string_view text)
{
    factionDict.clear();
    factionNameToIDDict.clear();

    // Drop comments and empty lines, then group: each line holding "#" starts
    // a faction; lines before the first one form a group of their own.
    std::vector<std::vector<std::string_view>> groups;
    for (std::string_view line : WorldText::Lines(text))
    {
        // A ';' counts only in the first column. A line of blanks passes this test and is dropped
        // later, once ParseGroup has trimmed it.
        if (line.empty() || line.front() == ';')
            continue;
        if (groups.empty() || line.find('#') != std::string_view::npos)
            groups.emplace_back();
        groups.back().push_back(line);
    }

    std::vector<int32_t> stack;
    size_t previousDepth = 0;
    int32_t previousId = 0;
    int32_t nextDuplicateId = kFirstDuplicateId;
    for (const auto& group : groups)
    {
        FactionData faction;
        const std::string_view first = group.front();
        const size_t depth = first.find_first_not_of('\t') == std::string_view::npos ? first.size()
                                                                                   : first.find_first_not_of('\t');
        // The stack holds the ids of the open ancestors. For ids 10, 11, 12, 13 at depths 0, 1, 2,
        // 1 it is 10, 11 when 12 is read, then shrinks to 10, so 13 is a child of 10. An equal
        // depth leaves it alone, and siblings share a parent.
        if (depth > previousDepth)
            stack.push_back(previousId);
        else if (depth < previousDepth)
            while (stack.size() > depth)
                stack.pop_back();
        if (!stack.empty())
            faction.parent = stack.back();

        ParseGroup(group, faction);

        // Two statements fix the order of the draws; inside one expression the compiler could make
        // either call first and change the seed.
        const uint32_t r1 = KMRandom::rand();
        const uint32_t r2 = KMRandom::rand();
        faction.rulerNameSeed = (r1 << 16) | r2;
        faction.rulerPowerBonus = KMRandom::random_range_inclusive(0, 50) + 20;

        // A repeated id moves to the next free id from 980 on, so that no
        // faction is lost.
        if (factionDict.count(faction.id))
        {
            // The counter lives across groups: the first repeat gets 980, the next 981. A later
            // faction whose own id is 980 then counts as a repeat itself.
            while (factionDict.count(nextDuplicateId))
                ++nextDuplicateId;
            faction.id = nextDuplicateId++;
        }
        // For a repeated name, emplace keeps the first id. This has to come before the record,
        // name included, is moved into the dictionary.
        factionNameToIDDict.emplace(faction.name, faction.id);
        previousDepth = depth;
        // Taken after any renumbering, so that children of a repeated faction attach to its new
        // id.
        previousId = faction.id;
        factionDict[faction.id] = std::move(faction);
    }
    RelinkChildren(factionDict);
}

bool FactionFile::GetFactionData(int32_t factionID, FactionData& factionDataOut) const
{
    const auto found = factionDict.find(factionID);
    if (found == factionDict.end())
    {
        factionDataOut = FactionData{};
        return false;
    }
    factionDataOut = found->second;
    return true;
}

int32_t FactionFile::GetFactionID(const std::string& name) const
{
    const auto found = factionNameToIDDict.find(name);
    return found == factionNameToIDDict.end() ? -1 : found->second;
}

FactionFile::FlatData FactionFile::GetFlatData(int32_t flat)
{
    return FlatData{flat >> 7, flat & 0x7F};
}

bool FactionFile::IsAlly(const FactionData& firstFaction, const FactionData& secondFaction)
{
    const int32_t id = secondFaction.id;
    return firstFaction.ally1 == id || firstFaction.ally2 == id || firstFaction.ally3 == id;
}

bool FactionFile::IsEnemy(const FactionData& firstFaction, const FactionData& secondFaction)
{
    const int32_t id = secondFaction.id;
    return firstFaction.enemy1 == id || firstFaction.enemy2 == id || firstFaction.enemy3 == id;
}

FactionFile::FactionDictionary& FactionFile::CustomFactions()
{
    static FactionDictionary customFactions;
    return customFactions;
}

bool FactionFile::RegisterCustomFaction(int32_t factionId, const FactionData& factionData)
{
    Log::Message("RegisterCustomFaction: " + std::to_string(factionId));
    return CustomFactions().emplace(factionId, factionData).second;
}

FactionFile::FactionDictionary FactionFile::Merge(const SaveVars& saveVars) const
{
    FactionDictionary merged = factionDict;
    // RelinkChildren only appends, so lists copied from the source would otherwise name each child
    // twice.
    for (auto& [id, faction] : merged)
        faction.children.reset();
    for (const FactionData& saved : saveVars.Factions())
    {
        // Saved factions that the dictionary lacks are skipped, and those absent from the save
        // keep the reputation they had.
        const auto found = merged.find(saved.id);
        if (found == merged.end())
            continue;
        if (found->second.id != saved.id)
            throw std::runtime_error(
                fmt::format("ID mismatch while merging faction data. SrcFaction=#{0}, DstFaction=#{1}", saved.id,
                            found->second.id));
        found->second.rep = saved.rep;
    }
    RelinkChildren(merged);
    return merged;
}

void FactionFile::RelinkChildren(FactionDictionary& dict)
{
    // Links are gathered before any list is touched; the dictionary runs in ascending id order, so
    // each list does too.
    std::vector<std::pair<int32_t, int32_t>> links; // (parent, child) in dictionary order
    links.reserve(dict.size());
    for (const auto& [id, faction] : dict)
        links.emplace_back(faction.parent, faction.id);
    for (const auto& [parent, child] : links)
    {
        const auto found = dict.find(parent);
        if (found == dict.end())
            continue;
        if (!found->second.children)
            found->second.children.emplace();
        found->second.children->push_back(child);
    }
}

} // namespace km
