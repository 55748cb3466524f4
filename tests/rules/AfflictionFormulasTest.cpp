/*
 * Checks how hits, diseases, poisons and spell effects turn into afflictions, and how a saving
 * throw weakens or cancels them. The fixture replaces the CombatServices hooks with recorders, so
 * an outcome is read as lines of text in done. Dice come from the queue rolls, taken in order,
 * while the special infection chance is drawn from the engine generator. A test therefore fills
 * the queue and clears done before the call it judges. Saving throws return a percentage, where
 * 100 lets the full effect through and 0 none of it.
 */
#include "engine/Random.h"
#include "fixtures/LogCapture.h"
#include "rules/CombatFixture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = KMCareer::EffectFlags;
using Elements = KMCareer::Elements;
using Tolerance = KMCareer::Tolerance;

// The magic seams recording what they are asked to do.
class AfflictionFormulasTest : public fixtures::CombatFixture
{
protected:
    AfflictionFormulasTest()
    {
        Even(*player, 50, 0);
        // Even writes every attribute, so willpower has to be zeroed after it. That leaves no
        // magic resistance and a plain save of 50. Level 5 keeps the player clear of the rule that
        // spares level 1.
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Willpower, 0);
        player->SetLevel(5);
        // The hooks are static and capture this fixture, so they write to the done list of the
        // running test. Each line names the entity first, then the affliction and its detail.
        CombatServices::AssignDisease = [this](KorvanmereEntity& target, Diseases disease) {
            done.push_back(Who(target) + "disease " + DiseaseName(disease));
        };
        CombatServices::AssignPoison = [this](KorvanmereEntity& target, Poisons poison) {
            done.push_back(Who(target) + "poison " + std::to_string(static_cast<int32_t>(poison)));
        };
        CombatServices::AssignLycanthropy = [this](KorvanmereEntity& target, int32_t kind) {
            done.push_back(Who(target) + "lycanthropy " + std::to_string(kind));
        };
        CombatServices::AssignVampirism = [this](KorvanmereEntity& target) {
            done.push_back(Who(target) + "vampirism");
        };
        CombatServices::ReadyClassicSpell = [this](KorvanmereEntity& caster, int32_t id) {
            done.push_back(Who(caster) + "ready " + std::to_string(id));
        };
        // Reads the member at each call, so a test can switch paralysis on midway. The entity
        // asked about makes no difference.
        CombatServices::HasIncumbentParalyze = [this](KorvanmereEntity&) { return paralyzed; };
    }

    std::string Who(KorvanmereEntity& entity) const
    {
        return &entity == static_cast<KorvanmereEntity*>(player.get()) ? "player " : "other ";
    }

    // An enemy with every attribute 50 but willpower 0 (no magic resistance).
    std::shared_ptr<EnemyEntity> Plain(int32_t id, int32_t level = 5, KMCareer career = {})
    {
        // The career goes in at creation, so tolerances must be set before this is called.
        auto enemy = Enemy(Creature(id), EntityTypes::EnemyMonster, career);
        Even(*enemy, 50, 0);
        enemy->Stats().SetPermanentStatValue(KMCareer::Stats::Willpower, 0);
        enemy->SetLevel(level);
        return enemy;
    }

    std::vector<std::string> done;
    bool paralyzed = false;
};

