// The JSON form of the save records: each record lists its members once, in
// order, for writing and reading alike.
#include "engine/Log.h"
#include "save/FactionData_v2.h"
#include "save/SaveData_v1.h"
#include "save/RecordJsonMembers.h"
#include "save/SaveInfo_v1.h"

#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <type_traits>
#include <utility>

namespace km {

namespace {
using Json = JsonText::Json;
using RecordJsonMembers::Names;

// The player's region records. They are read only when the first record has
// its value array: records written without it are not kept, and the load
// makes the regions afresh, as it does when they are missing.
template <typename Record, typename Member>
void RegionDataMember(Record& r, Member&& f)
{
    // Record deduces to a const type when the record is being written, so the regions go straight
    // to f. The shape check below belongs to reading alone, where r can be changed.
    if constexpr (std::is_const_v<Record>)
        f("regionData", r.regionData);
    else
    {
        // The value is first taken as raw JSON, not as region records, so that its shape can be
        // looked at before anything is converted.
        std::optional<Json> written;
        f("regionData", written);
        // With nothing found under the key, r.regionData keeps whatever it held before the call.
        if (!written)
            return;
        // The order of these tests matters: front() may be called only on an array that has an
        // element. A value that is not an array, an empty array, or one whose first element is no
        // object skips the check and goes on to the conversion below.
        if (written->is_array() && !written->empty() && written->front().is_object())
        {
            // The first element decides for the whole array. With [{"Values": [1]}, {}] the
            // regions are read although the second element lacks the key; with [{}, {"Values":
            // [1]}] they are all dropped.
            const auto values = written->front().find("Values");
            if (values == written->front().end() || values->is_null())
            {
                // A missing key and an explicit null end here alike. The reset leaves the member
                // empty, which is the state the load takes as a call to make the regions afresh,
                // and it also clears anything r held earlier.
                r.regionData.reset();
                return;
            }
        }
        // JsonRecord::Get looks a member up by name in an object, so the bare value is wrapped
        // under its key again. The move empties the raw copy, which is not used after this.
        const Json holder = {{"regionData", std::move(*written)}};
        JsonRecord::Get(holder, "regionData", r.regionData);
    }
}
} // namespace

// --- enumerations ---
// The weather and a building's type are stored as their numbers.
std::span<const JsonEnumName<WeatherType>> JsonEnumNames(WeatherType) { return {}; }
// The parameter is unnamed because its value is not used: its type alone picks the overload. An
// empty span means there are no texts to write, so the number goes into the file.
std::span<const JsonEnumName<KMLocation::BuildingTypes>> JsonEnumNames(KMLocation::BuildingTypes) { return {}; }

// The building the player stood in, inside the position record.
KM_PLAIN_RECORD_JSON(DiscoveredBuilding, KM_F(buildingKey) KM_F(displayName) KM_F(oldDisplayName) KM_F(isOverrideName) KM_F(factionID) KM_F(quality) KM_F(buildingType) KM_F(lastLockpickAttempt) KM_F(customUserDisplayName))

std::span<const JsonEnumName<ActionState>> JsonEnumNames(ActionState)
{
    // The function returns a span, which owns nothing, so the table has to be static to outlive
    // the call. The quoted texts are the stored form: an enumerator can be renamed in the code
    // without touching files, but a changed text no longer matches the saves that hold the old
    // one.
    static constexpr std::array<JsonEnumName<ActionState>, 4> names{{{ActionState::Start, "Start"},
                                                                      {ActionState::PlayingForward, "PlayingForward"},
                                                                      {ActionState::PlayingReverse, "PlayingReverse"},
                                                                      {ActionState::End, "End"}}};
    return Names(names);
}

std::span<const JsonEnumName<KorvanmereLoot::LootContainerTypes>> JsonEnumNames(KorvanmereLoot::LootContainerTypes)
{
    using T = KorvanmereLoot::LootContainerTypes;
    // The count has to follow the list. One entry too many for it does not compile, but a count
    // larger than the list does, and leaves value-initialised entries without a text at the end.
    static constexpr std::array<JsonEnumName<T>, 6> names{{{T::Nothing, "Nothing"},
                                                            {T::RandomTreasure, "RandomTreasure"},
                                                            {T::CorpseMarker, "CorpseMarker"},
                                                            {T::DroppedLoot, "DroppedLoot"},
                                                            {T::ShopShelves, "ShopShelves"},
                                                            {T::HouseContainers, "HouseContainers"}}};
    return Names(names);
}

std::span<const JsonEnumName<KorvanmereLoot::InventoryContainerImages>>
    JsonEnumNames(KorvanmereLoot::InventoryContainerImages)
{
    using T = KorvanmereLoot::InventoryContainerImages;
    // Corpse3 stands after Backpack, apart from Corpse1 and Corpse2. Each text is tied to its
    // enumerator by the pair and not by its place in the list.
    static constexpr std::array<JsonEnumName<T>, 11> names{
        {{T::Corpse1, "Corpse1"}, {T::Corpse2, "Corpse2"}, {T::Ground, "Ground"}, {T::Wagon, "Wagon"},
         {T::Shelves, "Shelves"}, {T::Chest, "Chest"}, {T::Merchant, "Merchant"}, {T::Anvil, "Anvil"},
         {T::Magic, "Magic"}, {T::Backpack, "Backpack"}, {T::Corpse3, "Corpse3"}}};
    return Names(names);
}

std::span<const JsonEnumName<KorvanmereLoot::WorldContexts>> JsonEnumNames(KorvanmereLoot::WorldContexts)
{
    using T = KorvanmereLoot::WorldContexts;
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::Nothing, "Nothing"}, {T::Exterior, "Exterior"}, {T::Interior, "Interior"}, {T::Dungeon, "Dungeon"}}};
    return Names(names);
}

