#pragma once

// The seventeen classic diseases, the twelve poisons and their two cures.
#include "magic/effects/CureEffects.h"
#include "magic/effects/DiseaseEffect.h"
#include "magic/effects/PoisonEffect.h"
