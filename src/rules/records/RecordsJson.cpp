/*
 * Turns spell, enchantment and quest symbol records into ordered JSON and back, through to_json
 * and from_json overloads that nlohmann finds by argument-dependent lookup. A writer replaces the
 * target with a new object whose members keep their insertion order, and nested records are
 * converted by their own overloads. A reader first requires an object, then fills the given record
 * in place. Apart from the effect settings, which share one table, member names are spelled out in
 * both directions, so a member added to a writer must be added to its reader too.
 */
#include "rules/records/RecordsJson.h"

#include "rules/records/JsonFields.h"

namespace km {

namespace {

using Json = nlohmann::ordered_json;
using JsonFields::Read;
using JsonFields::Write;

// The eleven numbers of effect settings, in declaration order.
constexpr std::pair<const char*, int32_t EffectSettings::*> kSettingsFields[] = {
    {"DurationBase", &EffectSettings::DurationBase},
    {"DurationPlus", &EffectSettings::DurationPlus},
    {"DurationPerLevel", &EffectSettings::DurationPerLevel},
    {"ChanceBase", &EffectSettings::ChanceBase},
    {"ChancePlus", &EffectSettings::ChancePlus},
    {"ChancePerLevel", &EffectSettings::ChancePerLevel},
    {"MagnitudeBaseMin", &EffectSettings::MagnitudeBaseMin},
    {"MagnitudeBaseMax", &EffectSettings::MagnitudeBaseMax},
    {"MagnitudePlusMin", &EffectSettings::MagnitudePlusMin},
    {"MagnitudePlusMax", &EffectSettings::MagnitudePlusMax},
    {"MagnitudePerLevel", &EffectSettings::MagnitudePerLevel},
};

} // namespace

// Walks kSettingsFields and reaches each number through its pointer to member. from_json walks the
// same table, so a new row there extends both directions and the two cannot drift apart in name or
// order.
void to_json(Json& json, const EffectSettings& settings)
{
    // Starting from an empty object drops whatever the target held, so the output order is the
    // table's order alone.
    json = Json::object();
    for (const auto& [name, field] : kSettingsFields)
        json[name] = settings.*field;
}

void from_json(const Json& json, EffectSettings& settings)
{
    JsonFields::RequireObject(json, "effect settings");
    // The table gives both the JSON name and the field to fill: the row "ChancePlus" reads json's
    // "ChancePlus" into settings.ChancePlus.
    for (const auto& [name, field] : kSettingsFields)
        Read(json, name, settings.*field);
}

void to_json(Json& json, const EnchantmentParam& param)
{
    // nlohmann takes a braced list as an object when its items are all pairs that begin with a
    // string; an item of another shape would turn the whole value into an array.
    json = Json{{"ClassicParam", param.ClassicParam}, {"CustomParam", param.CustomParam}};
}

void from_json(const Json& json, EnchantmentParam& param)
{
    JsonFields::RequireObject(json, "an enchantment parameter");
    Read(json, "ClassicParam", param.ClassicParam);
    Read(json, "CustomParam", param.CustomParam);
}

void to_json(Json& json, const EffectEntry& entry)
{
    // Settings is converted by the EffectSettings overload above, while EnchantmentParam goes
    // through the Write helper; from_json has the matching Read call for both.
    json = Json{{"Key", entry.Key}, {"Settings", entry.Settings}, {"EnchantmentParam", Write(entry.EnchantmentParam)}};
}

void from_json(const Json& json, EffectEntry& entry)
{
    JsonFields::RequireObject(json, "an effect entry");
    Read(json, "Key", entry.Key);
    Read(json, "Settings", entry.Settings);
    Read(json, "EnchantmentParam", entry.EnchantmentParam);
}

void to_json(Json& json, const LegacyEffectEntry& entry)
{
    // Identifies the effect by Group and SubGroup where EffectEntry uses a Key; the settings part
    // has the same form in both.
    json = Json{{"Group", entry.Group}, {"SubGroup", entry.SubGroup}, {"Settings", entry.Settings}};
}

void from_json(const Json& json, LegacyEffectEntry& entry)
{
    JsonFields::RequireObject(json, "a legacy effect entry");
    Read(json, "Group", entry.Group);
    Read(json, "SubGroup", entry.SubGroup);
    Read(json, "Settings", entry.Settings);
}

void to_json(Json& json, const SpellIcon& icon)
{
    // These names are lower case, unlike those of the other spell records. JSON names are
    // case-sensitive, so the reader must use the same spelling.
    json = Json{{"key", icon.key}, {"index", icon.index}};
}

void from_json(const Json& json, SpellIcon& icon)
{
    JsonFields::RequireObject(json, "a spell icon");
    Read(json, "key", icon.key);
    Read(json, "index", icon.index);
}

// Fills the object one assignment at a time. ordered_json keeps that sequence, so moving a line
// moves the member in the output, while the reader looks members up by name and does not depend on
// it.
void to_json(Json& json, const EffectBundleSettings& bundle)
{
    json = Json::object();
    json["Version"] = bundle.Version;
    json["BundleType"] = Write(bundle.BundleType);
    json["TargetType"] = Write(bundle.TargetType);
    json["ElementType"] = Write(bundle.ElementType);
    json["RuntimeFlags"] = Write(bundle.RuntimeFlags);
    json["Name"] = bundle.Name;
    json["IconIndex"] = bundle.IconIndex;
    json["Icon"] = bundle.Icon;
    json["MinimumCastingCost"] = bundle.MinimumCastingCost;
    json["NoCastingAnims"] = bundle.NoCastingAnims;
    json["Tag"] = bundle.Tag;
    json["Effects"] = bundle.Effects;
    json["LegacyEffects"] = bundle.LegacyEffects;
    json["StandardSpellIndex"] = Write(bundle.StandardSpellIndex);
}

void from_json(const Json& json, EffectBundleSettings& bundle)
{
    JsonFields::RequireObject(json, "a spell bundle");
    Read(json, "Version", bundle.Version);
    Read(json, "BundleType", bundle.BundleType);
    Read(json, "TargetType", bundle.TargetType);
    Read(json, "ElementType", bundle.ElementType);
    Read(json, "RuntimeFlags", bundle.RuntimeFlags);
    Read(json, "Name", bundle.Name);
    Read(json, "IconIndex", bundle.IconIndex);
    Read(json, "Icon", bundle.Icon);
    Read(json, "MinimumCastingCost", bundle.MinimumCastingCost);
    Read(json, "NoCastingAnims", bundle.NoCastingAnims);
    Read(json, "Tag", bundle.Tag);
    Read(json, "Effects", bundle.Effects);
    Read(json, "LegacyEffects", bundle.LegacyEffects);
    Read(json, "StandardSpellIndex", bundle.StandardSpellIndex);
}

void to_json(Json& json, const CustomEnchantment& enchantment)
{
    json = Json{{"EffectKey", enchantment.EffectKey}, {"CustomParam", enchantment.CustomParam}};
}

void from_json(const Json& json, CustomEnchantment& enchantment)
{
    JsonFields::RequireObject(json, "a custom enchantment");
    Read(json, "EffectKey", enchantment.EffectKey);
    Read(json, "CustomParam", enchantment.CustomParam);
}

// Stores the name beside the original text for whoever reads the JSON; from_json takes nothing
// from "name".
void to_json(Json& json, const Symbol& symbol)
{
    json = Json{{"original", symbol.Original()}, {"name", symbol.Name()}};
}

void from_json(const Json& json, Symbol& symbol)
{
    JsonFields::RequireObject(json, "a quest symbol");
    std::string original;
    Read(json, "original", original);
    // The text goes in through SetOriginal instead of straight into a field, so the symbol can
    // keep its name in step with it. The call is made whether or not "original" was present, so
    // this reader does not keep the symbol's earlier text as the others keep their fields.
    symbol.SetOriginal(std::move(original));
}

} // namespace km
