// The regional simulation: the world's factions gain and lose power, make
// and end alliances and enmities, go to war and fight battles, change
// rulers, and the provinces suffer famine, plague, persecution, crime and
// witch burnings; each change becomes a rumour.
#include "classic_data/world/MapsFile.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "rules/player/RegionDataFlags.h"
#include "utility/Dice100.h"

#include <algorithm>
#include <array>
#include <vector>

namespace km {

namespace {

using FactionData = FactionFile::FactionData;
using Flag = RegionDataFlags;

// Group, subgroup and province are the types that isFactionValidForRumorMill lets through, so
// factions of those types take turns and get drawn as partners. The coven type fails that test:
// covens take no turn here, and ProvinceConditions looks one up by type and region to change its
// power.
constexpr int32_t GroupType = 2;
constexpr int32_t SubgroupType = 3;
constexpr int32_t ProvinceType = 7;
constexpr int32_t WitchesCovenType = 8;
// ProvinceConditions averages the power of these two guilds to decide whether a province has a
// crime wave, and Turn pays both of them while the wave is on, so the two effects feed each other.
constexpr int32_t ThievesGuildId = 42;
constexpr int32_t DarkBrotherhoodId = 108;
// Factions the rumour mill and the simulation leave alone.
constexpr std::array<int32_t, 13> kExcludedIds{17, 240, 350, 514, 810, 811, 813, 844, 845, 846, 847, 848, 852};

// Rumour types and text records.
constexpr int32_t GeneralNews = 100;
constexpr int32_t AllianceEndedText = 1402;
constexpr int32_t EnmityEndedText = 1403;
constexpr int32_t NewAllianceText = 1400;
constexpr int32_t NewAllianceSideText = 1481;
// A side rumour is tied to one province's region and names that province's faction first, so an
// event between two provinces sends two of them with the factions swapped, besides the general
// news with region -1.
constexpr int32_t NewAllianceSideType = 26;
constexpr int32_t NewEnmityText = 1401;
constexpr int32_t NewEnmitySideText = 1482;
constexpr int32_t NewEnmitySideType = 27;
constexpr int32_t WarDeclaredText = 1407;
constexpr int32_t WarSideText = 1479;
constexpr int32_t WarDeclaredSideType = 28;
constexpr int32_t WarUnderWayType = 0;
constexpr int32_t BattleWonText = 1408;
constexpr int32_t NoDecisionText = 1407;
constexpr int32_t NewRulerText = 1480;
constexpr int32_t NewRulerType = 12;
constexpr int32_t FamineText = 1477;
constexpr int32_t FamineType = 7;
constexpr int32_t PlagueText = 1478;
constexpr int32_t PlagueType = 4;
constexpr int32_t PersecutionText = 1476;
constexpr int32_t PersecutionType = 18;
constexpr int32_t CrimeWaveText = 1410;
constexpr int32_t CrimeWaveType = 11;
constexpr int32_t WitchBurningsText = 1475;
constexpr int32_t WitchBurningsType = 10;
// The records are consecutive: Run adds 0 to 6 to this number and so posts 1450 to 1456. A new
// record must extend the run without a gap.
constexpr int32_t FirstGeneralNewsText = 1450;
constexpr int32_t GeneralNewsCount = 7;

// Callers pass 0 where no faction is concerned and -1 where the rumour is not tied to one region.
// The hook may be unset; the rumour is then dropped and the simulation goes on unchanged.
void Rumor(int32_t faction1, int32_t faction2, int32_t regionID, int32_t type, int32_t textId)
{
    if (RulesServices::AddNonQuestRumor)
        RulesServices::AddNonQuestRumor(faction1, faction2, regionID, type, textId);
}

// The range test matters as much as the type, because a region that passes is used directly as an
// index into the region records and the temple table.
bool IsProvinceWithRegion(const FactionData& faction)
{
    return faction.type == ProvinceType && faction.region >= 0 && faction.region < PlayerEntity::RegionCount;
}

// One step over the table, with the records looked up live (no copies:
// each read sees the changes made so far).
class Simulation
{
public:
    // The ids are copied once, so turns can change the dictionary without disturbing the loop in
    // Run. RandomCandidate starts from the same list.
    Simulation(PlayerEntity& player, PersistentFactionData& factions) : player(player), factions(factions)
    {
        ids.reserve(factions.FactionDict().size());
        for (const auto& [id, faction] : factions.FactionDict())
            ids.push_back(id);
    }

