/*
 * Holds the running faction table and applies reputation, power, ruler and relation changes to it.
 * Reset or ImportClassicReputation fills it from the content reader and then adds the custom
 * factions; look-ups and setters afterwards work on records by id. Links are plain ids, 0 meaning
 * none, so each walk along them looks records up as it goes and remembers visited ids to end on a
 * cycle. A propagated reputation change reaches allies and enemies first, then climbs to the top
 * of the tree and spreads down, except that a knightly order hands it to the generic order.
 */
#include "rules/player/PersistentFactionData.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "utility/KMRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using Types = FactionFile::FactionTypes;

// Copies the 45 written rows into a flat table of 62 rows by 11 columns at compile time. Entry (r,
// c) lands at r * 11 + c: row 2, column 1 is index 23 and holds 40. Rows 45 to 61 keep the zeros
// the table starts with.
constexpr std::array<uint8_t, 62 * 11> MakeBorderRegions()
{
    constexpr uint8_t rows[45][11] = {
        {44, 45, 47, 21, 56, 48, 49, 2, 55, 12, 57}, {1, 49, 55, 12, 54, 53, 52, 50, 23, 10, 0},
        {22, 40, 39, 17, 38, 37, 10, 0, 0, 0, 0},    {6, 37, 36, 35, 34, 24, 51, 23, 2, 0, 0},
        {1, 55, 2, 0, 0, 0, 0, 0, 0, 0, 0},          {24, 53, 58, 51, 0, 0, 0, 0, 0, 0, 0},
        {39, 6, 38, 36, 35, 34, 27, 24, 58, 0, 0},   {20, 59, 19, 43, 61, 0, 0, 0, 0, 0, 0},
        {18, 59, 60, 33, 61, 0, 0, 0, 0, 0, 0},      {18, 59, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {47, 1, 56, 48, 62, 0, 0, 0, 0, 0, 0},       {43, 42, 40, 6, 0, 0, 0, 0, 0, 0, 0},
        {2, 50, 52, 51, 10, 0, 0, 0, 0, 0, 0},       {16, 58, 17, 27, 34, 10, 53, 51, 0, 0, 0},
        {17, 34, 24, 0, 0, 0, 0, 0, 0, 0, 0},        {60, 19, 61, 41, 0, 0, 0, 0, 0, 0, 0},
        {10, 35, 17, 27, 24, 0, 0, 0, 0, 0, 0},      {10, 36, 17, 34, 0, 0, 0, 0, 0, 0, 0},
        {10, 37, 38, 17, 35, 0, 0, 0, 0, 0, 0},      {10, 6, 38, 36, 0, 0, 0, 0, 0, 0, 0},
        {37, 6, 17, 36, 0, 0, 0, 0, 0, 0, 0},        {41, 40, 6, 17, 0, 0, 0, 0, 0, 0, 0},
        {22, 42, 41, 39, 6, 0, 0, 0, 0, 0, 0},       {33, 61, 42, 40, 39, 0, 0, 0, 0, 0, 0},
        {22, 43, 61, 41, 40, 0, 0, 0, 0, 0, 0},      {18, 61, 42, 22, 0, 0, 0, 0, 0, 0, 0},
        {45, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},          {44, 46, 47, 1, 0, 0, 0, 0, 0, 0, 0},
        {45, 47, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {46, 45, 1, 21, 0, 0, 0, 0, 0, 0, 0},
        {21, 56, 1, 49, 62, 0, 0, 0, 0, 0, 0},       {48, 1, 2, 62, 0, 0, 0, 0, 0, 0, 0},
        {2, 52, 23, 0, 0, 0, 0, 0, 0, 0, 0},         {10, 23, 52, 53, 16, 24, 0, 0, 0, 0, 0},
        {23, 50, 2, 53, 51, 0, 0, 0, 0, 0, 0},       {51, 52, 2, 16, 58, 24, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           {1, 12, 2, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 21, 48, 0, 0, 0, 0, 0, 0, 0, 0},         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {24, 17, 16, 53, 0, 0, 0, 0, 0, 0, 0},       {18, 19, 60, 20, 0, 0, 0, 0, 0, 0, 0},
        {33, 19, 59, 0, 0, 0, 0, 0, 0, 0, 0},        {18, 19, 33, 41, 42, 43, 0, 0, 0, 0, 0},
        {21, 48, 49, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    std::array<uint8_t, 62 * 11> table{};
    for (size_t r = 0; r < 45; ++r)
        for (size_t c = 0; c < 11; ++c)
            table[r * 11 + c] = rows[r][c];
    return table;
}

constexpr std::array<uint8_t, 62 * 11> borderRegionTable = MakeBorderRegions();

// Throws the caller's message when there is no content reader. Callers ask for the reader before
// they assign anything, so the old table survives that failure.
FactionFile& ReaderOrThrow(const char* message)
{
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    if (!reader)
        throw std::runtime_error(message);
    return reader->FactionFileReader();
}

// Callers first make sure that the id has a record, because an id of 0 would match an empty slot.
bool HasAlly(const FactionFile::FactionData& faction, int32_t id)
{
    return faction.ally1 == id || faction.ally2 == id || faction.ally3 == id;
}

bool HasEnemy(const FactionFile::FactionData& faction, int32_t id)
{
    return faction.enemy1 == id || faction.enemy2 == id || faction.enemy3 == id;
}

} // namespace

// These factions take the full amount of a spreading reputation change wherever they stand in the
// tree; see Propagate.
const std::set<int32_t>& PersistentFactionData::QuestorIds()
{
    static const std::set<int32_t> ids{63, 851, 804, 807, 240, 846};
    return ids;
}

const std::array<uint8_t, 62 * 11>& PersistentFactionData::BorderRegions()
{
    return borderRegionTable;
}

// The pointer leads into factionDict itself, so writes through it change the table. It must not be
// kept across Reset or ImportClassicReputation, which replace the contents. An unknown id gives
// null.
PersistentFactionData::FactionData* PersistentFactionData::Find(int32_t id)
{
    const auto it = factionDict.find(id);
    return it == factionDict.end() ? nullptr : &it->second;
}

const PersistentFactionData::FactionData* PersistentFactionData::Find(int32_t id) const
{
    const auto it = factionDict.find(id);
    return it == factionDict.end() ? nullptr : &it->second;
}

// Only writes the log entry. The records keep the link, and the walk that met it stops following
// it.
void PersistentFactionData::LogCycle(int32_t from, int32_t to)
{
    Log::Warning(fmt::format("Faction {0} links back to faction {1}: the cyclic link is cut.", from, to));
}

// ------------------------------------------------------------ table upkeep

void PersistentFactionData::Reset()
{
    FactionFile& reader = ReaderOrThrow("PersistentFactionData.Reset() unable to load faction file reader.");
    factionDict = reader.FactionDict();
    factionNameToIDDict = reader.FactionNameToIDDict();
    AddCustomFactions();
    Log::Message("PersistentFactionData.Reset() loaded fresh faction data.");
}

// Runs after the table and the name index have been replaced, since either assignment would drop
// the factions added here. An id already in the table keeps its record.
void PersistentFactionData::AddCustomFactions()
{
    bool relink = false;
    for (const auto& [id, data] : FactionFile::CustomFactions())
    {
        if (factionDict.contains(id))
            continue;
        factionDict.emplace(id, data);
        // A name already taken keeps its first faction.
        if (!factionNameToIDDict.emplace(data.name, id).second)
            Log::Warning(fmt::format("Custom faction {0} '{1}' has the name of faction {2}; the name keeps {2}.", id,
                                     data.name, factionNameToIDDict[data.name]));
        // The relinking waits until all custom factions are in, so that a parent later in the list
        // is there when the child lists are rebuilt. Without a new faction that has a parent it is
        // skipped.
        relink = relink || data.parent > 0;
    }
    if (relink)
        FactionFile::RelinkChildren(factionDict);
}

void PersistentFactionData::ImportClassicReputation(const SaveVars& saveVars)
{
    FactionFile& reader =
        ReaderOrThrow("PersistentFactionData.ImportClassicReputation() unable to load faction file reader.");
    // The save's values are merged into the reader's factions, while the name index comes from the
    // reader alone.
    factionDict = reader.Merge(saveVars);
    factionNameToIDDict = reader.FactionNameToIDDict();
    // The factions that extensions add are no classic save's: they stay, as
    // a new character has them (a guild hall of theirs keeps its name).
    AddCustomFactions();
    Log::Message("Imported faction data from classic save.");
}

// The factions return to the values that Reset loads, and each region's legal reputation becomes
// 0. Without a current player only the factions change.
void PersistentFactionData::ZeroAllReputations()
{
    Reset();
    if (PlayerEntity* player = PlayerEntity::Current())
        for (RegionDataRecord& region : player->RegionData())
            region.LegalRep = 0;
}

// ---------------------------------------------------------------- look-ups

bool PersistentFactionData::GetFactionData(int32_t factionID, FactionData& factionDataOut)
{
    // An empty table is loaded on first use, which is why this look-up is not const and can throw
    // when there is no content reader.
    if (factionDict.empty())
        Reset();
    const FactionData* found = Find(factionID);
    if (!found)
    {
        factionDataOut = FactionData();
        return false;
    }
    factionDataOut = *found;
    // The localized name goes into the caller's copy only; the stored record keeps its own name.
    if (TextManager* text = TextManager::Instance())
        factionDataOut.name = text->GetLocalizedFactionName(factionID, found->name);
    return true;
}

// An unknown id still goes to the text manager, with an empty fallback. Unlike GetFactionData,
// this does not load an empty table.
std::string PersistentFactionData::GetFactionName(int32_t id)
{
    const FactionData* found = Find(id);
    const std::string fallback = found ? found->name : std::string();
    TextManager* text = TextManager::Instance();
    return text ? text->GetLocalizedFactionName(id, fallback) : fallback;
}

// Matches the names as the index holds them, so a localized name from GetFactionName need not be
// found. Answers -1 for an unknown name.
int32_t PersistentFactionData::GetFactionID(const std::string& name) const
{
    const auto it = factionNameToIDDict.find(name);
    return it == factionNameToIDDict.end() ? -1 : it->second;
}

// A filter of -1 accepts everything, so factions whose own region is -1 cannot be picked out by
// region here. The results are copies, and changing them does not touch the table.
std::vector<PersistentFactionData::FactionData> PersistentFactionData::FindFactions(int32_t type,
                                                                                    int32_t socialGroup,
                                                                                    int32_t guildGroup,
                                                                                    int32_t oneBasedRegionIndex) const
{
    std::vector<FactionData> found;
    for (const auto& [id, faction] : factionDict)
        if ((type == -1 || faction.type == type) && (socialGroup == -1 || faction.sgroup == socialGroup) &&
            (guildGroup == -1 || faction.ggroup == guildGroup) &&
            (oneBasedRegionIndex == -1 || faction.region == oneBasedRegionIndex))
            found.push_back(faction);
    return found;
}

bool PersistentFactionData::FindFactionByTypeAndRegion(int32_t type, int32_t regionIndex,
                                                       FactionData& factionDataOut) const
{
    const FactionData* fallback = nullptr;
    for (const auto& [id, faction] : factionDict)
    {
        if (faction.type != type)
            continue;
        if (faction.region == regionIndex)
        {
            factionDataOut = faction;
            return true;
        }
        // A faction of the right type without a region is only remembered, as an exact region
        // match may still follow. Of several such factions the last one met is used.
        if (faction.region == -1)
            fallback = &faction;
    }
    factionDataOut = fallback ? *fallback : FactionData();
    return fallback != nullptr;
}

bool PersistentFactionData::GetRegionFaction(int32_t regionIndex, FactionData& factionData,
                                             bool duplicateException) const
{
    // Only a single province for the region counts as the plain case. Otherwise the call throws if
    // duplicateException is set; if not, it logs and gives the first match, or an empty record and
    // false when there is none.
    const std::vector<FactionData> found = FindFactions(static_cast<int32_t>(Types::Province), -1, -1, regionIndex);
    if (found.size() == 1)
    {
        factionData = found.front();
        return true;
    }
    const std::string message =
        fmt::format("GetRegionFaction() found more than 1 matching NPC faction for region {0}.", regionIndex);
    if (duplicateException)
        throw std::runtime_error(message);
    Log::Warning(message);
    factionData = found.empty() ? FactionData() : found.front();
    return !found.empty();
}

// Climbs from the faction to the nearest group, province or temple, or to the faction without a
// parent if none comes first. A faction that is already of such a type is its own answer.
void PersistentFactionData::GetParentGroupFaction(const FactionData& faction, FactionData& parentFaction)
{
    parentFaction = faction;
    std::set<int32_t> visited{faction.id};
    while (parentFaction.parent != 0 && parentFaction.type != static_cast<int32_t>(Types::Group) &&
           parentFaction.type != static_cast<int32_t>(Types::Province) &&
           parentFaction.type != static_cast<int32_t>(Types::Temple))
    {
        if (!visited.insert(parentFaction.parent).second)
        {
            LogCycle(parentFaction.id, parentFaction.parent);
            return;
        }
        // Read into a separate record because GetFactionData blanks its output on failure; the
        // last ancestor found must remain the answer.
        FactionData parent;
        if (!GetFactionData(parentFaction.parent, parent))
            return;
        parentFaction = parent;
    }
}

// ------------------------------------------------ reputation, power, flags

int32_t PersistentFactionData::GetReputation(int32_t factionID) const
{
    const FactionData* found = Find(factionID);
    return found ? found->rep : 0;
}

bool PersistentFactionData::SetReputation(int32_t factionID, int32_t value)
{
    FactionData* found = Find(factionID);
    if (!found)
        return false;
    found->rep = std::clamp(value, minReputation, maxReputation);
    return true;
}

// Clamps the sum, so a change near a limit is partly lost and an equal opposite change does not
// restore the old value.
void PersistentFactionData::Nudge(FactionData& faction, int32_t amount)
{
    faction.rep = std::clamp(faction.rep + amount, minReputation, maxReputation);
}

// With propagate false only this faction changes. With true the change also reaches its allies,
// its enemies and its tree. Answers false only when the faction has no record.
bool PersistentFactionData::ChangeReputation(int32_t factionID, int32_t amount, bool propagate)
{
    FactionData* faction = Find(factionID);
    if (!faction)
        return false;
    // A change that reaches back to itself while it spreads goes no further.
    if (!propagate || propagating.contains(factionID))
    {
        Nudge(*faction, amount);
        return true;
    }
    // Marks the faction as in progress for the nested calls below; both ways out from here erase
    // the mark, or later changes to it would no longer spread.
    propagating.insert(factionID);
    const FactionData changed = *faction;
    // Integer division drops the fraction toward zero: a change of 5 gives each ally 2 and each
    // enemy -2, and a change of 1 gives them nothing.
    const int32_t allyShare = amount / 2;
    const int32_t enemyShare = -amount / 2;
    for (const auto& [ally, enemy] :
         {std::pair{changed.ally1, changed.enemy1}, {changed.ally2, changed.enemy2}, {changed.ally3, changed.enemy3}})
    {
        // Passing false keeps the change from going on to the ally's own allies and tree.
        if (ally != 0)
            ChangeReputation(ally, allyShare, false);
        if (enemy != 0)
            ChangeReputation(enemy, enemyShare, false);
    }

    // A knightly order changes itself and spreads through the generic
    // order; the generic order itself walks its tree.
    if (changed.ggroup == static_cast<int32_t>(FactionFile::GuildGroups::KnightlyOrder) &&
        factionID != GenericKnightlyOrderId)
    {
        ChangeReputation(factionID, amount, false);
        // The nested call spreads to the generic order's allies, enemies and tree; the order's own
        // allies and enemies have had their shares above.
        ChangeReputation(GenericKnightlyOrderId, amount, true);
        propagating.erase(factionID);
        return true;
    }

    const FactionData* top = Find(factionID);
    std::set<int32_t> climbed{factionID};
    // Climbs to the highest ancestor that has a record, but no further than SilentBrotherhoodId,
    // so a change below that faction stays within its branch.
    while (top->id != SilentBrotherhoodId)
    {
        const FactionData* parent = Find(top->parent);
        if (!parent)
            break;
        if (!climbed.insert(parent->id).second)
        {
            LogCycle(top->id, parent->id);
            break;
        }
        top = parent;
    }
    const FactionData topFaction = *top;
    // The faction's own change happens inside the spread, when the walk reaches it. Only a top
    // without a child list needs the direct call.
    if (topFaction.children)
        PropagateReputationChange(topFaction, factionID, amount);
    else
        ChangeReputation(factionID, amount, false);
    // Under a god the change also goes through the generic temple. Should that call's own climb
    // end at a god too, the propagating mark makes the next call a plain change, which ends the
    // recursion.
    if (topFaction.type == static_cast<int32_t>(Types::God))
        ChangeReputation(GenericTempleId, amount, true);
    propagating.erase(factionID);
    return true;
}

// Each spread starts with an empty visited set, so one spread does not hide factions from the
// next.
void PersistentFactionData::PropagateReputationChange(const FactionData& factionData, int32_t factionID,
                                                      int32_t amount)
{
    std::set<int32_t> visited;
    Propagate(factionData, factionID, amount, visited);
}

void PersistentFactionData::Propagate(const FactionData& factionData, int32_t factionID, int32_t amount,
                                      std::set<int32_t>& visited)
{
    visited.insert(factionData.id);
    // The faction that was changed, a faction without a parent and the questors take the full
    // amount, the others half. With a change of 10, the root and the changed faction get 10 and an
    // ordinary sibling gets 5.
    const bool full = factionData.id == factionID || factionData.parent == 0 || QuestorIds().contains(factionData.id);
    if (FactionData* own = Find(factionData.id))
        Nudge(*own, full ? amount : amount / 2);
    if (!factionData.children)
        return;
    for (const int32_t child : *factionData.children)
    {
        const FactionData* record = Find(child);
        if (!record)
            continue;
        // A child already visited is skipped, so a faction changes at most once in a spread and a
        // cyclic child list cannot recurse forever.
        if (visited.contains(child))
        {
            LogCycle(factionData.id, child);
            continue;
        }
        const FactionData copy = *record;
        Propagate(copy, factionID, amount, visited);
    }
}

bool PersistentFactionData::GetFlag(int32_t factionID, FactionFile::Flags flag) const
{
    const FactionData* found = Find(factionID);
    return found && (found->flags & static_cast<int32_t>(flag)) != 0;
}

bool PersistentFactionData::SetFlag(int32_t factionID, FactionFile::Flags flag)
{
    FactionData* found = Find(factionID);
    if (!found)
        return false;
    found->flags |= static_cast<int32_t>(flag);
    return true;
}

// Power has its own limits, and the change does not spread to allies or the tree.
bool PersistentFactionData::ChangePower(int32_t factionID, int32_t amount)
{
    FactionData* found = Find(factionID);
    if (!found)
        return false;
    found->power = std::clamp(found->power + amount, minPower, maxPower);
    return true;
}

bool PersistentFactionData::SetRulerType(int32_t factionID, int32_t ruler)
{
    FactionData* found = Find(factionID);
    if (!found)
        return false;
    found->ruler = ruler;
    return true;
}

bool PersistentFactionData::SetNewRulerData(int32_t factionID)
{
    FactionData* found = Find(factionID);
    if (!found)
        return false;
    const int32_t bonus = KMRandom::random_range_inclusive(0, 50);
    // Two statements fix which draw becomes the high half, as C++ leaves the order of evaluation
    // within one expression open.
    const uint32_t high = KMRandom::rand();
    const uint32_t low = KMRandom::rand();
    found->rulerNameSeed = (high << 16) | low;
    // The draw covers 0 to 50, so the stored bonus lies between 20 and 70.
    found->rulerPowerBonus = bonus + 20;
    return true;
}

// --------------------------------------------------------------- relations

bool PersistentFactionData::IsFaction2AnAllyOfFaction1(int32_t id1, int32_t id2) const
{
    const FactionData* first = Find(id1);
    return first && Find(id2) && HasAlly(*first, id2);
}

bool PersistentFactionData::IsFaction2AnEnemyOfFaction1(int32_t id1, int32_t id2) const
{
    const FactionData* first = Find(id1);
    return first && Find(id2) && HasEnemy(*first, id2);
}

// Compares each slot with all three of the other faction's, so position does not matter: allies 5,
// 7, 9 against 7, 5, 3 add 2. Allies are never compared with enemies.
int32_t PersistentFactionData::GetNumberOfCommonAlliesAndEnemies(int32_t id1, int32_t id2) const
{
    const FactionData* a = Find(id1);
    const FactionData* b = Find(id2);
    if (!a || !b)
        return 0;
    const std::array<int32_t, 3> alliesA{a->ally1, a->ally2, a->ally3};
    const std::array<int32_t, 3> alliesB{b->ally1, b->ally2, b->ally3};
    const std::array<int32_t, 3> enemiesA{a->enemy1, a->enemy2, a->enemy3};
    const std::array<int32_t, 3> enemiesB{b->enemy1, b->enemy2, b->enemy3};
    int32_t count = 0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            count += (alliesA[i] == alliesB[j] ? 1 : 0) + (enemiesA[i] == enemiesB[j] ? 1 : 0);
    return count;
}

// Answers 0 for the same faction, 1 when faction 2 is an ancestor of faction 1, 3 when it is a
// descendant, 2 when both lie below the same root, and -1 otherwise. If 10 and 12 both have the
// root 4 as parent, (10, 4) gives 1, (4, 10) gives 3 and (10, 12) gives 2.
int32_t PersistentFactionData::GetFaction2RelationToFaction1(int32_t id1, int32_t id2) const
{
    const FactionData* first = Find(id1);
    const FactionData* second = Find(id2);
    if (!first || !second)
        return -1;
    if (id1 == id2)
        return 0;
    // Walks to the root, seeing each faction once; answers the root's id.
    const auto rootOf = [this](const FactionData* start, int32_t sought, bool& met) {
        std::set<int32_t> seen{start->id};
        const FactionData* current = start;
        while (current->parent != 0)
        {
            if (current->parent == sought)
                met = true;
            const FactionData* parent = Find(current->parent);
            if (!parent)
                break;
            if (!seen.insert(parent->id).second)
            {
                LogCycle(current->id, parent->id);
                break;
            }
            current = parent;
            // Once the sought faction is met the callers answer from the flag and do not use the
            // returned id, so the rest of the climb is not needed.
            if (met)
                break;
        }
        return current->id;
    };
    bool met = false;
    const int32_t root1 = rootOf(first, id2, met);
    if (met)
        return 1;
    const int32_t root2 = rootOf(second, id1, met);
    if (met)
        return 3;
    // Reached only when neither faction is an ancestor of the other, so equal roots mean separate
    // branches of one tree.
    return root1 == root2 && id1 != root1 && id2 != root1 ? 2 : -1;
}

// Tests faction 1 and then each of its ancestors for a tree relation, an alliance or an enmity
// with faction 2. An ally of a parent therefore counts for the child, but allies of faction 2's
// ancestors are not looked at.
bool PersistentFactionData::IsFaction2RelatedToFaction1(int32_t id1, int32_t id2) const
{
    std::set<int32_t> seen;
    int32_t current = id1;
    while (true)
    {
        if (GetFaction2RelationToFaction1(current, id2) >= 0 || IsFaction2AnAllyOfFaction1(current, id2) ||
            IsFaction2AnEnemyOfFaction1(current, id2))
            return true;
        const FactionData* faction = Find(current);
        if (!faction || faction->parent == 0)
            return false;
        // Checked after the tests above, so a faction met again ends the climb with false instead
        // of looping.
        if (!seen.insert(current).second)
        {
            LogCycle(current, faction->parent);
            return false;
        }
        current = faction->parent;
    }
}

namespace {

// Slot `number` of faction 1 becomes id2 and faction 2's first empty slot id1.
void StartLink(FactionFile::FactionData& first, FactionFile::FactionData& second, int32_t number, int32_t id1,
               int32_t id2, int32_t FactionFile::FactionData::* s1, int32_t FactionFile::FactionData::* s2,
               int32_t FactionFile::FactionData::* s3)
{
    // Slots count from 0, and the chosen one is overwritten whatever it held.
    if (number == 0)
        first.*s1 = id2;
    else if (number == 1)
        first.*s2 = id2;
    else if (number == 2)
        first.*s3 = id2;
    // Faction 2 gives up no link: with its three slots taken it records nothing. The break keeps
    // the id from filling several empty slots.
    for (int32_t FactionFile::FactionData::* slot : {s1, s2, s3})
        if (second.*slot == 0)
        {
            second.*slot = id1;
            break;
        }
}

// Clears every slot that holds the other id, so duplicates go too. The remaining links keep their
// places: 5, 7, 9 without 7 becomes 5, 0, 9, and StartLink can fill the gap again.
void EndLink(FactionFile::FactionData& faction, int32_t other, int32_t FactionFile::FactionData::* s1,
             int32_t FactionFile::FactionData::* s2, int32_t FactionFile::FactionData::* s3)
{
    for (int32_t FactionFile::FactionData::* slot : {s1, s2, s3})
        if (faction.*slot == other)
            faction.*slot = 0;
}

} // namespace

// Both records are looked up before either is written, so an unknown id leaves the table
// unchanged.
bool PersistentFactionData::StartFactionAllies(int32_t id1, int32_t allyNumberForFaction1, int32_t id2)
{
    FactionData* first = Find(id1);
    FactionData* second = Find(id2);
    if (!first || !second)
        return false;
    StartLink(*first, *second, allyNumberForFaction1, id1, id2, &FactionData::ally1, &FactionData::ally2,
              &FactionData::ally3);
    return true;
}

bool PersistentFactionData::StartFactionEnemies(int32_t id1, int32_t enemyNumberForFaction1, int32_t id2)
{
    FactionData* first = Find(id1);
    FactionData* second = Find(id2);
    if (!first || !second)
        return false;
    StartLink(*first, *second, enemyNumberForFaction1, id1, id2, &FactionData::enemy1, &FactionData::enemy2,
              &FactionData::enemy3);
    return true;
}

bool PersistentFactionData::EndFactionAllies(int32_t id1, int32_t id2)
{
    FactionData* first = Find(id1);
    FactionData* second = Find(id2);
    if (!first || !second)
        return false;
    // Both sides are cleared, each by the other's id; a side that never held the link is left as
    // it was.
    EndLink(*first, id2, &FactionData::ally1, &FactionData::ally2, &FactionData::ally3);
    EndLink(*second, id1, &FactionData::ally1, &FactionData::ally2, &FactionData::ally3);
    return true;
}

bool PersistentFactionData::EndFactionEnemies(int32_t id1, int32_t id2)
{
    FactionData* first = Find(id1);
    FactionData* second = Find(id2);
    if (!first || !second)
        return false;
    EndLink(*first, id2, &FactionData::enemy1, &FactionData::enemy2, &FactionData::enemy3);
    EndLink(*second, id1, &FactionData::enemy1, &FactionData::enemy2, &FactionData::enemy3);
    return true;
}

// Both must be provinces with a region, and faction 1 must list faction 2 as an enemy; faction 2's
// own enemy slots are not consulted. The border table decides last.
bool PersistentFactionData::IsFaction2APotentialWarEnemyOfFaction1(int32_t id1, int32_t id2) const
{
    const FactionData* first = Find(id1);
    const FactionData* second = Find(id2);
    if (!first || !second)
        return false;
    const int32_t province = static_cast<int32_t>(Types::Province);
    return first->type == province && second->type == province && first->region != -1 && second->region != -1 &&
           HasEnemy(*first, id2) && IsEnemyStatePermanentUntilWarOver(*first, *second);
}

bool PersistentFactionData::IsEnemyStatePermanentUntilWarOver(const FactionData& faction1,
                                                              const FactionData& faction2)
{
    if (faction1.region == -1 || faction2.region == -1)
        return false;
    // Faction 1's region selects the row, so a value outside the table must be turned away before
    // the index is formed.
    if (faction1.region < 0 || faction1.region >= BorderRegionRows)
        return false;
    for (int32_t c = 0; c < BorderRegionColumns; ++c)
        if (borderRegionTable[static_cast<size_t>(faction1.region * BorderRegionColumns + c)] == faction2.region)
            return true;
    return false;
}

} // namespace km
