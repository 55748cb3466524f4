/*
 * Renders paper dolls from pictures written for the test and checks both the composed pixels and
 * the equipment slot found at a point. The fixtures build on each other: the first writes a
 * palette and worn item pictures, the next adds race bodies, and the last supplies and removes
 * replacement heads and backgrounds through InventoryServices. A test dresses the player,
 * refreshes the renderer and then reads its texture or item layout, so a change of clothing or
 * service shows after the next refresh.
 */
#include "rules/player/PlayerFixture.h"

#include "engine/render/Texture2D.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "rules/items/ItemEquipTable.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/inventory/PaperDollRenderer.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

// Worn pictures, every record of an archive alike (an item's record follows
// its template and variant): a 10 x 10 square at screen (210, 18), opaque
// in archive 205, opaque only on its left half in archive 204.
class PaperDollRendererTest : public PlayerFixture
{
protected:
    PaperDollRendererTest()
    {
        const std::filesystem::path folder = Data() / "classic" / "VESSA2";
        fixtures::WriteFile(folder / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        for (const int32_t number : {204, 205})
        {
            std::vector<uint8_t> frame(100, number == 204 ? 30 : 200);
            // Colour index 0 is drawn as transparent, so clearing columns 5 to 9 leaves archive
            // 204 opaque on its left half.
            if (number == 204)
                for (int32_t y = 0; y < 10; ++y)
                    for (int32_t x = 5; x < 10; ++x)
                        frame[static_cast<size_t>(y * 10 + x)] = 0;
            TextureFileWriter archive;
            // With 64 identical records, whichever record an item's template and variant lead to
            // shows the same picture.
            for (int32_t r = 0; r < 64; ++r)
            {
                TextureRecordLayout record;
                record.width = 10;
                record.height = 10;
                // The doll's area begins at screen (200, 8), so a picture at (210, 18) lands at
                // doll point (10, 10) and covers 10 to 19 both ways.
                record.offsetX = 210;
                record.offsetY = 18;
                record.frames = {frame};
                archive.records.push_back(record);
            }
            fixtures::WriteFile(folder / ("TEXTURE." + std::to_string(number)), archive.Build());
        }
    }

    // Puts an item on the player with a chosen picture and draw order. Both are overwritten before
    // the item is equipped, so the template's own values play no part, and the item joins the
    // player's collection before it goes into a slot.
    ItemPtr Wear(ItemPtr item, int32_t archive, int32_t drawOrder)
    {
        item->playerTextureArchive = item->worldTextureArchive = archive;
        item->drawOrder = drawOrder;
        player->Items().AddItem(item);
        player->ItemEquipTable().EquipItem(item, true, false);
        return item;
    }
};

TEST_F(PaperDollRendererTest, TargetSizeFollowsTheScale)
{
    PaperDollRenderer renderer(8.0f);
    // The doll measures 110 x 184, and eight times that is 880 x 1472.
    EXPECT_EQ(renderer.PaperDollTexture()->width(), 880);
    EXPECT_EQ(renderer.PaperDollTexture()->height(), 1472);
    // Holding the old texture keeps it alive, so the new one cannot reuse its address and the
    // pointer comparison below means something.
    const std::shared_ptr<Texture2D> old = renderer.PaperDollTexture();
    // A scale below 1 is raised to 1. Changing the scale makes a new texture, so a pointer fetched
    // earlier no longer shows the doll.
    renderer.ChangeRenderScale(0.5f);
    EXPECT_FLOAT_EQ(renderer.Scale(), 1.0f);
    EXPECT_EQ(renderer.PaperDollTexture()->width(), 110);
    EXPECT_EQ(renderer.PaperDollTexture()->height(), 184);
    EXPECT_NE(renderer.PaperDollTexture(), old);
}

TEST_F(PaperDollRendererTest, ItemsDrawByDrawOrderAndAnswerWhereOpaque)
{
    // The tunic's slot comes before the cuirass's, but its higher draw order
    // puts its half-opaque picture over the opaque cuirass.
    const ItemPtr cuirass = Wear(Make(ItemGroups::Armor, Armor::Cuirass), 205, 0);
    const ItemPtr tunic = Wear(Make(ItemGroups::MensClothing, MensClothing::Short_tunic), 204, 1);
    for (const float scale : {8.0f, 1.0f})
    {
        SCOPED_TRACE(scale);
        PaperDollRenderer renderer(scale);
        renderer.Refresh(PaperDollRenderer::Items, player.get());
        // An assertion and not an expectation, because the lines below index both entries.
        ASSERT_EQ(renderer.ItemLayout().size(), 2u);
        EXPECT_EQ(renderer.ItemLayout()[0].item, cuirass);
        EXPECT_EQ(renderer.ItemLayout()[1].item, tunic);
        // Layout rectangles are in target pixels: at scale 8 the square sits at (80, 80) and is 80
        // wide and high.
        EXPECT_EQ(renderer.ItemLayout()[1].rect, Rect(10 * scale, 10 * scale, 10 * scale, 10 * scale));

        // Points are given in unscaled doll units at either scale. At x 12 the tunic is opaque and
        // on top, at x 17 its clear half lets the hit through to the cuirass, and (5, 5) lies
        // outside both.
        EXPECT_EQ(renderer.GetEquipIndex(12, 15), static_cast<uint8_t>(tunic->EquipSlot()));
        EXPECT_EQ(renderer.GetEquipIndex(17, 15), static_cast<uint8_t>(cuirass->EquipSlot()));
        EXPECT_EQ(renderer.GetEquipIndex(5, 5), PaperDollLayout::noEquipIndex);

        // The composed picture: the tunic on the left, the cuirass showing
        // through on the right, transparent outside (rows from the bottom).
        const Texture2D& texture = *renderer.PaperDollTexture();
        // Turns a doll point into a texture pixel. Rows count from the bottom, so y is flipped: at
        // scale 8, point (12, 15) is column 96 and row 1472 - 1 - 120 = 1351.
        const auto at = [&](float x, float y) {
            return texture.GetPixel32(static_cast<int32_t>(x * scale),
                                      texture.height() - 1 - static_cast<int32_t>(y * scale));
        };
        const Color32 left = at(12, 15), right = at(17, 15);
        EXPECT_EQ(left.a, 255);
        EXPECT_EQ(right.a, 255);
        EXPECT_NE(left, right);
        EXPECT_EQ(at(5, 5).a, 0);
    }
}

TEST_F(PaperDollRendererTest, SuppressedDollStaysTransparent)
{
    Wear(Make(ItemGroups::Armor, Armor::Cuirass), 205, 0);
    PaperDollRenderer renderer(1.0f);
    // Every layer is requested and a cuirass is worn, so it is the last argument that keeps the
    // doll empty. The item layout must be empty as well, or an invisible item could still be hit.
    renderer.Refresh(PaperDollRenderer::All, player.get(), true);
    EXPECT_TRUE(renderer.ItemLayout().empty());
    for (const Color32& pixel : renderer.PaperDollTexture()->GetPixels32())
        ASSERT_EQ(pixel.a, 0);
    EXPECT_EQ(renderer.GetEquipIndex(15, 15), PaperDollLayout::noEquipIndex);
}

} // namespace
} // namespace km::fixtures

