/*
 * Defines what a save keeps of the spell effects active on a character: a bundle with its origin
 * and display data, holding a list of live effects. An effect can carry an extra JSON object whose
 * "$type" must come from the closed list of names here. The WriteJson and ReadJson overloads carry
 * bundles, effects and the shared rules records to and from the save, and the JsonEnumNames
 * overloads supply the texts for enumerations. This form is separate from the to_json and
 * from_json form of the same rules records.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "rules/entity/EntityTypes.h"
#include "rules/records/EffectSettings.h"
#include "rules/records/EffectTypes.h"
#include "rules/records/EnchantmentParam.h"
#include "scene/SpellIcon.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The type names of the effect-specific records a saved effect may carry
// (its "effectSpecific" member's "$type"). The list is closed: a load
// refuses any other name.
namespace EffectRecordTypes {
// The text, not the constant's name, is what a save contains, so changing the text makes existing
// saves name an unknown type.
inline constexpr const char* Shield = "ShieldSaveData_v1";
inline constexpr const char* Drain = "DrainSaveData_v1";
inline constexpr const char* Fortify = "FortifySaveData_v1";
inline constexpr const char* VampiricFortify = "VampiricFortifySaveData_v1";
inline constexpr const char* Disease = "DiseaseSaveData_v1";
inline constexpr const char* Poison = "PoisonSaveData_v1";
inline constexpr const char* Teleport = "TeleportSaveData_v1";
inline constexpr const char* MaceOfGrathunVok = "MaceOfGrathunVokSaveData_v1";
inline constexpr const char* VampirismCurse = "VampirismCurseSaveData_v1";
inline constexpr const char* LycanthropyCurse = "LycanthropyCurseSaveData_v1";
std::span<const std::string_view> Allowed();
} // namespace EffectRecordTypes

// One live effect of a saved bundle.
struct EffectSaveData_v1
{
    static constexpr const char* Version = "v1";
    std::string key;
    EffectSettings effectSettings;
    // Empty means the effect has no enchantment parameter, which differs from having one with
    // default values.
    std::optional<EnchantmentParam> enchantmentParam;
    int32_t roundsRemaining = 0;
    bool chanceSuccess = false;
    std::vector<int32_t> statMods;
    std::vector<int32_t> statMaxMods;
    std::vector<int32_t> skillMods;
    bool isIncumbent = false;
    // The defaults of this and currentVariant describe an effect with a single variant, at index
    // 0.
    int32_t variantCount = 1;
    int32_t currentVariant = 0;
    bool effectEnded = false;
    // The effect's own record: null, or an object whose "$type" is one of
    // EffectRecordTypes.
    JsonText::Json effectSpecific;

    // Compares member by member, including the whole JSON value in effectSpecific. A new member
    // whose type has no == would make this operator deleted.
    bool operator==(const EffectSaveData_v1&) const = default;
};

// One live effect bundle of the player or an enemy.
struct EffectBundleSaveData_v1
{
    static constexpr const char* Version = "v1";
    // A number stored with the bundle's data, not the format name Version above; the two differ
    // only in case.
    int32_t version = 0;
    BundleTypes bundleType = BundleTypes::None;
    TargetTypes targetType = TargetTypes::None;
    ElementTypes elementType = ElementTypes::None;
    BundleRuntimeFlags runtimeFlags = BundleRuntimeFlags::None;
    std::string name;
    int32_t iconIndex = 0;
    SpellIcon icon;
    EntityTypes casterEntityType = EntityTypes::None;
    // A load ID of 0, the default, is the value ISerializableSceneObject reserves for objects that
    // take no part in saving.
    uint64_t casterLoadID = 0;
    uint64_t fromEquippedItemID = 0;
    uint64_t castByItemID = 0;
    bool fromPoison = false;
    std::vector<EffectSaveData_v1> liveEffects;

    bool operator==(const EffectBundleSaveData_v1&) const = default;
};

std::span<const JsonEnumName<EntityTypes>> JsonEnumNames(EntityTypes);
// BundleTypes has a table of names, while the target, element and runtime flag overloads return an
// empty list, which stands for storing the number.
std::span<const JsonEnumName<BundleTypes>> JsonEnumNames(BundleTypes);
std::span<const JsonEnumName<TargetTypes>> JsonEnumNames(TargetTypes);
std::span<const JsonEnumName<ElementTypes>> JsonEnumNames(ElementTypes);
std::span<const JsonEnumName<BundleRuntimeFlags>> JsonEnumNames(BundleRuntimeFlags);
void WriteJson(JsonText::Json& json, const EffectSettings& record);
void ReadJson(const JsonText::Json& json, EffectSettings& record);
void WriteJson(JsonText::Json& json, const EnchantmentParam& record);
void ReadJson(const JsonText::Json& json, EnchantmentParam& record);
void WriteJson(JsonText::Json& json, const SpellIcon& record);
void ReadJson(const JsonText::Json& json, SpellIcon& record);
void WriteJson(JsonText::Json& json, const EffectSaveData_v1& record);
void ReadJson(const JsonText::Json& json, EffectSaveData_v1& record);
void WriteJson(JsonText::Json& json, const EffectBundleSaveData_v1& record);
void ReadJson(const JsonText::Json& json, EffectBundleSaveData_v1& record);

} // namespace km
