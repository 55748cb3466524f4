/*
 * Starts the game on the demo data and checks that the text macros and the book services answer
 * from it. The first test waits for the town's building directory, compares expanded macros with
 * fixed or localized strings, then replaces hooks in TextServices to change what the macros see.
 * The second opens the same book through LocalizedBook, through BookFile and through the
 * RulesServices hook and compares the results. The macros read static services and singletons, so
 * the tests expand them only once the game runs.
 */
#include "GameSceneFixture.h"

#include "classic_data/text/BookFile.h"
#include "rules/RulesServices.h"
#include "scene/towns/BuildingNames.h"
#include "text/LocalizedBook.h"
#include "text/TextManager.h"
#include "text/TextServices.h"
#include "text/macros/MacroHelper.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace km {
namespace {

// The macros of the game's texts on the demo world, with the stand-in
// player "Aldric Vane" at Harrowgate at the new-game time.
class TextMacrosWiringTest : public fixtures::GameSceneFixture
{
protected:
    static std::string Expand(const std::string& text)
    {
        // ExpandMacros rewrites the tokens in place, which is why the result is read back from
        // this one-element vector.
        std::vector<TextFile::Token> tokens = {TextFile::Token(TextFile::Formatting::Text, text, 0, 0)};
        MacroHelper::ExpandMacros(tokens, nullptr);
        return tokens.front().text;
    }

    static std::string Localized(const std::string& key)
    {
        // Looking the key up keeps an expectation in step with the text table instead of fixing
        // its wording here.
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }

    // Runs frames until the player stands in Harrowgate's rectangle.
    bool StartInHarrowgate()
    {
        // A failed start ends here. After it the streaming world still needs frames to publish its
        // directory, and only then is the GPS asked for a location.
        if (!StartGame(5))
            return false;
        fixtures::RunFramesUntil([] { return StreamingWorldServices::CurrentBuildingDirectory() != nullptr; },
                                 FrameTime);
        return GameManager::Instance()->PlayerGPS()->HasCurrentLocation();
    }
};

TEST_F(TextMacrosWiringTest, TheDemoWorldAnswersThePlaceTimeAndPlayerMacros)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    // The whole line is compared, so a macro symbol or handler added or removed changes these
    // counts and this text with them.
    EXPECT_TRUE(log.Contains(LogType::Log, "MacroHelper knows 209 macro symbols; 20 of them have no handler."));
    ASSERT_TRUE(StartInHarrowgate());
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // The reputation rows further down write to index 17, so they rest on this region.
    ASSERT_EQ(gps->CurrentRegionIndex(), 17);

