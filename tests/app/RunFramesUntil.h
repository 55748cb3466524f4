#pragma once

// The game-scene suites' name for the shared frame-running wait.
#include "fixtures/RunFramesUntil.h"
