#pragma once

#include "GameSceneFixture.h"
#include "StreetDoorWalk.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "player/activation/ActivationServices.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/PlayerMouseLook.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/KorvanmereLocation.h"
#include "social/talk/StaticNPC.h"
#include "ui/elements/Panel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/environment/EnvironmentServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km::fixtures {

// The game on the demo, with the player's transitions at hand: arrival in
// Harrowgate, the blocks and doors of the location the player is at, moves
// of the streaming world, and a journal of the transition events and the
// scene cache's calls in the order they came.
class TransitionsFixture : public GameSceneFixture
{
protected:
    static constexpr int32_t HarrowgateX = 180, HarrowgateY = 150;
    static constexpr int32_t BarrowX = 210, BarrowY = 170;
    static constexpr int32_t ShrineX = 200, ShrineY = 140;
    static constexpr float Radius = 0.35f;

    TransitionsFixture()
    {
        EnterExitServices::CacheScene = [this](const std::string& name) { journal.push_back("cache " + name); };
        EnterExitServices::RestoreCachedScene = [this](const std::string& name) { journal.push_back("restore " + name); };
        EnterExitServices::DeregisterAllSerializableSceneObjects = [this](bool) { journal.push_back("deregister"); };
        EnterExitServices::RegisterSerializableSceneObjects = [this](SceneObject& root) {
            journal.push_back("register " + root.name());
        };
    }

    // Starts the game, runs until the player first stands in Harrowgate and
    // takes the player's and the world's components.
    bool Arrive()
    {
        if (!GameSceneFixture::Arrive())
            return false;
        // The recorder composites every GUI quad on the CPU: a small screen
        // keeps the full-screen sky and fade cheap.
        Screen::SetSize(160, 100);
        enterExit = GameManager::Instance()->PlayerEnterExit();
        world = GameManager::Instance()->StreamingWorld();
        player = Find("Player");
        Listen();
        return enterExit && world;
    }

    // The transition events into the journal.
    void Listen()
    {
        using Args = PlayerEnterExit::TransitionEventArgs;
        const auto add = [this](PlayerEnterExit::TransitionEvent& event, std::string name) {
            connections.push_back(event.Add([this, name](const Args& args) {
                const bool door = args.StaticDoor.doorType != DoorTypes::None;
                journal.push_back(door ? name + " " + std::to_string(args.StaticDoor.buildingKey) : name);
            }));
        };
        add(PlayerEnterExit::OnPreTransition(), "pre");
        add(PlayerEnterExit::OnTransitionInterior(), "interior");
        add(PlayerEnterExit::OnTransitionExterior(), "exterior");
        add(PlayerEnterExit::OnTransitionDungeonInterior(), "dungeon interior");
        add(PlayerEnterExit::OnTransitionDungeonExterior(), "dungeon exterior");
        add(PlayerEnterExit::OnFailedTransition(), "failed");
        connections.push_back(PlayerEnterExit::OnRespawnerComplete().Add([this] { journal.push_back("complete"); }));
        // What the world's environment hears of the same moments.
        const auto hear = [this](Event<>& event, std::string name) {
            connections.push_back(event.Add([this, name] { environment.push_back(name); }));
        };
        hear(EnvironmentServices::OnTransitionInterior(), "interior");
        hear(EnvironmentServices::OnTransitionExterior(), "exterior");
        hear(EnvironmentServices::OnTransitionDungeonInterior(), "dungeon interior");
        hear(EnvironmentServices::OnTransitionDungeonExterior(), "dungeon exterior");
        hear(EnvironmentServices::OnRespawnerComplete(), "complete");
    }

