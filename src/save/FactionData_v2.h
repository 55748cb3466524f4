#pragma once

#include "classic_data/world/FactionFile.h"
#include "engine/json/JsonText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace km {

// The player's faction tables as "FactionData.txt" holds them: every
// faction record by id, and the faction ids by name.
struct FactionData_v1
{
    static constexpr const char* Version = "v1";
    FactionFile::FactionDictionary factionDict;
    std::unordered_map<std::string, int32_t> factionNameToIDDict;
};

// The current form; a "v1" file has the same members and relinks its
// faction tree when read.
struct FactionData_v2
{
    static constexpr const char* Version = "v2";
    FactionFile::FactionDictionary factionDict;
    std::unordered_map<std::string, int32_t> factionNameToIDDict;

    // Reads "FactionData.txt": a "v1" record is converted (children rebuilt
    // from the parent ids, logged). Throws JsonError for text that does not
    // parse, holds no faction record or names another version.
    static FactionData_v2 Read(std::string_view text);
};

void WriteJson(JsonText::Json& json, const FactionFile::FactionData& record);
void ReadJson(const JsonText::Json& json, FactionFile::FactionData& record);
void WriteJson(JsonText::Json& json, const FactionData_v1& record);
void ReadJson(const JsonText::Json& json, FactionData_v1& record);
void WriteJson(JsonText::Json& json, const FactionData_v2& record);
void ReadJson(const JsonText::Json& json, FactionData_v2& record);

} // namespace km
