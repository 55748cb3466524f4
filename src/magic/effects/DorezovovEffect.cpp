/*
 * Turns a struck enemy into a different kind of creature from careerIDs. The payload callback
 * first turns away unsuitable targets, then picks the new kind and reads the names, and only after
 * that hides the struck object and creates a hostile enemy at the same place under the same
 * parent. A flag on the new enemy keeps later strikes from changing it again.
 */
#include "magic/effects/ArtifactEffects.h"

#include "creatures/CreatureServices.h"
#include "engine/scene/SceneObject.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/factory/SceneObjectHelper.h"
#include "text/TextManager.h"

#include <stdexcept>

namespace km {

namespace {

// A row of the list at random; the target's own kind gives the next row.
MobileTypes PickNewType(int32_t targetCareer)
{
    constexpr int32_t rows = static_cast<int32_t>(DorezovovEffect::careerIDs.size());
    int32_t row = AfflictionSupport::Range(0, rows - 1);
    // The step wraps round, so a match on the last row gives row 0. It is taken once, so
    // neighbouring rows must hold different kinds.
    if (static_cast<int32_t>(DorezovovEffect::careerIDs[static_cast<size_t>(row)]) == targetCareer)
        row = (row + 1) % rows;
    return DorezovovEffect::careerIDs[static_cast<size_t>(row)];
}

std::shared_ptr<const std::vector<std::string>> EnemyNames()
{
    TextManager* text = TextManager::Instance();
    auto names = text ? text->GetLocalizedTextList("enemyNames", TextCollections::Internal, false) : nullptr;
    if (!names)
        throw std::runtime_error("enemyNames array text not found");
    return names;
}

} // namespace

void DorezovovEffect::SetProperties()
{
    properties.Key = EffectKey;
    properties.ShowSpellIcon = false;
    properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Strikes;
    bypassSavingThrows = true;
}

std::optional<PayloadCallbackResults> DorezovovEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem*, int32_t)
{
    auto* target = targetEntity ? dynamic_cast<EnemyEntity*>(targetEntity->Entity().get()) : nullptr;
    if (context != EnchantmentPayloadFlags::Strikes || !target || target->DorezovovActive())
        return std::nullopt;
    const MobileTypes newType = PickNewType(target->CareerIndex());
    SceneObject& targetObject = targetEntity->sceneObject();
    const std::optional<CreatureServices::QuestFoe> questFoe = CreatureServices::QuestFoeOfObject(targetObject);
    // A quest foe that still lives keeps its form; one already marked dead may be changed.
    if (questFoe && !questFoe->isFoeDead)
        return std::nullopt;
    // Read before the target is touched: a missing list leaves it as it was.
    const auto names = EnemyNames();
    // A type past the end of the list gets an empty name; a negative one becomes a huge size_t and
    // fails the same test.
    const auto index = static_cast<size_t>(newType);
    const std::string name = index < names->size() ? (*names)[index] : std::string();

    targetObject.SetActive(false);
    SceneObject* made = SceneObjectHelper::CreateEnemy(name, newType, targetObject.transform().localPosition(),
                                                       MobileEnemy::MobileGender::Unspecified,
                                                       targetObject.transform().parent(), MobileReactions::Hostile);
    auto* behaviour = made ? made->GetComponent<KorvanmereEntityBehaviour>() : nullptr;
    auto* transformed = behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
    if (transformed)
    {
        transformed->SetDorezovovActive(true);
        // The wound carries over in points, not as a share: a target at 25 of 40 has lost 15, so a
        // new creature with 60 starts at 45.
        const int32_t damageTaken = target->MaxHealth() - target->CurrentHealth();
        transformed->SetHealth(transformed->CurrentHealth() - damageTaken);
    }
    return std::nullopt;
}

} // namespace km
