#pragma once

#include "classic_data/tables/ItemTemplate.h"
#include "engine/math/Vector3.h"
#include "rules/races/RaceTemplate.h"
#include "classic_data/text/TextFile.h"
#include "rules/records/EffectBundleSettings.h"
#include "rules/records/Diseases.h"
#include "rules/records/EffectTypes.h"
#include "rules/records/EnchantmentParam.h"
#include "scene/Symbol.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

class HookLedger;
class IGuild;
class ItemCollection;
class SaveTreeBaseRecord;
struct SpellRecordData;
enum class MobileTypes : int32_t;
class KorvanmereCoreItem;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class PlayerEntity;
class SceneObject;

// What the rules ask of the subsystems above them: magic (shields, item
// payloads, potion recipes, a racial form's attack sound), mods (their item
// templates and replacement books), the text library's localized books and
// the quests (global variables, the messages of quest letters). Each
// registers its part at start-up. With nothing registered: no shield holds,
// no item payload runs (damage passes unchanged), no potion recipe is known,
// no racial form has its own sound; only the built-in templates and books
// exist and every book's conditions allow it; no localized book exists; a
// quest variable never forbids a book and a quest letter has no sender.
// The player's seams (guilds, the town crowd and enemy motors, soul traps,
// concealment and racial forms, quests) answer, with nothing registered:
// no membership saves the player from death or deepens a breath, there is
// no crowd and guards have no motor, no soul is trapped, no concealment is
// broken, no racial form is worn, no quest starts and the global variables
// have empty names.
// The world's time asks, with nothing registered: no rumours are told or
// dropped, no loan falls due, no guild membership is imported, no guild
// gives a discount, the bank lends nothing, a rented room's interior keeps
// no cached state to drop, no random foe comes, no racial-override quest
// starts, and no classic spell converts (each is logged and skipped).
struct RulesServices
{
    // One townsperson of the current town's crowd, as the rules see it.
    struct Townsperson
    {
        // The person's walking object.
        SceneObject* object = nullptr;
        bool active = false;
        Vector3 position;
        Vector3 forward;
        bool isGuard = false;
        // The player has tried to pick the person's pocket.
        bool pickpocketByPlayerAttempted = false;
    };

    // An enemy's motor, as the rules use it.
    class IEnemyMotor
    {
    public:
        virtual ~IEnemyMotor() = default;
        virtual bool IsHostile() const = 0;
        // The enemy turns on the attacker (the player's behaviour for the player).
        virtual void MakeEnemyHostileToAttacker(KorvanmereEntityBehaviour* attacker) = 0;
        // Seconds before the enemy gives up a chase it cannot follow.
        virtual float GiveUpTimer() const = 0;
        virtual void SetGiveUpTimer(float seconds) = 0;
    };

    // The player's racial form, while one is worn.
    struct RacialOverride
    {
        std::optional<RaceTemplate> customRace;
        bool suppressCrime = false;
        // No townspeople are shown while the form holds.
        bool suppressPopulationSpawns = false;
        // The player's optional grunts (attacking, hurt) stay quiet.
        bool suppressOptionalCombatVoices = false;
    };

    // A potion recipe as items read it.
    struct PotionRecipe
    {
        int32_t Price = 0;
        // The world picture record of the potion.
        int32_t textureRecord = 0;
        // The name of its powers, and its ingredients' template indices in order.
        std::string DisplayName;
        std::vector<int32_t> IngredientTemplates;
    };

    // A localized book's header as the catalogue reads it.
    struct LocalizedBookInfo
    {
        std::string Title;
        bool IsUnique = false;
        // The quest global variable that must be set; empty for none.
        std::string WhenVarSet;
        std::string Author;
    };

    // A classic standard spell as an enemy's spellbook takes it.
    struct StandardSpell
    {
        std::string spellName;
        // None when the spell cannot be converted to spell settings.
        std::optional<EffectBundleSettings> bundle;
    };

    // What an attempt to trap a dying enemy's soul came to.
    enum class SoulTrapResult : int32_t
    {
        NoSoulTrap = 0,    // no live soul-trap effect on the enemy
        RollFailed = 1,
        Stored = 2,
        NoEmptyGem = 3,
    };