    // Factions act one after another on shared live data, so a later faction sees what earlier
    // ones did in the same pass. Without updateConditions a turn only shifts power; with it,
    // relations, wars, rulers and province conditions move too, and the general news follows.
    void Run(bool updateConditions)
    {
        // This comes before the turns so that the refresh cannot touch rumours which this pass is
        // about to add.
        if (RulesServices::RefreshRumorMill)
            RulesServices::RefreshRumorMill();
        for (const int32_t id : ids)
        {
            const FactionData* faction = Get(id);
            if (!faction || !PlayerEntity::isFactionValidForRumorMill(*faction))
                continue;
            Turn(id, updateConditions);
        }
        if (updateConditions)
            for (int32_t i = 0; i < GeneralNewsCount; ++i)
                Rumor(0, 0, -1, GeneralNews, FirstGeneralNewsText + i);
    }

private:
    // Id 0 marks an empty ally, enemy or parent slot, so it gives null just like an unknown id.
    // Power turns both into 0, which lets the ally and enemy sums run over partly filled slots
    // without checks.
    const FactionData* Get(int32_t id) const
    {
        if (id == 0)
            return nullptr;
        const auto found = factions.FactionDict().find(id);
        return found == factions.FactionDict().end() ? nullptr : &found->second;
    }
    int32_t Power(int32_t id) const
    {
        const FactionData* faction = Get(id);
        return faction ? faction->power : 0;
    }
    // The slots are returned by value. Loops that end relations therefore walk a copy and do not
    // skip or repeat an entry when the faction's own slots change under them.
    static std::array<int32_t, 3> Allies(const FactionData& f) { return {f.ally1, f.ally2, f.ally3}; }
    static std::array<int32_t, 3> Enemies(const FactionData& f) { return {f.enemy1, f.enemy2, f.enemy3}; }
    int32_t AllyPowers(const FactionData& f) const
    {
        return Power(f.ally1) + Power(f.ally2) + Power(f.ally3);
    }
    int32_t EnemyPowers(const FactionData& f) const
    {
        return Power(f.enemy1) + Power(f.enemy2) + Power(f.enemy3);
    }
    // The chance term of a relation between F and G.
    int32_t X(int32_t f, int32_t g) const
    {
        const FactionData& F = *Get(f);
        return (F.rulerPowerBonus + F.power / 5 + 3 * factions.GetNumberOfCommonAlliesAndEnemies(f, g)) / 5;
    }
    // A random faction that passes the rumour mill's test, or the last one drawn.
    const FactionData* RandomCandidate()
    {
        candidates = ids;
        const FactionData* candidate = nullptr;
        while (!candidates.empty())
        {
            const auto index = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())));
            candidate = Get(candidates[index]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
            if (candidate && PlayerEntity::isFactionValidForRumorMill(*candidate))
                break;
        }
        return candidate;
    }
    // C is neither ally nor enemy of F, nor an enemy of F's allies, nor an ally of F's enemies.
    bool Unentangled(int32_t f, int32_t c) const
    {
        if (factions.IsFaction2AnAllyOfFaction1(f, c) || factions.IsFaction2AnEnemyOfFaction1(f, c))
            return false;
        const FactionData& F = *Get(f);
        for (const int32_t ally : Allies(F))
            if (ally != 0 && factions.IsFaction2AnEnemyOfFaction1(ally, c))
                return false;
        for (const int32_t enemy : Enemies(F))
            if (enemy != 0 && factions.IsFaction2AnAllyOfFaction1(enemy, c))
                return false;
        return true;
    }
    static int32_t FirstEmpty(const std::array<int32_t, 3>& slots)
    {
        for (int32_t i = 0; i < 3; ++i)
            if (slots[static_cast<size_t>(i)] == 0)
                return i;
        return -1;
    }
    // There is no range check here, so the region must be valid before the call; Turn tests
    // IsProvinceWithRegion first and relies on short-circuiting.
    bool RegionFlag(int32_t region, Flag flag) const
    {
        return player.RegionData()[static_cast<size_t>(region)].Flags[static_cast<size_t>(flag)];
    }

