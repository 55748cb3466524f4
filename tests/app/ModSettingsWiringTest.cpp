/*
 * Follows the fair package's settings and item data from the mod into the game. Settings are read
 * through the typed getters and again from the JSON file written for the player, then presets, the
 * merged item template and the text asset seams are checked. The typed values are the defaults,
 * since the log reports that the settings were recreated.
 */
#include "GameSceneFixture.h"

#include "core/content/KorvanmereCore.h"
#include "magic/MagicServices.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettings.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemHelper.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace km {
namespace {

namespace fs = std::filesystem;

// The demo's classic save, started as `make play` starts it, with The
// Lantern Fair's built package.
class ModSettingsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Set in the constructor, so the start method is known before the test body calls Arrive.
    ModSettingsWiringTest() { CommandLine::Current().startMethod = "classic:0"; }
};

TEST_F(ModSettingsWiringTest, TheFairsSettingsPresetsAndItemPriceReachTheGame)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    Mod* fair = ModManager::Instance()->GetMod("The Lantern Fair");
    // The mod must be found before its settings are asked for, as the pointer is dereferenced from
    // here on.
    ASSERT_TRUE(fair);
    ASSERT_TRUE(fair->HasSettings());

    const ModSettings settings = fair->GetSettings();
    EXPECT_TRUE(settings.GetBool("Fair", "LanternsLit"));
    EXPECT_EQ(settings.GetColor("Fair", "LanternColor"), Color32(255, 176, 64, 255));
    EXPECT_EQ(settings.GetInt("Fair", "Stalls"), 6);
    EXPECT_EQ(settings.GetInt("Fair", "Music"), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat("Advanced", "Brightness"), 0.8f);
    EXPECT_EQ(settings.GetTupleInt("Advanced", "GatesOpen"), IntPair(8, 20));
    EXPECT_EQ(settings.GetTupleFloat("Advanced", "LanternScale"), FloatPair(1.0f, 1.5f));
    EXPECT_EQ(settings.GetString("Advanced", "Greeting"), "Welcome to the Lantern Fair!");

    const fs::path file = Paths::PersistentDataPath() / "Mods" / "GameData" / "korvanmere.lantern-fair" /
                          "modsettings.json";
    std::ifstream in(file, std::ios::binary);
    // The whole file is read into a string before parsing; malformed JSON makes parse throw and so
    // fails the test.
    const auto written = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(written["SettingsVersion"], "1");
    // Four values per section match the four keys read from each section above.
    EXPECT_EQ(written["Values"]["Fair"].size(), 4u);
    EXPECT_EQ(written["Values"]["Advanced"].size(), 4u);
    // The colour is stored as hex digits in red, green, blue, alpha order: 255, 176, 64, 255
    // become FF, B0, 40, FF.
    EXPECT_EQ(written["Values"]["Fair"]["LanternColor"], "FFB040FF");
    EXPECT_TRUE(log.Contains("Settings for The Lantern Fair are missing or incompatible with current version. New "
                             "settings have been recreated with default values"));

    ModSettingsData data = ModSettingsData::Make(*fair);
    // Presets are loaded by a separate call, which has to come before the list is read.
    data.LoadPresets();
    std::vector<std::string> titles;
    for (const Preset& preset : data.Presets())
        titles.push_back(preset.Title);
    // Comparing whole vectors checks the order of the presets as well as their titles.
    EXPECT_EQ(titles, (std::vector<std::string>{"Quiet evening", "Festival night", "Midsummer"}));

    // The catalogue merged the fair's price of the lantern over the built template.
    const ItemTemplate& lantern = KorvanmereCore::ItemHelper().GetItemTemplate(248);
    EXPECT_EQ(lantern.name, "Lantern");
    EXPECT_EQ(lantern.basePrice, 25);
    // The price is what the fair changes; the weight, rarity and texture checks show that the rest
    // of the template is still filled in after the merge.
    EXPECT_FLOAT_EQ(lantern.baseWeight, 1.5f);
    EXPECT_EQ(lantern.rarity, 12);
    EXPECT_EQ(lantern.worldTextureArchive, 210);
    EXPECT_TRUE(lantern.isNotRepairable);
    // Exactly one such line is expected, so merging the same package twice would fail here even if
    // the price came out right.
    EXPECT_EQ(log.Count("TextAssetReader: 1 entry of ItemTemplates.json merged from The Lantern Fair"), 1);

    // The spell records and the text library reach the fair's assets too.
    ASSERT_TRUE(MagicServices::FindModTextAssets);
    const auto templates = MagicServices::FindModTextAssets("ItemTemplates.json");
    // The size check is fatal because the next line indexes the first element.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].modTitle, "The Lantern Fair");
    EXPECT_TRUE(MagicServices::FindModTextAssets("SpellRecords.json").empty());
    ASSERT_TRUE(TextServices::TryGetModTextAsset);
    EXPECT_NE(TextServices::TryGetModTextAsset("textdatabase.txt")->find("Settings.Fair.Name"), std::string::npos);
    // An unknown asset name gives an empty optional, distinct from an asset whose text is empty.
    EXPECT_EQ(TextServices::TryGetModTextAsset("nothing.txt"), std::nullopt);
    EXPECT_TRUE(RulesServices::MergeItemTemplates);
}

} // namespace
} // namespace km
