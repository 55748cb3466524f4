#pragma once

#include "save/DateAndTime_v1.h"

#include <string>

namespace km {

// "SaveInfo.txt" of a save folder: all that the listing of saves reads.
struct SaveInfo_v1
{
    static constexpr const char* Version = "v1";
    int32_t saveVersion = 0;
    std::string saveName;
    std::string characterName;
    DateAndTime_v1 dateAndTime;
    std::string kmcVersion;

    bool operator==(const SaveInfo_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const SaveInfo_v1& record);
void ReadJson(const JsonText::Json& json, SaveInfo_v1& record);

} // namespace km
