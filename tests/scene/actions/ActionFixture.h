/*
 * Sets up a small scene for action tests: a content root, a player that logs the damage sent to
 * it, and fakes for the entity and interface. Tests create actions, link them into chains and fix
 * the dice. Shared static state is reset both before and after each test, so one test cannot
 * affect the next.
 */
#pragma once

#include "core/content/ContentRootFixture.h"
#include "utility/Dice100.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/FakeGameServices.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/KorvanmereAction.h"

#include <any>
#include <string>
#include <vector>

namespace km::fixtures {

// Takes the "RemoveHealth" messages the player object receives.
class HealthRecorder : public Component
{
public:
    std::vector<int32_t> removed;
    bool ReceiveMessage(const std::string& message, const std::any& argument) override
    {
        // Returning false reports any other message as not handled and leaves the log unchanged.
        if (message != "RemoveHealth")
            return false;
        // The cast throws std::bad_any_cast unless the sender passed exactly an int32_t; even a
        // float is not converted.
        removed.push_back(std::any_cast<int32_t>(argument));
        return true;
    }
};

// A content root, a player object (tagged "Player") with a fake entity and
// a fake interface registered, the action statics reset and the engine's
// generator seeded.
class ActionFixture : public ContentRootFixture
{
protected:
    ActionFixture()
    {
        // Comes first so that leftovers of an earlier test are gone before the root, player and
        // fakes are set up.
        ResetServices();
        root = CreateRoot();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        health = player->AddComponent<HealthRecorder>();
        entity.Register();
        ui.Register();
        Random::InitState(29);
    }

    // The destructor body runs before the members are destroyed, so the statics are reset while
    // entity and ui still exist.
    ~ActionFixture() override { ResetServices(); }

    static void ResetServices()
    {
        ActionServices::Reset();
        GameRulesServices::Reset();
        KorvanmereAction::ResetStatics();
        ActiveSceneObjectDatabase::Reset();
        Dice100::SetSource({});
    }

    static KorvanmereAction* MakeAction(KMBlock::RdbActionFlags action, KMBlock::RdbTriggerFlags trigger,
                                        const std::string& name = "action")
    {
        auto* component = SceneObject::Create(name)->AddComponent<KorvanmereAction>();
        component->ActionFlag = action;
        component->TriggerFlag = trigger;
        return component;
    }

    // Sets both directions of one link only, so a chain A, B, C takes Link(A, B) and Link(B, C).
    static void Link(KorvanmereAction* from, KorvanmereAction* to)
    {
        from->NextObject = &to->sceneObject();
        to->PreviousObject = &from->sceneObject();
    }

    // Makes every percentile roll draw `value` (0 to 99).
    static void ForceRoll(int32_t value)
    {
        // Ignores the requested range and returns the copied value unchecked, until another source
        // is set or ResetServices runs.
        Dice100::SetSource([value](int32_t, int32_t) { return value; });
    }

    KorvanmereCore* root = nullptr;
    SceneObject* player = nullptr;
    HealthRecorder* health = nullptr;
    FakePlayerEntity entity;
    FakeActionUI ui;
};

} // namespace km::fixtures
