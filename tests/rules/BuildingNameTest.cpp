/*
 * Checks how a building gets its name from a seed, its type and the town it stands in. WriteNames
 * puts the word lists and fixed texts into the English tables, and Name then calls the rule with a
 * fixed region. Shops and taverns join a prefix and a suffix drawn by the classic generator, while
 * banks, palaces and houses for sale use set texts. The tables have to be written before a name is
 * asked for, and the expected names depend on the order and number of the draws.
 */
#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "fixtures/LogCapture.h"
#include "rules/RulesFixture.h"
#include "text/KorvanmereStringTableImporter.h"
#include "text/macros/MacroHelper.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Types = KMLocation::BuildingTypes;

class BuildingNameTest : public fixtures::RulesFixture
{
protected:
    // The name lists and texts every test starts from, with some replaced.
    void WriteNames(const std::map<std::string, std::string>& changes = {})
    {
        std::map<std::string, std::string> strings = {
            {"StoresA", "Amber\nBirch\nOld %cn"},
            {"GeneralStoresB", "Goods\nWares\nStall\nMarket\nDepot"},
            {"AlchemyStoresB", "Remedies"},
            {"ArmorStoresB", "Armour"},
            {"BookStoresB", "%cn Books"},
            {"ClothingStoresB", "Cloth"},
            {"FurnitureStoresB", "Chairs"},
            {"GemStoresB", "Gems"},
            {"LibraryStoresB", "Scrolls"},
            {"PawnStoresB", "Pledges"},
            {"WeaponStoresB", "Blades"},
            {"TavernsA", "The Red\nThe Old"},
            {"TavernsB", "Goat\nKettle\nAnchor\nStag"},
            {"houseForSale", "A House to Buy"},
            {"theBankOf", "The Bank of"},
            {"palace", "Great Hall"},
            {"korvanmere", "Vaelholm"},
            {"dererud", "Dunmere"},
            {"sarnhold", "Sarn"},
            {"Lord", "Regent"},
        };
        // The text "<missing>" takes a key out of the table altogether, while an empty text keeps
        // the key with an empty list. The rule treats the two cases differently: a missing list
        // throws and an empty one only warns.
        for (const auto& [key, text] : changes)
            if (text == "<missing>")
                strings.erase(key);
            else
                strings[key] = text;
        WriteEnglish(strings);
        // Record 475 should come out as "Castle Vael", so the leading token and the closing dots
        // have to be dropped. Record 477 holds nothing but the token, and 476 is left out on
        // purpose.
        WriteStringTable("en", "Internal_RSC",
                         {{KorvanmereStringTableImporter::MakeTextRSCKey(475), "[/center]Castle Vael..."},
                          {KorvanmereStringTableImporter::MakeTextRSCKey(477), "[/center]"}});
    }

    static std::string Name(int32_t seed, Types type, const std::string& location = "Millbrook")
    {
        return FormulaHelper::GenerateBuildingName(seed, type, 0, location, "Westmarch");
    }
};

