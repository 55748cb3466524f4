#pragma once

#include "rules/records/EffectBundleSettings.h"
#include "rules/records/EnchantmentSettings.h"
#include "scene/Symbol.h"

#include <nlohmann/json.hpp>

namespace km {

// The JSON form of the records shared with magic and quests, each member
// under its own name in declaration order (enumerations as numbers). A
// reader takes the members present and leaves the others at their
// defaults; a member of the wrong kind throws std::runtime_error.
void to_json(nlohmann::ordered_json& json, const EffectSettings& settings);
void from_json(const nlohmann::ordered_json& json, EffectSettings& settings);
void to_json(nlohmann::ordered_json& json, const EnchantmentParam& param);
void from_json(const nlohmann::ordered_json& json, EnchantmentParam& param);
void to_json(nlohmann::ordered_json& json, const EffectEntry& entry);
void from_json(const nlohmann::ordered_json& json, EffectEntry& entry);
void to_json(nlohmann::ordered_json& json, const LegacyEffectEntry& entry);
void from_json(const nlohmann::ordered_json& json, LegacyEffectEntry& entry);
void to_json(nlohmann::ordered_json& json, const SpellIcon& icon);
void from_json(const nlohmann::ordered_json& json, SpellIcon& icon);
void to_json(nlohmann::ordered_json& json, const EffectBundleSettings& bundle);
void from_json(const nlohmann::ordered_json& json, EffectBundleSettings& bundle);
void to_json(nlohmann::ordered_json& json, const CustomEnchantment& enchantment);
void from_json(const nlohmann::ordered_json& json, CustomEnchantment& enchantment);
// A symbol as {"original", "name"}; reading takes "original" and computes the name.
void to_json(nlohmann::ordered_json& json, const Symbol& symbol);
void from_json(const nlohmann::ordered_json& json, Symbol& symbol);

} // namespace km
