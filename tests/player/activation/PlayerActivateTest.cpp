// The activation chain on objects made for the test: the modes and their
// keys, the click delay, reach per target, mod activations, loot
// containers, people and pickpocketing.
#include "ActivationFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Connection.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "player/PlayerMouseLook.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/activation/IActivatedPerson.h"
#include "player/activation/IPlayerActivable.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/retro/RetroViewServices.h"
#include "scene/towns/KorvanmereBulletinBoard.h"

#include <gtest/gtest.h>

#include <limits>

namespace km {
namespace {

using Modes = PlayerActivateModes;
using LootTypes = KorvanmereLoot::LootContainerTypes;

// A person of any kind, its pickpocket mark and the hostility asked of it.
struct TestPerson : Component, IActivatedPerson
{
    Kinds kind = Kinds::Townsperson;
    std::string name = "Hale";
    int32_t enemyId = 0;
    bool classEnemy = false;
    // Set by the activation through the setter; once true, further pickpocket attempts on this
    // person are ignored.
    bool attempted = false;
    std::vector<bool> madeHostile; // the makeAllHostile of each call

    Kinds ActivationKind() const override { return kind; }
    std::string DisplayName() const override { return name; }
    int32_t EnemyId() const override { return enemyId; }
    bool IsClassEnemy() const override { return classEnemy; }
    bool PickpocketByPlayerAttempted() const override { return attempted; }
    void SetPickpocketByPlayerAttempted(bool value) override { attempted = value; }
    void MakeHostileToPlayer(bool makeAllHostile) override { madeHostile.push_back(makeAllHostile); }
};

// Counts the clicks that get through the chain to a component, whatever the hit.
struct Activable : Component, IPlayerActivable
{
    int32_t clicks = 0;
    void Activate(const RaycastHit&) override { ++clicks; }
};

class PlayerActivateTest : public fixtures::ActivationFixture
{
protected:
    // One click of the activate button (mouse button 3): down, then up.
    static void Click()
    {
        // Press and release each get a frame of their own, so a click takes two frames; the delay
        // test counts on that.
        Input::ReportMouseButton(3, true);
        Frame();
        Input::ReportMouseButton(3, false);
        Frame();
    }

    KorvanmereLoot* Loot(LootTypes type, int32_t itemCount)
    {
        SceneObject* object = Target("loot");
        // A second collider beside the box from Target. The corpse test checks that this one is
        // disabled once the body is found empty.
        object->AddComponent<SphereCollider>();
        auto* loot = object->AddComponent<KorvanmereLoot>();
        loot->ContainerType = type;
        loot->stockedDate = std::numeric_limits<int32_t>::max(); // stocked for good: no restock here
        // The number of items matters: a corpse with two opens the inventory window, while one
        // with a single item of this kind hands it over as arrows.
        for (int32_t i = 0; i < itemCount; ++i)
            loot->Items().AddItem(items.CreateItem(ItemGroups::Weapons, 131));
        return loot;
    }

