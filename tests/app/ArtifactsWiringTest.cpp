/*
 * Tests artifact powers through the running game's own combat, item and window code. Each test
 * starts a game, gives an ordinary item an artifact's enchantment and sets off the event that
 * wakes the power: an attack, a strike, a use or a kill. Random draws are replaced by fixed
 * sources where the result depends on them. Those sources are global, so the fixture's destructor
 * puts them back for the next test.
 */
#include "GameSceneFixture.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/ArtifactEffects.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/Dice100.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Turns any item into an artifact by replacing its legacy enchantments with a single special one,
// whose parameter is the artifact's number. It changes the item passed in and returns the same
// pointer, so it can wrap a builder call.
ItemPtr WithArtifact(ItemPtr item, ArtifactsSubTypes kind)
{
    item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{
        {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(kind)}});
    return item;
}

// The artifact powers in the game as `make play` runs it: the attack
// formula reaches the Ring of Nisreth through the combat seam, and the
// Dorezovov turns a dungeon's enemy into a creature made from the enemy
// template.
class ArtifactsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The draw sources and formula overrides are shared by the whole process. Clearing them here
    // also covers a test that stops early at a failed ASSERT.
    ~ArtifactsWiringTest() override
    {
        FormulaHelper::Reset();
        Dice100::SetSource({});
        AfflictionSupport::SetSource(nullptr);
    }

    // Yields null for a null object, one without the behaviour, or an entity that is not an enemy,
    // so callers need a single check. The pointer is borrowed: the behaviour keeps the entity
    // alive.
    static EnemyEntity* EntityOf(SceneObject* enemy)
    {
        auto* behaviour = enemy ? enemy->GetComponent<KorvanmereEntityBehaviour>() : nullptr;
        return behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
    }
};

TEST_F(ArtifactsWiringTest, AnUndeadAttackerTakesTwiceWhatItDealsToTheRingsWearer)
{
    ASSERT_TRUE(StartGame(1));
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    ItemPtr ring = WithArtifact(ItemBuilder::CreateItem(ItemGroups::Jewellery, static_cast<int32_t>(Jewellery::Ring)),
                                ArtifactsSubTypes::Ring_of_Nisreth);
    player->Items().AddItem(ring);
    player->ItemEquipTable().EquipItem(ring);
    // Either ring slot will do, as the equip table chooses which one the ring goes into.
    ASSERT_TRUE(FormulaHelper::IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring0).get()) ||
                FormulaHelper::IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring1).get()));

    MobileEnemy record;
    record.ID = static_cast<int32_t>(MobileTypes::SkeletalWarrior);
    record.Team = static_cast<int32_t>(MobileTeams::Undead);
    record.Level = 1;
    // Equal bounds leave nothing to chance: health is exactly 500, enough to outlast the reflected
    // damage, and that number is the base for the sum at the end.
    record.MinHealth = record.MaxHealth = 500;
    record.MinDamage = record.MaxDamage = 4;
    SceneObject* object = SceneObject::Create("Skeleton");
    auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::EnemyMonster;
    auto skeleton = std::make_shared<EnemyEntity>(behaviour);
    skeleton->SetEnemyCareer(record, EntityTypes::EnemyMonster);
    behaviour->SetEntity(skeleton);
    ASSERT_EQ(skeleton->CurrentHealth(), 500);

    // Answers each draw with its lowest value, which makes the attack rolls repeatable.
    Dice100::SetSource([](int32_t minInclusive, int32_t) { return minInclusive; });
    int32_t dealt = 0;
    // Tries up to 20 attacks and stops at the first that hurts, so misses do no harm and the total
    // is that of one hit.
    for (int32_t attack = 0; attack < 20 && dealt == 0; ++attack)
        dealt += FormulaHelper::CalculateAttackDamage(skeleton.get(), player, false, 0, nullptr);
    ASSERT_GT(dealt, 0);
    // If the hit dealt 4, the skeleton must stand at 492.
    EXPECT_EQ(500 - skeleton->CurrentHealth(), 2 * dealt);
}

