#pragma once

#include <cstdint>

namespace km {

// One material slot of a replacement model filled with the program's own
// classic material: archive and record, swapped for the climate on request.
struct RuntimeMaterial
{
    int32_t Index = 0;   // slot of the renderer's materials
    int32_t Archive = 0; // classic texture archive
    int32_t Record = 0;  // texture record
    bool ApplyClimate = false;
};

} // namespace km