    // The order carries meaning: old relations end before new ones are sought, so a slot freed now
    // can be filled in the same turn, and War runs before NewEnmity, so F does not advance a war
    // in the turn in which it declares it.
    void Turn(int32_t f, bool updateConditions)
    {
        // Taken before anything changes and handed through War to Battle, so F fights with the
        // ally strength it had at the start even if an alliance ends or begins during this turn.
        const int32_t alliesAtStart = AllyPowers(*Get(f));

        // Power.
        {
            const FactionData& F = *Get(f);
            const int32_t parentPower = F.parent != 0 ? Power(F.parent) / 10 : 0;
            // Integer division drops remainders, so a total below 10 adds nothing. Allies of 90, a
            // parent of 50, a bonus of 20 and enemies of 60 give 9 + 5 + 20 - 6 = 28. Strong
            // enemies can push the chance below zero.
            const int32_t chance = AllyPowers(F) / 10 + parentPower + F.rulerPowerBonus - EnemyPowers(F) / 10;
            factions.ChangePower(f, Dice100::FailedRoll(chance) ? -1 : 1);
        }
        // Children.
        if (const FactionData& F = *Get(f); F.children)
            for (const int32_t child : *F.children)
                if (const FactionData* c = Get(child); c && c->power > F.power)
                {
                    // The first child stronger than F gives the one point and ends the search, so
                    // several strong children bring no more than one does.
                    factions.ChangePower(f, 1);
                    break;
                }
        if (!updateConditions)
            return;

        EndAlliances(f);
        EndEnmities(f);
        NewAlliance(f);
        War(f, alliesAtStart);
        NewEnmity(f);
        Ruler(f);
        if (IsProvinceWithRegion(*Get(f)))
            ProvinceConditions(f);
        // The crime guilds grow with a province's crime wave.
        const FactionData& F = *Get(f);
        // Read after ProvinceConditions, so a wave that began or ended in this turn already
        // counts. Non-provinces stop at the first test, which also guards the region index.
        const int32_t amount = IsProvinceWithRegion(F) && RegionFlag(F.region, Flag::CrimeWave) ? 1 : 0;
        factions.ChangePower(ThievesGuildId, amount);
        factions.ChangePower(DarkBrotherhoodId, amount);
    }

    void EndAlliances(int32_t f)
    {
        for (const int32_t ally : Allies(*Get(f)))
        {
            if (ally == 0 || !Get(ally))
                continue;
            // The roll must succeed for the alliance to last: with a relation term of 7 the chance
            // is 77. An ally id with no record is skipped.
            if (Dice100::FailedRoll(X(f, ally) + 70))
            {
                factions.EndFactionAllies(f, ally);
                Rumor(f, ally, -1, GeneralNews, AllianceEndedText);
            }
        }
    }

    void EndEnmities(int32_t f)
    {
        for (const int32_t enemy : Enemies(*Get(f)))
        {
            const FactionData* E = Get(enemy);
            // Enmities bound to a war are left out here, since otherwise a roll could dissolve
            // them mid-war; War ends them once a side has won.
            if (!E || PersistentFactionData::IsEnemyStatePermanentUntilWarOver(*Get(f), *E))
                continue;
            // No base is added here, unlike the 70 for alliances, so with a relation term of 7 the
            // chance of making peace is just 7.
            if (Dice100::SuccessRoll(X(f, enemy)))
            {
                factions.EndFactionEnemies(f, enemy);
                Rumor(f, enemy, -1, GeneralNews, EnmityEndedText);
            }
        }
    }

