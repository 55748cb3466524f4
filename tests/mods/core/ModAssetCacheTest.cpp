/*
 * Exercises the per-mod asset cache and the text lookup on small packages written by each test.
 * GetAsset loads an asset on first use and then hands out the same object, unless a clone is asked
 * for. The tests follow an entry through its life: keyed by normalized name, stamped with a time,
 * pruned by age, or dropped because its object was destroyed. The last test checks which text wins
 * when several files translate the same key. Packages are written before MakeManager, which loads
 * them.
 */
#include "ModFixture.h"

#include "engine/Paths.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "mods/core/TextAsset.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

class ModAssetCacheTest : public fixtures::ModFixture
{
protected:
    static std::string Png()
    {
        // Four pixels of one colour for a 2 x 2 image, so a pixel read anywhere in the decoded
        // texture has a known value.
        const std::vector<Color32> pixels(4, Color32(10, 20, 30, 255));
        const std::vector<uint8_t> bytes = Image::EncodePng(2, 2, pixels);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ModAssetCacheTest, TheCacheKeysByNormalNameAndKeepsOneObject)
{
    WriteMod("A", Manifest("Alpha"), {{"Books/Books.TXT", "pages"}, {"Textures/sky.png", Png()}});
    ModManager& manager = MakeManager();
    Mod& mod = *manager.GetMod("Alpha");
    // The folder given here does not exist in the package; just the file name counts, in any case,
    // so both requests reach Books/Books.TXT.
    const auto first = mod.GetAsset<TextAsset>("Some/Where/Books.TXT");
    const auto second = mod.GetAsset<TextAsset>("books.txt");
    ASSERT_TRUE(first);
    // Compares pointers, not contents: the second request must return the cached object itself.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(mod.IsAssetLoaded("BOOKS.txt"));

    // Cached under another type: none, with the warning, and the entry stays.
    EXPECT_EQ(mod.GetAsset<Texture2D>("books.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to load asset: books.txt"));
    EXPECT_TRUE(mod.IsAssetLoaded("books.txt"));
    EXPECT_EQ(mod.GetAsset<TextAsset>(""), nullptr);

    // Clones are copies; the cache keeps the one it loaded.
    const auto copyA = mod.GetAsset<Texture2D>("sky", true);
    const auto copyB = mod.GetAsset<Texture2D>("sky", true);
    const auto cached = mod.GetAsset<Texture2D>("sky");
    ASSERT_TRUE(copyA && copyB && cached);
    EXPECT_NE(copyA, copyB);
    EXPECT_NE(copyA, cached);
    // The two clones made before must not have taken the cached object's place.
    EXPECT_EQ(cached, mod.GetAsset<Texture2D>("sky"));
    EXPECT_EQ(copyA->width(), 2);
    EXPECT_EQ(copyA->GetPixel32(1, 1), Color32(10, 20, 30, 255));
}

TEST_F(ModAssetCacheTest, GetAssetFromModTakesTheNamedModsAssetThroughItsCache)
{
    // Both mods carry a texture of the same name, so only the title can decide whose object comes
    // back.
    WriteMod("A", Manifest("Alpha"), {{"Textures/sky.png", Png()}});
    WriteMod("B", Manifest("Beta"), {{"Textures/sky.png", Png()}});
    ModManager& manager = MakeManager();
    bool check = false;
    const bool clone = false;
    const auto sky = manager.GetAssetFromMod<Texture2D>("sky", "Alpha", clone, check);
    ASSERT_TRUE(sky);
    EXPECT_TRUE(check);
    EXPECT_EQ(sky, manager.GetMod("Alpha")->GetAsset<Texture2D>("sky")) << "Alpha's cached object, not Beta's";
    const auto copy = manager.GetAssetFromMod<Texture2D>("sky", "Alpha", true, check);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, sky);

    for (const auto& [asset, title] : {std::pair{"moon", "Alpha"}, std::pair{"sky", "Nobody"}})
    {
        // Set to true before each call, so the false below proves that the failed call wrote it.
        // The pairs cover an unknown asset in a known mod and a known asset in an unknown mod.
        check = true;
        EXPECT_EQ(manager.GetAssetFromMod<Texture2D>(asset, title, clone, check), nullptr) << asset << title;
        EXPECT_FALSE(check) << asset << title;
    }
}

