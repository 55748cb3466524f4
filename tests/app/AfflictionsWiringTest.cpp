/*
 * Runs illness, monster spells, potions and weapon powers in a started game, each through the
 * formula or service hook that the game itself calls. StartGame comes first, since it sets up the
 * player and the effect manager that the tests fetch afterwards. Monsters are built by hand with
 * an entity and an effect manager of their own, and the results are read from the managers, the
 * status messages, the log and the audio log. The dice source and the registered effects are
 * shared state, so the fixture's destructor gives the dice back after each test.
 */
#include "GameSceneFixture.h"

#include "classic_data/tables/SpellRecordData.h"
#include "classic_data/text/TextFile.h"
#include "scene/readers/SoundReader.h"
#include "engine/audio/AudioEventLog.h"
#include "core/content/ITextProvider.h"
#include "magic/EntityEffectManager.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/RulesServices.h"
#include "magic/effects/DiseaseEffect.h"
#include "rules/entity/Careers.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"
#include "windows/character/inventory/InventoryServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// Joins the text of the tokens and leaves out whatever else they carry, so two records compare by
// their wording alone.
std::string TextOf(const std::vector<TextFile::Token>& tokens)
{
    std::string text;
    for (const TextFile::Token& token : tokens)
        text += token.text;
    return text;
}

// A strike power that adds 4 to the damage and remembers whom it struck.
class TestEdge : public EntityEffect<TestEdge>
{
public:
    // The key ties the parts together: the effect is registered under it, and the sword's
    // enchantments name it.
    static constexpr const char* EffectKey = "Test-Edge";
    // Static, because the test never holds the instance that receives the callback and needs
    // another way to learn the target.
    static inline KorvanmereEntityBehaviour* struck = nullptr;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags,
                                                                     const std::optional<km::EnchantmentParam>&,
                                                                     KorvanmereEntityBehaviour*,
                                                                     KorvanmereEntityBehaviour* target,
                                                                     KorvanmereCoreItem*, int32_t) override
    {
        struck = target;
        // The first value is the damage added to the strike.
        return PayloadCallbackResults{4, 0, false};
    }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        // Marks the effect as one to be called on a strike.
        properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Strikes;
    }
};

// Illness and potions in the running game: a rat's bite through the
// rules' monster-hit formula, the player's manager, the health status and
// the potion recipes of the broker.
class AfflictionsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Restores the shared dice, which the bite test fixes to their lowest draw.
    ~AfflictionsWiringTest() override { Dice100::SetSource(nullptr); }

    // A level-1 monster of the career, with its own effect manager.
    static std::shared_ptr<EnemyEntity> Monster(MonsterCareers career, const char* name)
    {
        // The order matters: the entity is built on the behaviour, and the behaviour has its
        // entity before the effect manager joins the object.
        SceneObject* object = SceneObject::Create(name);
        auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        auto monster = std::make_shared<EnemyEntity>(behaviour);
        MobileEnemy record;
        record.ID = static_cast<int32_t>(career);
        record.Level = 1;
        // Equal bounds leave nothing to roll, so the monster has exactly 5 health.
        record.MinHealth = record.MaxHealth = 5;
        monster->SetEnemyCareer(record, EntityTypes::EnemyMonster);
        behaviour->SetEntity(monster);
        object->AddComponent<EntityEffectManager>();
        // The behaviour is given the entity too; the caller's pointer gives the test direct access
        // to it.
        return monster;
    }
    static std::shared_ptr<EnemyEntity> Rat() { return Monster(MonsterCareers::Rat, "Rat"); }
};

// Follows a disease from the bite through incubation to its first symptoms, with the clock moved
// by hand.
TEST_F(AfflictionsWiringTest, ARatBiteMakesALevelTwoPlayerIllAndTheStatusListsItAfterMidnight)
{
    ASSERT_TRUE(StartGame(10));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_TRUE(player && manager);
    player->SetLevel(2);
    // The bite's one-in-twenty roll and the saving throw both go the rat's way.
    Dice100::SetSource([](int32_t minimum, int32_t) { return minimum; });
    // Replaces the formula by its name, so the result is 100 for every element, flag and target
    // and no save weakens the bite.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
                                    [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                        return 100;
                                    });
    const std::shared_ptr<EnemyEntity> rat = Rat();
    FormulaHelper::OnMonsterHit(*rat, *player, 3);
    ASSERT_EQ(manager->DiseaseCount(), 1);
    ASSERT_TRUE(log.Contains("Infected player with disease "));
    const auto* disease = manager->FindIncumbentEffect<DiseaseEffect>();
    ASSERT_NE(disease, nullptr);
    // Still incubating: the status box shows no disease yet.
    ASSERT_TRUE(UIServices::ContractedDiseaseMessages);
    // The disease is already counted by the manager, yet stays out of the messages until its
    // incubation is over.
    EXPECT_TRUE(UIServices::ContractedDiseaseMessages().empty());

    // Past the next midnight the symptoms begin and the status lists them.
    WorldTime& clock = KorvanmereCore::Instance()->WorldTime();
    // Minutes since midnight, as a day has 1440. At 10:00 this is 600, so the clock is raised by
    // 1440 - 600 + 5 = 845 minutes, or 50700 seconds, to 00:05 of the next day. The five minutes
    // put it clearly past midnight.
    const uint32_t minuteOfDay = clock.Now().ToClassicKorvanmereTime() % 1440;
    clock.Now().RaiseTime(static_cast<float>((1440 - minuteOfDay + 5) * 60));
    // Raising the clock is not enough by itself; frames have to run for the manager to take note
    // of the new day.
    for (int32_t frame = 0; frame < 5; ++frame)
        Engine::RunFrame(FrameTime);
    ASSERT_EQ(manager->DiseaseCount(), 1);
    EXPECT_TRUE(disease->IncubationOver());
    const auto messages = UIServices::ContractedDiseaseMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The expected text is fetched from the game's own records, at 100 plus the disease's number,
    // so the test holds for whichever disease the bite gave.
    const auto record = KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(
        100 + static_cast<int32_t>(disease->ClassicDiseaseType()));
    ASSERT_TRUE(record);
    EXPECT_EQ(TextOf(messages[0]), TextOf(*record));
    // Guards against two texts that agree only because both are empty or wrong.
    EXPECT_NE(TextOf(messages[0]).find("You have "), std::string::npos);
}