    // The first free slot of F's and a random candidate F is not entangled
    // with; false when there is no free slot or no such candidate.
    bool SlotAndCandidate(int32_t f, const std::array<int32_t, 3>& slots, int32_t& slot, const FactionData*& C)
    {
        // The slot is looked for first, so a faction with three filled slots draws no random
        // candidate. The slot found here is the one the caller fills.
        slot = FirstEmpty(slots);
        if (slot < 0)
            return false;
        C = RandomCandidate();
        return C && Unentangled(f, C->id);
    }

    void NewAlliance(int32_t f)
    {
        int32_t slot = -1;
        const FactionData* C = nullptr;
        if (!SlotAndCandidate(f, Allies(*Get(f)), slot, C))
            return;
        const int32_t c = C->id;
        // A relation of -1 is the only one that allows an alliance, while NewEnmity also accepts
        // 2.
        if (factions.GetFaction2RelationToFaction1(f, c) != -1)
            return;
        if (!Dice100::SuccessRoll(X(f, c)))
            return;
        if (const FactionData& F = *Get(f); IsProvinceWithRegion(F))
            Rumor(f, c, F.region, NewAllianceSideType, NewAllianceSideText);
        if (IsProvinceWithRegion(*C))
            Rumor(c, f, C->region, NewAllianceSideType, NewAllianceSideText);
        factions.StartFactionAllies(f, slot, c);
        Rumor(f, c, -1, GeneralNews, NewAllianceText);
    }

    // Moves one war by one stage a turn, read from F's region: a decided war is cleared away, a
    // beginning one becomes ongoing, and an ongoing one is fought or called off. The finished
    // states are tested first. The first potential war enemy in slot order is used, so a second
    // war waits.
    void War(int32_t f, int32_t alliesAtStart)
    {
        int32_t w = 0;
        for (const int32_t enemy : Enemies(*Get(f)))
            if (enemy != 0 && factions.IsFaction2APotentialWarEnemyOfFaction1(f, enemy))
            {
                w = enemy;
                break;
            }
        if (w == 0 || !Get(w))
            return;
        const int32_t fRegion = Get(f)->region;
        const int32_t wRegion = Get(w)->region;
        if (RegionFlag(fRegion, Flag::WarWon) || RegionFlag(fRegion, Flag::WarLost))
        {
            // Whichever side acts next after the victory clears both regions and ends the enmity,
            // so the won and lost flags last until then.
            player.ResetWarDataForRegion(f);
            player.ResetWarDataForRegion(w);
            factions.EndFactionEnemies(f, w);
        }
        else if (RegionFlag(fRegion, Flag::WarBeginning))
        {
            Rumor(f, w, fRegion, WarUnderWayType, WarSideText);
            Rumor(w, f, wRegion, WarUnderWayType, WarSideText);
            player.TurnOnConditionFlag(fRegion, Flag::WarOngoing);
            player.TurnOnConditionFlag(wRegion, Flag::WarOngoing);
        }
        else if (RegionFlag(fRegion, Flag::WarOngoing))
        {
            // Failing this low chance leads to a battle, the usual course. Success stops the war
            // without a winner: both ongoing flags go off while the enmity itself stays.
            if (Dice100::FailedRoll(5))
                Battle(f, w, alliesAtStart);
            else
            {
                player.TurnOffConditionFlag(fRegion, Flag::WarOngoing);
                player.TurnOffConditionFlag(wRegion, Flag::WarOngoing);
            }
        }
    }

