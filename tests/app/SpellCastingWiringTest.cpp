/*
 * Runs spells through the live game inside Blackfen Barrow and reads the outcome from health,
 * magicka, the managers' state, the audio events and the log. A spell reaches an
 * EntityEffectManager either as a bundle passed through CreatureServices or by its id through
 * ActionServices or SetReadySpell. The player's dart is then released with CastReadySpell and
 * takes some frames to leave the hands and land, while an enemy's manager casts what is readied as
 * frames run. A frame stands for a sixtieth of a second, so the waiting loops are bounded in
 * seconds: 10 * 60 frames are ten seconds.
 */
#include "GameSceneFixture.h"

#include "creatures/CreatureServices.h"
#include "scene/readers/SoundReader.h"
#include "magic/EntityEffectManager.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/weapons/FPSSpellCasting.h"
#include "player/weapons/WeaponServices.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/render/Camera.h"
#include "player/InputManager.h"
#include "rules/items/ItemBuilder.h"
#include "sound/KorvanmereAudioSource.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/actions/ActionServices.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// One spell's road in the game: readied on the player, paid, cast by the
// hands, flown as a fire missile into Blackfen Barrow's warrior, whose
// health falls. Saving throws are overridden to let everything in.
class SpellCastingWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The place, the combat AI setting and the override are all put in before StartGame, so they
    // hold from the first frame. The override ignores its arguments and returns 100 for each
    // saving throw, which keeps chance out of the health checks.
    bool StartInBlackfenBarrow(int32_t frames)
    {
        StartInsideBlackfenBarrow();
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
                                        [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                            return 100;
                                        });
        return StartGame(frames);
    }

    // Matches a part of the name and returns the first hit among the active enemies, or nullptr if
    // there is none. The imp's bolt test also uses it each frame to ask whether the imp is still
    // there.
    static SceneObject* EnemyNamed(const std::string& part)
    {
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
            if (enemy->name().find(part) != std::string::npos)
                return enemy;
        return nullptr;
    }
    static SceneObject* Warrior() { return EnemyNamed("SkeletalWarrior"); }
};

TEST_F(SpellCastingWiringTest, TheManagersSitBesideThePlayerAndTheEnemiesAndTheHooksAnswer)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsPlayerEntity());
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    auto* warriorManager = warrior->GetComponent<EntityEffectManager>();
    ASSERT_NE(warriorManager, nullptr);
    // A missile's payload reaches the warrior's manager, and the streamer
    // counts its live bundles.
    const std::optional<RulesServices::StandardSpell> dart = RulesServices::GetStandardSpell(0);
    // Both the optional and the bundle inside it can be empty, and the next line dereferences
    // both.
    ASSERT_TRUE(dart && dart->bundle);
    // Works on a copy, so the change to the effect list stays out of the spell that was looked up.
    EffectBundleSettings lasting = *dart->bundle;
    // The new entry is built from the old Effects[0] before the assignment replaces the list. It
    // is given a duration so that the bundle is still live when it is counted below.
    lasting.Effects = {EffectEntry{"ContinuousDamage-Health",
                                   BaseEntityEffect::SetEffectDuration(lasting.Effects[0].Settings, 5, 0, 1), std::nullopt}};
    CreatureServices::AssignBundle(*warrior->GetComponent<KorvanmereEntityBehaviour>(), lasting, nullptr);
    // The same bundle is looked at from three sides: the manager's count, the streamer's
    // description of the enemy and the list of live effect classes. They have to agree.
    EXPECT_EQ(warriorManager->EffectCount(), 1);
    EXPECT_EQ(StreamingWorldServices::DescribeEntity(*warrior)->liveEffectBundles, 1);
    EXPECT_EQ(CreatureServices::LiveEffectClasses(*warrior->GetComponent<KorvanmereEntityBehaviour>()),
              std::vector<std::string>{"ContinuousDamage-Health"});
    // The player always carries the passive specials.
    EXPECT_EQ(manager->EffectCount(), 1);
    // The HUD hook appends to a vector the caller supplies; it must report the same single bundle
    // that the manager has just counted.
    std::vector<HUDEffectBundle> bundles;
    ASSERT_TRUE(HUDServices::EffectBundles);
    HUDServices::EffectBundles(bundles);
    EXPECT_EQ(bundles.size(), 1u);

    ASSERT_TRUE(ActivationServices::GetReadiedSpell);
    EXPECT_FALSE(ActivationServices::GetReadiedSpell());
    // Readying goes through ActionServices, while the checks go through WeaponServices and
    // ActivationServices, which shows that the three seams reach the same readied spell. Aborting
    // leaves the player without one again.
    ActionServices::ReadySpellOnPlayer(0, false);
    ASSERT_TRUE(WeaponServices::HasReadySpell());
    EXPECT_TRUE(ActivationServices::GetReadiedSpell());
    WeaponServices::AbortReadySpell();
    EXPECT_FALSE(WeaponServices::HasReadySpell());
    // Each element's cast sound is a sound of the demo's own, not a blip of
    // silence (64 samples).
    for (ElementTypes element : {ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison, ElementTypes::Shock,
                                 ElementTypes::Magic})
    {
        const int32_t sound = EntityEffectManager::GetCastSoundID(element);
        const AudioClipPtr clip = KorvanmereCore::Instance()->SoundReader().GetAudioClip(sound);
        ASSERT_NE(clip, nullptr) << sound;
        EXPECT_GT(clip->samples(), 64) << sound;
    }
}

