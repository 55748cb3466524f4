#pragma once

#include "classic_data/world/FactionFile.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class SaveVars;

// The player's own, changeable copy of the faction table: every god,
// guild, temple, order, court, province and notable person, with the
// player's reputation, power, flags, ruler, allies and enemies and place in
// the faction tree. It resets itself from the classic faction file, takes
// the reputations of a classic save, adds the factions mods register,
// answers searches, spreads reputation changes through allies, enemies and
// the tree, and holds the border table that makes a war between provinces
// permanent. Records handed out are copies. Every walk up or down the tree
// visits a faction once: a cyclic link (from a save or a mod) is logged and
// cut there. Main thread only.
class PersistentFactionData
{
public:
    using FactionData = FactionFile::FactionData;
    using FactionDictionary = FactionFile::FactionDictionary;
    using NameDictionary = std::unordered_map<std::string, int32_t>;

    static constexpr int32_t minReputation = -100;
    static constexpr int32_t maxReputation = 100;
    static constexpr int32_t minPower = 1;
    static constexpr int32_t maxPower = 100;
    static constexpr int32_t BorderRegionRows = 62;
    static constexpr int32_t BorderRegionColumns = 11;
    // The generic knightly order and temple, and the Silent Brotherhood.
    static constexpr int32_t GenericKnightlyOrderId = 844;
    static constexpr int32_t GenericTempleId = 450;
    static constexpr int32_t SilentBrotherhoodId = 108;

    // The quest-giver services that take full changes inside a faction tree.
    static const std::set<int32_t>& QuestorIds();
    // Row r of the first faction's region lists the regions it borders.
    static const std::array<uint8_t, BorderRegionRows * BorderRegionColumns>& BorderRegions();

    FactionDictionary& FactionDict() { return factionDict; }
    const FactionDictionary& FactionDict() const { return factionDict; }
    void SetFactionDict(FactionDictionary value) { factionDict = std::move(value); }
    NameDictionary& FactionNameToIDDict() { return factionNameToIDDict; }
    const NameDictionary& FactionNameToIDDict() const { return factionNameToIDDict; }
    void SetFactionNameToIDDict(NameDictionary value) { factionNameToIDDict = std::move(value); }

    // --- table upkeep ---

    // Fresh copies of the faction file's tables, then the mods' factions.
    // Throws std::runtime_error without a faction file reader.
    void Reset();
    // Adds each registered custom faction the table does not hold yet.
    void AddCustomFactions();
    // The file's table merged with a classic save's faction data (the
    // names stay), and the extensions' custom factions. Throws
    // std::runtime_error without a reader.
    void ImportClassicReputation(const SaveVars& saveVars);
    // Reset, then every region's legal reputation of the player becomes 0.
    void ZeroAllReputations();

    // --- look-ups ---

    // A copy with the localized name; false and an empty record for an
    // absent id. An empty table is reset first.
    bool GetFactionData(int32_t factionID, FactionData& factionDataOut);
    std::string GetFactionName(int32_t id);
    // -1 for an unknown name.
    int32_t GetFactionID(const std::string& name) const;
    // Copies of the records, in table order, matching every argument (-1 any).
    std::vector<FactionData> FindFactions(int32_t type, int32_t socialGroup = -1, int32_t guildGroup = -1,
                                          int32_t oneBasedRegionIndex = -1) const;
    // The first of the type in the region, else the last of the type with
    // no region; false and an empty record when there is neither.
    bool FindFactionByTypeAndRegion(int32_t type, int32_t regionIndex, FactionData& factionDataOut) const;
    // The region's province faction. Several (or none) throw with
    // duplicateException set, else warn and give the first (or false).
    bool GetRegionFaction(int32_t regionIndex, FactionData& factionData, bool duplicateException = true) const;
    // The first Group, Province or Temple from the faction up, or the root.
    void GetParentGroupFaction(const FactionData& faction, FactionData& parentFaction);

    // --- reputation, power, flags, ruler (false for an absent id) ---

    int32_t GetReputation(int32_t factionID) const;
    bool SetReputation(int32_t factionID, int32_t value);
    bool ChangeReputation(int32_t factionID, int32_t amount, bool propagate = false);
    // The depth-first walk of a propagated change through a tree.
    void PropagateReputationChange(const FactionData& factionData, int32_t factionID, int32_t amount);
    bool GetFlag(int32_t factionID, FactionFile::Flags flag) const;
    bool SetFlag(int32_t factionID, FactionFile::Flags flag);
    bool ChangePower(int32_t factionID, int32_t amount);
    bool SetRulerType(int32_t factionID, int32_t ruler);
    // A new ruler: name seed and power bonus from the classic generator.
    bool SetNewRulerData(int32_t factionID);

    // --- relations ---

    bool IsFaction2AnAllyOfFaction1(int32_t id1, int32_t id2) const;
    bool IsFaction2AnEnemyOfFaction1(int32_t id1, int32_t id2) const;
    int32_t GetNumberOfCommonAlliesAndEnemies(int32_t id1, int32_t id2) const;
    // -1 unrelated or absent, 0 same, 1 faction 2 an ancestor of faction 1,
    // 2 the same tree, 3 faction 2 a descendant of faction 1.
    int32_t GetFaction2RelationToFaction1(int32_t id1, int32_t id2) const;
    bool IsFaction2RelatedToFaction1(int32_t id1, int32_t id2) const;
    bool StartFactionAllies(int32_t id1, int32_t allyNumberForFaction1, int32_t id2);
    bool StartFactionEnemies(int32_t id1, int32_t enemyNumberForFaction1, int32_t id2);
    bool EndFactionAllies(int32_t id1, int32_t id2);
    bool EndFactionEnemies(int32_t id1, int32_t id2);
    bool IsFaction2APotentialWarEnemyOfFaction1(int32_t id1, int32_t id2) const;
    static bool IsEnemyStatePermanentUntilWarOver(const FactionData& faction1, const FactionData& faction2);

private:
    FactionData* Find(int32_t id);
    const FactionData* Find(int32_t id) const;
    // Changes the reputation by the amount, clamped, without propagation.
    void Nudge(FactionData& faction, int32_t amount);
    // Logs the cyclic link met by a walk.
    static void LogCycle(int32_t from, int32_t to);
    void Propagate(const FactionData& factionData, int32_t factionID, int32_t amount, std::set<int32_t>& visited);

    FactionDictionary factionDict;
    NameDictionary factionNameToIDDict;
    // The propagated changes running now (a change reaching itself stops).
    std::set<int32_t> propagating;
};

} // namespace km
