#pragma once

#include <cstdint>

namespace km {

// Index arithmetic of the terrain jobs' flat buffers: index i stands for
// column i div dim and row i mod dim.
struct JobA
{
    static constexpr int32_t Col(int32_t index, int32_t dim) { return index / dim; }
    static constexpr int32_t Row(int32_t index, int32_t dim) { return index % dim; }
    static constexpr int32_t Idx(int32_t r, int32_t c, int32_t dim) { return r + c * dim; }
};

} // namespace km
