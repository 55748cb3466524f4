#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace km {
namespace {

// The starting-spell table that ships with the app: one entry per classic
// class 0 to 6, in order, each naming spells of the demo spell table (ids 0 to 9).
TEST(StartingSpellsAsset, OneEntryPerClassicClassWithKnownSpells)
{
    std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "StartingSpells.json");
    ASSERT_TRUE(in);
    const nlohmann::json table = nlohmann::json::parse(in);
    ASSERT_TRUE(table.is_array());
    ASSERT_EQ(table.size(), 7u);
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& entry = table[i];
        EXPECT_EQ(entry.at("CareerIndex").get<int>(), static_cast<int>(i));
        EXPECT_FALSE(entry.at("CareerName").get<std::string>().empty());
        ASSERT_FALSE(entry.at("SpellsList").empty());
        for (const auto& spell : entry.at("SpellsList"))
        {
            EXPECT_GE(spell.at("SpellID").get<int>(), 0);
            EXPECT_LE(spell.at("SpellID").get<int>(), 9);
            EXPECT_FALSE(spell.at("SpellName").get<std::string>().empty());
        }
    }
}

} // namespace
} // namespace km
