/*
 * Flies spells and arrows through a headless scene and checks whom they reach, when they complete
 * and how long they live. A spell is instantiated from its element's template, given its payload
 * and aim, and released by the frames that follow. Two recorders collect the outcome: a counter of
 * completions and a list of bundles handed out. Arrows take another path, through the archer's
 * senses and the attack formula, and leave that list empty. The order of calls matters: payload
 * and aim must be in place before the next frame runs.
 */
#include "../enemies/EnemyFixture.h"

#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Light.h"
#include "rules/items/ItemHelper.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/LayerMask.h"

#include <algorithm>
#include "world/streaming/StreamingWorldServices.h"

#include <string>
#include <vector>

namespace km {
namespace {

// Missiles made from the registered templates in the enemies' headless
// game: the player stands at the origin, enemies are made in code, and the
// magic system's hand-out is recorded.
class KorvanmereMissileTest : public fixtures::EnemyFixture
{
protected:
    // One call to the magic system. The count of completions at that moment is kept with it, which
    // lets a test prove that completion came before the hand-out. The pointers are not owned and
    // are only compared.
    struct Handout
    {
        KorvanmereEntityBehaviour* target;
        KorvanmereEntityBehaviour* caster;
        int32_t completedBefore;
    };

    KorvanmereMissileTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        // The event belongs to the class, not to one missile, so the counter adds up the
        // completions of all missiles in a test.
        completeConnection = KorvanmereMissile::OnComplete().Add([this] { ++completed; });
        // Takes the place of the magic system. The settings are ignored, and the caster may be
        // null.
        CreatureServices::AssignBundle = [this](KorvanmereEntityBehaviour& target, const EffectBundleSettings&,
                                                KorvanmereEntityBehaviour* caster) {
            handouts.push_back({&target, caster, completed});
        };
    }

    // A spell of the target type and element from the element's template
    // (the cold one for anything but a single element).
    KorvanmereMissile* Spell(TargetTypes targetType, ElementTypes element, KorvanmereEntityBehaviour* caster,
                             const Vector3& aimPosition, const Vector3& aimDirection)
    {
        // The name is null when the element value is not a single element, and the cold template
        // is used instead.
        const char* name = KorvanmereMissile::TemplateNameOf(element);
        SceneObject* object =
            Templates::Instantiate(name ? name : KorvanmereMissile::coldTemplateName, nullptr, aimPosition);
        auto* missile = object->GetComponent<KorvanmereMissile>();
        MissilePayload payload;
        payload.settings.TargetType = targetType;
        payload.settings.ElementType = element;
        payload.caster = caster;
        // Payload and aim are filled in after instantiation but before any frame, so the missile
        // finds them at its release. Running a frame in between would release it without them.
        missile->SetPayload(payload);
        missile->CustomAimPosition = aimPosition;
        missile->CustomAimDirection = aimDirection;
        return missile;
    }

    static void Run(float seconds)
    {
        // Runs whole steps until the time is used up, so it can overshoot by a fraction of a step.
        // Zero seconds run no frame.
        for (float t = 0.0f; t < seconds; t += Step)
            Engine::RunFrame(Step);
    }

    // Keeps the order of the hand-outs and any duplicates, so that counting a target in the result
    // shows whether it was given a bundle twice.
    std::vector<KorvanmereEntityBehaviour*> HandedTo() const
    {
        std::vector<KorvanmereEntityBehaviour*> targets;
        for (const Handout& handout : handouts)
            targets.push_back(handout.target);
        return targets;
    }

    static KorvanmereEntityBehaviour* Behaviour(SceneObject* object)
    {
        return object->GetComponent<KorvanmereEntityBehaviour>();
    }

    Connection completeConnection;
    int32_t completed = 0;
    std::vector<Handout> handouts;
};

// The rule is a static function and needs no scene, hence a plain TEST. The values are bit flags:
// 3 is 1 + 2 and 24 is 8 + 16, two elements at once, 0 is none and -1 has every bit set. All of
// these fall back to 376, the archive of value 2.
TEST(KorvanmereMissileRules, EachSingleElementHasItsArchiveAndAnyOtherValueTheColdOne)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 376}, {1, 375}, {2, 376}, {3, 376}, {4, 377},
                                                 {8, 378}, {16, 379}, {24, 376}, {-1, 376}};
    for (const auto& [element, archive] : cases)
        EXPECT_EQ(KorvanmereMissile::MissileTextureArchive(static_cast<ElementTypes>(element)), archive)
            << "element " << element;
}

