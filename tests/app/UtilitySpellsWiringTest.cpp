/*
 * Casts the player's utility spells in a running game and checks what they leave behind: effects
 * on the player's or an enemy's effect manager, detectors on the compass, windows on the UI stack
 * and lines on the HUD. Most tests begin with StartInBarrow, which fills the player and effects
 * pointers the casting helpers need, then place enemies with Hold and let frames pass before
 * reading results. Entry builds one effect and Cast wraps it into a spell that bypasses saving
 * throws, so the outcome rests on the effect and the dice. FixDice replaces the shared dice source
 * and counts the draws. A second fixture at the end carries a running detection through a quick
 * save and quick load.
 */
#include "TransitionsFixture.h"

#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Connection.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/LiveEffectBundle.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/CalmingEffects.h"
#include "magic/effects/CreateItem.h"
#include "magic/effects/DetectEffects.h"
#include "magic/effects/DispelEffects.h"
#include "magic/effects/KnowledgeEffects.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/Shield.h"
#include "magic/effects/Silence.h"
#include "magic/effects/SoulTrap.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveRegistration.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDCompass.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "utility/Dice100.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

// The player's utility spells in the game: in Blackfen Barrow with its
// skeletal warrior (an undead monster), its archer (a character-class
// enemy) and its imp, held where the test puts them; percentile dice fixed.
class UtilitySpellsWiringTest : public fixtures::TransitionsFixture
{
protected:
    // The subscription is made before the game starts, so lines raised during the start land in
    // hudKeys too. Tests therefore look at the last key, count one key, or clear the list first.
    UtilitySpellsWiringTest()
    {
        hud = AfflictionSupport::OnHUDText().Add([this](const std::string& key) { hudKeys.push_back(key); });
    }
    // The source set by FixDice captures this fixture. It has to be taken out here, or a roll in a
    // later test would call into a destroyed object.
    ~UtilitySpellsWiringTest() override { Dice100::SetSource(nullptr); }

    // Reports failure as false, so that tests can stop with ASSERT_TRUE before they dereference
    // player or effects. The warrior and the archer are required; the imp is not, and a test that
    // wants it must check for null.
    bool StartInBarrow()
    {
        StartInsideBlackfenBarrow();
        if (!StartGame(30))
            return false;
        player = GameManager::Instance()->PlayerEntityBehaviour();
        effects = GameManager::Instance()->PlayerEffectManager();
        return player && effects && Enemy("SkeletalWarrior") && Enemy("Archer");
    }

    // Gives the same draw whatever range is asked for and counts every call in rolls. The counter
    // is not reset here: a test that compares two casts sets it to zero itself.
    void FixDice(int32_t draw)
    {
        Dice100::SetSource([this, draw](int32_t, int32_t) {
            ++rolls;
            return draw;
        });
    }

    // Matches by a part of the object's name and returns the first hit in the database's order, or
    // null if no enemy fits.
    static SceneObject* Enemy(const std::string& kind)
    {
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
            if (enemy->name().find(kind) != std::string::npos)
                return enemy;
        return nullptr;
    }

    // Puts the enemy at the offset from the player and stops it walking.
    void Hold(SceneObject* enemy, const Vector3& offset) const
    {
        // The motor goes off before the move, so the enemy stays at its offset through the frames
        // that follow. The offset is taken from where the player stands now; the enemy does not
        // follow later moves.
        if (EnemyMotor* motor = enemy->GetComponent<EnemyMotor>())
            motor->SetEnabled(false);
        enemy->transform().SetPosition(player->transform().position() + offset);
    }