// WorldContext and KorvanmereLoot::WorldContexts share the same four texts but are separate types,
// and C++ does not convert one enumeration to another, so each has its own overload. A text added
// to one table does not reach the other.
std::span<const JsonEnumName<WorldContext>> JsonEnumNames(WorldContext)
{
    using T = WorldContext;
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::Nothing, "Nothing"}, {T::Exterior, "Exterior"}, {T::Interior, "Interior"}, {T::Dungeon, "Dungeon"}}};
    return Names(names);
}

std::span<const JsonEnumName<Genders>> JsonEnumNames(Genders)
{
    static constexpr std::array<JsonEnumName<Genders>, 2> names{{{Genders::Male, "Male"}, {Genders::Female, "Female"}}};
    return Names(names);
}

std::span<const JsonEnumName<PlayerReflexes>> JsonEnumNames(PlayerReflexes)
{
    using T = PlayerReflexes;
    static constexpr std::array<JsonEnumName<T>, 5> names{{{T::VeryHigh, "VeryHigh"},
                                                            {T::High, "High"},
                                                            {T::Average, "Average"},
                                                            {T::Low, "Low"},
                                                            {T::VeryLow, "VeryLow"}}};
    return Names(names);
}

std::span<const JsonEnumName<TransportModes>> JsonEnumNames(TransportModes)
{
    using T = TransportModes;
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::Foot, "Foot"}, {T::Horse, "Horse"}, {T::Cart, "Cart"}, {T::Ship, "Ship"}}};
    return Names(names);
}

// Since the number is what a file holds, inserting or reordering enumerators would change the
// meaning of saves already written; a new one has to take an unused number. The same goes for the
// weather and the building types above.
std::span<const JsonEnumName<Crimes>> JsonEnumNames(Crimes)
{
    // Crimes are written by number: their names are the rules' own.
    return {};
}

std::span<const JsonEnumName<QuestSmallerDungeonsState>> JsonEnumNames(QuestSmallerDungeonsState)
{
    using T = QuestSmallerDungeonsState;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::NotSet, "NotSet"}, {T::Disabled, "Disabled"}, {T::Enabled, "Enabled"}}};
    return Names(names);
}

std::span<const JsonEnumName<EntityTypes>> JsonEnumNames(EntityTypes)
{
    using T = EntityTypes;
    static constexpr std::array<JsonEnumName<T>, 6> names{{{T::None, "None"},
                                                            {T::Player, "Player"},
                                                            {T::CivilianNPC, "CivilianNPC"},
                                                            {T::StaticNPC, "StaticNPC"},
                                                            {T::EnemyMonster, "EnemyMonster"},
                                                            {T::EnemyClass, "EnemyClass"}}};
    return Names(names);
}

