/*
 * Holds the replaceable calls through which the rules reach other subsystems: static std::function
 * slots that start empty and are filled from outside. A handful of wrappers test their slot first
 * and give a neutral answer when it is empty; a caller that invokes a slot directly must make that
 * test itself, because calling an empty std::function throws std::bad_function_call. The slots are
 * shared by the whole process and have no lock here. Definitions, ledger listing and reset are
 * separate hand-kept lists, so a new hook has to be added to all three as well as to the header.
 */
#include "rules/RulesServices.h"

#include "classic_data/tables/MobileTypes.h"
#include "engine/scene/SceneObject.h"
#include "utility/HookLedger.h"

namespace km {

// Hooks should be filled from code that runs after static initialisation. The order of
// initialisers across source files is unspecified, so an assignment made by another file's static
// object could come before this slot is constructed.
std::function<int32_t(KorvanmereEntity&, int32_t)> RulesServices::DamageShield;
std::function<int32_t(KorvanmereEntity&, EnchantmentPayloadFlags, KorvanmereCoreItem&, ItemCollection*, int32_t)>
    RulesServices::DoItemEnchantmentPayloads;
std::function<int32_t(KorvanmereEntity&, KorvanmereCoreItem&, KorvanmereEntity&, int32_t)>
    RulesServices::DoStrikePayloads;
std::function<void(PlayerEntity&, Diseases, int32_t, bool)> RulesServices::ImportClassicDisease;
std::function<void(const std::string&, const EnchantmentParam&, KorvanmereCoreItem&)>
    RulesServices::RunEnchantedPayload;
// Nested types need the RulesServices:: prefix here because class scope begins only after the
// declared name, while the template arguments stand before it.
std::function<std::optional<RulesServices::PotionRecipe>(int32_t)> RulesServices::GetPotionRecipe;
std::function<std::vector<int32_t>()> RulesServices::PotionRecipeKeys;
// Failure has two levels: an empty outer optional means no such spell, while a spell with an empty
// bundle exists but has no usable settings. Callers have to test both.
std::function<std::optional<RulesServices::StandardSpell>(int32_t)> RulesServices::GetStandardSpell;
std::function<RulesServices::SoulTrapResult(KorvanmereEntity&, int32_t)> RulesServices::TrapSoul;
std::function<std::vector<int32_t>()> RulesServices::ClassicRecipeKeys;
std::function<std::optional<SoundClips>()> RulesServices::RacialOverrideAttackSound;
// The vector is edited in place. Appending may reallocate it, so pointers or references to
// templates taken before the call must not be used after it.
std::function<void(std::vector<ItemTemplate>&)> RulesServices::MergeItemTemplates;
std::function<std::vector<std::pair<int32_t, std::string>>(const std::unordered_map<int32_t, std::string>&)>
    RulesServices::FindAdditionalBooks;
std::function<std::optional<std::string>(int32_t)> RulesServices::ReplacementBookFileName;
std::function<bool(int32_t)> RulesServices::BookMeetsConditions;
std::function<void()> RulesServices::ClearWorldVariants;
std::function<std::optional<RulesServices::LocalizedBookInfo>(const std::string&)> RulesServices::OpenLocalizedBook;
std::function<bool(const std::string&)> RulesServices::LocalizedBookExists;
// There are three answers, and testing the optional alone confuses two of them: a variable that is
// known but unset comes back as an optional holding false, which itself tests true.
std::function<std::optional<bool>(const std::string&)> RulesServices::QuestGlobalVarSet;
std::function<std::optional<std::vector<TextFile::Token>>(uint64_t, const Symbol&)>
    RulesServices::QuestItemUsedMessage;

std::function<bool()> RulesServices::AvoidDeath;
std::function<int32_t(int32_t)> RulesServices::DeepBreath;
// An absent crowd and an empty vector are different answers. The entries are copies, so their
// position and active flag describe the moment of the call, while the object pointer still refers
// to the live scene object.
std::function<std::optional<std::vector<RulesServices::Townsperson>>()> RulesServices::TownCrowd;
std::function<std::optional<RulesServices::Townsperson>(SceneObject&)> RulesServices::TownspersonOf;
std::function<void(SceneObject&)> RulesServices::DeactivateTownsperson;
std::function<RulesServices::IEnemyMotor*(SceneObject&)> RulesServices::EnemyMotorOf;
std::function<void(SceneObject&, int32_t, const Vector3&)> RulesServices::ShowBloodSplash;
std::function<bool(int32_t, bool)> RulesServices::FillEmptyTrapItem;
std::function<void(KorvanmereEntityBehaviour&)> RulesServices::BreakNormalPowerConcealmentEffects;
std::function<std::optional<RulesServices::RacialOverride>()> RulesServices::PlayerRacialOverride;
std::function<bool()> RulesServices::IsPlayerTransformedLycanthrope;
std::function<void(KorvanmereEntity&)> RulesServices::RacialOverrideWeaponHit;
std::function<bool(const std::string&, int32_t)> RulesServices::StartQuest;
std::function<std::optional<std::string>(int32_t)> RulesServices::GlobalVarName;
std::function<void()> RulesServices::RefreshRumorMill;
// Five integers of one type stand in a row, so the compiler cannot catch a swap: first faction,
// second faction, region, type, text record.
std::function<void(int32_t, int32_t, int32_t, int32_t, int32_t)> RulesServices::AddNonQuestRumor;
std::function<void(uint32_t)> RulesServices::CheckOverdueLoans;
std::function<void(const std::vector<const SaveTreeBaseRecord*>&, bool)> RulesServices::ImportMembershipData;
// This slot and the identify one below share a signature, so registering them the wrong way round
// would still compile.
std::function<int32_t(IGuild&, int32_t)> RulesServices::ReducedRepairCost;
std::function<int32_t(IGuild&, int32_t)> RulesServices::ReducedIdentifyCost;
std::function<int32_t()> RulesServices::LoanMaxPerLevel;
std::function<void(const std::string&)> RulesServices::RemovePermanentScene;
std::function<MobileTypes(bool)> RulesServices::ChooseRandomEnemy;
std::function<void(bool)> RulesServices::StartRacialOverrideQuest;
std::function<std::optional<EffectBundleSettings>(const SpellRecordData&)> RulesServices::ClassicSpellToBundle;

// A null result covers both an empty hook and an object for which the hook finds no motor, so
// callers check the pointer before using it.
RulesServices::IEnemyMotor* RulesServices::EnemyMotor(SceneObject& enemy)
{
    return EnemyMotorOf ? EnemyMotorOf(enemy) : nullptr;
}

// Works on the scene object behind the snapshot. The Townsperson passed in is const and its active
// field keeps its old value, so read the crowd again to see the change.
void RulesServices::Deactivate(const Townsperson& person)
{
    // The object pointer defaults to null, and both branches below dereference it.
    if (!person.object)
        return;
    // A registered hook takes over completely: SetActive is not called in addition, so the hook
    // itself must take the person off the street.
    if (DeactivateTownsperson)
        DeactivateTownsperson(*person.object);
    else
        person.object->SetActive(false);
}

std::optional<RulesServices::RacialOverride> RulesServices::RacialForm()
{
    // The hook is asked anew on each call and the form is returned by value; changing the result
    // does not alter the player's form. Test the optional before reading flags such as
    // suppressCrime.
    return PlayerRacialOverride ? PlayerRacialOverride() : std::nullopt;
}

int32_t RulesServices::ShieldDamage(KorvanmereEntity& entity, int32_t amount)
{
    // The hook returns what remains, not what was absorbed. If 12 damage meets a shield that takes
    // 5, the hook answers 7; with no hook the full 12 comes back. The result is not clamped here.
    return DamageShield ? DamageShield(entity, amount) : amount;
}

int32_t RulesServices::ItemPayloads(KorvanmereEntity& owner, EnchantmentPayloadFlags flags, KorvanmereCoreItem& item,
                                    ItemCollection* sourceCollection, int32_t damageIn)
{
    // The returned number replaces the damage and is not added to it: for 10 in, a payload adding
    // 3 must answer 13. The collection pointer is handed on untested, so a null reaches the hook
    // as null.
    return DoItemEnchantmentPayloads ? DoItemEnchantmentPayloads(owner, flags, item, sourceCollection, damageIn)
                                     : damageIn;
}

void RulesServices::ListHooks(HookLedger& ledger)
{
    // Names are plain strings, so renaming a hook leaves its old name in the ledger unless the
    // string is changed too. No hook is invoked by this function itself.
    ledger.Add("DamageShield", DamageShield);
    ledger.Add("DoItemEnchantmentPayloads", DoItemEnchantmentPayloads);
    ledger.Add("DoStrikePayloads", DoStrikePayloads);
    ledger.Add("ImportClassicDisease", ImportClassicDisease);
    ledger.Add("RunEnchantedPayload", RunEnchantedPayload);
    ledger.Add("GetPotionRecipe", GetPotionRecipe);
    ledger.Add("PotionRecipeKeys", PotionRecipeKeys);
    ledger.Add("GetStandardSpell", GetStandardSpell);
    ledger.Add("TrapSoul", TrapSoul);
    ledger.Add("ClassicRecipeKeys", ClassicRecipeKeys);
    ledger.Add("RacialOverrideAttackSound", RacialOverrideAttackSound);
    ledger.Add("MergeItemTemplates", MergeItemTemplates);
    ledger.Add("FindAdditionalBooks", FindAdditionalBooks);
    ledger.Add("ReplacementBookFileName", ReplacementBookFileName);
    ledger.Add("BookMeetsConditions", BookMeetsConditions);
    ledger.Add("ClearWorldVariants", ClearWorldVariants);
    ledger.Add("OpenLocalizedBook", OpenLocalizedBook);
    ledger.Add("LocalizedBookExists", LocalizedBookExists);
    ledger.Add("QuestGlobalVarSet", QuestGlobalVarSet);
    ledger.Add("QuestItemUsedMessage", QuestItemUsedMessage);
    ledger.Add("AvoidDeath", AvoidDeath);
    ledger.Add("DeepBreath", DeepBreath);
    ledger.Add("TownCrowd", TownCrowd);
    ledger.Add("TownspersonOf", TownspersonOf);
    ledger.Add("DeactivateTownsperson", DeactivateTownsperson);
    ledger.Add("EnemyMotorOf", EnemyMotorOf);
    ledger.Add("ShowBloodSplash", ShowBloodSplash);
    ledger.Add("FillEmptyTrapItem", FillEmptyTrapItem);
    ledger.Add("BreakNormalPowerConcealmentEffects", BreakNormalPowerConcealmentEffects);
    ledger.Add("PlayerRacialOverride", PlayerRacialOverride);
    ledger.Add("IsPlayerTransformedLycanthrope", IsPlayerTransformedLycanthrope);
    ledger.Add("RacialOverrideWeaponHit", RacialOverrideWeaponHit);
    ledger.Add("StartQuest", StartQuest);
    ledger.Add("GlobalVarName", GlobalVarName);
    ledger.Add("RefreshRumorMill", RefreshRumorMill);
    ledger.Add("AddNonQuestRumor", AddNonQuestRumor);
    ledger.Add("CheckOverdueLoans", CheckOverdueLoans);
    ledger.Add("ImportMembershipData", ImportMembershipData);
    ledger.Add("ReducedRepairCost", ReducedRepairCost);
    ledger.Add("ReducedIdentifyCost", ReducedIdentifyCost);
    ledger.Add("LoanMaxPerLevel", LoanMaxPerLevel);
    ledger.Add("RemovePermanentScene", RemovePermanentScene);
    ledger.Add("ChooseRandomEnemy", ChooseRandomEnemy);
    ledger.Add("StartRacialOverrideQuest", StartRacialOverrideQuest);
    ledger.Add("ClassicSpellToBundle", ClassicSpellToBundle);
}

void RulesServices::Reset()
{
    // Assigning {} empties the slot and destroys the stored callable with its captures. Do not
    // call Reset from inside a hook, since that would destroy the callable while it is running.
    // Afterwards the wrappers fall back to their neutral answers until the hooks are registered
    // again.
    DamageShield = {};
    DoItemEnchantmentPayloads = {};
    DoStrikePayloads = {};
    ImportClassicDisease = {};
    RunEnchantedPayload = {};
    GetPotionRecipe = {};
    PotionRecipeKeys = {};
    GetStandardSpell = {};
    TrapSoul = {};
    ClassicRecipeKeys = {};
    RacialOverrideAttackSound = {};
    MergeItemTemplates = {};
    FindAdditionalBooks = {};
    ReplacementBookFileName = {};
    BookMeetsConditions = {};
    ClearWorldVariants = {};
    OpenLocalizedBook = {};
    LocalizedBookExists = {};
    QuestGlobalVarSet = {};
    QuestItemUsedMessage = {};
    AvoidDeath = {};
    DeepBreath = {};
    TownCrowd = {};
    TownspersonOf = {};
    DeactivateTownsperson = {};
    EnemyMotorOf = {};
    ShowBloodSplash = {};
    FillEmptyTrapItem = {};
    BreakNormalPowerConcealmentEffects = {};
    PlayerRacialOverride = {};
    IsPlayerTransformedLycanthrope = {};
    RacialOverrideWeaponHit = {};
    StartQuest = {};
    GlobalVarName = {};
    RefreshRumorMill = {};
    AddNonQuestRumor = {};
    CheckOverdueLoans = {};
    ImportMembershipData = {};
    ReducedRepairCost = {};
    ReducedIdentifyCost = {};
    LoanMaxPerLevel = {};
    RemovePermanentScene = {};
    ChooseRandomEnemy = {};
    StartRacialOverrideQuest = {};
    ClassicSpellToBundle = {};
}

} // namespace km
