/*
 * Tests the values an item supplies for macros in text: condition, weight, worth, armour modifier,
 * potion names, magic powers and painting words. The fixture writes a small English word table,
 * then the tests set fields on an item and read the answers from its macro data source. A macro
 * that does not apply to the item throws, while one that applies but has nothing to tell gives a
 * fallback word. The last test calls the painting record picker directly.
 */
#include "fixtures/LogCapture.h"
#include "rules/ItemsFixture.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemMacroDataSource.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

class ItemMacrosTest : public fixtures::ItemsFixture
{
protected:
    ItemMacrosTest()
    {
        // itemPowers and enemyGroupNames are lists with one entry a line, read by position, so
        // their order matters: parameter 3 of PotentVs picks the fourth group, "beasts".
        WriteEnglish({{"Broken", "broken"},
                      {"Useless", "useless"},
                      {"Battered", "battered"},
                      {"Worn", "worn"},
                      {"Used", "used"},
                      {"SlightlyUsed", "slightly used"},
                      {"AlmostNew", "almost new"},
                      {"New", "new"},
                      {"unknownPowers", "unknown powers"},
                      {"potionOf", "a potion of %po"},
                      {"powersUnknown", "Its powers are hidden."},
                      {"Nothing", "nothing"},
                      {"itemPowers", "Used:\nHeld:\nStrikes:\nSpell points\nStrong vs\nHeals\nDrains\nLight\nMends\n"
                                     "Soaks\nSkill\nFeather\nHard"},
                      {"enemyGroupNames", "the dead\nVorai\nfolk\nbeasts"}});
    }

    static MacroDataSource& Source(KorvanmereCoreItem& item) { return *item.GetMacroDataSource(); }
};

TEST_F(ItemMacrosTest, ConditionWordsFollowThePercentage)
{
    const ItemPtr sword = Make(ItemGroups::Weapons, Weapons::Longsword);
    struct Case
    {
        int32_t current;
        int32_t max;
        const char* word;
    };
    // The words cover percentages up to 100. A maximum of 0 allows no percentage and 120 of 100
    // lies above the last band, so both print a number instead of a word.
    const Case cases[] = {{45, 100, "used"},  {1, 100, "broken"},  {2, 100, "useless"},  {15, 100, "battered"},
                          {40, 100, "worn"},  {75, 100, "slightly used"}, {91, 100, "almost new"},
                          {100, 100, "new"},  {0, 0, "0"},          {120, 100, "120"}};
    for (const Case& c : cases)
    {
        sword->currentCondition = c.current;
        sword->maxCondition = c.max;
        EXPECT_EQ(Source(*sword).Condition(), c.word) << c.current << "/" << c.max;
    }
    // The item must hand out the same source object at each call, not a new one.
    EXPECT_EQ(sword->GetMacroDataSource(), sword->GetMacroDataSource());
}

TEST_F(ItemMacrosTest, WeightsWorthAndArmourPrintAsTheInformationTextsWant)
{
    const ItemPtr potion = Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle);
    potion->weightInKg = 0.25f;
    potion->stackCount = 4;
    // Weight is for the whole stack: 4 x 0.25 prints as "1" without decimals, and 3 x 0.25 as
    // "0.75".
    EXPECT_EQ(Source(*potion).Weight(), "1");
    potion->stackCount = 3;
    EXPECT_EQ(Source(*potion).Weight(), "0.75");
    potion->value = 12;
    // Worth counts the stack as well: 12 x 3 = 36.
    EXPECT_EQ(Source(*potion).Worth(), "36");

    const ItemPtr plate = ItemBuilder::CreateArmor(Genders::Male, Races::Vardan, Armor::Cuirass,
                                                   ArmorMaterialTypes::Iron, 1);
    const int32_t mod = plate->GetMaterialArmorValue();
    // The expected text is built from the item's own armour value, so what is tested is the sign:
    // a plus for positive values, none for zero, and the minus that a negative number brings
    // along.
    EXPECT_EQ(Source(*plate).ArmourMod(), mod > 0 ? "+" + std::to_string(mod) : std::to_string(mod));
    const ItemPtr gem = Make(ItemGroups::Gems, Gems::Amber);
    EXPECT_ANY_THROW(Source(*gem).Material()) << "not a weapon or armour: unanswered";
    // A gem without a soul still answers this macro, unlike the material above.
    EXPECT_EQ(Source(*gem).HeldSoul(), "nothing");
}

TEST_F(ItemMacrosTest, PotionsNameTheirPowersOrAdmitTheyAreUnknown)
{
    const ItemPtr recipe = Make(ItemGroups::MiscItems, MiscItems::Potion_recipe);
    EXPECT_EQ(Source(*recipe).Potion(), "unknown powers");
    const ItemPtr potion = Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle);
    // The bottle's text is "a potion of %po", and the inner macro falls back to the same words the
    // recipe gives alone.
    EXPECT_EQ(Source(*potion).Potion(), "a potion of unknown powers");
    EXPECT_ANY_THROW(Source(*Make(ItemGroups::Gems, Gems::Ruby)).Potion()) << "unanswered";
    EXPECT_TRUE(Source(*potion).PotionRecipeIngredients(TextFile::Formatting::NewLine).empty());
}

