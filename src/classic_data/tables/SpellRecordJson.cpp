/*
 * Converts spell and effect records to and from ordered JSON. The nlohmann library finds the
 * to_json and from_json overloads by argument type, and the spell versions use the effect versions
 * for the slots. One table of names and member pointers drives both directions for effects, so a
 * field added there is written and read alike. Reading goes through ReadInt, which leaves its
 * target alone when the member is absent.
 */
#include "classic_data/tables/SpellRecordJson.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// The integer fields of an effect, in declaration order.
constexpr std::pair<const char*, int32_t EffectRecordData::*> kEffectFields[] = {
    {"type", &EffectRecordData::type},
    {"subType", &EffectRecordData::subType},
    {"descriptionTextIndex", &EffectRecordData::descriptionTextIndex},
    {"spellMakerTextIndex", &EffectRecordData::spellMakerTextIndex},
    {"durationBase", &EffectRecordData::durationBase},
    {"durationMod", &EffectRecordData::durationMod},
    {"durationPerLevel", &EffectRecordData::durationPerLevel},
    {"chanceBase", &EffectRecordData::chanceBase},
    {"chanceMod", &EffectRecordData::chanceMod},
    {"chancePerLevel", &EffectRecordData::chancePerLevel},
    {"magnitudeBaseLow", &EffectRecordData::magnitudeBaseLow},
    {"magnitudeBaseHigh", &EffectRecordData::magnitudeBaseHigh},
    {"magnitudeLevelBase", &EffectRecordData::magnitudeLevelBase},
    {"magnitudeLevelHigh", &EffectRecordData::magnitudeLevelHigh},
    {"magnitudePerLevel", &EffectRecordData::magnitudePerLevel},
};

void RequireObject(const Json& json, const char* what)
{
    if (!json.is_object())
        throw std::runtime_error(std::string("Expected a JSON object for ") + what + ".");
}

// Reads an optional 32-bit integer member into `target`.
void ReadInt(const Json& json, const char* name, int32_t& target)
{
    // An absent member is no error and keeps the target's present value, which is how defaults
    // survive. A member that is present but null, or written as 5.0, is not an integer and ends in
    // the throw below.
    auto it = json.find(name);
    if (it == json.end())
        return;
    const Json& value = *it;
    if (value.is_number_integer())
    {
        // Both signed and unsigned JSON integers are checked against the range.
        if (value.is_number_unsigned())
        {
            // Compared as unsigned 64-bit, so 3000000000 is seen to exceed 2147483647 and falls
            // through to the throw instead of wrapping to a negative number.
            const auto v = value.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            {
                target = static_cast<int32_t>(v);
                return;
            }
        }
        else
        {
            const auto v = value.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            {
                target = static_cast<int32_t>(v);
                return;
            }
        }
    }
    throw std::runtime_error(std::string("Error converting value ") + value.dump() + " of member '" + name +
                             "' to a 32-bit integer.");
}

} // namespace

void to_json(Json& json, const EffectRecordData& effect)
{
    // Starting from a fresh object drops whatever the target held. The ordered JSON type keeps
    // insertion order, so the order of the table is the order of the output.
    json = Json::object();
    for (const auto& [name, member] : kEffectFields)
        json[name] = effect.*member;
}

void from_json(const Json& json, EffectRecordData& effect)
{
    RequireObject(json, "an effect record");
    for (const auto& [name, member] : kEffectFields)
        ReadInt(json, name, effect.*member);
}

void to_json(Json& json, const SpellRecordData& spell)
{
    json = Json::object();
    json["spellName"] = spell.spellName;
    json["element"] = spell.element;
    json["rangeType"] = spell.rangeType;
    json["cost"] = spell.cost;
    json["index"] = spell.index;
    json["icon"] = spell.icon;
    Json effects = Json::array();
    for (const EffectRecordData& effect : spell.effects)
        effects.push_back(effect);
    json["effects"] = std::move(effects);
}

// Members are stored as they are read, so an exception leaves the earlier ones changed: a bad
// "cost" comes after "element" and "rangeType" have been set.
void from_json(const Json& json, SpellRecordData& spell)
{
    RequireObject(json, "a spell record");
    if (auto it = json.find("spellName"); it != json.end())
    {
        if (!it->is_string())
            throw std::runtime_error("Error converting value " + it->dump() + " of member 'spellName' to text.");
        spell.spellName = it->get<std::string>();
    }
    ReadInt(json, "element", spell.element);
    ReadInt(json, "rangeType", spell.rangeType);
    ReadInt(json, "cost", spell.cost);
    ReadInt(json, "index", spell.index);
    ReadInt(json, "icon", spell.icon);
    if (auto it = json.find("effects"); it != json.end())
    {
        // A spell has exactly three effect slots; fewer given leave the rest
        // empty, more cannot be held.
        if (!it->is_array() || it->size() > spell.effects.size())
            throw std::runtime_error("Member 'effects' must be an array of at most three effect records.");
        // Walks the slots, not the JSON array, so an array of two effects also clears the third
        // slot. Without an "effects" member the slots stay as they were.
        for (size_t i = 0; i < spell.effects.size(); ++i)
        {
            // Cleared first because the effect reader skips absent members, and old values would
            // otherwise show through.
            spell.effects[i] = EffectRecordData{};
            if (i < it->size())
                from_json((*it)[i], spell.effects[i]);
        }
    }
}

} // namespace km
