#include "rules/RulesRegistration.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemHelper.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "text/TextServices.h"

namespace km {

void RulesRegistration::RegisterWithGame()
{
    SceneBuildingServices::GenerateBuildingName = &FormulaHelper::GenerateBuildingName;
    TextServices::GetPrimaryStat = [](KMCareer::Skills skill) { return KorvanmereSkills::GetPrimaryStat(skill); };
    TextServices::GetCustomCareerName = [](int32_t enemyId) -> std::optional<std::string> {
        const std::optional<KMCareer> career = KorvanmereEntity::GetCustomCareerTemplate(enemyId);
        return career ? std::optional(career->Name) : std::nullopt;
    };
    DungeonServices::GetRandomBookID = [] { return KorvanmereCore::ItemHelper().GetRandomBookID(); };
    DungeonServices::GetBookTitle = [](int32_t bookID) {
        return KorvanmereCore::ItemHelper().GetBookTitle(bookID, std::string());
    };
    GameManager::RegisterPropertyReader(GameManager::Property::ItemHelper,
                                        [](GameManager& manager) { return manager.ItemHelper(); });
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerEntityBehaviour,
                                        [](GameManager& manager) { return manager.PlayerEntityBehaviour(); });
    RegisterPlayer();
}

void RulesRegistration::LoadCatalogue()
{
    KorvanmereCore::ItemHelper();
}

} // namespace km
