#include "GameSceneFixture.h"
#include "WeaponKeys.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemySounds.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/input/Input.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "creatures/enemies/EnemyMotor.h"
#include "player/InputManager.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"
#include "player/activation/PlayerActivate.h"
#include "player/PlayerMouseLook.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "utility/KMCLayerMasks.h"
#include "engine/scene/Templates.h"
#include "scene/readers/SoundReader.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "utility/Dice100.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace km {
namespace {

// The first fight as the game wires it: Blackfen Barrow's skeletal warrior
// strikes the player, and the player's strikes bleed and kill it. Every
// blow is fixed: an enemy's deals 3, the player's 20.
class EnemyFightWiringTest : public fixtures::GameSceneFixture
{
protected:
    bool StartInBlackfenBarrow(int32_t frames)
    {
        StartInsideBlackfenBarrow();
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
            [](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                return dynamic_cast<PlayerEntity*>(&attacker) ? 20 : 3;
            });
        // No foe is talked out of the fight.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stubborn", 1), "CalculateEnemyPacification",
                                        [](PlayerEntity&, KMCareer::Skills) { return false; });
        return StartGame(frames);
    }

    static SceneObject* Enemy(const std::string& kind)
    {
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
            if (enemy->name().find(kind) != std::string::npos)
                return enemy;
        return nullptr;
    }
    static SceneObject* Warrior() { return Enemy("SkeletalWarrior"); }

    ~EnemyFightWiringTest() override { Dice100::SetSource({}); }
    int32_t blowsPriority = 1;

    // --- the player's blows by the keys ---
    // Every blow of the player deals this much.
    void PlayerBlowsDeal(int32_t damage)
    {
        // Each call outranks the one before.
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("PlayerBlows", ++blowsPriority), "CalculateAttackDamage",
            [damage](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                return dynamic_cast<PlayerEntity*>(&attacker) ? damage : 3;
            });
    }
    // The enemy stands still where it is put and strikes nothing.
    static void Hold(SceneObject& enemy)
    {
        enemy.GetComponent<EnemyMotor>()->SetEnabled(false);
        enemy.GetComponent<EnemyAttack>()->SetEnabled(false);
    }
    // The enemy `distance` before the player, who looks at it, readies the
    // weapon (Ready key) and swings it once (Swing key, one attack per
    // press, or a drawn bow's shot); runs until the swing has ended.
    static void SwingAt(SceneObject& enemy, float distance = 1.5f)
    {
        fixtures::StandBeforeTheWeapon(enemy, distance, false);
        // The keys do nothing while the start fades in.
        for (int32_t i = 0; i < 600 && UIServices::IsFadeInProgress(); ++i)
            Engine::RunFrame(FrameTime);
        WeaponManager* weapons = GameManager::Instance()->WeaponManager();
        if (weapons->Sheathed)
            fixtures::PressAction(InputManager::Actions::ReadyWeapon);
        for (int32_t i = 0; i < 30; ++i)
            Engine::RunFrame(FrameTime);
        fixtures::PressAction(InputManager::Actions::SwingWeapon);
        for (int32_t i = 0; i < 300 && weapons->ScreenWeapon->IsAttacking(); ++i)
            Engine::RunFrame(FrameTime);
    }
    // How often a sound of the classic numbers has played since the log was cleared.
    static int32_t TimesPlayed(std::initializer_list<int32_t> clips)
    {
        int32_t times = 0;
        for (const AudioEventLog::Entry& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
            for (const int32_t clip : clips)
                if (const AudioClipPtr sound = KorvanmereCore::Instance()->SoundReader().GetAudioClip(clip))
                    times += shot.name == sound->name() ? 1 : 0;
        return times;
    }
    static int32_t Parries() { return TimesPlayed({428, 429, 430, 431, 432, 433, 434, 435, 436}); }
    static EnemyEntity& EntityOf(SceneObject& enemy)
    {
        return dynamic_cast<EnemyEntity&>(*enemy.GetComponent<KorvanmereEntityBehaviour>()->Entity());
    }
};

