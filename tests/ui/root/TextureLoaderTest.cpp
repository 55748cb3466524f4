/*
 * Checks the static helpers of KorvanmereUI for pictures from IMG, CIF and RCI files and from
 * resources, the parchment border, scaled rectangles and screen resolutions. The fixture writes
 * its own palette and pictures whose index values encode the row or the record, so an expected
 * colour tells which part of a file was read. The palette file is written before the UI is made,
 * and the test that resets the UI and removes the data folder has to write it again itself.
 */
#include "../UIFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "scene/readers/ITextureReplacement.h"

namespace km {
namespace {

class TextureLoaderTest : public fixtures::UIFixture
{
protected:
    void SetUp() override
    {
        ValidatedCore();
        fixtures::WriteFile(Classic() / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
        palette.Load((Classic() / "ART_PAL.COL").string());
        ui = MakeUI();
    }

    Color32 Colour(int32_t index) const
    {
        return Color32(palette.GetRed(index), palette.GetGreen(index), palette.GetBlue(index), 255);
    }

    // A picture whose row r (from the top) is index r + 1, corners index 0.
    void WriteImg(const std::string& name, int16_t width, int16_t height, int16_t x = 0, int16_t y = 0) const
    {
        fixtures::ImgFileWriter img;
        img.xOffset = x;
        img.yOffset = y;
        img.width = width;
        img.height = height;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                img.pixels.push_back(static_cast<uint8_t>(row + 1));
        // These are the four corners: width - 1 is the top right and size - width the bottom left.
        // They are set after the filling, which would otherwise overwrite them. Row + 1 has to fit
        // in a byte, so a height above 255 would wrap to 0.
        img.pixels.front() = img.pixels[static_cast<size_t>(width - 1)] = 0;
        img.pixels.back() = img.pixels[img.pixels.size() - static_cast<size_t>(width)] = 0;
        fixtures::WriteFile(Classic() / name, img.Build());
    }

    // Record i is one flat 22 by 22 piece of index 40 + i, so record 1 reads back as index 41.
    void WriteParchment(int records) const
    {
        std::vector<std::vector<uint8_t>> pieces;
        for (int i = 0; i < records; ++i)
            pieces.emplace_back(22 * 22, static_cast<uint8_t>(40 + i));
        fixtures::WriteFile(Classic() / "SPOP.RCI", fixtures::CifRciFileWriter::BuildFixed(pieces));
    }

    KMPalette palette;
    KorvanmereUI* ui = nullptr;
};

TEST_F(TextureLoaderTest, AnImgPictureHasIndexZeroTransparentAndItsHeaderOffset)
{
    WriteImg("PICK00I0.IMG", 4, 3, 7, 9);
    ui->SetGlobalFilterMode(FilterMode::Bilinear);
    KMPosition offset;
    const std::shared_ptr<Texture2D> texture = KorvanmereUI::GetTextureFromImg("PICK00I0.IMG", offset);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(offset.X, 7);
    EXPECT_EQ(offset.Y, 9);
    EXPECT_EQ(texture->filterMode(), FilterMode::Bilinear);
    // Rows run from the bottom: y 2 is the top row.
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}})
        EXPECT_EQ(texture->GetPixel32(x, y).a, 0) << x << ", " << y;
    EXPECT_EQ(texture->GetPixel32(1, 2), Colour(1));
    EXPECT_EQ(texture->GetPixel32(1, 0), Colour(3));
}