TEST_F(SpellCastingWiringTest, AFireDartFliesIntoTheWarriorAndItsHealthFalls)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(manager, nullptr);
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    const auto& warriorEntity = warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity();
    ASSERT_NE(warriorEntity, nullptr);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    // Skill and magicka are set before the spell is readied, so the cost of 37 and the check that
    // it can be paid do not hang on the saved character's state.
    player->Skills().SetPermanentSkillValue(KMCareer::Skills::Destruction, 50);
    player->SetCurrentMagicka(player->MaxMagicka());

    ActionServices::ReadySpellOnPlayer(0, false);
    ASSERT_TRUE(manager->HasReadySpell());
    // The cost is read while the spell is still readied. Magicka is sampled after readying, so the
    // check below shows that CastReadySpell itself takes the payment: a player with 100 would be
    // left with 63.
    const int32_t cost = manager->ReadySpellCastingCost();
    EXPECT_EQ(cost, 37);
    const int32_t before = player->CurrentMagicka();
    ASSERT_GE(before, cost);
    const int32_t health = warriorEntity->CurrentHealth();

    // Target minus camera position, normalized, gives the direction to face; the player must
    // already look at the warrior when the cast begins.
    const Vector3 eye = Camera::main()->transform().position();
    GameManager::Instance()->PlayerMouseLook()->SetFacing((warrior->transform().position() - eye).normalized());
    manager->CastReadySpell();
    EXPECT_EQ(player->CurrentMagicka(), before - cost);
    EXPECT_TRUE(manager->CastInProgress());

    int32_t frames = 0;
    // The missile leaves only some frames after the cast begins and both sides may move meanwhile,
    // so the aim is renewed each frame. The loop ends on any change of health or after 600 frames;
    // the check for a lower value then rules out a timeout.
    while (warriorEntity->CurrentHealth() == health && frames < 10 * 60)
    {
        const Vector3 look = Camera::main()->transform().position();
        GameManager::Instance()->PlayerMouseLook()->SetFacing((warrior->transform().position() - look).normalized());
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_LT(warriorEntity->CurrentHealth(), health) << "after " << frames << " frames";
    // By the time the missile has hit, the hands are done and nothing is readied, but LastSpell
    // still holds the dart; the recast key relies on that.
    EXPECT_FALSE(manager->HasReadySpell());
    EXPECT_FALSE(manager->CastInProgress());
    ASSERT_TRUE(manager->LastSpell());
    EXPECT_EQ(manager->LastSpell()->Settings.Name, "Ember Dart");
    EXPECT_TRUE(log.Contains("Player cast Ember Dart"));
}

// The warrior readies the dart through the creatures' seam, as its motor
// does, and its manager casts it at its next frame.
TEST_F(SpellCastingWiringTest, AnEnemyCastsWhatItsMotorReadies)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    auto* behaviour = warrior->GetComponent<KorvanmereEntityBehaviour>();
    auto* manager = warrior->GetComponent<EntityEffectManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RulesServices::GetStandardSpell);
    const std::optional<RulesServices::StandardSpell> dart = RulesServices::GetStandardSpell(0);
    ASSERT_TRUE(dart && dart->bundle);
    ASSERT_TRUE(CreatureServices::ReadySpell);
    // ReadySpell only stores the bundle and reports success; the cast waits for the manager's next
    // update, which is why HasReadySpell is still true on the next line.
    ASSERT_TRUE(CreatureServices::ReadySpell(*behaviour, *dart->bundle));
    EXPECT_TRUE(manager->HasReadySpell());
    // One frame is enough for an enemy, which has no hand animation to wait for as the player
    // does.
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(manager->HasReadySpell());
    ASSERT_TRUE(manager->LastSpell());
    EXPECT_TRUE(log.Contains(warrior->name() + " cast Ember Dart"));
}