TEST_F(KorvanmereMissileTest, EveryTemplateIsAKinematicSphereWithLightAndSoundOnTheMissileLayer)
{
    const char* names[] = {KorvanmereMissile::arrowTemplateName, KorvanmereMissile::fireTemplateName,
                           KorvanmereMissile::coldTemplateName,  KorvanmereMissile::poisonTemplateName,
                           KorvanmereMissile::shockTemplateName, KorvanmereMissile::magicTemplateName};
    for (const char* name : names)
    {
        SceneObject* object = Templates::Instantiate(name, nullptr, Vector3(0.0f, 5.0f, 20.0f));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->GetComponent<KinematicBody>(), nullptr) << name;
        EXPECT_NE(object->GetComponent<SphereCollider>(), nullptr) << name;
        EXPECT_NE(object->GetComponent<Light>(), nullptr) << name;
        EXPECT_NE(object->GetComponent<KorvanmereAudioSource>(), nullptr) << name;
        EXPECT_EQ(object->layer(), LayerMask::NameToLayer("SpellMissiles")) << name;
        EXPECT_TRUE(StreamingWorldServices::IsEnemyOrMissile(*object)) << name;
        const KorvanmereMissile* missile = object->GetComponent<KorvanmereMissile>();
        // Spells sound at impact, arrows do not.
        EXPECT_EQ(missile->ImpactSound == SoundClips::None, std::string(name) == KorvanmereMissile::arrowTemplateName)
            << name;
    }
    // Each element has its own impact sound.
    std::vector<SoundClips> sounds;
    for (ElementTypes element : {ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison, ElementTypes::Shock,
                                 ElementTypes::Magic})
    {
        SceneObject* object = Templates::Instantiate(KorvanmereMissile::TemplateNameOf(element), nullptr,
                                                     Vector3(0.0f, 5.0f, 20.0f));
        const SoundClips sound = object->GetComponent<KorvanmereMissile>()->ImpactSound;
        // The sound must not occur among those of the earlier elements, which makes all five
        // differ pairwise.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 0);
        sounds.push_back(sound);
    }
    // The counterpart to the checks above: the test for enemies and missiles must not accept the
    // player.
    EXPECT_FALSE(StreamingWorldServices::IsEnemyOrMissile(*player));
}

TEST_F(KorvanmereMissileTest, ARangedSpellThatHitsNothingFliesEightSecondsAndNeverCompletes)
{
    // Fired straight up from a height of 30, so there is nothing in the way and only the lifetime
    // can end the flight.
    KorvanmereMissile* missile = Spell(TargetTypes::SingleTargetAtRange, ElementTypes::Fire, nullptr,
                                       Vector3(0.0f, 30.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // The handle turns false once the missile is destroyed. The raw pointer does not notice, so it
    // is used only after the handle has been asserted.
    Handle<KorvanmereMissile> handle(missile);
    Engine::RunFrame(Step);
    // Released an arm's length ahead, then at 25 units a second.
    ASSERT_TRUE(handle);
    // The first frame both releases the missile and moves it, so the arm's length and one step of
    // flight add up here.
    EXPECT_NEAR(missile->transform().position().y, 30.0f + KorvanmereMissile::ArmLength + 25.0f * Step, 1e-3f);
    // One step and 7.9 seconds bring the flight close to its end of eight, and a further 0.3 takes
    // it past. Running out of time is not an impact, so there is no completion to count.
    Run(7.9f);
    EXPECT_TRUE(handle);
    Run(0.3f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(handouts.empty());
}

TEST_F(KorvanmereMissileTest, ARangedSpellHitsAnEnemyCompletesOnceAndHandsItTheBundleAfter)
{
    SceneObject* enemy = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.5f, 12.0f));
    KorvanmereMissile* missile = Spell(TargetTypes::SingleTargetAtRange, ElementTypes::Shock, playerBehaviour,
                                       Vector3(0.0f, 0.6f, 1.0f), Vector3(0.0f, 0.0f, 1.0f));
    Handle<KorvanmereMissile> handle(missile);
    // The rat is at most 11 units ahead of the aim position, which takes 11 / 25 = 0.44 seconds at
    // full speed, so the hit falls well inside this second.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(handouts.size(), 1u);
    EXPECT_EQ(handouts[0].target, Behaviour(enemy));
    EXPECT_EQ(handouts[0].caster, playerBehaviour);
    // The completion was already counted when the bundle was handed over, which fixes the order of
    // the two.
    EXPECT_EQ(handouts[0].completedBefore, 1);
    // It lingers 0.6 s after impact, then goes.
    Run(1.0f);
    EXPECT_FALSE(handle);
    // The missile stayed in place for a while after its impact, and that time must add neither a
    // second completion nor a second bundle.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(handouts.size(), 1u);
}

TEST_F(KorvanmereMissileTest, TouchReachesThreeUnitsAndCompletesEvenWhenItFindsNoOne)
{
    struct Case
    {
        float distance;
        bool reached;
    };
    // The distances run to the rat's middle, while its capsule begins nearer. The far case
    // therefore lies 0.6 beyond the reach rather than just past it.
    const Case cases[] = {{2.0f, true}, {3.6f, false}};
    for (const Case& c : cases)
    {
        SceneObject* enemy = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.95f, c.distance));
        // A frame of zero length lets the new enemy pass through a frame before the spell exists,
        // without moving time on.
        Engine::RunFrame(0.0f);
        // Both recorders add up over the whole test, so they are emptied before each case.
        completed = 0;
        handouts.clear();
        Spell(TargetTypes::ByTouch, ElementTypes::Fire, playerBehaviour, Vector3(0.0f, 0.95f, 0.0f),
              Vector3(0.0f, 0.0f, 1.0f));
        Engine::RunFrame(Step);
        EXPECT_EQ(completed, 1) << c.distance;
        EXPECT_EQ(HandedTo(), c.reached ? std::vector<KorvanmereEntityBehaviour*>{Behaviour(enemy)}
                                        : std::vector<KorvanmereEntityBehaviour*>{})
            << c.distance;
        Object::DestroyImmediate(enemy);
        // Gives the spent spell more than its 0.6 seconds of lingering, so that it is gone before
        // the next case begins.
        Run(1.0f);
    }
}

