#include "rules/entity/KorvanmereStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace km {
namespace {

// The game's English texts hold every word the rules read: ten rating words
// per attribute, names in every name list, each single text, and the item
// name formats with their places.
TEST(RulesStringsAssetTest, TheEnglishTableHoldsTheRulesWords)
{
    std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Localization" / "en" /
                     "Internal_Strings.json");
    const nlohmann::json strings = nlohmann::json::parse(in);
    const auto lines = [&](const std::string& key) {
        const std::string text = strings.value(key, std::string());
        int32_t count = text.empty() ? 0 : 1;
        for (char c : text)
            count += c == '\n';
        return count;
    };
    for (const char* key : KorvanmereStats::StatsMacroDataSource::statRatingKeys)
        EXPECT_EQ(lines(key), 10) << key;
    for (const char* key : {"StoresA", "AlchemyStoresB", "ArmorStoresB", "BookStoresB", "ClothingStoresB",
                            "FurnitureStoresB", "GemStoresB", "GeneralStoresB", "LibraryStoresB", "PawnStoresB",
                            "WeaponStoresB", "TavernsA", "TavernsB"})
        EXPECT_GE(lines(key), 2) << key;
    for (const char* key : {"zizaru", "qasirin", "vardan", "darkElf", "highElf", "woodElf", "felkar", "sauren",
                            "houseForSale", "theBankOf", "palace", "korvanmere", "dererud", "sarnhold", "Lord",
                            "northern", "southern", "letterPrefix", "itemHasBroken", "itemHasBrokenPlural",
                            "potionRecipeFor", "potionRecipeWeight"})
        EXPECT_EQ(lines(key), 1) << key;
    // The item name formats place both of their parts, and a broken item's name.
    for (const char* key : {"ingredientFormatString", "longWeaponNameFormatString", "longArmorNameFormatString"})
    {
        const std::string format = strings.value(key, std::string());
        EXPECT_NE(format.find("{0}"), std::string::npos) << key;
        EXPECT_NE(format.find("{1}"), std::string::npos) << key;
    }
    for (const char* key : {"itemHasBroken", "itemHasBrokenPlural"})
        EXPECT_NE(strings.value(key, std::string()).find("%s"), std::string::npos) << key;
}

} // namespace
} // namespace km
