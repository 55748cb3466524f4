/*
 * Fires the payloads of artifacts made by hand and checks what they do to entities, item
 * condition, messages and summoned creatures. Most tests go through the player's effect manager,
 * which picks the power from the item and applies damage and wear. Call goes straight to a power's
 * template and shows its bare result. Powers that act while held need Wear first, since it starts
 * the live effect that later strikes report to. The constructor puts the test's own lists and
 * numbers behind the saving throw, the nearby search and the foe spawner.
 */
#include "AfflictionsTestFixture.h"

#include "creatures/CreatureServices.h"
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "magic/effects/ArtifactEffects.h"
#include "magic/effects/ArtifactSupport.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/MaceOfGrathunVokEffect.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/mobiles/ActorServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;
using Stats = KMCareer::Stats;

// A player of level 1 wielding or wearing an artifact, enemies made from
// monster records of a chosen team, a saving throw against magic the test
// sets, and recorded message boxes, HUD lines, foe spawners and nearby
// creatures.
class ArtifactEffectsTest : public fixtures::AfflictionsFixture
{
protected:
    ArtifactEffectsTest()
    {
        // The number is read at each throw, so a test can change it between two strikes. At 100
        // the power takes hold, at 0 the target is spared.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Saves", 1), "SavingThrow",
                                        [this](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                            return savingThrow;
                                        });
        boxes = ArtifactSupport::OnMessageBox().Add([this](int32_t id) { boxIds.push_back(id); });
        ActorServices::AddFoeSpawner = [this](SceneObject&, const FoeSpawnerSettings& settings) {
            spawners.push_back(settings);
        };
        // Keeps what is strictly nearer than the range, in the order it was added and not by
        // distance. A power that wants the nearest creature has to find it itself.
        ArtifactSupport::SetNearbySource([this](float range) {
            std::vector<PlayerGPS::NearbyObject> found;
            for (const PlayerGPS::NearbyObject& object : nearby)
                if (object.distance < range)
                    found.push_back(object);
            return found;
        });
        // Made after the base class has started the broker that supplies the effect templates.
        player = MakeEntity(1);
    }
    // These hooks capture the fixture, or in one test its local variables, and would outlive them
    // if they stayed installed.
    ~ArtifactEffectsTest() override
    {
        ArtifactSupport::SetNearbySource(nullptr);
        ActorServices::Reset();
        CreatureServices::Reset();
    }

    PlayerEntity& Player() const { return *PlayerEntity::Current(); }
    KorvanmereEntityBehaviour* Wielder() const { return player->EntityBehaviour(); }

    // An artifact as the classic items carry it.
    static ItemPtr Artifact(ArtifactsSubTypes kind)
    {
        // Condition starts full at 1000, so wear reads as the difference from it. The artifact's
        // number travels as the enchantment's parameter, as in the classic item data.
        auto item = std::make_shared<KorvanmereCoreItem>();
        item->maxCondition = item->currentCondition = 1000;
        item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{
            {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(kind)}});
        return item;
    }

    // Equips the artifact on the player and runs its equip payloads.
    ItemPtr Wear(ArtifactsSubTypes kind)
    {
        // The slot is written on the item alone, without going through the equip table. It is set
        // before the payloads run, and two artifacts can share it, as the test with the second
        // mace needs.
        ItemPtr item = Artifact(kind);
        item->SetEquipSlot(EquipSlots::Amulet0);
        player->DoItemEnchantmentPayloads(Flags::Equipped | Flags::Held, item.get(), nullptr, Wielder());
        return item;
    }

    // An enemy of the monster record with its own effect manager.
    EnemyEntity& Enemy(MobileTypes id, MobileTeams team, int32_t health = 40, int32_t magicka = 0)
    {
        // The entity is set on its behaviour before the effect manager is added beside it. The
        // behaviour keeps the entity, so the returned reference remains valid after the local
        // pointer has gone.
        SceneObject* object = SceneObject::Create("Enemy");
        auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        auto enemy = std::make_shared<EnemyEntity>(behaviour);
        MobileEnemy record;
        record.ID = static_cast<int32_t>(id);
        record.Team = static_cast<int32_t>(team);
        record.Level = 1;
        // Equal bounds leave no room for a health roll, and health is set once more below, after
        // the career.
        record.MinHealth = record.MaxHealth = health;
        enemy->SetEnemyCareer(record, EntityTypes::EnemyMonster);
        enemy->SetTeam(team);
        for (int32_t stat = 0; stat < 8; ++stat)
            enemy->Stats().SetPermanentStatValue(stat, 50);
        enemy->SetMaxHealth(health);
        enemy->SetHealth(health);
        // The maximum is 100 whatever the enemy starts with. Magicka is 0 unless the test asks for
        // some, and the mace treats such a target differently.
        enemy->SetMaxMagicka(100);
        enemy->SetMagicka(magicka);
        behaviour->SetEntity(enemy);
        object->AddComponent<EntityEffectManager>();
        return *enemy;
    }

    void Near(EnemyEntity& enemy, float distance)
    {
        nearby.push_back({&enemy.EntityBehaviour()->sceneObject(), PlayerGPS::NearbyObjectFlags::Enemy, distance});
    }

    // Goes round the manager, so no item wears and nothing is routed. The player's behaviour is
    // the source in each call. An empty result means that the power did nothing.
    std::optional<PayloadCallbackResults> Call(const char* key, Flags context, KorvanmereEntityBehaviour* target,
                                               KorvanmereCoreItem* item, int32_t damage)
    {
        return broker->GetEffectTemplate(key)->EnchantmentPayloadCallback(context, std::nullopt, Wielder(), target,
                                                                          item, damage);
    }

    EntityEffectManager* player = nullptr;
    // Starts at a value that lets the powers work, so only tests about resisting need to touch it.
    int32_t savingThrow = 100;
    std::vector<int32_t> boxIds;
    Connection boxes;
    std::vector<FoeSpawnerSettings> spawners;
    std::vector<PlayerGPS::NearbyObject> nearby;
};