TEST_F(KorvanmereMissileTest, AreaAtRangeTakesEveryoneWithinFourOfTheWallIncludingItsCaster)
{
    // The caster stands 3 from the wall it throws at; a rat 2 beyond it on
    // the near side; another 6 away.
    Floor(Vector3(0.0f, 2.0f, 10.0f), Vector3(20.0f, 4.0f, 1.0f), "Wall");
    SceneObject* caster = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.5f, 6.5f));
    SceneObject* near = MakeEnemy(MobileTypes::Rat, Vector3(2.0f, 0.5f, 8.0f));
    SceneObject* far = MakeEnemy(MobileTypes::Rat, Vector3(-6.0f, 0.5f, 4.0f));
    // The wall's near face is at z = 9.5, so the spell bursts about 3 in front of the caster. From
    // there the near rat is roughly 2.5 away and the far one about 8, on either side of the radius
    // of 4.
    Engine::RunFrame(0.0f);
    Spell(TargetTypes::AreaAtRange, ElementTypes::Cold, Behaviour(caster), Vector3(0.0f, 1.0f, 6.5f),
          Vector3(0.0f, 0.0f, 1.0f));
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    std::vector<KorvanmereEntityBehaviour*> targets = HandedTo();
    // A count of exactly 1 also rules out that someone inside the area is given the bundle twice.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Behaviour(caster)), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Behaviour(near)), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Behaviour(far)), 0);
}

TEST_F(KorvanmereMissileTest, AreaAroundTheCasterNeverIncludesTheCasterAndCompletesWithoutIt)
{
    SceneObject* caster = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.5f, 3.0f));
    SceneObject* other = MakeEnemy(MobileTypes::Rat, Vector3(2.0f, 0.5f, 3.0f));
    // Made far from everyone: the spell goes to its caster at the release.
    const Vector3 away(50.0f, 5.0f, 50.0f);
    Engine::RunFrame(0.0f);
    // The aim direction is zero because this target type does not fly. If the spell stayed where
    // it was made, nobody would be within reach and the checks on the other rat and the player
    // would fail.
    Spell(TargetTypes::AreaAroundCaster, ElementTypes::Poison, Behaviour(caster), away, Vector3());
    Engine::RunFrame(Step);
    std::vector<KorvanmereEntityBehaviour*> targets = HandedTo();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Behaviour(caster)), 0);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Behaviour(other)), 1);
    // The player at the origin is 3 from the caster and is taken like any other: the caster is the
    // only one left out.
    EXPECT_EQ(std::count(targets.begin(), targets.end(), playerBehaviour), 1);
    EXPECT_EQ(completed, 1);

    // A caster gone before the release: the spell completes reaching no one.
    handouts.clear();
    KorvanmereMissile* orphan =
        Spell(TargetTypes::AreaAroundCaster, ElementTypes::Poison, Behaviour(caster), away, Vector3());
    // The caster disappears between the making of the spell and the frame that releases it, so the
    // missile has to cope with a caster that existed when the payload was set.
    Object::DestroyImmediate(caster);
    Engine::RunFrame(Step);
    // The counter was not cleared along with the hand-outs, so 2 means one completion for each of
    // the two spells.
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(handouts.empty());
    // The pointer is still good here because a spell lingers after its impact and only one step
    // has passed.
    EXPECT_TRUE(orphan->ImpactDetected());
}

