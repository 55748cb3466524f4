/*
 * Keeps the registry of effect templates, the standard spell table, the custom spell offers and
 * the clock that raises magic rounds. StartUp fills the spell table, registers the listed classes
 * and then lets subscribers add their own; each template is indexed by its key, its classic number
 * and its potion recipes. Lookups return pointers to shared templates, while InstantiateEffect
 * makes a separate instance for use. Awake ties the clock to new games, loads, journeys and prison
 * time, and OnDestroy must undo those ties. UpdateMagicRoundClock has to be called repeatedly, as
 * it turns elapsed game minutes into round events.
 */
#include "magic/EntityEffectBroker.h"

#include "engine/json/JsonText.h"
#include "player/transitions/EnterExitServices.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "classic_data/tables/SpellRecordJson.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "magic/EffectClassList.h"
#include "magic/effects/MageLight.h"
#include "world/streaming/StreamingWorldServices.h"
#include "magic/MagicServices.h"
#include "rules/items/ItemHelper.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace km {

namespace {

// One station in common is enough: an effect allowed at two stations is found by a query for
// either of them.
bool SharesStation(const BaseEntityEffect& effect, MagicCraftingStations stations)
{
    return HasAnyFlag(effect.Properties().AllowedCraftingStations, stations);
}

// Both ends count, so 0 and 4 pass while -1 and 5 are refused.
bool ValidClassicIndex(int32_t index) { return index >= 0 && index <= 4; }

// Reads one mod object onto `record`; false (with the reason logged) when it
// does not deserialize or names a target or element the classic tables lack.
bool ReadModSpell(const nlohmann::ordered_json& object, const MagicServices::ModTextAsset& asset,
                  SpellRecordData& record)
{
    // Works on a copy that starts from the record's present values. If reading throws halfway or
    // the indices are refused, the caller's record is unchanged.
    SpellRecordData read = record;
    try
    {
        from_json(object, read);
    }
    catch (const std::exception& error)
    {
        Log::Warning(fmt::format("Deserialization of {0} from {1} produced the following messages: {2}",
                                 EntityEffectBroker::spellRecordsAssetName, asset.modTitle, error.what()));
        return false;
    }
    // Checked after reading, so that a value the JSON changed and one kept from the existing
    // record go through the same test.
    if (!ValidClassicIndex(read.rangeType) || !ValidClassicIndex(read.element))
    {
        Log::Error(fmt::format("{0} from {1}: spell {2} refused: target index {3} or element index {4} is outside 0 "
                               "to 4.",
                               EntityEffectBroker::spellRecordsAssetName, asset.modTitle, read.index, read.rangeType,
                               read.element));
        return false;
    }
    // The only write to the caller's record, reached once everything has passed.
    record = std::move(read);
    return true;
}

// Merges the mods' "SpellRecords.json" into the list: an object whose
// "index" names a record already listed is read onto it, others are appended.
void MergeModSpells(std::vector<SpellRecordData>& spells)
{
    // The lookup is an optional hook; without one installed there are no mod records and the list
    // stays as it was read.
    if (!MagicServices::FindModTextAssets)
        return;
    // Assets are applied in the order the hook returns them. A later asset sees the records that
    // earlier ones changed or appended, so for the same index the last one applied wins.
    for (const MagicServices::ModTextAsset& asset :
         MagicServices::FindModTextAssets(EntityEffectBroker::spellRecordsAssetName))
    {
        nlohmann::ordered_json array;
        try
        {
            // A parse error costs only this asset; the loop goes on with the next.
            array = JsonText::ParseValue<nlohmann::ordered_json>(asset.text);
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Deserialization of {0} from {1} produced the following messages: {2}",
                                     EntityEffectBroker::spellRecordsAssetName, asset.modTitle, error.what()));
            continue;
        }
        // Valid JSON can still be a single object or a number, which would make the loop below
        // walk the wrong things.
        if (!array.is_array())
        {
            Log::Warning(fmt::format("Deserialization of {0} from {1} produced the following messages: {2}",
                                     EntityEffectBroker::spellRecordsAssetName, asset.modTitle,
                                     "the asset is not a list of spell records"));
            continue;
        }
        for (const nlohmann::ordered_json& object : array)
        {
            // An element that is not an object gets the end iterator, so it counts as having no
            // index and matches no record.
            const auto index = object.is_object() ? object.find("index") : object.end();
            std::vector<SpellRecordData>::iterator existing = spells.end();
            if (index != object.end() && index->is_number_integer())
                existing = std::find_if(spells.begin(), spells.end(), [&](const SpellRecordData& spell) {
                    // Compared as 64-bit, so an index such as 4294967301 is not narrowed to 5 and
                    // taken for spell 5.
                    return spell.index == index->get<int64_t>();
                });
            if (existing != spells.end())
            {
                // The result is ignored on purpose: a refused change leaves the old record in
                // place, and the object must not be appended as a second record with the same
                // index.
                ReadModSpell(object, asset, *existing);
                continue;
            }
            // New spells start from a default record, and a refused one is never added. Appending
            // can move the vector's storage, which is harmless because the matching record is
            // searched for afresh for each object.
            SpellRecordData added;
            if (ReadModSpell(object, asset, added))
                spells.push_back(std::move(added));
        }
    }
}

} // namespace

