/*
 * Connects the magic system to the rest of the game by filling the service hooks that other
 * systems call. Hooks that need the broker look it up at each call, so they can be installed
 * before it exists and answer with an empty result, null or false while there is none. The spell
 * hooks share one conversion from classic records to bundle settings, and the broker's magic
 * rounds are passed on to two further listeners.
 */
#include "magic/MagicRegistration.h"

#include "core/console/DefaultCommands.h"
#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/console/MagicConsoleCommands.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/actions/ActionServices.h"
#include "text/TextServices.h"
#include "ui/hud/HUDServices.h"

namespace km {

namespace {

// The standard spell converted to spell settings; none when it is unknown
// or none of its effects has a template. The held record keeps the
// conversion's classic fixes.
std::optional<EffectBundleSettings> StandardSpellBundle(EntityEffectBroker& broker, SpellRecordData& spell)
{
    EffectBundleSettings bundle;
    // The conversion may write its fixes into the record, which is why the record is taken by a
    // reference that can be changed.
    if (!broker.ClassicSpellRecordDataToEffectBundleSettings(spell, BundleTypes::Spell, bundle))
        return std::nullopt;
    return bundle;
}

void RegisterSpells()
{
    TextServices::GetStandardSpellName = [](int32_t id) -> std::optional<std::string> {
        const EntityEffectBroker* broker = MagicRegistration::Broker();
        return broker ? broker->GetStandardSpellName(id) : std::nullopt;
    };
    RulesServices::GetStandardSpell = [](int32_t id) -> std::optional<RulesServices::StandardSpell> {
        EntityEffectBroker* broker = MagicRegistration::Broker();
        SpellRecordData* spell = broker ? broker->StandardSpellRecord(id) : nullptr;
        if (!spell)
            return std::nullopt;
        // The name is returned even when the conversion fails, so a caller can tell a known spell
        // without a usable bundle from an unknown one.
        return RulesServices::StandardSpell{spell->spellName, StandardSpellBundle(*broker, *spell)};
    };
    // A classic save's spellbook converts its records as the standard spells do.
    RulesServices::ClassicSpellToBundle = [](const SpellRecordData& data) -> std::optional<EffectBundleSettings> {
        EntityEffectBroker* broker = MagicRegistration::Broker();
        if (!broker)
            return std::nullopt;
        // The caller's record is read-only and the conversion needs one it can change, so the
        // fixes land in this copy.
        SpellRecordData spell = data;
        return StandardSpellBundle(*broker, spell);
    };
    ActionServices::GetSpellTrapSettings = [](int32_t spellId, SpellTrapSettings& settings) {
        EntityEffectBroker* broker = MagicRegistration::Broker();
        SpellRecordData* spell = broker ? broker->StandardSpellRecord(spellId) : nullptr;
        const std::optional<EffectBundleSettings> bundle = spell ? StandardSpellBundle(*broker, *spell) : std::nullopt;
        // On failure the caller's settings are left untouched, so they mean something only when
        // the answer is true.
        if (!bundle)
            return false;
        // The target is cast by number, so the two enums must keep matching values. Renumbering
        // one of them would change a trap's target without a compile error.
        settings.TargetType = static_cast<SpellTrapSettings::TargetTypes>(bundle->TargetType);
        settings.ElementType = static_cast<int32_t>(bundle->ElementType);
        return true;
    };
    // Tells its two failures apart: the identifier is not among the standard spells, or the spell
    // is there but gave no bundle. Nothing is added in either case.
    StartServices::AddStartingSpell = [](int32_t classicSpellId) {
        EntityEffectBroker* broker = MagicRegistration::Broker();
        SpellRecordData* spell = broker ? broker->StandardSpellRecord(classicSpellId) : nullptr;
        if (!spell)
            return StartServices::SpellResult::NotInStandardSpells;
        const std::optional<EffectBundleSettings> bundle = StandardSpellBundle(*broker, *spell);
        if (!bundle)
            return StartServices::SpellResult::BundleFailed;
        // This needs a running game manager with a player entity, so the hook is for use once the
        // player exists.
        GameManager::Instance()->PlayerEntity()->AddSpell(*bundle);
        return StartServices::SpellResult::Added;
    };
}

void RegisterTemplatesAndRecipes()
{
    CombatServices::GetEffectTemplate = [](const std::string& key) -> IEntityEffect* {
        const EntityEffectBroker* broker = MagicRegistration::Broker();
        return broker ? broker->GetEffectTemplate(key) : nullptr;
    };
    // Hands out a plain copy of the recipe, so the rules code needs no knowledge of the magic
    // classes. An unknown key gives no value, not an empty recipe.
    RulesServices::GetPotionRecipe = [](int32_t recipeKey) -> std::optional<RulesServices::PotionRecipe> {
        const EntityEffectBroker* broker = MagicRegistration::Broker();
        const PotionRecipe* recipe = broker ? broker->GetPotionRecipe(recipeKey) : nullptr;
        if (!recipe)
            return std::nullopt;
        RulesServices::PotionRecipe view;
        view.Price = recipe->Price;
        view.textureRecord = recipe->TextureRecord;
        view.DisplayName = recipe->DisplayName();
        // Only the ingredients' identifiers are passed on, in the recipe's order.
        for (const PotionRecipe::Ingredient& ingredient : recipe->Ingredients)
            view.IngredientTemplates.push_back(ingredient.id);
        return view;
    };
    RulesServices::PotionRecipeKeys = [] {
        const EntityEffectBroker* broker = MagicRegistration::Broker();
        return broker ? broker->GetPotionRecipeKeys() : std::vector<int32_t>{};
    };
    // Needs no broker, since the classic keys are a fixed list of the recipe class.
    RulesServices::ClassicRecipeKeys = [] {
        return std::vector<int32_t>(PotionRecipe::classicRecipeKeys.begin(), PotionRecipe::classicRecipeKeys.end());
    };
}

void RegisterMagicRound()
{
    // The player's enter/exit component and the HUD's spell icons hear the
    // broker's magic rounds (one forwarder, however often the game registers).
    static Connection forwarder;
    // The connection is static, so it outlives this call, and registering again assigns over it.
    forwarder = EntityEffectBroker::OnNewMagicRound().Add([] {
        EnterExitServices::OnNewMagicRound().Raise();
        HUDServices::OnNewMagicRound().Raise();
    });
}

} // namespace

// Run this before other systems call the hooks. The spell, recipe and round steps only store
// functions and a connection, so they don't need a broker yet.
void MagicRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&MagicConsoleCommands::Register);
    RegisterSpells();
    RegisterTemplatesAndRecipes();
    RegisterMagicRound();
    RegisterEffectManagers();
    RegisterAfflictions();
    RegisterSaveAndRulesSeams();
    RegisterWorldSpells();
    RegisterUtilityEffects();
    RegisterDoorsAndTeleport();
    RegisterEnchantments();
    RegisterArtifacts();
    RegisterCurses();
}

// Creates a new object at each call without looking for an existing broker, so call it once per
// scene.
EntityEffectBroker* MagicRegistration::AddBroker()
{
    return SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>();
}

// Searches the scene each time and keeps no pointer, so a broker that was replaced is picked up at
// the next call. Callers must expect null.
EntityEffectBroker* MagicRegistration::Broker() { return SceneObject::FindObjectOfType<EntityEffectBroker>(); }

} // namespace km