TEST_F(ModAssetCacheTest, PruningDropsOldEntriesButNeverThoseStampedMinusOne)
{
    WriteMod("A", Manifest("Alpha"), {{"a.txt", "a"}, {"b.txt", "b"}});
    WriteMod("B", Manifest("Beta"), {{"c.txt", "c"}});
    ModManager& manager = MakeManager();
    Mod& alpha = *manager.GetMod("Alpha");
    Mod& beta = *manager.GetMod("Beta");
    ASSERT_TRUE(alpha.GetAsset<TextAsset>("a.txt"));
    // Loading the whole package this way stamps its entries -1, the mark that pruning passes over,
    // while the GetAsset call above stamps the current time.
    ASSERT_TRUE(beta.LoadAllAssetsFromPackage(false));
    const float now = Time::realtimeSinceStartup();
    EXPECT_NEAR(alpha.LoadedAssets().at("a.txt").TimeStamp, now, 1.0f);

    manager.PruneCache(now + 600.0f, 600.0f);
    EXPECT_TRUE(alpha.IsAssetLoaded("a.txt")) << "600 seconds is not more than 600";
    // One second past the limit of 600 drops a.txt; c.txt stays although a plain age comparison
    // with -1 would make it look old.
    manager.PruneCache(now + 601.0f, 600.0f);
    EXPECT_FALSE(alpha.IsAssetLoaded("a.txt"));
    EXPECT_TRUE(beta.IsAssetLoaded("c.txt"));
    EXPECT_EQ(beta.LoadedAssets().at("c.txt").TimeStamp, -1.0f);
}

TEST_F(ModAssetCacheTest, ADestroyedTemplateIsDroppedAndLoadedAnew)
{
    WriteMod("A", Manifest("Alpha", "guid.a"),
             {{"Models/Tent.template.json",
               R"({"Position": [1, 2, 3], "Layer": 4, "Children": [{"Name": "Pole", "Scale": [1, 5, 1]}]})"}});
    ModManager& manager = MakeManager();
    Mod& mod = *manager.GetMod("Alpha");
    const auto tent = mod.GetAsset<SceneObject>("Tent");
    ASSERT_TRUE(tent);
    // The root takes the normalized, lower-case asset name, while the child keeps the spelling
    // from the file.
    EXPECT_EQ(tent->name(), "tent");
    EXPECT_FALSE(tent->activeSelf()) << "templates stay out of play";
    EXPECT_EQ(tent->layer(), 4);
    EXPECT_EQ(tent->transform().localPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(tent->transform().childCount(), 1);
    EXPECT_EQ(tent->transform().GetChild(0)->sceneObject().name(), "Pole");

    const auto copy = mod.GetAsset<SceneObject>("Tent", true);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), tent.get());
    // A clone is ready for use and so active, unlike the template it was copied from.
    EXPECT_TRUE(copy->activeSelf());

    // The cache and this test still hold shared pointers, so the destroyed object is not null.
    // GetAsset has to notice the destroyed state itself, remove the entry and load again.
    Object::DestroyImmediate(tent.get());
    const auto again = mod.GetAsset<SceneObject>("Tent");
    EXPECT_TRUE(log.Contains("Removed asset tent from cache of mod Alpha because object is unloaded."));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsDestroyed());
}

TEST_F(ModAssetCacheTest, TextsComeFromTheManagerThenTheChainWhereLaterTranslationsWin)
{
    ASSERT_TRUE(LocalizationStore::SelectedLocale());
    // The file names below carry [en], so the expected texts hold only while this locale is
    // selected.
    ASSERT_EQ(LocalizationStore::SelectedLocale()->code, "en");
    const std::string table = "schema: *key, $text\n";
    // The three keys reach different depths: greet is in all three files, local in the base and
    // the locale file, and onlyBase in the base alone.
    WriteMod("A", Manifest("Alpha", "guid.a"),
             {{"textdatabase.txt", table + "greet, \"base\"\nonlyBase, \"plain\"\nlocal, \"base\"\n"},
              {"[en]textdatabase.txt", table + "greet, \"locale\"\nlocal, \"locale\"\n"},
              {"[en(guid.a)]textdatabase.txt", table + "greet, \"own translation\"\n"}});
    // Beta translates Alpha by putting Alpha's GUID in the file name; being loaded later, it wins
    // over Alpha's own translation.
    WriteMod("B", Manifest("Beta", "guid.b"), {{"[en(guid.a)]textdatabase.txt", table + "greet, \"by Beta\"\n"}});
    WriteMod("C", Manifest("Gamma", "guid.c"), {{"[en]textdatabase.txt", table + "greet, \"lonely\"\n"}});
    ModManager& manager = MakeManager();
    Mod& alpha = *manager.GetMod("Alpha");
    EXPECT_EQ(alpha.TryLocalize("greet"), "by Beta");
    EXPECT_EQ(alpha.TryLocalize("local"), "locale");
    EXPECT_EQ(alpha.TryLocalize("onlyBase"), "plain");
    // Localize turns a missing key into a readable message, where TryLocalize gives no value.
    EXPECT_EQ(alpha.Localize("nowhere"), "No translation found for key 'nowhere'.");
    // A locale file without the base table is not used.
    EXPECT_EQ(manager.GetMod("Gamma")->TryLocalize("greet"), std::nullopt);
}

} // namespace
} // namespace km