TEST_F(ArtifactEffectsTest, EachArtifactNumberFindsItsPowerWithItsPayloads)
{
    struct Case
    {
        ArtifactsSubTypes kind;
        Flags flags;
    };
    using A = ArtifactsSubTypes;
    // The ring stands with no payload at all, so its power is asked for with None as context in
    // its own test.
    const Case cases[] = {
        {A::Derurs_Star, Flags::Used | Flags::Held},       {A::Mace_of_Grathun_Vok, Flags::Held | Flags::Strikes},
        {A::Masque_of_Cressil, Flags::Held},               {A::Morvath_Razor, Flags::Strikes},
        {A::Ordhel_Infinium, Flags::Used},                 {A::Ring_of_Nisreth, Flags::None},
        {A::Velluse_Rose, Flags::Used},                    {A::Skull_of_Corruption, Flags::Used},
        {A::Dorezovov, Flags::Strikes},
    };
    for (const Case& c : cases)
    {
        // The key is taken from the item and not written out here, so the step from artifact
        // number to effect key is tested along with the template.
        const std::string key = Artifact(c.kind)->GetCombinedEnchantmentSettings()->front().EffectKey;
        const BaseEntityEffect* power = broker->GetEffectTemplate(key);
        ASSERT_NE(power, nullptr) << key;
        EXPECT_EQ(power->Properties().EnchantmentPayloadFlags, c.flags) << key;
        EXPECT_FALSE(power->Properties().ShowSpellIcon) << key;
        EXPECT_EQ(power->Properties().AllowedCraftingStations, MagicCraftingStations::None) << key;
        EXPECT_EQ(power->BypassSavingThrows(), c.kind == A::Dorezovov) << key;
    }
    // The other artifacts have no power of their own.
    EXPECT_EQ(broker->GetEffectTemplate("Ebony_Blade"), nullptr);
}

TEST_F(ArtifactEffectsTest, DerursStarMarksItsWearerAndReleasesItsSoulWhenUsed)
{
    ItemPtr star = Wear(ArtifactsSubTypes::Derurs_Star);
    // The mark is set in the constant-effect pass. Equipping alone is not relied on here.
    player->DoConstantEffects();
    EXPECT_TRUE(Player().IsDerursStarEquipped());

    // Two uses, first empty and then with a soul. The two boxes must come in that order, and the
    // first use must leave the item as it was.
    star->trappedSoulType = MobileTypes::None;
    player->DoItemEnchantmentPayloads(Flags::Used, star.get(), &Player().Items(), Wielder());
    EXPECT_EQ(star->trappedSoulType, MobileTypes::None);
    star->trappedSoulType = MobileTypes::Vorgoth;
    player->DoItemEnchantmentPayloads(Flags::Used, star.get(), &Player().Items(), Wielder());
    EXPECT_EQ(star->trappedSoulType, MobileTypes::None);
    EXPECT_EQ(boxIds, (std::vector<int32_t>{DerursStarEffect::noSoulToReleaseID, DerursStarEffect::soulReleasedID}));
    // Neither use wears the star.
    EXPECT_EQ(star->currentCondition, 1000);

    // The slot is cleared before the payload runs. The mark must then be gone without another
    // constant-effect pass being asked for.
    star->SetEquipSlot(EquipSlots::None);
    player->DoItemEnchantmentPayloads(Flags::Unequipped, star.get(), nullptr, Wielder());
    EXPECT_FALSE(Player().IsDerursStarEquipped());
}

