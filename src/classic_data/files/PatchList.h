#pragma once

#include "classic_data/files/Patch.h"

#include <cstdint>
#include <vector>

namespace km {

// Byte patches applied in order; a later patch overwrites an earlier one
// where they overlap.
class PatchList : public std::vector<Patch>
{
public:
    using std::vector<Patch>::vector;

    void Add(int32_t offset, std::vector<uint8_t> data) { push_back(Patch{offset, std::move(data)}); }

    // Applies every patch to the bytes. A patch that reaches outside them
    // throws IndexOutOfRangeError; patches before it stay applied.
    void ApplyTo(std::vector<uint8_t>& bytes) const;
};

} // namespace km
