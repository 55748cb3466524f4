/*
 * Runs ImageReader's static calls against small classic image files that each test writes into the
 * fixture's data folder, then checks the returned records, textures and log entries. Replacement
 * art comes from the fixture's stub, which tests fill after writing the classic file, so a result
 * shows which source won. Settings and the InterfaceServices filter hook are shared state read
 * during a call, so they are set before the read they should affect. Expected pixels are addressed
 * bottom-up, as Texture2D stores them, while sub-rectangles count from the top.
 */
#include "ReaderFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "scene/readers/ImageReader.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TextureArchives;

class ImageReaderTest : public fixtures::ReaderFixture
{
protected:
    // The root is requested before a test body runs, so tests can read at once; the one test that
    // wants an unready root has to discard this one first.
    ImageReaderTest() { Root(); }

    // A 640 x 400 replacement, transparent except a green 60 x 80 block at
    // (20, 40) from the top-left.
    static std::shared_ptr<Texture2D> Replacement()
    {
        // The size is exactly twice 320 x 200 on both axes, so a rectangle given in classic pixels
        // maps to whole texture pixels without rounding.
        auto texture = std::make_shared<Texture2D>(640, 400, TextureFormat::ARGB32, false);
        std::vector<Color32> pixels(640 * 400);
        // Texture rows run bottom-up, so a block starting 40 rows below the top and 80 high covers
        // y from 280 up to and including 359.
        for (int y = 400 - 40 - 80; y < 400 - 40; ++y)
            for (int x = 20; x < 80; ++x)
                pixels[static_cast<size_t>(y) * 640 + x] = Color32(0, 255, 0, 255);
        texture->SetPixels32(pixels);
        return texture;
    }
};