TEST_F(ArtifactEffectsTest, TheMaceDrainsStrengthFromATargetWithoutMagickaForTwelveMinutes)
{
    // The live effect belongs to the wielder and keeps the gains. The drain is a separate effect
    // on the target.
    ItemPtr mace = Wear(ArtifactsSubTypes::Mace_of_Grathun_Vok);
    auto* live = player->FindIncumbentEffect<MaceOfGrathunVokEffect>();
    ASSERT_NE(live, nullptr);
    EnemyEntity& rat = Enemy(MobileTypes::Rat, MobileTeams::Vermin);
    // The roll is seeded with the frame number.
    const int32_t expected = RandomSequence(Time::frameCount()).Range(1, 7);

    // The clock is set before the strike because the gain is counted from the minute of the last
    // strike.
    broker->minute = 2000;
    // The mace leaves the damage at 9 and wears by that same amount, to 991.
    EXPECT_EQ(player->DoItemEnchantmentPayloads(Flags::Strikes, mace.get(), nullptr, rat.EntityBehaviour(), 9), 9);
    EXPECT_EQ(mace->currentCondition, 1000 - 9);
    auto* drain = EntityEffectManager::Of(*rat.EntityBehaviour())->FindIncumbentEffect<DrainStrength>();
    ASSERT_NE(drain, nullptr);
    // The test draws from its own sequence with the same seed, so the two rolls agree as long as
    // the frame does not change.
    EXPECT_EQ(drain->Magnitude(), expected);
    // Strength and its maximum rise together by the amount drained, so the gain is not lost on a
    // wielder already at the limit.
    EXPECT_EQ(live->GetAttributeMod(Stats::Strength), expected);
    EXPECT_EQ(live->GetAttributeMaximumMod(Stats::Strength), expected);
    EXPECT_EQ(live->LastStrikeTime(), 2000u);

    // A second strike adds to the same drain, and the engine's generator
    // goes on as if the roll had not been made.
    const RandomState engineBefore = Random::State();
    player->DoItemEnchantmentPayloads(Flags::Strikes, mace.get(), nullptr, rat.EntityBehaviour(), 9);
    EXPECT_EQ(Random::State(), engineBefore);
    // Both strikes fall in one frame and so roll the same number, which is why the total is
    // exactly twice the first.
    EXPECT_EQ(drain->Magnitude(), 2 * expected);

    // Twelve minutes after the strike at 2000 the gain still stands. It goes in the round at 2013,
    // once more than 12 have passed.
    RoundAt(*player, 2012);
    EXPECT_EQ(live->GetAttributeMod(Stats::Strength), 2 * expected);
    RoundAt(*player, 2013);
    EXPECT_EQ(live->GetAttributeMod(Stats::Strength), 0);
    EXPECT_EQ(live->GetAttributeMaximumMod(Stats::Strength), 0);
}

