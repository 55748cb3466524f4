#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/Event.h"
#include "player/transitions/PlayerPositionData.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/doors/StaticDoor.h"
#include "ui/windows/MessageBoxButtons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class KorvanmereEntityBehaviour;

// What the teleport spell reads and changes of the player's surroundings:
// the enter/exit state, the move to a saved place and its completion
// event, the world's vertical offset, the fade and the two message boxes.
// The game's own answers sit on the player's enter/exit component; tests
// put a recording one in their place (SetFactory). Main thread only.
class TeleportWorld
{
public:
    virtual ~TeleportWorld() = default;

    // --- the player's place ---
    virtual bool IsPlayerInside() const = 0;
    // Inside, but not in a dungeon.
    virtual bool IsPlayerInsideBuilding() const = 0;
    virtual bool IsPlayerInsideDungeon() const = 0;
    virtual std::vector<StaticDoor> ExteriorDoors() const = 0;
    virtual DiscoveredBuilding BuildingDiscoveryData() const = 0;
    virtual void SetBuildingDiscoveryData(const DiscoveredBuilding& data) = 0;
    virtual KMPosition CurrentMapPixel() const = 0;
    virtual void SetPlayerTeleportedIntoDungeon(bool value) = 0;
    // The names the scene cache keeps the exterior and the current
    // building interior under.
    virtual std::string ExteriorSceneName() const = 0;
    virtual std::string InteriorSceneName() const = 0;

    // --- the move ---
    virtual void RestoreWorldCompensationHeight(float height) = 0;
    virtual void TransitionDungeonExteriorImmediate() = 0;
    virtual void RestorePositionHelper(const PlayerPositionData_v1& position, bool start, bool importEnemies) = 0;
    // Raised when a respawn has finished.
    virtual Event<>& OnRespawnerComplete() = 0;
    virtual void FadeHUDFromBlack(float seconds) = 0;

    // --- boxes over the top window ---
    // A cancellable box of the classic text record with the Anchor and
    // Teleport buttons; a button closes the box, then calls onButton.
    // False when no box could be shown.
    virtual bool ShowAnchorTeleportPrompt(int32_t textId, std::function<void(MessageBoxButtons)> onButton) = 0;
    // A box of the classic text record that closes on a click anywhere.
    virtual void ShowMessage(int32_t textId) = 0;

    using Factory = std::function<std::unique_ptr<TeleportWorld>(KorvanmereEntityBehaviour& caster)>;
    // The surroundings of the caster; nullptr when the caster has no
    // enter/exit component.
    static std::unique_ptr<TeleportWorld> Of(KorvanmereEntityBehaviour& caster);
    // Replaces the game's answers (an empty factory restores them).
    static void SetFactory(Factory factory);
};

} // namespace km
