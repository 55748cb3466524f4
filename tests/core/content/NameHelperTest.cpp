/*
 * Checks that NameHelper turns banks of name parts into names. Banks come as JSON text from a
 * loose file or a registered resource and are read when a NameHelper is constructed, so a test's
 * own text must be in place before that. Seeding KMRandom fixes the draws, and a draw modulo the
 * number of parts picks a part, which lets the expected names be worked out by hand.
 */
#include "core/content/ContentRootFixture.h"
#include "core/content/NameHelper.h"
#include "utility/KMRandom.h"
#include "engine/Random.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Bank = NameHelper::BankTypes;

constexpr const char* loadFailed =
    "Could not load or deserialize NameGen.txt database from StreamingAssets/Text or internal Resources. "
    "Check file exists and is in correct format.";

// Name banks text with one bank per entry, each a list of sets of parts.
std::string BanksText(const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& banks)
{
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [name, sets] : banks)
    {
        nlohmann::ordered_json bank;
        bank["setCount"] = sets.size();
        bank["sets"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < sets.size(); ++i)
            bank["sets"].push_back({{"setIndex", i}, {"parts", sets[i]}});
        root[name] = bank;
    }
    return root.dump();
}

// Sets 0 and 1 make a male first name, 2 and 3 a female one, 4 and 5 the surname.
const std::vector<std::vector<std::string>> sixSets = {
    {"Ka", "Lo", "Mi"}, {"ra", "ro", "ru", "ri", "re"}, {"Sa", "Te"}, {"la", "na"},
    {"Dun", "Fal", "Gor"}, {"wick", "mere", "hold", "vale", "ford"}};

class NameHelperTest : public fixtures::ContentRootFixture
{
protected:
    static void UseBanks(const std::string& text) { Resources::RegisterText("NameGen", text); }
};

TEST_F(NameHelperTest, SameSeedGivesTheSameNameFromFourDraws)
{
    UseBanks(BanksText({{"Zizaru", sixSets}}));
    NameHelper names;
    ASSERT_TRUE(names.HasBanks());

    // srand(1) draws 16838, 5758, 10113, 17515: parts 2, 3, 0 and 0.
    KMRandom::srand(1);
    // 16838 % 3 = 2 gives Mi, 5758 % 5 = 3 gives ri, 10113 % 3 = 0 gives Dun and 17515 % 5 = 0
    // gives wick.
    EXPECT_EQ(names.FullName(Bank::Zizaru, Genders::Male), "Miri Dunwick");
    const uint32_t after = KMRandom::Seed();
    KMRandom::srand(1);
    // Replays four bare draws from the same seed. Equal end states show that the name used four
    // draws; one more would shift whatever is drawn next.
    for (int i = 0; i < 4; ++i)
        KMRandom::rand();
    EXPECT_EQ(KMRandom::Seed(), after);

    KMRandom::srand(1);
    EXPECT_EQ(names.FullName(Bank::Zizaru, Genders::Male), "Miri Dunwick");
    KMRandom::srand(1);
    EXPECT_EQ(names.FirstName(Bank::Zizaru, Genders::Female), "Sala");
}

TEST_F(NameHelperTest, QasirinNamesHaveNoSurname)
{
    UseBanks(BanksText({{"Qasirin", {{"A", "B", "C"}, {"d", "e"}, {"f", "g", "h"}, {"ir"}, {"ette", "ine"}}}}));
    NameHelper names;
    // Female: three parts and a female ending (draws 16838, 5758, 10113, 17515).
    KMRandom::srand(1);
    // 16838 % 3 = 2 gives C, 5758 % 2 = 0 gives d, 10113 % 3 = 0 gives f, and 17515 % 2 = 1 gives
    // the ending ine from set 4.
    EXPECT_EQ(names.FullName(Bank::Qasirin, Genders::Female), "Cdfine");
    // Male: 17515 % 100 = 15 is not above 74, so the male ending follows.
    KMRandom::srand(1);
    // Set 3 holds the male ending; as it has a single part, whichever draw picks from it gives ir.
    EXPECT_EQ(names.FullName(Bank::Qasirin, Genders::Male), "Cdfir");
    EXPECT_EQ(names.Surname(Bank::Qasirin), "");
}

TEST_F(NameHelperTest, VardanSurnameEndsWithTheLocalizedSuffix)
{
    UseBanks(BanksText({{"Vardan", {{"Har", "Bel"}, {"ald", "orn"}, {"Ys", "Ka"}, {"ra", "la"}}}}));
    ContentServices::GetLocalizedText = [](std::string_view key) {
        // Any other key yields a question mark, so asking for a wrong one fails the check below.
        return key == "vardanSurnameImmutableSuffix" ? std::string("sson") : std::string("?");
    };
    NameHelper names;
    for (uint32_t seed = 0; seed < 20; ++seed)
    {
        KMRandom::srand(seed);
        const std::string surname = names.Surname(Bank::Vardan);
        // Guards the unsigned subtraction below: with a shorter name, size() - 4 would wrap round
        // and substr would throw.
        ASSERT_GE(surname.size(), 4u);
        EXPECT_EQ(surname.substr(surname.size() - 4), "sson");
    }
}

