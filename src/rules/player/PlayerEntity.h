#pragma once

#include "classic_data/character/LycanthropyTypes.h"
#include "classic_data/character/PlayerReflexes.h"
#include "classic_data/character/RegionDataRecord.h"
#include "classic_data/character/VampireClans.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "player/transitions/PlayerPositionData.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/player/Crimes.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/player/PlayerNotebook.h"
#include "rules/player/RegionDataFlags.h"
#include "rules/player/RoomRental_v1.h"
#include "rules/races/RaceTemplate.h"
#include "scene/GameRulesServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

struct CharacterDocument;
class KorvanmereLocation;
class PlayerMotor;
class SaveTree;
class SaveTreeBaseRecord;
class SceneObject;
enum class MobileTypes : int32_t;

// The rules model of the player character: a living thing (an entity)
// with all that only the player has: the wagon and a second collection,
// gold, the player's copies of the faction table and the quest variables,
// the notebook, skill use tallies with the advancement and level-up
// bookkeeping, biography modifiers, social-group reputations and reaction
// modifiers, the 62 region records, crime and guild-letter state, and the
// cheat and state switches. Its entity behaviour makes it once per game
// scene and drives its frame and fixed-step work; a new game resets it in
// place. It is the player's entity that scene code reads (IPlayerEntity).
// The vitals, gold and weight, skills and levels, the frame's work and
// exhaustion, the character's assignment and crime each have a source file
// of their own. Main thread only.
class PlayerEntity : public KorvanmereEntity, public IPlayerEntity
{
public:
    using Crimes = km::Crimes;
    using RegionDataRecord = km::RegionDataRecord;
    using RegionDataFlags = km::RegionDataFlags;

    static constexpr const char* vampireSpellTag = "vampire";
    static constexpr const char* lycanthropySpellTag = "lycanthrope";
    static constexpr int32_t testPlayerLevel = 1;
    static constexpr const char* testPlayerName = "Nameless";
    static constexpr int32_t InviteSent = 100;
    static constexpr int32_t DefaultFatigueLoss = 11;
    static constexpr int32_t ClimbingFatigueLoss = 22;
    static constexpr int32_t RunningFatigueLoss = 88;
    static constexpr int32_t SwimmingFatigueLoss = 44;
    static constexpr int32_t JumpingFatigueLoss = 11;
    static constexpr int32_t socialGroupCount = 11;
    static constexpr int32_t RegionCount = 62;
    static constexpr int32_t SkillCount = 35;
    // The thieves' guild and the silent brotherhood: factions and initiation quests.
    static constexpr int32_t ThievesGuildFactionId = 42;
    static constexpr int32_t SilentBrotherhoodFactionId = 108;
    static constexpr const char* ThievesGuildQuest = "O0A0AL00";
    static constexpr const char* SilentBrotherhoodQuest = "L0A01L00";
    // The city watch's enemy id.
    static constexpr int32_t CityWatchId = 146;
    // The cycles of the world's time, in game minutes.
    static constexpr uint32_t MinutesPerDay = 1440;
    static constexpr uint32_t NormalizeReputationsMinutes = 161280; // 112 days
    static constexpr uint32_t FactionPowerMinutes = 10080;          // 7 days
    static constexpr uint32_t RegionConditionsMinutes = 54720;      // 38 days
    static constexpr uint32_t CureQuestMinutes = 120960;            // 84 days

    explicit PlayerEntity(KorvanmereEntityBehaviour* entityBehaviour);
    ~PlayerEntity() override;

    // The player's entity (the last one made that still lives); nullptr
    // while there is none.
    static PlayerEntity* Current();
    // The current game minute of the world clock (0 without one).
    static uint32_t GameMinutes();

    // --- defaults and the new game ---
    void SetEntityDefaults() override;
    void Reset();

    // --- vitals (god mode keeps them full; a membership may avoid death) ---
    int32_t SetHealth(int32_t amount, bool restoreMode = false) override;
    int32_t SetFatigue(int32_t amount, bool restoreMode = false) override;
    int32_t SetMagicka(int32_t amount, bool restoreMode = false) override;
    void ClearConstantEffects() override;

    // --- gold ---
    // Loose gold plus the value of every letter of credit carried.
    int32_t GetGoldAmount() const;
    // Takes a payment, letters of credit before loose gold when the gold
    // alone does not cover it; answers what is left unpaid.
    int32_t DeductGoldAmount(int32_t amount);
    int32_t GoldPieces() const { return goldPieces; }
    void SetGoldPieces(int32_t value) { goldPieces = value; }