TEST_F(EnemyFightWiringTest, TheWarriorStrikesForThreeAndDiesToThePlayersStrikes)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    for (bool present : {warrior->GetComponent<EnemyAttack>() != nullptr, warrior->GetComponent<EnemyDeath>() != nullptr,
                         warrior->GetComponent<EnemySounds>() != nullptr, warrior->GetComponent<EnemyBlood>() != nullptr})
        EXPECT_TRUE(present);
    ASSERT_TRUE(WeaponServices::WeaponDamage);
    ASSERT_TRUE(RulesServices::ShowBloodSplash);

    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    const int32_t before = player->CurrentHealth();
    int32_t frames = 0;
    while (player->CurrentHealth() == before && frames < 25 * 60)
    {
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_EQ(player->CurrentHealth(), before - 3) << "after " << frames << " frames";

    int32_t deaths = 0;
    Connection counted = EnemyDeath::OnEnemyDeath().Add([&deaths](EnemyDeath&) { ++deaths; });
    const auto* entity =
        dynamic_cast<const EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    ASSERT_NE(entity, nullptr);
    // It wields a dagger (a worn slot) that the corpse must take unequipped.
    auto* warriorEntity = const_cast<EnemyEntity*>(entity);
    ItemPtr dagger = ItemBuilder::CreateWeapon(Weapons::Dagger, WeaponMaterialTypes::Iron);
    ASSERT_NE(dagger, nullptr);
    warriorEntity->Items().AddItem(dagger);
    warriorEntity->ItemEquipTable().EquipItem(dagger);
    ASSERT_TRUE(warriorEntity->ItemEquipTable().IsEquipped(dagger.get()));
    const int32_t carried = warriorEntity->Items().Count();
    std::vector<std::string> hudLines;
    const auto hud = GameServices::AddHUDText;
    GameServices::AddHUDText = [&hudLines, hud](const std::string& text) {
        hudLines.push_back(text);
        if (hud)
            hud(text);
    };

    WeaponStrike strike;
    strike.hitObject = warrior;
    strike.impactPosition = warrior->transform().position();
    for (int32_t i = 0; i < 10 && warrior->activeSelf(); ++i)
    {
        const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->damage, 20);
        Engine::RunFrame(FrameTime);
    }
    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(SceneObject::Find("BloodSplash"), nullptr);
    SceneObject* corpseObject = warrior->GetComponent<KorvanmereEntityBehaviour>()->CorpseLootContainer();
    ASSERT_NE(corpseObject, nullptr);
    const KorvanmereLoot* corpse = corpseObject->GetComponent<KorvanmereLoot>();
    ASSERT_NE(corpse, nullptr);
    // Key 20,054,017: archive 306, record 1.
    EXPECT_EQ(EnemyBasics::CorpseTexture(corpse->TextureArchive, corpse->TextureRecord), 20054017);
    EXPECT_EQ(corpse->Items().Count(), carried);
    EXPECT_EQ(warriorEntity->Items().Count(), 0);
    EXPECT_FALSE(warriorEntity->ItemEquipTable().IsEquipped(dagger.get()));
    EXPECT_EQ(std::count(hudLines.begin(), hudLines.end(), "Skeletal Warrior just died."), 1);
    GameServices::AddHUDText = hud;
    EXPECT_TRUE(log.Contains("EnemyDeath: enemy 15 died"));

    // Activated within reach, the corpse opens the inventory on itself.
    PlayerActivate* activate = GameManager::Instance()->PlayerActivate();
    ASSERT_NE(activate, nullptr);
    std::vector<std::string> posted;
    const auto post = GameServices::PostMessage;
    GameServices::PostMessage = [&posted](const std::string& message) { posted.push_back(message); };
    // The player steps up to it (the blows may have knocked the warrior back
    // out of reach) and looks at it, and the activation ray finds it.
    ASSERT_TRUE(StepUpTo(*corpseObject, 1.5f));
    const Vector3 eye = Camera::main()->transform().position();
    GameManager::Instance()->PlayerMouseLook()->SetFacing((corpseObject->transform().position() - eye).normalized());
    km::Ray ray;
    ASSERT_TRUE(activate->BuildRay(ray));
    const std::optional<RaycastHit> hit =
        Physics::RayHit(ray.origin, ray.direction, PlayerActivate::RayDistance,
                        KMCLayerMasks::CorporealMaskWithPlayerExcluded(), Triggers::Hit);
    ASSERT_TRUE(hit.has_value());
    ASSERT_EQ(hit->transform(), &corpseObject->transform());
    log.Clear();
    activate->ActivateHit(*hit);
    GameServices::PostMessage = post;
    EXPECT_TRUE(log.Contains("PlayerActivate: inventory on '" + corpseObject->name() + "' (corpse)"));
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "kmuiOpenInventoryWindow"), 1);
}