    // --- magic ---
    // The entity's live shield takes the damage first; answers the part it
    // lets through.
    static std::function<int32_t(KorvanmereEntity& entity, int32_t amount)> DamageShield;
    // Runs an item's enchantment payloads of the flags through the owner's
    // effect manager (with the owner's collection); answers the damage.
    static std::function<int32_t(KorvanmereEntity& owner, EnchantmentPayloadFlags flags, KorvanmereCoreItem& item,
                                 ItemCollection* sourceCollection, int32_t damageIn)>
        DoItemEnchantmentPayloads;
    // Runs a weapon's Strikes payloads through the attacker's effect manager
    // against the struck entity; answers the damage after them (never below 0).
    static std::function<int32_t(KorvanmereEntity& attacker, KorvanmereCoreItem& weapon, KorvanmereEntity& target,
                                 int32_t damageIn)>
        DoStrikePayloads;
    // The player's effect manager takes a classic save's disease with the
    // record's days of symptoms left and incubation state.
    static std::function<void(PlayerEntity& player, Diseases disease, int32_t daysOfSymptomsLeft,
                              bool incubationOver)>
        ImportClassicDisease;
    // Runs the Enchanted payload of the effect template of the key, when
    // the template has one, for the item being enchanted.
    static std::function<void(const std::string& effectKey, const EnchantmentParam& param, KorvanmereCoreItem& item)>
        RunEnchantedPayload;
    // The potion recipe of a key; none for an unknown key.
    static std::function<std::optional<PotionRecipe>(int32_t recipeKey)> GetPotionRecipe;
    // The keys of every registered potion recipe.
    static std::function<std::vector<int32_t>()> PotionRecipeKeys;
    // The recipe key of each classic potion recipe index.
    static std::function<std::vector<int32_t>()> ClassicRecipeKeys;
    // The classic standard spell of an id; none for an id the effects do not know.
    static std::function<std::optional<StandardSpell>(int32_t spellId)> GetStandardSpell;
    // Rolls the enemy's live soul-trap effect and stores the soul of the
    // enemy id in an empty soul gem of the player.
    static std::function<SoulTrapResult(KorvanmereEntity& enemy, int32_t enemyId)> TrapSoul;
    // The player's racial form's own attack sound; none for most players.
    static std::function<std::optional<SoundClips>()> RacialOverrideAttackSound;

    // --- mods ---
    // Merges the enabled mods' "ItemTemplates.json" into the templates: an
    // entry of an existing index is read over it, others are appended.
    static std::function<void(std::vector<ItemTemplate>& templates)> MergeItemTemplates;
    // The ids and titles of the replacement books (asked when the setting
    // AssetInjection is on); the catalogue's own table (id -> title) tells
    // the ids already in use when the mods' books are first registered.
    static std::function<std::vector<std::pair<int32_t, std::string>>(
        const std::unordered_map<int32_t, std::string>& bookTable)>
        FindAdditionalBooks;
    // The file name of a replacement book of the id; none when mods do not map it.
    static std::function<std::optional<std::string>(int32_t id)> ReplacementBookFileName;
    // Whether a book may be chosen at random (false for a unique mapped book).
    static std::function<bool(int32_t id)> BookMeetsConditions;
    // Forgets the world variants of the game in progress (the player's reset).
    static std::function<void()> ClearWorldVariants;

    // --- localized books (text) ---
    static std::function<std::optional<LocalizedBookInfo>(const std::string& fileName)> OpenLocalizedBook;
    static std::function<bool(const std::string& fileName)> LocalizedBookExists;

    // --- quests ---
    // Whether the quest global variable of that name is set; none when the
    // quests' table does not name it.
    static std::function<std::optional<bool>(const std::string& name)> QuestGlobalVarSet;
    // The text tokens of the used message of a quest's item resource; none
    // when the quest, the resource or its message is gone.
    static std::function<std::optional<std::vector<TextFile::Token>>(uint64_t questUID, const Symbol& symbol)>
        QuestItemUsedMessage;

    // --- guilds (social) ---
    // One of the player's memberships saves the player from death.
    static std::function<bool()> AvoidDeath;
    // The breath duration after every membership has adjusted it.
    static std::function<int32_t(int32_t duration)> DeepBreath;