namespace km::fixtures {
namespace {

// The player's race's unclothed body (colour 30) and clothed body (colour
// 200), 20 x 60 at screen (210, 18).
class PaperDollBodyTest : public PaperDollRendererTest
{
protected:
    // Runs after the base constructor, which has already written the palette. The file names come
    // from the player's race, so the renderer finds these bodies by its usual lookup.
    PaperDollBodyTest()
    {
        const RaceTemplate race = player->GetLiveRaceTemplate();
        WriteBody(race.PaperDollBodyMaleUnclothed, 30);
        WriteBody(race.PaperDollBodyMaleClothed, 200);
    }
    void WriteBody(const std::string& name, uint8_t colour) const
    {
        ImgFileWriter img;
        img.xOffset = 210;
        img.yOffset = 18;
        img.width = 20;
        img.height = 60;
        // One byte for each of the 1200 pixels, none of them index 0, so the body is opaque
        // throughout. On the doll it covers x 10 to 29 and y 10 to 69.
        img.pixels.assign(20 * 60, colour);
        fixtures::WriteFile(Data() / "classic" / "VESSA2" / name, img.Build());
    }
    // The doll's pixel at a doll point (scale 1).
    static Color32 At(const PaperDollRenderer& renderer, int32_t x, int32_t y)
    {
        const Texture2D& texture = *renderer.PaperDollTexture();
        // Flips y as above: doll row 10 of 184 is texture row 173.
        return texture.GetPixel32(x, texture.height() - 1 - y);
    }
};

TEST_F(PaperDollBodyTest, ClothedBodyCoversWhatNoGarmentCovers)
{
    PaperDollRenderer renderer(1.0f);
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    const Color32 unclothed = At(renderer, 15, 5);
    ASSERT_EQ(unclothed.a, 0) << "above the body";
    // Nothing worn: the clothed body's upper 40 rows and the rest below.
    const Color32 upper = At(renderer, 15, 10 + 39);
    // The upper part is 40 rows high, so doll row 49 is its last and row 50 the first below it.
    // Sampling both sides of the border catches a split that is off by one.
    const Color32 lower = At(renderer, 15, 10 + 40);
    EXPECT_EQ(upper.a, 255);
    EXPECT_EQ(upper, lower);

    // A cuirass covers the upper body: the unclothed body shows there.
    Wear(Make(ItemGroups::Armor, Armor::Cuirass), 205, 0);
    // The body drawn depends on whether the upper half counts as clothed, so this must hold before
    // the pixels can mean anything.
    ASSERT_TRUE(player->ItemEquipTable().IsUpperClothed());
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    EXPECT_NE(At(renderer, 15, 10 + 39), upper);
    EXPECT_EQ(At(renderer, 15, 10 + 39).a, 255);
    // A cuirass leaves the legs uncovered, so the clothed body is still drawn below the border.
    EXPECT_EQ(At(renderer, 15, 10 + 40), lower);
    EXPECT_TRUE(renderer.ItemLayout().empty()) << "the body answers no slot";

    // Nudity shows the unclothed body whole.
    KorvanmereCore::Settings().SetPlayerNudity(true);
    // With the cuirass gone the clothed body would normally cover everything again, so a changed
    // lower pixel can be put down to the nudity setting.
    player->ItemEquipTable().Clear();
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    EXPECT_NE(At(renderer, 15, 10 + 40), lower);
    // The setting is shared by the whole program, so it is put back for the tests that follow.
    KorvanmereCore::Settings().SetPlayerNudity(false);
}

// A cursed player's doll: the racial override's head in place of the
// race's, and its background while it gives one.
class CursedPaperDollTest : public PaperDollBodyTest
{
protected:
    // The services are static, and the functions installed here capture a test's locals by
    // reference. Resetting them in the destructor keeps later tests from calling into a finished
    // one, even when an assertion ends the test early.
    ~CursedPaperDollTest() override { InventoryServices::Reset(); }