    // Lets the position tracker rebuild its nearby list.
    static void Settle() { Run(0.5f); }
    // Runs whole frames until the time is reached, so any positive time gives at least one frame
    // and the last one may overshoot.
    static void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FrameTime)
            Engine::RunFrame(FrameTime);
    }

    // The chance grows with the caster's level as base + plus x level / perLevel; the defaults
    // give a flat 100. The duration gets a plus of 0, so it is the same at every level.
    static EffectEntry Entry(const std::string& key, int32_t duration, int32_t chanceBase = 100,
                             int32_t chancePlus = 0, int32_t chancePerLevel = 1)
    {
        EffectSettings settings = BaseEntityEffect::SetEffectDuration(EffectSettings{}, duration, 0, 1);
        settings = BaseEntityEffect::SetEffectChance(settings, chanceBase, chancePlus, chancePerLevel);
        return EffectEntry{key, settings, std::nullopt};
    }

    // The spell cast by `caster` on the entity of `target`.
    static void Cast(KorvanmereEntityBehaviour& target, KorvanmereEntityBehaviour* caster, EffectEntry entry,
                     const std::string& name = "Spell")
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        // Addresses are compared, not names or types: only a caster who is also the target makes a
        // self spell. The archer's spell on the player, for instance, is a touch spell.
        settings.TargetType = &target == caster ? TargetTypes::CasterOnly : TargetTypes::ByTouch;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = name;
        settings.Effects = {std::move(entry)};
        // Without the bypass flag a saving throw could resist the spell, and the tests would
        // depend on the target's stats.
        EntityEffectManager::Of(target)->AssignBundle(EntityEffectBundle(settings, caster),
                                                      AssignBundleFlags::BypassSavingThrows);
    }
    // Needs player, so StartInBarrow must have succeeded before.
    void CastOnSelf(EffectEntry entry, const std::string& name = "Spell") { Cast(*player, player, entry, name); }
    void CastOn(SceneObject* enemy, EffectEntry entry)
    {
        Cast(*enemy->GetComponent<KorvanmereEntityBehaviour>(), player, std::move(entry));
    }

    // A set drops order and duplicate names, which the comparisons do not care about. An object
    // destroyed since the list was made shows as "gone", so the test fails on a readable
    // difference instead of reading a dead object.
    static std::set<std::string> Names(const std::vector<PlayerGPS::NearbyObject>& objects)
    {
        std::set<std::string> names;
        for (const PlayerGPS::NearbyObject& object : objects)
            names.insert(object.sceneObject.Get() ? object.sceneObject.Get()->name() : "gone");
        return names;
    }

    // Looks at the top window alone: null means that the top is of another type, not that no such
    // window lies further down.
    template <class Window>
    static Window* Top()
    {
        return dynamic_cast<Window*>(Windows().TopWindow());
    }

    static HUDCompass* Compass() { return KorvanmereHUD::Current()->HUDCompass(); }

    // Borrowed from the game and null until StartInBarrow has run.
    KorvanmereEntityBehaviour* player = nullptr;
    EntityEffectManager* effects = nullptr;
    // Text keys in the order they were raised, not the displayed text.
    std::vector<std::string> hudKeys;
    // Declared after hudKeys, so it is destroyed first and the list outlives the subscription that
    // writes to it.
    Connection hud;
    // Draws made since the last reset; it moves only once FixDice has put its source in.
    int32_t rolls = 0;
};

TEST_F(UtilitySpellsWiringTest, DetectEnemyMarksNearActiveEnemiesAndRenewsItsListEachRound)
{
    ASSERT_TRUE(StartInBarrow());
    SceneObject* warrior = Enemy("SkeletalWarrior");
    SceneObject* archer = Enemy("Archer");
    SceneObject* imp = Enemy("Imp");
    Hold(warrior, {3.0f, 0.0f, 0.0f});
    Hold(archer, {15.0f, 0.0f, 0.0f});
    if (imp)
    {
        Hold(imp, {0.0f, 0.0f, 2.0f});
        // At two units the imp is closer than the warrior that is found, so only its being
        // inactive can keep it off the list.
        imp->SetActive(false);
    }
    Settle();

    // The compass may already have detectors, so later counts are compared with this one and not
    // with zero.
    const int32_t detectors = Compass()->RegisteredDetectorCount();
    CastOnSelf(Entry(DetectEnemy::EffectKey, 5));
    DetectEnemy* detect = effects->FindIncumbentEffect<DetectEnemy>();
    ASSERT_NE(detect, nullptr);
    EXPECT_EQ(Compass()->RegisteredDetectorCount(), detectors + 1);
    EXPECT_EQ(log.Count("HUDCompass registered DetectEffect"), 1);
    // The first round runs at the cast: 15 units away is too far, an
    // inactive enemy is not found.
    EXPECT_EQ(Names(detect->DetectedObjects()), std::set<std::string>{warrior->name()});

    // The list changes only at the next round.
    Hold(archer, {0.0f, 0.0f, -5.0f});
    // This step gives the check its meaning: the nearby list now has the archer within reach, yet
    // the effect still shows the one enemy from its last round. It relies on no magic round
    // falling within this half second.
    Settle();
    EXPECT_EQ(detect->DetectedObjectsCount(), 1);
    effects->DoMagicRound();
    EXPECT_EQ(Names(detect->DetectedObjects()), (std::set<std::string>{warrior->name(), archer->name()}));

    // A second cast lengthens the first; the end leaves the compass.
    const int32_t rounds = detect->RoundsRemaining();
    CastOnSelf(Entry(DetectEnemy::EffectKey, 5));
    // The recast merges into the running effect. Two incumbents would mean two detectors marking
    // the same enemies.
    EXPECT_EQ(effects->FindIncumbentEffects<DetectEnemy>().size(), 1u);
    EXPECT_GT(detect->RoundsRemaining(), rounds);
    effects->EndIncumbentEffect<DetectEnemy>();
    EXPECT_EQ(log.Count("HUDCompass deregistered DetectEffect"), 1);
    // The log line is expected as soon as the effect ends, while the detector count is read only
    // after some frames.
    Run(0.1f);
    EXPECT_EQ(Compass()->RegisteredDetectorCount(), detectors);
}

