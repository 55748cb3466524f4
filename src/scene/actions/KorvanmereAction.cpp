/*
 * Runs the actions attached to scene objects: a trigger enters at Receive, which filters it and
 * calls Play, and Play first activates the next linked action, then plays the sound, then runs the
 * handler that the dispatch table holds for the action's flag. Moving actions go through
 * currentState, which the handler sets and the tween's completion callback settles. The file-wide
 * playedChain records which actions the current activation has reached and is what stops looped
 * links from recursing without end. Start must run before a move, because it stores the position
 * the tweens are measured from.
 */
#include "scene/actions/KorvanmereAction.h"

#include "core/content/ContentServices.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "scene/GameRulesServices.h"
#include "scene/StreamedWorld.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/actions/KorvanmereActionDoorSpecial.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace km {

namespace {

using Flags = KMBlock::RdbActionFlags;
using Triggers = KMBlock::RdbTriggerFlags;

// The actions one activation has played so far. A chain whose next links
// lead back to an action already played ends there, so a looped chain
// plays each of its actions once per activation.
std::vector<const KorvanmereAction*>* playedChain = nullptr;

bool Contains(const std::vector<const KorvanmereAction*>& actions, const KorvanmereAction* action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Gives nullptr for an empty link, for an object that is gone and for an object without an action,
// so chain walks end the same way in all three cases.
KorvanmereAction* ActionOn(const Handle<SceneObject>& object)
{
    SceneObject* o = object.Get();
    return o ? o->GetComponent<KorvanmereAction>() : nullptr;
}

// Opens the record of one activation's chain, unless one is open already.
class ChainScope
{
public:
    explicit ChainScope(const KorvanmereAction* first)
    {
        // Play calls itself through ActivateNext and Receive, so scopes nest. The outermost one
        // lends its vector as the shared record, and the inner ones only add to it.
        if (!playedChain)
        {
            playedChain = &chain_;
            owner_ = true;
        }
        // A riddle's answer can open a scope for an action that is already recorded, so the entry
        // is added only once.
        if (!Contains(*playedChain, first))
            playedChain->push_back(first);
    }
    ~ChainScope()
    {
        // Only the owner clears the pointer. An inner scope doing so would lose the record halfway
        // through the chain, and leaving it set would point to a destroyed vector.
        if (owner_)
            playedChain = nullptr;
    }
    // playedChain points into this object's own vector, so a copy would end the record while the
    // first scope still needs it.
    ChainScope(const ChainScope&) = delete;
    ChainScope& operator=(const ChainScope&) = delete;

private:
    std::vector<const KorvanmereAction*> chain_;
    bool owner_ = false;
};

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // tolower is undefined for negative char values, hence the casts to unsigned char. The sizes
    // are compared first, so std::equal cannot read past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr const char* NoPlayerMessage = "Failed to get Player or Player entity";

SceneObject* PlayerObject()
{
    return SceneObject::FindWithTag("Player");
}

int32_t PlayerLevelFactor(const IPlayerEntity& player)
{
    // The floor of 1 keeps a level of 0 from turning the damage into nothing.
    return std::max(player.Level(), 1);
}

} // namespace

// The handlers of the dispatch table.
struct ActionHandlers
{
    // Toggles between the two resting states: Start goes to PlayingForward, End to PlayingReverse.
    // A call during a move changes nothing. The state is set before the tween begins, so IsPlaying
    // refuses further triggers until the completion callback sets the resting state.
    static void Move(SceneObject*, KorvanmereAction* a)
    {
        if (a->currentState == ActionState::End)
        {
            a->currentState = ActionState::PlayingReverse;
            a->TweenToStart(a->Duration(), 1.0f);
        }
        else if (a->currentState == ActionState::Start)
        {
            a->currentState = ActionState::PlayingForward;
            a->TweenToEnd(a->Duration(), 1.0f);
        }
    }