    // --- quest items (PlayerEntityQuestItems.cpp) ---
    // Takes every carried instance of a quest's item (its uid and the
    // item's quest symbol) out of the player's items, unequipping worn ones;
    // with `makePermanent` the quest's own item and each instance stop being
    // quest items. Nothing for no item or one without a symbol.
    void ReleaseQuestItemForReoffer(uint64_t questUID, KorvanmereCoreItem* item, bool makePermanent);

    // --- skills and levels ---
    // Adds to the skill's tally, kept within 0..20000 (16-bit arithmetic);
    // never throws.
    void TallySkill(KMCareer::Skills skill, int16_t amount) override;
    // The periodic advancement check (after a rest and after fast travel).
    void RaiseSkills();
    bool AlreadyMasteredASkill() const;
    void SetCurrentLevelUpSkillSum();
    void EstimateStartingLevelUpSkillSum();
    bool CheckForLevelUp();
    bool GetSkillRecentlyIncreased(KMCareer::Skills skill) const;
    void SetSkillRecentlyIncreased(int32_t index);
    void ResetSkillsRecentlyRaised() { skillsRecentlyRaised = {}; }

    // --- the character ---
    // Gives a character document to the player (none gives the defaults).
    void AssignCharacter(CharacterDocument* character, int32_t level = 1, int32_t maxHealth = 0,
                         bool fillVitals = true);
    // The racial form's race while one is worn, else the birth race.
    RaceTemplate GetLiveRaceTemplate() const;
    const RaceTemplate& BirthRaceTemplate() const { return raceTemplate; }
    void SetBirthRaceTemplate(RaceTemplate value) { raceTemplate = std::move(value); }

    // --- reactions and alerts ---
    void ChangeReactionMod(FactionFile::SocialGroups socialGroup, int32_t amount);
    int32_t GetReactionMod(FactionFile::SocialGroups socialGroup) const;
    void ClearReactionMods() { reactionMods = {}; }
    void SetEnemyAlert(bool alert);
    bool EnemyAlertActive() const { return enemyAlertActive; }

    // --- the frame's work ---
    // Runs the classic tick's work in the fixed steps that have one.
    void FixedStepUpdate() override;
    // One classic tick (1/16 s): the running tally and the breath under water.
    void ClassicStep();
    void Update(KorvanmereEntityBehaviour* sender) override;

    // --- crime and the city watch ---
    void SetCrimeCommitted(Crimes crime);
    Crimes CrimeCommitted() const { return crimeCommitted; }
    void SetCrimeCommittedQuietly(Crimes crime) { crimeCommitted = crime; }
    Event<Crimes>& OnCrimeUpdate() { return onCrimeUpdate; }
    void LowerRepForCrime();
    void LowerRepForCrime(int32_t regionIndex, Crimes crime);
    void CourtWindow();
    bool SurrenderToCityGuards(bool voluntarySurrender);
    void RaiseReputationForDoingSentence();
    void SpawnCityGuards(bool immediateSpawn);
    // One hostile watchman at the position, facing the direction, after the
    // player with three times the patience; nullptr when none can be made.
    virtual SceneObject* SpawnCityGuard(const Vector3& position, const Vector3& direction);
    // A spawner of that many watchmen around the player, out of sight.
    virtual void SpawnFoeSpawner(int32_t count);
    void TallyCrimeGuildRequirements(bool thievingCrime, uint8_t amount);
    // The current region (0..61); -1 without one.
    virtual int32_t CurrentRegionIndex() const;
    // The player is at a location (a town or a site), outside or in.
    virtual bool HasCurrentLocation() const;

    // --- regions (PlayerEntityRegions.cpp) ---
    // Turns the condition on with a value drawn from its range; when its
    // group was on, every flag of the group is turned off first. A region
    // outside 0..61 or a flag without a slot or range changes nothing.
    void TurnOnConditionFlag(int32_t regionID, RegionDataFlags flagID);
    // The flag and its group flag off; the value stays.
    void TurnOffConditionFlag(int32_t regionID, RegionDataFlags flagID);
    // Fresh records for a new game: price levels 750..1250, nothing else
    // set, then twelve simulation steps (each without, then with conditions).
    void InitializeRegionData();
    // Every region's legal reputation into -100..100.
    void ClampLegalReputations();
    // The 112-day drift: legal reputations clamped and one step toward 0,
    // then every faction's reputation one step toward 0.
    void NormalizeReputations();