TEST_F(UtilitySpellsWiringTest, DetectTreasureAndMagicFindTheirOwnKinds)
{
    ASSERT_TRUE(StartInBarrow());
    SceneObject* warrior = Enemy("SkeletalWarrior");
    SceneObject* archer = Enemy("Archer");
    Hold(warrior, {3.0f, 0.0f, 0.0f});
    Hold(archer, {0.0f, 0.0f, 3.0f});
    // Only the archer carries a live bundle.
    CastOn(archer, Entry(Silence::EffectKey, 30));
    // The silence is cast before this rebuild, so the nearby list already knows the archer as
    // magical when DetectMagic runs its first round at the cast.
    Settle();
    CastOnSelf(Entry(DetectMagic::EffectKey, 5));
    CastOnSelf(Entry(DetectTreasure::EffectKey, 5));
    const DetectMagic* magic = effects->FindIncumbentEffect<DetectMagic>();
    const DetectTreasure* treasure = effects->FindIncumbentEffect<DetectTreasure>();
    ASSERT_TRUE(magic && treasure);
    EXPECT_EQ(Names(magic->DetectedObjects()), std::set<std::string>{archer->name()});
    // How much treasure lies near is not fixed by the test, so it asks only that whatever was
    // found carries the treasure flag.
    for (const PlayerGPS::NearbyObject& found : treasure->DetectedObjects())
        EXPECT_TRUE(static_cast<int32_t>(found.flags) & static_cast<int32_t>(PlayerGPS::NearbyObjectFlags::Treasure));
    EXPECT_EQ(log.Count("HUDCompass registered DetectEffect"), 2);
}

TEST_F(UtilitySpellsWiringTest, IdentifyRefundsItsCostAtLeastFiveAndOpensTheWindowWithItsChance)
{
    ASSERT_TRUE(StartInBarrow());
    // The override below captures this by reference, so each case changes the price by assignment,
    // without registering again.
    int32_t cost = 0;
    FormulaHelper::RegisterOverride(
        std::make_shared<const FormulaProvider>("Costs", 1), "CalculateEffectCosts",
        [&cost](IEntityEffect&, const EffectSettings&, KorvanmereEntity*) {
            return FormulaHelper::SpellCost{0, cost};
        });
    PlayerEntity* entity = PlayerEntity::Current();
    entity->SetLevel(3);
    struct Case
    {
        int32_t cost, refund;
    };
    // A cost of 3 lies under the minimum and gives back 5; a cost of 40 is returned as it is.
    for (const Case& c : {Case{3, 5}, Case{40, 40}})
    {
        cost = c.cost;
        // Starting from zero makes the magicka after the cast equal to the refund alone.
        entity->SetMagicka(0);
        CastOnSelf(Entry(Identify::EffectKey, 0, 20, 5, 1));
        EXPECT_EQ(entity->CurrentMagicka(), c.refund) << c.cost;
        auto* window = Top<KorvanmereTradeWindow>();
        ASSERT_NE(window, nullptr) << c.cost;
        EXPECT_EQ(window->WindowMode(), KorvanmereTradeWindow::WindowModes::Identify);
        EXPECT_TRUE(window->UsingIdentifySpell());
        EXPECT_EQ(window->IdentifySpellChance(), 35) << "20 + 5 x level 3";
        EXPECT_EQ(window->IdentifySpellCost(), c.refund);
        // Holds the window through its own closing and the frames after it; the raw pointer from
        // Top owns nothing.
        const auto keep = Windows().TopWindowPtr();
        window->CloseWindow();
        Run(0.1f);
    }

    // Cast on an enemy it opens nothing, but the caster is still refunded.
    cost = 12;
    entity->SetMagicka(0);
    // The refund goes to the caster, not the target: 12 is above the minimum of five, so the
    // player gets exactly 12.
    CastOn(Enemy("Archer"), Entry(Identify::EffectKey, 0));
    EXPECT_EQ(entity->CurrentMagicka(), 12);
    EXPECT_EQ(Top<KorvanmereTradeWindow>(), nullptr);
    // The registered formula refers to the local cost, so it must be gone before this function
    // returns; otherwise a later cost calculation would read a dead variable.
    FormulaHelper::Reset();
}