    static void Run(float seconds)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(seconds / FrameTime + 0.5f); ++i)
            Engine::RunFrame(FrameTime);
    }

    // The exterior stands around the player: built, and the player placed.
    bool WorldStands() const
    {
        return !world->IsInit() && !world->IsTerrainUpdateRunning() &&
               world->AutoRepositionMethod() == RepositionMethods::None;
    }

    // Runs frames until the world stands (its tiles are made on the
    // workers: a minute of wall-clock time at most).
    bool RunUntilTheWorldStands()
    {
        fixtures::RunFramesUntil([this] { return WorldStands(); }, FrameTime);
        Engine::RunFrame(FrameTime);
        return WorldStands();
    }

    // Moves the streaming world to a map pixel and runs until it stands.
    bool TeleportTo(int32_t x, int32_t y)
    {
        world->TeleportToCoordinates(x, y, RepositionMethods::RandomStartMarker);
        Engine::RunFrame(FrameTime);
        return RunUntilTheWorldStands();
    }

    // The world coordinates of a map pixel's centre.
    static KMPosition PixelCentre(int32_t x, int32_t y)
    {
        KMPosition world = MapsFile::MapPixelToWorldCoord(x, y);
        world.X += MapsFile::WorldMapTerrainDim / 2;
        world.Y += MapsFile::WorldMapTerrainDim / 2;
        return world;
    }

    KorvanmereLocation* Location() const { return world->CurrentPlayerLocationObject(); }

    // The object of a town block of the current location.
    SceneObject* Block(const std::string& name) const
    {
        const KorvanmereLocation* location = Location();
        if (!location)
            return nullptr;
        for (Transform* child : location->transform().children())
            if (child->sceneObject().name() == SceneObjectHelper::GetBlockName(name))
                return &child->sceneObject();
        return nullptr;
    }

    // The first door of the type in a collection of doors.
    static bool FindDoor(const KorvanmereStaticDoors& doors, DoorTypes type, int32_t record, StaticDoor& door)
    {
        for (const StaticDoor& candidate : doors.Doors)
            if (candidate.doorType == type && (record < 0 || candidate.recordIndex == record))
            {
                door = candidate;
                return true;
            }
        return false;
    }

    // What the fade shows: the HUD's parent panel's colour while the HUD is
    // up (nothing while the panel is clear), else the stand-in fade panel's
    // quads of the last frame (tints).
    static std::vector<Color> FadeQuads()
    {
        std::vector<Color> tints;
        if (const KorvanmereHUD* hud = KorvanmereHUD::Current())
        {
            const Color colour = hud->ParentPanel()->BackgroundColor();
            if (colour.a > 0.0f)
                tints.push_back(colour);
            return tints;
        }
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            if (batch.textureName == "StandInFadePanel")
                for (const GuiQuad& quad : batch.quads)
                    tints.push_back(quad.tint);
        return tints;
    }

    static FadeBehaviour* Fade() { return SceneObject::FindObjectOfType<FadeBehaviour>(); }

    // The player's horizontal distance from a point.
    float Horizontal(const Vector3& point) const
    {
        const Vector3 p = player->transform().position();
        return std::hypot(p.x - point.x, p.z - point.z);
    }

    // Which of the three world parents are active, "E", "I", "D".
    std::string ActiveParents() const
    {
        std::string active;
        active += enterExit->ExteriorParent->activeSelf() ? "E" : "";
        active += enterExit->InteriorParent->activeSelf() ? "I" : "";
        active += enterExit->DungeonParent->activeSelf() ? "D" : "";
        return active;
    }

    // The placed person of the interior serving for the faction.
    static StaticNPC* PersonOf(int32_t factionId)
    {
        for (StaticNPC* npc : SceneObject::FindObjectsOfType<StaticNPC>(true))
            if (npc->Data().factionID == factionId)
                return npc;
        return nullptr;
    }

    // The game's routing of a click on a placed person (the activation's
    // step after its reach and fade checks).
    static void Click(StaticNPC& person)
    {
        ASSERT_TRUE(ActivationServices::ClickStaticNPC);
        EXPECT_TRUE(ActivationServices::ClickStaticNPC(person)) << "the person serves at a counter";
        Frames(2);
    }

    // --- walking up to doors and people (the street-door walk's steps) ---
    using StreetDoor = StreetDoorWalk::Door;

    // The first street door of the town whose building `wanted` accepts.
    static std::optional<StreetDoor> FirstStreetDoor(const std::function<bool(const BuildingSummary&)>& wanted)
    {
        return StreetDoorWalk::FirstDoor(wanted);
    }
    static void StandOutFrom(const StreetDoor& door, float distance) { StreetDoorWalk::StandOutFrom(door, distance); }
    static bool WalkUntilStopped() { return StreetDoorWalk::WalkUntilStopped(); }
    static void PressActivate() { StreetDoorWalk::PressActivate(); }

    std::vector<std::string> journal;
    std::vector<std::string> environment;
    std::vector<Connection> connections;
    PlayerEnterExit* enterExit = nullptr;
    StreamingWorld* world = nullptr;
    SceneObject* player = nullptr;
};

} // namespace km::fixtures