    // --- room rentals ---
    std::vector<RoomRental_v1>& RentedRooms() { return rentedRooms; }
    // The first rental of the tavern; nullptr for none.
    const RoomRental_v1* GetRentedRoom(int32_t mapId, int32_t buildingKey) const;
    // Every rental in the location, in list order.
    std::vector<RoomRental_v1> GetRentedRooms(int32_t mapId) const;
    // -1 without a room; else the hours left, rounded up (0 or less once ended).
    static int32_t GetRemainingHours(const RoomRental_v1* room);
    // Drops the rentals that have ended, and each one's kept interior state.
    void RemoveExpiredRentedRooms();

    // --- time passing (PlayerEntityTime.cpp) ---
    // The random-encounter roll of one game minute; true when a foe came.
    bool IntermittentEnemySpawn(uint32_t Minutes);

    // --- the regional simulation (PlayerEntityPolitics.cpp) ---
    // One step over the faction table: power, and with `updateConditions`
    // alliances, enmities, wars, rulers and the provinces' conditions, each
    // change told as a rumour.
    void RegionPowerAndConditionsUpdate(bool updateConditions);
    // Groups, subgroups and provinces, less a fixed list of ids.
    static bool isFactionValidForRumorMill(const FactionFile::FactionData& factionData);
    // Clears the war flags of a province's region.
    void ResetWarDataForRegion(int32_t factionID);

    // --- the classic import (PlayerEntityImport.cpp) ---
    // The items below the character's containers (carried and wagon), the
    // equipment and the spellbook's spells.
    void AssignItemsAndSpells(const SaveTree& saveTree);
    // The guild records of the character to the guild manager.
    void AssignGuildMemberships(const SaveTree& saveTree, bool vampire);
    // Only the lycanthropy is learnt here (the last werebeast record wins).
    void AssignDiseasesAndPoisons(const SaveTree& saveTree, LycanthropyTypes& lycanthropyType);
    // The classic diseases (ids 0 to 16) of the character go to magic, with
    // their days left and incubation; called once the level is known.
    void AssignClassicDiseases(const SaveTree& saveTree);
    void AssignPlayerVampireSpells(VampireClans clan);
    void AssignPlayerLycanthropySpell();

