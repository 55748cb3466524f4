#pragma once

// The screen modes are the platform's own.
#include "engine/platform/FullScreenMode.h"
