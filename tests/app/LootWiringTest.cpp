/*
 * Starts new games on the demo data and checks that generated items are the rules' own item type
 * and that their pictures and texts can be found. The first test fills loot containers through the
 * dungeon seam and the shop shelf call, then reads them back through one cast helper. The second
 * walks container images, painting seeds and text records by number.
 */
#include "GameSceneFixture.h"

#include "engine/scene/SceneObject.h"
#include "rules/entity/Careers.h"
#include "rules/entity/KorvanmereEntity.h"
#include "core/content/ITextProvider.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/readers/ImageReader.h"
#include "text/macros/MacroDataSource.h"
#include "scene/GameRulesServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/loot/KorvanmereLoot.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The item factory, the loot tables and the starting gear as the game
// wires them: a new character's pack, treasure and shop shelves.
class LootWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Casts each container item to the rules' item class. An item of another type stays in the
    // list as null, so callers must check before they dereference. The pointers own nothing and
    // are valid only while the loot still holds the items.
    static std::vector<const KorvanmereCoreItem*> ItemsOf(const KorvanmereLoot& loot)
    {
        std::vector<const KorvanmereCoreItem*> items;
        for (const ContainerItemPtr& item : loot.Items().Items())
            items.push_back(dynamic_cast<const KorvanmereCoreItem*>(item.get()));
        return items;
    }
};

TEST_F(LootWiringTest, TheNewCharacterGetsAPackAndTreasureAndShelvesFill)
{
    ASSERT_TRUE(StartGame(5));
    EXPECT_TRUE(log.Contains(LogType::Log, "New character: the Arcanist's steel shortsword pack (4 items) and 100 gold"));

    IItemServices* services = GameRulesServices::Items();
    ASSERT_NE(services, nullptr);
    ASSERT_TRUE(DungeonServices::GenerateDungeonLoot);
    ASSERT_TRUE(DungeonServices::GenerateInteriorLoot);

    // A crypt's treasure (row "K"): gold, and a religious item for certain.
    auto* treasure = SceneObject::Create("Treasure")->AddComponent<KorvanmereLoot>();
    // Treasure is generated into the component's object, so the items are read back from the same
    // KorvanmereLoot afterwards.
    ASSERT_TRUE(DungeonServices::GenerateDungeonLoot(treasure->sceneObject(), KMRegion::DungeonTypes::Crypt));
    bool gold = false;
    bool religious = false;
    for (const KorvanmereCoreItem* item : ItemsOf(*treasure))
    {
        // A fatal check, because the next lines dereference the pointer.
        ASSERT_NE(item, nullptr) << "the rules' own items";
        // The flags gather over the whole pile, so the order and number of items do not matter;
        // one match of each group is enough.
        gold |= item->ItemGroup() == ItemGroups::Currency;
        religious |= item->ItemGroup() == ItemGroups::ReligiousItems;
    }
    EXPECT_TRUE(gold);
    EXPECT_TRUE(religious);

    // The general store's shelves hold the rules' items.
    auto* shelves = SceneObject::Create("Shelves")->AddComponent<KorvanmereLoot>();
    DiscoveredBuilding store;
    store.buildingType = KMLocation::BuildingTypes::GeneralStore;
    store.quality = 10;
    shelves->StockShopShelf(store);
    // Only a lower bound is checked, which leaves room for whatever else the shelf is stocked
    // with.
    EXPECT_GE(shelves->Items().Count(), 2) << "a horse and a cart at least";
    for (const KorvanmereCoreItem* item : ItemsOf(*shelves))
        ASSERT_NE(item, nullptr);

    // The city watch has its class file in the demo.
    const std::optional<KMCareer> watch = KorvanmereEntity::GetClassCareerTemplate(static_cast<ClassCareers>(18));
    // The optional must hold a career before its name is read, so an absent class file ends the
    // test here.
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->Name, "Watchman");
}

TEST_F(LootWiringTest, TheDemoHoldsThePicturesAndWordsOfItems)
{
    ASSERT_TRUE(StartGame(1));
    ItemHelper& catalogue = KorvanmereCore::ItemHelper();
    // Records 0 to 10 are cast to the image enum, and each must give an image whose type is not
    // None.
    for (int32_t record = 0; record < 11; ++record)
        EXPECT_NE(catalogue.GetContainerImage(static_cast<ItemHelper::InventoryContainerImages>(record)).type,
                  ImageTypes::None)
            << record;

    // Every painting seed finds its picture and words.
    for (const int32_t seed : {0, 1, 777, 4711, 65535})
    {
        KorvanmereCoreItem painting(ItemGroups::Paintings, 0);
        // The message field carries the seed. InitPaintingInfo runs before the file name, file
        // index and macro words are read, and that order should be kept.
        painting.message = seed;
        const std::optional<std::vector<TextFile::Token>> info = painting.InitPaintingInfo();
        // The optional is tested before its contents, so a missing result fails the check without
        // being dereferenced.
        ASSERT_TRUE(info && !info->empty()) << seed;
        EXPECT_NE(ImageReader::GetImageData(painting.GetPaintingFilename(),
                                            static_cast<int32_t>(painting.GetPaintingFileIdx()))
                      .type,
                  ImageTypes::None)
            << painting.GetPaintingFilename();
        MacroDataSource& words = *painting.GetMacroDataSource();
        for (const std::optional<std::string>& word :
             {words.PaintingSubject(), words.PaintingAdjective(), words.PaintingPrefix1(), words.PaintingPrefix2()})
        {
            ASSERT_TRUE(word);
            // A word can be present and still carry the "[idxError]" marker, so having a value is
            // not enough. The seed and the word are printed to show which painting failed.
            EXPECT_EQ(word->find("[idxError]"), std::string::npos) << seed << ": " << *word;
        }
    }

    // Each artifact's powers have their record.
    for (int32_t id : {250, 1000, 1001, 1009, 1073, 8700, 8722})
        EXPECT_TRUE(KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(id)) << id;
}

} // namespace
} // namespace km