TEST_F(ArtifactsWiringTest, TheDorezovovTurnsTheBarrowsWarriorIntoAHurtGiantOnce)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    SceneObject* warrior = nullptr;
    // Matches by part of the object's name and keeps the last one found; which warrior it is makes
    // no difference to the test.
    for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
        if (enemy->name().find("SkeletalWarrior") != std::string::npos)
            warrior = enemy;
    ASSERT_NE(warrior, nullptr);
    EnemyEntity* target = EntityOf(warrior);
    ASSERT_NE(target, nullptr);
    // A wound of 3 points makes it visible that the new creature takes over the damage, not the
    // health: it must be 3 below its own maximum.
    target->SetHealth(target->MaxHealth() - 3);
    const Vector3 place = warrior->transform().localPosition();
    Transform* parent = warrior->transform().parent();

    // The draw lands on the warrior's own row: the next row, the giant, is made.
    AfflictionSupport::SetSource([](int32_t minimum, int32_t) { return minimum + 8; });
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ItemPtr staff = WithArtifact(ItemBuilder::CreateWeapon(Weapons::Staff, WeaponMaterialTypes::Iron),
                                 ArtifactsSubTypes::Dorezovov);
    const int32_t condition = staff->currentCondition;
    // The strike's 5 points must come back unchanged, so the power adds no damage of its own. The
    // old enemy is then switched off and the staff shows no wear.
    EXPECT_EQ(manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Strikes, staff.get(), nullptr,
                                                 warrior->GetComponent<KorvanmereEntityBehaviour>(), 5),
              5);
    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_EQ(staff->currentCondition, condition);

    SceneObject* giant = SceneObject::Find("Giant [Giant]");
    ASSERT_NE(giant, nullptr);
    EnemyEntity* made = EntityOf(giant);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CareerIndex(), static_cast<int32_t>(MobileTypes::Giant));
    EXPECT_TRUE(made->DorezovovActive());
    EXPECT_EQ(made->CurrentHealth(), made->MaxHealth() - 3);
    EXPECT_EQ(giant->transform().parent(), parent);
    // Where the warrior stood; its set-up stands the taller giant on the ground.
    EXPECT_EQ(giant->transform().localPosition().x, place.x);
    // The height is left out on purpose, since the two creatures differ in size.
    EXPECT_EQ(giant->transform().localPosition().z, place.z);

    // The giant now carries the mark checked above, so a second strike with the same staff must
    // leave it active.
    manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Strikes, staff.get(), nullptr,
                                       giant->GetComponent<KorvanmereEntityBehaviour>(), 5);
    EXPECT_TRUE(giant->activeSelf());
}

// The book read from the pack opens the character sheet on a level-up of
// 30 points that gives no level, and the book is gone.
TEST_F(ArtifactsWiringTest, ReadingTheOrdhelInfiniumOpensALevelUpOfThirtyPointsWithoutALevel)
{
    ASSERT_TRUE(StartGame(5));
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    const int32_t level = player->Level();
    ItemPtr book = WithArtifact(ItemBuilder::CreateItem(ItemGroups::Books, static_cast<int32_t>(Books::Book0)), ArtifactsSubTypes::Ordhel_Infinium);
    player->Items().AddItem(book);
    // Sends the use directly to the item's payloads, with the player's own collection as the place
    // the book is to be taken from.
    RulesServices::ItemPayloads(*player, EnchantmentPayloadFlags::Used, *book, &player->Items(), 0);
    EXPECT_EQ(player->Items().GetItem(book->UID()), nullptr);
    // The sheet is not expected at once: a few frames let the window request be handled before the
    // top window is read.
    for (int32_t i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);

    auto* sheet = dynamic_cast<KorvanmereCharacterSheetWindow*>(
        KorvanmereUI::Current()->UserInterfaceManager().TopWindow());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->Leveling());
    EXPECT_EQ(sheet->Rollout()->BonusPool(), 30);
    EXPECT_EQ(player->Level(), level);
}

// The star equipped through the equip table marks the player at the next
// frame, and a monster the player then kills offers its soul to the star.
TEST_F(ArtifactsWiringTest, AMonsterKilledByTheStarsWearerOffersItsSoulToTheStar)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    std::vector<std::pair<int32_t, bool>> offered;
    // Stands in for the soul trap service and only notes its two arguments, so the test sees what
    // is offered without a real trap being filled.
    RulesServices::FillEmptyTrapItem = [&offered](int32_t soul, bool starOnly) {
        offered.emplace_back(soul, starOnly);
        return false;
    };
    SceneObject* warrior = nullptr;
    for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
        if (enemy->name().find("SkeletalWarrior") != std::string::npos)
            warrior = enemy;
    ASSERT_NE(warrior, nullptr);

    ItemPtr star = WithArtifact(ItemBuilder::CreateItem(ItemGroups::Jewellery, static_cast<int32_t>(Jewellery::Amulet)),
                                ArtifactsSubTypes::Derurs_Star);
    player->Items().AddItem(star);
    player->ItemEquipTable().EquipItem(star);
    ASSERT_TRUE(star->IsEquipped());
    // Equipping alone does not set the flag; it is renewed as frames run, so both putting on and
    // taking off are followed by frames.
    for (int32_t i = 0; i < 2; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(player->IsDerursStarEquipped());

    auto* playerBehaviour = GameManager::Instance()->PlayerEntityBehaviour();
    // The player is named as the source, because the offer belongs to the killer's star. The 10000
    // points are meant to kill in one blow.
    warrior->GetComponent<KorvanmereEntityBehaviour>()->DamageHealthFromSource(playerBehaviour, 10000, false,
                                                                              Vector3());
    // Exactly one offer is expected, with the warrior's type as the soul and the star flag set; a
    // second offer for the same death would fail here.
    EXPECT_EQ(offered, (std::vector<std::pair<int32_t, bool>>{{static_cast<int32_t>(MobileTypes::SkeletalWarrior), true}}));

    player->ItemEquipTable().UnequipItem(star.get());
    for (int32_t i = 0; i < 2; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_FALSE(player->IsDerursStarEquipped());
}

} // namespace
} // namespace km