// This is not the Genders table: it has a third state, Unspecified, and lists Female before Male.
// The texts Male and Female are the same in both, yet the two types stay independent.
std::span<const JsonEnumName<MobileEnemy::MobileGender>> JsonEnumNames(MobileEnemy::MobileGender)
{
    using T = MobileEnemy::MobileGender;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::Unspecified, "Unspecified"}, {T::Female, "Female"}, {T::Male, "Male"}}};
    return Names(names);
}

// Supplies SaveLoadManager::LocalTicksNow when no clock was set, and so the realTime of a save.
// The result is local time, not UTC: when the clocks go back an hour, a later save can carry a
// smaller number than an earlier one. At Unix second 0 in a zone one hour east of UTC it is
// 621355968000000000 + 36000000000 = 621356004000000000.
int64_t DateAndTime_v1::LocalTicksNow()
{
    // 100-nanosecond ticks from 1 January of year 1 to the Unix epoch.
    constexpr int64_t unixEpochTicks = 621355968000000000LL;
    // The clock is read once, so the zone offset and the tick count below describe the same
    // instant, even next to a daylight saving change.
    const auto now = std::chrono::system_clock::now();
    // Whole seconds are enough here, as this value serves just to look up the zone offset; the
    // fraction is taken from now in the sum.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would hand out a buffer shared by the
    // whole process.
    localtime_r(&seconds, &local);
    // tm_gmtoff is the number of seconds east of UTC, with daylight saving included, and is
    // negative to the west: five hours west is -18000 seconds, or -180000000000 ticks. The field
    // is an extension of the Unix C libraries and not part of standard C++.
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
    // One tick is 100 nanoseconds, and the integer division drops the rest: 1234567890 ns become
    // 12345678 ticks.
    return unixEpochTicks + offsetTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
}

// --- the save store ---
KM_RECORD_JSON(DateAndTime_v1, KM_F(gameTime) KM_F(realTime))
KM_RECORD_JSON(SaveInfo_v1, KM_F(saveVersion) KM_F(saveName) KM_F(characterName) KM_F(dateAndTime) KM_F(kmcVersion))
KM_RECORD_JSON(SaveDataDescription_v1, KM_F(description))
KM_RECORD_JSON(DungeonData_v1, KM_F(actionDoors) KM_F(actionObjects))
KM_RECORD_JSON(BankRecordData_v1,
               KM_F(accountGold) KM_F(loanTotal) KM_F(loanDueDate) KM_F(regionIndex) KM_F(hasDefaulted))
KM_RECORD_JSON(HouseData_v1, KM_F(location) KM_F(mapID) KM_F(buildingKey) KM_F(regionIndex))
KM_RECORD_JSON(BankDeedData_v1, KM_F(shipType) KM_F(houses))
KM_RECORD_JSON(ModInfo_v1, KM_F(fileName) KM_F(title) KM_F(guid) KM_F(version) KM_F(loadPriority))
KM_RECORD_JSON(TravelMapSaveData, KM_F(filterDungeons) KM_F(filterTemples) KM_F(filterHomes) KM_F(filterTowns) KM_F(sleepInn) KM_F(speedCautious) KM_F(travelShip))
KM_RECORD_JSON(SaveData_v1, KM_F(header) KM_F(currentUID) KM_F(dateAndTime) KM_F(playerData) KM_F(dungeonData) KM_F(enemyData) KM_F(lootContainers) KM_F(bankAccounts) KM_F(bankDeeds) KM_F(escortingFaces) KM_F(sceneCache) KM_F(travelMapData) KM_F(advancedClimbingState) KM_F(modInfoData))
KM_RECORD_JSON(SceneCacheEntry_v1, KM_F(sceneName) KM_F(lootContainers) KM_F(actionDoors))
KM_RECORD_JSON(SceneCache_v1, KM_F(sceneCache) KM_F(permanentScenes))

// --- the save components ---
KM_RECORD_JSON(ActionDoorData_v1, KM_F(loadID) KM_F(currentLockValue) KM_F(currentRotation) KM_F(currentState) KM_F(actionPercentage) KM_F(lockpickFailedSkillLevel))
KM_RECORD_JSON(ActionObjectData_v1,
               KM_F(loadID) KM_F(currentPosition) KM_F(currentRotation) KM_F(currentState) KM_F(actionPercentage))