TEST_F(AfflictionFormulasTest, EachCreaturesHitEffectOnThePlayer)
{
    // The queue holds the chance die and then the save die. For a rat, 4 falls inside one in 20 (0
    // to 4) and 100 fails the save, so the disease lands; 5 misses and no save is rolled. The
    // infection value is a percentage compared with a draw from 0 to 100, so 100 lets the
    // infection through and -1 blocks it.
    struct Case
    {
        const char* what;
        MonsterCareers creature;
        std::deque<int32_t> rolls;
        float infection;
        std::vector<std::string> done;
    };
    const std::vector<std::string> none;
    const std::vector<Case> cases = {
        {"a rat's bite carries a disease one time in 20", MonsterCareers::Rat, {4, 100}, 0.6f, {"player disease"}},
        {"or not", MonsterCareers::Rat, {5}, 0.6f, none},
        {"a giant bat's one time in 50", MonsterCareers::GiantBat, {1, 100}, 0.6f, {"player disease"}},
        {"or not", MonsterCareers::GiantBat, {2}, 0.6f, none},
        {"a zombie's", MonsterCareers::Zombie, {1, 100}, 0.6f, {"player disease"}},
        {"or not", MonsterCareers::Zombie, {2}, 0.6f, none},
        {"a mummy's", MonsterCareers::Mummy, {4, 100}, 0.6f, {"player disease"}},
        {"or not", MonsterCareers::Mummy, {5}, 0.6f, none},
        {"a spider readies its paralysis", MonsterCareers::Spider, {}, 0.6f, {"other ready 66"}},
        {"so does a scorpion", MonsterCareers::GiantScorpion, {}, 0.6f, {"other ready 66"}},
        {"a werewolf infects", MonsterCareers::Werewolf, {}, 100.0f, {"player lycanthropy 1"}},
        {"above the chance it does not", MonsterCareers::Werewolf, {}, -1.0f, none},
        {"a wereboar infects", MonsterCareers::Wereboar, {}, 100.0f, {"player lycanthropy 2"}},
        {"a vampire infects", MonsterCareers::Vampire, {}, 100.0f, {"player vampirism"}},
        {"an ancient vampire too", MonsterCareers::VampireAncient, {}, 100.0f, {"player vampirism"}},
        {"an orc does nothing more", MonsterCareers::Orc, {}, 100.0f, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        done.clear();
        FormulaHelper::specialInfectionChance = c.infection;
        auto creature = Plain(static_cast<int32_t>(c.creature));
        rolls = c.rolls;
        FormulaHelper::OnMonsterHit(*creature, *player, 4);
        std::vector<std::string> got = done;
        // The table does not fix which disease is caught, so the name is cut off before comparing.
        for (std::string& line : got)
            if (line.starts_with("player disease"))
                line = "player disease";
        EXPECT_EQ(got, c.done);
        // An empty queue proves that the formula rolled every die the row lists.
        EXPECT_TRUE(rolls.empty());
    }

    done.clear();
    paralyzed = true;
    FormulaHelper::OnMonsterHit(*Plain(static_cast<int32_t>(MonsterCareers::Spider)), *player, 4);
    EXPECT_TRUE(done.empty()) << "an already paralysed target is not paralysed again";

    for (const MonsterCareers drainer : {MonsterCareers::Nymph, MonsterCareers::Lamia})
    {
        player->SetFatigue(5000, true);
        FormulaHelper::OnMonsterHit(*Plain(static_cast<int32_t>(drainer)), *player, 3);
        // The drain is 128 fatigue per point of damage: a hit of 3 takes 384 and leaves 4616.
        // Fatigue is refilled in each pass so that the second creature starts from 5000 too.
        EXPECT_EQ(player->CurrentFatigue(), 5000 - 3 * 128);
    }
}

TEST_F(AfflictionFormulasTest, InfectionsTakeOnlyThePlayerAboveLevel1)
{
    fixtures::LogCapture log;
    FormulaHelper::specialInfectionChance = 100.0f;
    auto victim = Plain(7);
    for (const MonsterCareers creature :
         {MonsterCareers::Rat, MonsterCareers::Werewolf, MonsterCareers::Wereboar, MonsterCareers::Vampire})
    {
        auto attacker = Plain(static_cast<int32_t>(creature));
        // These dice would give the player the rat's disease, and the chance of 100 the other
        // infections, so only the victim being an enemy holds them back. Refilling drops any dice
        // the last pass left unused.
        rolls = {0, 100};
        FormulaHelper::OnMonsterHit(*attacker, *victim, 4);
    }
    EXPECT_TRUE(done.empty()) << "another enemy catches nothing";

    auto werewolf = Plain(static_cast<int32_t>(MonsterCareers::Werewolf));
    FormulaHelper::OnMonsterHit(*werewolf, *player, 4);
    EXPECT_TRUE(log.Contains("Player infected by werewolf."));

    const Diseases plague[] = {Diseases::Plague};
    done.clear();
    // The save is 50 and a roll of 1 is more than 20 below it, so the disease is fully resisted.
    rolls = {1};
    FormulaHelper::InflictDisease(*victim, *player, plague);
    EXPECT_TRUE(done.empty()) << "a saved disease";
    // This die must outlive the call with the empty list, which returns before rolling, because
    // the next call uses it for its failed save.
    rolls = {100};
    FormulaHelper::InflictDisease(*victim, *player, {});
    EXPECT_TRUE(done.empty()) << "an empty list";
    FormulaHelper::InflictDisease(*victim, *player, plague);
    EXPECT_EQ(done, std::vector<std::string>{"player disease Plague"});
    EXPECT_TRUE(log.Contains("Infected player with disease Plague"));
    done.clear();
    player->SetLevel(1);
    rolls = {100};
    FormulaHelper::InflictDisease(*victim, *player, plague);
    EXPECT_TRUE(done.empty()) << "a level-1 player";
}

TEST_F(AfflictionFormulasTest, AVampiresBiteBelowTwoPercentBringsThePlague)
{
    FormulaHelper::specialInfectionChance = 0.6f;
    auto vampire = Plain(static_cast<int32_t>(MonsterCareers::Vampire));
    int32_t plagues = 0;
    for (int32_t seed = 0; seed < 400; ++seed)
    {
        Random::InitState(seed);
        // Peeks at the number the bite will draw: one value is taken and the state put back, so
        // OnMonsterHit draws the same value. Up to 0.6 it brings vampirism, above that up to 2.0
        // the plague, and beyond that nothing. Draws of 0.4, 1.3 and 50 would land in the three
        // bands.
        const RandomState state = Random::State();
        const float r = Random::Range(0.0f, 100.0f);
        Random::SetState(state);
        done.clear();
        rolls = {100};
        FormulaHelper::OnMonsterHit(*vampire, *player, 4);
        if (r <= 0.6f)
            EXPECT_EQ(done, std::vector<std::string>{"player vampirism"}) << r;
        else if (r <= 2.0f)
        {
            EXPECT_EQ(done, std::vector<std::string>{"player disease Plague"}) << r;
            ++plagues;
        }
        else
            EXPECT_TRUE(done.empty()) << r;
    }
    // On average 1.4 percent of the draws, five or six of 400, fall in the plague band. This makes
    // sure that the branch was reached.
    EXPECT_GT(plagues, 0);
}

TEST_F(AfflictionFormulasTest, PoisonNeedsAFailedSaveAndSparesLevel1AndTheImmune)
{
    fixtures::LogCapture log;
    // The resisted field tells a successful save from the other reasons for no poison, since only
    // the save is logged. The level-1 row without bypass lists a die that must be used up, so the
    // save is rolled even for a target that the level spares. Immunity holds even when the save is
    // bypassed.
    struct Case
    {
        const char* what;
        int32_t level;
        Tolerance tolerance;
        bool bypass;
        std::deque<int32_t> rolls;
        bool poisoned;
        bool resisted;
    };
    const Case cases[] = {
        {"a failed save", 5, Tolerance::Normal, false, {100}, true, false},
        {"a full save", 5, Tolerance::Normal, false, {1}, false, true},
        {"bypassing the save", 5, Tolerance::Normal, true, {}, true, false},
        {"a level-1 target never", 1, Tolerance::Normal, true, {}, false, false},
        {"a level-1 target that fails its save", 1, Tolerance::Normal, false, {100}, false, false},
        {"an immune career", 5, Tolerance::Immune, true, {}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        done.clear();
        log.Clear();
        KMCareer career;
        career.Poison = c.tolerance;
        auto target = Plain(7, c.level, career);
        rolls = c.rolls;
        FormulaHelper::InflictPoison(*player, *target, Poisons::Arsenic, c.bypass);
        EXPECT_EQ(done, c.poisoned ? std::vector<std::string>{"other poison 129"} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains("Poison resisted by Enemy."), c.resisted);
        EXPECT_TRUE(rolls.empty());
    }

    done.clear();
    // Works on a copy, so the immunity does not reach the shared race dictionary. Both calls
    // bypass the save, so the poison has to be stopped by something other than a die.
    RaceTemplate immune = RaceTemplate::GetRaceDictionary().at(static_cast<int32_t>(Races::Vardan));
    immune.ImmunityFlags = Flags::Poison;
    player->SetBirthRaceTemplate(immune);
    FormulaHelper::InflictPoison(*player, *player, Poisons::Arsenic, true);
    fixtures::TestEntity noBehaviour;
    noBehaviour.SetLevel(5);
    FormulaHelper::InflictPoison(*player, noBehaviour, Poisons::Arsenic, true);
    EXPECT_TRUE(done.empty());
}

TEST_F(AfflictionFormulasTest, SavingThrowsByBandsTolerancesRacesAndBiography)
{
    // With no magic resistance the chance is the save: a roll above it gives
    // 100, one more than 20 below it 0, the rest 5 per point short.
    auto target = Plain(7);
    struct Band
    {
        int32_t modifier;
        int32_t roll;
        int32_t result;
    };
    // The save is 50 plus the modifier, but not below 5. With 45 it is 95, so a roll of 80 is 15
    // short and gives 100 - 15 x 5 = 25. With -100 it is held at 5, so a roll of 1 is 4 short and
    // gives 80.
    const Band bands[] = {
        {45, 96, 100}, {45, 95, 100}, {45, 80, 25}, {45, 75, 0}, {45, 74, 0}, {45, 100, 100},
        {-100, 6, 100}, {-100, 1, 80}, {0, 51, 100}, {0, 30, 0}, {0, 31, 5},
    };
    for (const Band& b : bands)
    {
        rolls = {b.roll};
        EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, b.modifier), b.result)
            << b.modifier << " rolled " << b.roll;
    }
    target->Stats().SetPermanentStatValue(KMCareer::Stats::Willpower, 100);
    rolls = {95};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 35), 100) << "35 + 50 + 10 resistance";
    // The save is 95 and 84 is 11 short of it: 100 - 55 = 45.
    rolls = {84};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 35), 45);
    // 50 + 50 is already above 99, so the target resists without a die and the queue stays empty.
    rolls = {};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 50), 0) << "a save above 99";

    // A resistance flag that rolls its chance resists fully.
    target->SetResistanceFlag(Elements::Fire, true);
    // The resistance die comes first and succeeds below the chance. 29 is under 30 and settles the
    // result at 0; 30 misses, and the second die, 100, then fails the ordinary save.
    target->RaiseResistanceChance(Elements::Fire, 30);
    rolls = {29};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 0), 0);
    rolls = {30, 100};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 0), 100);

    // The save itself, read from a roll 4 short of it (80).
    struct Case
    {
        const char* what;
        bool onPlayer;
        Races race;
        Tolerance poison, disease, paralysis;
        Elements element;
        Flags flags;
        int32_t modifier;
        int32_t save;
    };
    const auto T = Tolerance::Normal;
    // Resistant adds 25, low tolerance takes 25 and critical weakness 50, counted only for kinds
    // in the flags. The mixed row is 50 + 60 - 50 - 25 = 35, while two low tolerances still cost a
    // single 25. The racial bonuses here add 30. A save of -1 marks immunity, where the expected
    // result is 0.
    const Case cases[] = {
        {"plain", false, Races::None, T, T, T, Elements::DiseaseOrPoison, Flags::Poison, 0, 50},
        {"resistant", false, Races::None, Tolerance::Resistant, T, T, Elements::DiseaseOrPoison, Flags::Poison, 0, 75},
        {"low tolerance", false, Races::None, Tolerance::LowTolerance, T, T, Elements::DiseaseOrPoison, Flags::Poison,
         0, 25},
        {"critical and low from two kinds", false, Races::None, Tolerance::CriticalWeakness, Tolerance::LowTolerance,
         T, Elements::DiseaseOrPoison, Flags::Poison | Flags::Disease, 60, 35},
        {"one bit counts once", false, Races::None, Tolerance::LowTolerance, Tolerance::LowTolerance, T,
         Elements::DiseaseOrPoison, Flags::Poison | Flags::Disease, 0, 25},
        {"a kind not in the flags", false, Races::None, Tolerance::LowTolerance, T, T, Elements::Fire, Flags::Fire, 0,
         50},
        {"immune to paralysis", false, Races::None, T, T, Tolerance::Immune, Elements::None, Flags::Paralysis, 0, -1},
        {"a Zizaru against magic", true, Races::Zizaru, T, T, T, Elements::Magic, Flags::Magic, 0, 80},
        {"a Zizaru against frost", true, Races::Zizaru, T, T, T, Elements::Frost, Flags::Frost, 0, 50},
        {"a Vardan against frost", true, Races::Vardan, T, T, T, Elements::Frost, Flags::Frost, 0, 80},
        {"a Vardan against magic", true, Races::Vardan, T, T, T, Elements::Magic, Flags::Magic, 0, 50},
        {"a High Elf against paralysis", true, Races::HighElf, T, T, T, Elements::None, Flags::Paralysis, 0, -1},
        {"a High Elf against poison", true, Races::HighElf, T, T, T, Elements::DiseaseOrPoison, Flags::Poison, 0, 50},
        {"another race against paralysis", true, Races::WoodElf, T, T, T, Elements::None, Flags::Paralysis, 0, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KMCareer career;
        career.Poison = c.poison;
        career.Disease = c.disease;
        career.Paralysis = c.paralysis;
        KorvanmereEntity* entity = target.get();
        if (c.onPlayer)
        {
            SetRace(c.race);
            player->SetCareer(career);
            entity = player.get();
        }
        else
        {
            // A fresh target drops the willpower of 100 and the fire resistance set earlier. The
            // player is reused instead, so race and career are set again for each of its rows.
            target = Plain(7, 5, career);
            entity = target.get();
        }
        rolls = {c.save - 4};
        EXPECT_EQ(FormulaHelper::SavingThrow(c.element, c.flags, *entity, c.modifier), c.save < 0 ? 0 : 80);
    }

    // The biography's resistances count on the player for their kinds only.
    SetRace(Races::WoodElf);
    player->SetCareer(KMCareer{});
    player->biographyResistPoisonMod = 10;
    player->biographyResistMagicMod = -10;
    // Each die is 4 short of its save: poison saves at 50 + 10 = 60 and magic at 50 - 10 = 40,
    // while shock stays at 50 because neither modifier covers it.
    rolls = {56};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::DiseaseOrPoison, Flags::Poison, *player, 0), 80);
    rolls = {36};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Magic, Flags::Magic, *player, 0), 80);
    rolls = {46};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Shock, Flags::Shock, *player, 0), 80);
}