TEST_F(UtilitySpellsWiringTest, ComprehendLanguagesAddsItsChanceWhileItLasts)
{
    ASSERT_TRUE(StartInBarrow());
    PlayerEntity& entity = *PlayerEntity::Current();
    entity.SetLevel(3);
    // The service is a slot that can be empty, so it is checked before the first call.
    ASSERT_TRUE(CombatServices::ComprehendLanguagesChance);
    EXPECT_FALSE(CombatServices::ComprehendLanguagesChance(entity));
    // Base 5 and 2 for each level give 5 + 2 x 3 = 11 at level 3, the value expected below.
    CastOnSelf(Entry(ComprehendLanguages::EffectKey, 5, 5, 2, 1));
    EXPECT_EQ(CombatServices::ComprehendLanguagesChance(entity), 11);
    effects->EndIncumbentEffect<ComprehendLanguages>();
    // The chance has to be gone after the next round; whether it goes at the very moment the
    // effect ends is not asked.
    effects->DoMagicRound();
    EXPECT_FALSE(CombatServices::ComprehendLanguagesChance(entity));
}

TEST_F(UtilitySpellsWiringTest, CreateItemSummonsThePickedItemForTheSpellsMinutesAndRemembersTheRow)
{
    ASSERT_TRUE(StartInBarrow());
    // The remembered row is shared by all casts and outlives a test, so without this reset the
    // first picker might not open at row 0.
    CreateItem::ResetLastSelectedIndex();
    PlayerEntity& entity = *PlayerEntity::Current();
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    ASSERT_NE(broker, nullptr);

    CastOnSelf(Entry(CreateItem::EffectKey, 30));
    // Found by walking the live bundles. The bundle owns the effect; this pointer only borrows it.
    CreateItem* effect = nullptr;
    for (LiveEffectBundle* bundle : effects->EffectBundles())
        for (const auto& live : bundle->liveEffects)
            if (auto* found = dynamic_cast<CreateItem*>(live.get()))
                effect = found;
    ASSERT_NE(effect, nullptr);
    auto* picker = Top<KorvanmereListPickerWindow>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker, effect->ItemPicker());
    // The picker cannot be dismissed, so the cast is finished by a pick.
    EXPECT_FALSE(picker->AllowCancel());
    ASSERT_EQ(picker->ListBox().Count(), CreateItem::selectionCount);
    EXPECT_EQ(picker->ListBox().SelectedIndex(), 0);

    const int32_t dagger = static_cast<int32_t>(CreateItem::CreateItemSelection::SteelDagger);
    // One round counts as one minute. With 29 rounds left at minute 1000, the item would vanish at
    // minute 1029. Both numbers are read before the pick, because the pick ends the effect.
    const uint32_t vanishes = broker->CurrentClassicMinute() + static_cast<uint32_t>(effect->RoundsRemaining());
    const int32_t held = entity.Items().Count();
    picker->OnItemPicked().Raise(dagger, std::string("Steel Dagger"));
    ASSERT_EQ(entity.Items().Count(), held + 1);
    // The new item is appended, so the count from before the pick is its index.
    const ItemPtr summoned = entity.Items().GetItemAt(held);
    EXPECT_TRUE(summoned->IsOfTemplate(static_cast<int32_t>(Weapons::Dagger)));
    EXPECT_EQ(summoned->timeForItemToDisappear, vanishes);
    // The effect ends within the pick itself, while the window is looked for again only after some
    // frames.
    EXPECT_TRUE(effect->HasEnded());
    Run(0.1f);
    EXPECT_EQ(Top<KorvanmereListPickerWindow>(), nullptr);

    // The next cast opens at the row picked last; the last row is the robes.
    CastOnSelf(Entry(CreateItem::EffectKey, 30));
    picker = Top<KorvanmereListPickerWindow>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->ListBox().SelectedIndex(), dagger);
    EXPECT_EQ(CreateItem::SelectionKey(CreateItem::selectionCount - 1), std::string("Robes"));

    // Robes follow the player's gender.
    struct Case
    {
        Genders gender;
        ItemGroups group;
        int32_t templateIndex;
    };
    for (const Case& c : {Case{Genders::Female, ItemGroups::WomensClothing, 200},
                          Case{Genders::Male, ItemGroups::MensClothing, 163}})
    {
        entity.SetGender(c.gender);
        const ItemPtr robes = effect->CreateTempItem(CreateItem::CreateItemSelection::Robes);
        ASSERT_NE(robes, nullptr);
        EXPECT_TRUE(robes->IsOfTemplate(c.group, c.templateIndex)) << static_cast<int32_t>(c.gender);
        EXPECT_TRUE(robes->IsSummoned());
    }
    // A selection value without an item behind it gives null rather than some default item.
    EXPECT_EQ(effect->CreateTempItem(static_cast<CreateItem::CreateItemSelection>(29)), nullptr);
}

