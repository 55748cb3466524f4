#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/json/JsonRecord.h"
#include "social/talk/RumorType.h"

#include <cstdint>
#include <vector>

namespace km {

// One thing people may tell as news, or a notice on a bulletin board. A
// common rumour has exactly one text variant; a quest rumour holds every
// variant of its quest message, unexpanded. Saved member by member in this
// order.
struct RumorMillEntry
{
    RumorType rumorType = RumorType::CommonRumor;
    std::vector<std::vector<TextFile::Token>> listRumorVariants;
    // The quest of a quest rumour; 0 for a common rumour.
    uint64_t questID = 0;
    // Expiry in classic game minutes; 0 when never set.
    uint64_t timeLimit = 0;
    // The factions the rumour is about (0 = none).
    int32_t faction1 = 0;
    int32_t faction2 = 0;
    // The region it is told in; -1 everywhere.
    int32_t regionID = 0;
    // Bit 0: a bulletin-board notice.
    int32_t flags = 0;
    // The classic rumour type.
    int32_t type = 0;
    // The text record of a common rumour.
    int32_t textID = 0;

    bool operator==(const RumorMillEntry&) const = default;
};

void WriteJson(JsonText::Json& json, const RumorMillEntry& entry);
void ReadJson(const JsonText::Json& json, RumorMillEntry& entry);

// A text token as {formatting, text, x, y}; the formatting by its number.
void WriteJson(JsonText::Json& json, const TextFile::Token& token);
void ReadJson(const JsonText::Json& json, TextFile::Token& token);

} // namespace km