TEST_F(AfflictionFormulasTest, AnEffectsSaveReadsItsKindAndBundle)
{
    fixtures::FakeEffect effect;
    // The flags join the effect's own kind with the bundle's element. The element follows the
    // bundle unless AllowedElements names another: the fire bundle that allows magic keeps the
    // fire flag but saves as magic.
    struct Kind
    {
        bool paralyze, disease;
        std::optional<ElementTypes> bundle;
        ElementTypes allowed;
        Flags flags;
        Elements element;
    };
    const Kind kinds[] = {
        {true, false, ElementTypes::Fire, ElementTypes::None, Flags::Paralysis | Flags::Fire, Elements::Fire},
        {false, true, ElementTypes::Poison, ElementTypes::None, Flags::Disease | Flags::Poison,
         Elements::DiseaseOrPoison},
        {false, false, ElementTypes::Cold, ElementTypes::None, Flags::Frost, Elements::Frost},
        {false, false, ElementTypes::Shock, ElementTypes::None, Flags::Shock, Elements::Shock},
        {false, false, ElementTypes::Magic, ElementTypes::None, Flags::Magic, Elements::Magic},
        {false, false, ElementTypes::Fire, ElementTypes::Magic, Flags::Fire, Elements::Magic},
        {false, false, ElementTypes::None, ElementTypes::None, Flags::None, Elements::None},
    };
    for (const Kind& k : kinds)
    {
        effect.paralyze = k.paralyze;
        effect.disease = k.disease;
        effect.bundle = k.bundle;
        effect.properties.AllowedElements = k.allowed;
        EXPECT_EQ(FormulaHelper::GetEffectFlags(effect), k.flags);
        EXPECT_EQ(FormulaHelper::GetElementType(effect), k.element);
    }

    auto target = Plain(7);
    // Five different values make the result show which resistance was read. Kinds are not added
    // up: fire with frost gives 12, not 25. Paralysis matches none of the five and gives 0.
    target->Resistances().SetPermanentResistanceValue(Elements::DiseaseOrPoison, 11);
    target->Resistances().SetPermanentResistanceValue(Elements::Fire, 12);
    target->Resistances().SetPermanentResistanceValue(Elements::Frost, 13);
    target->Resistances().SetPermanentResistanceValue(Elements::Shock, 14);
    target->Resistances().SetPermanentResistanceValue(Elements::Magic, 15);
    const std::pair<Flags, int32_t> modifiers[] = {
        {Flags::Disease, 11}, {Flags::Poison | Flags::Fire, 11}, {Flags::Fire | Flags::Frost, 12}, {Flags::Frost, 13},
        {Flags::Shock, 14},   {Flags::Magic, 15},                {Flags::Paralysis, 0},
    };
    for (const auto& [flags, modifier] : modifiers)
        EXPECT_EQ(FormulaHelper::GetResistanceModifier(flags, *target), modifier) << static_cast<int32_t>(flags);

    // A fire spell on the target: save 50 + its fire resistance 12.
    effect = {};
    // Without an effect or a bundle the full 100 comes back with no die queued, and the amount
    // stays 10.
    EXPECT_EQ(FormulaHelper::SavingThrow(nullptr, *target), 100);
    EXPECT_EQ(FormulaHelper::SavingThrow(&effect, *target), 100) << "no bundle";
    EXPECT_EQ(FormulaHelper::ModifyEffectAmount(&effect, *target, 10), 10);
    effect.bundle = ElementTypes::Fire;
    rolls = {58};
    EXPECT_EQ(FormulaHelper::SavingThrow(&effect, *target), 80);
    // 13 short of 62 gives 100 - 65 = 35 percent, and 3.5 is cut to 3.
    rolls = {62 - 13};
    EXPECT_EQ(FormulaHelper::ModifyEffectAmount(&effect, *target, 10), 3) << "35 percent of 10";

    // The two saving throws are replaced under their own names.
    FormulaHelper::RegisterOverride(MakeMod("Saves", 1), "SavingThrowSpellEffect",
                                    [](IEntityEffect&, KorvanmereEntity&) { return 42; });
    // The override takes over the overload that receives an effect. The one that takes an element
    // and flags still rolls its die and gives 100.
    EXPECT_EQ(FormulaHelper::SavingThrow(&effect, *target), 42);
    rolls = {100};
    EXPECT_EQ(FormulaHelper::SavingThrow(Elements::Fire, Flags::Fire, *target, 0), 100);
}

} // namespace
} // namespace km