TEST_F(ArtifactEffectsTest, TheMaceMovesTheMagickaItDrainsAndRaisesAFullWieldersMaximum)
{
    struct Case
    {
        const char* name;
        int32_t targetMagicka, damage, wielderMagicka;
        int32_t targetAfter, wielderAfter, maximumIncrease;
    };
    // The amount moved is the smaller of the damage and the target's magicka. With 20 drained, a
    // wielder at 995 of 1000 reaches 1015, and the 15 above the old limit become the increase. At
    // 500 there is room for all of it and the maximum stays.
    const Case cases[] = {
        {"10 magicka for 25 damage moves 10", 10, 25, 500, 0, 510, 0},
        {"a full wielder gains the drained amount as maximum", 30, 20, 1000, 10, 1020, 20},
        {"a nearly full wielder gains the excess", 30, 20, 995, 10, 1015, 15},
    };
    for (const Case& c : cases)
    {
        // Ends the effect of the previous case's mace, so that the live effect found below belongs
        // to this one and has no gain yet.
        player->WipeAllBundles();
        ItemPtr mace = Wear(ArtifactsSubTypes::Mace_of_Grathun_Vok);
        auto* live = player->FindIncumbentEffect<MaceOfGrathunVokEffect>();
        ASSERT_NE(live, nullptr);
        // Settles the maximum before magicka is set, so that the case measures its excess against
        // 1000.
        player->DoConstantEffects();
        KorvanmereEntity& wielder = *Wielder()->Entity();
        wielder.SetMagicka(c.wielderMagicka);
        EnemyEntity& mage = Enemy(MobileTypes::Lich, MobileTeams::Undead, 40, c.targetMagicka);

        broker->minute = 3000;
        player->DoItemEnchantmentPayloads(Flags::Strikes, mace.get(), nullptr, mage.EntityBehaviour(), c.damage);
        EXPECT_EQ(mage.CurrentMagicka(), c.targetAfter) << c.name;
        EXPECT_EQ(wielder.CurrentMagicka(), c.wielderAfter) << c.name;
        EXPECT_EQ(live->CurrentMaxMagickaIncrease(), c.maximumIncrease) << c.name;
        // The gain stands through every constant-effect pass until 12 minutes have gone.
        player->DoConstantEffects();
        EXPECT_EQ(wielder.MaxMagicka(), 1000 + c.maximumIncrease) << c.name;
        // Thirteen minutes after the strike the round drops the gain. The constant-effect pass
        // after it works the maximum out again without it.
        RoundAt(*player, 3013);
        player->DoConstantEffects();
        EXPECT_EQ(wielder.MaxMagicka(), 1000) << c.name;
    }
}

TEST_F(ArtifactEffectsTest, TheMaceWithoutItsLiveEffectOrAgainstASavedTargetGainsNothing)
{
    EnemyEntity& mage = Enemy(MobileTypes::Lich, MobileTeams::Undead, 40, 30);
    KorvanmereEntity& wielder = *Wielder()->Entity();
    wielder.SetMagicka(1000);
    // Made but not worn, so there is no live effect on the wielder to keep the gains.
    ItemPtr mace = Artifact(ArtifactsSubTypes::Mace_of_Grathun_Vok);

    // The target resists: there is no result and its 30 magicka are untouched.
    savingThrow = 0;
    EXPECT_FALSE(Call(MaceOfGrathunVokEffect::EffectKey, Flags::Strikes, mage.EntityBehaviour(), mace.get(), 20));
    EXPECT_EQ(mage.CurrentMagicka(), 30);

    savingThrow = 100;
    // The target still loses 20 of its 30. The missing live effect is logged and does not stop the
    // strike.
    const auto result = Call(MaceOfGrathunVokEffect::EffectKey, Flags::Strikes, mage.EntityBehaviour(), mace.get(), 20);
    EXPECT_EQ(result, (PayloadCallbackResults{0, 20, false}));
    EXPECT_EQ(mage.CurrentMagicka(), 10);
    EXPECT_TRUE(log.Contains("MaceOfGrathunVokEffect.EnchantmentPayloadCallback could not find live effect instance "
                             "on source entity."));
    // The drain still happens, with nothing kept: the next pass forgets the extra maximum.
    player->DoConstantEffects();
    EXPECT_EQ(wielder.MaxMagicka(), 1000);
    // A strike without damage has nothing to drain and gives no result, even with magicka left in
    // the target.
    EXPECT_FALSE(Call(MaceOfGrathunVokEffect::EffectKey, Flags::Strikes, mage.EntityBehaviour(), mace.get(), 0));
}