    // Each side's strength is its power plus a fifth of its allies' power, less a random draw that
    // grows with the opponent's strength. A side wins when what it has left is more than double
    // the other's; anything closer leaves the war ongoing for a later turn.
    void Battle(int32_t f, int32_t w, int32_t alliesAtStart)
    {
        const int32_t attacker = Get(f)->power + alliesAtStart / 5;
        const int32_t defender = Get(w)->power + AllyPowers(*Get(w)) / 5;
        const int32_t wPowerBefore = Get(w)->power;
        // The draw runs from 1 to a tenth of the opposing strength. The inner maximum keeps the
        // range valid for opponents below 10, where the draw is exactly 1.
        const int32_t fDraw = Random::Range(1, std::max(1, defender / 10) + 1);
        const int32_t wDraw = Random::Range(1, std::max(1, attacker / 10) + 1);
        factions.ChangePower(f, fDraw);
        factions.ChangePower(w, wDraw);
        const int32_t fStanding = attacker - fDraw;
        const int32_t wStanding = defender - wDraw;
        const int32_t fRegion = Get(f)->region;
        const int32_t wRegion = Get(w)->region;
        // With strengths 60 and 20 and draws 2 and 6, F keeps 58 and W keeps 14; 58 - 14 = 44
        // exceeds 14, so F wins. At 30 against 16 the difference of 14 is not enough.
        if (fStanding - wStanding > wStanding)
        {
            Rumor(f, w, -1, GeneralNews, BattleWonText);
            factions.ChangePower(f, wPowerBefore / 2);
            player.TurnOnConditionFlag(wRegion, Flag::WarLost);
            player.TurnOnConditionFlag(fRegion, Flag::WarWon);
        }
        else if (wStanding - fStanding > fStanding)
        {
            Rumor(w, f, -1, GeneralNews, BattleWonText);
            factions.ChangePower(w, Get(f)->power / 2);
            player.TurnOnConditionFlag(wRegion, Flag::WarWon);
            player.TurnOnConditionFlag(fRegion, Flag::WarLost);
        }
        else
            Rumor(f, w, -1, GeneralNews, NoDecisionText);
    }

    void NewEnmity(int32_t f)
    {
        int32_t slot = -1;
        const FactionData* C = nullptr;
        if (!SlotAndCandidate(f, Enemies(*Get(f)), slot, C))
            return;
        const int32_t c = C->id;
        const int32_t relation = factions.GetFaction2RelationToFaction1(f, c);
        // The base is the resistance to a new enmity: with a relation term of 7, relation -1 must
        // fail a roll at 77 and relation 2 one at 87. Other relations get -1, which serves as a
        // stop mark and not as a chance.
        const int32_t base = relation == -1 ? 70 : relation == 2 ? 80 : -1;
        if (base < 0 || !Dice100::FailedRoll(base + X(f, c)))
            return;
        const FactionData& F = *Get(f);
        const bool fProvince = IsProvinceWithRegion(F);
        const bool cProvince = IsProvinceWithRegion(*C);
        if (fProvince)
            Rumor(f, c, F.region, NewEnmitySideType, NewEnmitySideText);
        if (cProvince)
            Rumor(c, f, C->region, NewEnmitySideType, NewEnmitySideText);
        factions.StartFactionEnemies(f, slot, c);
        Rumor(f, c, -1, GeneralNews, NewEnmityText);
        // Only two provinces with valid regions can open a war, and the same permanence test that
        // shields the enmity in EndEnmities decides it. Both records are fetched again because the
        // enmity has just been entered.
        if (fProvince && cProvince && PersistentFactionData::IsEnemyStatePermanentUntilWarOver(*Get(f), *Get(c)))
        {
            Rumor(f, c, -1, GeneralNews, WarDeclaredText);
            Rumor(f, c, Get(f)->region, WarDeclaredSideType, WarSideText);
            Rumor(c, f, Get(c)->region, WarDeclaredSideType, WarSideText);
            // Both regions get the flag, so the next of the two to act finds the war in its own
            // region and can move it on.
            player.TurnOnConditionFlag(Get(f)->region, Flag::WarBeginning);
            player.TurnOnConditionFlag(Get(c)->region, Flag::WarBeginning);
        }
    }

