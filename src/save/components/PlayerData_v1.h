/*
 * Holds the player's saved state as plain records and declares the overloads that turn them to and
 * from JSON. PlayerData_v1 is the outer record and nests the entity record, positions and
 * membership maps. PlayerEntityRecord::Build fills PlayerEntityData_v1 from the live player, and
 * PlayerEntityRecord::Restore hands it back, holding some values to a range on the way. An
 * optional that is empty after reading tells Restore that the save had no such part, which a plain
 * field's default could not.
 */
#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/PlayerReflexes.h"
#include "classic_data/character/RegionDataRecord.h"
#include "classic_data/character/VampireClans.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "engine/json/JsonRecord.h"
#include "player/transitions/PlayerPositionData.h"
#include "player/transitions/WorldContext.h"
#include "player/transport/TransportModes.h"
#include "rules/entity/KorvanmereResistances.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/items/ItemData_v1.h"
#include "rules/player/Crimes.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/player/RoomRental_v1.h"
#include "rules/races/RaceTemplate.h"
#include "rules/records/EffectBundleSettings.h"
#include "save/EffectBundleSaveData_v1.h"
#include "save/components/CharacterRecordsJson.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The unnamed parameter picks the overload by its type, so a caller passes a value-initialised
// enum, as HeldSkills does with JsonEnumNames(KMCareer::Skills{}).
std::span<const JsonEnumName<WorldContext>> JsonEnumNames(WorldContext);
std::span<const JsonEnumName<Genders>> JsonEnumNames(Genders);
std::span<const JsonEnumName<PlayerReflexes>> JsonEnumNames(PlayerReflexes);
std::span<const JsonEnumName<TransportModes>> JsonEnumNames(TransportModes);
std::span<const JsonEnumName<Crimes>> JsonEnumNames(Crimes);
std::span<const JsonEnumName<QuestSmallerDungeonsState>> JsonEnumNames(QuestSmallerDungeonsState);
void WriteJson(JsonText::Json& json, const PlayerPositionData_v1& record);
void ReadJson(const JsonText::Json& json, PlayerPositionData_v1& record);

// A guild membership: its rank, the day number of its last rank change,
// the deity or order of the group (0 for other guilds) and the order's flags.
struct GuildMembership_v1
{
    static constexpr const char* Version = "v1";
    int32_t rank = 0;
    int32_t lastRankChange = 0;
    int32_t variant = 0;
    int32_t flags = 0;
    // Defaulted, so it compares every field; a field added later joins the comparison by itself.
    bool operator==(const GuildMembership_v1&) const = default;
};

