#pragma once

#include "maps/travel/KorvanmereTravelMapWindow.h"

#include <cstdint>

namespace km {

// The travel extension's travel map, registered for the TravelMap window
// type: for now the classic map as it is, plus the port question the
// extension answers for other mods.
class TravelOptionsMapWindow : public KorvanmereTravelMapWindow
{
public:
    using KorvanmereTravelMapWindow::KorvanmereTravelMapWindow;

    // Whether the location of the map id is a port town; false for a map id
    // without a location.
    static bool HasPort(int32_t mapId);
};

} // namespace km