    static void CastSpell(SceneObject*, KorvanmereAction* a)
    {
        // The cooldown falls by activation and not by time. After a cast it stands at 1000, so at
        // 45.454548 a step the next cast comes after about 22 further activations.
        a->cooldown -= 45.454548f;
        if (a->cooldown > 0.0f)
            return;
        SpellTrapSettings settings;
        if (ActionServices::GetSpellTrapSettings && ActionServices::GetSpellTrapSettings(a->Index, settings))
        {
            if (settings.TargetType == SpellTrapSettings::TargetTypes::CasterOnly)
            {
                // Index is the spell's id, and true asks for no spell point cost.
                if (ActionServices::ReadySpellOnPlayer)
                    ActionServices::ReadySpellOnPlayer(a->Index, true);
            }
            else if (ActionServices::LaunchSpellMissile)
            {
                const Vector3 position = a->transform().position();
                Vector3 direction;
                if (SceneObject* player = PlayerObject())
                {
                    const Vector3 toPlayer = player->transform().position() - position;
                    // Normalising a vector of almost no length would give a meaningless direction,
                    // so a player standing at the trap's position leaves the direction at its
                    // default.
                    if (toPlayer.magnitude() > 0.00001f)
                        direction = toPlayer.normalized();
                }
                // The trap has no caster who could touch the player, so a touch spell is sent as a
                // single-target missile.
                if (settings.TargetType == SpellTrapSettings::TargetTypes::ByTouch)
                    settings.TargetType = SpellTrapSettings::TargetTypes::SingleTargetAtRange;
                ActionServices::LaunchSpellMissile(settings, position + Vector3::up(), direction);
            }
        }
        // The cooldown restarts even when no settings were found or no missile was launched, so a
        // failed cast is not tried again on the next activation.
        a->cooldown = 1000.0f;
    }

    static void ShowText(SceneObject*, KorvanmereAction* a)
    {
        ActionServices::ShowText(a->Index + KorvanmereAction::TYPE_11_TEXT_INDEX);
    }

    // Asks the riddle and returns at once; the rest of the chain waits for the callback below.
    // Play leaves out ActivateNext for this flag, so a wrong answer leads nowhere.
    static void ShowTextWithInput(SceneObject*, KorvanmereAction* a)
    {
        const int32_t key = a->Index + KorvanmereAction::TYPE_12_TEXT_INDEX;
        const auto& table = KorvanmereAction::actionTypeTwelveLookup();
        if (auto entry = table.find(key); entry != table.end())
        {
            // Text 5404, for instance, looks up "answers_5404". A missing or empty list falls back
            // to the built-in answers.
            auto localized = ContentServices::LocalizedTextList(fmt::format("answers_{0}", key), false);
            a->type12_answers = localized && !localized->empty() ? *localized : entry->second;
        }
        else
        {
            // The box is still shown after this, with type12_answers left as it was.
            Log::Error(fmt::format("Error: invalid key: {0} for action type 12, couldn't get answer(s)", key));
        }

        InputBoxRequest request;
        request.textId = key;
        // The player may answer long after this call, when the action could be gone, so the
        // callback holds a handle and looks the action up again.
        Handle<KorvanmereAction> action(a);
        ActionServices::ShowInput(request, [action](const std::string& input) {
            KorvanmereAction* riddle = action.Get();
            if (!riddle)
                return;
            if (riddle->type12_answers.empty())
            {
                KorvanmereCore::LogMessage(
                    fmt::format("No answers to check for: {0} {1}", riddle->sceneObject().name(), riddle->Index));
                return;
            }
            // An answer must match as a whole, apart from case: for 5404 "Bows" is accepted, "a
            // bow" is not. The return after the first match keeps the chain from being activated
            // twice.
            for (const std::string& answer : riddle->type12_answers)
                if (EqualsIgnoringCase(input, answer))
                {
                    // The scope that Play opened has normally ended by now. A new one records the
                    // riddle as played, so a chain that links back to it does not ask again.
                    ChainScope scope(riddle);
                    riddle->ActivateNext();
                    return;
                }
        });
    }

    static void Teleport(SceneObject*, KorvanmereAction* a)
    {
        SceneObject* next = a->NextObject.Get();
        if (!next)
        {
            KorvanmereCore::LogMessage("Teleport next object null - can't teleport");
            return;
        }
        SceneObject* player = PlayerObject();
        // Both the player's scene object and the player entity must exist, although only the
        // object is moved.
        if (!player || !GameRulesServices::Player())
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        ActionServices::FreezePlayerMotor(0.5f);
        // Raised before the move, so listeners still find the player at the old place.
        KorvanmereAction::OnTeleportAction().Raise(&a->sceneObject(), next);
        player->transform().SetPositionAndRotation(next->transform().position(), next->transform().rotation());
    }