TEST_F(ArtifactEffectsTest, ASecondMaceAddsNothingAndTheGainsSurviveASave)
{
    ItemPtr first = Wear(ArtifactsSubTypes::Mace_of_Grathun_Vok);
    // Worn in the same slot as the first. It joins the live effect already there, so a strike
    // would not be counted twice.
    ItemPtr second = Wear(ArtifactsSubTypes::Mace_of_Grathun_Vok);
    // A held bundle comes back with its item in the wearer's pack.
    Player().Items().AddItem(first);
    Player().Items().AddItem(second);
    EXPECT_EQ(player->FindIncumbentEffects<MaceOfGrathunVokEffect>().size(), 1u);

    // A full wielder turns the whole drain of 20 into extra maximum, which gives the save a number
    // to carry.
    Wielder()->Entity()->SetMagicka(1000);
    EnemyEntity& mage = Enemy(MobileTypes::Lich, MobileTeams::Undead, 40, 30);
    broker->minute = 4000;
    player->DoItemEnchantmentPayloads(Flags::Strikes, first.get(), nullptr, mage.EntityBehaviour(), 20);

    // Through the save's text, whose reader takes only the effect records it knows.
    std::vector<EntityEffectManager::EffectBundleSaveData_v1> saved;
    // Written out as text and read back, so a field that the writer or the reader leaves out shows
    // up as a difference below.
    for (const EffectBundleSaveData_v1& bundle : player->GetInstancedBundlesSaveData())
        saved.push_back(SaveLoadManager::Deserialize<EffectBundleSaveData_v1>(SaveLoadManager::Serialize(bundle)));
    // The type name in the record tells the reader which effect's data it holds. Strength stays at
    // 0 because the target had magicka to give.
    const nlohmann::json record = saved.front().liveEffects.front().effectSpecific;
    EXPECT_EQ(record.at("$type"), EffectRecordTypes::MaceOfGrathunVok);
    EXPECT_EQ(record.at("lastStrikeTime"), 4000);
    EXPECT_EQ(record.at("currentMaxMagickaIncrease"), 20);
    EXPECT_EQ(record.at("currentMaxStrengthIncrease"), 0);

    // Clears the modifiers first, so that the 20 seen at the end must come from the restored
    // effect and not from before the save.
    Wielder()->Entity()->ClearConstantEffects();
    player->RestoreInstancedBundleSaveData(saved);
    auto* restored = player->FindIncumbentEffect<MaceOfGrathunVokEffect>();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->LastStrikeTime(), 4000u);
    EXPECT_EQ(restored->CurrentMaxMagickaIncrease(), 20);
    // Raised at once, before any constant-effect pass.
    EXPECT_EQ(Wielder()->Entity()->MaxMagickaModifier(), 20);
}

TEST_F(ArtifactEffectsTest, TheMasqueRaisesEverySocialGroupByAFifthOfThePlayersPersonality)
{
    // 54 / 5 is 10.8 and the result is 10: the fraction is dropped.
    Player().Stats().SetPermanentStatValue(Stats::Personality, 54);
    ItemPtr masque = Wear(ArtifactsSubTypes::Masque_of_Cressil);
    // Two rounds in a row, because a bonus added afresh each time would stand at 20 after the
    // second.
    for (uint32_t minute : {5000u, 5001u})
    {
        RoundAt(*player, minute);
        for (int32_t group = 0; group <= 10; ++group)
            EXPECT_EQ(Player().GetReactionMod(static_cast<FactionFile::SocialGroups>(group)), 10) << group;
    }
}

TEST_F(ArtifactEffectsTest, TheRazorKillsATargetThatFailsToSaveAndWearsByItsHealth)
{
    struct Case
    {
        int32_t save;
        int32_t damageOut;
        int32_t conditionAfter;
    };
    // A target that fails to save takes its full health on top of the blow, 5 + 37 = 42, and the
    // razor wears by 37 to 963. One that saves takes the plain 5 and the razor keeps its 1000.
    for (const Case& c : {Case{100, 5 + 37, 1000 - 37}, Case{0, 5, 1000}})
    {
        savingThrow = c.save;
        // Not worn: a strike payload needs just the item, and the razor has no live effect to
        // keep.
        ItemPtr razor = Artifact(ArtifactsSubTypes::Morvath_Razor);
        EnemyEntity& orc = Enemy(MobileTypes::Orc, MobileTeams::Orcs, 37);
        EXPECT_EQ(player->DoItemEnchantmentPayloads(Flags::Strikes, razor.get(), nullptr, orc.EntityBehaviour(), 5),
                  c.damageOut)
            << c.save;
        EXPECT_EQ(razor->currentCondition, c.conditionAfter) << c.save;
    }
}

