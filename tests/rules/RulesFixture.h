#pragma once

#include "engine/Random.h"
#include "rules/RulesText.h"
#include "rules/formulas/FormulaHelper.h"
#include "text/TextFixture.h"
#include "utility/KMRandom.h"

#include <map>
#include <memory>
#include <string>

namespace km::fixtures {

// The text library's fixture plus the rules' own state: no formula
// overrides, no warnings given yet, and both generators at their start-up
// state, before and after each test.
class RulesFixture : public TextFixture
{
protected:
    RulesFixture() { ResetRules(); }
    ~RulesFixture() override { ResetRules(); }

    static void ResetRules()
    {
        FormulaHelper::Reset();
        RulesText::Reset();
        KMRandom::Reset();
        Random::Reset();
    }

    static std::shared_ptr<const FormulaProvider> MakeMod(const std::string& title, int32_t priority)
    {
        return std::make_shared<const FormulaProvider>(title, priority);
    }
};

} // namespace km::fixtures