    static std::shared_ptr<Texture2D> Plain(int32_t width, int32_t height, Color32 colour)
    {
        return std::make_shared<Texture2D>(
            width, height, std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height), colour));
    }
};

TEST_F(CursedPaperDollTest, TheOverridesHeadIsDrawnInsteadOfTheRaces)
{
    // The race's heads, 10 x 10 at screen (250, 18).
    std::vector<CifRciFileWriter::Image> heads(static_cast<size_t>(player->FaceIndex()) + 1,
                                               {250, 18, 10, 10, 0, std::vector<uint8_t>(100, 90)});
    // The sequence has one head more than the player's face index, so that index is the last valid
    // entry. All the heads look alike, so the test does not depend on which face the player has.
    fixtures::WriteFile(Data() / "classic" / "VESSA2" / player->GetLiveRaceTemplate().PaperDollHeadsMale,
                        CifRciFileWriter::BuildSequence(heads));
    PaperDollRenderer renderer(1.0f);
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    // A head at screen (250, 18) covers doll columns 50 to 59 and rows 10 to 19, so (55, 15) is
    // inside it and clear of the body, which ends at column 29.
    const Color32 racesHead = At(renderer, 55, 15);
    ASSERT_EQ(racesHead.a, 255);

    // The override's head, another colour where the race's was.
    const Color32 red(200, 10, 10, 255);
    // The service fills in the image and returns true to have it used. Its size and offset match
    // the race's head, so the same pixel can be compared before and after.
    InventoryServices::CustomHeadImage = [&](PlayerEntity&, ImageData& head) {
        head.texture = Plain(10, 10, red);
        head.width = head.height = 10;
        head.offset = KMPosition(250, 18);
        return true;
    };
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    EXPECT_EQ(At(renderer, 55, 15), red);
    // One that gives none leaves the race's.
    InventoryServices::CustomHeadImage = [](PlayerEntity&, ImageData&) { return false; };
    // The race's head must return on the next refresh, with nothing left of the replacement.
    renderer.Refresh(PaperDollRenderer::Body, player.get());
    EXPECT_EQ(At(renderer, 55, 15), racesHead);
}

TEST_F(CursedPaperDollTest, TheOverridesBackgroundShowsWhileItLastsAndTheOwnComesBack)
{
    ImgFileWriter img;
    img.width = 125;
    img.height = 198;
    img.pixels.assign(125 * 198, 60);
    fixtures::WriteFile(Data() / "classic" / "VESSA2" / player->GetLiveRaceTemplate().PaperDollBackground,
                        img.Build());
    PaperDoll doll(false);
    doll.Refresh(player.get());
    // Keeps the race's background only to show that there is one before the curse replaces it.
    const std::shared_ptr<Texture> own = doll.BackgroundPanel()->BackgroundTexture();
    ASSERT_NE(own, nullptr);

    const std::shared_ptr<Texture2D> curse = Plain(110, 184, Color32(0, 0, 0, 255));
    InventoryServices::CustomPaperDollBackground = [&curse](PlayerEntity&) { return curse; };
    doll.Refresh(player.get());
    // Compares pointers: the panel shows the very texture the service returned, and takes on its
    // size of 110 x 184.
    EXPECT_EQ(doll.BackgroundPanel()->BackgroundTexture(), curse);
    EXPECT_EQ(doll.BackgroundPanel()->Size(), Vector2(110.0f, 184.0f));

    // The curse lifted: the own background is read again.
    InventoryServices::CustomPaperDollBackground = [](PlayerEntity&) { return std::shared_ptr<Texture2D>(); };
    doll.Refresh(player.get());
    // Compared with the curse's texture and not with the first one, because a background that is
    // read again may be a different object.
    EXPECT_NE(doll.BackgroundPanel()->BackgroundTexture(), curse);
    EXPECT_NE(doll.BackgroundPanel()->BackgroundTexture(), nullptr);
}

} // namespace
} // namespace km::fixtures