TEST_F(ArtifactEffectsTest, TheOrdhelInfiniumIsReadOnceByThePlayerOnly)
{
    ItemPtr book = Artifact(ArtifactsSubTypes::Ordhel_Infinium);
    // The book is used up out of the collection passed to the payload, so it has to be in the pack
    // first.
    Player().Items().AddItem(book);
    player->DoItemEnchantmentPayloads(Flags::Used, book.get(), &Player().Items(), Wielder());
    EXPECT_TRUE(Player().ReadyToLevelUp());
    EXPECT_TRUE(Player().OrdhelLevelUp());
    // Looked up by its identifier. The test's own pointer keeps the object alive after it has left
    // the pack, which lets the second half use it again.
    EXPECT_EQ(Player().Items().GetItem(book->UID()), nullptr);

    EnemyEntity& orc = Enemy(MobileTypes::Orc, MobileTeams::Orcs);
    // Call would pass the player as the source, so the template is asked directly with the orc in
    // that place. Nothing comes back.
    EXPECT_FALSE(broker->GetEffectTemplate(OrdhelInfiniumEffect::EffectKey)
                     ->EnchantmentPayloadCallback(Flags::Used, std::nullopt, orc.EntityBehaviour(),
                                                  orc.EntityBehaviour(), book.get(), 0));
}

TEST_F(ArtifactEffectsTest, TheRingReflectsTheDamageOntoEnemiesByTheirTeam)
{
    struct Case
    {
        MobileTeams team;
        int32_t healthLost;
    };
    // All of them strike for 7. Undead take it twice, 14, and Vorai half, 3.5 cut to 3. The four
    // animal teams take nothing, and the others here get back what they dealt.
    const Case cases[] = {{MobileTeams::Undead, 14}, {MobileTeams::Vorai, 3},   {MobileTeams::Orcs, 7},
                          {MobileTeams::Spiders, 0}, {MobileTeams::Vermin, 0},  {MobileTeams::Scorpions, 0},
                          {MobileTeams::Tigers, 0},  {MobileTeams::CityWatch, 7}};
    for (const Case& c : cases)
    {
        // 50 health outlasts the heaviest return of 14, so the loss is not cut short by death.
        EnemyEntity& attacker = Enemy(MobileTypes::Orc, c.team, 50);
        Call(RingOfNisrethEffect::EffectKey, Flags::None, attacker.EntityBehaviour(), nullptr, 7);
        EXPECT_EQ(50 - attacker.CurrentHealth(), c.healthLost) << static_cast<int32_t>(c.team);
    }
    // What is not an enemy has no team to answer to: nothing comes back.
    KorvanmereEntityBehaviour* other = MakeCaster(1, EntityTypes::EnemyClass);
    other->Entity()->SetMaxHealth(50);
    other->Entity()->SetHealth(50);
    // The result is empty, not a zero return, and the health below confirms that no damage was
    // dealt.
    EXPECT_FALSE(Call(RingOfNisrethEffect::EffectKey, Flags::None, other, nullptr, 7));
    EXPECT_EQ(other->Entity()->CurrentHealth(), 50);
}

TEST_F(ArtifactEffectsTest, TheRoseSummonsAVorgothOnlyAgainstHostileCreaturesNearby)
{
    ItemPtr rose = Artifact(ArtifactsSubTypes::Velluse_Rose);
    // Two creatures that must not count: one close but on the player's side, one hostile but too
    // far off at 12.5.
    EnemyEntity& ally = Enemy(MobileTypes::Orc, MobileTeams::PlayerAlly);
    Near(ally, 3.0f);
    EnemyEntity& far = Enemy(MobileTypes::Orc, MobileTeams::Orcs);
    Near(far, 12.5f);
    player->DoItemEnchantmentPayloads(Flags::Used, rose.get(), &Player().Items(), Wielder());
    // Without a fit target the use costs nothing: a message, no spawner and the condition still
    // full.
    EXPECT_EQ(hudTexts, (std::vector<std::string>{"noMonstersNearby"}));
    EXPECT_TRUE(spawners.empty());
    EXPECT_EQ(rose->currentCondition, 1000);

    EnemyEntity& orc = Enemy(MobileTypes::Orc, MobileTeams::Orcs);
    // 11 is inside the search range and 12.5 was not, so the limit lies between the two.
    Near(orc, 11.0f);
    player->DoItemEnchantmentPayloads(Flags::Used, rose.get(), &Player().Items(), Wielder());
    ASSERT_EQ(spawners.size(), 1u);
    const FoeSpawnerSettings& spawner = spawners.front();
    EXPECT_EQ(spawner.FoeType, MobileTypes::Vorgoth);
    EXPECT_EQ(spawner.SpawnCount, 1);
    EXPECT_EQ(spawner.MinDistance, 4.0f);
    EXPECT_EQ(spawner.MaxDistance, 20.0f);
    EXPECT_TRUE(spawner.LineOfSightCheck);
    EXPECT_TRUE(spawner.AlliedToPlayer);
    EXPECT_EQ(spawner.Parent, nullptr);
    // One successful use costs 100 of the 1000.
    EXPECT_EQ(rose->currentCondition, 900);
}

