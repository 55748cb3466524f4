#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

class KorvanmereTavernWindow;

// The tavern's answers to its texts: the room's price ("%a") and the hours
// left on the room rented here.
class TavernMacroDataSource : public MacroDataSource
{
public:
    explicit TavernMacroDataSource(KorvanmereTavernWindow& window) : window(window) {}

    std::optional<std::string> Amount() override;
    std::optional<std::string> RoomHoursLeft() override;

private:
    KorvanmereTavernWindow& window;
};

} // namespace km
