// The JSON form of the saved effect bundles: each record lists its members
// once, in order, for writing and reading alike.
#include "save/EffectBundleSaveData_v1.h"

#include <array>

namespace km {

namespace {

using Json = JsonText::Json;

// Writes a record by handing its visitor a callback that puts one member into the JSON. The record
// is const here, so the visitor's auto& parameter binds to a const record and the same visitor
// serves ReadMembers with a mutable one.
template <typename R, typename Visit>
void WriteMembers(Json& json, const R& record, Visit visit)
{
    // Decided at compile time: a record type that declares Version gets "$version" ahead of its
    // members, as EffectSaveData_v1 gets "$version": "v1". A type without one compiles to the
    // member list alone.
    if constexpr (requires { R::Version; })
        json["$version"] = R::Version;
    visit(record, [&](const char* name, const auto& value) { JsonRecord::Put(json, name, value); });
}

// Runs the same member list as WriteMembers, with a callback that fills the fields by reference.
// The visitors do not list "$version", so it is not read here.
template <typename R, typename Visit>
void ReadMembers(const Json& json, R& record, Visit visit)
{
    visit(record, [&](const char* name, auto& value) { JsonRecord::Get(json, name, value); });
}

// Makes the field's own name the JSON name: KM_F(key) becomes f("key", r.key); with its semicolon,
// so the lists need no separators. Renaming a listed field therefore also renames the member in
// save files.
#define KM_F(name) f(#name, r.name);

// The order of the entries is the order in which members are written and read. A field left out of
// a visitor is neither saved nor loaded, and the compiler does not report it.
constexpr auto VisitSettings = [](auto& r, auto&& f) {
    KM_F(DurationBase) KM_F(DurationPlus) KM_F(DurationPerLevel) KM_F(ChanceBase) KM_F(ChancePlus)
    KM_F(ChancePerLevel) KM_F(MagnitudeBaseMin) KM_F(MagnitudeBaseMax) KM_F(MagnitudePlusMin)
    KM_F(MagnitudePlusMax) KM_F(MagnitudePerLevel)
};
constexpr auto VisitParam = [](auto& r, auto&& f) { KM_F(ClassicParam) KM_F(CustomParam) };
constexpr auto VisitIcon = [](auto& r, auto&& f) { KM_F(key) KM_F(index) };
constexpr auto VisitEffect = [](auto& r, auto&& f) {
    KM_F(key) KM_F(effectSettings) KM_F(enchantmentParam) KM_F(roundsRemaining) KM_F(chanceSuccess) KM_F(statMods)
    KM_F(statMaxMods) KM_F(skillMods) KM_F(isIncumbent) KM_F(variantCount) KM_F(currentVariant) KM_F(effectEnded)
    KM_F(effectSpecific)
};
constexpr auto VisitBundle = [](auto& r, auto&& f) {
    // The lower-case version is the bundle's own number and is stored as "version", apart from the
    // "$version" that WriteMembers takes from the type's Version constant.
    KM_F(version) KM_F(bundleType) KM_F(targetType) KM_F(elementType) KM_F(runtimeFlags) KM_F(name) KM_F(iconIndex)
    KM_F(icon) KM_F(casterEntityType) KM_F(casterLoadID) KM_F(fromEquippedItemID) KM_F(castByItemID)
    KM_F(fromPoison) KM_F(liveEffects)
};

#undef KM_F

} // namespace

namespace EffectRecordTypes {
std::span<const std::string_view> Allowed()
{
    // Static storage keeps the array alive after the return, which the returned span relies on. A
    // new record type needs its constant in the header and an entry here.
    static constexpr std::array names{
        std::string_view(Shield),         std::string_view(Drain),           std::string_view(Fortify),
        std::string_view(VampiricFortify), std::string_view(Disease),        std::string_view(Poison),
        std::string_view(Teleport),       std::string_view(MaceOfGrathunVok), std::string_view(VampirismCurse),
        std::string_view(LycanthropyCurse),
    };
    return names;
}
} // namespace EffectRecordTypes

// The parameter only selects the overload by type; its value is not used. The names are the text
// stored in saves, so changing one affects files already written.
std::span<const JsonEnumName<BundleTypes>> JsonEnumNames(BundleTypes)
{
    using T = BundleTypes;
    // The size is written out and has to match the rows: too many rows do not compile, while too
    // few would leave a zero-valued entry at the end.
    static constexpr std::array<JsonEnumName<T>, 6> names{{{T::None, "None"},
                                                            {T::Spell, "Spell"},
                                                            {T::Disease, "Disease"},
                                                            {T::Poison, "Poison"},
                                                            {T::HeldMagicItem, "HeldMagicItem"},
                                                            {T::Potion, "Potion"}}};
    return names;
}

// Target types, elements and runtime flags are bit flags: stored as numbers.
std::span<const JsonEnumName<TargetTypes>> JsonEnumNames(TargetTypes) { return {}; }
std::span<const JsonEnumName<ElementTypes>> JsonEnumNames(ElementTypes) { return {}; }
std::span<const JsonEnumName<BundleRuntimeFlags>> JsonEnumNames(BundleRuntimeFlags) { return {}; }

void WriteJson(Json& json, const EffectSettings& record) { WriteMembers(json, record, VisitSettings); }
void ReadJson(const Json& json, EffectSettings& record) { ReadMembers(json, record, VisitSettings); }
void WriteJson(Json& json, const EnchantmentParam& record) { WriteMembers(json, record, VisitParam); }
void ReadJson(const Json& json, EnchantmentParam& record) { ReadMembers(json, record, VisitParam); }
void WriteJson(Json& json, const SpellIcon& record) { WriteMembers(json, record, VisitIcon); }
void ReadJson(const Json& json, SpellIcon& record) { ReadMembers(json, record, VisitIcon); }

void WriteJson(Json& json, const EffectSaveData_v1& record) { WriteMembers(json, record, VisitEffect); }

// Reads the members first, then checks effectSpecific, because the visitor takes that member as
// plain JSON with no fixed type of its own.
void ReadJson(const Json& json, EffectSaveData_v1& record)
{
    ReadMembers(json, record, VisitEffect);
    // Null means the effect has no record of its own, so there is no "$type" to check.
    if (record.effectSpecific.is_null())
        return;
    // Comes before the "$type" lookup, so a number or an array is reported against effectSpecific
    // itself.
    if (!record.effectSpecific.is_object())
        throw JsonRecord::MemberError("effectSpecific", "is not an object.");
    try
    {
        if (JsonRecord::TypeOf(record.effectSpecific, EffectRecordTypes::Allowed()).empty())
            throw JsonRecord::MemberError("$type", "is missing.");
    }
    catch (const JsonRecord::MemberError& error)
    {
        // Puts the outer member in front of the path and keeps the problem text: an error at
        // "$type" leaves here as "effectSpecific.$type". This covers errors from TypeOf as well as
        // the one thrown just above; other exception types pass through unchanged.
        throw JsonRecord::MemberError("effectSpecific." + error.path, error.problem);
    }
}

void WriteJson(Json& json, const EffectBundleSaveData_v1& record) { WriteMembers(json, record, VisitBundle); }
void ReadJson(const Json& json, EffectBundleSaveData_v1& record) { ReadMembers(json, record, VisitBundle); }

} // namespace km