TEST_F(ArtifactEffectsTest, TheSkullClonesTheNearestHostileCreatureAsAnAlly)
{
    ItemPtr skull = Artifact(ArtifactsSubTypes::Skull_of_Corruption);
    player->DoItemEnchantmentPayloads(Flags::Used, skull.get(), &Player().Items(), Wielder());
    EXPECT_EQ(hudTexts, (std::vector<std::string>{"noMonstersNearby"}));

    // The nearest creature is an ally at 1 and is passed over. Of the two at 5 the one listed
    // first wins, and the orc at 8 shows that standing first in the list is not enough.
    Near(Enemy(MobileTypes::Orc, MobileTeams::Orcs), 8.0f);
    Near(Enemy(MobileTypes::Spider, MobileTeams::Spiders), 5.0f);
    Near(Enemy(MobileTypes::Giant, MobileTeams::Giants), 5.0f);
    Near(Enemy(MobileTypes::Imp, MobileTeams::PlayerAlly), 1.0f);
    player->DoItemEnchantmentPayloads(Flags::Used, skull.get(), &Player().Items(), Wielder());
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners.front().FoeType, MobileTypes::Spider);
    EXPECT_EQ(spawners.front().SpawnCount, 1);
    EXPECT_TRUE(spawners.front().AlliedToPlayer);
    EXPECT_TRUE(spawners.front().LineOfSightCheck);
    // 100 for the one clone. The earlier use that found nobody was free.
    EXPECT_EQ(skull->currentCondition, 900);
}

TEST_F(ArtifactEffectsTest, TheDorezovovSparesTransformedCreaturesAndLivingQuestFoes)
{
    ItemPtr staff = Artifact(ArtifactsSubTypes::Dorezovov);
    EnemyEntity& made = Enemy(MobileTypes::Imp, MobileTeams::Magic);
    // Marks the imp as a creature the staff has already made, which it must not change a second
    // time.
    made.SetDorezovovActive(true);
    EXPECT_EQ(player->DoItemEnchantmentPayloads(Flags::Strikes, staff.get(), nullptr, made.EntityBehaviour(), 6), 6);
    // An object still active shows that the target was left in the scene and not replaced.
    EXPECT_TRUE(made.EntityBehaviour()->sceneObject().activeSelf());

    EnemyEntity& quarry = Enemy(MobileTypes::Rat, MobileTeams::Vermin);
    // Answers for one creature by comparing scene objects, so the rat further down is no quest foe
    // and gets past this check.
    CreatureServices::QuestFoeOf = [&](SceneObject& enemy) -> std::optional<CreatureServices::QuestFoe> {
        if (&enemy != &quarry.EntityBehaviour()->sceneObject())
            return std::nullopt;
        CreatureServices::QuestFoe foe;
        // A living quest foe is spared, since the quest still needs it.
        foe.isFoeDead = false;
        return foe;
    };
    player->DoItemEnchantmentPayloads(Flags::Strikes, staff.get(), nullptr, quarry.EntityBehaviour(), 6);
    EXPECT_TRUE(quarry.EntityBehaviour()->sceneObject().activeSelf());

    // Without the list of creature names the strike fails before touching the target.
    EnemyEntity& rat = Enemy(MobileTypes::Rat, MobileTeams::Vermin);
    EXPECT_THROW(Call(DorezovovEffect::EffectKey, Flags::Strikes, rat.EntityBehaviour(), staff.get(), 6),
                 std::runtime_error);
    // The error comes before the target is switched off, so a failed change does not lose the
    // creature.
    EXPECT_TRUE(rat.EntityBehaviour()->sceneObject().activeSelf());
    // After three strikes without a change the staff has not worn at all.
    EXPECT_EQ(staff->currentCondition, 1000);
}

} // namespace
} // namespace km
