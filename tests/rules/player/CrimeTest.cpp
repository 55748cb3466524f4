/*
 * Follows a crime from its recording to its consequences: legal and popular reputation, arrest and
 * court, guild invitations, and the city watch that comes and later leaves. CrimeTest gives the
 * player a single faction, so reputation changes can be predicted, and WatchTest adds a scene, a
 * player object and a replaceable crowd. The rules reach the world through functions in
 * GameServices and RulesServices, which tests replace with lambdas that answer or record. Many of
 * these lambdas refer to locals of the test, so changing a local between two calls changes what
 * the rules see. Timed events need the clock moved first and Update called after it.
 */
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "rules/RulesServices.h"
#include "rules/entity/CivilianEntity.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/EntityConcealmentBehaviour.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

using Crimes = PlayerEntity::Crimes;

// PeopleId and Region are tied together by the faction built in the constructor; a test that used
// another region would find no people there to react.
class CrimeTest : public fixtures::PlayerFixture
{
protected:
    static constexpr int32_t PeopleId = 500;
    static constexpr int32_t Region = 3;

    CrimeTest()
    {
        // The region's people, alone in their tree.
        PersistentFactionData::FactionDictionary factions;
        FactionFile::FactionData people;
        people.id = PeopleId;
        people.type = static_cast<int32_t>(FactionFile::FactionTypes::People);
        people.region = Region;
        factions[PeopleId] = people;
        player->FactionData().SetFactionDict(std::move(factions));
    }

    // Returns a reference, so tests can also set the standing through it.
    int16_t& LegalRep() { return player->RegionData()[Region].LegalRep; }
    int32_t PeopleRep() const { return player->FactionData().GetReputation(PeopleId); }
};