TEST_F(TextureLoaderTest, APartOfAPictureIsCountedFromItsTopLeftCorner)
{
    WriteImg("MAIN00I0.IMG", 320, 200);
    // The rectangle covers columns 10 to 39 and rows 20 to 24, counted from the top. The texture
    // counts y from the bottom, so y 4 is row 20 with index 21 and y 0 is row 24 with index 25.
    const std::shared_ptr<Texture2D> part = KorvanmereUI::GetTextureFromImg("MAIN00I0.IMG", Rect(10, 20, 30, 5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->width(), 30);
    EXPECT_EQ(part->height(), 5);
    EXPECT_EQ(part->GetPixel32(0, 4), Colour(21)); // picture row 20
    EXPECT_EQ(part->GetPixel32(29, 0), Colour(25)); // picture row 24
}

TEST_F(TextureLoaderTest, AMissingOrForeignFileOrRecordGivesNoneWithOneErrorNamingIt)
{
    WriteParchment(2);
    const struct
    {
        const char* what;
        std::function<std::shared_ptr<Texture2D>()> load;
        const char* error;
    } cases[] = {
        {"missing IMG", [] { return KorvanmereUI::GetTextureFromImg("NONE00I0.IMG"); }, "NONE00I0.IMG is missing"},
        {"parent folder", [] { return KorvanmereUI::GetTextureFromImg("../SECRET.IMG"); }, "'../SECRET.IMG' is not"},
        {"sub folder", [] { return KorvanmereUI::GetTextureFromImg("sub/A.IMG", Rect(0, 0, 1, 1)); }, "'sub/A.IMG'"},
        {"back slash", [] { return KorvanmereUI::GetTextureFromCifRci("a\\SPOP.RCI", 0); }, "'a\\SPOP.RCI'"},
        {"missing CIF", [] { return KorvanmereUI::GetTextureFromCifRci("FACES.CIF", 0); }, "FACES.CIF is missing"},
        {"no such record", [] { return KorvanmereUI::GetTextureFromCifRci("SPOP.RCI", 9); }, "SPOP.RCI has no record 9"},
    };
    for (const auto& c : cases)
    {
        fixtures::LogCapture logs;
        EXPECT_EQ(c.load(), nullptr) << c.what;
        size_t errors = 0;
        for (const auto& entry : logs.Entries())
            errors += entry.type == LogType::Error ? 1 : 0;
        EXPECT_EQ(errors, 1u) << c.what;
        EXPECT_TRUE(logs.Contains(LogType::Error, c.error)) << c.what;
    }
    KMPosition offset;
    const std::shared_ptr<Texture2D> piece = KorvanmereUI::GetTextureFromCifRci("SPOP.RCI", 1, offset);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetPixel32(5, 5), Colour(41));
}

TEST_F(TextureLoaderTest, TheParchmentStyleGivesNineBorderPiecesAndTenUnitMargins)
{
    Panel early;
    early.SetBackgroundColor(Color::blue());
    // Before the data folder is validated nothing changes.
    ResetUI();
    // SetUp has already written the data folder, so it is removed here to get a UI without a
    // validated one.
    std::filesystem::remove_all(Classic());
    ui = MakeUI();
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, early);
    EXPECT_EQ(early.LeftMargin(), 0);
    EXPECT_EQ(early.BackgroundColor(), Color::blue());

    ResetUI();
    ValidatedCore();
    fixtures::WriteFile(Classic() / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
    WriteParchment(9);
    ui = MakeUI();
    Panel popup;
    popup.SetSize(Vector2(100, 60));
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, popup);
    EXPECT_TRUE(popup.EnableBorder());
    EXPECT_EQ(popup.TopMargin(), 10);
    EXPECT_EQ(popup.RightMargin(), 10);
    EXPECT_EQ(popup.BackgroundColor(), Color::clear());
    popup.Draw(); // lays the pieces out
    EXPECT_EQ(popup.BorderRects().TopLeft, Rect(0, 0, 22, 22));
    // The pieces are laid out on 1280 by 720 and not on the popup's 100 by 60: 1280 - 2 * 22 =
    // 1236 and 720 - 2 * 22 = 676.
    EXPECT_EQ(popup.BorderRects().Fill, Rect(22, 22, 1236, 676));
}

TEST_F(TextureLoaderTest, AParchmentWithoutNinePiecesDrawsNoBorderAndSaysWhy)
{
    // Two records supply the top left and top pieces; the other seven are named in the error. The
    // margins are set all the same.
    WriteParchment(2);
    Panel popup;
    fixtures::LogCapture logs;
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, popup);
    EXPECT_FALSE(popup.EnableBorder());
    EXPECT_TRUE(logs.Contains(LogType::Error, "Panel border pieces missing (top right, left, fill, right, bottom left, bottom, bottom right)"));
    EXPECT_EQ(popup.LeftMargin(), 10);
}

// A replacement texture of a fixed name that declares a smaller layout size.
class SizedReplacement : public ITextureReplacement
{
public:
    // The texture is 64 by 64 while the declared size is 16 by 16, so a test can tell which of the
    // two was used. For other names tex is left untouched.
    bool TryImportTexture(const std::string& name, bool, std::shared_ptr<Texture2D>& tex) override
    {
        if (name != "Crosshair")
            return false;
        tex = std::make_shared<Texture2D>(64, 64);
        return true;
    }
    bool TryGetSize(const std::string& name, Vector2& size) override
    {
        if (name != "Crosshair")
            return false;
        size = Vector2(16, 16);
        return true;
    }
};

