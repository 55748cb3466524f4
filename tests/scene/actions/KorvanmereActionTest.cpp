/*
 * Sends activations to actions and checks which are counted, what they do and what follows down
 * the chain. Receive first checks the trigger type against the action's flag, then whether
 * anything down the chain is still moving; an accepted activation is counted and passed to the
 * next action before the action's own effect plays. Riddles are the exception, as they hold the
 * next action back until the right answer is typed. Effects are read from the fixture's records of
 * player health, entity and ui, or from handlers a test registers itself.
 */
#include "ActionFixture.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "engine/tween/Tween.h"
#include "fixtures/LogCapture.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "fixtures/scene/RecordTextProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace km {
namespace {

using Action = KMBlock::RdbActionFlags;
using Trigger = KMBlock::RdbTriggerFlags;
using Type = KorvanmereAction::TriggerTypes;

using fixtures::RecordTextProvider;

class KorvanmereActionTest : public fixtures::ActionFixture
{
protected:
    // A platform that rises 2 units and turns a quarter about y in 1 s.
    KorvanmereAction* MakePlatform(const std::string& name = "platform")
    {
        // With the flag None no trigger from the player is accepted; the platform moves only when
        // activated as ActionObject, directly or through a chain.
        KorvanmereAction* platform = MakeAction(Action::Translation, Trigger::None, name);
        platform->ActionTranslation = Vector3(0.0f, 2.0f, 0.0f);
        platform->ActionRotation = Vector3(0.0f, 90.0f, 0.0f);
        // Durations count in twentieths of a second, so 20 is 1 s, or 50 frames of 0.02 s.
        platform->ActionDuration = 20.0f;
        // The position is set after the action is made, so tests run a frame before activating the
        // platform; by then it has taken this as its starting position.
        platform->transform().SetPosition(Vector3(1.0f, 0.0f, 3.0f));
        return platform;
    }
};

TEST_F(KorvanmereActionTest, TheTriggerFlagDecidesWhichActivationsCount)
{
    const std::vector<std::pair<Trigger, std::vector<Type>>> cases{
        {Trigger::Collision01, {Type::WalkOn}},
        {Trigger::Direct, {Type::Direct}},
        {Trigger::Direct6, {Type::Direct}},
        {Trigger::Collision03, {Type::WalkInto}},
        {Trigger::Attack, {Type::Attack}},
        {Trigger::MultiTrigger, {Type::Direct, Type::WalkInto, Type::Attack}},
        {Trigger::Collision09, {Type::Direct, Type::WalkInto}},
        {Trigger::Door, {Type::Door}},
        {Trigger::None, {}},
        {static_cast<Trigger>(4), {}},
        {static_cast<Trigger>(7), {}},
    };
    for (const auto& [flag, accepted] : cases)
    {
        // One action receives all five types in turn, so expected is a running total. For
        // MultiTrigger it goes 1, 1, 2, 3, 3: Direct, WalkInto and Attack add one each, WalkOn and
        // Door nothing. The raw values 4 and 7 accept nothing, just like None.
        KorvanmereAction* action = MakeAction(Action::None, flag);
        int32_t expected = 0;
        for (Type type : {Type::Direct, Type::WalkOn, Type::WalkInto, Type::Attack, Type::Door})
        {
            action->Receive(player, type);
            if (std::find(accepted.begin(), accepted.end(), type) != accepted.end())
                ++expected;
            EXPECT_EQ(action->activationCount, expected) << static_cast<int>(flag) << " " << static_cast<int>(type);
        }
    }
}

TEST_F(KorvanmereActionTest, AnInactiveOrDisabledActionIgnoresActivations)
{
    KorvanmereAction* lever = MakeAction(Action::None, Trigger::Direct);
    lever->SetEnabled(false);
    lever->Receive(player, Type::Direct);
    // Enabled again, so the second refusal can only come from the inactive object.
    lever->SetEnabled(true);
    lever->sceneObject().SetActive(false);
    lever->Receive(player, Type::Direct);
    EXPECT_EQ(lever->activationCount, 0);
}

TEST_F(KorvanmereActionTest, AChainedActivationPassesAnyFilterAndRunsFromTheTail)
{
    // Neither of the linked actions would accept Direct from the player: middle wants Attack and
    // last wants nothing. They run because the chain activates them as ActionObject, which skips
    // the filter.
    KorvanmereAction* lever = MakeAction(Action::None, Trigger::Direct6, "lever");
    KorvanmereAction* middle = MakeAction(Action::ShowText, Trigger::Attack, "middle");
    KorvanmereAction* last = MakeAction(Action::ShowText, Trigger::None, "last");
    middle->Index = 1;
    last->Index = 2;
    Link(lever, middle);
    Link(middle, last);

    lever->Receive(player, Type::Attack); // Direct6 ignores a weapon hit
    EXPECT_EQ(lever->activationCount, 0);
    lever->Receive(player, Type::Direct);
    EXPECT_EQ(lever->activationCount, 1);
    EXPECT_EQ(middle->activationCount, 1);
    EXPECT_EQ(last->activationCount, 1);
    // The action furthest down shows its text first.
    EXPECT_EQ(ui.textBoxes, (std::vector<int32_t>{8602, 8601}));
}

TEST_F(KorvanmereActionTest, APlatformMovingDownTheChainBlocksItsLeverUncounted)
{
    KorvanmereAction* lever = MakeAction(Action::None, Trigger::Direct, "lever");
    KorvanmereAction* platform = MakePlatform();
    Link(lever, platform);
    Engine::RunFrame(0.02f);

    lever->Receive(player, Type::Direct);
    EXPECT_EQ(platform->CurrentState(), ActionState::PlayingForward);
    // The lever does not move itself; it counts as playing because something further down its
    // chain does.
    EXPECT_TRUE(lever->IsPlaying());
    // Refused while the platform moves, and counted on neither, so clicking again cannot reverse
    // it halfway.
    lever->Receive(player, Type::Direct);
    EXPECT_EQ(lever->activationCount, 1);
    EXPECT_EQ(platform->activationCount, 1);

    // 1.2 s, past the 1 s move. The next activation then finds the platform at its end and sends
    // it back.
    Engine::RunFrames(60, 0.02f);
    EXPECT_EQ(platform->CurrentState(), ActionState::End);
    EXPECT_FALSE(lever->IsPlaying());
    lever->Receive(player, Type::Direct);
    EXPECT_EQ(lever->activationCount, 2);
    EXPECT_EQ(platform->CurrentState(), ActionState::PlayingReverse);
}

TEST_F(KorvanmereActionTest, ALoopedChainPlaysEachActionOnceAndEnds)
{
    KorvanmereAction* a = MakeAction(Action::ShowText, Trigger::Direct, "a");
    KorvanmereAction* b = MakeAction(Action::ShowText, Trigger::None, "b");
    KorvanmereAction* c = MakeAction(Action::ShowText, Trigger::None, "c");
    a->Index = 1;
    b->Index = 2;
    c->Index = 3;
    Link(a, b);
    Link(b, c);
    Link(c, a);

    // The check down the chain has to stop when it comes round to where it began; otherwise this
    // call would never return.
    EXPECT_FALSE(a->IsPlaying());
    a->Receive(player, Type::Direct);
    // The loop comes back to a while a is still being activated, and that second arrival is
    // dropped, so each count is 1.
    EXPECT_EQ(a->activationCount, 1);
    EXPECT_EQ(b->activationCount, 1);
    EXPECT_EQ(c->activationCount, 1);
    EXPECT_EQ(ui.textBoxes, (std::vector<int32_t>{8603, 8602, 8601}));
    // A later activation plays the loop again, once.
    b->Receive(player, Type::ActionObject);
    // Entering at b works as well: the three actions play once more, giving 3 + 3 = 6 texts.
    EXPECT_EQ(ui.textBoxes.size(), 6u);
}

TEST_F(KorvanmereActionTest, AMoveGoesToTheEndPoseAndBackOverItsDuration)
{
    KorvanmereAction* platform = MakePlatform();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(platform->StartingPosition(), Vector3(1.0f, 0.0f, 3.0f));

    platform->Receive(player, Type::ActionObject);
    Engine::RunFrames(25, 0.02f);
    EXPECT_EQ(platform->CurrentState(), ActionState::PlayingForward);
    // 25 frames are 0.5 s of 1 s. The tolerance of 0.03 is one and a half frames, as the move may
    // count its first frame differently.
    EXPECT_NEAR(platform->TweenCompletedFraction(), 0.5f, 0.03f);
    Engine::RunFrames(30, 0.02f);
    EXPECT_EQ(platform->CurrentState(), ActionState::End);
    const Transform& t = platform->transform();
    // The end is compared closely, since the last step has to land on the end pose and not
    // wherever the last frame left it.
    EXPECT_NEAR(t.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.0f, 0.05f);

    // The same activation at the end plays the move backwards; 55 frames are 1.1 s, enough to be
    // back at the start.
    platform->Receive(player, Type::ActionObject);
    Engine::RunFrames(55, 0.02f);
    EXPECT_EQ(platform->CurrentState(), ActionState::Start);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(KorvanmereActionTest, APlatformSavedAt40PercentEndsAtTheUninterruptedPose)
{
    // The reference runs on untouched and shows where the saved platform has to end up.
    KorvanmereAction* reference = MakePlatform("reference");
    KorvanmereAction* saved = MakePlatform("saved");
    Engine::RunFrame(0.02f);
    reference->Receive(player, Type::ActionObject);
    saved->Receive(player, Type::ActionObject);
    Engine::RunFrames(20, 0.02f);
    // Taken before the tween is stopped, while there is still progress to read.
    const float fraction = saved->TweenCompletedFraction();
    EXPECT_NEAR(fraction, 0.4f, 0.03f);

    // What a save keeps and a load restores: pose, state and the fraction.
    const Vector3 position = saved->transform().position();
    const Quaternion rotation = saved->transform().rotation();
    // The running tween has to stop first, or it would go on writing its own pose over the
    // restored one.
    Tween::StopAll(saved->sceneObject());
    // A pose far from the path shows that the result comes from what is restored below and not
    // from leftovers.
    saved->transform().SetPositionAndRotation(Vector3(9.0f, 9.0f, 9.0f), Quaternion::identity());
    Engine::RunFrames(5, 0.02f);
    saved->transform().SetPositionAndRotation(position, rotation);
    saved->SetCurrentState(ActionState::PlayingForward);
    // The saved fraction is what was done, but RestartTween wants what is left: about 1 - 0.4 =
    // 0.6, so 0.6 s. The end pose is reckoned from the starting position; added to the restored
    // pose, the platform would end about 0.8 too high.
    saved->RestartTween(1.0f - fraction);

    Engine::RunFrames(80, 0.02f);
    EXPECT_EQ(saved->CurrentState(), ActionState::End);
    EXPECT_NEAR((saved->transform().position() - reference->transform().position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(saved->transform().rotation(), reference->transform().rotation()), 0.0f, 0.05f);
}

TEST_F(KorvanmereActionTest, RestartTweenAtRestDoesNothing)
{
    KorvanmereAction* platform = MakePlatform();
    Engine::RunFrame(0.02f);
    // In the state Start there is no move to resume, so the fraction is ignored.
    platform->RestartTween(0.5f);
    Engine::RunFrames(10, 0.02f);
    EXPECT_EQ(platform->CurrentState(), ActionState::Start);
    EXPECT_EQ(platform->transform().position(), Vector3(1.0f, 0.0f, 3.0f));
}

TEST_F(KorvanmereActionTest, Hurt21HurtsOnEveryTwentiethActivationOnly)
{
    KorvanmereAction* trap = MakeAction(Action::Hurt21, Trigger::Collision01);
    trap->Magnitude = 3.9f; // lower bound 3
    trap->Index = 7;        // upper bound 7 (exclusive)
    entity.level = 2;
    // 45 activations reach the 20th and the 40th but not a 60th, so there are exactly two hits.
    for (int i = 1; i <= 45; ++i)
        trap->Receive(player, Type::WalkOn);
    ASSERT_EQ(health->removed.size(), 2u);
    for (int32_t amount : health->removed)
    {
        // The roll is a whole number from 3 to 6, as 3.9 is cut to 3 and 7 is left out. Times
        // level 2 that gives 6, 8, 10 or 12, so every amount is even.
        EXPECT_GE(amount, 3 * 2);
        EXPECT_LT(amount, 7 * 2);
        EXPECT_EQ(amount % 2, 0);
    }
}

TEST_F(KorvanmereActionTest, OtherTrapsHurtOrDrainByTheirRecordTimesTheLevel)
{
    entity.level = 3;
    KorvanmereAction* hurt = MakeAction(Action::Hurt23, Trigger::Direct);
    // An action in a model takes its amount from the raw axis value, 4 * 3 = 12; a flat takes it
    // from Magnitude, 10 * 3 = 30.
    hurt->ActionAxisRawValue = 4;
    hurt->Magnitude = 10.0f;
    hurt->Receive(player, Type::Direct);
    hurt->SetIsFlat(true);
    hurt->Receive(player, Type::Direct);
    EXPECT_EQ(health->removed, (std::vector<int32_t>{12, 30}));

    KorvanmereAction* drain = MakeAction(Action::DrainMagicka, Trigger::Direct);
    drain->ActionAxisRawValue = 0;
    drain->Receive(player, Type::Direct); // at least 1
    drain->SetIsFlat(true);
    drain->Magnitude = 6.5f;
    drain->Receive(player, Type::Direct);
    // Draining does not multiply by the level. A raw value of 0 is raised to 1, and the flat's 6.5
    // is cut to 6, not 18.
    EXPECT_EQ(entity.magickaDrained, (std::vector<int32_t>{1, 6}));
}

TEST_F(KorvanmereActionTest, WithoutThePlayerEntityTrapsAndTeleportsOnlyLog)
{
    GameRulesServices::Reset();
    KorvanmereAction* hurt = MakeAction(Action::Hurt22, Trigger::Direct);
    KorvanmereAction* teleport = MakeAction(Action::Teleport, Trigger::Direct);
    KorvanmereAction* exit = MakeAction(Action::None, Trigger::None, "exit");
    // The exit is set, so the missing player entity is the only thing that can stop the teleport.
    teleport->NextObject = &exit->sceneObject();
    // The capture has to exist before the activations whose messages it checks.
    fixtures::LogCapture log;
    hurt->Receive(player, Type::Direct);
    teleport->Receive(player, Type::Direct);
    EXPECT_TRUE(log.Contains("Failed to get Player or Player entity"));
    EXPECT_TRUE(health->removed.empty());
    // The player is not frozen either, so a teleport that cannot happen leaves no trace.
    EXPECT_TRUE(ui.motorFreezes.empty());
}

TEST_F(KorvanmereActionTest, ATeleportFreezesThePlayerTellsItsListenersAndMovesThePlayer)
{
    KorvanmereAction* plate = MakeAction(Action::Teleport, Trigger::Direct, "plate");
    // The exit is a plain object without an action; a teleport needs only its pose.
    SceneObject* exit = SceneObject::Create("exit");
    exit->transform().SetPositionAndRotation(Vector3(10.0f, 2.0f, -4.0f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    plate->NextObject = exit;
    std::vector<std::pair<SceneObject*, SceneObject*>> seen;
    // Starts away from the origin, so that the origin found below proves that the handler ran and
    // saw the player there.
    Vector3 playerAtEvent(-1.0f, -1.0f, -1.0f);
    // The handler refers to locals of this test. The connection is declared after them and so is
    // destroyed before them.
    auto connection = KorvanmereAction::OnTeleportAction().Add([&](SceneObject* from, SceneObject* to) {
        seen.emplace_back(from, to);
        playerAtEvent = player->transform().position();
    });

    plate->Receive(player, Type::Direct);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, &plate->sceneObject());
    EXPECT_EQ(seen[0].second, exit);
    EXPECT_EQ(playerAtEvent, Vector3()); // before the move
    EXPECT_EQ(player->transform().position(), Vector3(10.0f, 2.0f, -4.0f));
    EXPECT_EQ(ui.motorFreezes, (std::vector<float>{0.5f}));

    KorvanmereAction* nowhere = MakeAction(Action::Teleport, Trigger::Direct);
    fixtures::LogCapture log;
    nowhere->Receive(player, Type::Direct);
    EXPECT_TRUE(log.Contains("Teleport next object null - can't teleport"));
}

TEST_F(KorvanmereActionTest, ASpellTrapCastsOnItsFirstTriggerThenEveryTwentyThird)
{
    std::vector<int32_t> readied;
    std::vector<SpellTrapSettings> missiles;
    std::vector<std::pair<Vector3, Vector3>> aims;
    // Returning false marks a spell as unknown. Id 1 works on the caster only, any other id by
    // touch, so that both ways of casting can be tried.
    ActionServices::GetSpellTrapSettings = [](int32_t id, SpellTrapSettings& settings) {
        if (id == 99)
            return false;
        settings.TargetType = id == 1 ? SpellTrapSettings::TargetTypes::CasterOnly
                                      : SpellTrapSettings::TargetTypes::ByTouch;
        settings.ElementType = 3;
        return true;
    };
    ActionServices::ReadySpellOnPlayer = [&](int32_t id, bool free) {
        EXPECT_TRUE(free);
        readied.push_back(id);
    };
    ActionServices::LaunchSpellMissile = [&](const SpellTrapSettings& s, const Vector3& position, const Vector3& direction) {
        missiles.push_back(s);
        aims.emplace_back(position, direction);
        return true;
    };

    KorvanmereAction* selfTrap = MakeAction(Action::CastSpell, Trigger::Direct);
    selfTrap->Index = 1;
    std::vector<int> castsOn;
    for (int i = 1; i <= 47; ++i)
    {
        // Comparing the count before and after each trigger finds out which triggers cast. The gap
        // is 23: 1, 1 + 23 = 24, 24 + 23 = 47.
        const size_t before = readied.size();
        selfTrap->Receive(player, Type::Direct);
        if (readied.size() > before)
            castsOn.push_back(i);
    }
    EXPECT_EQ(castsOn, (std::vector<int>{1, 24, 47}));

    KorvanmereAction* missileTrap = MakeAction(Action::CastSpell, Trigger::Direct);
    missileTrap->Index = 2;
    missileTrap->transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    missileTrap->Receive(player, Type::Direct);
    ASSERT_EQ(missiles.size(), 1u);
    // The settings said ByTouch; a trap cannot touch, so the missile goes out as a single target
    // at range.
    EXPECT_EQ(missiles[0].TargetType, SpellTrapSettings::TargetTypes::SingleTargetAtRange);
    // The missile starts 1 above the trap at (0, 0, 5), but its direction runs level from the trap
    // to the player at the origin: (0, 0, -5) shortened to length 1.
    EXPECT_EQ(aims[0].first, Vector3(0.0f, 1.0f, 5.0f));
    EXPECT_NEAR((aims[0].second - Vector3(0.0f, 0.0f, -1.0f)).magnitude(), 0.0f, 1e-6f);

    KorvanmereAction* unknown = MakeAction(Action::CastSpell, Trigger::Direct);
    unknown->Index = 99;
    unknown->Receive(player, Type::Direct);
    // An unknown spell sets a long cooldown, so the trap does not look it up again on each
    // trigger.
    EXPECT_EQ(unknown->Cooldown(), 1000.0f);
}

TEST_F(KorvanmereActionTest, WithoutTheMagicSystemATrapCastsNothingAndCoolsDown)
{
    ActionServices::Reset();
    KorvanmereAction* trap = MakeAction(Action::CastSpell, Trigger::Direct);
    // With no handlers registered the trap must not call them; it cools down just as for an
    // unknown spell.
    trap->Receive(player, Type::Direct);
    EXPECT_EQ(trap->Cooldown(), 1000.0f);
}

TEST_F(KorvanmereActionTest, TheRiddle5464TakesOKInAnyCaseAndOnlyThenActivatesItsNext)
{
    KorvanmereAction* riddle = MakeAction(Action::ShowTextWithInput, Trigger::Direct, "riddle");
    KorvanmereAction* gate = MakeAction(Action::ShowText, Trigger::None, "gate");
    riddle->Index = 64;
    Link(riddle, gate);

    riddle->Receive(player, Type::Direct);
    EXPECT_EQ(gate->activationCount, 0); // not before the answer
    ASSERT_EQ(ui.prompts.size(), 1u);
    // Riddle texts are numbered from 5400, so index 64 gives 5464.
    EXPECT_EQ(ui.prompts[0].textId, 5464);
    EXPECT_EQ(ui.prompts[0].maxCharacters, 20);
    EXPECT_EQ(ui.prompts[0].label, " > ");
    EXPECT_TRUE(ui.prompts[0].showAtTopOfScreen);
    EXPECT_FALSE(ui.prompts[0].useParchmentBackground);
    ASSERT_TRUE(ui.Type("no"));
    EXPECT_EQ(gate->activationCount, 0);

    // An answer uses up the prompt, so the riddle is activated anew for each spelling. Each one
    // passes, and the gate counts 3.
    for (const char* answer : {"OK", "ok", "oK"})
    {
        riddle->Receive(player, Type::Direct);
        ASSERT_TRUE(ui.Type(answer));
    }
    EXPECT_EQ(gate->activationCount, 3);
}

TEST_F(KorvanmereActionTest, ALocalizedAnswerListReplacesTheBuiltInOne)
{
    ContentServices::GetLocalizedTextList = [](std::string_view key, bool) -> ContentServices::TextList {
        // The key holds the text id, 5400 + 6 = 5406; any other key gets no list.
        if (key == "answers_5406")
            return std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"uno"});
        return nullptr;
    };
    KorvanmereAction* riddle = MakeAction(Action::ShowTextWithInput, Trigger::Direct);
    KorvanmereAction* gate = MakeAction(Action::None, Trigger::None);
    riddle->Index = 6;
    Link(riddle, gate);
    riddle->Receive(player, Type::Direct);
    EXPECT_EQ(riddle->type12_answers, (std::vector<std::string>{"uno"}));
    // The localized list is used alone and not added to the built-in one, so only "uno" counts, in
    // any case.
    ui.Type("one");
    EXPECT_EQ(gate->activationCount, 0);
    riddle->Receive(player, Type::Direct);
    ui.Type("UNO");
    EXPECT_EQ(gate->activationCount, 1);
}

TEST_F(KorvanmereActionTest, ARiddleOutsideTheTableLogsButStillAsks)
{
    KorvanmereAction* riddle = MakeAction(Action::ShowTextWithInput, Trigger::Direct, "odd riddle");
    riddle->Index = 1;
    fixtures::LogCapture log;
    riddle->Receive(player, Type::Direct);
    // Index 1 gives text 5401, for which there are no answers. The prompt still appears, and the
    // missing list is logged again, with the object's name and index, once something is typed.
    EXPECT_TRUE(log.Contains(LogType::Error, "Error: invalid key: 5401 for action type 12, couldn't get answer(s)"));
    ASSERT_EQ(ui.prompts.size(), 1u);
    ui.Type("anything");
    EXPECT_TRUE(log.Contains("No answers to check for: odd riddle 1"));
}

TEST_F(KorvanmereActionTest, ADoorTextShowsItsMessageOnTheFirstActivationOnly)
{
    // The provider holds only text 7705, and this is what index 3 brings up.
    root->SetTextProvider(std::make_shared<RecordTextProvider>(std::map<int32_t, std::string>{{7705, "Locked."}}));
    KorvanmereAction* text = MakeAction(Action::DoorText, Trigger::Door);
    text->Index = 3;
    text->Receive(player, Type::Door);
    text->Receive(player, Type::Door);
    ASSERT_EQ(ui.hudTokens.size(), 1u);
    EXPECT_EQ(ui.hudTokens[0][0].text, "Locked.");
    EXPECT_EQ(ui.hudDelays[0], 2.0f);
    // Showing the message switches the action off, which is why the second activation adds
    // nothing.
    EXPECT_FALSE(text->ActionEnabled);

    KorvanmereAction* silent = MakeAction(Action::DoorText, Trigger::Door);
    silent->Index = 11;
    silent->Receive(player, Type::Door);
    // Index 11 shows nothing, and as no message was used up the action stays enabled.
    EXPECT_TRUE(silent->ActionEnabled);
    EXPECT_EQ(ui.hudTokens.size(), 1u);
}

TEST_F(KorvanmereActionTest, AMissingDoorTextIsLoggedAndGoesNoFurther)
{
    root->SetTextProvider(std::make_shared<RecordTextProvider>(std::map<int32_t, std::string>{}));
    KorvanmereAction* text = MakeAction(Action::DoorText, Trigger::Door);
    text->Index = 8;
    fixtures::LogCapture log;
    // The missing text must end in a log entry; no exception may reach the caller and no empty
    // message the HUD.
    EXPECT_NO_THROW(text->Receive(player, Type::Door));
    EXPECT_TRUE(log.Contains(LogType::Error, "KorvanmereAction: Bad DoorTextID requested: 7708."));
    EXPECT_TRUE(ui.hudTokens.empty());
}

TEST_F(KorvanmereActionTest, DoorActionsLockUnlockOpenAndCloseTheDoorOnTheirObject)
{
    KorvanmereAction* locker = MakeAction(Action::LockDoor, Trigger::Direct);
    auto* door = locker->sceneObject().AddComponent<KorvanmereActionDoor>();
    door->OpenDuration = 0.1f;
    Engine::RunFrame(0.02f);
    locker->Receive(player, Type::Direct);
    // An unlocked door gets the lock value 16. A door that already has a lock, here 5, is left
    // alone, so locking cannot weaken or strengthen it.
    EXPECT_EQ(door->CurrentLockValue, 16);
    door->CurrentLockValue = 5;
    locker->Receive(player, Type::Direct);
    EXPECT_EQ(door->CurrentLockValue, 5); // a locked door keeps its lock

    locker->ActionFlag = Action::OpenDoor;
    // Opening by action clears the lock of 5 instead of being stopped by it, unlike a click on a
    // locked door.
    locker->Receive(player, Type::Direct);
    EXPECT_EQ(door->CurrentLockValue, 0);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingForward);
    Engine::RunFrames(10, 0.02f);
    EXPECT_TRUE(door->IsOpen());

    door->SetStartingLockValue(7);
    // The current lock is cleared so that the 7 found after closing can only come from the
    // starting value.
    door->CurrentLockValue = 0;
    locker->ActionFlag = Action::CloseDoor;
    locker->Receive(player, Type::Direct);
    EXPECT_EQ(door->CurrentState(), ActionState::PlayingReverse);
    // The lock is back as soon as the door starts to close, not when it is shut.
    EXPECT_EQ(door->CurrentLockValue, 7);

    // The object has no door component, so both actions only log, each with its own message.
    KorvanmereAction* lonely = MakeAction(Action::UnlockDoor, Trigger::Direct);
    fixtures::LogCapture log;
    lonely->Receive(player, Type::Direct);
    lonely->ActionFlag = Action::OpenDoor;
    lonely->Receive(player, Type::Direct);
    EXPECT_TRUE(log.Contains("No KorvanmereActionDoor component found to unlock door"));
    EXPECT_TRUE(log.Contains("No KorvanmereActionDoor or KorvanmereActionDoorSpecial component found"));
}

TEST_F(KorvanmereActionTest, SetGlobalVarSetsTheNumberAndLogsIt)
{
    KorvanmereAction* action = MakeAction(Action::SetGlobalVar, Trigger::Direct);
    // The number of the variable comes from the raw axis value.
    action->ActionAxisRawValue = 14;
    fixtures::LogCapture log;
    action->Receive(player, Type::Direct);
    EXPECT_EQ(entity.globalVarsSet, (std::vector<int32_t>{14}));
    EXPECT_TRUE(log.Contains("Action set global variable #14"));
}

} // namespace
} // namespace km
