/*
 * Converts rumours and their text tokens to and from JSON, one named value per member. Writing and
 * reading are mirrored pairs, so a key changed in one must be changed in the other or the value is
 * lost between them. A rumour's variants are nested lists of tokens, which is why the token pair
 * stands beside the rumour pair.
 */
#include "social/talk/RumorMillEntry.h"

#include <array>

namespace km {

// The unnamed parameter only selects the overload for this enum. The table is static because the
// returned span merely points at it. A new rumour type needs a row here and a larger array size.
std::span<const JsonEnumName<RumorType>> JsonEnumNames(RumorType)
{
    static constexpr std::array<JsonEnumName<RumorType>, 3> names = {{
        {RumorType::CommonRumor, "CommonRumor"},
        {RumorType::QuestProgressRumor, "QuestProgressRumor"},
        {RumorType::QuestRumorMill, "QuestRumorMill"},
    }};
    return names;
}

void WriteJson(JsonText::Json& json, const TextFile::Token& token)
{
    JsonRecord::Put(json, "formatting", static_cast<int32_t>(token.formatting));
    JsonRecord::Put(json, "text", token.text);
    JsonRecord::Put(json, "x", token.x);
    JsonRecord::Put(json, "y", token.y);
}

void ReadJson(const JsonText::Json& json, TextFile::Token& token)
{
    // Starts from the token's present value, so the formatting stays as it was if Get leaves the
    // number untouched. The detour through an integer mirrors the writer.
    int32_t formatting = static_cast<int32_t>(token.formatting);
    JsonRecord::Get(json, "formatting", formatting);
    token.formatting = static_cast<TextFile::Formatting>(formatting);
    JsonRecord::Get(json, "text", token.text);
    JsonRecord::Get(json, "x", token.x);
    JsonRecord::Get(json, "y", token.y);
}

void WriteJson(JsonText::Json& json, const RumorMillEntry& entry)
{
    JsonRecord::Put(json, "rumorType", entry.rumorType);
    JsonRecord::Put(json, "listRumorVariants", entry.listRumorVariants);
    JsonRecord::Put(json, "questID", entry.questID);
    JsonRecord::Put(json, "timeLimit", entry.timeLimit);
    JsonRecord::Put(json, "faction1", entry.faction1);
    JsonRecord::Put(json, "faction2", entry.faction2);
    JsonRecord::Put(json, "regionID", entry.regionID);
    JsonRecord::Put(json, "flags", entry.flags);
    JsonRecord::Put(json, "type", entry.type);
    JsonRecord::Put(json, "textID", entry.textID);
}

void ReadJson(const JsonText::Json& json, RumorMillEntry& entry)
{
    JsonRecord::Get(json, "rumorType", entry.rumorType);
    JsonRecord::Get(json, "listRumorVariants", entry.listRumorVariants);
    JsonRecord::Get(json, "questID", entry.questID);
    JsonRecord::Get(json, "timeLimit", entry.timeLimit);
    JsonRecord::Get(json, "faction1", entry.faction1);
    JsonRecord::Get(json, "faction2", entry.faction2);
    JsonRecord::Get(json, "regionID", entry.regionID);
    JsonRecord::Get(json, "flags", entry.flags);
    JsonRecord::Get(json, "type", entry.type);
    JsonRecord::Get(json, "textID", entry.textID);
}

} // namespace km
