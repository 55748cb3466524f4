// The item catalogue's names, long names and item information texts.
#include "rules/items/ItemHelper.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/factory/SceneObjectHelper.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"

#include <fmt/format.h>

namespace km {

namespace {

constexpr int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

// A format text of the internal collection applied to its arguments; the
// arguments joined by spaces when the text is not a valid format.
template <typename... Args>
std::string FormatText(const std::string& key, const Args&... args)
{
    // The format comes from the text data and is known only at run time, so a bad one shows up as
    // an exception here and not as a build error.
    const std::string format = RulesText::Text(key);
    try
    {
        return fmt::format(fmt::runtime(format), args...);
    }
    catch (const fmt::format_error&)
    {
        // The space goes in only once something has been joined, so an empty leading argument
        // leaves no gap: "" and "Dagger" give "Dagger", "Iron" and "Dagger" give "Iron Dagger".
        std::string joined;
        ((joined += (joined.empty() ? "" : " ") + std::string(args)), ...);
        return joined;
    }
}

std::string Trimmed(const std::string& text)
{
    // A text of nothing but white space must leave early, because the length below needs a valid
    // first position. For " a b " the first hit is 1 and the last 3, so 3 characters are kept: "a
    // b".
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Looks at the first enchantment alone; a missing or empty list counts as no match.
bool FirstEnchantmentIs(const KorvanmereCoreItem& item, EnchantmentTypes type)
{
    const auto& magic = item.LegacyEnchantments();
    return magic && !magic->empty() && magic->front().type == type;
}

} // namespace

std::string ItemHelper::ResolveItemName(const KorvanmereCoreItem& item)
{
    const ItemTemplate& itemTemplate = item.ItemTemplate();
    const std::string name = TextManager::Instance()->GetLocalizedItemName(itemTemplate.index, itemTemplate.name);
    // An unidentified item shows just its localized template name, so neither an artifact's name
    // nor a book's title is given away before identification.
    if (!item.IsIdentified())
        return name;
    // Tested before the book group, so an artifact that is also a book keeps its own name and is
    // not looked up by message ID.
    if (item.IsArtifact())
        return item.shortName;
    if (item.ItemGroup() == ItemGroups::Books)
        return GetBookTitle(item.message, item.shortName);
    if (name.empty())
    {
        Log::Error(fmt::format("Item template index {0} has a null templateName", itemTemplate.index));
        return item.shortName;
    }
    // Works on a copy, so the stored shortName keeps its %it and can be resolved again, for
    // instance after the template's localized name changes.
    std::string result = item.shortName;
    RulesText::ReplaceAll(result, "%it", name);
    return result;
}

// Builds on ResolveItemName and then adds what the short form leaves out: region, material, letter
// text or trapped soul. Unidentified items and artifacts leave with the short name, so none of
// these details are added to them.
std::string ItemHelper::ResolveItemLongName(const KorvanmereCoreItem& item, bool differentiatePlantIngredients)
{
    std::string name = ResolveItemName(item);
    if (!item.IsIdentified() || item.IsArtifact())
        return name;

    const ItemGroups group = item.ItemGroup();
    const int32_t kind = item.TemplateIndex();
    // Relies on the enum order: only ingredients placed before Clover get a region, and the same
    // limit is applied to both plant groups.
    if (differentiatePlantIngredients &&
        (group == ItemGroups::PlantIngredients1 || group == ItemGroups::PlantIngredients2) &&
        kind < Kind(PlantIngredients1::Clover))
        return FormatText("ingredientFormatString", name,
                          RulesText::Text(group == ItemGroups::PlantIngredients1 ? "northern" : "southern"));

    // The provider may be null; the material is then an empty string and the name is still
    // formatted.
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    if (group == ItemGroups::Weapons && kind != Kind(Weapons::Arrow))
    {
        const std::string material =
            provider ? provider->GetWeaponMaterialName(static_cast<WeaponMaterialTypes>(item.NativeMaterialValue()))
                     : std::string();
        name = FormatText("longWeaponNameFormatString", material, name);
    }
    else if (group == ItemGroups::Armor && ArmorShouldShowMaterial(item))
    {
        const std::string material =
            provider ? provider->GetArmorMaterialName(static_cast<ArmorMaterialTypes>(item.NativeMaterialValue()))
                     : std::string();
        name = FormatText("longArmorNameFormatString", material, name);
    }

    // The potion name from the macro replaces everything built so far. The cast is there because
    // the macro call takes a non-const item, while this method promises a const one.
    if (item.IsPotion())
        return MacroHelper::GetValue("%po", const_cast<KorvanmereCoreItem*>(&item), nullptr);

    // A quest letter is named after the last non-empty token of its message, hence the reverse
    // walk. Without tokens, or with only empty ones, the item keeps the name built above.
    if (item.IsParchment() && item.IsQuestItem() && item.QuestItemSymbol() && RulesServices::QuestItemUsedMessage)
        if (const auto tokens = RulesServices::QuestItemUsedMessage(item.QuestUID(), *item.QuestItemSymbol()))
            for (auto token = tokens->rbegin(); token != tokens->rend(); ++token)
                if (!token->text.empty())
                    return RulesText::Text("letterPrefix") + Trimmed(token->text) + " ";

    // The enemy table is checked first, so a soul type it does not hold leaves the plain name. A
    // known one is appended in brackets, as in "name (enemy)".
    if (item.IsOfTemplate(ItemGroups::MiscItems, Kind(MiscItems::Soul_trap)) &&
        item.trappedSoulType != MobileTypes::None &&
        SceneObjectHelper::EnemyDict().contains(static_cast<int32_t>(item.trappedSoulType)))
        return name + fmt::format(" ({0})",
                                  TextManager::Instance()->GetLocalizedEnemyName(static_cast<int32_t>(item.trappedSoulType)));
    return name;
}

// Shared by the long name and the information text, so both agree on whether a piece shows its
// material. The setting matters only for helms and shields; other armor that is not an artifact
// shows it in every case.
bool ItemHelper::ArmorShouldShowMaterial(const KorvanmereCoreItem& item)
{
    if (item.IsArtifact())
        return false;
    if (!item.IsShield() && item.TemplateIndex() != Kind(Armor::Helm))
        return true;
    const int32_t material = item.NativeMaterialValue();
    // The settings widen step by step: a material value of 300 is hidden at 1 but shown at 2 and
    // 3, while 600 is shown at all three. Any other setting hides it.
    switch (KorvanmereCore::Settings().HelmAndShieldMaterialDisplay())
    {
    case 1: return material > 511;
    case 2: return material > 255;
    case 3: return true;
    default: return false;
    }
}

// Picks a text record by group first, then by kind or enchantment. A record the provider does not
// have becomes an empty token list, so callers get no error for it.
ItemHelper::Tokens ItemHelper::GetItemInfo(const KorvanmereCoreItem& item, ITextProvider& textProvider)
{
    const auto record = [&textProvider](int32_t id) { return textProvider.GetRSCTokens(id).value_or(Tokens{}); };
    const ItemGroups group = item.ItemGroup();
    const int32_t kind = item.TemplateIndex();
    switch (group)
    {
    case ItemGroups::Armor: return record(ArmorShouldShowMaterial(item) ? 1000 : 1014);
    case ItemGroups::Weapons:
        if (kind == Kind(Weapons::Arrow))
            return record(1011);
        return record(item.IsArtifact() ? 1012 : 1001);
    case ItemGroups::Books:
        return record(FirstEnchantmentIs(item, EnchantmentTypes::SpecialArtifactEffect) ? 1015 : 1009);
    case ItemGroups::Paintings:
        // The painting's own description comes with the item texts.
        return {};
    case ItemGroups::MiscItems:
        // Has to come before the kind tests: a recipe's text is built in code and not read from a
        // record.
        if (item.IsPotionRecipe())
            return GetPotionRecipeTokens();
        if (kind == Kind(MiscItems::House_Deed))
            return record(1073);
        if (kind == Kind(MiscItems::Soul_trap))
            return record(1004);
        if (kind == Kind(MiscItems::Letter_of_credit))
            return record(1007);
        return record(1003);
    default: break;
    }
    // Reached only by groups without a case above, since each of those cases returns.
    if (item.IsPotion())
        return record(1008);
    // One particular artifact effect, with parameter 9, shares the record used for Soul_trap;
    // everything else here gets the general one.
    const auto& magic = item.LegacyEnchantments();
    if (magic && !magic->empty() && magic->front().type == EnchantmentTypes::SpecialArtifactEffect &&
        magic->front().param == 9)
        return record(1004);
    return record(1003);
}

ItemHelper::Tokens ItemHelper::GetPotionRecipeTokens()
{
    return {TextFile::CreateTextToken(RulesText::Text("potionRecipeFor")),
            TextFile::CreateFormatToken(TextFile::Formatting::JustifyCenter),
            TextFile::CreateTextToken(RulesText::Text("potionRecipeWeight")),
            TextFile::CreateFormatToken(TextFile::Formatting::JustifyCenter)};
}

} // namespace km
