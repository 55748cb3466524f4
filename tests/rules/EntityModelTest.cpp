/*
 * Checks the entity base class end to end: vital signs and their caps, effect modifiers, armour
 * values, the spellbook, careers, race cries, reset events, and the copying of stats and items.
 * The tests share one fixture that holds a living entity, and each test drives it through its
 * public setters, then reads back the stored value, the returned value and the events raised.
 * Several tests also plug lambdas into FormulaHelper or RulesServices to stand for mods or other
 * systems. Order matters inside a test, because later expectations build on the state that earlier
 * lines left.
 */
#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/MonsterBsaWriter.h"
#include "rules/ItemsFixture.h"
#include "rules/records/RecordsJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

namespace km {
namespace {

// GoogleTest builds a new fixture object for every test, so each one starts with its own entity at
// 100 of 100 health and an untouched spellbook.
class EntityModelTest : public fixtures::ItemsFixture
{
protected:
    EntityModelTest()
    {
        // The maximum goes first, since SetHealth without the restore flag caps at it.
        entity.SetMaxHealth(100);
        entity.SetHealth(100);
    }

    // Fills in only the version, name and tag. The effect list stays at its default, which is why
    // these spells cost nothing in the sorting test until a cost override and real effects are
    // added.
    static EffectBundleSettings Spell(const std::string& name, const std::string& tag = {})
    {
        EffectBundleSettings spell;
        spell.Version = EffectBundleSettings::CurrentSpellVersion;
        spell.Name = name;
        spell.Tag = tag;
        return spell;
    }

    // Names in spellbook order with duplicates kept, so a whole ordering can be compared at once.
    // Two spells with the same name look alike here; tell them apart by their tags.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const EffectBundleSettings& spell : entity.GetSpells())
            names.push_back(spell.Name);
        return names;
    }