TEST_F(KorvanmereMissileTest, WithoutTheMagicSystemASpellCompletesGivesNothingAndLogsOnce)
{
    // Takes away the recorder that the constructor set, so the spells find no one to hand their
    // bundles to.
    CreatureServices::AssignBundle = nullptr;
    fixtures::LogCapture log;
    MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.95f, 2.0f));
    Engine::RunFrame(0.0f);
    // Two spells are needed to tell a message logged once from one logged for every spell.
    for (int i = 0; i < 2; ++i)
    {
        Spell(TargetTypes::ByTouch, ElementTypes::Magic, playerBehaviour, Vector3(0.0f, 0.95f, 0.0f),
              Vector3(0.0f, 0.0f, 1.0f));
        Engine::RunFrame(Step);
    }
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(log.Count("no magic system registered"), 1);
}

TEST_F(KorvanmereMissileTest, AnArchersArrowHitsItsTargetAndJoinsItsItems)
{
    // A fixed damage of 3 takes chance out of the attack, and the same number must turn up in the
    // archer's attack afterwards.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Arrows", 1), "CalculateAttackDamage",
                                    [](KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                                        return 3;
                                    });
    SceneObject* archer = MakeEnemy(MobileTypes::Archer, Vector3(0.0f, 0.95f, 12.0f));
    // The archer stands at z = 12, so half a turn about y makes it face the player.
    archer->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EnemySenses* senses = Senses(archer);
    Engine::RunFrame(0.0f);
    // Only a frame of zero length has run, so the senses are given by hand what they would
    // otherwise have to find out: the player, the target and its last known place.
    senses->SetPlayer(playerBehaviour);
    senses->SetTarget(playerBehaviour);
    senses->SetLastKnownTargetPos(player->transform().position());
    const int32_t arrowsBefore = playerBehaviour->Entity()->Items().Count();

    // The launcher is a hook that may be unset, so it is checked before it is called.
    ASSERT_TRUE(EnemyAttack::LaunchArrow);
    EnemyAttack::LaunchArrow(*archer->GetComponent<EnemyAttack>());
    Run(1.5f);
    EXPECT_EQ(archer->GetComponent<EnemyAttack>()->Damage(), 3);
    EXPECT_EQ(playerBehaviour->Entity()->Items().Count(), arrowsBefore + 1);
    EXPECT_EQ(completed, 1);
    // Arrows resolve their own damage: nothing is handed to the magic system.
    EXPECT_TRUE(handouts.empty());
}

TEST_F(KorvanmereMissileTest, AnArrowWhoseArcherIsGoneFliesOnCompletesAndDealsNothing)
{
    SceneObject* archer = MakeEnemy(MobileTypes::Archer, Vector3(0.0f, 0.95f, 12.0f));
    EnemySenses* senses = Senses(archer);
    Engine::RunFrame(0.0f);
    senses->SetPlayer(playerBehaviour);
    senses->SetTarget(playerBehaviour);
    senses->SetLastKnownTargetPos(player->transform().position());
    const int32_t itemsBefore = playerBehaviour->Entity()->Items().Count();
    KorvanmereMissile* arrow = KorvanmereMissile::LaunchArrow(*Behaviour(archer), false);
    ASSERT_NE(arrow, nullptr);
    // This step runs while the archer still exists. Destroying it afterwards leaves an arrow in
    // flight whose caster is gone.
    Engine::RunFrame(Step);
    Object::DestroyImmediate(archer);
    Run(1.5f);
    EXPECT_EQ(completed, 1);
    // The arrow completes, but without an archer there is no attack to resolve, so it does not
    // join the player's items either.
    EXPECT_EQ(playerBehaviour->Entity()->Items().Count(), itemsBefore);
}

} // namespace
} // namespace km
