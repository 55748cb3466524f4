#pragma once

// Every wait a routine can await.
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/routine/WaitJob.h"
#include "engine/routine/WaitLoad.h"
#include "engine/routine/WaitUntil.h"
#include "engine/routine/WaitWhile.h"