    static void LockDoor(SceneObject*, KorvanmereAction* a)
    {
        auto* door = a->GetComponent<KorvanmereActionDoor>();
        if (!door)
        {
            KorvanmereCore::LogMessage("No KorvanmereActionDoor component found to lock door");
            return;
        }
        // A door that is already locked keeps its own lock value; only an unlocked one gets 16.
        if (door->CurrentLockValue < 1)
            door->CurrentLockValue = 16;
    }

    static void UnlockDoor(SceneObject*, KorvanmereAction* a)
    {
        auto* door = a->GetComponent<KorvanmereActionDoor>();
        if (!door)
        {
            KorvanmereCore::LogMessage("No KorvanmereActionDoor component found to unlock door");
            return;
        }
        door->CurrentLockValue = 0;
    }

    static void OpenDoor(SceneObject*, KorvanmereAction* a)
    {
        if (auto* door = a->GetComponent<KorvanmereActionDoor>())
        {
            // A door counts as open only once it has reached its End state. The lock is cleared
            // before the toggle, so the door is already unlocked when ToggleDoor runs.
            if (!door->IsOpen())
            {
                door->CurrentLockValue = 0;
                door->ToggleDoor(false);
            }
        }
        else if (auto* special = a->GetComponent<KorvanmereActionDoorSpecial>())
        {
            if (!special->IsOpen())
                special->ToggleDoor(false);
        }
        else
        {
            KorvanmereCore::LogMessage("No KorvanmereActionDoor or KorvanmereActionDoorSpecial component found");
        }
    }

    static void CloseDoor(SceneObject*, KorvanmereAction* a)
    {
        if (auto* door = a->GetComponent<KorvanmereActionDoor>())
        {
            if (door->IsOpen())
            {
                door->ToggleDoor(false);
                // Puts back the lock the door started with, undoing an earlier unlock. A door that
                // was not open keeps its current value.
                door->CurrentLockValue = door->StartingLockValue();
            }
        }
        else if (auto* special = a->GetComponent<KorvanmereActionDoorSpecial>())
        {
            // This also lets through a special door that is neither closed nor fully open, whereas
            // the ordinary door above has to be fully open.
            if (!special->IsClosed())
                special->ToggleDoor(false);
        }
        else
        {
            KorvanmereCore::LogMessage("No KorvanmereActionDoor or KorvanmereActionDoorSpecial component found");
        }
    }

    static void RemovePlayerHealth(int32_t amount)
    {
        SceneObject* player = PlayerObject();
        if (!player)
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        // The message is found by its name, so the string has to match the receiver's handler on
        // the player object.
        player->SendMessage("RemoveHealth", amount);
    }

    static void DrainHealth21(SceneObject*, KorvanmereAction* a)
    {
        // Hurts on every twentieth accepted activation, that is at counts 20, 40 and so on;
        // Receive has already raised the count.
        if (a->activationCount % 20 != 0)
            return;
        IPlayerEntity* entity = GameRulesServices::Player();
        if (!entity || !PlayerObject())
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        // Magnitude and Index bound the random draw, each raised to at least 1. A draw of 4 for a
        // level 3 player removes 4 * 3 = 12 health.
        const int32_t low = std::max(static_cast<int32_t>(a->Magnitude), 1);
        const int32_t high = std::max(a->Index, 1);
        RemovePlayerHealth(Random::Range(low, high) * PlayerLevelFactor(*entity));
    }

    static void DrainHealth(SceneObject*, KorvanmereAction* a)
    {
        IPlayerEntity* entity = GameRulesServices::Player();
        if (!entity || !PlayerObject())
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        // Flats carry the amount in Magnitude, other objects in the raw axis value. A raw value of
        // 5 costs a level 3 player 15 health; unlike the magicka drain, no minimum applies.
        const int32_t amount = a->isFlat ? static_cast<int32_t>(a->Magnitude) : a->ActionAxisRawValue;
        RemovePlayerHealth(amount * PlayerLevelFactor(*entity));
    }

    static void Poison(SceneObject*, KorvanmereAction*) {}
    // Has no effect of its own and serves as a link: Play has already activated the next object
    // when this runs.
    static void Activate(SceneObject*, KorvanmereAction*) {}