    // --- plain state ---
    bool GodMode() const override { return godMode; }
    void SetGodMode(bool value) { godMode = value; }
    bool NoClipMode() const override { return noClipMode; }
    void SetNoClipMode(bool value) { noClipMode = value; }
    bool NoTargetMode() const { return noTargetMode; }
    void SetNoTargetMode(bool value) { noTargetMode = value; }
    bool PreventEnemySpawns() const { return preventEnemySpawns; }
    void SetPreventEnemySpawns(bool value) { preventEnemySpawns = value; }
    bool PreventNormalizingReputations() const { return preventNormalizingReputations; }
    void SetPreventNormalizingReputations(bool value) { preventNormalizingReputations = value; }
    bool IsResting() const { return isResting; }
    void SetIsResting(bool value) { isResting = value; }
    int32_t FaceIndex() const override { return faceIndex; }
    void SetFaceIndex(int32_t value) { faceIndex = value; }
    PlayerReflexes Reflexes() const { return reflexes; }
    void SetReflexes(PlayerReflexes value) { reflexes = value; }
    ItemCollection& WagonItems() { return wagonItems; }
    ItemCollection& OtherItems() { return otherItems; }
    const std::shared_ptr<KorvanmereCoreItem>& LightSource() const { return lightSource; }
    void SetLightSource(std::shared_ptr<KorvanmereCoreItem> value) { lightSource = std::move(value); }
    PersistentFactionData& FactionData() { return factionData; }
    PersistentGlobalVars& GlobalVars() { return globalVars; }
    PlayerNotebook& Notebook() { return notebook; }
    std::array<int16_t, SkillCount>& SkillUses() { return skillUses; }
    const std::array<uint32_t, 2>& SkillsRecentlyRaised() const { return skillsRecentlyRaised; }
    void SetSkillsRecentlyRaised(std::array<uint32_t, 2> value) { skillsRecentlyRaised = value; }
    uint32_t TimeOfLastSkillIncreaseCheck() const { return timeOfLastSkillIncreaseCheck; }
    void SetTimeOfLastSkillIncreaseCheck(uint32_t value) { timeOfLastSkillIncreaseCheck = value; }
    uint32_t TimeOfLastSkillTraining() const { return timeOfLastSkillTraining; }
    void SetTimeOfLastSkillTraining(uint32_t value) { timeOfLastSkillTraining = value; }
    uint32_t TimeOfLastStealthCheck() const { return timeOfLastStealthCheck; }
    void SetTimeOfLastStealthCheck(uint32_t value) { timeOfLastStealthCheck = value; }
    int32_t StartingLevelUpSkillSum() const { return startingLevelUpSkillSum; }
    void SetStartingLevelUpSkillSum(int32_t value) { startingLevelUpSkillSum = value; }
    int32_t CurrentLevelUpSkillSum() const { return currentLevelUpSkillSum; }
    // The sum as a saved game kept it.
    void RestoreCurrentLevelUpSkillSum(int32_t value) { currentLevelUpSkillSum = value; }
    bool ReadyToLevelUp() const { return readyToLevelUp; }
    void SetReadyToLevelUp(bool value) { readyToLevelUp = value; }
    bool OrdhelLevelUp() const { return ordhelLevelUp; }
    void SetOrdhelLevelUp(bool value) { ordhelLevelUp = value; }
    std::array<int16_t, socialGroupCount>& SGroupReputations() { return sGroupReputations; }
    int32_t biographyResistDiseaseMod = 0;
    int32_t biographyResistMagicMod = 0;
    int32_t biographyAvoidHitMod = 0;
    int32_t biographyResistPoisonMod = 0;
    int32_t biographyFatigueMod = 0;
    int32_t biographyReactionMod = 0;
    uint32_t TimeForThievesGuildLetter() const { return timeForThievesGuildLetter; }
    void SetTimeForThievesGuildLetter(uint32_t value) { timeForThievesGuildLetter = value; }
    uint32_t TimeForSilentBrotherhoodLetter() const { return timeForSilentBrotherhoodLetter; }
    void SetTimeForSilentBrotherhoodLetter(uint32_t value) { timeForSilentBrotherhoodLetter = value; }
    int32_t ThievesGuildRequirementTally() const { return thievesGuildRequirementTally; }
    void SetThievesGuildRequirementTally(int32_t value) { thievesGuildRequirementTally = value; }
    int32_t SilentBrotherhoodRequirementTally() const { return silentBrotherhoodRequirementTally; }
    void SetSilentBrotherhoodRequirementTally(int32_t value) { silentBrotherhoodRequirementTally = value; }
    uint32_t TimeToBecomeVampireOrWerebeast() const { return timeToBecomeVampireOrWerebeast; }
    void SetTimeToBecomeVampireOrWerebeast(uint32_t value) { timeToBecomeVampireOrWerebeast = value; }
    uint32_t LastTimePlayerAteOrDrankAtTavern() const { return lastTimePlayerAteOrDrankAtTavern; }
    void SetLastTimePlayerAteOrDrankAtTavern(uint32_t value) { lastTimePlayerAteOrDrankAtTavern = value; }
    std::array<RegionDataRecord, RegionCount>& RegionData() { return regionData; }
    uint32_t LastGameMinutes() const { return lastGameMinutes; }
    void SetLastGameMinutes(uint32_t value) { lastGameMinutes = value; }
    bool HaveShownSurrenderToGuardsDialogue() const { return haveShownSurrenderToGuardsDialogue; }
    void SetHaveShownSurrenderToGuardsDialogue(bool value) { haveShownSurrenderToGuardsDialogue = value; }
    bool Arrested() const { return arrested; }
    void SetArrested(bool value) { arrested = value; }
    int16_t HalfOfLegalRepPlayerLostFromCrime() const { return halfOfLegalRepPlayerLostFromCrime; }
    float GuardsArriveCountdown() const { return guardsArriveCountdown; }
    bool IsDerursStarEquipped() const { return isDerursStarEquipped; }
    void SetIsDerursStarEquipped(bool value) { isDerursStarEquipped = value; }
    bool InPrison = false;
    bool IsInBeastForm = false;
    // The clan of the vampirism cured last (None when never a vampire).
    VampireClans PreviousVampireClan = VampireClans::None;
    bool IsLoitering = false;
    // The rest window's mode (0 choosing, 1 timed rest, 2 until healed, 3 loitering).
    int32_t CurrentRestMode = 0;
    std::vector<std::string> BackStory;
    int32_t VoraiSummonDay = 0;
    int32_t VoraiSummonIndex = 0;
    // The place the teleport spell returns to; none while no anchor is set.
    std::optional<PlayerPositionData_v1> AnchorPosition;
    bool DisplayingExhaustedPopup() const { return displayingExhaustedPopup; }
    // Kilograms: the carried items plus 0.0025 per gold piece.
    float CarriedWeight() const override;
    float WagonWeight() const { return wagonItems.GetWeight(); }
    const std::array<int16_t, 16>& ReputationLossPerCrimeTable() const { return reputationLossPerCrime; }