    // Filled only in tests that set GameServices::PostMessage themselves.
    std::vector<std::string> posted;
};

// Both keys go down before the same frame, so the order in which the modes are checked decides and
// not the order of the presses: F3 is held first and Steal still wins.
TEST_F(PlayerActivateTest, ModeKeysTakeTheFirstOfTheFrameAndTheSameModeShowsNoText)
{
    Hold(KeyCode::F3); // Info
    Hold(KeyCode::F1); // Steal, first in order
    Frame();
    EXPECT_EQ(activate->CurrentMode(), Modes::Steal);
    EXPECT_EQ(midScreen, std::vector<std::string>{"Mode: steal"});
    Release(KeyCode::F3);
    Release(KeyCode::F1);
    Frame();
    // The text is asked for, but the mode is already Steal, so the count stays at 1.
    activate->ChangeInteractionMode(Modes::Steal, true);
    EXPECT_EQ(midScreen.size(), 1u);

    midScreen.clear();
    // Starts from Steal, so three steps forward pass through Grab and Info to Talk, and one step
    // back returns to Info.
    activate->NextInteractionMode();     // Grab
    activate->NextInteractionMode();     // Info
    activate->NextInteractionMode();     // Talk
    activate->PreviousInteractionMode(); // Info
    EXPECT_EQ(midScreen, (std::vector<std::string>{"Mode: grab", "Mode: info", "Mode: dialogue", "Mode: info"}));
    // A value outside the modes is no error: the text appears with an empty name.
    activate->ChangeInteractionMode(static_cast<Modes>(7), true);
    EXPECT_EQ(midScreen.back(), "Mode: ");
}

TEST_F(PlayerActivateTest, ClicksWithinTheDelayAfterAWindowClosedDoNothing)
{
    // A box two units before the camera, which looks along +z.
    SceneObject* box = Target("Crate");
    box->transform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
    auto* crate = box->AddComponent<Activable>();
    // The box was moved after its creation; this brings the physics world up to date, so that the
    // activation ray meets it at its new place.
    Physics::SyncTransforms();
    activate->SetClickDelay(PlayerActivate::WindowClosedClickDelay);
    Click(); // 2 frames: well within 0.3 s
    EXPECT_EQ(crate->clicks, 0);
    // Lets the whole delay pass in one frame, so the second click falls outside it.
    Frame(0.3f);
    Click();
    EXPECT_EQ(crate->clicks, 1);
    EXPECT_FALSE(log.Contains("hit='")) << "no debug line per activation";
}

TEST_F(PlayerActivateTest, WithRetroRenderingThePointerIsMeasuredFromTheTopOfTheDockedLargeHUD)
{
    // A 1280 x 720 screen drawn from a 320 x 200 target; the docked large
    // HUD takes the bottom 100 pixels. The pointer at (640, 410) is then the
    // middle of the view: (640 / 1280 x 320, (410 - 100) / 620 x 200).
    Screen::SetSize(1280, 720);
    Camera* camera = Camera::main();
    // The camera now draws into 320 x 200, so a pointer given in screen pixels has to be scaled
    // before a ray can be built from it.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(320, 200, 24));
    PlayerMouseLook* look = camera->sceneObject().AddComponent<PlayerMouseLook>();
    // With the cursor active the ray goes through the pointer, which the two expected rays depend
    // on.
    look->cursorActive = true;
    KorvanmereCore::Settings().SetRetroRenderingMode(1);
    KorvanmereCore::Settings().SetLargeHUD(true);
    KorvanmereCore::Settings().SetLargeHUDDocked(true);
    GameServices::HasHUD = [] { return true; };
    RetroViewServices::LargeHUDScreenHeight = [] { return 100.0f; };
    Input::ReportMousePosition(Vector2(640.0f, 410.0f));
    Frame();

    Ray ray;
    ASSERT_TRUE(activate->BuildRay(ray));
    const Ray middle = camera->ScreenPointToRay(Vector3(160.0f, 100.0f, 0.0f));
    EXPECT_NEAR(Vector3::Distance(ray.direction, middle.direction), 0.0f, 1e-4f);
    // Undocked, the HUD takes nothing from the view, so the full height counts: 410 / 720 x 200 is
    // about 113.9 where the docked case gave 100. The pointer has not moved, only the setting.
    KorvanmereCore::Settings().SetLargeHUDDocked(false);
    ASSERT_TRUE(activate->BuildRay(ray));
    const Ray undocked = camera->ScreenPointToRay(Vector3(160.0f, 410.0f / 720.0f * 200.0f, 0.0f));
    EXPECT_NEAR(Vector3::Distance(ray.direction, undocked.direction), 0.0f, 1e-4f);
    // The fixture's ResetServices does not cover RetroViewServices, so the height hook is taken
    // back here.
    RetroViewServices::Reset();
}

// At 3.3 both the action object and the door are out of reach, but only the door says so. Mod
// activations bring their own reach, and an activable component has none.
TEST_F(PlayerActivateTest, ReachOfActionDoorsObjectsAndModActivations)
{
    SceneObject* doorObject = Target("door");
    auto* door = doorObject->AddComponent<KorvanmereActionDoor>();
    SceneObject* lever = Target("lever");
    auto* action = lever->AddComponent<KorvanmereAction>();
    Frame();

    activate->ActivateHit(HitOn(*lever, 3.3f));
    EXPECT_TRUE(midScreen.empty()) << "an action object beyond reach is ignored";
    EXPECT_FALSE(action->IsMoving());
    activate->ActivateHit(HitOn(*doorObject, 3.3f));
    EXPECT_EQ(midScreen, std::vector<std::string>{"youAreTooFarAway"});
    activate->ActivateHit(HitOn(*doorObject, 2.0f));
    EXPECT_TRUE(door->IsMoving()) << "within reach the door swings";

    // Mods: the model's name is cut after its "]"; the registered reach holds.
    int32_t calls = 0;
    // The first registration has load priority 1 and the second 0, so the second is refused. Its
    // handler would add 100, which makes a wrong call easy to tell from a right one.
    PlayerActivate::RegisterCustomActivation({"Low", 1}, 77u, [&](const RaycastHit&) { ++calls; }, 2.0f);
    PlayerActivate::RegisterCustomActivation({"Lower", 0}, 77u, [&](const RaycastHit&) { calls += 100; }, 9.0f);
    EXPECT_TRUE(log.Contains("Denied custom activation registration from Lower for KorvanmereMesh [ID=77] | Low has "
                             "higher load priority"));
    SceneObject* model = Target("KorvanmereMesh [ID=77] [Replacement]");
    // Of the two hits only the one at 1.5 lies within the registered 2.0. Had the refused
    // registration with its reach of 9.0 won, both would have counted.
    activate->ActivateHit(HitOn(*model, 1.5f));
    activate->ActivateHit(HitOn(*model, 2.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(PlayerActivate::HasCustomActivation(77u));
    EXPECT_FALSE(PlayerActivate::HasCustomActivation(78u));

    // An activable component hears the click at any distance.
    SceneObject* far = Target("far");
    auto* activable = far->AddComponent<Activable>();
    activate->ActivateHit(HitOn(*far, 70.0f));
    EXPECT_EQ(activable->clicks, 1);
}

// The cut is made after the first bracket, and only if text stands before it and after it: "a]b"
// becomes "a]", while "]tail" and "a]" stay whole. What is left matches the name a registration by
// model id is kept under.
TEST_F(PlayerActivateTest, ModNamesAreCutAfterTheirBracket)
{
    const std::pair<const char*, const char*> cases[] = {
        {"KorvanmereMesh [ID=5] [Replacement]", "KorvanmereMesh [ID=5]"},
        {"KorvanmereMesh [ID=5]", "KorvanmereMesh [ID=5]"},
        {"]tail", "]tail"},
        {"a]", "a]"},
        {"a]b", "a]"},
        {"plain", "plain"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(PlayerActivate::CustomActivationKey(name), key) << name;
}

TEST_F(PlayerActivateTest, CorpsesTreasureAndArrows)
{
    GameServices::PostMessage = [this](const std::string& message) { posted.push_back(message); };
    KorvanmereLoot* corpse = Loot(LootTypes::CorpseMarker, 2);
    KorvanmereLoot* pile = Loot(LootTypes::RandomTreasure, 2);
    // The same distance of 3.5 is within reach for a corpse and too far for a treasure pile.
    activate->ActivateHit(HitOn(corpse->sceneObject(), 3.5f));
    EXPECT_EQ(posted, std::vector<std::string>{"kmuiOpenInventoryWindow"}) << "a corpse at 3.5 opens";
    activate->ActivateHit(HitOn(pile->sceneObject(), 3.5f));
    EXPECT_EQ(midScreen, std::vector<std::string>{"youAreTooFarAway"});
    activate->ActivateHit(HitOn(corpse->sceneObject(), 3.8f));
    EXPECT_EQ(midScreen.size(), 2u) << "a corpse beyond 3.75";

    // Info: nothing for a nameless body, the name otherwise, at any distance.
    activate->ChangeInteractionMode(Modes::Info, false);
    activate->ActivateHit(HitOn(corpse->sceneObject(), 30.0f));
    EXPECT_TRUE(ui.popups.empty());
    corpse->entityName = "rat";
    activate->ActivateHit(HitOn(corpse->sceneObject(), 30.0f));
    // The body of a class enemy is described without its name. The expected text is the key
    // itself, because the fixture has no entry for it.
    corpse->isEnemyClass = true;
    activate->ActivateHit(HitOn(corpse->sceneObject(), 30.0f));
    EXPECT_EQ(ui.popups, (std::vector<std::string>{"A dead rat", "youSeeADeadPerson"}));
    // In Info mode the bodies below would only be described and not opened.
    activate->ChangeInteractionMode(Modes::Grab, false);

    // A body holding only its arrows gives them to the player.
    ui.popups.clear();
    posted.clear();
    int32_t given = 0;
    // The hook has to empty the container, because the second hit on this body expects to find
    // nothing in it.
    ActivationServices::GiveAllToPlayer = [&given](ContainerItems& from) {
        given += from.Count();
        from.Clear();
    };
    KorvanmereLoot* quiver = Loot(LootTypes::CorpseMarker, 1);
    activate->ActivateHit(HitOn(quiver->sceneObject(), 1.0f));
    EXPECT_EQ(given, 1);
    EXPECT_EQ(ui.popups, std::vector<std::string>{"youCollectArrows"});
    // Arrows are handed over directly, so no message to open the inventory window may be sent.
    EXPECT_TRUE(posted.empty());

    // An empty body says so and loses its collider.
    activate->ActivateHit(HitOn(quiver->sceneObject(), 1.0f));
    EXPECT_EQ(ui.popups.back(), "theBodyHasNoTreasure");
    EXPECT_FALSE(quiver->sceneObject().GetComponent<SphereCollider>()->enabled());
}

// A container in a house that is not the player's opens only after a question. The hit itself just
// records the box and marks the chest; the window follows from the answer, which the test gives by
// calling the button handler.
TEST_F(PlayerActivateTest, HouseContainersAskAboutPrivateProperty)
{
    GameServices::PostMessage = [this](const std::string& message) { posted.push_back(message); };
    KorvanmereLoot* chest = Loot(LootTypes::HouseContainers, 1);
    activate->ActivateHit(HitOn(chest->sceneObject(), 1.0f));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].yesNo);
    EXPECT_TRUE(chest->houseOwned);
    EXPECT_TRUE(posted.empty());
    // The recorded handler can be called more than once, so both answers are tried on one box: no
    // clears the loot target and sends nothing, yes opens the window.
    boxes[0].onButton(false);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(log.Contains("loot target cleared"));
    boxes[0].onButton(true);
    EXPECT_EQ(posted, std::vector<std::string>{"kmuiOpenInventoryWindow"});

    // The player's own house opens at once.
    DungeonServices::IsHouseOwned = [](int32_t) { return true; };
    boxes.clear();
    activate->ActivateHit(HitOn(chest->sceneObject(), 1.0f));
    EXPECT_TRUE(boxes.empty());
    // The visit has replaced the maximum that Loot() had set as the stock date.
    EXPECT_EQ(chest->stockedDate, 1);
    // One message from the yes above and one from this visit.
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(PlayerActivateTest, AShelfTradesInAnOpenShopAndIsStolenFromInAClosedOne)
{
    GameServices::PostMessage = [this](const std::string& message) { posted.push_back(message); };
    auto* enterExit = player->AddComponent<PlayerEnterExit>();
    std::vector<LootTypes> spawned;
    const ContainerItems* spawnedItems = nullptr;
    // The listener notes each restock and the container it was given, so the size of the list is
    // the number of restocks.
    const Connection listening =
        PlayerActivate::OnLootSpawned().Add([&](PlayerActivate&, ContainerLootSpawnedEventArgs& args) {
            spawned.push_back(args.ContainerType);
            spawnedItems = args.Loot;
        });
    KorvanmereLoot* shelf = Loot(LootTypes::ShopShelves, 0);
    // Replaces the maximum set by Loot(), under which no restock would come due.
    shelf->stockedDate = 0; // due for its restock

    enterExit->SetIsPlayerInsideOpenShop(true);
    activate->ActivateHit(HitOn(shelf->sceneObject(), 1.0f));
    EXPECT_EQ(spawned, std::vector<LootTypes>{LootTypes::ShopShelves});
    // Listeners get the shelf's own container and not a copy, so what they add ends up on the
    // shelf.
    EXPECT_EQ(spawnedItems, &shelf->Items());
    EXPECT_TRUE(log.Contains("PlayerActivate: trade window (Buy) on 'loot'"));
    // Trading has a window of its own, so the inventory message must not be sent.
    EXPECT_TRUE(posted.empty());

    // The same shelf in a closed shop: the click now counts as stealing and opens the inventory
    // window. The first visit has already set the stock date, so on the same day the spawn event
    // is not raised again.
    enterExit->SetIsPlayerInsideOpenShop(false);
    activate->ActivateHit(HitOn(shelf->sceneObject(), 1.0f));
    EXPECT_EQ(spawned.size(), 1u) << "restocked once a day";
    EXPECT_EQ(posted, std::vector<std::string>{"kmuiOpenInventoryWindow"});
    EXPECT_TRUE(log.Contains("(shop shelf stealing)"));
}

TEST_F(PlayerActivateTest, ATownspersonIsPickedOnceAndOnlyAFailureCallsTheGuards)
{
    int32_t guards = 0;
    std::vector<ActivationServices::Crimes> crimes;
    int32_t gold = 0;
    // A call with the immediate flag adds 1 and one without it adds 100, so a total of 1 proves
    // both a single call and the right flag.
    ActivationServices::SpawnCityGuards = [&guards](bool immediate) { guards += immediate ? 1 : 100; };
    ActivationServices::RecordCrime = [&crimes](ActivationServices::Crimes crime) { crimes.push_back(crime); };
    ActivationServices::AddGold = [&gold](int32_t amount) { gold += amount; };
    ActivationServices::PickpocketingChance = [](const IActivatedPerson*) { return 50; };
    activate->ChangeInteractionMode(Modes::Steal, false);

    SceneObject* first = Target("townsperson");
    auto* person = first->AddComponent<TestPerson>();
    // The distance is checked before anything else, so the person is not marked and can still be
    // robbed later.
    activate->ActivateHit(HitOn(*first, 3.3f));
    EXPECT_EQ(midScreen, std::vector<std::string>{"youAreTooFarAway"});
    EXPECT_FALSE(person->attempted) << "too far is no attempt";
    // A roll equal to the chance already fails; it has to be below 50, as the 40 further down is.
    DiceGive(50); // the roll misses 50 %
    activate->ActivateHit(HitOn(*first, 2.0f));
    EXPECT_EQ(ui.popups, std::vector<std::string>{"youAreNotSuccessful"});
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(crimes, std::vector<ActivationServices::Crimes>{ActivationServices::Crimes::Pickpocketing});
    // A roll of 0 would succeed against a chance of 50, so when nothing happens it is the mark of
    // the first attempt that stopped it and not the dice.
    DiceGive(0);
    activate->ActivateHit(HitOn(*first, 2.0f));
    EXPECT_EQ(ui.popups.size(), 1u) << "a second try is ignored";

    // Success: gold (the draw of 40 lies past the 33 % without gold), no guards.
    SceneObject* second = Target("townsperson 2");
    second->AddComponent<TestPerson>();
    // Every draw answers 40, so one value has to serve two checks: below the chance of 50 for the
    // theft, and past the 33 for the gold.
    DiceGive(40);
    activate->ActivateHit(HitOn(*second, 2.0f));
    EXPECT_EQ(guards, 1);
    // The fixed dice do not settle the amount, so only its range of 1 to 6 is checked, and the
    // expected text is built from the amount that came. A single piece has a text of its own,
    // which appears as its key.
    EXPECT_GE(gold, 1);
    EXPECT_LE(gold, 6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].wrapText);
    ASSERT_FALSE(boxes[0].tokens.empty());
    EXPECT_EQ(boxes[0].tokens[0].text, gold == 1 ? "youPinchedGoldPiece" : std::to_string(gold) + " pieces");

    // An enemy caught at it turns hostile, and no guard comes.
    SceneObject* rogue = Target("rogue");
    auto* enemy = rogue->AddComponent<TestPerson>();
    enemy->kind = IActivatedPerson::Kinds::Enemy;
    enemy->classEnemy = true;
    // A roll of 99 fails against 50. The enemy gets one call that makes all of its side hostile,
    // and the guard count stays at the 1 from the townsperson.
    DiceGive(99);
    activate->ActivateHit(HitOn(*rogue, 2.0f));
    EXPECT_EQ(enemy->madeHostile, std::vector<bool>{true});
    EXPECT_EQ(guards, 1);
}

TEST_F(PlayerActivateTest, EnemiesAreNamedWithTheirArticleAndATouchSpellLeavesPeopleAlone)
{
    MobileServices::LocalizedEnemyName = [](int32_t id) {
        // The article goes by the first letter, large or small: "Imp" and "orc" take "An", "Rat"
        // and "ghost" take "A". The enemy ids 0 to 3 index this array, so the loop must not run
        // past it.
        const char* names[] = {"Imp", "orc", "Rat", "ghost"};
        return std::string(names[id]);
    };
    for (int32_t id = 0; id < 4; ++id)
    {
        SceneObject* object = Target("enemy");
        auto* enemy = object->AddComponent<TestPerson>();
        enemy->kind = IActivatedPerson::Kinds::Enemy;
        enemy->enemyId = id;
        // Naming an enemy works even at 40 units, far beyond the reach for doors or containers.
        activate->ActivateHit(HitOn(*object, 40.0f));
    }
    EXPECT_EQ(ui.popups, (std::vector<std::string>{"An Imp", "An orc", "A Rat", "A ghost"}));

    // From here on a touch spell is readied. A click on a person then belongs to the spell, so the
    // chain must not answer it, not even with the text for too great a distance.
    ActivationServices::GetReadiedSpell = [] { return ActivationServices::ReadiedSpell{true}; };
    ui.popups.clear();
    SceneObject* townsperson = Target("townsperson");
    townsperson->AddComponent<TestPerson>();
    activate->ActivateHit(HitOn(*townsperson, 10.0f));
    EXPECT_TRUE(midScreen.empty()) << "no too-far message either";
    GameServices::PostMessage = [this](const std::string& message) { posted.push_back(message); };
    KorvanmereLoot* corpse = Loot(LootTypes::CorpseMarker, 2);
    // The spell holds back clicks on people only; a corpse with two items opens its window as
    // before.
    activate->ActivateHit(HitOn(corpse->sceneObject(), 1.0f));
    EXPECT_EQ(posted.size(), 1u) << "loot still opens";
}

TEST_F(PlayerActivateTest, ABulletinBoardShowsTheTownThenTheFirstNotice)
{
    using F = TextFile::Formatting;
    SceneObject* board = Target("board");
    board->AddComponent<KorvanmereBulletinBoard>();
    Frame();
    std::optional<std::vector<TextFile::Token>> notice;
    // Reduces a box to the formatting codes of its tokens, so that a layout can be compared
    // without its texts.
    auto formats = [](const ActivationMessageBox& box) {
        std::vector<F> codes;
        for (const TextFile::Token& token : box.tokens)
            codes.push_back(token.formatting);
        return codes;
    };

    // A board can be read from 6.0 but not from 6.5, a longer reach than that of doors and
    // corpses.
    activate->ActivateHit(HitOn(*board, 6.5f));
    EXPECT_EQ(midScreen, std::vector<std::string>{"youAreTooFarAway"});
    activate->ActivateHit(HitOn(*board, 6.0f));
    // Set only after the first board was shown. The three boxes thus cover a missing news service,
    // a service without a notice and one with a notice.
    ActivationServices::BulletinBoardNews = [&] { return notice; };
    activate->ActivateHit(HitOn(*board, 6.0f));
    // The service reads this variable by reference, so assigning it changes the next answer.
    notice = std::vector<TextFile::Token>{TextFile::Token(F::Text, "NOTICE: Grain is short.", 0, 0)};
    activate->ActivateHit(HitOn(*board, 6.0f));

    // Four hits make three boxes, as the one from 6.5 only showed the mid-screen text.
    ASSERT_EQ(boxes.size(), 3u);
    const std::vector<F> name = {F::JustifyCenter, F::Text, F::JustifyCenter};
    EXPECT_EQ(formats(boxes[0]), name) << "no talk: the name alone";
    EXPECT_EQ(formats(boxes[1]), name) << "no notice: the name alone";
    EXPECT_EQ(formats(boxes[2]), (std::vector<F>{F::JustifyCenter, F::Text, F::JustifyCenter, F::NewLine, F::Text,
                                                 F::NewLine, F::Text}));
    // An empty text between two line breaks leaves a blank line between the town's name and the
    // notice.
    EXPECT_EQ(boxes[2].tokens[4].text, "");
    EXPECT_EQ(boxes[2].tokens[6].text, "NOTICE: Grain is short.");
}

TEST_F(PlayerActivateTest, AQuestObjectTakesTheClickWithinReachAndBeyondItEndsTheChain)
{
    SceneObject* object = Target("quest item");
    auto* activable = object->AddComponent<Activable>();
    int32_t questClicks = 0;
    ActivationServices::IsQuestObject = [object](SceneObject& hit) { return &hit == object; };
    // Counts the click and always answers true. For an object, unlike for a placed person, that
    // answer does not keep the click from the other handlers.
    ActivationServices::ClickQuestObject = [&questClicks](SceneObject&) { return ++questClicks > 0; };
    Frame();

    // An activable component alone would hear a click from any distance. On a quest object the
    // reach check comes first and ends the chain, so neither counter moves.
    activate->ActivateHit(HitOn(*object, 3.3f));
    EXPECT_EQ(midScreen, std::vector<std::string>{"youAreTooFarAway"});
    EXPECT_EQ(questClicks, 0);
    EXPECT_EQ(activable->clicks, 0) << "nothing else hears a quest object out of reach";
    activate->ActivateHit(HitOn(*object, 3.0f));
    EXPECT_EQ(questClicks, 1);
    EXPECT_EQ(activable->clicks, 1) << "the other handlers follow";
    // Looking in Info mode must not count as a click for the quest, even within reach.
    activate->ChangeInteractionMode(Modes::Info, false);
    activate->ActivateHit(HitOn(*object, 3.0f));
    EXPECT_EQ(questClicks, 1) << "Info mode only looks";

    // A placed person: the quest side first; when it takes the click, no talk follows.
    auto* person = Target("placed")->AddComponent<TestPerson>();
    person->kind = IActivatedPerson::Kinds::Placed;
    int32_t talks = 0;
    // Decides whether the chain goes on: true stops it before TalkToStaticNPC, false lets the talk
    // begin. The hook refers to this variable, so changing it is enough for the second hit.
    bool questTakes = true;
    ActivationServices::QuestClickStaticNPC = [&questTakes](IActivatedPerson&) { return questTakes; };
    ActivationServices::TalkToStaticNPC = [&talks](IActivatedPerson&) { ++talks; };
    // Leaves the Info mode set above, as the talk is expected from a click in Talk mode.
    activate->ChangeInteractionMode(Modes::Talk, false);
    activate->ActivateHit(HitOn(person->sceneObject(), 2.0f));
    EXPECT_EQ(talks, 0);
    questTakes = false;
    activate->ActivateHit(HitOn(person->sceneObject(), 2.0f));
    EXPECT_EQ(talks, 1);
}

} // namespace
} // namespace km
