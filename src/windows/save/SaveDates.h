#pragma once

#include <cstdint>
#include <string>

namespace km::SaveDates {

// A save's real date, in 100-nanosecond ticks from the first day of year 1,
// as "Monday, December 28, 2026".
std::string LongDate(int64_t ticks);

} // namespace km::SaveDates