    // --- the player's entity as scene code reads it ---
    int32_t Level() const override { return level; }
    Genders Gender() const override { return gender; }
    Races Race() const override;
    int16_t GetLiveSkillValue(KMCareer::Skills skill) const override { return skills.GetLiveSkillValue(skill); }
    void DecreaseMagicka(int32_t amount) override { KorvanmereEntity::DecreaseMagicka(amount); }
    void SetGlobalVar(int32_t number, bool value) override { globalVars.SetGlobalVar(number, value); }
    bool AcuteHearing() const override { return career.AcuteHearing; }
    bool ImprovedAcuteHearing() const override { return KorvanmereEntity::ImprovedAcuteHearing(); }
    int32_t LiveSpeed() const override { return stats.LiveSpeed(); }
    int32_t CurrentHealth() const override { return currentHealth; }
    int32_t MaxHealth() const override { return KorvanmereEntity::MaxHealth(); }
    int32_t DecreaseHealth(int32_t amount) override { return KorvanmereEntity::DecreaseHealth(amount); }
    bool IsParalyzed() const override { return KorvanmereEntity::IsParalyzed(); }
    bool IsWaterWalking() const override { return KorvanmereEntity::IsWaterWalking(); }
    bool IsSlowFalling() const override { return KorvanmereEntity::IsSlowFalling(); }
    bool IsEnhancedJumping() const override { return KorvanmereEntity::IsEnhancedJumping(); }
    bool IsEnhancedClimbing() const override { return KorvanmereEntity::IsEnhancedClimbing(); }
    bool ImprovedAthleticism() const override { return KorvanmereEntity::ImprovedAthleticism(); }
    bool Athleticism() const override { return career.Athleticism; }
    int32_t CurrentFatigue() const override { return KorvanmereEntity::CurrentFatigue(); }
    int32_t MaxFatigue() const override { return KorvanmereEntity::MaxFatigue(); }
    int32_t CurrentMagicka() const override { return KorvanmereEntity::CurrentMagicka(); }
    int32_t MaxMagicka() const override { return KorvanmereEntity::MaxMagicka(); }
    int32_t CurrentBreath() const override { return KorvanmereEntity::CurrentBreath(); }
    int32_t MaxBreath() const override { return KorvanmereEntity::MaxBreath(); }
    int32_t LiveEndurance() const override { return stats.LiveEndurance(); }
    bool HasItem(ItemGroups group, int32_t templateIndex) const override
    {
        return Items().Contains(group, templateIndex);
    }
    // The racial form's (a werebeast's) silence over the optional grunts.
    bool SuppressesCombatVoices() const override;
    int32_t PainSound(bool heavyDamage) const override
    {
        const SoundClips sound = GetRaceGenderPainSound(Race(), Gender(), heavyDamage);
        return sound == SoundClips::None ? -1 : static_cast<int32_t>(sound);
    }