    // --- the town crowd and enemies (creatures) ---
    // The current town's crowd in pool order; none while the town has no
    // population manager.
    static std::function<std::optional<std::vector<Townsperson>>()> TownCrowd;
    // The townsperson walking on an object; none for anything else.
    static std::function<std::optional<Townsperson>(SceneObject& object)> TownspersonOf;
    // Takes a townsperson out of the street.
    static std::function<void(SceneObject& person)> DeactivateTownsperson;
    // The motor of an enemy object; nullptr without one.
    static std::function<IEnemyMotor*(SceneObject& enemy)> EnemyMotorOf;
    // Shows a blood splash of the index at the position, when the object can bleed.
    static std::function<void(SceneObject& object, int32_t bloodIndex, const Vector3& position)> ShowBloodSplash;

    // --- soul traps, concealment and racial forms (magic) ---
    // Stores the soul in Derur's Star when empty, else (unless starOnly) in
    // the first empty soul gem; true when stored.
    static std::function<bool(int32_t soulType, bool derursStarOnly)> FillEmptyTrapItem;
    // Ends the entity's normal-power invisibility, chameleon and shadow effects.
    static std::function<void(KorvanmereEntityBehaviour& entityBehaviour)> BreakNormalPowerConcealmentEffects;
    // The player's racial form; none for most players.
    static std::function<std::optional<RacialOverride>()> PlayerRacialOverride;
    // The player is in werebeast form now; false with none.
    static std::function<bool()> IsPlayerTransformedLycanthrope;
    // The player's weapon hit an entity, its damage dealt: the racial form hears of it.
    static std::function<void(KorvanmereEntity& target)> RacialOverrideWeaponHit;

    // --- quests ---
    // Starts a quest by name on behalf of a faction; false when it did not
    // start (its script failed to read where the player stands).
    static std::function<bool(const std::string& questName, int32_t factionId)> StartQuest;
    // The name of a quest global variable (the quests' table row); none
    // when the table has no such row.
    static std::function<std::optional<std::string>(int32_t index)> GlobalVarName;

    // --- talk, guilds and the bank (social) ---
    // Drops the rumours that have expired.
    static std::function<void()> RefreshRumorMill;
    // Adds a rumour of the two factions (0 for none) in the region (-1 for
    // any) of the type, its text from the classic text record.
    static std::function<void(int32_t faction1, int32_t faction2, int32_t regionID, int32_t type, int32_t textId)>
        AddNonQuestRumor;
    // Settles the loans that fell due since that game minute.
    static std::function<void(uint32_t lastGameMinutes)> CheckOverdueLoans;
    // Builds memberships from classic guild records into the vampire list
    // (vampire true) or the normal one.
    static std::function<void(const std::vector<const SaveTreeBaseRecord*>& records, bool vampire)>
        ImportMembershipData;
    // The price after a member's discount at the guild.
    static std::function<int32_t(IGuild& guild, int32_t price)> ReducedRepairCost;
    static std::function<int32_t(IGuild& guild, int32_t price)> ReducedIdentifyCost;
    // The bank's largest loan per player level.
    static std::function<int32_t()> LoanMaxPerLevel;

    // --- the scene cache (save) ---
    // Drops the cached state of a scene kept as permanent.
    static std::function<void(const std::string& sceneName)> RemovePermanentScene;

    // --- random encounters (creatures) ---
    // A random foe of the player's surroundings (an underwater one when asked).
    static std::function<MobileTypes(bool chooseUnderWaterEnemy)> ChooseRandomEnemy;

    // --- racial forms and spells (magic) ---
    // Starts the quest of the player's racial form (the cure quest when asked).
    static std::function<void(bool isCureQuest)> StartRacialOverrideQuest;
    // The spell settings of a classic spell record (bundle type Spell);
    // none when it cannot be converted.
    static std::function<std::optional<EffectBundleSettings>(const SpellRecordData& spell)> ClassicSpellToBundle;

    // The registered motor, or nullptr.
    static IEnemyMotor* EnemyMotor(SceneObject& enemy);
    // The registered deactivation, else the walking object switched off.
    static void Deactivate(const Townsperson& person);
    // The registered form, or none.
    static std::optional<RacialOverride> RacialForm();

    // The damage after the shield; `amount` with none.
    static int32_t ShieldDamage(KorvanmereEntity& entity, int32_t amount);
    // The damage after the payloads; `damageIn` with none.
    static int32_t ItemPayloads(KorvanmereEntity& owner, EnchantmentPayloadFlags flags, KorvanmereCoreItem& item,
                                ItemCollection* sourceCollection, int32_t damageIn);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