// The game's missiles: every template is there, the player's bow and the
// archers shoot through them, and the streamer counts a flying arrow with
// the enemies.
TEST_F(EnemyFightWiringTest, ThePlayersArrowFliesFromTheArrowTemplateAndCountsAsAMissile)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    for (const char* name : {KorvanmereMissile::arrowTemplateName, KorvanmereMissile::fireTemplateName,
                             KorvanmereMissile::coldTemplateName, KorvanmereMissile::poisonTemplateName,
                             KorvanmereMissile::shockTemplateName, KorvanmereMissile::magicTemplateName})
        EXPECT_TRUE(Templates::Has(name)) << name;
    // Each element's impact sound is a sound of the demo's archive.
    for (ElementTypes element : {ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison, ElementTypes::Shock,
                                 ElementTypes::Magic})
    {
        SceneObject* spell = Templates::Instantiate(KorvanmereMissile::TemplateNameOf(element), nullptr,
                                                    Vector3(0.0f, -500.0f, 0.0f));
        const SoundClips impact = spell->GetComponent<KorvanmereMissile>()->ImpactSound;
        EXPECT_NE(impact, SoundClips::None);
        EXPECT_NE(KorvanmereCore::Instance()->SoundReader().GetAudioClip(static_cast<int32_t>(impact)), nullptr)
            << static_cast<int32_t>(impact);
        Object::DestroyImmediate(spell);
    }
    // The fight's voices and the body's fall are sounds of our own, not the
    // archive's blips of silence (64 samples).
    for (const int32_t sound : {3, 15, 105, 106, 115, 116, 117, 160, 161, 162, 243, 244, 245, 456})
    {
        const AudioClipPtr clip = KorvanmereCore::Instance()->SoundReader().GetAudioClip(sound);
        ASSERT_NE(clip, nullptr) << sound;
        EXPECT_GT(clip->samples(), 64) << sound;
    }
    // The watch's surrender question (a yes-or-no box) has its text.
    const auto question = KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(15);
    ASSERT_TRUE(question.has_value());
    EXPECT_FALSE(question->empty());
    ASSERT_TRUE(EnemyAttack::LaunchArrow);
    ASSERT_TRUE(WeaponServices::LaunchArrow);
    ASSERT_TRUE(StreamingWorldServices::IsEnemyOrMissile);

    int32_t completed = 0;
    Connection counted = KorvanmereMissile::OnComplete().Add([&completed] { ++completed; });
    WeaponServices::LaunchArrow(true);
    SceneObject* arrow = SceneObject::Find(KorvanmereMissile::arrowTemplateName);
    ASSERT_NE(arrow, nullptr);
    auto* missile = arrow->GetComponent<KorvanmereMissile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->IsArrow());
    EXPECT_TRUE(missile->IsArrowSummoned());
    EXPECT_EQ(missile->Caster(), PlayerEntity::Current()->EntityBehaviour());
    // The demo's arrow model rides along as a convex trigger.
    Engine::RunFrame(FrameTime);
    const MeshCollider* shaft = arrow->GetComponentInChildren<MeshCollider>();
    ASSERT_NE(shaft, nullptr);
    EXPECT_TRUE(shaft->convex());
    EXPECT_TRUE(shaft->isTrigger());
    EXPECT_FALSE(log.Contains("no arrow model"));
    EXPECT_TRUE(StreamingWorldServices::IsEnemyOrMissile(*arrow));
    ASSERT_NE(Warrior(), nullptr);
    EXPECT_TRUE(StreamingWorldServices::IsEnemyOrMissile(*Warrior()));
    EXPECT_FALSE(StreamingWorldServices::IsEnemyOrMissile(PlayerEntity::Current()->EntityBehaviour()->sceneObject()));

    // It flies from the player's eye along the view and is gone within its
    // lifespan, hitting a wall or nothing.
    Handle<KorvanmereMissile> flying(missile);
    for (int32_t frame = 0; frame < 10 * 60 && flying; ++frame)
        Engine::RunFrame(FrameTime);
    EXPECT_FALSE(flying);
    EXPECT_LE(completed, 1);
}

