/*
 * Runs the anchor and teleport spell from prompt to arrival. Start finds the world access and
 * shows a prompt; the answer either stores the present position on the player entity or begins the
 * journey. A move within the same interior finishes at once, while a longer one caches the scene
 * being left, starts a respawn and completes in the respawner's event. The effect's own anchor
 * copy is set only while a journey is under way, whereas the player's copy lasts between casts.
 */
#include "magic/effects/Teleport.h"

#include "classic_data/world/MapsFile.h"
#include "engine/Log.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "save/EffectBundleSaveData_v1.h"
#include "save/components/PlayerData_v1.h"

namespace km {

// The prompt holds only a weak reference to this token, which expires with the effect.
Teleport::Teleport() : alive(std::make_shared<bool>(true)) {}

Teleport::~Teleport() = default;

void Teleport::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(43, 255), false, false, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
}

void Teleport::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    BaseEntityEffect::Start(newManager, newCaster);
    CacheReferences();
    PromptPlayer();
}

// Drops the journey's anchor and the respawn handler before the base class ends the effect, so a
// later respawn does not call back into it. The player's stored anchor is left alone.
void Teleport::End()
{
    anchorPosition.reset();
    respawnerComplete.Disconnect();
    roundsRemaining = 0;
    BaseEntityEffect::End();
}

PlayerEntity* Teleport::Player() const
{
    return manager && manager->IsPlayerEntity() ? dynamic_cast<PlayerEntity*>(manager->Entity()) : nullptr;
}

// Can be called repeatedly: the world access is made once and kept, and a failed attempt is tried
// again on the next call. Both position hooks must be set as well, since the callers invoke them
// without a further test.
bool Teleport::CacheReferences()
{
    if (!world && caster)
        world = TeleportWorld::Of(*caster);
    if (world && MagicServices::GetPlayerPositionData && MagicServices::RestorePlayerPosition)
        return true;
    Log::Error("Teleport effect could not find both SerializablePlayer and PlayerEnterExit components.");
    return false;
}

void Teleport::PromptPlayer()
{
    if (!Player() || !world)
        return;
    // The box can outlive the effect, so the token is tested before anything is called through the
    // captured pointer.
    std::weak_ptr<bool> token = alive;
    world->ShowAnchorTeleportPrompt(teleportOrSetAnchor, [this, token](MessageBoxButtons button) {
        if (!token.expired())
            EffectActionPrompt_OnButtonClick(button);
    });
}

void Teleport::EffectActionPrompt_OnButtonClick(MessageBoxButtons messageBoxButton)
{
    PlayerEntity* player = Player();
    if (!player || !world)
        return;
    if (messageBoxButton == MessageBoxButtons::Teleport)
    {
        // Without an anchor only a message appears, and the effect does not end here.
        if (player->AnchorPosition)
            TeleportPlayer();
        else
            world->ShowMessage(achorMustBeSet);
    }
    else if (messageBoxButton == MessageBoxButtons::Anchor)
    {
        SetAnchor();
    }
}

void Teleport::SetAnchor()
{
    PlayerEntity* player = Player();
    if (!player || !CacheReferences())
        return;
    PlayerPositionData_v1 position = MagicServices::GetPlayerPositionData();
    // Inside a building the position record also needs its doors and discovery data; the building
    // key in the latter is what IsSameInterior compares later.
    if (world->IsPlayerInsideBuilding())
    {
        position.exteriorDoors = world->ExteriorDoors();
        position.buildingDiscoveryData = world->BuildingDiscoveryData();
    }
    // A new anchor replaces the old one.
    player->AnchorPosition = position;
    End();
}