// The rules state of the player character: everything a load needs to
// give back the character as it was saved. The nested records missing from
// an older save are none, and the load gives those parts their defaults.
struct PlayerEntityData_v1
{
    static constexpr const char* Version = "v1";
    Genders gender = Genders::Male;
    int32_t faceIndex = 0;
    // When the race or the career is missing, Restore reports its name and leaves the entity's own
    // in place.
    std::optional<RaceTemplate> raceTemplate;
    std::optional<KMCareer> careerTemplate;
    PlayerReflexes reflexes = PlayerReflexes::Average;
    std::string name;
    int32_t level = 0;
    // Missing stats or skills leave the entity's values alone, while missing resistances are
    // replaced by default ones. Restore clamps stats and skills but takes resistances as they are.
    std::optional<KorvanmereStats> stats;
    std::optional<KorvanmereSkills> skills;
    std::optional<KorvanmereResistances> resistances;
    // The stored maximum, without an effect's limiter.
    int32_t maxHealth = 0;
    // Restore lowers this to maxHealth when it is higher, but sets no lower bound of its own.
    int32_t currentHealth = 0;
    int32_t currentFatigue = 0;
    int32_t currentMagicka = 0;
    int32_t currentBreath = 0;
    // Matched to the entity's counters by index. Restore copies up to the shorter of the two
    // lengths, and counters without a saved value become 0.
    std::optional<std::vector<int16_t>> skillUses;
    uint32_t timeOfLastSkillIncreaseCheck = 0;
    // Restore reads at most two words from here; absent words become 0, and a missing list is not
    // reported.
    std::optional<std::vector<uint32_t>> skillsRecentlyRaised;
    // A value below 1 counts as never set and makes Restore estimate the sum.
    int32_t startingLevelUpSkillSum = 0;
    // 0 makes Restore have the entity work out the sum itself; any other value is taken as it
    // stands.
    int32_t currentLevelUpSkillSum = 0;
    // Resolved on load against `items` only, not against the wagon or other items, so those must
    // be read back first.
    std::vector<uint64_t> equipTable;
    std::vector<ItemData_v1> items;
    std::vector<ItemData_v1> wagonItems;
    std::vector<ItemData_v1> otherItems;
    int32_t goldPieces = 0;
    std::optional<std::vector<GlobalVar>> globalVars;
    WeaponMaterialTypes minMetalToHit = WeaponMaterialTypes::None;
    int32_t biographyResistDiseaseMod = 0;
    int32_t biographyResistMagicMod = 0;
    int32_t biographyAvoidHitMod = 0;
    int32_t biographyResistPoisonMod = 0;
    int32_t biographyFatigueMod = 0;
    int32_t biographyReactionMod = 0;
    uint32_t timeForThievesGuildLetter = 0;
    uint32_t timeForSilentBrotherhoodLetter = 0;
    int32_t thievesGuildRequirementTally = 0;
    int32_t silentBrotherhoodRequirementTally = 0;
    uint32_t timeToBecomeVampireOrWerebeast = 0;
    uint32_t lastTimePlayerAteOrDrankAtTavern = 0;
    uint32_t timeOfLastSkillTraining = 0;
    // Usable only if it has as many entries as the live region array; an empty list counts as
    // missing.
    std::optional<std::vector<RegionDataRecord>> regionData;
    std::optional<std::vector<RoomRental_v1>> rentedRooms;
    std::optional<std::vector<EffectBundleSettings>> spellbook;
    // The live effect bundles, in order of assignment.
    std::vector<EffectBundleSaveData_v1> instancedEffectBundles;
    Crimes crimeCommitted = Crimes::None;
    bool haveShownSurrenderToGuardsDialogue = false;
    // The carried item that lights the way; 0 for none.
    uint64_t lightSourceUID = 0;
    // Nobility stands before Scholars here, but the live array holds Scholars at 2 and Nobility at
    // 3. Copy these by name, not by position.
    int16_t reputationCommoners = 0;
    int16_t reputationMerchants = 0;
    int16_t reputationNobility = 0;
    int16_t reputationScholars = 0;
    int16_t reputationUnderworld = 0;
    int16_t reputationSGroup5 = 0;
    int16_t reputationSupernaturalBeings = 0;
    int16_t reputationGuildMembers = 0;
    int16_t reputationSGroup8 = 0;
    int16_t reputationSGroup9 = 0;
    int16_t reputationSGroup10 = 0;
    VampireClans previousVampireClan = VampireClans::None;
    int32_t voraiSummonDay = 0;
    int32_t voraiSummonIndex = 0;
    // Restore copies this even when it is empty, which clears an anchor the entity had.
    std::optional<PlayerPositionData_v1> anchorPosition;
};

// The player record of "SaveData.txt".
struct PlayerData_v1
{
    static constexpr const char* Version = "v1";
    std::optional<PlayerPositionData_v1> playerPosition;
    std::optional<PlayerEntityData_v1> playerEntity;
    bool weaponDrawn = false;
    bool usingLeftHand = false;
    TransportModes transportMode = TransportModes::Foot;
    std::optional<PlayerPositionData_v1> boardShipPosition;
    // Being maps, these hold at most one membership for each key.
    std::map<int32_t, GuildMembership_v1> guildMemberships;
    std::map<int32_t, GuildMembership_v1> vampireMemberships;
    std::vector<std::string> oneTimeQuestsAccepted;
};

// A reader fills a record that the caller owns, so a field it does not set keeps its earlier
// value, which in a fresh record is the default given above.
void WriteJson(JsonText::Json& json, const GuildMembership_v1& record);
void ReadJson(const JsonText::Json& json, GuildMembership_v1& record);
void WriteJson(JsonText::Json& json, const RoomRental_v1& record);
void ReadJson(const JsonText::Json& json, RoomRental_v1& record);
void WriteJson(JsonText::Json& json, const PlayerEntityData_v1& record);
void ReadJson(const JsonText::Json& json, PlayerEntityData_v1& record);
void WriteJson(JsonText::Json& json, const PlayerData_v1& record);
void ReadJson(const JsonText::Json& json, PlayerData_v1& record);

} // namespace km