TEST_F(NameHelperTest, WithoutBanksEveryNameIsEmpty)
{
    struct Case
    {
        const char* what;
        const char* text; // nullptr: no resource at all
        // Whether loading must log loadFailed. The JSON value null parses without an error but
        // gives no banks, so it is the silent case.
        bool logged;
    };
    const Case cases[] = {
        {"missing resource", nullptr, true},
        {"broken JSON", "{\"Zizaru\": ", true},
        {"unknown bank type", "{\"Goblin\": {\"setCount\": 0, \"sets\": []}}", true},
        {"parts that are not text", "{\"Zizaru\": {\"setCount\": 1, \"sets\": [{\"setIndex\": 0, \"parts\": [1]}]}}",
         true},
        {"a list instead of a dictionary", "[1, 2]", true},
        {"null", "null", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Also takes away the built-in banks; otherwise the missing-resource case would still find
        // them.
        Resources::Reset();
        if (c.text)
            UseBanks(c.text);
        fixtures::LogCapture log;
        NameHelper names;
        EXPECT_FALSE(names.HasBanks());
        EXPECT_EQ(log.Contains(loadFailed), c.logged);
        // With no banks at all the lookups return an empty string; they throw only when banks are
        // loaded but the needed one is missing or has an empty set.
        EXPECT_EQ(names.FullName(Bank::Zizaru, Genders::Male), "");
        EXPECT_EQ(names.FirstName(Bank::Qasirin, Genders::Female), "");
        EXPECT_EQ(names.Surname(Bank::Imperial), "");
        EXPECT_EQ(names.MonsterName(Genders::Male), "");
    }
}

TEST_F(NameHelperTest, LooseFileInTheTextFolderWins)
{
    UseBanks(BanksText({{"Zizaru", sixSets}}));
    // Six sets of one part each: any draw gives X, so two first-name parts and two surname parts
    // make XX XX. The registered banks could not produce that.
    std::vector<std::vector<std::string>> loose(6, std::vector<std::string>{"X"});
    WriteFile(Assets() / "Text" / "NameGen.txt", BanksText({{"Zizaru", loose}}));
    NameHelper names;
    EXPECT_EQ(names.FullName(Bank::Zizaru, Genders::Male), "XX XX");
}

TEST_F(NameHelperTest, MissingBankOrEmptySetFailsTheLookupWithoutACrash)
{
    std::vector<std::vector<std::string>> emptySurnames = sixSets;
    // Set 5 is the second half of the surname. Surname then fails with out_of_range, while
    // FirstName uses sets 0 and 1 and still works.
    emptySurnames[5].clear();
    UseBanks(BanksText({{"Zizaru", sixSets}, {"Felkar", emptySurnames}, {"Monster1", {{"Gr"}}}}));
    NameHelper names;
    EXPECT_THROW(names.FullName(Bank::Imperial, Genders::Male), std::out_of_range);
    EXPECT_THROW(names.Surname(Bank::Felkar), std::out_of_range);
    EXPECT_NO_THROW(names.FirstName(Bank::Felkar, Genders::Male));
    // A monster type has no first name or surname of its own.
    EXPECT_EQ(names.FirstName(Bank::Monster1, Genders::Male), "");
    EXPECT_EQ(names.Surname(Bank::Monster1), "");
}

TEST_F(NameHelperTest, MonsterNamesComeFromTheThreeMonsterBanksByTheGeneralGenerator)
{
    // The marks -m and +f show in the result whether the middle part or the female ending was
    // used. The last set of Monster3 is a title, placed in front with a space.
    UseBanks(BanksText({
        {"Monster1", {{"A"}, {"-m"}, {"a"}, {"+f"}}},
        {"Monster2", {{"B"}, {"-m"}, {"b"}}},
        {"Monster3", {{"C"}, {"c"}, {"c"}, {"Lord"}}},
    }));
    NameHelper names;
    std::set<std::string> seen;
    Random::InitState(7);
    for (uint32_t seed = 0; seed < 300; ++seed)
    {
        KMRandom::srand(seed);
        seen.insert(names.MonsterName(Genders::Female));
        KMRandom::srand(seed);
        seen.insert(names.MonsterName(Genders::Male));
    }
    // Monster1 and Monster2 with and without the middle part, the female
    // ending only where the bank has one, and Monster3 with and without a
    // title for males; never a title for females.
    const std::set<std::string> expected = {"Aa", "A-ma", "Aa+f", "A-ma+f", "Bb", "B-mb", "Ccc", "Lord Ccc"};
    // Equality works both ways: the 300 seeds must produce all eight forms and no ninth.
    EXPECT_EQ(seen, expected);
}

TEST_F(NameHelperTest, BuiltInBanksServeEveryPeopleAndGender)
{
    // The app's own banks, as shipped.
    NameHelper names;
    ASSERT_TRUE(names.HasBanks());
    ASSERT_EQ(names.Banks()->size(), static_cast<size_t>(NameHelper::BankTypeCount));
    // Relies on the people's banks filling the values from 0 to Imperial; the monster banks are
    // covered by MonsterName below.
    for (int32_t type = 0; type <= static_cast<int32_t>(Bank::Imperial); ++type)
    {
        SCOPED_TRACE(NameHelper::BankTypeName(static_cast<Bank>(type)));
        for (uint32_t seed = 0; seed < 50; ++seed)
            for (Genders gender : {Genders::Male, Genders::Female})
            {
                KMRandom::srand(seed);
                const std::string name = names.FullName(static_cast<Bank>(type), gender);
                ASSERT_FALSE(name.empty());
                const bool hasSurname = static_cast<Bank>(type) != Bank::Qasirin;
                EXPECT_EQ(name.find(' ') != std::string::npos, hasSurname) << name;
            }
    }
    for (uint32_t seed = 0; seed < 50; ++seed)
        for (Genders gender : {Genders::Male, Genders::Female})
        {
            KMRandom::srand(seed);
            EXPECT_FALSE(names.MonsterName(gender).empty());
        }
}

} // namespace
} // namespace km