void Teleport::TeleportPlayer()
{
    PlayerEntity* player = Player();
    if (!player || !player->AnchorPosition || !CacheReferences())
        return;
    // Must come before IsSameInterior, which reads this member.
    anchorPosition = player->AnchorPosition;
    // A local copy, because End clears the member and the record is still read after the respawn
    // has been started.
    const PlayerPositionData_v1 anchor = *anchorPosition;

    if (IsSameInterior())
    {
        // Within the same building or dungeon: no respawn. The effect ends
        // with its bundle at the next magic round.
        MagicServices::RestorePlayerPosition(anchor);
        player->AnchorPosition.reset();
        return;
    }

    // Only an interior anchor brings its own height compensation; for any other the height is set
    // back to 0.
    world->RestoreWorldCompensationHeight(anchor.worldContext == WorldContext::Interior ? anchor.worldCompensation.y
                                                                                        : 0.0f);
    // Stores the scene being left while the player still stands in it. A dungeon is not cached;
    // the player is put outside it instead.
    if (!world->IsPlayerInside())
        EnterExitServices::Cache(world->ExteriorSceneName());
    else if (world->IsPlayerInsideBuilding())
        EnterExitServices::Cache(world->InteriorSceneName());
    else
        world->TransitionDungeonExteriorImmediate();

    // Connected before the respawn starts, so its completion cannot be missed.
    respawnerComplete = world->OnRespawnerComplete().Add([this] { PlayerEnterExit_OnRespawnerComplete(); });
    world->RestorePositionHelper(anchor, false, true);
    if (anchor.insideBuilding && anchor.buildingDiscoveryData)
        world->SetBuildingDiscoveryData(*anchor.buildingDiscoveryData);
    world->FadeHUDFromBlack(0.5f);
}

// Also has a side effect: a match within a dungeon flags the player as teleported into it, so this
// is not a plain query.
bool Teleport::IsSameInterior()
{
    if (!world || !world->IsPlayerInside() || !anchorPosition)
        return false;
    const PlayerPositionData_v1& anchor = *anchorPosition;
    const bool samePixel = MapsFile::WorldCoordToMapPixel(anchor.worldPosX, anchor.worldPosZ) == world->CurrentMapPixel();
    // Buildings need both the key and the map pixel to match: the same key on another pixel is a
    // different place. An anchor without discovery data never matches.
    if (world->IsPlayerInsideBuilding() && anchor.insideBuilding)
        return anchor.buildingDiscoveryData &&
               anchor.buildingDiscoveryData->buildingKey == world->BuildingDiscoveryData().buildingKey && samePixel;
    if (world->IsPlayerInsideDungeon() && anchor.insideDungeon && samePixel)
    {
        world->SetPlayerTeleportedIntoDungeon(true);
        return true;
    }
    return false;
}

void Teleport::PlayerEnterExit_OnRespawnerComplete()
{
    PlayerEntity* player = Player();
    if (!caster || caster->EntityType != EntityTypes::Player || !player || !CacheReferences())
        return;
    // One journey needs one completion; later respawns must not run this again.
    respawnerComplete.Disconnect();
    // Taken afresh from the player, whose copy is the lasting one.
    anchorPosition = player->AnchorPosition;
    if (anchorPosition)
    {
        MagicServices::RestorePlayerPosition(*anchorPosition);
        world->SetPlayerTeleportedIntoDungeon(anchorPosition->insideDungeon);
    }
    // By now the player stands at the destination, so this restores the cached state of the scene
    // entered, not of the one left. Dungeons have none to restore.
    if (!world->IsPlayerInside())
        EnterExitServices::Restore(world->ExteriorSceneName());
    else if (world->IsPlayerInsideBuilding())
        EnterExitServices::Restore(world->InteriorSceneName());
    player->AnchorPosition.reset();
    End();
}

nlohmann::json Teleport::GetSaveData() const
{
    nlohmann::json data{{"$type", EffectRecordTypes::Teleport}, {"anchorSet", false}, {"anchorPosition", nullptr}};
    // The position stays null unless a journey is under way.
    if (anchorPosition)
    {
        JsonText::Json position;
        WriteJson(position, *anchorPosition);
        data["anchorPosition"] = position;
    }
    return data;
}

// A null or missing position leaves the effect as it is. A saved one is handed to the player
// first, and then the effect ends: the journey is not resumed, but the anchor can be used by a new
// cast.
void Teleport::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    const auto it = dataIn.find("anchorPosition");
    if (it == dataIn.end() || !it->is_object())
        return;
    PlayerPositionData_v1 position;
    ReadJson(JsonText::Json(*it), position);
    anchorPosition = position;
    if (PlayerEntity* player = Player())
        player->AnchorPosition = position;
    End();
}

} // namespace km
