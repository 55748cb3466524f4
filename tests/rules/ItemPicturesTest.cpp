/*
 * Tests item pictures read from texture archives that the fixture writes into a temporary classic
 * folder: how they are cached, which record a katana shows, and that only cloaks have an interior
 * picture. The constructor writes the folder, palette and archives first, then points the setting
 * at them and creates the root, so the files are in place before anything can read them.
 */
#include "core/settings/SettingsManager.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "rules/ItemsFixture.h"
#include "scene/readers/TextureReplacement.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {
namespace {

using fixtures::TextureFileWriter;
using fixtures::TextureRecordLayout;

// Item pictures read from texture archives written here: archive 204 holds
// three 2 x 2 records, archive 207 ten.
class ItemPicturesTest : public fixtures::ItemsFixture
{
protected:
    ItemPicturesTest()
    {
        TextureReplacement::Reset();
        WriteValidFolder(Folder());
        fixtures::WriteFile(Folder() / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
        WriteArchive(204, 3);
        WriteArchive(207, 10);
        // The setting names the folder above VESSA2, not the one that holds the archives.
        KorvanmereCore::Settings().SetMyKorvanmerePath(Folder().parent_path().string());
        CreateRoot();
    }

    std::filesystem::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    void WriteArchive(int32_t archive, int32_t records) const
    {
        TextureFileWriter writer;
        for (int32_t i = 0; i < records; ++i)
        {
            TextureRecordLayout record;
            record.width = 2;
            record.height = 2;
            // The last index is the mask.
            record.frames = {{static_cast<uint8_t>(i + 1), 255, 40, 41}};
            writer.records.push_back(record);
        }
        fixtures::WriteFile(Folder() / fmt::format("TEXTURE.{0:03}", archive), writer.Build());
    }

    static ItemPtr Tunic(DyeColors dye)
    {
        ItemPtr tunic = Make(ItemGroups::MensClothing, MensClothing::Short_tunic);
        // Player and world pictures both point to archive 204, record 1, so the tests do not
        // depend on which of the two is picked.
        tunic->playerTextureArchive = 204;
        tunic->playerTextureRecord = 1;
        tunic->worldTextureArchive = 204;
        tunic->worldTextureRecord = 1;
        tunic->dyeColor = dye;
        return tunic;
    }
};

TEST_F(ItemPicturesTest, PicturesAreCachedPerDyeArchiveAndRecord)
{
    ItemHelper& catalogue = Catalogue();
    const ImageData red = catalogue.GetItemImage(*Tunic(DyeColors::Red), true);
    ASSERT_NE(red.type, ImageTypes::None);
    EXPECT_EQ(catalogue.CachedItemImageCount(), 1u);
    // Only the dye differs from the red tunic, and that alone must add a second cache entry.
    catalogue.GetItemImage(*Tunic(DyeColors::Blue), true);
    EXPECT_EQ(catalogue.CachedItemImageCount(), 2u);
    const ImageData again = catalogue.GetItemImage(*Tunic(DyeColors::Red), true);
    EXPECT_EQ(catalogue.CachedItemImageCount(), 2u);
    EXPECT_EQ(again.texture, red.texture) << "the cached copy";
    // Removing the mask replaced index 255 by 0.
    EXPECT_EQ(std::count(red.kmBitmap.Data.begin(), red.kmBitmap.Data.end(), uint8_t{255}), 0);

    // The key packs its parts side by side: dye from bit 27, archive from bit 18, record from bit
    // 11 and the mask flag at bit 10. Red (2), archive 204, record 1 and a removed mask give the
    // sum here. A record above 127 or an archive above 511 would run into the part above it.
    EXPECT_EQ(ItemHelper::MakeImageKey(DyeColors::Red, 204, 1, true), 2u * 134217728u + 204u * 262144u + 2048u + 1024u);

    const ItemPtr missing = Tunic(DyeColors::Red);
    // Both archives are changed, so neither picture can be found and the call throws instead of
    // returning an empty image.
    missing->playerTextureArchive = missing->worldTextureArchive = 205; // an empty archive
    EXPECT_THROW(catalogue.GetItemImage(*missing), std::runtime_error);
}

TEST_F(ItemPicturesTest, AKatanaShowsTheNextRecordExceptOnTheLeftOfThePaperDoll)
{
    ItemHelper& catalogue = Catalogue();
    const ItemPtr katana = Make(ItemGroups::Weapons, Weapons::Katana, 0);
    const int32_t record = katana->InventoryTextureRecord();
    EXPECT_EQ(catalogue.GetItemImage(*katana).record, record + 1);
    // The third argument asks for the paper doll picture. There the katana keeps its base record
    // unless it is in the right hand.
    EXPECT_EQ(catalogue.GetItemImage(*katana, false, true).record, record);
    // Setting the slot on the item is enough, with no equip table involved, because the picture
    // depends on the item's own slot.
    katana->SetEquipSlot(EquipSlots::RightHand);
    EXPECT_EQ(catalogue.GetItemImage(*katana, false, true).record, record + 1);
}

TEST_F(ItemPicturesTest, OnlyCloaksHaveAnInside)
{
    // For other garments the answer is an image of type None, not an exception, so callers have to
    // test the type.
    EXPECT_EQ(Catalogue().GetCloakInteriorImage(*Tunic(DyeColors::Red)).type, ImageTypes::None);
    EXPECT_TRUE(ItemHelper::IsCloak(*Make(ItemGroups::WomensClothing, WomensClothing::Formal_cloak)));
    EXPECT_FALSE(ItemHelper::IsCloak(*Make(ItemGroups::WomensClothing, WomensClothing::Casual_pants)));
}

} // namespace
} // namespace km