TEST_F(TextureLoaderTest, AResourceTextureIsLaidOutAtTheSizeItsReplacementDeclares)
{
    const std::vector<Color32> pixels(6, Color32{255, 0, 0, 255});
    Resources::Register("Crosshair.png", Image::EncodePng(3, 2, pixels));
    Vector2 size;
    std::shared_ptr<Texture2D> builtIn = KorvanmereUI::GetTextureFromResources("Crosshair", size);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(size, Vector2(3, 2));
    EXPECT_EQ(KorvanmereUI::GetTextureFromResources("NoSuchPicture"), nullptr);

    TextureReplacement::Register(std::make_shared<SizedReplacement>());
    std::shared_ptr<Texture2D> replaced = KorvanmereUI::GetTextureFromResources("Crosshair", size);
    EXPECT_EQ(replaced->width(), 64);
    EXPECT_EQ(size, Vector2(16, 16));
    // Asked directly with the texture, GetSize gives the pixel size of 64 by 64 rather than the
    // declared 16 by 16.
    EXPECT_EQ(TextureReplacement::GetSize(*replaced, "Crosshair"), Vector2(64, 64));
}

TEST_F(TextureLoaderTest, ScaledRectanglesFitOrCropThePicture)
{
    // The ratio 1.0 means a square picture. To fit, it becomes 100 by 100 and is centred at x = 10
    // + (200 - 100) / 2 = 60. To crop, it fills the box of ratio 2, so half its height shows,
    // starting at (1 - 0.5) / 2 = 0.25.
    const Rect box(10, 20, 200, 100);
    Rect screen, source;
    ASSERT_TRUE(KorvanmereUI::CalculateScaledTextureRects(box, ScaleMode::ScaleToFit, 1.0f, screen, source));
    EXPECT_EQ(screen, Rect(60, 20, 100, 100));
    EXPECT_EQ(source, Rect(0, 0, 1, 1));
    ASSERT_TRUE(KorvanmereUI::CalculateScaledTextureRects(box, ScaleMode::ScaleAndCrop, 1.0f, screen, source));
    EXPECT_EQ(screen, box);
    EXPECT_EQ(source, Rect(0, 0.25f, 1, 0.5f));
    EXPECT_FALSE(KorvanmereUI::CalculateScaledTextureRects(box, static_cast<ScaleMode>(7), 1.0f, screen, source));
    EXPECT_EQ(KorvanmereUI::ModulateColor(Color::white()), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(TextureLoaderTest, MobileResolutionsRunFromTheDeviceSizeDownToHeight360)
{
    // Ten sizes make nine steps: heights fall by (1080 - 360) / 9 = 80, and the last width keeps
    // the ratio, 2400 * 360 / 1080 = 800. Without a device size, entry 1 fits a start of 1920 by
    // 1080: 1920 - 1280 / 9 = 1777.8, cut to 1777.
    const std::vector<Resolution> phone = KorvanmereUI::MobileResolutions(Vector2Int(2400, 1080));
    ASSERT_EQ(phone.size(), 10u);
    EXPECT_EQ(phone.front(), (Resolution{2400, 1080, 0}));
    EXPECT_EQ(phone.back(), (Resolution{800, 360, 0}));
    const std::vector<Resolution> fallback = KorvanmereUI::MobileResolutions(std::nullopt);
    EXPECT_EQ(fallback[1], (Resolution{1777, 1000, 0}));
    EXPECT_EQ(fallback[9], (Resolution{640, 360, 0}));

    // Neighbours of equal size collapse into the last of them, here the one with 75, while the
    // later 640 by 480 stays because 800 by 600 lies between.
    EXPECT_EQ(KorvanmereUI::DistinctResolutions({{640, 480, 60}, {640, 480, 75}, {800, 600, 60}, {640, 480, 60}}),
              (std::vector<Resolution>{{640, 480, 75}, {800, 600, 60}, {640, 480, 60}}));
    // Results are cut to whole numbers, 5.5 to 5, and a factor above 1 is held at 1, so 2.0 gives
    // the end point.
    EXPECT_EQ(KorvanmereUI::LerpVector2Int(Vector2Int(0, 0), Vector2Int(10, 20), 0.55f), Vector2Int(5, 11));
    EXPECT_EQ(KorvanmereUI::LerpVector2Int(Vector2Int(0, 0), Vector2Int(10, 20), 2.0f), Vector2Int(10, 20));
    EXPECT_EQ(KorvanmereUI::BaseScreenResolution(), Vector2Int(1280, 720));
}

} // namespace
} // namespace km
