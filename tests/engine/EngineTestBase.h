#pragma once

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {

// A shared list of what happened, in order.
struct CallLog
{
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
};

// Resets the engine before and after each test, so that objects, routines,
// time and input never leak between tests. The call log outlives the
// objects, whose OnDestroy may still write to it.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    CallLog log;
};

} // namespace km
