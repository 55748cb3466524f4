#pragma once

#include "../PlayerInputFixture.h"

#include "fixtures/scene/BoxCollisionMesh.h"

#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/scene/Transform.h"
#include "player/PlayerMouseLook.h"
#include "player/StandInPlayerEntity.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorRegistration.h"
#include "player/motor/PlayerCrush.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "scene/GameRulesServices.h"
#include "utility/LayerMask.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"
#include "sound/KorvanmereAudioSource.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// Records the named messages its object receives, with their float argument.
class MessageRecorder : public Component
{
public:
    std::vector<std::pair<std::string, float>> received;

    bool ReceiveMessage(const std::string& message, const std::any& argument) override
    {
        const float* value = std::any_cast<float>(&argument);
        received.emplace_back(message, value ? *value : 0.0f);
        return false;
    }
    int32_t Count(const std::string& message) const
    {
        int32_t n = 0;
        for (const auto& entry : received)
            n += entry.first == message ? 1 : 0;
        return n;
    }
};

// The player as the game builds it (a 1.8 controller, every motor, the
// camera with its mouse look) on scenes of boxes and meshes made in code,
// the stand-in entity registered, movement acceleration off, 0.02 s fixed
// steps driven by 60 fps frames.
class MotorFixture : public PlayerInputFixture
{
protected:
    static constexpr float Height = 1.8f;
    static constexpr float Radius = 0.35f;
    static constexpr float Skin = 0.02f;
    static constexpr float SlopeLimit = 50.0f;
    // Centre height of a standing controller whose feet are at y = 0.
    static constexpr float StandingY = Height * 0.5f + Skin;

    StandInPlayerEntity entity;
    InputManager* input = nullptr;
    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;
    CharacterController* controller = nullptr;
    PlayerMotor* motor = nullptr;
    PlayerSpeedChanger* speeds = nullptr;
    PlayerHeightChanger* heights = nullptr;
    AcrobatMotor* acrobat = nullptr;
    FrictionMotor* friction = nullptr;
    PlayerGroundMotor* ground = nullptr;
    LevitateMotor* levitate = nullptr;
    PlayerMoveScanner* scanner = nullptr;
    PlayerMouseLook* look = nullptr;

    MotorFixture()
    {
        ResetMotors();
        entity.Register();
        input = StartInput(false);
    }
    ~MotorFixture() override { ResetMotors(); }

    static void ResetMotors()
    {
        Physics::Reset();
        GameRulesServices::Reset();
        StreamingWorldServices::Reset();
        ActionServices::Reset();
        DungeonServices::Reset();
        ActorServices::Reset();
        StartGameBehaviour::ResetStatics();
    }

    // The player standing with its feet at `feet`, looking along +z; one
    // frame runs so that every part has started.
    void BuildPlayer(const Vector3& feet = Vector3::zero())
    {
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        player->transform().SetPosition(feet + Vector3(0.0f, StandingY, 0.0f));
        controller = player->AddComponent<CharacterController>();
        controller->SetHeight(Height);
        controller->SetRadius(Radius);
        controller->SetSkinWidth(Skin);
        controller->SetSlopeLimit(SlopeLimit);
        controller->SetStepOffset(0.4f);
        // The player's classic sound source, as the game adds it.
        player->AddComponent<AudioSource>();
        player->AddComponent<KorvanmereAudioSource>();
        MotorRegistration::AddMotors(*player);
        camera = SceneObject::Create("MainCamera", &player->transform());
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition(Vector3(0.0f, Height * 0.5f, 0.0f));
        look = camera->AddComponent<PlayerMouseLook>();
        look->characterBody = player;
        motor = player->GetComponent<PlayerMotor>();
        speeds = player->GetComponent<PlayerSpeedChanger>();
        heights = player->GetComponent<PlayerHeightChanger>();
        acrobat = player->GetComponent<AcrobatMotor>();
        friction = player->GetComponent<FrictionMotor>();
        ground = player->GetComponent<PlayerGroundMotor>();
        levitate = player->GetComponent<LevitateMotor>();
        scanner = player->GetComponent<PlayerMoveScanner>();
        Frame();
    }

    static BoxCollider* AddBox(const std::string& name, const Vector3& centre, const Vector3& size)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(centre);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A floor of 200 x 200 with its top at y = 0.
    static BoxCollider* AddFloor() { return AddBox("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(200, 1, 200)); }

    // A closed box mesh centred on the position.
    static MeshCollider* AddMeshBox(const std::string& name, const Vector3& centre, const Vector3& size)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(centre);
        auto* collider = object->AddComponent<MeshCollider>();
        collider->SetSharedMesh(BoxCollisionMesh(size));
        return collider;
    }

    // A streaming world whose tile under the player is `tile` (it never
    // streams: there is no content).
    static StreamingWorld* AddWorld(int32_t tile)
    {
        auto* world = SceneObject::Create("StreamingWorld")->AddComponent<StreamingWorld>();
        world->SetPlayerTileMapIndex(tile);
        return world;
    }
    // Makes a collider the ground of a terrain tile.
    static void MakeTerrain(Collider& ground) { ground.sceneObject().AddComponent<KorvanmereTerrain>(); }
    // The player inside a building (or back outdoors).
    static void SetInside(bool inside)
    {
        GameServices::PlayerPlace = [inside] {
            PlayerPlace place;
            place.inside = inside;
            place.insideBuilding = inside;
            return place;
        };
    }
    // One frame of one fixed step.
    static void Step() { Frame(0.02f); }

    Vector3 Position() const { return player->transform().position(); }
    float Feet() const { return Position().y - controller->height() * 0.5f - Skin; }
    float CameraLevel() const { return camera->transform().localPosition().y; }

    // Frames of 1/60 s for about `seconds`.
    static void Run(float seconds)
    {
        const int32_t frames = static_cast<int32_t>(seconds / FrameTime + 0.5f);
        for (int32_t i = 0; i < frames; ++i)
            Frame();
    }
    // Runs until the player stands (at most `seconds`); false if it never does.
    bool Settle(float seconds = 2.0f)
    {
        for (float t = 0.0f; t < seconds; t += FrameTime)
        {
            Frame();
            if (motor->IsGrounded() && controller->isGrounded() && motor->GroundedTime() > 0.15f)
                return true;
        }
        return false;
    }
};

} // namespace km::fixtures
