#pragma once

#include "engine/math/Vector2.h"

namespace km {

class TextLabel;

// Makes a one-line label's text fit a box (native units, as the label's
// Size): the label takes `preferredScale` and, when its text is then wider
// or taller than the box, the largest smaller scale at which it fits. A
// label is never made larger than `preferredScale`, so a text that fits
// stays as its screen wants it; an empty box leaves the preferred scale.
// Returns the scale set. Main thread only.
float ShrinkTextToFit(TextLabel& label, Vector2 box, float preferredScale = 1.0f);

} // namespace km
