#pragma once

// The 13 vital effects, by family.
#include "magic/effects/DamageEffects.h"
#include "magic/effects/ContinuousDamageEffects.h"
#include "magic/effects/HealEffects.h"
#include "magic/effects/TransferEffects.h"
#include "magic/effects/Regenerate.h"
#include "magic/effects/Disintegrate.h"