TEST_F(ItemMacrosTest, MagicPowersListEachClassicEnchantment)
{
    const ItemPtr ring = Make(ItemGroups::Jewellery, Jewellery::Ring);
    // Only four of the ten entries are filled; the rest must add no line to the output.
    std::vector<KorvanmereEnchantment> enchantments(10);
    enchantments[0] = {EnchantmentTypes::CastWhenStrikes, 999};
    enchantments[1] = {EnchantmentTypes::FeatherWeight, 0};
    enchantments[2] = {EnchantmentTypes::PotentVs, 3};
    enchantments[3] = {EnchantmentTypes::PotentVs, 9};
    ring->SetLegacyEnchantments(enchantments);
    EXPECT_EQ(Source(*ring).MagicPowers(TextFile::Formatting::NewLine).size(), 1u) << "not identified";
    EXPECT_EQ(Source(*ring).MagicPowers(TextFile::Formatting::NewLine)[0].text, "Its powers are hidden.");

    ring->IdentifyItem();
    // The capture has to exist before MagicPowers runs, or the warning about parameter 9 would be
    // missed.
    fixtures::LogCapture log;
    const MacroDataSource::Tokens tokens = Source(*ring).MagicPowers(TextFile::Formatting::NewLine);
    std::vector<std::string> lines;
    for (const TextFile::Token& token : tokens)
        if (token.formatting == TextFile::Formatting::Text)
            lines.push_back(token.text);
    // Lines keep the order of the enchantments. The unknown parameter 999 prints ERROR. Parameter
    // 9 is past the four group names, so its name stays empty, which leaves the trailing space,
    // and a warning is logged.
    EXPECT_EQ(lines, (std::vector<std::string>{"Strikes: ERROR", "Feather ", "Strong vs beasts", "Strong vs "}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "parameter 9"));
}

TEST_F(ItemMacrosTest, PaintingsDescribeThemselvesTheSameWayPerSeed)
{
    const auto painting = [](int32_t seed) {
        auto item = std::make_shared<KorvanmereCoreItem>(ItemGroups::Paintings, 0);
        // The seed travels in message, so it has to be set before InitPaintingInfo works out the
        // file and index from it.
        item->message = seed;
        item->InitPaintingInfo();
        return item;
    };
    const ItemPtr a = painting(4711);
    const ItemPtr b = painting(4711);
    EXPECT_EQ(a->GetPaintingFilename(), b->GetPaintingFilename());
    EXPECT_EQ(a->GetPaintingFileIdx(), b->GetPaintingFileIdx());
    EXPECT_LT(a->GetPaintingFileIdx(), 8u);
    ASSERT_EQ(a->GetPaintingFilename().size(), std::string("APAINT.CIF").size());
    EXPECT_GE(a->GetPaintingFilename()[0], 'A');
    EXPECT_LE(a->GetPaintingFilename()[0], 'W');
    EXPECT_EQ(a->GetPaintingFilename().substr(1), "PAINT.CIF");
    // No painting table here: every record reads as unused and the words fall back.
    EXPECT_EQ(Source(*a).PaintingSubject(), "%sub[idxError]");
    EXPECT_EQ(Source(*a).PaintingPrefix2(), "%pp2[idxError]");

    EXPECT_FALSE(Make(ItemGroups::Gems, Gems::Ruby)->InitPaintingInfo());
}

TEST_F(ItemMacrosTest, PaintingRecordPartsPickAmongTheUsedEntries)
{
    // 255 marks an unused entry, so with one other value in the range the pick is certain to be 7.
    std::vector<uint8_t> record(40, 255);
    record[0] = 7;
    EXPECT_EQ(KorvanmereCoreItem::GetPaintingRecordPart(record, 0, 9), 7);
    record[1] = 8;
    record[2] = 9;
    std::set<uint8_t> picked;
    // Picks are random, so the draw is repeated. If the three entries are equally likely, the
    // chance that sixty draws miss one of them is below one in a billion.
    for (int32_t i = 0; i < 60; ++i)
        picked.insert(KorvanmereCoreItem::GetPaintingRecordPart(record, 0, 9));
    EXPECT_EQ(picked, (std::set<uint8_t>{7, 8, 9}));
    // A record cut short reads its missing bytes as 255.
    EXPECT_EQ(KorvanmereCoreItem::GetPaintingRecordPart(std::vector<uint8_t>(12, 3), 30, 39), 255);
}

} // namespace
} // namespace km
