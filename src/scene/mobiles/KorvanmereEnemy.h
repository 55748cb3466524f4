#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace km {

class MobileUnit;

// On an enemy's root object: its save identifier, whether a quest spawned
// it, and its sprite. At creation it registers the enemy and takes the
// first sprite among its children, or a mod's sprite object instead.
class KorvanmereEnemy : public Component
{
public:
    static constexpr const char* modSpriteAssetName = "KorvanmereMobileUnit";
    static constexpr float acuteHearingRange = 1.25f;
    static constexpr float improvedAcuteHearingRange = 1.5f;

    KorvanmereEnemy() = default;
    // A copy (of an enemy template) takes the identifier and quest flag.
    KorvanmereEnemy(const KorvanmereEnemy& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereEnemy>(*this); }

    uint64_t LoadID() const { return loadID; }
    void SetLoadID(uint64_t value) { loadID = value; }
    bool QuestSpawn() const { return questSpawn; }
    void SetQuestSpawn(bool value) { questSpawn = value; }
    // The sprite in use (found again when the children changed).
    km::MobileUnit* MobileUnit();
    void SetMobileUnit(km::MobileUnit* value);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindMobileUnit();

    uint64_t loadID = 0;
    bool questSpawn = false;
    Handle<km::MobileUnit> mobileUnit;
};

} // namespace km