// Blackfen Barrow's archer stands 10 to 40 from the start marker; its arrow
// leaves at the shot frame, strikes the player for 3 and joins the
// player's items.
TEST_F(EnemyFightWiringTest, TheArchersArrowHitsThePlayerAndJoinsItsItems)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* archer = Enemy("[Archer]");
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(Warrior(), nullptr);
    Warrior()->SetActive(false);
    PlayerEntity* player = PlayerEntity::Current();
    const float distance = Vector3::Distance(archer->transform().position(),
                                             player->EntityBehaviour()->transform().position());
    EXPECT_GE(distance, 10.0f);
    EXPECT_LE(distance, 40.0f);

    int32_t completed = 0;
    Connection counted = KorvanmereMissile::OnComplete().Add([&completed] { ++completed; });
    const int32_t health = player->CurrentHealth();
    const int32_t items = player->Items().Count();
    int32_t frames = 0;
    while (player->CurrentHealth() == health && frames < 30 * 60)
    {
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_EQ(player->CurrentHealth(), health - 3) << "after " << frames << " frames";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player->Items().Count(), items + 1);
}

// The player swings by the keys: the sword's blows make Blackfen Barrow's
// archer cry out (two in five, always with these dice), a miss with the
// sword rings on the skeletal warrior's parry, and a miss with bare hands
// swishes through the air.
TEST_F(EnemyFightWiringTest, ThePlayersSwingsMakeTheArcherCryOutAndAMissIsParriedOrSwishes)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* archer = Enemy("[Archer]");
    SceneObject* warrior = Warrior();
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(warrior, nullptr);
    Hold(*archer);
    Hold(*warrior);
    EnemyEntity& archerEntity = EntityOf(*archer);
    ASSERT_EQ(archerEntity.EntityType(), EntityTypes::EnemyClass);
    ASSERT_TRUE(EntityOf(*warrior).MobileEnemy().ParrySounds);
    PlayerEntity* player = PlayerEntity::Current();
    const ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Iron);
    ASSERT_NE(sword, nullptr);
    player->Items().AddItem(sword);
    player->ItemEquipTable().EquipItem(sword);
    KorvanmereCore::Settings().SetCombatVoices(true);
    Dice100::SetSource([](int32_t minInclusive, int32_t) { return minInclusive; });
    // A voice set whose cries are not drawn at random.
    archer->GetComponent<EnemySounds>()->RaceForSounds = Races::WoodElf;
    const Genders gender = EnemySounds::VoiceGender(archerEntity);

    for (const int32_t blow : {1, std::max(1, archerEntity.MaxHealth() / 4)})
    {
        SCOPED_TRACE(blow);
        PlayerBlowsDeal(blow);
        const int32_t health = archerEntity.CurrentHealth();
        ASSERT_GT(health, blow);
        AudioEventLog::Clear();
        SwingAt(*archer);
        EXPECT_EQ(archerEntity.CurrentHealth(), health - blow);
        const bool heavy = blow >= archerEntity.MaxHealth() / 4;
        EXPECT_EQ(TimesPlayed({static_cast<int32_t>(KorvanmereEntity::GetRaceGenderPainSound(Races::WoodElf, gender,
                                                                                               heavy))}),
                  1);
        EXPECT_EQ(TimesPlayed({108, 109, 110, 111, 112}), 1) << "the hit is heard";
        EXPECT_EQ(TimesPlayed({static_cast<int32_t>(sword->GetSwingSound())}), 0) << "a hit does not swish";
    }

    archer->SetActive(false);
    PlayerBlowsDeal(0);
    AudioEventLog::Clear();
    SwingAt(*warrior);
    EXPECT_EQ(Parries(), 1) << "the sword is parried";
    EXPECT_EQ(TimesPlayed({static_cast<int32_t>(sword->GetSwingSound())}), 0);

    player->ItemEquipTable().UnequipItem(EquipSlots::RightHand);
    AudioEventLog::Clear();
    SwingAt(*warrior);
    EXPECT_EQ(GameManager::Instance()->WeaponManager()->ScreenWeapon->WeaponType, WeaponTypes::Melee);
    EXPECT_EQ(Parries(), 0) << "bare hands are not parried";
    EXPECT_EQ(TimesPlayed({static_cast<int32_t>(SoundClips::SwingHighPitch)}), 1) << "the hands swish";
}