TEST_F(UtilitySpellsWiringTest, DispelMagicAlwaysRemovesThePlayersOwnSpellsAndOthersOnlyByTheRoll)
{
    ASSERT_TRUE(StartInBarrow());
    KorvanmereEntityBehaviour* archer = Enemy("Archer")->GetComponent<KorvanmereEntityBehaviour>();
    // Both spells lie on the player and differ in their caster, which is what decides between
    // certain removal and a roll.
    CastOnSelf(Entry(Shield::EffectKey, 30), "Own");
    Cast(*player, archer, Entry(Paralyze::EffectKey, 30), "Foreign");

    // Casts the dispel and returns the rows it offers, leaving the picker open; a pick or a cancel
    // has to follow before the next offer. The dispel itself is never among the expected rows.
    const auto offer = [this]() -> std::vector<std::string> {
        CastOnSelf(Entry(DispelMagic::EffectKey, 0, 40), "Dispel");
        auto* picker = Top<KorvanmereListPickerWindow>();
        std::vector<std::string> rows;
        // A missing picker and an empty one both give an empty list here, which is why the last
        // step below asks for the picker separately.
        if (!picker)
            return rows;
        for (int32_t i = 0; i < picker->ListBox().Count(); ++i)
            rows.push_back(picker->ListBox().GetItem(i).textLabel->Text());
        return rows;
    };
    // A failed ASSERT inside this lambda leaves only the lambda; the test body goes on.
    const auto pick = [](const std::string& row) {
        auto* picker = Top<KorvanmereListPickerWindow>();
        ASSERT_NE(picker, nullptr);
        for (int32_t i = 0; i < picker->ListBox().Count(); ++i)
            if (picker->ListBox().GetItem(i).textLabel->Text() == row)
                picker->OnItemPicked().Raise(i, row);
        Run(0.1f);
    };

    // A failed roll keeps the foreign spell; the own one goes regardless.
    FixDice(99);
    EXPECT_EQ(offer(), (std::vector<std::string>{"Own", "Foreign"}));
    pick("Foreign");
    EXPECT_EQ(hudKeys.back(), "dispelMagicFailed");
    // The foreign spell is listed again, so the failed roll neither removed it nor took it off the
    // offer.
    EXPECT_EQ(offer(), (std::vector<std::string>{"Own", "Foreign"}));
    pick("Own");
    EXPECT_EQ(hudKeys.back(), "dispelMagicSuccess");
    EXPECT_EQ(effects->FindIncumbentEffect<Shield>(), nullptr);

    // Against a chance of 40 a draw of 0 succeeds where 99 failed.
    FixDice(0);
    EXPECT_EQ(offer(), std::vector<std::string>{"Foreign"});
    pick("Foreign");
    EXPECT_EQ(hudKeys.back(), "dispelMagicSuccess");
    EXPECT_EQ(effects->FindIncumbentEffect<Paralyze>(), nullptr);

    // With nothing left the picker is empty and may be cancelled.
    EXPECT_TRUE(offer().empty());
    auto* picker = Top<KorvanmereListPickerWindow>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->AllowCancel());
    picker->CancelWindow();
    Run(0.1f);
    EXPECT_EQ(Top<KorvanmereListPickerWindow>(), nullptr);
}