    static void DrainMagicka(SceneObject*, KorvanmereAction* a)
    {
        IPlayerEntity* entity = GameRulesServices::Player();
        if (!entity)
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        // Takes at least 1 point and, unlike the health drains, does not scale with the player's
        // level.
        entity->DecreaseMagicka(a->isFlat ? static_cast<int32_t>(std::max(a->Magnitude, 1.0f))
                                          : std::max(a->ActionAxisRawValue, 1));
    }

    static void SetGlobalVar(SceneObject*, KorvanmereAction* a)
    {
        IPlayerEntity* entity = GameRulesServices::Player();
        if (!entity)
        {
            KorvanmereCore::LogMessage(NoPlayerMessage);
            return;
        }
        // The raw axis value is the variable's number here, and the variable is only ever set to
        // true.
        entity->SetGlobalVar(a->ActionAxisRawValue, true);
        Log::Message(fmt::format("Action set global variable #{0}", a->ActionAxisRawValue));
    }

    static void DoorText(SceneObject*, KorvanmereAction* a)
    {
        int32_t textId = a->Index + KorvanmereAction::TYPE_99_TEXT_INDEX;
        // The first group of indices sets ActionEnabled, which skips the text and goes straight to
        // the hostility check. Indices 1 to 4 share text 7705, and the others use Index plus the
        // base.
        switch (a->Index)
        {
        case 0: case 6: case 11: case 12: case 15: case 17: case 19:
            a->ActionEnabled = true;
            break;
        case 1: case 2: case 3: case 4:
            textId = 7705;
            break;
        default:
            break;
        }
        // The text appears on the first activation only, and that activation ends here. With a raw
        // axis value of 6 or more, the enemies therefore turn hostile from the second activation
        // on, or from the first when ActionEnabled is set.
        if (a->activationCount == 1 && !a->ActionEnabled)
        {
            std::optional<ITextProvider::Tokens> tokens;
            // Without a text provider the tokens stay empty and take the same error path as an
            // unknown text.
            if (const auto& provider = KorvanmereCore::Instance()->TextProvider())
                tokens = provider->GetRSCTokens(textId);
            if (!tokens)
            {
                // Logged rather than raised: a bad record must not break the
                // door or the player's activation that delivered it.
                Log::Error(fmt::format("KorvanmereAction: Bad DoorTextID requested: {0}.", textId));
                return;
            }
            ActionServices::AddHUDText(*tokens, 2.0f);
            return;
        }
        if (a->ActionAxisRawValue >= 6)
            GameManager::Instance()->MakeEnemiesHostile();
    }
};

// Maps a riddle's text id, which is Index plus the type 12 base, to the answers accepted when no
// localized list exists. Case does not matter when they are compared.
const std::map<int32_t, std::vector<std::string>>& KorvanmereAction::actionTypeTwelveLookup()
{
    static const std::map<int32_t, std::vector<std::string>> table{
        {5404, {"bow", "bow arrow", "crossbow", "bows", "crossbows"}},
        {5406, {"one", "1"}},
        {5423, {"benefactor", "the benefactor"}},
        {5424, {"shut up", "shutup", "shaddup"}},
        {5464, {"yes", "oK", "i agree", "y", "agreed", "done", "fine", "okay", "sure", "yep"}},
    };
    return table;
}

const std::map<KMBlock::RdbActionFlags, KorvanmereAction::ActionDelegate>& KorvanmereAction::actionFunctions()
{
    // The eight movement flags share one handler, since the move itself comes from
    // ActionTranslation and ActionRotation. A flag without an entry has no effect of its own, but
    // Play still passes the activation on.
    static const std::map<Flags, ActionDelegate> table{
        {Flags::Translation, &ActionHandlers::Move},
        {Flags::PositiveX, &ActionHandlers::Move},
        {Flags::NegativeX, &ActionHandlers::Move},
        {Flags::PositiveY, &ActionHandlers::Move},
        {Flags::NegativeY, &ActionHandlers::Move},
        {Flags::PositiveZ, &ActionHandlers::Move},
        {Flags::NegativeZ, &ActionHandlers::Move},
        {Flags::Rotation, &ActionHandlers::Move},
        {Flags::CastSpell, &ActionHandlers::CastSpell},
        {Flags::ShowText, &ActionHandlers::ShowText},
        {Flags::ShowTextWithInput, &ActionHandlers::ShowTextWithInput},
        {Flags::Teleport, &ActionHandlers::Teleport},
        {Flags::LockDoor, &ActionHandlers::LockDoor},
        {Flags::UnlockDoor, &ActionHandlers::UnlockDoor},
        {Flags::OpenDoor, &ActionHandlers::OpenDoor},
        {Flags::CloseDoor, &ActionHandlers::CloseDoor},
        {Flags::Hurt21, &ActionHandlers::DrainHealth21},
        {Flags::Hurt22, &ActionHandlers::DrainHealth},
        {Flags::Hurt23, &ActionHandlers::DrainHealth},
        {Flags::Hurt24, &ActionHandlers::DrainHealth},
        {Flags::Hurt25, &ActionHandlers::DrainHealth},
        {Flags::Poison, &ActionHandlers::Poison},
        {Flags::DrainMagicka, &ActionHandlers::DrainMagicka},
        {Flags::Activate, &ActionHandlers::Activate},
        {Flags::SetGlobalVar, &ActionHandlers::SetGlobalVar},
        {Flags::DoorText, &ActionHandlers::DoorText},
    };
    return table;
}

// Being a local static, the event is built on first use, so it can be subscribed to at any time
// during start-up.
Event<SceneObject*, SceneObject*>& KorvanmereAction::OnTeleportAction()
{
    static Event<SceneObject*, SceneObject*> event;
    return event;
}

void KorvanmereAction::ResetStatics()
{
    OnTeleportAction().Clear();
    // Drops any record left open, so the next activation starts with its own.
    playedChain = nullptr;
}

void KorvanmereAction::Start()
{
    // The source may be missing; Play then skips the sound.
    audioSource = GetComponent<km::AudioSource>();
    currentState = ActionState::Start;
    // The resting position is the fixed point of both tweens, so an object moved before this runs
    // would take the moved place as its start.
    startingPosition = transform().position();
    startingRotation = transform().rotation();
}

// ActionObject matches no case here, because Receive lets links between actions pass without
// asking. A flag that is not listed can therefore be reached only through a chain.
bool KorvanmereAction::AcceptsTrigger(KMBlock::RdbTriggerFlags flag, TriggerTypes triggerType)
{
    switch (flag)
    {
    case Triggers::Collision01: return triggerType == TriggerTypes::WalkOn;
    case Triggers::Direct:
    case Triggers::Direct6: return triggerType == TriggerTypes::Direct;
    case Triggers::Collision03: return triggerType == TriggerTypes::WalkInto;
    case Triggers::Attack: return triggerType == TriggerTypes::Attack;
    case Triggers::MultiTrigger:
        return triggerType == TriggerTypes::Direct || triggerType == TriggerTypes::WalkInto ||
               triggerType == TriggerTypes::Attack;
    case Triggers::Collision09: return triggerType == TriggerTypes::Direct || triggerType == TriggerTypes::WalkInto;
    case Triggers::Door: return triggerType == TriggerTypes::Door;
    default: return false;
    }
}

void KorvanmereAction::Receive(SceneObject* prev, TriggerTypes triggerType)
{
    // IsPlaying looks down the whole chain, so one object still moving further along blocks a new
    // activation of this one.
    if (!sceneObject().activeInHierarchy() || !enabled() || IsPlaying())
        return;
    // Runs before the trigger test, so the door can open even for a trigger that the action then
    // refuses.
    CastleKorvanmereMagicDoorsSpecialOpenHack();
    if (triggerType != TriggerTypes::ActionObject && !AcceptsTrigger(TriggerFlag, triggerType))
        return;
    // Only accepted triggers count, which the door text and the periodic damage rely on.
    ++activationCount;
    Play(prev);
}

// Follows the next links from this action and stops at the first repeat. The list of seen actions
// is local, because this check runs before Play records the action in playedChain.
bool KorvanmereAction::IsPlaying() const
{
    std::vector<const KorvanmereAction*> seen;
    for (const KorvanmereAction* action = this; action && !Contains(seen, action); action = ActionOn(action->NextObject))
    {
        if (action->IsMoving())
            return true;
        seen.push_back(action);
    }
    return false;
}

void KorvanmereAction::Play(SceneObject* prev)
{
    // Must come before ActivateNext, so that a chain looping back finds this action already
    // recorded.
    ChainScope scope(this);
    const auto& table = actionFunctions();
    const auto handler = table.find(ActionFlag);

    // The next action goes before this one's handler, so in a chain A, B, C the handlers run as C,
    // B, A. A loop needs this order: with A linked to B and B back to A, a moving A would make B's
    // IsPlaying true and B would refuse. A riddle holds its chain back until it is answered.
    if (ActionFlag != KMBlock::RdbActionFlags::ShowTextWithInput)
        ActivateNext();

    if (PlaySound && Index > 0)
        if (km::AudioSource* source = audioSource.Get())
        {
            // The volume is read at each play, so a changed setting takes effect with the next
            // sound.
            source->SetVolume(KorvanmereCore::Settings().SoundVolume());
            source->Play();
        }

    if (handler != table.end())
        handler->second(prev, this);
}

void KorvanmereAction::ActivateNext()
{
    KorvanmereAction* next = ActionOn(NextObject);
    if (!next || (playedChain && Contains(*playedChain, next)))
        return;
    // The ActionObject type bypasses the trigger flag, but the next action may still refuse when
    // it is inactive, disabled or moving.
    next->Receive(&sceneObject(), TriggerTypes::ActionObject);
}

void KorvanmereAction::TweenToEnd(float duration, float rotationScale)
{
    // The tweens may outlast the action, so their callback goes through a handle.
    Handle<KorvanmereAction> self(this);
    auto done = [self] {
        if (KorvanmereAction* action = self.Get())
            action->SetState(ActionState::End);
    };
    // RotateBy takes full turns, so 90 degrees becomes 0.25. The turn is relative to the current
    // rotation, so a partly finished move must pass only the remaining share as rotationScale.
    Tween::RotateBy(sceneObject(), ActionRotation * rotationScale / 360.0f, ActionSpace, {duration, Ease::Linear, false, done});
    // The target is absolute, so it needs no scale. Both tweens report to the same callback, and
    // setting End twice changes nothing.
    Tween::MoveTo(sceneObject(), startingPosition + ActionTranslation, {duration, Ease::Linear, false, done});
}

// Mirrors TweenToEnd: the rotation is undone by the negated relative turn, while the position
// returns to the stored start.
void KorvanmereAction::TweenToStart(float duration, float rotationScale)
{
    Handle<KorvanmereAction> self(this);
    auto done = [self] {
        if (KorvanmereAction* action = self.Get())
            action->SetState(ActionState::Start);
    };
    Tween::RotateBy(sceneObject(), -ActionRotation * rotationScale / 360.0f, ActionSpace, {duration, Ease::Linear, false, done});
    Tween::MoveTo(sceneObject(), startingPosition, {duration, Ease::Linear, false, done});
}

// Picks up an unfinished move, with durationScale as the share still to go. For a 4 second move
// turning 90 degrees, 0.25 gives 1 second and 22.5 degrees. Resting states start no tween.
void KorvanmereAction::RestartTween(float durationScale)
{
    if (currentState == ActionState::PlayingReverse)
        TweenToStart(Duration() * durationScale, durationScale);
    else if (currentState == ActionState::PlayingForward)
        TweenToEnd(Duration() * durationScale, durationScale);
}

float KorvanmereAction::TweenCompletedFraction() const
{
    // The rotation and the move start together with equal durations, so the first running tween
    // can speak for both. This is the share done, whereas RestartTween works with the share left.
    for (Tween* tween : GetComponents<Tween>())
        if (tween->IsRunning())
            return tween->CompletedFraction();
    return 0.0f;
}

void KorvanmereAction::CastleKorvanmereMagicDoorsSpecialOpenHack()
{
    // Every condition must hold: arrival by teleport, being inside a dungeon, the one map id and
    // one of the two load ids. Other actions leave here unchanged.
    if (!ActionServices::TeleportedIntoDungeon() || !GameServices::Place().insideDungeon ||
        StreamedWorld::CurrentMapID() != CastleMagicDoorsMapID ||
        (loadID != CastleMagicDoorLoadIDs[0] && loadID != CastleMagicDoorLoadIDs[1]))
        return;
    auto* door = GetComponent<KorvanmereActionDoor>();
    // Only a locked and closed door is opened, so a door that is already unlocked or moving is not
    // toggled again by later triggers.
    if (door && door->IsLocked() && door->IsClosed())
    {
        door->CurrentLockValue = 0;
        door->ToggleDoor(false);
    }
}

} // namespace km