// The imp behind the warrior is a caster: a dart it readies flies at the
// player, whose health falls.
TEST_F(SpellCastingWiringTest, TheImpCastsAtThePlayer)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* imp = EnemyNamed("Imp");
    ASSERT_NE(imp, nullptr);
    auto* behaviour = imp->GetComponent<KorvanmereEntityBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    auto* manager = imp->GetComponent<EntityEffectManager>();
    ASSERT_NE(manager, nullptr);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    // Sampled before the spell is readied, so the dart cannot already have hit when the comparison
    // value is taken.
    const int32_t health = player->CurrentHealth();

    const std::optional<RulesServices::StandardSpell> dart = RulesServices::GetStandardSpell(0);
    ASSERT_TRUE(dart && dart->bundle);
    ASSERT_TRUE(CreatureServices::ReadySpell(*behaviour, *dart->bundle));
    int32_t frames = 0;
    // No facing is set for the imp, unlike in the player's test, so the dart has to find the
    // player without help. Ten seconds is the limit, and running out fails the check that follows.
    while (player->CurrentHealth() == health && frames < 10 * 60)
    {
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_LT(player->CurrentHealth(), health) << "after " << frames << " frames";
    EXPECT_TRUE(log.Contains(imp->name() + " cast Ember Dart"));
}

// Unprompted, the imp casts the one spell of its list that reaches afar
// (the others are cures on itself and a soul trap by touch), a shock bolt,
// once it sees the player: turned towards the start marker from its far
// corner, it notices the player and its motor readies the bolt.
TEST_F(SpellCastingWiringTest, TheImpCastsItsBoltOnceItSeesThePlayer)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* imp = EnemyNamed("Imp");
    ASSERT_NE(imp, nullptr);
    // A copy of the name, because the imp may be gone before the loop below ends, and the text to
    // look for in the log must not depend on it.
    const std::string name = imp->name();
    const auto& entity = imp->GetComponent<KorvanmereEntityBehaviour>()->Entity();
    ASSERT_NE(entity, nullptr);
    // Its other spells are cures on itself and a soul trap by touch.
    const std::vector<EffectBundleSettings> spells = entity->GetSpells();
    // Holds pointers into the spells vector above, which is const and outlives them.
    std::vector<const EffectBundleSettings*> ranged;
    // Spells that reach afar are collected; any other must be on the caster or by touch, so a
    // spell of a further target type added to the imp's list fails here by name.
    for (const EffectBundleSettings& spell : spells)
        if (spell.TargetType == TargetTypes::SingleTargetAtRange || spell.TargetType == TargetTypes::AreaAtRange)
            ranged.push_back(&spell);
        else
            EXPECT_TRUE(spell.TargetType == TargetTypes::CasterOnly || spell.TargetType == TargetTypes::ByTouch)
                << spell.Name;
    // An ASSERT, since ranged[0] is read next. With a second ranged spell the imp might also cast
    // something other than the bolt the log is searched for.
    ASSERT_EQ(ranged.size(), 1u);
    EXPECT_EQ(ranged[0]->Name, "Kestrel Spark");
    EXPECT_EQ(ranged[0]->TargetType, TargetTypes::SingleTargetAtRange);
    EXPECT_EQ(ranged[0]->ElementType, ElementTypes::Shock);

    const Vector3 toPlayer =
        GameManager::Instance()->PlayerEntityBehaviour()->transform().position() - imp->transform().position();
    // The height difference is dropped so that the imp turns without tilting: an offset of (3, -2,
    // 4) becomes (3, 0, 4), normalized to (0.6, 0, 0.8).
    imp->transform().SetRotation(Quaternion::LookRotation(Vector3(toPlayer.x, 0.0f, toPlayer.z).normalized()));
    const std::string cast = name + " cast Kestrel Spark";
    int32_t frames = 0;
    // Three ways out: the cast is logged, thirty seconds pass, or no active imp is left. The imp
    // is looked up by name each time instead of through the earlier pointer, which could be stale.
    while (!log.Contains(cast) && frames < 30 * 60 && EnemyNamed("Imp"))
    {
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_TRUE(log.Contains(cast)) << "after " << frames << " frames";
    // Shows that the cast followed from noticing the player; this test never readies a spell for
    // the imp.
    EXPECT_TRUE(log.Contains("Imp detected the player at "));
}

