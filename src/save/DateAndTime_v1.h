#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace km {

// When a game was saved: the world clock in seconds, and the device's local
// clock in 100-nanosecond ticks since 00:00 on 1 January of year 1 (which
// orders saves from newest to oldest).
struct DateAndTime_v1
{
    static constexpr const char* Version = "v1";
    uint64_t gameTime = 0;
    int64_t realTime = 0;

    // The local clock now, in those ticks.
    static int64_t LocalTicksNow();

    bool operator==(const DateAndTime_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const DateAndTime_v1& record);
void ReadJson(const JsonText::Json& json, DateAndTime_v1& record);

} // namespace km