KM_RECORD_JSON(LootContainerData_v1,
               KM_F(loadID) KM_F(worldContext) KM_F(containerType) KM_F(containerImage) KM_F(currentPosition) KM_F(localPosition) KM_F(worldCompensation) KM_F(heightScale) KM_F(textureArchive) KM_F(textureRecord) {
                   // Always written empty and never read.
                   std::string unused;
                   // r is a reference, and std::is_const_v is false for any reference type, so the
                   // reference is removed before the test. In writing, f gets a const string like
                   // the record's other members; in reading, the text lands in the local and is
                   // dropped. The block stands between textureRecord and entityName to keep the
                   // key in that place in the file.
                   if constexpr (std::is_const_v<std::remove_reference_t<decltype(r)>>)
                       f("lootTableKey", std::as_const(unused));
                   else
                       f("lootTableKey", unused);
               } KM_F(entityName) KM_F(stockedDate) KM_F(corpseQuestUID) KM_F(playerOwned) KM_F(customDrop) KM_F(isEnemyClass) KM_F(items))
KM_RECORD_JSON(GuildMembership_v1, KM_F(rank) KM_F(lastRankChange) KM_F(variant) KM_F(flags))
KM_RECORD_JSON(RoomRental_v1, KM_F(name) KM_F(mapID) KM_F(buildingKey) KM_F(allocatedBedIndex) KM_F(expiryTime))
KM_RECORD_JSON(PlayerPositionData_v1,
               KM_F(position) KM_F(worldCompensation) KM_F(worldContext) KM_F(floatingOriginVersion) KM_F(yaw) KM_F(pitch) KM_F(isCrouching) KM_F(worldPosX) KM_F(worldPosZ) KM_F(insideDungeon) KM_F(insideBuilding) KM_F(insideOpenShop) KM_F(insideTavern) KM_F(insideResidence) KM_F(playerTeleportedIntoDungeon) KM_F(terrainSamplerName) KM_F(terrainSamplerVersion) KM_F(smallerDungeonsState) KM_F(exteriorDoors) KM_F(buildingDiscoveryData) KM_F(weather))
KM_RECORD_JSON(PlayerEntityData_v1,
               KM_F(gender) KM_F(faceIndex) KM_F(raceTemplate) KM_F(careerTemplate) KM_F(reflexes) KM_F(name) KM_F(level) KM_F(stats) KM_F(skills) KM_F(resistances) KM_F(maxHealth) KM_F(currentHealth) KM_F(currentFatigue) KM_F(currentMagicka) KM_F(currentBreath) KM_F(skillUses) KM_F(timeOfLastSkillIncreaseCheck) KM_F(skillsRecentlyRaised) KM_F(startingLevelUpSkillSum) KM_F(currentLevelUpSkillSum) KM_F(equipTable) KM_F(items) KM_F(wagonItems) KM_F(otherItems) KM_F(goldPieces) KM_F(globalVars) KM_F(minMetalToHit) KM_F(biographyResistDiseaseMod) KM_F(biographyResistMagicMod) KM_F(biographyAvoidHitMod) KM_F(biographyResistPoisonMod) KM_F(biographyFatigueMod) KM_F(biographyReactionMod) KM_F(timeForThievesGuildLetter) KM_F(timeForSilentBrotherhoodLetter) KM_F(thievesGuildRequirementTally) KM_F(silentBrotherhoodRequirementTally) KM_F(timeToBecomeVampireOrWerebeast) KM_F(lastTimePlayerAteOrDrankAtTavern) KM_F(timeOfLastSkillTraining) RegionDataMember(r, f); KM_F(rentedRooms) KM_F(spellbook) KM_F(instancedEffectBundles) KM_F(crimeCommitted) KM_F(haveShownSurrenderToGuardsDialogue) KM_F(lightSourceUID) KM_F(reputationCommoners) KM_F(reputationMerchants) KM_F(reputationNobility) KM_F(reputationScholars) KM_F(reputationUnderworld) KM_F(reputationSGroup5) KM_F(reputationSupernaturalBeings) KM_F(reputationGuildMembers) KM_F(reputationSGroup8) KM_F(reputationSGroup9) KM_F(reputationSGroup10) KM_F(previousVampireClan) KM_F(voraiSummonDay) KM_F(voraiSummonIndex) KM_F(anchorPosition))