// --- events ---

Event<>& EntityEffectBroker::OnNewMagicRound()
{
    // One event for the whole process, created on first use, so subscribers can connect before any
    // broker exists.
    static Event<> event;
    return event;
}

Event<>& EntityEffectBroker::OnRegisterCustomEffects()
{
    static Event<> event;
    return event;
}

Event<>& EntityEffectBroker::OnEndSyntheticTimeIncrease()
{
    static Event<> event;
    return event;
}

// Disconnects the subscribers of the three static events. The broker's own subscriptions from
// Awake are on other classes' events and are not affected; OnDestroy ends those.
void EntityEffectBroker::ResetStatics()
{
    OnNewMagicRound().Clear();
    OnRegisterCustomEffects().Clear();
    OnEndSyntheticTimeIncrease().Clear();
}

void EntityEffectBroker::RaiseOnNewMagicRoundEvent() { OnNewMagicRound().Raise(); }

void EntityEffectBroker::RaiseOnRegisterCustomEffectsEvent() { OnRegisterCustomEffects().Raise(); }

void EntityEffectBroker::RaiseOnEndSyntheticTimeIncreaseEvent() { OnEndSyntheticTimeIncrease().Raise(); }

// --- lifecycle ---

void EntityEffectBroker::Awake()
{
    // The handlers capture this, so the broker must stay at its address and OnDestroy must run
    // before it goes away. All three ways into a game restart the clock, so that the jump in game
    // time is not counted as elapsed rounds.
    onNewGame = StartGameBehaviour::OnNewGame().Add([this] { InitMagicRoundTimer(); });
    onStartGame = StartGameBehaviour::OnStartGame().Add([this](StartGameBehaviour*) { InitMagicRoundTimer(); });
    onLoad = GameServices::OnLoad().Add([this] { InitMagicRoundTimer(); });
    // The time a journey skips is synthetic: effects catch up on it.
    onPostFastTravel = StreamingWorldServices::OnPostFastTravel().Add([this] { SetSyntheticTimeIncrease(true); });
    // So is the time served in prison.
    onEndPrisonTime = EnterExitServices::OnEndPrisonTime().Add([this] { SetSyntheticTimeIncrease(true); });
}

// Afterwards none of the events connected in Awake can call into this object.
void EntityEffectBroker::OnDestroy()
{
    onNewGame.Disconnect();
    onStartGame.Disconnect();
    onLoad.Disconnect();
    onPostFastTravel.Disconnect();
    onEndPrisonTime.Disconnect();
}

