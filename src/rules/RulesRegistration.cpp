#include "rules/RulesRegistration.h"

#include "rules/entity/KorvanmereSkills.h"
#include "rules/formulas/FormulaHelper.h"
#include "scene/factory/SceneBuildingServices.h"
#include "text/TextServices.h"

namespace km {

void RulesRegistration::RegisterWithGame()
{
    SceneBuildingServices::GenerateBuildingName = &FormulaHelper::GenerateBuildingName;
    TextServices::GetPrimaryStat = [](KMCareer::Skills skill) { return KorvanmereSkills::GetPrimaryStat(skill); };
}

} // namespace km