    fixtures::TestEntity entity;
};

// SetHealth normally holds the amount between 0 and the effective maximum, while its restore flag
// stores the number as given. Both ways raise the death event when the result is 0 or lower.
TEST_F(EntityModelTest, HealthIsCappedByTheLimiterAndZeroSignalsDeath)
{
    int32_t deaths = 0;
    Connection death = entity.OnDeath().Add([&deaths](KorvanmereEntity&) { ++deaths; });
    // A limiter of 0 means that none is set for the case. The stored health and the returned
    // answer are separate columns because a death handler may change the health before SetHealth
    // returns.
    struct Case
    {
        const char* what;
        int32_t amount;
        bool restore;
        int32_t limiter;
        int32_t stored;
        int32_t answer;
        int32_t deaths;
    };
    // With a maximum of 100, asking for 150 gives 80 under a limiter of 80, but 100 under one of
    // 120, as the lower bound wins. Restoring skips both ends: 250 stays 250 and -3 stays -3, and
    // the latter still counts as a death.
    const std::vector<Case> cases = {
        {"below 0", -5, false, 0, 0, 0, 1},         {"above the limiter", 150, false, 80, 80, 80, 0},
        {"no limiter", 150, false, 0, 100, 100, 0}, {"a limiter above the maximum", 150, false, 120, 100, 100, 0},
        {"restored to 0", 0, true, 0, 0, 0, 1},     {"restored above the maximum", 250, true, 0, 250, 250, 0},
        {"restored below 0", -3, true, 0, -3, -3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        deaths = 0;
        // Drops the limiter of the previous case. Limiters only ever tighten, so without this the
        // 80 of the second case would also hold in the third, which expects 100.
        entity.ClearConstantEffects();
        if (c.limiter > 0)
            entity.SetMaxHealthLimiter(c.limiter);
        EXPECT_EQ(entity.SetHealth(c.amount, c.restore), c.answer);
        EXPECT_EQ(entity.CurrentHealth(), c.stored);
        EXPECT_EQ(deaths, c.deaths);
    }
    // The answer after a death is the health the handlers leave.
    Connection revive = entity.OnDeath().Add([](KorvanmereEntity& e) { e.SetHealth(10, true); });
    // Setting 0 raises the death event, the revive handler restores 10, and SetHealth answers with
    // that 10 instead of the 0 it stored. The nested call raises no second death because 10 is
    // above 0.
    EXPECT_EQ(entity.SetHealth(0), 10);
    // 10 - 30 falls below 0, is stored as 0, and the handler lifts it to 10 once more.
    EXPECT_EQ(entity.DecreaseHealth(30), 10);
    // Quiesced: nothing is raised.
    entity.SetQuiesce(true);
    deaths = 0;
    // The revive handler is still connected, so an answer of 0 rather than 10 shows that it did
    // not run either.
    EXPECT_EQ(entity.SetHealth(-1), 0);
    EXPECT_EQ(deaths, 0);
}

// Fatigue is kept in units of 1/64 point. The second argument of the fatigue calls tells whether
// the amount is in whole points and has to be multiplied by 64 first.
TEST_F(EntityModelTest, FatigueMagickaAndBreathHaveTheirOwnLimits)
{
    int32_t exhausted = 0;
    int32_t depleted = 0;
    Connection a = entity.OnExhausted().Add([&exhausted](KorvanmereEntity&) { ++exhausted; });
    Connection b = entity.OnMagickaDepleted().Add([&depleted](KorvanmereEntity&) { ++depleted; });
    EXPECT_EQ(entity.MaxFatigue(), 100 * 64);
    // 200 points are far more than there is room for, so the value stops at the maximum of 6400
    // units.
    EXPECT_EQ(entity.IncreaseFatigue(200, true), 100 * 64);
    // 10 whole points are 640 units: 6400 - 640 = 5760.
    EXPECT_EQ(entity.DecreaseFatigue(10, true), 90 * 64);
    // Without the flag the 64 is taken as raw units, which is a single point: 5760 - 64 = 5696.
    EXPECT_EQ(entity.DecreaseFatigue(64), 90 * 64 - 64);
    entity.SetFatigue(0);
    EXPECT_EQ(exhausted, 1);
    // A dead entity does not become exhausted.
    entity.SetHealth(0);
    entity.SetFatigue(0);
    EXPECT_EQ(exhausted, 1);

    entity.SetMaxMagicka(30);
    // 30 - 50 would be -20; the effective maximum stops at 0.
    entity.ChangeMaxMagickaModifier(-50);
    EXPECT_EQ(entity.MaxMagicka(), 0);
    // The modifier counts as a constant effect and goes away here, so the maximum is 30 again and
    // the 45 asked for next is cut to 30.
    entity.ClearConstantEffects();
    EXPECT_EQ(entity.SetMagicka(45), 30);
    // One more than the 30 available: the value stops at 0 and the depleted event fires once.
    entity.DecreaseMagicka(31);
    EXPECT_EQ(depleted, 1);
    EXPECT_EQ(entity.CurrentMagicka(), 0);

    EXPECT_EQ(entity.MaxBreath(), 25);
    EXPECT_EQ(entity.SetBreath(40), 25);
    EXPECT_EQ(entity.SetBreath(-4), 0);

    // The entity has been dead since the exhaustion check, so it is brought back before its signs
    // are filled.
    entity.SetHealth(100);
    entity.FillVitalSigns();
    EXPECT_EQ(entity.CurrentFatigue(), entity.MaxFatigue());
    EXPECT_EQ(entity.CurrentMagicka(), 30);
}

// Repeated limiters keep the smallest one, and setting a limiter pulls the current health down at
// once.
TEST_F(EntityModelTest, TheLimiterTakesTheLowestAndHealthFollowsIt)
{
    entity.SetHealth(70);
    entity.SetMaxHealthLimiter(40);
    EXPECT_EQ(entity.MaxHealthLimiter(), 40);
    EXPECT_EQ(entity.CurrentHealth(), 40);
    // A looser limiter is ignored while 40 is in force; only ClearConstantEffects takes it away.
    entity.SetMaxHealthLimiter(60);
    EXPECT_EQ(entity.MaxHealthLimiter(), 40);
    EXPECT_EQ(entity.MaxHealth(), 40);
    EXPECT_EQ(entity.RawMaxHealth(), 100);
    // The share is measured against the limited maximum: 40 / 40 gives 1.0, where the raw maximum
    // would give 0.4.
    EXPECT_FLOAT_EQ(entity.CurrentHealthPercent(), 1.0f);
}

// Setters differ in how repeated calls combine. Some keep the strongest value, others sum, and
// callers applying several effects in one round depend on which is which.
TEST_F(EntityModelTest, EffectSettersKeepTheStrongestOrAddAndAClearResetsThemAll)
{
    // Lower is stronger for this modifier, so the later -3 does not replace -5.
    entity.SetIncreasedArmorValueModifier(-5);
    entity.SetIncreasedArmorValueModifier(-3);
    EXPECT_EQ(entity.IncreasedArmorValueModifier(), -5);
    // Weakened armour (+5) and the bad-reactions side effect (-5) both count.
    entity.SetDecreasedArmorValueModifier(5);
    entity.SetDecreasedArmorValueModifier(5);
    EXPECT_EQ(entity.DecreasedArmorValueModifier(), 10);
    // The sum takes signs into account: 5 + 5 - 5 = 5.
    entity.SetDecreasedArmorValueModifier(-5);
    EXPECT_EQ(entity.DecreasedArmorValueModifier(), 5);
    entity.SetIncreasedWeightAllowanceMultiplier(0.5f);
    entity.SetIncreasedWeightAllowanceMultiplier(0.25f);
    // The multiplier keeps the larger 0.5, and 75 x 0.5 = 37.5 is cut to 37. Adding both
    // multipliers would have given 56 instead.
    EXPECT_EQ(entity.MaxEncumbrance(), 75 + 37);
    entity.ChangeChanceToHitModifier(-5);
    entity.SetResistanceFlag(KMCareer::Elements::Shock, true);
    entity.RaiseResistanceChance(KMCareer::Elements::Frost, 30);
    // None is accepted without an error and must leave the shock and frost settings as they are.
    entity.SetResistanceFlag(KMCareer::Elements::None, true);
    EXPECT_TRUE(entity.IsResistingShock());
    EXPECT_EQ(entity.GetResistanceChance(KMCareer::Elements::Frost), 30);
    entity.SetIsParalyzed(true);
    EXPECT_TRUE(entity.IsParalyzed());
    // Immunity masks paralysis when it is read; the paralysed flag itself was set just before.
    entity.SetIsImmuneToParalysis(true);
    EXPECT_FALSE(entity.IsParalyzed());
    // One flag of true power and one of normal power are set, so both power checks answer yes. The
    // question about blending or being a shade does not care which power is behind it.
    entity.SetMagicalConcealmentFlags(MagicalConcealmentFlags::BlendingTrue | MagicalConcealmentFlags::ShadeNormal);
    EXPECT_TRUE(entity.IsBlending());
    EXPECT_TRUE(entity.IsAShade());
    EXPECT_FALSE(entity.IsInvisible());
    EXPECT_TRUE(entity.IsMagicallyConcealedNormalPower());
    EXPECT_TRUE(entity.IsMagicallyConcealedTruePower());
    EXPECT_TRUE(entity.HasConcealment(MagicalConcealmentFlags::BlendingTrue | MagicalConcealmentFlags::ShadeNormal));
    // HasConcealment wants all the flags passed in. BlendingTrue is present but ShadeTrue is not,
    // so the answer is no.
    EXPECT_FALSE(entity.HasConcealment(MagicalConcealmentFlags::BlendingTrue | MagicalConcealmentFlags::ShadeTrue));

    entity.ClearConstantEffects();
    EXPECT_EQ(entity.IncreasedArmorValueModifier(), 0);
    EXPECT_EQ(entity.DecreasedArmorValueModifier(), 0);
    EXPECT_EQ(entity.ChanceToHitModifier(), 0);
    EXPECT_EQ(entity.IncreasedWeightAllowanceMultiplier(), 0.0f);
    EXPECT_FALSE(entity.IsResistingShock());
    EXPECT_EQ(entity.GetResistanceChance(KMCareer::Elements::Frost), 0);
    EXPECT_FALSE(entity.IsMagicallyConcealed());
    EXPECT_FALSE(entity.IsImmuneToParalysis());
    EXPECT_EQ(entity.MaxEncumbrance(), 75);
}

// Lower armour values mean better protection. Each worn piece subtracts 5 times its armour value
// from the parts it covers, and taking it off adds the same amount back.
TEST_F(EntityModelTest, WornArmourLowersItsBodyPartsAndGivesThemBack)
{
    entity.ArmorValues().fill(100);
    // Reads the array afresh on each call, so it shows the effect of the latest update.
    const auto armor = [this](BodyParts part) { return entity.ArmorValues()[static_cast<size_t>(part)]; };
    ItemPtr cuirass = Make(ItemGroups::Armor, Armor::Cuirass, 519);
    entity.ItemEquipTable().EquipItem(cuirass, true, false);
    entity.UpdateEquippedArmorValues(*cuirass, true);
    // 5 x 17 = 85 leaves 15 on the chest.
    EXPECT_EQ(armor(BodyParts::Chest), 100 - 5 * 17);
    ItemPtr shield = Make(ItemGroups::Armor, Armor::Tower_Shield, 512);
    // The shield is never put in the equip table, yet its values count: the update works from the
    // item passed in. A tower shield takes 20 from each of four parts and leaves the right arm
    // alone.
    entity.UpdateEquippedArmorValues(*shield, true);
    for (const BodyParts part : {BodyParts::Head, BodyParts::LeftArm, BodyParts::Hands, BodyParts::Legs})
        EXPECT_EQ(armor(part), 80);
    EXPECT_EQ(armor(BodyParts::RightArm), 100);
    // Men's boots count, sandals do not.
    entity.UpdateEquippedArmorValues(*Make(ItemGroups::MensClothing, MensClothing::Sandals, 512), true);
    EXPECT_EQ(armor(BodyParts::Feet), 100);
    entity.UpdateEquippedArmorValues(*Make(ItemGroups::MensClothing, MensClothing::Boots, 0), true);
    EXPECT_EQ(armor(BodyParts::Feet), 100 - 15);
    // The updates are sums, so every removal must match an earlier wearing, or the values drift
    // away from 100.
    entity.UpdateEquippedArmorValues(*cuirass, false);
    entity.UpdateEquippedArmorValues(*shield, false);
    EXPECT_EQ(armor(BodyParts::Chest), 100);
    EXPECT_EQ(armor(BodyParts::Head), 100);
    // The values wrap as 8-bit numbers.
    entity.ArmorValues().fill(0);
    entity.UpdateEquippedArmorValues(*cuirass, true);
    // 0 - 85 = -85: a body part has no floor at 0.
    EXPECT_EQ(armor(BodyParts::Chest), static_cast<int8_t>(-85));
}

// Index calls outside the list change nothing, and spells that compare equal keep the order they
// had.
TEST_F(EntityModelTest, TheSpellbookKeepsItsOrderAndSortsStably)
{
    entity.AddSpell(Spell("Frost", "a"));
    entity.AddSpell(Spell("Ember", "lycanthrope"));
    entity.AddSpell(Spell("Ember", "b"));
    entity.AddSpell(Spell("Ash"));
    EffectBundleSettings spell;
    EXPECT_TRUE(entity.GetSpell(1, spell));
    EXPECT_EQ(spell.Tag, "lycanthrope");
    // The index equals the count, so it is out of range. The out parameter is reset to a default
    // bundle and does not keep the spell from the previous call.
    EXPECT_FALSE(entity.GetSpell(4, spell));
    EXPECT_EQ(spell, EffectBundleSettings());
    entity.SortSpellsAlpha();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ash", "Ember", "Ember", "Frost"}));
    // The Ember tagged lycanthrope was added before the other, and a stable sort keeps it first.
    EXPECT_EQ(entity.GetSpells()[1].Tag, "lycanthrope");

    // Spells without effects all cost nothing: the order stays.
    entity.SortSpellsPointCost();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ash", "Ember", "Ember", "Frost"}));
    FormulaHelper::RegisterOverride(
        MakeMod("Costs", 1), "CalculateTotalEffectCosts",
        [](std::span<const EffectEntry> effects, TargetTypes, KorvanmereEntity*, bool) {
            return FormulaHelper::SpellCost{0, static_cast<int32_t>(effects.size())};
        });
    EffectBundleSettings costly = Spell("Costly");
    // The override above charges one point per effect, so two default effects cost 2 while the
    // other spells stay at 0 and Costly moves to the end.
    costly.Effects.resize(2);
    entity.SetSpell(0, costly);
    entity.SortSpellsPointCost();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ember", "Ember", "Frost", "Costly"}));

    // Only this swap is valid. The next two have one index outside the list and are ignored.
    entity.SwapSpells(0, 2);
    entity.SwapSpells(0, 4);
    entity.SwapSpells(-1, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Frost", "Ember", "Ember", "Costly"}));
    // Removes the tagged Ember, which leaves Frost, Ember, Costly. Index 7 is then ignored and
    // index 0 removes Frost.
    entity.DeleteTaggedSpells("lycanthrope");
    entity.DeleteSpell(7);
    entity.DeleteSpell(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ember", "Costly"}));
    // Index 2 is one past the end: SetSpell replaces and does not append.
    entity.SetSpell(2, Spell("Nowhere"));
    EXPECT_EQ(entity.SpellbookCount(), 2);
}

// Covers a JSON round trip, followed by the step on loading that turns a bare icon index into an
// icon.
TEST_F(EntityModelTest, TheSpellbookSavesAsBundlesAndOldIconsMoveIntoTheirIcon)
{
    EffectBundleSettings old = Spell("Old Light");
    old.IconIndex = 12;
    EffectBundleSettings packed = Spell("Packed");
    // This spell already names an icon pack, so its IconIndex of 5 must not overwrite the icon's
    // index of 0.
    packed.Icon = SpellIcon{"Pack", 0};
    packed.IconIndex = 5;
    packed.StandardSpellIndex = 31;
    packed.Effects.push_back(EffectEntry{"Light", EffectSettings{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                         EnchantmentParam{3, "x"}});
    packed.LegacyEffects.push_back(LegacyEffectEntry{4, 5, {}});
    entity.AddSpell(old);
    entity.AddSpell(packed);

    const nlohmann::ordered_json json = entity.SerializeSpellbook();
    EXPECT_EQ(json[1]["Icon"]["key"], "Pack");
    EXPECT_EQ(json[1]["Effects"][0]["Settings"]["MagnitudePerLevel"], 11);
    EXPECT_TRUE(json[0]["StandardSpellIndex"].is_null());
    std::vector<EffectBundleSettings> read = json.get<std::vector<EffectBundleSettings>>();
    // Compare before DeserializeSpellbook, because that call moves icons inside the list it is
    // given.
    EXPECT_EQ(read, entity.GetSpells());

    fixtures::TestEntity other;
    other.DeserializeSpellbook(&read);
    EXPECT_EQ(other.GetSpells()[0].Icon.index, 12);
    // The caller's list is changed too, not just the entity's spells.
    EXPECT_EQ(read[0].Icon.index, 12);
    EXPECT_EQ(other.GetSpells()[1].Icon.index, 0);
    // A null list empties the spellbook instead of keeping the old spells.
    other.DeserializeSpellbook(nullptr);
    EXPECT_EQ(other.SpellbookCount(), 0);
}

// Skills in the career's lists come back in slot order, and what is left over forms the misc list
// in enum order.
TEST_F(EntityModelTest, CareerSkillsSplitIntoTheirListsAndTheRest)
{
    KMCareer career;
    career.PrimarySkill1 = KMCareer::Skills::Archery;
    career.PrimarySkill2 = KMCareer::Skills::Running;
    career.PrimarySkill3 = KMCareer::Skills::Jumping;
    career.MajorSkill1 = KMCareer::Skills::Swimming;
    entity.SetCareer(career);
    EXPECT_EQ(entity.GetPrimarySkills(), (std::vector<KMCareer::Skills>{KMCareer::Skills::Archery,
                                                                         KMCareer::Skills::Running,
                                                                         KMCareer::Skills::Jumping}));
    const std::vector<KMCareer::Skills> misc = entity.GetMiscSkills();
    // Medical (0) fills every other slot of the career.
    EXPECT_EQ(misc.size(), 35u - 5u);
    EXPECT_TRUE(std::is_sorted(misc.begin(), misc.end()));
    EXPECT_EQ(std::count(misc.begin(), misc.end(), KMCareer::Skills::Running), 0);
}

// A missing class file or monster record gives an empty optional, but a missing monster archive
// throws.
TEST_F(EntityModelTest, CareerTemplatesComeFromTheClassicFilesOrFromMods)
{
    const std::filesystem::path parent = Data() / "classic";
    WriteValidFolder(parent / "VESSA2");
    fixtures::WriteFile(parent / "VESSA2" / "CLASS03.CFG", fixtures::EncodeCareerRecord(fixtures::MakeCareer("Seer")));
    // The setting points at the folder above VESSA2, not at VESSA2 itself.
    KorvanmereCore::Settings().SetMyKorvanmerePath(parent.string());
    CreateRoot();

    const std::optional<KMCareer> seer = KorvanmereEntity::GetClassCareerTemplate(ClassCareers::Sorcerer);
    ASSERT_TRUE(seer);
    // The name comes from the record in CLASS03.CFG, not from the enum value asked for.
    EXPECT_EQ(seer->Name, "Seer");
    EXPECT_EQ(KorvanmereEntity::GetClassCareerTemplate(ClassCareers::Knight), std::nullopt);
    // Written out by hand so that the message can be compared as well; ADD_FAILURE catches the
    // case where nothing is thrown.
    try
    {
        KorvanmereEntity::GetMonsterCareerTemplate(MonsterCareers::Rat);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Could not load MONSTER.BSA");
    }
    fixtures::MonsterEntry wolf;
    wolf.monster = 9;
    wolf.career = fixtures::MakeCareer("Grey Wolf");
    // The archive appears only after the failed lookup, and the next lookup finds it, so the
    // failure is not remembered.
    fixtures::WriteFile(parent / "VESSA2" / "MONSTER.BSA", fixtures::EncodeMonsterArchive({wolf}));
    const std::optional<KMCareer> werewolf = KorvanmereEntity::GetMonsterCareerTemplate(MonsterCareers::Werewolf);
    ASSERT_TRUE(werewolf);
    EXPECT_EQ(werewolf->Name, "Grey Wolf");
    EXPECT_EQ(KorvanmereEntity::GetMonsterCareerTemplate(MonsterCareers::Lamia), std::nullopt);

    KMCareer golem;
    golem.Name = "Clay Golem";
    KorvanmereEntity::RegisterCustomCareerTemplate(300, golem);
    golem.Name = "Stone Golem";
    // Registering the same id again replaces the first template.
    KorvanmereEntity::RegisterCustomCareerTemplate(300, golem);
    EXPECT_EQ(KorvanmereEntity::GetCustomCareerTemplate(300)->Name, "Stone Golem");
    EXPECT_EQ(KorvanmereEntity::GetCustomCareerTemplate(301), std::nullopt);
    EXPECT_TRUE(KorvanmereEntity::IsClassEnemyId(146));
    EXPECT_TRUE(KorvanmereEntity::IsClassEnemyId(128));
    EXPECT_FALSE(KorvanmereEntity::IsClassEnemyId(42));
}

// Attack cries reuse the pain clips. The last argument means different things: for attacks it
// marks the player, for pain it picks the second clip.
TEST_F(EntityModelTest, RacesCryTheirOwnAttackAndPainSounds)
{
    using S = SoundClips;
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderAttackSound(Races::Zizaru, Genders::Male, false), S::ZizaruMalePain1);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderAttackSound(Races::Sauren, Genders::Male, false), S::SaurenMalePain1);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderPainSound(Races::Felkar, Genders::Male, true), S::FelkarMalePain2);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderAttackSound(Races::Vampire, Genders::Male, false), S::None);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderPainSound(Races::WoodElf, Genders::Female, true), S::WoodElfFemalePain2);
    // Borrowed clips are intended here: a female Felkar uses the WoodElf cry, and the Sauren row
    // below uses the Vardan one.
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderPainSound(Races::Felkar, Genders::Female, false), S::WoodElfFemalePain1);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderPainSound(Races::Sauren, Genders::Female, true), S::VardanFemalePain2);
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderPainSound(Races::None, Genders::Female, true), S::None);

    // These race and gender pairs pick at random, so each row lists the full set of clips that may
    // be heard.
    struct Choice
    {
        Races race;
        bool attack;
        std::set<S> clips;
    };
    const std::vector<Choice> choices = {
        {Races::Qasirin, true, {S::ZizaruFemalePain1, S::ZizaruFemalePain2, S::DarkElfFemalePain2}},
        {Races::WoodElf, true, {S::HighElfFemalePain1, S::HighElfFemalePain2}},
        {Races::Felkar, true, {S::FelkarFemalePain1, S::FelkarFemalePain2}},
        {Races::Sauren, true, {S::SaurenFemalePain1, S::SaurenFemalePain2}},
        {Races::HighElf, false, {S::QasirinFemalePain1, S::DarkElfFemalePain1}},
    };
    for (const Choice& c : choices)
    {
        std::set<S> heard;
        // Enough draws that missing one of two or three equally likely clips is very improbable.
        // Comparing whole sets also catches a clip that does not belong.
        for (int32_t i = 0; i < 60; ++i)
            heard.insert(c.attack ? KorvanmereEntity::GetRaceGenderAttackSound(c.race, Genders::Female, false)
                                  : KorvanmereEntity::GetRaceGenderPainSound(c.race, Genders::Female, false));
        EXPECT_EQ(heard, c.clips) << static_cast<int32_t>(c.race);
    }
    // A racial form's own cry is the player's only.
    RulesServices::RacialOverrideAttackSound = [] { return std::optional(SoundClips::Burning); };
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderAttackSound(Races::Vardan, Genders::Male, true), S::Burning);
    // The override is still installed, but a non-player entity keeps its race's clip.
    EXPECT_EQ(KorvanmereEntity::GetRaceGenderAttackSound(Races::Vardan, Genders::Male, false), S::VardanMalePain1);
}