// Runs once per broker. The built-ins are registered before the custom effects event, so its
// handlers can look them up or replace them.
void EntityEffectBroker::StartUp()
{
    // The flag is set before the work starts, so a handler that calls StartUp again from within
    // the event returns at once instead of registering everything twice.
    if (std::exchange(startedUp, true))
        return;
    RebuildStandardSpells();
    templates.clear();
    order.clear();
    RegisterBuiltInTemplates();
    // Raised once the registry is filled, and before the log line below, so the counts there
    // include what the handlers added.
    RaiseOnRegisterCustomEffectsEvent();
    Log::Message(fmt::format("Magic: {0} effect templates, {1} standard spells, {2} potion recipes",
                             EffectTemplateCount(), standardSpells.size(), potionRecipeKeys.size()));
}

// Discards the current table, including changes made through StandardSpellRecord, and invalidates
// pointers obtained from it.
void EntityEffectBroker::RebuildStandardSpells()
{
    standardSpells.clear();
    // A missing or unreadable table leaves the list empty (the reader has
    // logged why); the mods' records still merge into it.
    std::vector<SpellRecordData> spells = KorvanmereSpellReader::ReadSpellsFile().value_or(std::vector<SpellRecordData>{});
    MergeModSpells(spells);
    // The first record with a given index wins: with two records of index 7, try_emplace leaves
    // the second out. That first record is also the one the mod merge finds and changes.
    for (SpellRecordData& spell : spells)
        standardSpells.try_emplace(spell.index, std::move(spell));
}

// Calls each factory once; the instance it makes becomes the template. Replacement is off, so the
// first class to claim a key keeps it.
void EntityEffectBroker::RegisterBuiltInTemplates()
{
    for (const EffectClassList::Factory& factory : EffectClassList::Classes())
    {
        std::shared_ptr<BaseEntityEffect> effect = factory();
        // These are passed over without a log entry. An empty key is tested here because
        // RegisterEffectTemplate would report it as an error.
        if (!effect || effect->Properties().Key.empty() || effect->Properties().DisableReflectiveEnumeration)
            continue;
        RegisterEffectTemplate(std::move(effect), false);
    }
    // The demonstration effect opts out of the class list: it is registered
    // by hand, each of its variants under its own key.
    if (EffectClassList::AreBuiltInsEnabled())
        RegisterEffectTemplate(BaseEntityEffect::Create<MageLight>(), false);
}

// --- registration ---

bool EntityEffectBroker::RegisterEffectTemplate(std::shared_ptr<BaseEntityEffect> effect, bool allowReplacement)
{
    // The key identifies a template in every index, so an effect without one could never be looked
    // up.
    if (!effect || effect->Properties().Key.empty())
    {
        Log::Error("RegisterEffect: Either template is null or has a null or empty key value.");
        return false;
    }
    const std::string key = effect->Properties().Key;
    if (templates.count(key))
    {
        if (!allowReplacement)
        {
            Log::Error(fmt::format(
                "RegisterEffect: Template key '{0}' already exists. Use allowReplacement=true to replace this effect.",
                key));
            return false;
        }
        // Only the template entry goes; its key stays in the order list, which lets the
        // replacement take the same position.
        templates.erase(key);
    }
    // An effect with several variants is not stored itself. For a VariantCount of 3, clones set to
    // variants 0, 1 and 2 are registered as three templates.
    if (effect->VariantCount() > 1)
    {
        for (int32_t i = 0; i < effect->VariantCount(); ++i)
        {
            // CloneEffect copies the settings but not the variant, so the variant has to be set
            // before AddTemplate reads the key.
            std::shared_ptr<BaseEntityEffect> variant = CloneEffect(*effect);
            variant->SetCurrentVariant(i);
            AddTemplate(variant, allowReplacement);
        }
    }
    else
        AddTemplate(effect, allowReplacement);
    return true;
}