// A spider's bite readies the classic paralysis spell (standard spell 66)
// on the spider itself, free of spell points, unless the player is already
// held.
TEST_F(AfflictionsWiringTest, ASpiderBiteReadiesTheParalysisSpellOnTheSpider)
{
    ASSERT_TRUE(StartGame(10));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    ASSERT_TRUE(player);
    const std::shared_ptr<EnemyEntity> spider = Monster(MonsterCareers::Spider, "Spider");
    EntityEffectManager* spiderMagic = EntityEffectManager::Of(*spider->EntityBehaviour());
    ASSERT_TRUE(spiderMagic);
    // The bite's formula is called directly; no fight has to be played out for the spell to be
    // readied.
    FormulaHelper::OnMonsterHit(*spider, *player, 2);
    ASSERT_TRUE(spiderMagic->HasReadySpell());
    const EntityEffectBundle& spell = *spiderMagic->ReadySpell();
    EXPECT_EQ(spell.CasterEntityBehaviour, spider->EntityBehaviour());
    // Compared with the broker's own record, so the spell's name is not written out here.
    EXPECT_EQ(spell.Settings.Name, MagicRegistration::Broker()->StandardSpellRecord(66)->spellName);
    EXPECT_TRUE(spiderMagic->ReadySpellDoesNotCostSpellPoints());
}

TEST_F(AfflictionsWiringTest, ALevelOnePlayerDrinkingHealingRegainsFourteenHealth)
{
    ASSERT_TRUE(StartGame(10));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_TRUE(player && manager);
    ASSERT_EQ(player->Level(), 1);
    // Thirty points are missing, more than the 14 to be regained, so the cap at full health cannot
    // hide part of the healing.
    player->SetHealth(player->MaxHealth() - 30);
    const int32_t before = player->CurrentHealth();
    KorvanmereCoreItem healing;
    healing.SetPotionRecipeKey(4975678);
    ASSERT_EQ(healing.PotionRecipeKey(), 4975678);
    const AudioClipPtr castSound =
        KorvanmereCore::Instance()->SoundReader().GetAudioClip(EntityEffectManager::magicCastSoundID);
    // The counter below reads the clip's name, so a missing clip has to end the test here.
    ASSERT_NE(castSound, nullptr);
    const auto castSounds = [&castSound] {
        // The log may hold other sounds and earlier casts, so shots are matched by clip name and
        // compared with a count taken before the drink.
        const std::vector<AudioEventLog::Entry> shots = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
        return std::count_if(shots.begin(), shots.end(), [&castSound](const AudioEventLog::Entry& entry) {
            return entry.name == castSound->name();
        });
    };
    const auto soundsBefore = castSounds();
    // Through the inventory's hook, as using the potion in the pack does.
    ASSERT_TRUE(InventoryServices::DrinkPotion);
    EXPECT_TRUE(InventoryServices::DrinkPotion(*player, healing));
    EXPECT_EQ(player->CurrentHealth(), before + 14);
    // The drink sounds like a cast.
    EXPECT_EQ(castSounds(), soundsBefore + 1);
}

TEST_F(AfflictionsWiringTest, TheDemoSavesDiseaseComesBackAsALiveDisease)
{
    // The start method is read while the game starts, so it has to be set before StartGame.
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(5));
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->DiseaseCount(), 1);
    const auto* disease = manager->FindIncumbentEffect<DiseaseEffect>();
    ASSERT_NE(disease, nullptr);
    EXPECT_EQ(disease->ClassicDiseaseType(), Diseases::CalvaronsCurse);
    EXPECT_EQ(disease->DaysOfSymptomsLeft(), 5);
    // The loaded disease is past its incubation, so it shows in the status at once, without the
    // clock being moved.
    EXPECT_TRUE(disease->IncubationOver());
    EXPECT_EQ(UIServices::ContractedDiseaseMessages().size(), 1u);
}

TEST_F(AfflictionsWiringTest, AStrikeRunsItsWeaponsPowersAgainstTheStruckEntity)
{
    ASSERT_TRUE(StartGame(5));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    // Registered before the strike, so that the key on the sword can be resolved to this effect.
    ASSERT_TRUE(MagicRegistration::Broker()->RegisterEffectTemplate(BaseEntityEffect::Create<TestEdge>()));
    const std::shared_ptr<EnemyEntity> rat = Rat();
    KorvanmereCoreItem sword;
    sword.maxCondition = sword.currentCondition = 100;
    // The same power twice: duplicates are not merged, and each one runs.
    sword.SetCustomEnchantments(std::vector<CustomEnchantment>(2, CustomEnchantment{TestEdge::EffectKey, ""}));
    ASSERT_TRUE(RulesServices::DoStrikePayloads);
    // The hook returns the whole damage, the strike's 10 plus 4 from each of the two powers: 10 +
    // 4 + 4 = 18.
    EXPECT_EQ(RulesServices::DoStrikePayloads(*player, sword, *rat, 10), 18);
    // The power must be handed the struck rat as its target, not the player who wields the sword.
    EXPECT_EQ(TestEdge::struck, rat->EntityBehaviour());
}

} // namespace
} // namespace km