TEST_F(ImageReaderTest, ParseFileTypeByPrefixOrExtension)
{
    // Matching ignores case. TEXTURE.IMG is the deciding case: it fits both rules, and the prefix
    // wins over the extension.
    const std::pair<const char*, ImageTypes> cases[] = {
        {"texture.012", ImageTypes::TEXTURE}, {"TEXTURE.210", ImageTypes::TEXTURE}, {"title.img", ImageTypes::IMG},
        {"FACES.CIF", ImageTypes::CIF},        {"Buttons.Rci", ImageTypes::RCI},     {"A.CFA", ImageTypes::CFA},
        {"B.bss", ImageTypes::BSS},            {"C.GFX", ImageTypes::GFX},           {"TEXTURE.IMG", ImageTypes::TEXTURE},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(ImageReader::ParseFileType(name), type) << name;
    // A known extension counts only at the end of the name, and TEXTURE without a dot is not
    // enough to match the prefix.
    for (const char* bad : {"X.CIF.BAK", "README", "TEXTURE"})
    {
        try
        {
            ImageReader::ParseFileType(bad);
            // Reached only when no exception came. An exception of another type is not caught
            // below and fails the test through the framework.
            ADD_FAILURE() << bad << " was accepted";
        }
        catch (const UnsupportedImageTypeError& error)
        {
            EXPECT_STREQ(error.what(), "ParseFileType could not match filename with a supported image type.");
        }
    }
}

TEST_F(ImageReaderTest, NamesThatGiveTheEmptyRecord)
{
    // A readable 64 x 64 picture, so that the last check can show that this folder does give a
    // record when the name is plain.
    fixtures::WriteFile(Folder() / "FACES.CIF", fixtures::CifRciFileWriter::BuildFixed({std::vector<uint8_t>(64 * 64, 3)}));
    fixtures::WriteFile(temp_.Path() / "classic" / "OUTSIDE.IMG", std::vector<uint8_t>(64000, 1));
    struct Case
    {
        const char* name;
        const char* logged; // nullptr: nothing logged as an error
    };
    // The expected message tells the reasons apart: a name with a path part or leading dots is
    // refused as a name, while MISSING.CIF is acceptable and fails only on reading. FACES.TXT has
    // no supported type, which ends in an empty record without an exception and without an error
    // entry.
    const Case cases[] = {
        {"FACES.TXT", nullptr},
        {"../OUTSIDE.IMG", "'../OUTSIDE.IMG' is not a file name of the data folder"},
        {"..\\OUTSIDE.IMG", "is not a file name of the data folder"},
        {"sub/FACES.CIF", "is not a file name of the data folder"},
        {"..FACES.CIF", "is not a file name of the data folder"},
        {"MISSING.CIF", "cannot read the picture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each name keeps the error of one case from satisfying, or spoiling,
        // the check of the next.
        fixtures::LogCapture log;
        const ImageData data = ImageReader::GetImageData(c.name);
        EXPECT_EQ(data.type, ImageTypes::None);
        EXPECT_FALSE(data.texture);
        // The shorter call must also end in a null texture for the same names, not in an
        // exception.
        EXPECT_FALSE(ImageReader::GetTexture(c.name));
        if (c.logged)
            EXPECT_TRUE(log.Contains(LogType::Error, c.logged));
        else
            EXPECT_FALSE(log.Contains(LogType::Error, ""));
    }
    EXPECT_EQ(ImageReader::GetImageData("FACES.CIF").type, ImageTypes::CIF);
}

TEST_F(ImageReaderTest, TextureArchiveRecordsWithAllFrames)
{
    // Three frames of 8 x 4 whose colour index counts up from 20, so frame 1 is index 21 and frame
    // 2 is index 22. A wrong frame therefore shows as a wrong colour.
    fixtures::TextureRecordLayout animated = TextureArchives::Animated(3, 8, 4, 20);
    animated.offsetX = 3;
    // Negative values here and in scaleY catch a reader that takes these 16-bit fields as
    // unsigned.
    animated.offsetY = -2;
    animated.scaleX = 16;
    animated.scaleY = -8;
    WriteArchive(12, {TextureArchives::Solid(4, 4, 5), animated});

    // Record 1, frame 2, no alpha, with the texture and with all frames. The requested frame goes
    // to texture, while animatedTextures holds the whole record from frame 0.
    const ImageData data = ImageReader::GetImageData("texture.012", 1, 2, false, true, true);
    EXPECT_EQ(data.type, ImageTypes::TEXTURE);
    EXPECT_EQ(data.width, 8);
    EXPECT_EQ(data.height, 4);
    EXPECT_EQ(data.offset, KMPosition(3, -2));
    EXPECT_EQ(data.scale, KMSize(16, -8));
    EXPECT_EQ(data.size, KMSize(8, 4));
    ASSERT_TRUE(data.texture);
    EXPECT_EQ(data.texture->GetPixel32(0, 0), Colour(22));
    EXPECT_EQ(data.texture->mipmapCount(), 1);
    EXPECT_TRUE(data.texture->isReadable());
    EXPECT_EQ(data.texture->filterMode(), FilterMode::Point);
    ASSERT_EQ(data.animatedTextures.size(), 3u);
    EXPECT_EQ(data.animatedTextures[1]->GetPixel32(0, 0), Colour(21));

    // Replacements of the frame and of all frames come first.
    auto& stub = Stub();
    stub.textures[{12, 1, 2, TextureMap::Albedo}] = stub.Texture(16, 8, Color32(1, 2, 3, 255));
    // Two replacement frames stand against three classic ones, so a list that mixed both sources
    // or kept the classic length would not compare equal.
    stub.frames[{12, 1}] = {stub.Texture(16, 8, Color32(4, 4, 4, 255)), stub.Texture(16, 8, Color32(5, 5, 5, 255))};
    // Without this hook the first read gave Point; the filter is asked for at each read, so the
    // classic record read further down turns Bilinear too.
    InterfaceServices::GlobalFilterMode = [] { return FilterMode::Bilinear; };
    const ImageData replaced = ImageReader::GetImageData("TEXTURE.012", 1, 2, false, true, true);
    const auto replacedTexture = stub.textures[{12, 1, 2, TextureMap::Albedo}];
    const auto replacedFrames = stub.frames[{12, 1}];
    // These compare pointers: the replacement itself has to come back, not a copy with the same
    // pixels.
    EXPECT_EQ(replaced.texture, replacedTexture);
    EXPECT_EQ(replaced.animatedTextures, replacedFrames);
    EXPECT_EQ(replaced.kmBitmap.Width, 8) << "the classic bitmap is read all the same";

    // A record of one frame makes no frame textures.
    const ImageData single = ImageReader::GetImageData("TEXTURE.012", 0, 0, false, true, true);
    EXPECT_TRUE(single.animatedTextures.empty());
    EXPECT_EQ(single.texture->filterMode(), FilterMode::Bilinear);
}

TEST_F(ImageReaderTest, ImagesAndRecordsWithAlphaAndReplacements)
{
    fixtures::ImgFileWriter img;
    img.xOffset = 7;
    img.yOffset = 9;
    img.width = 4;
    img.height = 2;
    // The file lists the top row first: 0 to 3 on top, 4 to 7 below. Index 4 therefore ends up at
    // texture position (0, 0) and index 1 at (1, 1).
    img.pixels = {0, 1, 2, 3, 4, 5, 6, 7};
    fixtures::WriteFile(Folder() / "PANEL.IMG", img.Build());
    fixtures::CifRciFileWriter::Image first{0, 0, 2, 2, 0, {9, 9, 9, 9}};
    // Offset, size and pixels all differ from the first image, so reading record 0 by mistake
    // fails on each check of the icon.
    fixtures::CifRciFileWriter::Image second{5, 6, 3, 1, 0, {0, 10, 11}};
    fixtures::WriteFile(Folder() / "ICONS.CIF", fixtures::CifRciFileWriter::BuildSequence({first, second}));

    // Alpha is asked for with index 0 as the transparent one; the same index stays opaque in the
    // icon below, where alpha is not asked for.
    const ImageData panel = ImageReader::GetImageData("PANEL.IMG", 0, 0, true, true, false, 0);
    EXPECT_EQ(panel.type, ImageTypes::IMG);
    EXPECT_EQ(panel.offset, KMPosition(7, 9));
    // An IMG picture gives no scale, so the record has to report zero and not a leftover value.
    EXPECT_EQ(panel.scale, KMSize(0, 0));
    EXPECT_EQ(panel.size, KMSize(4, 2));
    // Rows bottom-up: the top-left pixel, index 0, is transparent.
    EXPECT_EQ(panel.texture->GetPixel32(0, 1).a, 0);
    EXPECT_EQ(panel.texture->GetPixel32(1, 1), Colour(1));
    EXPECT_EQ(panel.texture->GetPixel32(0, 0), Colour(4));

    const ImageData icon = ImageReader::GetImageData("ICONS.CIF", 1, 0);
    EXPECT_EQ(icon.type, ImageTypes::CIF);
    EXPECT_EQ(icon.offset, KMPosition(5, 6));
    EXPECT_EQ(icon.width, 3);
    EXPECT_EQ(icon.texture->GetPixel32(0, 0), Colour(0)) << "no alpha asked: index 0 is opaque";
    // With the texture switched off the record still holds its indexed bitmap, and GetColors
    // converts that to the same bottom-up pixels the texture would have had.
    const ImageData noTexture = ImageReader::GetImageData("ICONS.CIF", 1, 0, false, false);
    EXPECT_FALSE(noTexture.texture);
    EXPECT_EQ(ImageReader::GetColors(noTexture), icon.texture->GetPixels32());

    auto& stub = Stub();
    // A single image is looked up by its bare file name, a picture of a multi-record file by name,
    // record and frame joined as name_record-frame.
    stub.images["PANEL.IMG"] = stub.Texture(8, 4, Color32(1, 1, 1, 255));
    stub.images["ICONS.CIF_1-0"] = stub.Texture(6, 2, Color32(2, 2, 2, 255));
    EXPECT_EQ(ImageReader::GetTexture("PANEL.IMG"), stub.images["PANEL.IMG"]);
    EXPECT_EQ(ImageReader::GetTexture("ICONS.CIF", 1, 0), stub.images["ICONS.CIF_1-0"]);
    for (const auto& call : stub.calls)
        EXPECT_FALSE(call.readOnly) << call.kind;
}

TEST_F(ImageReaderTest, MaskAndMaskColour)
{
    // The record is put together by hand, without a file: the mask calls need only the size, the
    // indexed bitmap and a palette.
    ImageData data;
    data.width = 2;
    data.height = 1;
    data.kmBitmap.Initialise(2, 1);
    // Index 255 is the mask index. It becomes opaque black in the mask texture and takes the given
    // colour in the main texture; index 7 is transparent in the one and its palette colour in the
    // other.
    data.kmBitmap.Data = {255, 7};
    data.kmBitmap.Palette = std::make_shared<KMPalette>(palette);

    ImageReader::UpdateMaskTexture(data);
    ASSERT_TRUE(data.maskTexture);
    EXPECT_EQ(data.maskTexture->GetPixel32(0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(data.maskTexture->GetPixel32(1, 0), Color32(0, 0, 0, 0));

    ImageReader::UpdateTexture(data, Color(1, 0, 0, 1));
    EXPECT_EQ(data.texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(data.texture->GetPixel32(1, 0), Colour(7));

    // With no 255 left, the mask is rebuilt as fully transparent, which also shows that the second
    // call replaces the earlier mask.
    data.kmBitmap.Data = {6, 7};
    ImageReader::UpdateMaskTexture(data);
    EXPECT_EQ(data.maskTexture->GetPixels32(), std::vector<Color32>(2, Color32(0, 0, 0, 0)));
}

TEST_F(ImageReaderTest, SubTextureOfAReplacementCutsTheSamePlace)
{
    // The device copy and the pixel cut are separate paths chosen by a setting, and both have to
    // return identical pixels.
    for (bool onDevice : {true, false})
    {
        SCOPED_TRACE(onDevice ? "copied on the device" : "cut from the pixels");
        KorvanmereCore::Settings().SetAccelerateUICopyTexture(onDevice);
        // The rectangle is in 320 x 200 units and the texture is twice that, so (10, 20, 30, 40)
        // becomes (20, 40, 60, 80), exactly the green block. Being off by one pixel would bring in
        // a transparent row or column.
        const std::shared_ptr<Texture2D> sub =
            ImageReader::GetSubTexture(Replacement(), Rect(10, 20, 30, 40), KMSize(320, 200));
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->width(), 60);
        EXPECT_EQ(sub->height(), 80);
        EXPECT_EQ(sub->GetPixels32(), std::vector<Color32>(60 * 80, Color32(0, 255, 0, 255)));
        // The same rectangle given for the texture's own size is in its pixels.
        const auto own = ImageReader::GetSubTexture(Replacement(), Rect(20, 40, 60, 80), KMSize(640, 400));
        EXPECT_EQ(own->GetPixels32(), sub->GetPixels32());
    }
    // A null texture gives a null result instead of an exception.
    EXPECT_FALSE(ImageReader::GetSubTexture(std::shared_ptr<Texture2D>(), Rect(0, 0, 1, 1), false));
}

TEST_F(ImageReaderTest, SubRectanglesCountFromTheTopAndClipToTransparent)
{
    // A 4 x 200 array whose row r (from the bottom) has red = r.
    std::vector<Color32> colors(4 * 200);
    // Rows stay below 200, so the row number fits the red byte and each pixel names the row it
    // came from.
    for (int r = 0; r < 200; ++r)
        for (int x = 0; x < 4; ++x)
            colors[static_cast<size_t>(r) * 4 + x] = Color32(static_cast<uint8_t>(r), 0, 0, 255);
    // Ten rows from the top of 200 are rows 190 to 199 counted from the bottom. The result is
    // bottom-up again, so its row 0 holds 190 and its row 9 holds 199.
    const auto top = ImageReader::GetSubTexture(colors, Rect(0, 0, 4, 10), 4, 200);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetPixel32(0, 0).r, 190);
    EXPECT_EQ(top->GetPixel32(0, 9).r, 199);

    for (bool onDevice : {true, false})
    {
        SCOPED_TRACE(onDevice ? "copied on the device" : "cut from the pixels");
        KorvanmereCore::Settings().SetAccelerateUICopyTexture(onDevice);
        auto texture = std::make_shared<Texture2D>(4, 200, TextureFormat::ARGB32, false);
        texture->SetPixels32(colors);
        fixtures::LogCapture log;
        // Two columns past the right edge and five rows above the top.
        const auto sub = ImageReader::GetSubTexture(texture, Rect(2, -5, 4, 10), false);
        ASSERT_TRUE(sub);
        EXPECT_TRUE(log.Contains(LogType::Warning, "reaches outside the 4 x 200 picture"));
        EXPECT_EQ(sub->GetPixel32(0, 0), Color32(195, 0, 0, 255));
        EXPECT_EQ(sub->GetPixel32(1, 4), Color32(199, 0, 0, 255));
        EXPECT_EQ(sub->GetPixel32(2, 0), Color32(0, 0, 0, 0));
        EXPECT_EQ(sub->GetPixel32(0, 5), Color32(0, 0, 0, 0));
        EXPECT_EQ(sub->GetPixel32(3, 9), Color32(0, 0, 0, 0));
    }
    // The result is divided by the size but not flipped: y is 20 / 200 = 0.1, still counted from
    // the top.
    EXPECT_EQ(ImageReader::ConvertToRelativeSubRect(Rect(10, 20, 30, 40), 320, 200),
              Rect(10 / 320.0f, 0.1f, 30 / 320.0f, 0.2f));
}

TEST_F(ImageReaderTest, NotReadyGivesTheEmptyRecord)
{
    fixtures::WriteFile(Folder() / "FACES.CIF", fixtures::CifRciFileWriter::BuildFixed({std::vector<uint8_t>(64 * 64, 3)}));
    // A root that found no data folder.
    ResetContent();
    root = nullptr;
    RegisterSourceResource("defaults.ini");
    // This has to hold before the last check means anything, since a validated root could read the
    // picture written above.
    ASSERT_FALSE(CreateRoot()->IsPathValidated());
    EXPECT_EQ(ImageReader::GetImageData("FACES.CIF").type, ImageTypes::None);
}

} // namespace
} // namespace km