TEST_F(UtilitySpellsWiringTest, DispelUndeadRollsOnceForEachNearUndead)
{
    ASSERT_TRUE(StartInBarrow());
    SceneObject* warrior = Enemy("SkeletalWarrior");
    SceneObject* archer = Enemy("Archer");
    // Both extra skeletons get the warrior's parent, so they stand in the same part of the scene
    // as the enemies already there.
    SceneObject* second = SceneObjectHelper::CreateEnemy("SecondSkeleton", MobileTypes::SkeletalWarrior, {},
                                                        MobileEnemy::MobileGender::Male, warrior->transform().parent());
    SceneObject* far = SceneObjectHelper::CreateEnemy("FarSkeleton", MobileTypes::SkeletalWarrior, {},
                                                     MobileEnemy::MobileGender::Male, warrior->transform().parent());
    Hold(warrior, {3.0f, 0.0f, 0.0f});
    Hold(second, {-3.0f, 0.0f, 0.0f});
    Hold(far, {0.0f, 0.0f, 20.0f});
    // The archer is as near as the warrior, so his staying shows that the kind counts and not only
    // the distance.
    Hold(archer, {0.0f, 0.0f, 3.0f});
    Settle();

    // The spell destroys its targets, after which raw pointers would dangle; a handle answers null
    // instead.
    const Handle<SceneObject> near1(warrior), near2(second), away(far), human(archer);

    // Every roll fails: both near skeletons were rolled for, none went.
    FixDice(99);
    CastOnSelf(Entry(DispelUndead::EffectKey, 0, 50));
    // Holds every draw of the cast, those not made for a skeleton included. It is read before any
    // frame runs, so that draws made by the game in between are not counted.
    const int32_t failedRolls = rolls;
    Run(0.1f);
    EXPECT_TRUE(near1.Get() && near2.Get());

    // Every roll succeeds: the near skeletons vanish, the far one and the archer stay.
    rolls = 0;
    FixDice(0);
    CastOnSelf(Entry(DispelUndead::EffectKey, 0, 50));
    // Success or failure must not change the number of rolls: one for each near undead either way.
    EXPECT_EQ(rolls, failedRolls);
    Run(0.1f);
    EXPECT_FALSE(near1.Get());
    EXPECT_FALSE(near2.Get());
    EXPECT_TRUE(away.Get());
    EXPECT_TRUE(human.Get());

    // The same for vorai: none is near, nothing is rolled beyond the cast.
    rolls = 0;
    CastOnSelf(Entry(DispelVorai::EffectKey, 0, 50));
    // The difference of 2 is the two near skeletons. If the cast alone took one draw, the earlier
    // count would be 3 and this one 1.
    EXPECT_EQ(rolls, failedRolls - 2);
}