KM_RECORD_JSON(PlayerData_v1, KM_F(playerPosition) KM_F(playerEntity) KM_F(weaponDrawn) KM_F(usingLeftHand) KM_F(transportMode) KM_F(boardShipPosition) KM_F(guildMemberships) KM_F(vampireMemberships) KM_F(oneTimeQuestsAccepted))
KM_RECORD_JSON(EnemyData_v1,
               KM_F(loadID) KM_F(sceneObjectName) KM_F(currentPosition) KM_F(localPosition) KM_F(currentRotation) KM_F(worldContext) KM_F(worldCompensation) KM_F(isDead) KM_F(startingHealth) KM_F(currentHealth) KM_F(currentFatigue) KM_F(currentMagicka) KM_F(entityType) KM_F(careerName) KM_F(careerIndex) KM_F(isHostile) KM_F(hasEncounteredPlayer) KM_F(questSpawn) KM_F(mobileGender) KM_F(items) KM_F(equipTable) KM_F(questResource) KM_F(instancedEffectBundles) KM_F(alliedToPlayer) KM_F(questFoeSpellQueueIndex) KM_F(questFoeItemQueueIndex) KM_F(dorezovovActive) KM_F(team) KM_F(specialTransformationCompleted))


// --- the faction file ---
namespace {
using FactionRecord = FactionFile::FactionData;
} // namespace
// The children are part of the record, so a file of either version can bring its own lists.
// FactionData_v2::Read keeps those of the current version and rebuilds those of the older one.
KM_PLAIN_RECORD_JSON(FactionRecord, KM_F(id) KM_F(parent) KM_F(type) KM_F(name) KM_F(rep) KM_F(summon) KM_F(region) KM_F(power) KM_F(flags) KM_F(ruler) KM_F(ally1) KM_F(ally2) KM_F(ally3) KM_F(enemy1) KM_F(enemy2) KM_F(enemy3) KM_F(face) KM_F(race) KM_F(flat1) KM_F(flat2) KM_F(sgroup) KM_F(ggroup) KM_F(minf) KM_F(maxf) KM_F(vam) KM_F(rank) KM_F(rulerNameSeed) KM_F(rulerPowerBonus) KM_F(ptrToNextFactionAtSameHierarchyLevel) KM_F(ptrToFirstChildFaction) KM_F(ptrToParentFaction) KM_F(children))
KM_RECORD_JSON(FactionData_v1, KM_F(factionDict) KM_F(factionNameToIDDict))
KM_RECORD_JSON(FactionData_v2, KM_F(factionDict) KM_F(factionNameToIDDict))

FactionData_v2 FactionData_v2::Read(std::string_view text)
{
    // The text is parsed once, and the same tree then serves the version test and whichever of the
    // two record types is read from it.
    const Json json = JsonText::Parse(text);
    if (!json.is_object())
        throw JsonError("The file holds no faction record");
    // contains() has to come first, because indexing a const object with a missing key is not
    // allowed. A file with no version, or with one that is not a string, such as the number 2, is
    // taken to be of the current version.
    const std::string version =
        json.contains("$version") && json["$version"].is_string() ? json["$version"].get<std::string>() : Version;
    FactionData_v2 data;
    // The older version is tested before the unknown ones are refused; in the other order its
    // files would end in the exception below.
    if (version == FactionData_v1::Version)
    {
        FactionData_v1 old;
        JsonRecord::FromJson(json, old);
        // The loop goes by reference, so the stored factions themselves lose the lists read from
        // the file. That happens before the relinking, which therefore starts with no faction
        // holding an old list.
        for (auto& [id, faction] : old.factionDict)
            faction.children.reset();
        FactionFile::RelinkChildren(old.factionDict);
        // The dictionaries are moved, not copied, and only after the relinking, which works on the
        // old record. Nothing reads old after this.
        data.factionDict = std::move(old.factionDict);
        data.factionNameToIDDict = std::move(old.factionNameToIDDict);
        Log::Message("Migrated FactionData_v1 to FactionData_v2 and relinked children.");
        return data;
    }
    // Reached with any name other than the two known versions. Throwing here, before data is
    // filled, means the caller gets the offending name and no half-read record.
    if (version != Version)
        throw JsonError("The faction record has the unknown version \"" + version + "\"");
    // A record of the current version is taken as it stands: its children lists come from the file
    // and are not relinked.
    JsonRecord::FromJson(json, data);
    return data;
}

} // namespace km
