#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "engine/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "scene/actions/ActionState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace km {

class AudioSource;
class SceneObject;

// One action record of a dungeon block made live on its scene object: a
// lever, a moving platform or wall, a trap, a teleport plate, a text or a
// riddle, or a door signal. The layout fills the fields and links the
// actions of a block into chains. An activation (Receive) passes the trigger
// filter, then runs the chain from its head: each action first passes the
// activation to its next action, then plays its sound and runs its handler.
class KorvanmereAction : public Component
{
public:
    // What delivered an activation.
    enum class TriggerTypes : int32_t
    {
        None = 0,
        ActionObject = 1,
        Direct = 2,
        WalkOn = 3,
        WalkInto = 4,
        Attack = 5,
        Door = 6,
    };

    // A handler: the object that delivered the activation and the action.
    using ActionDelegate = std::function<void(SceneObject* obj, KorvanmereAction* thisAction)>;
    using OnTeleportActionEventHandler = std::function<void(SceneObject* triggerObj, SceneObject* nextObj)>;

    // Text id offsets of the text actions.
    static constexpr int32_t TYPE_11_TEXT_INDEX = 8600;
    static constexpr int32_t TYPE_12_TEXT_INDEX = 5400;
    static constexpr int32_t TYPE_99_TEXT_INDEX = 7700;
    // The classic map id of the castle whose magic doors open for a player
    // who came in by teleport, and the load ids of those doors' actions.
    static constexpr int32_t CastleMagicDoorsMapID = 1291010263;
    static constexpr uint64_t CastleMagicDoorLoadIDs[2] = {29331622, 29331574};

    bool ActionEnabled = false;
    bool PlaySound = true;
    std::string ModelDescription;
    KMBlock::RdbActionFlags ActionFlag = KMBlock::RdbActionFlags::None;
    KMBlock::RdbTriggerFlags TriggerFlag = KMBlock::RdbTriggerFlags::None;
    // Degrees about x, y and z.
    Vector3 ActionRotation;
    // Scene units.
    Vector3 ActionTranslation;
    // The record's sound id and index: the sound, the text offset, the
    // spell id or the upper damage bound, by action type.
    int32_t Index = 0;
    // A damage amount, a global variable number or a hostility threshold.
    int32_t ActionAxisRawValue = 0;
    int32_t activationCount = 0;
    float Magnitude = 0.0f;
    // Classic ticks of 1/20 s.
    float ActionDuration = 0.0f;
    Space ActionSpace = Space::Self;
    // The next action of the chain; for a teleport, the destination.
    Handle<SceneObject> NextObject;
    Handle<SceneObject> PreviousObject;
    std::vector<std::string> type12_answers;

    // The built-in answers of the riddles by text key.
    static const std::map<int32_t, std::vector<std::string>>& actionTypeTwelveLookup();
    // The handler of each action type.
    static const std::map<KMBlock::RdbActionFlags, ActionDelegate>& actionFunctions();
    // Raised by a teleport with the action's object and the destination,
    // before the player is moved.
    static Event<SceneObject*, SceneObject*>& OnTeleportAction();
    // Forgets the event's handlers (used between tests).
    static void ResetStatics();

    uint64_t LoadID() const { return loadID; }
    void SetLoadID(uint64_t id) { loadID = id; }
    const Vector3& StartingPosition() const { return startingPosition; }
    const Quaternion& StartingRotation() const { return startingRotation; }
    ActionState CurrentState() const { return currentState; }
    void SetCurrentState(ActionState state) { currentState = state; }
    float Cooldown() const { return cooldown; }
    void SetCooldown(float value) { cooldown = value; }
    bool IsMoving() const { return currentState == ActionState::PlayingForward || currentState == ActionState::PlayingReverse; }
    bool IsFlat() const { return isFlat; }
    void SetIsFlat(bool flat) { isFlat = flat; }
    // Seconds.
    float Duration() const { return ActionDuration / 20.0f; }

    // An activation: ignored on an inactive object, a disabled component or
    // while the chain plays; otherwise filtered by the trigger flag (an
    // activation passed down a chain always passes), counted and played.
    void Receive(SceneObject* prev, TriggerTypes triggerType);
    // Runs the action without the trigger filter.
    void Play(SceneObject* prev);
    // This action or one further down its chain is moving. A chain that
    // loops back on itself ends at the first repeat.
    bool IsPlaying() const;
    void SetState(ActionState state) { currentState = state; }
    // Resumes a move restored from a save with the share of it still to do.
    void RestartTween(float durationScale);
    // The completed share of the running move (0 when none runs), for saves.
    float TweenCompletedFraction() const;

    // Whether the trigger flag accepts the trigger type (not counting
    // chained activations, which always pass).
    static bool AcceptsTrigger(KMBlock::RdbTriggerFlags flag, TriggerTypes triggerType);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereAction>(*this); }

protected:
    void Start() override;

private:
    friend struct ActionHandlers;

    void TweenToEnd(float duration, float rotationScale);
    void TweenToStart(float duration, float rotationScale);
    void ActivateNext();
    void CastleKorvanmereMagicDoorsSpecialOpenHack();

    uint64_t loadID = 0;
    Vector3 startingPosition;
    Quaternion startingRotation;
    Handle<km::AudioSource> audioSource;
    ActionState currentState = ActionState::Start;
    float cooldown = 0.0f;
    bool isFlat = false;
};

} // namespace km
