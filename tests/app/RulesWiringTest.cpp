#include "GameSceneFixture.h"

#include "rules/formulas/FormulaHelper.h"
#include "scene/factory/SceneBuildingServices.h"
#include "text/TextServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Types = KMLocation::BuildingTypes;

// The rules as the game registers them into the seams below them.
class RulesWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(RulesWiringTest, TheGameNamesBuildingsAndGovernsSkillsThroughTheRules)
{
    ASSERT_TRUE(StartGame(5));

    ASSERT_TRUE(SceneBuildingServices::GenerateBuildingName);
    EXPECT_EQ(SceneBuildingServices::GenerateBuildingName(9, Types::Bank, 0, "Harrowgate", "Korvanmere"),
              "The Bank of Korvanmere");
    // The streaming world's names are the rules' names, a mod's replacement included.
    ASSERT_TRUE(StreamingWorldServices::GetBuildingName);
    EXPECT_EQ(StreamingWorldServices::GetBuildingName(9, Types::Tavern, 0, "Harrowgate", "Korvanmere"),
              FormulaHelper::GenerateBuildingName(9, Types::Tavern, 0, "Harrowgate", "Korvanmere"));
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Signs", 1), "GenerateBuildingName",
                                    [](int32_t, Types, int32_t, const std::string&, const std::string&) {
                                        return std::string("Sign");
                                    });
    EXPECT_EQ(StreamingWorldServices::GetBuildingName(9, Types::Tavern, 0, "Harrowgate", "Korvanmere"), "Sign");
    FormulaHelper::Reset();

    ASSERT_TRUE(TextServices::GetPrimaryStat);
    EXPECT_EQ(TextServices::PrimaryStat(KMCareer::Skills::Running), KMCareer::Stats::Speed);
    EXPECT_EQ(TextServices::PrimaryStat(KMCareer::Skills::Medical), KMCareer::Stats::Intelligence);

    // Until the HUD and the town map show them, the log lists the town's names.
    EXPECT_TRUE(log.Contains(LogType::Log, "Harrowgate: "));
    EXPECT_TRUE(log.Contains(LogType::Log, "(Tavern)"));
}

} // namespace
} // namespace km
