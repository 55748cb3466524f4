#pragma once

#include "maps/travel/KorvanmereTravelPopUp.h"

namespace km {

// The travel extension's travel popup, registered for the TravelPopUp
// window type: for now the classic popup as it is.
class TravelOptionsPopUp : public KorvanmereTravelPopUp
{
public:
    using KorvanmereTravelPopUp::KorvanmereTravelPopUp;
};

} // namespace km