    const struct
    {
        const char* symbol;
        // An owning string, because Localized returns a temporary that a pointer would outlive.
        std::string value;
    } cases[] = {
        {"%cn", "Harrowgate"},
        {"%crn", "Korvanmere"},
        {"%cn2", Localized("korvanmere")},
        {"%ct", Localized("city")},
        {"%tim", "13:30"},
        {"%day", "4"},
        {"%mon", "1"},
        {"%year", "405"},
        // The new character, a man of one name.
        {"%pcn", "Nameless"},
        {"%pcf", "Nameless"},
        {"%pcl", "Nameless"},
        {"%pg", Localized("pronounHe")},
        {"%lev", "Nameless"},
        {"%cbd", "[invalid]"},
        {"%hol", "%hol[unhandled]"},
        // The province's ruler, from the player's faction table.
        {"%rt", Localized("King")},
    };
    // The time is compared to the minute, so the frames run before this loop must not carry the
    // clock past 13:30. "%cbd" is "[invalid]" while no building is entered, and "%hol" keeps its
    // symbol with "[unhandled]" added.
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.symbol), c.value) << c.symbol;

    // A tavern of the town, by the name the town's directory gives it.
    const auto* directory = dynamic_cast<const BuildingDirectory*>(StreamingWorldServices::CurrentBuildingDirectory());
    // The cast gives null both for a missing directory and for one of another type, so this covers
    // the two cases.
    ASSERT_NE(directory, nullptr);
    // The test does not fix which tavern "%nt" picks; it collects all their names and asks for
    // membership.
    std::set<std::string> taverns;
    for (const BuildingSummary& tavern : directory->GetBuildingsOfType(KMLocation::BuildingTypes::Tavern))
    {
        DiscoveredBuilding building;
        ASSERT_TRUE(gps->GetAnyBuilding(tavern.buildingKey, building));
        taverns.insert(building.displayName);
    }
    ASSERT_FALSE(taverns.empty());
    EXPECT_TRUE(taverns.contains(Expand("%nt"))) << Expand("%nt");

    // Inside the tavern the building's own name.
    const BuildingSummary tavern = directory->GetBuildingsOfType(KMLocation::BuildingTypes::Tavern).front();
    TextServices::GetEnteredBuilding = [&]() -> std::optional<IBuildingDirectory::Building> {
        return IBuildingDirectory::Building{static_cast<uint16_t>(tavern.NameSeed), tavern.BuildingType,
                                            tavern.FactionId, tavern.Quality};
    };
    // The expected name is built from the same seed, type and faction that the hook above hands
    // out.
    EXPECT_EQ(Expand("%cbd"), BuildingNames::GetName(tavern.NameSeed, tavern.BuildingType, tavern.FactionId,
                                                     "Harrowgate", "Korvanmere"));
    // Rules out that both sides agreed only on the failure text.
    EXPECT_NE(Expand("%cbd"), "[invalid]");

    // The legal reputation of the region as a word.
    const struct
    {
        // The values sit on the edges of the bands: 80 is still "esteemed" and 81 is "revered"; 1
        // to 10 is "dependable" and -1 to -10 "undependable", with 0 having a word of its own.
        int16_t reputation;
        const char* key;
    } reputations[] = {
        {81, "revered"},       {80, "esteemed"},      {61, "esteemed"},   {60, "honored"},
        {11, "respected"},     {10, "dependable"},    {1, "dependable"},  {0, "aCommonCitizen"},
        {-1, "undependable"},  {-10, "undependable"}, {-11, "aScoundrel"}, {-21, "aCriminal"},
        {-41, "aVillain"},     {-61, "pondScum"},     {-80, "pondScum"},  {-81, "hated"},
    };
    for (const auto& r : reputations)
    {
        TextServices::GetPlayerRecords = [&] {
            TextServices::PlayerRecords records;
            // The other regions stay at 0, so a macro reading the wrong one would answer
            // "aCommonCitizen" and fail each row but that of 0.
            records.regionLegalReputation.assign(62, 0);
            records.regionLegalReputation[17] = r.reputation;
            return std::optional(records);
        };
        EXPECT_EQ(Expand("%ltn"), Localized(r.key)) << r.reputation;
    }

    // In the barrow the location type's own name.
    gps->UpdateWorldInfo(210, 170);
    ASSERT_TRUE(gps->HasCurrentLocation());
    // The same macro gave the localized "city" in Harrowgate; here the type's plain name comes
    // through.
    EXPECT_EQ(Expand("%ct"), "DungeonRuin");
}

TEST_F(TextMacrosWiringTest, TheItemRulesOpenTheDemoBookInItsMarkupForm)
{
    ASSERT_TRUE(StartGame(1));
    LocalizedBook book;
    ASSERT_TRUE(book.OpenBookFile("BOK00001.TXT"));
    BookFile classic;
    ASSERT_TRUE(classic.OpenBook(KorvanmereCore::Instance()->Vessa2Path(), "BOK00001.TXT", FileUsage::UseMemory, true));
    EXPECT_EQ(book.Title, classic.Title());
    // Title and price are compared with the classic reader, the author with a fixed string.
    EXPECT_EQ(book.Author, "A Travelling Scribe");
    EXPECT_EQ(book.Price, classic.Price());
    // Pages follow one another; each begins centred.
    EXPECT_EQ(book.Content, "[/center]A Short Guide\n\nThe roads are long and the\ninns are few. Carry bread."
                            "[/center]Of the towns\n\nEvery town has a smith, a\ntemple and a tavern. Be kind\n"
                            "to all three.");

    // The hook is checked to be set before it is called.
    ASSERT_TRUE(RulesServices::OpenLocalizedBook);
    const std::optional<RulesServices::LocalizedBookInfo> info = RulesServices::OpenLocalizedBook("BOK00001.TXT");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Title, classic.Title());
    EXPECT_FALSE(RulesServices::LocalizedBookExists("BOK00001.TXT")) << "the demo has no localized books";
    EXPECT_TRUE(TextServices::GetBookFileName);
    EXPECT_EQ(TextServices::GetBookFileName(1), std::optional<std::string>("BOK00001.TXT"));
}

} // namespace
} // namespace km