TEST_F(BuildingNameTest, NamesComeFromTheSeedWithTheSuffixDrawnBeforeThePrefix)
{
    WriteNames();
    // The classic generator's first draws: seed 0 gives 0, 21468; seed 1
    // 16838, 5758; seed 7 19564, 9806; seed 100 12662, 23392; seed 101
    // 29501, 7683. The first picks the suffix, the second the prefix.
    struct Case
    {
        int32_t seed;
        Types type;
        const char* name;
    };
    // Each draw is taken modulo the length of its list. Seed 100 gives 12662 % 5 = 2, Stall, and
    // 23392 % 3 = 1, Birch. Taverns have four suffixes and two prefixes, so seed 101 gives 29501 %
    // 4 = 1, Kettle, and 7683 % 2 = 1, The Old. Changing the length of a list therefore changes
    // the names that existing seeds give.
    const std::vector<Case> cases = {
        {0, Types::GeneralStore, "Amber Goods"},
        {1, Types::GeneralStore, "Birch Market"},
        {100, Types::GeneralStore, "Birch Stall"},
        {7, Types::GeneralStore, "Old Millbrook Depot"},
        {7, Types::Alchemist, "Old Millbrook Remedies"},
        {0, Types::Armorer, "Amber Armour"},
        {0, Types::ClothingStore, "Amber Cloth"},
        {0, Types::FurnitureStore, "Amber Chairs"},
        {0, Types::GemStore, "Amber Gems"},
        {0, Types::Library, "Amber Scrolls"},
        {0, Types::PawnShop, "Amber Pledges"},
        {0, Types::WeaponSmith, "Amber Blades"},
        // "%cn" is the town's name in the prefix only.
        {7, Types::Bookseller, "Old Millbrook %cn Books"},
        {7, Types::Tavern, "The Red Goat"},
        {1, Types::Tavern, "The Red Anchor"},
        {101, Types::Tavern, "The Old Kettle"},
        {5, Types::Bank, "The Bank of Westmarch"},
        {5, Types::HouseForSale, "A House to Buy"},
        {5, Types::Palace, "Great Hall"},
        // No faction is known yet: an empty prefix and suffix.
        {5, Types::GuildHall, " "},
        {5, Types::Temple, " "},
        {5, Types::House1, ""},
        {5, Types::Town4, ""},
        {5, Types::Ship, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(c.seed, c.type), c.name) << c.seed << " " << static_cast<int32_t>(c.type);

    // The same seed gives the same name, whatever was drawn in between.
    EXPECT_EQ(Name(100, Types::GeneralStore), "Birch Stall");
}

TEST_F(BuildingNameTest, TheThreeCitiesPalacesAreNamedByTheirTextRecords)
{
    WriteNames();
    // The town is matched against the names in the English table, here the text under
    // "korvanmere". The match heeds case, so "vaelholm" further down is an ordinary town and gets
    // the general palace text.
    EXPECT_EQ(Name(5, Types::Palace, "Vaelholm"), "Castle Vael");
    // Record 476 is missing and record 477 holds no text.
    EXPECT_EQ(Name(5, Types::Palace, "Dunmere"), "");
    EXPECT_EQ(Name(5, Types::Palace, "Sarn"), "");
    EXPECT_EQ(Name(5, Types::Palace, "vaelholm"), "Great Hall");
}

TEST_F(BuildingNameTest, AFirstNameDrawsOnceMoreAndTheRegentIsTheProvincesRuler)
{
    // With one entry in each list the parts are fixed whatever is drawn, yet the draws still move
    // the generator on, and that decides the first name.
    WriteNames({{"StoresA", "%ef's %rt's"}, {"GeneralStoresB", "Goods"}, {"Queen", "Queen"}});
    // Replays the rule's draws by hand to learn which first name it will reach. Three numbers have
    // to go before the name is taken; one more or one less would start the name from another state
    // and the expected text would differ.
    KMRandom::srand(42);
    KMRandom::rand(); // the suffix
    KMRandom::rand(); // the prefix
    KMRandom::rand(); // drawn and discarded
    // Outside the world the region's name bank is the first.
    const std::string first =
        KorvanmereCore::Instance()->NameHelper().FirstName(NameHelper::BankTypes::Zizaru, Genders::Male);
    ASSERT_FALSE(first.empty());
    // Without a province the regent is the lord.
    EXPECT_EQ(Name(42, Types::GeneralStore), first + "'s Regent's Goods");

    // A province ruled by a queen (ruler 2), as the text macros name her.
    StreamingWorldServices::FindFactions = [](int32_t type, int32_t, int32_t, int32_t) {
        std::vector<FactionFile::FactionData> found;
        // Only a search for a province finds anything, so the ruler can come from no other kind of
        // faction.
        if (type == static_cast<int32_t>(FactionFile::FactionTypes::Province))
            found.push_back({.id = 200, .type = type, .ruler = 2});
        return found;
    };
    EXPECT_EQ(MacroHelper::RegentTitle(nullptr), "Queen");
    EXPECT_EQ(Name(42, Types::GeneralStore), first + "'s Queen's Goods");
    // The hook is a static member and outlives this test, so it is cleared before the next one can
    // see a queen.
    StreamingWorldServices::FindFactions = nullptr;
}

TEST_F(BuildingNameTest, AnEmptyListGivesAnEmptyPartAndOneWarning)
{
    WriteNames({{"TavernsB", ""}});
    fixtures::LogCapture log;
    // The space that joins the two parts stays even when the suffix is empty, as the trailing
    // blank shows.
    EXPECT_EQ(Name(7, Types::Tavern), "The Red ");
    EXPECT_EQ(Name(101, Types::Tavern), "The Old ");
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const auto& entry) { return entry.type == LogType::Warning; }),
              1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"TavernsB\" is empty"));
}

TEST_F(BuildingNameTest, AMissingListThrowsForEveryType)
{
    WriteNames({{"StoresA", "<missing>"}});
    // Neither a bank nor an ordinary house takes a word from "StoresA", and both still throw. The
    // list is thus read before the type decides whether it is needed.
    EXPECT_THROW(Name(5, Types::Bank), std::runtime_error);
    EXPECT_THROW(Name(5, Types::House1), std::runtime_error);
}

TEST_F(BuildingNameTest, AModsGeneratorReplacesTheRule)
{
    WriteNames();
    FormulaHelper::RegisterOverride(
        MakeMod("Signs", 1), "GenerateBuildingName",
        [](int32_t seed, Types, int32_t, const std::string& location, const std::string&) {
            // Builds the name from the seed and the town alone, so the result shows that both
            // reach the replacement in their places.
            return location + " #" + std::to_string(seed);
        });
    EXPECT_EQ(Name(3, Types::Tavern), "Millbrook #3");
}

} // namespace
} // namespace km