// Every key in the order list must have an entry in templates, because the listing methods use
// templates.at, which throws for a missing key. Code that removes a template for good must remove
// its key from the order as well.
void EntityEffectBroker::AddTemplate(const std::shared_ptr<BaseEntityEffect>& effect, bool allowReplacement)
{
    const std::string& key = effect->Properties().Key;
    // A replaced template keeps its place in the registry order.
    if (templates.find(key) == templates.end() && std::find(order.begin(), order.end(), key) == order.end())
        order.push_back(key);
    templates[key] = effect;
    IndexPotionRecipes(effect, allowReplacement);
    MapClassicKey(*effect, allowReplacement);
}

void EntityEffectBroker::IndexPotionRecipes(const std::shared_ptr<BaseEntityEffect>& effect, bool allowReplacement)
{
    const int32_t count = GetEffectPotionRecipeCount(effect.get());
    if (count <= 0)
        return;
    Log::Message(fmt::format("Effect '{0}' has {1} potion recipes:", effect->Key(), count));
    for (int32_t i = 0; i < count; ++i)
    {
        const PotionRecipe* recipe = GetEffectPotionRecipe(effect.get(), i);
        if (!recipe)
            continue;
        // The hash is the recipe's identity here and in the lookups, so two recipes with equal
        // hashes count as the same recipe.
        const int32_t recipeKey = recipe->GetHashCode();
        const auto found = potionEffectTemplates.find(recipeKey);
        if (found == potionEffectTemplates.end() || allowReplacement)
        {
            // The key is listed only the first time it is seen, which keeps potionRecipeKeys free
            // of duplicates when a recipe is replaced.
            if (found == potionEffectTemplates.end())
                potionRecipeKeys.push_back(recipeKey);
            // The map shares ownership, so a template erased from templates stays alive while one
            // of its recipes still points to it.
            potionEffectTemplates[recipeKey] = effect;
            Log::Message(fmt::format("'{0}' recipe {1} [key={2}] ingredients: {3}", effect->Key(), i, recipeKey,
                                     recipe->ToString()));
        }
        else
            Log::Error(fmt::format("EnityEffectBroker: Already contains potion recipe key {0} for ingredients: {1}. "
                                   "Use allowReplacement=true to replace this recipe.",
                                   recipeKey, recipe->ToString()));
    }
}

void EntityEffectBroker::MapClassicKey(const BaseEntityEffect& effect, bool allowReplacement)
{
    const int32_t classicKey = effect.Properties().ClassicKey;
    // Zero means that the effect has no classic number, so it can be found by its string key only.
    if (classicKey == 0)
        return;
    // Frees the number first; otherwise a replacement would be reported below as a duplicate of
    // the template it replaces.
    if (allowReplacement)
        classicEffectMapping.erase(classicKey);
    // The family sits above the low 16 bits. Group 2, subgroup 3 gives 515 for Spells, and 515 >>
    // 16 is 0, so it is mapped; in the other family it is 66051, which shifts to 1 and is left
    // out.
    if (classicKey >> 16 != static_cast<int32_t>(BaseEntityEffect::ClassicEffectFamily::Spells))
        return;
    // The first effect keeps the number. The second is still registered and can be found by its
    // string key.
    if (classicEffectMapping.count(classicKey))
    {
        // The casts cut out single bytes: for 515 they give group 2 and subgroup 3.
        Log::Error(fmt::format("EntityEffectBroker: Detected duplicate classic effect key for {0} ({1}, {2})",
                               effect.Key(), static_cast<uint8_t>(classicKey >> 8),
                               static_cast<uint8_t>(classicKey)));
        return;
    }
    // Stores the string key, not a pointer, so a lookup by number goes through templates and finds
    // whichever template holds that key now.
    classicEffectMapping.emplace(classicKey, effect.Key());
}

void EntityEffectBroker::RegisterCustomSpellBundleOffer(const CustomSpellBundleOffer& offer)
{
    if (customSpellBundleOffers.count(offer.Key))
    {
        Log::Error(fmt::format("RegisterCustomSpellBundleOffer: Duplicate bundle key '{0}'", offer.Key));
        return;
    }
    customSpellBundleOffers.emplace(offer.Key, offer);
    // Remembers the order of registration, in which GetCustomSpellBundleOffers returns the offers.
    offerOrder.push_back(offer.Key);
}