    // The summary line of the start: name, career, level and vitals.
    std::string Summary() const;

protected:
    // What the player's motors tell of the player's motion this frame.
    struct Motion
    {
        bool hasMotor = false;
        bool climbing = false;
        bool running = false;
        bool standingStill = true;
        bool swimming = false;
        bool jumping = false;
        bool riding = false;
    };
    virtual Motion ReadMotion();
    // A game is in progress (the state machine is in its Game state).
    virtual bool GameInProgress() const;
    // Where the player is, as the encounter rolls read it.
    struct Whereabouts
    {
        bool inside = false; // in a building or a dungeon
        bool insideDungeon = false;
        bool inLocationRect = false;
        bool onShip = false;
    };
    virtual Whereabouts ReadWhereabouts() const;
    // A foe spawner of one foe of the type at 10..20 (or 8..20) units;
    // false when none could be placed.
    virtual bool PlaceFoeSpawner(bool lineOfSightCheck, MobileTypes foeType, float minDistance, float maxDistance);
    // The weather manager rolls the day's climate weathers and takes its weather from them.
    virtual void RollClimateWeathers();

private:
    // The multiplier of every fatigue loss: less for the athletic.
    float FatigueLossMultiplier() const;
    PlayerMotor* Motor();
    void HandleExhaustion();
    // The two guard rolls of the current region for one minute.
    void GuardRolls(int32_t region);
    // The time-passing step: the daily work, the minute cycles, the
    // encounters and guards of every elapsed minute.
    void PassTime(uint32_t last, uint32_t now, const Motion& motion);
    void RunMinuteCycles(uint32_t last, uint32_t now);
    bool SpawnRandomFoe(bool lineOfSightCheck, float minDistance, float maxDistance);
    void ImportSpells(const SaveTreeBaseRecord& spellbook);
    void AssignVampireSpell(int32_t id);
    void MakeNPCGuardsIntoEnemiesIfGuardsSpawned();
    void HandleStartingCrimeGuildQuests();
    // The watch comes in by the lowest street door of an open shop, a
    // tavern or a residence; other buildings send it from the crowd.
    static bool GuardsComeInside();
    void SpawnGuardsInBuilding();
    SceneObject* PlayerObject() const;

    bool godMode = false;
    bool noClipMode = false;
    bool noTargetMode = false;
    bool preventEnemySpawns = false;
    bool preventNormalizingReputations = false;
    bool isResting = false;
    RaceTemplate raceTemplate;
    int32_t faceIndex = 0;
    PlayerReflexes reflexes = PlayerReflexes::Average;
    ItemCollection wagonItems;
    ItemCollection otherItems;
    std::shared_ptr<KorvanmereCoreItem> lightSource;
    int32_t goldPieces = 0;
    PersistentFactionData factionData;
    PersistentGlobalVars globalVars;
    PlayerNotebook notebook;
    std::array<int16_t, SkillCount> skillUses{};
    std::array<uint32_t, 2> skillsRecentlyRaised{};
    uint32_t timeOfLastSkillIncreaseCheck = 0;
    uint32_t timeOfLastSkillTraining = 0;
    uint32_t timeOfLastStealthCheck = 0;
    int32_t startingLevelUpSkillSum = 0;
    int32_t currentLevelUpSkillSum = 0;
    bool readyToLevelUp = false;
    bool ordhelLevelUp = false;
    std::array<int16_t, socialGroupCount> sGroupReputations{};
    uint32_t timeForThievesGuildLetter = 0;
    uint32_t timeForSilentBrotherhoodLetter = 0;
    int32_t thievesGuildRequirementTally = 0;
    int32_t silentBrotherhoodRequirementTally = 0;
    uint32_t timeToBecomeVampireOrWerebeast = 0;
    uint32_t lastTimePlayerAteOrDrankAtTavern = 0;
    std::array<RegionDataRecord, RegionCount> regionData{};
    std::vector<RoomRental_v1> rentedRooms;
    Crimes crimeCommitted = Crimes::None;
    bool haveShownSurrenderToGuardsDialogue = false;
    bool arrested = false;
    int16_t halfOfLegalRepPlayerLostFromCrime = 0;
    int32_t breathUpdateTally = 0;
    int32_t runningTallyCounter = 0;
    float guardsArriveCountdown = 0.0f;
    KorvanmereLocation* guardsArriveCountdownLocation = nullptr;
    bool CheckedCurrentJump = false;
    PlayerMotor* playerMotor = nullptr;
    uint32_t lastGameMinutes = 0;
    bool gameStarted = false;
    bool displayingExhaustedPopup = false;
    std::array<int32_t, socialGroupCount> reactionMods{};
    bool enemyAlertActive = false;
    uint32_t lastEnemyAlertTime = 0;
    bool isDerursStarEquipped = false;
    std::array<int16_t, 16> reputationLossPerCrime = ReputationLossPerCrime;
    Event<Crimes> onCrimeUpdate;
    Connection newGameConnection;
    Connection exhaustedConnection;
    Connection exitLocationConnection;
    Connection fastTravelConnection;
};

} // namespace km
