#pragma once

#include "engine/Connection.h"
#include "magic/effects/DescribedEffect.h"
#include "magic/effects/TeleportWorld.h"
#include "player/transitions/PlayerPositionData.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace km {

class PlayerEntity;

// Asks the player whether to set an anchor at the current place or to go
// back to the anchor set earlier, and moves him there: directly within the
// same building or dungeon, otherwise by a respawn across exteriors,
// buildings and dungeons. An anchor is used once. The anchor lives on the
// player entity; the position record comes and goes through the magic
// services' player position hooks. Main thread only.
class Teleport : public DescribedEffect<Teleport, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Teleport-Effect";
    // Classic text records of the prompt and of the missing anchor.
    static constexpr int32_t teleportOrSetAnchor = 4000;
    static constexpr int32_t achorMustBeSet = 4001;
    static VitalEffectTexts Texts() { return {"teleport", nullptr, 1602, 1302}; }

    Teleport();
    ~Teleport() override;

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void End() override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

    // The anchor this effect is moving the player to; none otherwise.
    const std::optional<PlayerPositionData_v1>& AnchorPosition() const { return anchorPosition; }

protected:
    void SetProperties() override;

private:
    bool CacheReferences();
    void PromptPlayer();
    void SetAnchor();
    void TeleportPlayer();
    bool IsSameInterior();
    void PlayerEnterExit_OnRespawnerComplete();
    void EffectActionPrompt_OnButtonClick(MessageBoxButtons messageBoxButton);
    // The player entity the effect runs on; nullptr for anyone else.
    PlayerEntity* Player() const;

    std::optional<PlayerPositionData_v1> anchorPosition;
    std::unique_ptr<TeleportWorld> world;
    Connection respawnerComplete;
    // Lets a box answered after this effect has gone do nothing.
    std::shared_ptr<bool> alive;
};

} // namespace km
