#pragma once

// The two curses with their infections, and the shape change, as the
// effect class list registers them.
#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/LycanthropyInfection.h"
#include "magic/effects/MorphSelf.h"
#include "magic/effects/VampirismEffect.h"
#include "magic/effects/VampirismInfection.h"

#define KM_CURSE_EFFECT_CLASSES                                                                                        \
    &BaseEntityEffect::Create<VampirismInfection>, &BaseEntityEffect::Create<VampirismEffect>,                      \
        &BaseEntityEffect::Create<WerewolfInfection>, &BaseEntityEffect::Create<WereboarInfection>,                    \
        &BaseEntityEffect::Create<LycanthropyEffect>, &BaseEntityEffect::Create<MorphSelf>,