TEST_F(UtilitySpellsWiringTest, SilenceHoldsWhileItRunsAndTellsThePlayerOnce)
{
    ASSERT_TRUE(StartInBarrow());
    PlayerEntity& entity = *PlayerEntity::Current();
    CastOnSelf(Entry(Silence::EffectKey, 3));
    Run(0.2f);
    EXPECT_TRUE(entity.IsSilenced());
    // Recast while the first still runs: it has to join the running effect and must not tell the
    // player again.
    CastOnSelf(Entry(Silence::EffectKey, 3));
    EXPECT_EQ(effects->FindIncumbentEffects<Silence>().size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(entity.IsSilenced());
    EXPECT_EQ(std::count(hudKeys.begin(), hudKeys.end(), "youAreSilenced"), 1);
    effects->EndIncumbentEffect<Silence>();
    Run(0.1f);
    EXPECT_FALSE(entity.IsSilenced());

    // On an enemy the player silences, the flag holds there too.
    SceneObject* archer = Enemy("Archer");
    CastOn(archer, Entry(Silence::EffectKey, 3));
    Run(0.2f);
    EXPECT_TRUE(archer->GetComponent<KorvanmereEntityBehaviour>()->Entity()->IsSilenced());
    // Still 1 from the player's own silence: silencing an enemy raises no line for the player.
    EXPECT_EQ(std::count(hudKeys.begin(), hudKeys.end(), "youAreSilenced"), 1);
}

TEST_F(UtilitySpellsWiringTest, ASoulTrapHoldsOnlyOnMonsters)
{
    ASSERT_TRUE(StartInBarrow());
    struct Case
    {
        const char* enemy;
        bool holds;
        const char* line;
    };
    for (const Case& c : {Case{"SkeletalWarrior", true, "trapActive"}, Case{"Archer", false, "trapHumanoid"}})
    {
        SceneObject* enemy = Enemy(c.enemy);
        // Cleared for each case, so the comparison below can demand exactly one line from this
        // cast.
        hudKeys.clear();
        // The chance is 0 and the trap on the warrior must still take hold, so the cast is not
        // decided by the chance.
        CastOn(enemy, Entry(SoulTrap::EffectKey, 5, 0));
        EntityEffectManager* manager = EntityEffectManager::Of(*enemy->GetComponent<KorvanmereEntityBehaviour>());
        EXPECT_EQ(manager->FindIncumbentEffect<SoulTrap>() != nullptr, c.holds) << c.enemy;
        EXPECT_EQ(hudKeys, std::vector<std::string>{c.line}) << c.enemy;
        // The effect is there right after the cast, but the entity's own flag is read only after
        // some frames.
        Run(0.1f);
        auto* entity = dynamic_cast<EnemyEntity*>(enemy->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->SoulTrapActive(), c.holds) << c.enemy;
    }
}

TEST_F(UtilitySpellsWiringTest, SoulsGoToAnEmptyStarBeforeAnyGem)
{
    ASSERT_TRUE(StartInBarrow());
    ItemCollection& items = PlayerEntity::Current()->Items();
    // What makes the amulet a star is the special artifact enchantment; the plain amulet in the
    // third case lacks it and must stay unfilled. A soul of None means empty.
    const auto star = [](MobileTypes soul) {
        ItemPtr amulet = ItemBuilder::CreateItem(ItemGroups::Jewellery, static_cast<int32_t>(Jewellery::Amulet));
        amulet->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::SpecialArtifactEffect, 9}});
        amulet->trappedSoulType = soul;
        return amulet;
    };
    const auto gem = [](MobileTypes soul) {
        ItemPtr made = ItemBuilder::CreateItem(ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Soul_trap));
        made->trappedSoulType = soul;
        return made;
    };
    const MobileTypes none = MobileTypes::None, rat = MobileTypes::Rat;
    struct Case
    {
        const char* what;
        std::vector<ItemPtr> held;
        bool starOnly;
        int32_t filled; // index in `held`; -1: none
    };
    // In the first case the gem lies ahead of the star and the star at index 1 is still filled. In
    // the second the star already holds a rat, so the first of the two gems, also index 1, takes
    // the soul and the other stays empty.
    const std::vector<Case> cases{
        {"an empty gem, then an empty star", {gem(none), star(none)}, false, 1},
        {"a full star, two empty gems", {star(rat), gem(none), gem(none)}, false, 1},
        {"a plain amulet and a full gem", {ItemBuilder::CreateItem(ItemGroups::Jewellery, 133), gem(rat)}, false, -1},
        {"only gems for the star", {gem(none)}, true, -1},
    };
    for (const Case& c : cases)
    {
        items.Clear();
        for (const ItemPtr& item : c.held)
            items.AddItem(item, ItemCollection::AddPosition::Back, true);
        EXPECT_EQ(SoulTrap::FillEmptyTrapItem(MobileTypes::Imp, c.starOnly), c.filled >= 0) << c.what;
        // Checks every item, so a soul in the wrong place or in two places fails. With filled at
        // -1 no index matches, and none of the items may hold the imp.
        for (size_t i = 0; i < c.held.size(); ++i)
            EXPECT_EQ(c.held[i]->trappedSoulType == MobileTypes::Imp, static_cast<int32_t>(i) == c.filled)
                << c.what << " item " << i;
    }
}

TEST_F(UtilitySpellsWiringTest, AKilledTrappedMonsterFillsAGemOrLivesOnWithoutOne)
{
    ASSERT_TRUE(StartInBarrow());
    ItemCollection& items = PlayerEntity::Current()->Items();
    SceneObject* warrior = Enemy("SkeletalWarrior");
    auto* entity = dynamic_cast<EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    ASSERT_NE(entity, nullptr);
    // A draw of 0 passes any roll against the trap's chance of 50, so only the presence of a gem
    // decides what follows.
    FixDice(0);
    CastOn(warrior, Entry(SoulTrap::EffectKey, 30, 50));
    Run(0.1f);
    ASSERT_TRUE(entity->SoulTrapActive());

    // No empty gem: the monster keeps one point of health.
    items.Clear();
    entity->SetHealth(0);
    EXPECT_EQ(entity->CurrentHealth(), 1);

    ItemPtr gem = ItemBuilder::CreateItem(ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Soul_trap));
    items.AddItem(gem);
    Run(0.1f);
    entity->SetHealth(0);
    // With an empty gem in the bag the same blow now kills, and the gem takes the monster's type.
    EXPECT_EQ(entity->CurrentHealth(), 0);
    EXPECT_EQ(gem->trappedSoulType, MobileTypes::SkeletalWarrior);
}