// Entities subscribe to both events when they are constructed, and leave when destroyed.
TEST_F(EntityModelTest, ANewGameAndALoadResetEveryLivingEntityOnly)
{
    entity.SetIsSilenced(true);
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_EQ(entity.defaultsSet, 1);
    EXPECT_FALSE(entity.IsSilenced());
    StreamingWorldServices::OnStartLoad().Raise();
    EXPECT_EQ(entity.defaultsSet, 2);
    // Taken as a baseline, so the test does not depend on how many other listeners exist.
    const size_t handlers = StartGameBehaviour::OnNewGame().Count();
    {
        fixtures::TestEntity passing;
        EXPECT_EQ(StartGameBehaviour::OnNewGame().Count(), handlers + 1);
    }
    // A destroyed entity no longer listens.
    EXPECT_EQ(StartGameBehaviour::OnNewGame().Count(), handlers);
    EXPECT_EQ(StreamingWorldServices::OnStartLoad().Count(), handlers);
    // Also shows that the event no longer reaches the entity that went out of scope; only the
    // fixture's entity counts up.
    StartGameBehaviour::OnNewGame().Raise();
    EXPECT_EQ(entity.defaultsSet, 3);
}

// The shield hook returns the damage left over for health, and DecreaseHealth subtracts just that.
TEST_F(EntityModelTest, AShieldTakesDamageFirstAndRecordsAreCopiedIn)
{
    RulesServices::DamageShield = [this](KorvanmereEntity& target, int32_t amount) {
        EXPECT_EQ(&target, &entity);
        return amount > 10 ? amount - 10 : 0;
    };
    EXPECT_EQ(entity.DecreaseHealth(8), 100);
    // 25 - 10 = 15 gets through, so 100 drops to 85. The earlier 8 was absorbed whole.
    EXPECT_EQ(entity.DecreaseHealth(25), 85);

    KorvanmereStats stats;
    stats.Strength = 90;
    stats.mods[0] = 5;
    entity.SetStats(stats);
    EXPECT_EQ(entity.Stats().Strength, 90);
    // Only the permanent values are taken over: the temporary mod of 5 in the source does not come
    // along.
    EXPECT_EQ(entity.Stats().mods[0], 0);
    EXPECT_EQ(entity.DamageModifier(), FormulaHelper::DamageModifier(90));
    ItemCollection items;
    items.AddItem(Make(ItemGroups::Gems, Gems::Ruby));
    entity.SetItems(items);
    ASSERT_EQ(entity.Items().Count(), 1);
    // The copied item gets an identity of its own, so the two collections do not share a UID.
    EXPECT_NE(entity.Items().GetItemAt(0)->UID(), items.GetItemAt(0)->UID());
    // No entity is the player's yet: the stored maximum magicka holds.
    entity.SetMaxMagicka(12);
    EXPECT_EQ(entity.RawMaxMagicka(), 12);
}

} // namespace
} // namespace km