// Cast sounds asked for with throttling play at most once in half a second
// of real time; without it every one plays.
TEST_F(SpellCastingWiringTest, ThrottledCastSoundsPlayOnceInHalfASecond)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    KorvanmereEntityBehaviour* player = GameManager::Instance()->PlayerEntityBehaviour();
    ASSERT_NE(player->sceneObject().GetComponent<KorvanmereAudioSource>(), nullptr);
    const int32_t sound = EntityEffectManager::GetCastSoundID(ElementTypes::Fire);
    const AudioClipPtr clip = KorvanmereCore::Instance()->SoundReader().GetAudioClip(sound);
    ASSERT_NE(clip, nullptr);
    // Counts afresh at each call, and only one-shots with this clip's name, so other sounds of the
    // barrow do not disturb the numbers.
    const auto plays = [&clip] {
        const std::vector<AudioEventLog::Entry> shots = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
        return std::count_if(shots.begin(), shots.end(),
                             [&clip](const AudioEventLog::Entry& entry) { return entry.name == clip->name(); });
    };
    // The gap is given in frames: 15 / 60 is 0.25 s, inside the half second, so one sound plays;
    // 33 / 60 is 0.55 s, past it, so both do. The count is signed, as std::count_if returns a
    // signed type.
    struct Case
    {
        const char* name;
        bool throttle;
        int32_t framesBetween;
        long plays;
    };
    for (const Case& c : {Case{"throttled, 0.25 s apart", true, 15, 1}, Case{"throttled, 0.55 s apart", true, 33, 2},
                          Case{"unthrottled, in one frame", false, 0, 2}})
    {
        // A full second passes first, longer than the throttle, so the sound of the case before
        // cannot swallow this one's first. The log is cleared after the wait, which keeps earlier
        // sounds out of the count.
        Engine::RunFrames(60, FrameTime);
        AudioEventLog::Clear();
        manager->PlayCastSound(player, sound, c.throttle);
        Engine::RunFrames(c.framesBetween, FrameTime);
        manager->PlayCastSound(player, sound, c.throttle);
        Engine::RunFrames(2, FrameTime);
        EXPECT_EQ(plays(), c.plays) << c.name;
    }
}

// The recast key readies the last spell again, paid, only while the player
// carries a spellbook.
TEST_F(SpellCastingWiringTest, RecastNeedsASpellbook)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    player->SetCurrentMagicka(player->MaxMagicka());
    // Cast only to fill LastSpell, without which there would be nothing to recast.
    ActionServices::ReadySpellOnPlayer(1, false); // a heal on oneself, cast at once
    // Until the hands are down again: no recast while they move.
    const FPSSpellCasting* hands = FPSSpellCasting::Current();
    ASSERT_NE(hands, nullptr);
    // Waits for both conditions, up to five seconds: the spell has been cast and the animation is
    // over. The ASSERTs after it catch a spell that never left.
    for (int32_t frames = 0; frames < 5 * 60 && (manager->HasReadySpell() || hands->IsPlayingAnim()); ++frames)
        Engine::RunFrame(FrameTime);
    ASSERT_FALSE(manager->HasReadySpell());
    ASSERT_TRUE(manager->LastSpell());
    // Each pass first takes away any spellbook the saved character carries and then adds one only
    // if wanted, so the outcome depends on the flag alone.
    for (const bool withSpellbook : {false, true})
    {
        constexpr ItemGroups group = EntityEffectManager::spellbookGroup;
        constexpr int32_t kind = EntityEffectManager::spellbookTemplate;
        for (const ItemPtr& book : player->Items().SearchItems(group, kind))
            player->Items().RemoveItem(book.get());
        if (withSpellbook)
            player->Items().AddItem(ItemBuilder::CreateItem(group, kind));
        // The casting step is called directly, with no frame between, so that it meets the action
        // just added.
        InputManager::Instance()->AddAction(InputManager::Actions::RecastSpell);
        manager->PlayerCastingStep();
        EXPECT_EQ(manager->HasReadySpell(), withSpellbook) << withSpellbook;
        if (!withSpellbook)
        {
            const auto& rows = KorvanmereHUD::Current()->PopupText()->TextRows();
            // Searches all the rows, as the popup may still show other messages.
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::shared_ptr<TextLabel>& row) {
                return row->Text() == "You have no spellbook.";
            }));
        }
        // Drops the recast spell so that nothing readied is left over from a pass; without a
        // spellbook there is none to drop.
        manager->AbortReadySpell();
    }
}

// A standard spell readied by its id on an enemy's manager is the player's
// spell (its caster is the player); the enemy casts it at its next frame.
TEST_F(SpellCastingWiringTest, AStandardSpellReadiedOnAnEnemyIsThePlayers)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    auto* manager = warrior->GetComponent<EntityEffectManager>();
    ASSERT_NE(manager, nullptr);
    // Only an id is given here, with no bundle, and the caster is set to the player even though
    // the manager sits on the warrior.
    ASSERT_TRUE(manager->SetReadySpell(0, false));
    EXPECT_EQ(manager->ReadySpell()->CasterEntityBehaviour, GameManager::Instance()->PlayerEntityBehaviour());
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(manager->HasReadySpell());
    // The log names the entity that owns the manager, not the caster stored in the bundle, so the
    // warrior's name is expected.
    EXPECT_TRUE(log.Contains(warrior->name() + " cast Ember Dart"));
}

} // namespace
} // namespace km