    void Ruler(int32_t f)
    {
        if (factions.GetFlag(f, FactionFile::Flags::RulerImmune))
            return;
        const FactionData& F = *Get(f);
        // A ruler with a bonus of 30 stays on a successful roll at 30 / 3 + 70 = 80, so weaker
        // rulers fall more often. The change applies to any faction without the immunity flag, but
        // only provinces make a rumour of it.
        if (!Dice100::FailedRoll(F.rulerPowerBonus / 3 + 70))
            return;
        if (IsProvinceWithRegion(F))
            Rumor(f, 0, -1, NewRulerType, NewRulerText);
        factions.SetNewRulerData(f);
    }

    // Runs the conditions in sequence on one province. The small lambdas read power and flags
    // afresh at each use, because a loss in one section must count in the rolls of the later ones.
    // F must have passed IsProvinceWithRegion, since its region is used as an index.
    void ProvinceConditions(int32_t f)
    {
        const int32_t region = Get(f)->region;
        const auto h = [&] { return AllyPowers(*Get(f)) / 10; };
        const auto power = [&] { return Get(f)->power; };
        const auto bonus = [&] { return Get(f)->rulerPowerBonus; };
        const auto on = [&](Flag flag) { return RegionFlag(region, flag); };
        const auto turnOn = [&](Flag flag) { player.TurnOnConditionFlag(region, flag); };
        const auto turnOff = [&](Flag flag) { player.TurnOffConditionFlag(region, flag); };

        // Famine.
        if (on(Flag::FamineEnding))
            turnOff(Flag::FamineEnding);
        else if (on(Flag::FamineOngoing))
        {
            // Allies of 100, a bonus of 20 and power 50 give 10 + 4 + 10 = 24. The stages are
            // tested from last to first in one else-if chain, so a famine moves at most one stage
            // a turn.
            if (Dice100::SuccessRoll(h() + bonus() / 5 + power() / 5))
            {
                turnOn(Flag::FamineEnding);
                Rumor(f, 0, region, FamineType, FamineText);
            }
        }
        else if (on(Flag::FamineBeginning))
        {
            turnOn(Flag::FamineOngoing);
            Rumor(f, 0, region, FamineType, FamineText);
        }
        else if (Dice100::SuccessRoll(2) && Dice100::FailedRoll(h() + bonus()))
        {
            turnOn(Flag::FamineBeginning);
            Rumor(f, 0, region, FamineType, FamineText);
        }

        // Plague, which weakens the province and its temple.
        const int32_t templeId = MapsFile::RegionTemples()[static_cast<size_t>(region)];
        const auto temple = [&]() -> const FactionData* { return Get(templeId); };
        const auto plagueLosses = [&] {
            if (temple())
                factions.ChangePower(templeId, -1);
            factions.ChangePower(f, -1);
        };
        if (on(Flag::PlagueEnding))
            turnOff(Flag::PlagueEnding);
        else if (on(Flag::PlagueOngoing))
        {
            // The losses come before the recovery roll, so the power just lost already lowers the
            // chance of the plague ending. Every stage except the ending one costs the province a
            // point, and its temple too if it has a record.
            plagueLosses();
            if (Dice100::SuccessRoll(h() + power() / 5 + bonus() / 5))
            {
                turnOn(Flag::PlagueEnding);
                Rumor(f, 0, region, PlagueType, PlagueText);
            }
        }
        else if (on(Flag::PlagueBeginning))
        {
            plagueLosses();
            Rumor(f, 0, region, PlagueType, PlagueText);
            turnOn(Flag::PlagueOngoing);
        }
        else if (Dice100::SuccessRoll(2) && Dice100::FailedRoll(h() + bonus()))
        {
            plagueLosses();
            Rumor(f, 0, region, PlagueType, PlagueText);
            turnOn(Flag::PlagueBeginning);
        }

        // The rulers persecute a temple too strong for their liking.
        if (const FactionData* T = temple())
        {
            // A temple of 60 against a province of 40 gives (60 - 40 + 5) / 5 = 5. Passing that
            // roll leads to persecution only while the temple has less than twice the province's
            // power; at 90 against 40 it is too strong and the flag goes off.
            if (Dice100::FailedRoll((T->power - power() + 5) / 5))
                turnOff(Flag::PersecutedTemple);
            else if (T->power < 2 * power())
            {
                player.RegionData()[static_cast<size_t>(region)].IDOfPersecutedTemple = static_cast<uint16_t>(templeId);
                turnOn(Flag::PersecutedTemple);
                factions.ChangePower(templeId, -1);
                Rumor(f, 0, region, PersecutionType, PersecutionText);
            }
            else
                turnOff(Flag::PersecutedTemple);
        }

        // Crime wave, fed by the crime guilds' power.
        if (on(Flag::CrimeWave))
            factions.ChangePower(f, -1);
        if (Dice100::FailedRoll(((Power(ThievesGuildId) + Power(DarkBrotherhoodId)) / 2 - power() + 5) / 5))
            turnOff(Flag::CrimeWave);
        else
        {
            turnOn(Flag::CrimeWave);
            factions.ChangePower(f, -1);
            Rumor(0, 0, region, CrimeWaveType, CrimeWaveText);
        }

        // Witch burnings, against the region's coven.
        FactionData coven;
        // The search fills a separate record, so its power would be out of date after the first
        // change; only its id is used, and the power is looked up live through it.
        const bool hasCoven = factions.FindFactionByTypeAndRegion(WitchesCovenType, region, coven);
        if (on(Flag::WitchBurnings) && hasCoven)
            factions.ChangePower(coven.id, -1);
        if (hasCoven)
        {
            // As with the crime wave, burnings that continue cost the coven two points in a turn
            // and new ones cost one. A region without a coven is left as it is.
            if (Dice100::FailedRoll((Power(coven.id) - power() + 5) / 5))
                turnOff(Flag::WitchBurnings);
            else
            {
                turnOn(Flag::WitchBurnings);
                factions.ChangePower(coven.id, -1);
                Rumor(f, 0, region, WitchBurningsType, WitchBurningsText);
            }
        }
    }