TEST_F(CrimeTest, ACrimeIsRecordedAndAnnouncedUnlessSuppressedOrLoading)
{
    struct Case
    {
        const char* what;
        bool suppress;
        bool loading;
        Crimes stored;
        std::vector<Crimes> events;
    };
    // Suppression still raises the event, but with None, and it overwrites the theft left by the
    // case before. Loading does the opposite: the crime is stored and no event is raised.
    const std::vector<Case> cases = {
        {"a theft", false, false, Crimes::Theft, {Crimes::Theft}},
        {"a racial form suppresses it", true, false, Crimes::None, {Crimes::None}},
        {"a load stores it quietly", false, true, Crimes::Theft, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Crimes> events;
        // The callback writes to the events of this iteration, so the connection is kept in the
        // same scope.
        Connection update = player->OnCrimeUpdate().Add([&events](Crimes crime) { events.push_back(crime); });
        RulesServices::PlayerRacialOverride = [&c] {
            return c.suppress ? std::optional(RulesServices::RacialOverride{std::nullopt, true}) : std::nullopt;
        };
        GameServices::LoadInProgress = [&c] { return c.loading; };
        player->SetCrimeCommitted(Crimes::Theft);
        EXPECT_EQ(player->CrimeCommitted(), c.stored);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(CrimeTest, CrimesCostLegalReputationAndSentencesGiveSomeBack)
{
    player->LowerRepForCrime(Region, Crimes::High_Treason);
    // The people lose half of the legal loss, cut towards zero: 75 / 2 gives 37.
    EXPECT_EQ(LegalRep(), -75);
    EXPECT_EQ(PeopleRep(), -37);

    std::vector<std::string> posted;
    GameServices::PostMessage = [&posted](const std::string& message) { posted.push_back(message); };
    // The crime is set quietly because only the court matters here; CourtWindow reads it, marks
    // the player as arrested and posts the message that opens the window.
    player->SetCrimeCommittedQuietly(Crimes::Murder);
    player->CourtWindow();
    EXPECT_TRUE(player->Arrested());
    EXPECT_EQ(player->HalfOfLegalRepPlayerLostFromCrime(), 10);
    EXPECT_EQ(posted, std::vector<std::string>{"kmuiOpenCourtWindow"});
    player->RaiseReputationForDoingSentence();
    // The sentence gives back 9 and not the full 10 noted before. The people again get half, cut
    // down: 9 / 2 gives 4, so they end at -33.
    EXPECT_EQ(LegalRep(), -75 + 9);
    EXPECT_EQ(PeopleRep(), -37 + 4);
}

TEST_F(CrimeTest, TheWatchTakesASurrenderByLegalStanding)
{
    struct Case
    {
        const char* what;
        bool voluntary;
        int16_t legalRep;
        bool arrested;
    };
    // A bad standing of -25 rules out the arrest only when the player did not yield; yielding is
    // accepted with the same standing.
    const std::vector<Case> cases = {
        {"beaten down with a bad name", false, -25, false},
        {"yielding with a bad name", true, -25, true},
        {"beaten down with a good name", false, 5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The arrest flag and health survive from one case to the next, so they are set anew.
        player->SetArrested(false);
        player->SetHealth(20);
        LegalRep() = c.legalRep;
        EXPECT_EQ(player->SurrenderToCityGuards(c.voluntary), c.arrested);
        EXPECT_EQ(player->Arrested(), c.arrested);
        // Health falls from 20 to 1 in the refused case too, so a caller cannot take low health as
        // a sign of arrest.
        EXPECT_EQ(player->CurrentHealth(), 1);
    }
    player->SetHealth(0);
    EXPECT_FALSE(player->SurrenderToCityGuards(true)) << "the dead do not surrender";
}

TEST_F(CrimeTest, EnoughCrimesSendTheGuildsLetterThreeDaysLaterOutdoors)
{
    std::vector<std::pair<std::string, int32_t>> quests;
    RulesServices::StartQuest = [&quests](const std::string& quest, int32_t faction) {
        quests.emplace_back(quest, faction);
        return true;
    };
    // Nine tallies of 1 must not set a time; the tenth does. The letter is due 3 * 1440 = 4320
    // minutes after it was earned.
    for (int32_t i = 0; i < 9; ++i)
        player->TallyCrimeGuildRequirements(true, 1);
    EXPECT_EQ(player->TimeForThievesGuildLetter(), 0u);
    player->TallyCrimeGuildRequirements(true, 1);
    EXPECT_EQ(player->TimeForThievesGuildLetter(), StartMinute + 4320);
    // The second guild keeps its own tally, chosen by the false argument, and three calls of 5
    // bring it to 15. Both letters are now due at the same minute.
    player->TallyCrimeGuildRequirements(false, 5);
    player->TallyCrimeGuildRequirements(false, 5);
    player->TallyCrimeGuildRequirements(false, 5);
    EXPECT_EQ(player->TimeForSilentBrotherhoodLetter(), StartMinute + 4320);

    bool inside = true;
    // The place is read through inside at each call, so flipping the local moves the player
    // outdoors without a new function.
    GameServices::PlayerPlace = [&inside] {
        PlayerPlace place;
        place.inside = inside;
        return place;
    };
    // One minute past the due time, so only being indoors can hold the letters back. They are not
    // dropped: the next Update outdoors starts both quests.
    SetMinute(StartMinute + 4321);
    player->Update(nullptr);
    EXPECT_TRUE(quests.empty()) << "no letter reaches the player indoors";
    inside = false;
    SetMinute(StartMinute + 4322);
    player->Update(nullptr);
    const std::vector<std::pair<std::string, int32_t>> expected = {{"O0A0AL00", 42}, {"L0A01L00", 108}};
    EXPECT_EQ(quests, expected);
    // InviteSent takes the place of the count and the letter time returns to 0. That value blocks
    // further tallies, so the same guild does not invite twice.
    EXPECT_EQ(player->ThievesGuildRequirementTally(), PlayerEntity::InviteSent);
    EXPECT_EQ(player->TimeForThievesGuildLetter(), 0u);
    player->TallyCrimeGuildRequirements(true, 1);
    EXPECT_EQ(player->ThievesGuildRequirementTally(), PlayerEntity::InviteSent) << "no tally after the invitation";
}

// Where the initiation cannot start (its meeting needs a town, and the player
// is out in the wilderness) the invitation is not spent: it is tried again
// an hour later, and again until it starts.
TEST_F(CrimeTest, ALetterThatCannotStartWaitsAnHourAndIsNotLost)
{
    bool startable = false;
    int32_t attempts = 0;
    // Counts the attempts as well as answering, because a refused start leaves no quest behind to
    // look for.
    RulesServices::StartQuest = [&](const std::string&, int32_t) {
        ++attempts;
        return startable;
    };
    GameServices::PlayerPlace = [] { return PlayerPlace{}; };
    for (int32_t i = 0; i < 10; ++i)
        player->TallyCrimeGuildRequirements(true, 1);
    SetMinute(StartMinute + 4321);
    player->Update(nullptr);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(player->ThievesGuildRequirementTally(), 10) << "the invitation is still to come";
    // The hour runs from the failed attempt at minute 4321 and not from the original due time, so
    // the next try is set for 4381.
    EXPECT_EQ(player->TimeForThievesGuildLetter(), StartMinute + 4321 + 60);
    player->TallyCrimeGuildRequirements(true, 1);
    EXPECT_EQ(player->ThievesGuildRequirementTally(), 10) << "no tally while a letter waits";

    // Minute 4351 is still before 4381, so although the player is outdoors no second attempt may
    // be made.
    SetMinute(StartMinute + 4321 + 30);
    player->Update(nullptr);
    EXPECT_EQ(attempts, 1) << "not before the hour is out";
    startable = true;
    // Minute 4382 is past the retry time, and the start is now allowed, so the second attempt
    // spends the invitation.
    SetMinute(StartMinute + 4321 + 61);
    player->Update(nullptr);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(player->ThievesGuildRequirementTally(), PlayerEntity::InviteSent);
    EXPECT_EQ(player->TimeForThievesGuildLetter(), 0u);
}

// The player and a townsperson in a scene with a game manager.
class WatchTest : public CrimeTest
{
protected:
    // The player entity comes from the base fixture and is attached here to a scene object with
    // the "Player" tag. Its transform is left alone, so distances in the tests count from the
    // origin.
    WatchTest()
    {
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        playerObject = SceneObject::Create("Player");
        playerObject->SetTag("Player");
        playerBehaviour = playerObject->AddComponent<KorvanmereEntityBehaviour>();
        playerBehaviour->SetEntity(player);
        // The crowd is copied from the member at each call, so a test can replace it at any time.
        RulesServices::TownCrowd = [this] { return std::optional(crowd); };
        // Only notes the person and leaves the object as it is; tests read the list to see who
        // would have been removed.
        RulesServices::DeactivateTownsperson = [this](SceneObject& person) { deactivated.push_back(&person); };
    }

    // The position is given to the object and to the description alike, so the two agree. Everyone
    // faces forward, along positive z, which decides whom they can see.
    RulesServices::Townsperson Person(const Vector3& position, bool isGuard)
    {
        SceneObject* object = SceneObject::Create("Townsperson");
        object->transform().SetPosition(position);
        return {object, true, position, Vector3::forward(), isGuard};
    }

    // A townsperson's entity behaviour that the rules know as one.
    KorvanmereEntityBehaviour* Townsperson(const RulesServices::Townsperson& person)
    {
        auto* behaviour = person.object->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::CivilianNPC;
        behaviour->SetEntityType(EntityTypes::CivilianNPC);
        // The description is copied into the function because it outlives this call. A later call
        // replaces the function, so only the latest townsperson is recognised as one.
        const RulesServices::Townsperson known = person;
        RulesServices::TownspersonOf = [known](SceneObject& object) {
            return &object == known.object ? std::optional(known) : std::nullopt;
        };
        return behaviour;
    }

    SceneObject* playerObject = nullptr;
    KorvanmereEntityBehaviour* playerBehaviour = nullptr;
    std::vector<RulesServices::Townsperson> crowd;
    std::vector<SceneObject*> deactivated;
};

TEST_F(WatchTest, AtOnceGuardsNearbyTurnOnThePlayerElseASpawnerCalls)
{
    // This guard stands about 14 units from the player and the other 200. Only the near one is
    // replaced by a hostile guard at the same position, and because he was found no spawner is
    // needed.
    const RulesServices::Townsperson guard = Person(Vector3(10, 0, 10), true);
    crowd = {guard, Person(Vector3(200, 0, 0), true)};
    player->SpawnCityGuards(true);
    EXPECT_EQ(player->guardsAt, std::vector<Vector3>{guard.position});
    EXPECT_EQ(deactivated, std::vector<SceneObject*>{guard.object});
    EXPECT_TRUE(player->spawners.empty());

    // With nobody but the far guard left, the call falls back to a spawner, which asks for 2 to 5
    // guards.
    crowd = {Person(Vector3(200, 0, 0), true)};
    player->SpawnCityGuards(true);
    ASSERT_EQ(player->spawners.size(), 1u);
    EXPECT_GE(player->spawners[0], 2);
    EXPECT_LE(player->spawners[0], 5);
}

// A watchman placed beyond the culling range is switched off at once and
// never comes: the spawner comes as well, unless nothing is culled.
TEST_F(WatchTest, AWatchmanPlacedOutOfTheCullingRangeStillCallsASpawner)
{
    struct Case
    {
        const char* what;
        float distance;
        bool culling;
        bool spawner;
    };
    // The limit lies between 51 and 52 units. The third case keeps the distance of the second and
    // turns culling off, so the setting alone removes the need for a spawner.
    for (const Case& c : {Case{"within the range", 51.0f, true, false}, Case{"beyond it", 52.0f, true, true},
                          Case{"beyond it, culling off", 52.0f, false, false}})
    {
        SCOPED_TRACE(c.what);
        KorvanmereCore::Settings().SetEnableObjectCulling(c.culling);
        const RulesServices::Townsperson guard = Person(Vector3(c.distance, 0, 0), true);
        crowd = {guard};
        player->guardsAt.clear();
        player->spawners.clear();
        deactivated.clear();
        player->SpawnCityGuards(true);
        EXPECT_EQ(player->guardsAt, std::vector<Vector3>{guard.position}) << "placed where the rules place it";
        EXPECT_EQ(deactivated, std::vector<SceneObject*>{guard.object});
        EXPECT_EQ(player->spawners.size(), c.spawner ? 1u : 0u);
    }
    // Culling is put back on because the last case leaves it off and the setting is shared beyond
    // this fixture.
    KorvanmereCore::Settings().SetEnableObjectCulling(true);
}

TEST_F(WatchTest, NoWatchComesInADungeonOrWhenSixAlreadyHunt)
{
    // A guard this close would normally turn on the player at once, so an empty result can only
    // come from the two limits being tested.
    crowd = {Person(Vector3(1, 0, 1), true)};
    GameServices::PlayerPlace = [] {
        PlayerPlace place;
        place.inside = place.insideDungeon = true;
        return place;
    };
    player->SpawnCityGuards(true);
    // The dungeon answer is removed, so that the second call is stopped by the number of hunters
    // and not by the place.
    GameServices::PlayerPlace = {};
    GameServices::VisitEnemies = [](bool, const std::function<bool(const EnemyView&)>& visit) {
        EnemyView watchman;
        watchman.mobileId = PlayerEntity::CityWatchId;
        watchman.entityType = static_cast<int32_t>(EntityTypes::EnemyClass);
        // Offers up to six identical watchmen and stops early once the visitor returns false; the
        // work is done in the loop condition, so the body is empty.
        for (int32_t i = 0; i < 6 && visit(watchman); ++i)
        {
        }
    };
    player->SpawnCityGuards(true);
    EXPECT_TRUE(player->guardsAt.empty());
    EXPECT_TRUE(player->spawners.empty());
}

TEST_F(WatchTest, WitnessesWhoCannotSeeThePlayerCallNobody)
{
    // Facing away from the player, and too far away to see.
    RulesServices::Townsperson away = Person(Vector3(0, 0, 5), false);
    // The first witness is near, at z = 5, but faces further along z, away from the origin. The
    // second faces the player from z = -100 and is too far off. Each fails for a different reason.
    crowd = {away, Person(Vector3(0, 0, -100), false)};
    // Without the at-once argument guards depend on witnesses, and a countdown still at 0 shows
    // that none was started.
    player->SpawnCityGuards(false);
    EXPECT_EQ(player->GuardsArriveCountdown(), 0.0f);
    EXPECT_TRUE(player->guardsAt.empty());
}

TEST_F(WatchTest, HittingOrKillingTownsfolkIsACrime)
{
    struct Case
    {
        const char* what;
        bool isGuard;
        int32_t damage;
        Crimes crime;
        int32_t guardsAtBody;
        bool deactivated;
        int32_t silentBrotherhoodTally;
    };
    // Killing a guard counts as Assault and not Murder, adds nothing to the brotherhood's tally
    // and puts a hostile guard where he stood. Killing a townsperson adds 5. Damage of 0 is
    // already an assault.
    const std::vector<Case> cases = {
        {"a hit that leaves a townsperson alive", false, 0, Crimes::Assault, 0, false, 0},
        {"killing a town guard", true, 1, Crimes::Assault, 1, true, 0},
        {"killing a townsperson", false, 1, Crimes::Murder, 0, true, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Crime, tally and both lists persist across the cases and would hide a missing change, so
        // they are cleared first.
        player->SetCrimeCommittedQuietly(Crimes::None);
        player->SetSilentBrotherhoodRequirementTally(0);
        player->guardsAt.clear();
        deactivated.clear();
        const RulesServices::Townsperson person = Person(Vector3(3, 0, 3), c.isGuard);
        // The crowd is emptied so that a guard in guardsAt can only come from the victim's own
        // place.
        crowd = {};
        KorvanmereEntityBehaviour* victim = Townsperson(person);
        // A new civilian has 1 health, so damage of 1 kills and 0 leaves the victim alive.
        victim->DamageHealthFromSource(playerBehaviour, c.damage, false, Vector3());
        EXPECT_EQ(player->CrimeCommitted(), c.crime);
        EXPECT_EQ(static_cast<int32_t>(player->guardsAt.size()), c.guardsAtBody);
        EXPECT_EQ(!deactivated.empty(), c.deactivated);
        EXPECT_EQ(player->SilentBrotherhoodRequirementTally(), c.silentBrotherhoodTally);
    }
}

TEST_F(WatchTest, EffectsTireOnlyThePlayerAndHostileEnemies)
{
    KorvanmereEntityBehaviour* victim = Townsperson(Person(Vector3(3, 0, 3), false));
    victim->Entity()->SetMaxHealth(10);
    victim->Entity()->FillVitalSigns();
    const int32_t fatigue = victim->Entity()->CurrentFatigue();
    // The player is named as the source, yet neither the fatigue nor the crime changes, so a
    // fatigue effect on a peaceful target must not go through the attack rules.
    victim->DamageFatigueFromEffect(playerBehaviour, 2, true);
    EXPECT_EQ(victim->Entity()->CurrentFatigue(), fatigue);
    EXPECT_EQ(player->CrimeCommitted(), Crimes::None) << "a passive target is not attacked";

    const int32_t playerFatigue = player->CurrentFatigue();
    // No source is needed for the player to be tired. The amount 2 is scaled by FatigueMultiplier
    // before it is taken off.
    playerBehaviour->DamageFatigueFromEffect(nullptr, 2, true);
    EXPECT_EQ(player->CurrentFatigue(), playerFatigue - 2 * KorvanmereEntity::FatigueMultiplier);
}

TEST_F(WatchTest, TheBehaviourMakesTheEntityOfItsTypeAndAnnouncesEachChange)
{
    SceneObject* object = SceneObject::Create("Someone");
    auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
    std::vector<std::pair<KorvanmereEntity*, KorvanmereEntity*>> changes;
    Connection set = behaviour->OnSetEntity().Add(
        [&changes](KorvanmereEntity* oldEntity, KorvanmereEntity* newEntity) { changes.emplace_back(oldEntity, newEntity); });
    EXPECT_EQ(behaviour->Entity(), nullptr);

    struct Case
    {
        EntityTypes type;
        bool civilian;
        bool player;
    };
    // The order matters, because each type starts from the entity the one before it left.
    // EnemyClass follows CivilianNPC and so still holds the civilian, which is why its civilian
    // flag is true.
    for (const Case& c : std::vector<Case>{{EntityTypes::CivilianNPC, true, false},
                                           {EntityTypes::EnemyClass, true, false},
                                           {EntityTypes::Player, false, true},
                                           {EntityTypes::None, false, false}})
    {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // The old pointer is kept for comparison only; the entity behind it may be gone after the
        // change, so it must not be dereferenced.
        KorvanmereEntity* before = behaviour->Entity().get();
        const size_t raised = changes.size();
        behaviour->EntityType = c.type;
        behaviour->SetEntityType(c.type);
        EXPECT_EQ(dynamic_cast<CivilianEntity*>(behaviour->Entity().get()) != nullptr, c.civilian);
        EXPECT_EQ(dynamic_cast<PlayerEntity*>(behaviour->Entity().get()) != nullptr, c.player);
        if (c.civilian)
        {
            EXPECT_EQ(behaviour->Entity()->CurrentHealth(), 1);
        }
        // An enemy type keeps the entity it was given and announces nothing.
        if (c.type == EntityTypes::EnemyClass)
            EXPECT_EQ(changes.size(), raised);
        else
        {
            ASSERT_EQ(changes.size(), raised + 1);
            EXPECT_EQ(changes.back().first, before);
            EXPECT_EQ(changes.back().second, behaviour->Entity().get());
        }
        // The last type is updated even for the enemy type, where the entity stays as it was.
        EXPECT_EQ(behaviour->LastEntityType(), c.type);
    }
}

TEST_F(WatchTest, TheCityWatchLeavesOnceThePlayerIsFreeOfCrime)
{
    // Setting the career would otherwise hand out equipment; an empty function keeps the enemies
    // bare, as gear plays no part here.
    EnemyEntity::AssignEnemyEquipment = [](const IPlayerEntity&, EnemyEntity&, int32_t) {};
    bool werebeast = false;
    RulesServices::IsPlayerTransformedLycanthrope = [&] { return werebeast; };
    const auto enemyObject = [](int32_t id) {
        SceneObject* object = SceneObject::Create("Enemy");
        auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        auto enemy = std::make_shared<EnemyEntity>(behaviour);
        MobileEnemy record;
        record.ID = id;
        enemy->SetEnemyCareer(record, EntityTypes::EnemyClass);
        behaviour->SetEntity(enemy);
        return std::pair{object, behaviour};
    };
    const auto [watch, watchBehaviour] = enemyObject(PlayerEntity::CityWatchId);
    // One id below the watch, with the same entity type, so only the id can explain why the knight
    // stays.
    const auto [knight, knightBehaviour] = enemyObject(PlayerEntity::CityWatchId - 1);

    // A crime standing, or the player in werebeast form, keeps the watch.
    player->SetCrimeCommittedQuietly(Crimes::Theft);
    watchBehaviour->Entity()->Update(watchBehaviour);
    EXPECT_FALSE(watch->IsDestroyed());
    // The crime is cleared before the werebeast form is switched on, so each of the two reasons is
    // tested alone.
    player->SetCrimeCommittedQuietly(Crimes::None);
    werebeast = true;
    watchBehaviour->Entity()->Update(watchBehaviour);
    EXPECT_FALSE(watch->IsDestroyed());

    // Crime cleared: the watch goes, any other class enemy stays.
    werebeast = false;
    knightBehaviour->Entity()->Update(knightBehaviour);
    EXPECT_FALSE(knight->IsDestroyed());
    watchBehaviour->Entity()->Update(watchBehaviour);
    EXPECT_TRUE(watch->IsDestroyed());
    EnemyEntity::ResetStatics();
    // The function refers to the local werebeast, so it is removed before that variable goes out
    // of scope.
    RulesServices::IsPlayerTransformedLycanthrope = {};
}

TEST_F(WatchTest, ConcealmentHidesTheMeshWhileAnyFlagIsSet)
{
    SceneObject* object = SceneObject::Create("Hidden");
    auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
    // Setting the type creates the entity whose concealment flags are changed below.
    behaviour->SetEntityType(EntityTypes::CivilianNPC);
    // The mesh sits on a child object, so CacheReferences has to look below the object it is
    // attached to.
    SceneObject* body = SceneObject::Create("Body", &object->transform());
    auto* mesh = body->AddComponent<MeshRenderer>();
    auto* concealment = object->AddComponent<EntityConcealmentBehaviour>();
    concealment->CacheReferences();
    ASSERT_EQ(concealment->MeshRenderer(), mesh);
    // None stands between two hiding flags, so the mesh must go off, come back on and go off
    // again.
    for (const MagicalConcealmentFlags flags :
         {MagicalConcealmentFlags::ShadeTrue, MagicalConcealmentFlags::None, MagicalConcealmentFlags::InvisibleNormal})
    {
        behaviour->Entity()->SetMagicalConcealmentFlags(flags);
        concealment->MakeConcealed(behaviour->Entity()->IsMagicallyConcealed());
        EXPECT_EQ(mesh->enabled(), flags == MagicalConcealmentFlags::None);
    }
}

} // namespace
} // namespace km
