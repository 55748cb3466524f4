#pragma once

#include <string_view>

namespace km {

// A movie or animation name the game may open: a bare file name (not
// empty, no folder separators, not "." or ".."), so that it stays in the
// classic data and Movies folders.
bool IsBareMovieName(std::string_view name);

} // namespace km
