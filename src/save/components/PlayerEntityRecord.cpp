/*
 * Copies the player entity into a save record and back again. Build is a plain field-by-field
 * copy, while Restore checks as it goes: the helpers above it clamp values, log what they changed
 * and trim names, and parts the record lacks are collected by name and returned. Restore's order
 * matters, because items must exist before the equipment and the light source are looked up in
 * them, and the equipment must be on before armour values are worked out. Build and Restore have
 * to agree on each field, above all on the indices of the reputation array.
 */
#include "save/components/PlayerEntityRecord.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

namespace km {

namespace {

// The value held to min..max; a value outside is logged with what it became.
template <typename T>
T InRange(const std::string& what, T value, T min, T max)
{
    // std::clamp needs min to be no greater than max. With the level's range of 1 to 255, a saved
    // 300 becomes 255 and a saved 0 becomes 1, each with a warning, while 12 passes without one.
    const T held = std::clamp(value, min, max);
    if (held != value)
        Log::Warning(fmt::format("The saved character's {0} {1} lies outside {2} to {3}: {4} taken instead.", what,
                                 value, min, max, held));
    return held;
}

// An empty or all-white text gives an empty string. Once a first character is found, the search
// from the end must find one too, so the length cannot underflow: two spaces, "Ann" and one space
// give first 2 and last 4, hence 3 characters.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Works on its own copy, so the loaded record stays as it was read. Only permanent values are read
// and written.
KorvanmereStats HeldStats(KorvanmereStats stats)
{
    // Used for the log text alone, but indexed by the stat number, so the order must follow the
    // stat indices or a warning names the wrong attribute.
    static constexpr std::array<const char*, KorvanmereStats::Count> names{
        "Strength", "Intelligence", "Willpower", "Agility", "Endurance", "Personality", "Speed", "Luck"};
    // The upper limit for attributes is asked of FormulaHelper on each call, whereas skills use
    // the constant MaxSkillValue.
    const int32_t max = FormulaHelper::MaxStatValue();
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        stats.SetPermanentStatValue(
            i, InRange<int32_t>(fmt::format("stats.{0}", names[i]), stats.GetPermanentStatValue(i), 0, max));
    return stats;
}

KorvanmereSkills HeldSkills(KorvanmereSkills skills)
{
    // The enum's JSON name table doubles as the list of skills to check and as the source of names
    // for the log. None is in no need of a value and is passed over; a skill absent from the table
    // would not be clamped.
    const std::span<const JsonEnumName<KMCareer::Skills>> names = JsonEnumNames(KMCareer::Skills{});
    for (const JsonEnumName<KMCareer::Skills>& skill : names)
        if (skill.value != KMCareer::Skills::None)
            skills.SetPermanentSkillValue(skill.value,
                                          InRange<int16_t>(fmt::format("skills.{0}", skill.name),
                                                           skills.GetPermanentSkillValue(skill.value), 0,
                                                           PlayerEntityRecord::MaxSkillValue));
    return skills;
}

// Every body part unarmoured, then each piece worn (once, however many
// slots it fills) lowers its parts.
void UpdateArmorValues(PlayerEntity& entity)
{
    // Starting again from 100 makes the result depend only on what is worn now. Without the reset,
    // a second call would count the same armour on top of the first.
    entity.ArmorValues().fill(100);
    // Compares items by address, not by equality: a piece that fills two slots appears twice under
    // the same pointer and its second insert fails, while two separate but alike pieces both
    // count.
    std::set<const KorvanmereCoreItem*> counted;
    for (const ItemPtr& item : entity.ItemEquipTable().EquipTable())
        if (item && counted.insert(item.get()).second)
            entity.UpdateEquippedArmorValues(*item, true);
}

} // namespace

// Assigns every optional that Restore checks by name, so a name reported as missing points to a
// record that did not get that part from here.
PlayerEntityData_v1 PlayerEntityRecord::Build(PlayerEntity& entity)
{
    PlayerEntityData_v1 e;
    e.gender = entity.Gender();
    e.faceIndex = entity.FaceIndex();
    e.raceTemplate = entity.BirthRaceTemplate();
    e.careerTemplate = entity.Career();
    e.reflexes = entity.Reflexes();
    e.name = entity.Name();
    e.level = entity.Level();
    e.stats = entity.Stats();
    e.skills = entity.Skills();
    e.resistances = entity.Resistances();
    // The raw maximum is saved because Restore passes it to SetMaxHealth; a value lowered by an
    // effect would come back as the stored maximum.
    e.maxHealth = entity.RawMaxHealth();
    e.currentHealth = entity.CurrentHealth();
    e.currentFatigue = entity.CurrentFatigue();
    e.currentMagicka = entity.CurrentMagicka();
    e.currentBreath = entity.CurrentBreath();
    // The entity keeps a fixed-size array and the record a vector, so the length travels with the
    // save and Restore can cope with a different one.
    e.skillUses = std::vector<int16_t>(entity.SkillUses().begin(), entity.SkillUses().end());
    e.timeOfLastSkillIncreaseCheck = entity.TimeOfLastSkillIncreaseCheck();
    e.skillsRecentlyRaised =
        std::vector<uint32_t>(entity.SkillsRecentlyRaised().begin(), entity.SkillsRecentlyRaised().end());
    e.startingLevelUpSkillSum = entity.StartingLevelUpSkillSum();
    e.currentLevelUpSkillSum = entity.CurrentLevelUpSkillSum();
    // Only the references to worn items go here; the items themselves are in `items`, and both are
    // needed to dress the character again.
    e.equipTable = entity.ItemEquipTable().SerializeEquipTable();
    e.items = entity.Items().SerializeItems();
    e.wagonItems = entity.WagonItems().SerializeItems();
    e.otherItems = entity.OtherItems().SerializeItems();
    e.goldPieces = entity.GoldPieces();
    e.globalVars = entity.GlobalVars().SerializeGlobalVars();
    e.minMetalToHit = entity.MinMetalToHit();
    e.biographyResistDiseaseMod = entity.biographyResistDiseaseMod;
    e.biographyResistMagicMod = entity.biographyResistMagicMod;
    e.biographyAvoidHitMod = entity.biographyAvoidHitMod;
    e.biographyResistPoisonMod = entity.biographyResistPoisonMod;
    e.biographyFatigueMod = entity.biographyFatigueMod;
    e.biographyReactionMod = entity.biographyReactionMod;
    e.timeForThievesGuildLetter = entity.TimeForThievesGuildLetter();
    e.timeForSilentBrotherhoodLetter = entity.TimeForSilentBrotherhoodLetter();
    e.thievesGuildRequirementTally = entity.ThievesGuildRequirementTally();
    e.silentBrotherhoodRequirementTally = entity.SilentBrotherhoodRequirementTally();
    e.timeToBecomeVampireOrWerebeast = entity.TimeToBecomeVampireOrWerebeast();
    e.lastTimePlayerAteOrDrankAtTavern = entity.LastTimePlayerAteOrDrankAtTavern();
    e.timeOfLastSkillTraining = entity.TimeOfLastSkillTraining();
    e.regionData = std::vector<RegionDataRecord>(entity.RegionData().begin(), entity.RegionData().end());
    e.rentedRooms = entity.RentedRooms();
    e.spellbook = entity.SerializeSpellbook();
    e.crimeCommitted = entity.CrimeCommitted();
    e.haveShownSurrenderToGuardsDialogue = entity.HaveShownSurrenderToGuardsDialogue();
    // 0 stands for no light source, and Restore tests for it before looking up the item.
    e.lightSourceUID = entity.LightSource() ? entity.LightSource()->UID() : 0;
    const auto& reputations = entity.SGroupReputations();
    // The groups are numbered Commoners 0, Merchants 1, Scholars 2,
    // Nobility 3, Underworld 4, SGroup5 5, SupernaturalBeings 6,
    // GuildMembers 7, SGroup8 8, SGroup9 9, SGroup10 10.
    e.reputationCommoners = reputations[0];
    e.reputationMerchants = reputations[1];
    // Index 2 is Scholars and 3 is Nobility, the reverse of the record's field order. Restore uses
    // the same pairs, and changing only one side would swap the two groups' standing.
    e.reputationScholars = reputations[2];
    e.reputationNobility = reputations[3];
    e.reputationUnderworld = reputations[4];
    e.reputationSGroup5 = reputations[5];
    e.reputationSupernaturalBeings = reputations[6];
    e.reputationGuildMembers = reputations[7];
    e.reputationSGroup8 = reputations[8];
    e.reputationSGroup9 = reputations[9];
    e.reputationSGroup10 = reputations[10];
    e.previousVampireClan = entity.PreviousVampireClan;
    e.voraiSummonDay = entity.VoraiSummonDay;
    e.voraiSummonIndex = entity.VoraiSummonIndex;
    e.anchorPosition = entity.AnchorPosition;
    return e;
}

// Writes straight into the entity, step by step, and does not stop at a missing part or a value
// out of range: it notes or mends it and goes on.
std::vector<std::string> PlayerEntityRecord::Restore(PlayerEntity& entity, const PlayerEntityData_v1& e)
{
    std::vector<std::string> missing;
    // Notes the name when the part is missing and passes `has` through, so it can stand inside a
    // condition. A record without stats adds "stats" to the list and skips SetStats, which leaves
    // the entity's stats alone.
    const auto present = [&missing](bool has, const char* name) {
        if (!has)
            missing.push_back(name);
        return has;
    };

    // The character.
    entity.SetGender(e.gender);
    if (present(e.raceTemplate.has_value(), "raceTemplate"))
        entity.SetBirthRaceTemplate(*e.raceTemplate);
    entity.SetFaceIndex(e.faceIndex);
    entity.SetReflexes(e.reflexes);
    if (present(e.careerTemplate.has_value(), "careerTemplate"))
        entity.SetCareer(*e.careerTemplate);
    entity.SetName(e.name);
    entity.SetLevel(InRange("level", e.level, MinLevel, MaxLevel));

    // Attributes, skills and resistances (permanent values only).
    if (present(e.stats.has_value(), "stats"))
        entity.SetStats(HeldStats(*e.stats));
    if (present(e.skills.has_value(), "skills"))
        entity.SetSkills(HeldSkills(*e.skills));
    // Set in either case, unlike stats and skills, so a record without resistances does not leave
    // the entity's earlier ones behind.
    entity.SetResistances(present(e.resistances.has_value(), "resistances") ? *e.resistances
                                                                             : KorvanmereResistances());

    // The vitals, stored as saved.
    const int32_t maxHealth = InRange("maxHealth", e.maxHealth, MinMaxHealth, std::numeric_limits<int32_t>::max());
    // At least 1 by now: a saved 0 or -5 has become 1. The current health is then measured against
    // this mended value, not against the saved one.
    entity.SetMaxHealth(maxHealth);
    // Health is never above its maximum, also when the maximum had to be mended.
    int32_t currentHealth = e.currentHealth;
    // Equal values pass without a warning. With a saved maximum of 0 and a current health of 40,
    // the maximum was mended to 1, so the health becomes 1 as well.
    if (currentHealth > maxHealth)
    {
        Log::Warning(fmt::format("The saved character's currentHealth {0} is above its maxHealth {1}: {1} taken "
                                 "instead.",
                                 currentHealth, maxHealth));
        currentHealth = maxHealth;
    }
    entity.SetHealth(currentHealth, true);
    entity.SetFatigue(e.currentFatigue, true);
    entity.SetMagicka(e.currentMagicka, true);
    entity.SetCurrentBreath(e.currentBreath);

    // Skill advancement and the level-up sums (no uses when none were saved).
    auto& uses = entity.SkillUses();
    // `uses` refers to the entity's own counters. They are cleared first so that a short or
    // missing list leaves 0 and not the counts from before the load.
    uses.fill(0);
    if (present(e.skillUses.has_value(), "skillUses"))
        for (size_t i = 0; i < uses.size() && i < e.skillUses->size(); ++i)
            uses[i] = InRange(fmt::format("skillUses[{0}]", i), (*e.skillUses)[i], int16_t{0}, MaxSkillUses);
    // Starts as two zero words, and the loop is bounded by both sizes, so a short list leaves the
    // rest at 0 and a long one is cut. A missing list is not added to `missing`.
    std::array<uint32_t, 2> raised{};
    if (e.skillsRecentlyRaised)
        for (size_t i = 0; i < raised.size() && i < e.skillsRecentlyRaised->size(); ++i)
            raised[i] = (*e.skillsRecentlyRaised)[i];
    entity.SetSkillsRecentlyRaised(raised);
    entity.SetTimeOfLastSkillIncreaseCheck(e.timeOfLastSkillIncreaseCheck);
    entity.SetTimeOfLastSkillTraining(e.timeOfLastSkillTraining);
    entity.SetStartingLevelUpSkillSum(e.startingLevelUpSkillSum);
    // A saved 0 is taken as no sum at all, and the entity sets it from its own state, which
    // already has the restored skills. Any other value, even a negative one, goes in unchanged.
    if (e.currentLevelUpSkillSum == 0)
        entity.SetCurrentLevelUpSkillSum();
    else
        entity.RestoreCurrentLevelUpSkillSum(e.currentLevelUpSkillSum);

    // The items, then what is worn of them.
    entity.Items().DeserializeItems(e.items);
    entity.WagonItems().DeserializeItems(e.wagonItems);
    entity.OtherItems().DeserializeItems(e.otherItems);
    // Must follow the carried items' DeserializeItems, since the worn items are looked up in that
    // collection. The wagon and other items are not offered to it.
    entity.ItemEquipTable().DeserializeEquipTable(e.equipTable, &entity.Items());

    // Gold, the quests' variables (reset when none were saved), the
    // weakest harming metal, the biography and the timers and tallies.
    entity.SetGoldPieces(InRange("goldPieces", e.goldPieces, 0, std::numeric_limits<int32_t>::max()));
    // Called only to note the missing name. The next call must run in either case, because its
    // null pointer is what resets the variables left from an earlier game.
    present(e.globalVars.has_value(), "globalVars");
    entity.GlobalVars().DeserializeGlobalVars(e.globalVars ? &*e.globalVars : nullptr);
    entity.SetMinMetalToHit(e.minMetalToHit);
    entity.biographyResistDiseaseMod = e.biographyResistDiseaseMod;
    entity.biographyResistMagicMod = e.biographyResistMagicMod;
    entity.biographyAvoidHitMod = e.biographyAvoidHitMod;
    entity.biographyResistPoisonMod = e.biographyResistPoisonMod;
    entity.biographyFatigueMod = e.biographyFatigueMod;
    entity.biographyReactionMod = e.biographyReactionMod;
    entity.SetTimeForThievesGuildLetter(e.timeForThievesGuildLetter);
    entity.SetTimeForSilentBrotherhoodLetter(e.timeForSilentBrotherhoodLetter);
    entity.SetThievesGuildRequirementTally(e.thievesGuildRequirementTally);
    entity.SetSilentBrotherhoodRequirementTally(e.silentBrotherhoodRequirementTally);
    entity.SetTimeToBecomeVampireOrWerebeast(e.timeToBecomeVampireOrWerebeast);
    entity.SetLastTimePlayerAteOrDrankAtTavern(e.lastTimePlayerAteOrDrankAtTavern);

    // Crime.
    entity.SetCrimeCommitted(e.crimeCommitted);
    entity.SetHaveShownSurrenderToGuardsDialogue(e.haveShownSurrenderToGuardsDialogue);

    // The light source, a carried item, when lights come from items.
    if (KorvanmereCore::Settings().PlayerTorchFromItems())
        entity.SetLightSource(e.lightSourceUID != 0 ? entity.Items().GetItem(e.lightSourceUID) : nullptr);

    // The social groups.
    auto& reputations = entity.SGroupReputations();
    // Writes through a reference into the entity's array, with the same index for each group as in
    // Build. Reputations are not clamped.
    reputations[0] = e.reputationCommoners;
    reputations[1] = e.reputationMerchants;
    reputations[2] = e.reputationScholars;
    reputations[3] = e.reputationNobility;
    reputations[4] = e.reputationUnderworld;
    reputations[5] = e.reputationSGroup5;
    reputations[6] = e.reputationSupernaturalBeings;
    reputations[7] = e.reputationGuildMembers;
    reputations[8] = e.reputationSGroup8;
    reputations[9] = e.reputationSGroup9;
    reputations[10] = e.reputationSGroup10;

    // The vampire clan, the summoning and the recall anchor (a running
    // teleport effect restored later may set the anchor again).
    entity.PreviousVampireClan = e.previousVampireClan;
    entity.VoraiSummonDay = e.voraiSummonDay;
    entity.VoraiSummonIndex = e.voraiSummonIndex;
    // An empty anchor is copied too, so one set before the load does not survive it.
    entity.AnchorPosition = e.anchorPosition;

    // Rented rooms.
    entity.RentedRooms() = present(e.rentedRooms.has_value(), "rentedRooms") ? *e.rentedRooms
                                                                              : std::vector<RoomRental_v1>();

    // The time of the load is not caught up.
    entity.SetLastGameMinutes(PlayerEntity::GameMinutes());

    // The regions as saved, or made afresh.
    auto& regions = entity.RegionData();
    if (present(e.regionData && !e.regionData->empty(), "regionData"))
    {
        // The copy goes by index and needs equal lengths: a longer list would write past the end
        // of the array, and a shorter one would leave old regions at its tail. A wrong length is
        // only logged, while a missing or empty list is also reported in `missing`.
        if (e.regionData->size() == regions.size())
            std::copy(e.regionData->begin(), e.regionData->end(), regions.begin());
        else
        {
            Log::Warning(fmt::format("The saved character's regionData holds {0} regions, not {1}: made afresh.",
                                     e.regionData->size(), regions.size()));
            entity.InitializeRegionData();
        }
    }
    else
        entity.InitializeRegionData();

    // A starting sum that was never set is estimated from the level.
    if (e.startingLevelUpSkillSum < 1)
        entity.EstimateStartingLevelUpSkillSum();

    // The armour worn.
    UpdateArmorValues(entity);

    // Names without surrounding white space.
    entity.SetName(Trimmed(entity.Name()));
    // Runs whether or not the record had a career, so the name of a career that was kept is
    // trimmed too.
    entity.Career().Name = Trimmed(entity.Career().Name);

    // The save component gives back the spellbook, an empty one when none was saved.
    present(e.spellbook.has_value(), "spellbook");
    // The names stand in the order of the checks above, and the list is empty when nothing was
    // lacking. A record without skills and rented rooms answers "skills", then "rentedRooms".
    return missing;
}

} // namespace km