    PlayerEntity& player;
    PersistentFactionData& factions;
    std::vector<int32_t> ids;
    std::vector<int32_t> candidates;
};

} // namespace

// Run uses this to choose who takes a turn and RandomCandidate to choose partners, so a change
// here alters both.
bool PlayerEntity::isFactionValidForRumorMill(const FactionFile::FactionData& factionData)
{
    if (factionData.type != GroupType && factionData.type != SubgroupType && factionData.type != ProvinceType)
        return false;
    return std::find(kExcludedIds.begin(), kExcludedIds.end(), factionData.id) == kExcludedIds.end();
}

// Takes a faction id and not a region id, unlike the condition flag methods. An unknown faction,
// or one that is not a province with a valid region, changes nothing.
void PlayerEntity::ResetWarDataForRegion(int32_t factionID)
{
    const auto found = factionData.FactionDict().find(factionID);
    if (found == factionData.FactionDict().end() || !IsProvinceWithRegion(found->second))
        return;
    RegionDataRecord& region = regionData[static_cast<size_t>(found->second.region)];
    for (const Flag flag : {Flag::WarBeginning, Flag::WarOngoing, Flag::WarWon, Flag::WarLost})
        region.Flags[static_cast<size_t>(flag)] = false;
    // The group mark has to go along with the four flags, or the group would still count as
    // occupied after the war.
    region.Flags2[0] = false;
    region.Values[static_cast<size_t>(Flag::WarOngoing)] = 0;
}

void PlayerEntity::RegionPowerAndConditionsUpdate(bool updateConditions)
{
    // A new simulation is built for each update, so its list of ids matches the dictionary as it
    // is now.
    Simulation(*this, factionData).Run(updateConditions);
}

} // namespace km
