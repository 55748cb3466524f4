#pragma once

#include "ui/hud/EscortingNPCFacePanel.h"

namespace km {

class Foe;
class Person;

// The HUD's escort faces as the quest actions reach them: the panel of the
// current HUD and the records a quest person or foe hands over.
struct EscortFaces
{
    // nullptr without a HUD.
    static EscortingNPCFacePanel* Panel();
    static EscortPerson Of(const Person& person);
    static EscortFoe Of(const Foe& foe);
};

} // namespace km