// A bow shot by the keys: the arrow flies from the player's eye into the
// skeletal warrior, hurts it and stays in its items; the player has one
// arrow fewer.
TEST_F(EnemyFightWiringTest, ThePlayersArrowHitsTheWarriorAndStaysWithIt)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    Hold(*warrior);
    if (SceneObject* archer = Enemy("[Archer]"))
        archer->SetActive(false);
    PlayerEntity* player = PlayerEntity::Current();
    ItemPtr bow = ItemBuilder::CreateWeapon(Weapons::Short_Bow, WeaponMaterialTypes::Iron);
    ItemPtr arrows = ItemBuilder::CreateWeapon(Weapons::Arrow, WeaponMaterialTypes::Iron);
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(arrows, nullptr);
    arrows->stackCount = 5;
    player->Items().AddItem(bow);
    player->Items().AddItem(arrows);
    player->ItemEquipTable().EquipItem(bow);
    KorvanmereCore::Settings().SetBowDrawback(false);
    PlayerBlowsDeal(5);
    EnemyEntity& warriorEntity = EntityOf(*warrior);
    const int32_t health = warriorEntity.CurrentHealth();
    const auto arrowsOf = [](KorvanmereEntity& entity) {
        int32_t count = 0;
        for (const ItemPtr& item : entity.Items().SearchItems(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow)))
            count += item->stackCount;
        return count;
    };
    const int32_t carried = arrowsOf(*player);

    int32_t completed = 0;
    Connection counted = KorvanmereMissile::OnComplete().Add([&completed] { ++completed; });
    SwingAt(*warrior, 4.0f);
    EXPECT_EQ(GameManager::Instance()->WeaponManager()->ScreenWeapon->WeaponType, WeaponTypes::Bow);
    EXPECT_EQ(arrowsOf(*player), carried - 1) << "the shot takes an arrow";
    for (int32_t i = 0; i < 120 && completed == 0; ++i)
        Engine::RunFrame(FrameTime);
    ASSERT_EQ(completed, 1) << "the arrow reaches something";
    EXPECT_EQ(warriorEntity.CurrentHealth(), health - 5);
    EXPECT_EQ(arrowsOf(warriorEntity), 1) << "the arrow stays with the warrior";
}

} // namespace
} // namespace km