TEST_F(UtilitySpellsWiringTest, CharmCalmsCharacterClassEnemiesAndPacifyItsOwnGroup)
{
    ASSERT_TRUE(StartInBarrow());
    struct Case
    {
        std::string key;
        const char* enemy;
        bool calmed;
    };
    for (const Case& c : {Case{CharmEffect::EffectKey, "Archer", true},
                          Case{CharmEffect::EffectKey, "SkeletalWarrior", false},
                          Case{"Pacify-Undead", "SkeletalWarrior", true}, Case{"Pacify-Undead", "Archer", false},
                          Case{"Pacify-Humanoid", "Archer", true}, Case{"Pacify-Animal", "SkeletalWarrior", false}})
    {
        SceneObject* enemy = Enemy(c.enemy);
        EnemyMotor* motor = enemy->GetComponent<EnemyMotor>();
        // The enemies recur in the table and stay calm once calmed. Without this, the archer
        // charmed in the first case would already be peaceful when Pacify-Undead is expected to
        // leave him hostile.
        motor->SetIsHostile(true);
        CastOn(enemy, Entry(c.key, 0));
        EXPECT_EQ(motor->IsHostile(), !c.calmed) << c.key << " on " << c.enemy;
    }
    EXPECT_TRUE(log.Contains("is now non-hostile by Charm"));
}

TEST_F(UtilitySpellsWiringTest, TheImpsSoulTrapSpellConverts)
{
    ASSERT_TRUE(StartInBarrow());
    ASSERT_TRUE(RulesServices::GetStandardSpell);
    const std::optional<RulesServices::StandardSpell> spell = RulesServices::GetStandardSpell(29);
    // There are two ways to fail here: no such standard spell, or one that has no bundle.
    ASSERT_TRUE(spell && spell->bundle);
    ASSERT_FALSE(spell->bundle->Effects.empty());
    EXPECT_EQ(spell->bundle->Effects[0].Key, SoulTrap::EffectKey);
    EXPECT_EQ(spell->bundle->TargetType, TargetTypes::ByTouch);
}

// A detection running at a save marks again after the load: the compass
// forgets its detectors when a load starts, and the resumed effect
// registers again.
class DetectionSaveWiringTest : public fixtures::TransitionsFixture
{
protected:
    // Done in the constructor, so the save handlers are in place before the test starts the game.
    DetectionSaveWiringTest() { SaveRegistration::RegisterWithGame(); }
};

TEST_F(DetectionSaveWiringTest, ARestoredDetectionRegistersWithTheCompassAgain)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
    KorvanmereEntityBehaviour* self = effects->EntityBehaviour();
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Spell;
    settings.TargetType = TargetTypes::CasterOnly;
    settings.ElementType = ElementTypes::Magic;
    settings.Name = "Seek";
    // Sixty rounds, so that the detection is still running when it is saved and after it is
    // loaded.
    settings.Effects = {EffectEntry{DetectEnemy::EffectKey, BaseEntityEffect::SetEffectDuration({}, 60, 0, 1),
                                    std::nullopt}};
    effects->AssignBundle(EntityEffectBundle(settings, self));
    ASSERT_EQ(KorvanmereHUD::Current()->HUDCompass()->RegisteredDetectorCount(), 1);

    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&saves](const SaveData_v1&) { ++saves; });
    GameServices::QuickSave(false);
    // The save is complete only when OnSave fires. Clearing the spells before that could leave the
    // detection out of the save.
    fixtures::RunFramesUntil([&] { return saves != 0; });
    ASSERT_EQ(saves, 1);
    // With the live spell removed, a detection found after the load can only have come from the
    // save.
    effects->ClearSpellBundles();
    GameServices::QuickLoad();
    fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->LoadInProgress(); });
    ASSERT_FALSE(SaveLoadManager::Instance()->LoadInProgress());

    // Asked for again after the load instead of keeping the pointer from before it.
    effects = GameManager::Instance()->PlayerEffectManager();
    DetectEnemy* detect = effects->FindIncumbentEffect<DetectEnemy>();
    ASSERT_NE(detect, nullptr);
    // The effect returns but its finds do not; the list starts empty.
    EXPECT_EQ(detect->DetectedObjectsCount(), 0);
    // One detector, although the log shows two registrations: the first from the cast, the second
    // from the resumed effect after the compass dropped the old one.
    EXPECT_EQ(KorvanmereHUD::Current()->HUDCompass()->RegisteredDetectorCount(), 1);
    EXPECT_EQ(log.Count("HUDCompass registered DetectEffect"), 2);
}

} // namespace
} // namespace km