// --- template lookup ---

BaseEntityEffect* EntityEffectBroker::GetEffectTemplate(const std::string& key) const
{
    // The registry keeps ownership. The pointer is good only while the template stays registered,
    // so don't hold it across a replacement.
    const auto found = templates.find(key);
    return found == templates.end() ? nullptr : found->second.get();
}

BaseEntityEffect* EntityEffectBroker::GetEffectTemplate(int32_t classicKey) const
{
    const auto found = classicEffectMapping.find(classicKey);
    // Null when the number is unmapped and also when the key it maps to has no template.
    return found == classicEffectMapping.end() ? nullptr : GetEffectTemplate(found->second);
}

std::vector<std::string> EntityEffectBroker::GetGroupNames(bool sortAlpha, MagicCraftingStations craftingStations) const
{
    std::vector<std::string> names;
    for (const std::string& key : order)
    {
        const BaseEntityEffect& effect = *templates.at(key);
        if (!SharesStation(effect, craftingStations))
            continue;
        std::string group = effect.GroupName();
        // Each group is listed once, at the place of its first matching template, unless sorting
        // is asked for.
        if (std::find(names.begin(), names.end(), group) == names.end())
            names.push_back(std::move(group));
    }
    if (sortAlpha)
        std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> EntityEffectBroker::GetSubGroupNames(const std::string& groupName, bool sortAlpha,
                                                              MagicCraftingStations craftingStations) const
{
    std::vector<std::string> names;
    // Yields one name per matching template, without removing duplicates. Unsorted, the names line
    // up index by index with what GetEffectTemplates returns for the same arguments; sorting
    // breaks that pairing.
    for (const BaseEntityEffect* effect : GetEffectTemplates(groupName, craftingStations))
        names.push_back(effect->SubGroupName());
    if (sortAlpha)
        std::sort(names.begin(), names.end());
    return names;
}

std::vector<BaseEntityEffect*> EntityEffectBroker::GetEffectTemplates(const std::string& groupName,
                                                                      MagicCraftingStations craftingStations) const
{
    std::vector<BaseEntityEffect*> found;
    for (const std::string& key : order)
    {
        BaseEntityEffect* effect = templates.at(key).get();
        if (effect->GroupName() == groupName && SharesStation(*effect, craftingStations))
            found.push_back(effect);
    }
    return found;
}

std::vector<BaseEntityEffect*> EntityEffectBroker::GetEnchantmentEffectTemplates(bool sortAlpha) const
{
    std::vector<BaseEntityEffect*> found;
    for (const std::string& key : order)
    {
        BaseEntityEffect* effect = templates.at(key).get();
        if (SharesStation(*effect, MagicCraftingStations::ItemMaker))
            found.push_back(effect);
    }
    // Sorts by group name alone. The stable sort keeps effects of one group in registration order.
    if (sortAlpha)
        std::stable_sort(found.begin(), found.end(), [](const BaseEntityEffect* a, const BaseEntityEffect* b) {
            return a->GroupName() < b->GroupName();
        });
    return found;
}

// --- instancing ---

std::unique_ptr<BaseEntityEffect> EntityEffectBroker::InstantiateEffect(const EffectEntry& effectEntry) const
{
    return InstantiateEffect(effectEntry.Key, effectEntry.Settings);
}

std::unique_ptr<BaseEntityEffect> EntityEffectBroker::InstantiateEffect(const std::string& key,
                                                                        const EffectSettings& settings) const
{
    const BaseEntityEffect* effectTemplate = GetEffectTemplate(key);
    // An unknown key gives null, so callers must check the result before using it.
    if (!effectTemplate)
        return nullptr;
    std::unique_ptr<BaseEntityEffect> effect = effectTemplate->NewInstance();
    effect->SetSettings(settings);
    // NewInstance gives a default instance of the class, so without this line a template for
    // variant 2 would produce an effect with the class's default variant.
    effect->SetCurrentVariant(effectTemplate->CurrentVariant());
    return effect;
}

// Carries over the class and the settings only. The variant, caster, rounds and enchantment
// parameter are those of a new instance.
std::unique_ptr<BaseEntityEffect> EntityEffectBroker::CloneEffect(const BaseEntityEffect& effect)
{
    std::unique_ptr<BaseEntityEffect> clone = effect.NewInstance();
    clone->SetSettings(effect.Settings());
    return clone;
}

// --- potion recipes ---

int32_t EntityEffectBroker::GetEffectPotionRecipeCount(const BaseEntityEffect* effect)
{
    // A null effect counts as having no recipes, and so does one not allowed at the potion maker,
    // even if its recipe list is filled.
    if (!effect || !HasAnyFlag(effect->Properties().AllowedCraftingStations, MagicCraftingStations::PotionMaker))
        return 0;
    return static_cast<int32_t>(effect->PotionProperties().Recipes.size());
}

const PotionRecipe* EntityEffectBroker::GetEffectPotionRecipe(const BaseEntityEffect* effect, int32_t variant)
{
    // This also covers a null effect: its count is 0, so every variant is out of range and effect
    // is not dereferenced below.
    if (variant < 0 || variant >= GetEffectPotionRecipeCount(effect))
        return nullptr;
    const PotionRecipe& recipe = effect->PotionProperties().Recipes[static_cast<size_t>(variant)];
    // An empty recipe is still included in the count, so callers that loop up to the count must
    // expect null entries. The pointer refers into the effect's own list.
    return recipe.HasRecipe() ? &recipe : nullptr;
}

BaseEntityEffect* EntityEffectBroker::GetPotionRecipeEffect(const PotionRecipe& recipe) const
{
    const auto found = potionEffectTemplates.find(recipe.GetHashCode());
    return found == potionEffectTemplates.end() ? nullptr : found->second.get();
}

const PotionRecipe* EntityEffectBroker::GetPotionRecipe(int32_t recipeKey) const
{
    const auto found = potionEffectTemplates.find(recipeKey);
    if (found == potionEffectTemplates.end())
        return nullptr;
    // The index leads to the effect, not the recipe, and an effect may have several, so the hashes
    // are compared again to pick the right one.
    for (const PotionRecipe& recipe : found->second->PotionProperties().Recipes)
        if (recipe.GetHashCode() == recipeKey)
            return &recipe;
    return nullptr;
}

void EntityEffectBroker::LogRecipeIngredientUsage() const
{
    // The ordered map makes the log run by ascending ingredient id. An ingredient used once in
    // each of two recipes is logged with a count of 2.
    std::map<int32_t, int32_t> usage;
    for (const int32_t key : potionRecipeKeys)
        if (const PotionRecipe* recipe = GetPotionRecipe(key))
            for (const PotionRecipe::Ingredient& ingredient : recipe->Ingredients)
                ++usage[ingredient.id];
    for (const auto& [id, count] : usage)
        Log::Message(fmt::format("{0} recipes use: {1}", count, KorvanmereCore::ItemHelper().GetItemTemplate(id).name));
}

// --- standard spells ---

bool EntityEffectBroker::GetClassicSpellRecord(int32_t id, SpellRecordData& spellOut) const
{
    const auto found = standardSpells.find(id);
    if (found == standardSpells.end())
    {
        // The output is overwritten on failure too, so nothing from an earlier lookup is left in
        // it.
        spellOut = SpellRecordData{};
        return false;
    }
    spellOut = found->second;
    return true;
}

// Gives access to the stored record itself, not a copy: what a caller changes is what later
// lookups return. The pointer is valid until the table is rebuilt.
SpellRecordData* EntityEffectBroker::StandardSpellRecord(int32_t id)
{
    const auto found = standardSpells.find(id);
    return found == standardSpells.end() ? nullptr : &found->second;
}

std::optional<std::string> EntityEffectBroker::GetStandardSpellName(int32_t id) const
{
    const auto found = standardSpells.find(id);
    // An absent value means that the id is unknown, which differs from a known spell with an empty
    // name.
    if (found == standardSpells.end())
        return std::nullopt;
    return found->second.spellName;
}

// --- custom spell offers ---

const EntityEffectBroker::CustomSpellBundleOffer& EntityEffectBroker::GetCustomSpellBundleOffer(
    const std::string& key) const
{
    const auto found = customSpellBundleOffers.find(key);
    // Unlike the template lookups, an unknown key throws here, because the method returns a
    // reference and has no null to give.
    if (found == customSpellBundleOffers.end())
        throw std::runtime_error(fmt::format("GetCustomSpellBundleOffers: Bundle key '{0}' not found", key));
    return found->second;
}

std::vector<EntityEffectBroker::CustomSpellBundleOffer> EntityEffectBroker::GetCustomSpellBundleOffers(
    CustomSpellBundleOfferUsage usage) const
{
    std::vector<CustomSpellBundleOffer> offers;
    for (const std::string& key : offerOrder)
    {
        const CustomSpellBundleOffer& offer = customSpellBundleOffers.at(key);
        // An offer must carry all the requested usages: asking for two at once leaves out an offer
        // that has only one of them.
        if (HasAllFlags(offer.Usage, usage))
            offers.push_back(offer);
    }
    return offers;
}

std::vector<EffectBundleSettings> EntityEffectBroker::GetCustomSpellBundles(CustomSpellBundleOfferUsage usage) const
{
    std::vector<EffectBundleSettings> bundles;
    for (const CustomSpellBundleOffer& offer : GetCustomSpellBundleOffers(usage))
        bundles.push_back(offer.BundleSetttings);
    return bundles;
}

// --- magic round clock ---

uint32_t EntityEffectBroker::CurrentClassicMinute() const
{
    // Needs the game's core instance to exist, since the pointer is used unchecked.
    return KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
}

// Makes the present minute the new starting point. Minutes not yet turned into rounds are dropped,
// and the round count starts over.
void EntityEffectBroker::InitMagicRoundTimer()
{
    lastGameMinute = CurrentClassicMinute();
    magicRoundsSinceStartup = 0;
}

// Raises one round for each classic minute since the last counted one, up to maxCatchupRounds, and
// then announces the end of a synthetic time increase if one is pending.
void EntityEffectBroker::UpdateMagicRoundClock()
{
    // A last minute of 0 means that the timer has not been started. Leaving here, also during a
    // load, keeps a pending synthetic time flag for a later call.
    if (lastGameMinute == 0 || (GameServices::LoadInProgress && GameServices::LoadInProgress()))
        return;
    const uint32_t now = CurrentClassicMinute();
    // Signed 64-bit arithmetic lets the clock run backwards: from 160 to 100 gives -60 and no
    // rounds, where unsigned subtraction would wrap to over four billion.
    const int64_t passed = static_cast<int64_t>(now) - static_cast<int64_t>(lastGameMinute);
    const int64_t rounds = std::min<int64_t>(passed, maxCatchupRounds);
    if (rounds > 0)
    {
        for (int64_t i = 0; i < rounds; ++i)
        {
            RaiseOnNewMagicRoundEvent();
            // Counted after the event, so handlers see the number of rounds completed before the
            // current one.
            ++magicRoundsSinceStartup;
        }
        // Jumps straight to the present, so minutes beyond the catch-up limit are dropped, not
        // carried into the next call. If the clock went back, the old value stays and rounds
        // resume once it is passed or the timer is restarted.
        lastGameMinute = now;
    }
    // Comes after the loop, so handlers run when the catch-up rounds are done, and it fires even
    // if no round was due. The flag is cleared before the event, so a handler that sets it again
    // is heard on the next call.
    if (std::exchange(syntheticTimeIncrease, false))
        RaiseOnEndSyntheticTimeIncreaseEvent();
}

} // namespace km
