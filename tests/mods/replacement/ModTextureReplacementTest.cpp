/*
 * Covers the import of replacement pictures from the Textures folder and from mods, from the file
 * name through size check and decoding to textures, arrays, materials, buttons and paper doll
 * rectangles. The first tests take the helpers alone: name building, the PNG header search and the
 * limit on decoded size. The others go through ModTextureReplacement, which lists the loose files
 * when it is built, so a test writes its files first, calls MakeManager if it has mods, and calls
 * Make last. Solid colours and differing sizes reveal which source a picture came from. XML
 * sidecars beside the pictures supply sizes, material values and label settings.
 */
#include "../core/ModFixture.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "mods/core/ReplacementPictureLimit.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "mods/replacement/PngImport.h"
#include "mods/replacement/ReplacementNames.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/readers/ImageData.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>

namespace km {
namespace {

const Color32 Red(255, 0, 0, 255);
const Color32 Blue(0, 0, 255, 255);

// Encodes a picture of one solid colour and returns it as a string, the form in which Write and
// WriteMod take file contents. The width and height can be set so that a test can also recognise a
// file by its size.
std::string Png(Color32 color, int32_t width = 2, int32_t height = 2)
{
    const std::vector<Color32> pixels(static_cast<size_t>(width * height), color);
    const std::vector<uint8_t> bytes = Image::EncodePng(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

class ModTextureReplacementTest : public fixtures::ModFixture
{
protected:
    std::filesystem::path Textures() const { return Root() / "Textures"; }
    // Creates the folders first, since an ofstream does not. Binary mode keeps the PNG bytes
    // intact on platforms that translate line ends.
    void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Lists the loose files under Root at this point. A file written later stays unseen until
    // RescanLooseFiles is called.
    ModTextureReplacement Make() { return ModTextureReplacement(Root()); }
};

TEST(ReplacementNamesTest, NamesOfRecordsImageSetsAndArrays)
{
    // Three digits are a minimum: 9 is padded to 009, while 1023 in the next case keeps all four.
    EXPECT_EQ(ReplacementNames::GetName(9, 0, 0), "009_0-0");
    EXPECT_EQ(ReplacementNames::GetName(1023, 2, 1, TextureMap::Emission), "1023_2-1_Emission");
    // The dye comes before the map in the name. Albedo and Silver add no suffix, as the next case
    // shows, so a plain picture has the shortest name.
    EXPECT_EQ(ReplacementNames::GetName(234, 5, 0, TextureMap::Mask, DyeColors::Red), "234_5-0_Red_Mask");
    EXPECT_EQ(ReplacementNames::GetName(234, 5, 0, TextureMap::Albedo, DyeColors::Silver), "234_5-0");
    EXPECT_EQ(ReplacementNames::GetNameCifRci("FACES.CIF", 12, 0), "FACES.CIF_12-0");
    EXPECT_EQ(ReplacementNames::GetNameCifRci("WEAPON04.CIF", 0, 2, MetalTypes::Steel), "WEAPON04.CIF_0-2_Steel");
    EXPECT_EQ(ReplacementNames::GetNameTexArray(302, TextureMap::Normal), "302-TexArray_Normal");
}

TEST(ReplacementNamesTest, ClassicTextureNames)
{
    // A classic name is a number, an underscore, a number and -0. Thus 112_3-1 fails on its frame
    // and 112_x-0 on its record.
    const std::vector<std::tuple<std::string, bool, int32_t, int32_t>> cases = {
        {"112_3-0", true, 112, 3}, {"112_13-0", true, 112, 13}, {"112_3-1", false, -1, -1},
        {"Bark", false, -1, -1},   {"abc", false, -1, -1},      {"112_x-0", false, -1, -1}};
    for (const auto& [name, classic, archive, record] : cases)
    {
        // Starting from 0 shows that a failed parse really writes -1 to both outputs and does not
        // just leave them alone.
        int32_t a = 0, r = 0;
        EXPECT_EQ(ReplacementNames::IsKorvanmereTexture(name, a, r), classic) << name;
        EXPECT_EQ(a, archive) << name;
        EXPECT_EQ(r, record) << name;
    }
}

TEST(PngImportTest, TheSizeIsTakenFromAnIhdrAtAMultipleOfFour)
{
    std::vector<uint8_t> bytes(32, 0);
    // Places a minimal IHDR at the given offset. Width and height are 32-bit big-endian values
    // after the four letters, so their low bytes are at +7 and +11. Clearing the buffer first
    // keeps the marker of an earlier call from being found.
    const auto put = [&](size_t at) {
        std::fill(bytes.begin(), bytes.end(), 0);
        bytes[at] = 'I', bytes[at + 1] = 'H', bytes[at + 2] = 'D', bytes[at + 3] = 'R';
        bytes[at + 7] = 40, bytes[at + 11] = 25;
    };
    int32_t width = 0, height = 0;
    // In a real PNG the marker is at offset 12, after the 8 signature bytes and the 4-byte chunk
    // length.
    put(12);
    ASSERT_TRUE(PngImport::FindPngResolution(bytes, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 25);
    // The marker and size are complete here, but 13 is no multiple of four, so the search steps
    // over them.
    put(13);
    EXPECT_FALSE(PngImport::FindPngResolution(bytes, width, height));
    // Marker, width and height take 12 bytes together, so 11 are too few wherever the search
    // begins.
    EXPECT_FALSE(PngImport::FindPngResolution(std::span(bytes).first(11), width, height));
}

// A PNG's signature and header naming width x height, then `length` bytes
// in all of which nothing more is a picture.
std::string PngHeader(uint32_t width, uint32_t height, size_t length = 64)
{
    // The first 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. Its checksum still
    // belongs to the 2 x 2 picture, so the result serves for reading the size and not for
    // decoding.
    std::string bytes = Png(Red).substr(0, 33);
    // Writes the width from byte 16 and the height from byte 20, highest byte first: the shift
    // runs 24, 16, 8, 0. A width of 16384 becomes 00 00 40 00.
    for (int32_t i = 0; i < 4; ++i)
    {
        bytes[static_cast<size_t>(16 + i)] = static_cast<char>(width >> (24 - 8 * i));
        bytes[static_cast<size_t>(20 + i)] = static_cast<char>(height >> (24 - 8 * i));
    }
    // Taking the larger of the two sizes keeps a small length from cutting off the header.
    bytes.resize(std::max(length, bytes.size()), '\0');
    return bytes;
}

TEST(ReplacementPictureLimitTest, APictureIsRefusedByTheSizeItDecodesTo)
{
    const std::string huge = "it is 16384 x 16384 pixels, 1024 MiB decoded, more than the 64 MiB a replacement "
                             "picture may be";
    // Decoded size is counted at 4 bytes a pixel. 4096 x 4096 gives exactly 64 MiB and passes; one
    // more column gives about 64.02 MiB, which is refused and reported as 65. Rounding up keeps
    // the message from naming 64 MiB as more than 64 MiB.
    const struct
    {
        uint32_t width, height;
        std::string problem;
    } cases[] = {
        {4096, 4096, ""},
        {16384, 1024, ""}, // long and thin: as many pixels
        {3840, 2160, ""},
        {4097, 4096, "it is 4097 x 4096 pixels, 65 MiB decoded, more than the 64 MiB a replacement picture may be"},
        {16384, 16384, huge},
        {20000, 20000, "it is 20000 x 20000 pixels, 1526 MiB decoded, more than the 64 MiB a replacement picture "
                       "may be"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "it is 4294967295 x 4294967295 pixels, 70368744144897 MiB decoded, more than the "
                                   "64 MiB a replacement picture may be"},
        {0, 100000, ""}, // no size: the decoder answers for it
    };
    // The largest case also guards the arithmetic: the pixel count still fits in 64 unsigned bits,
    // but four times that does not, so a plain byte count would wrap and could slip under the
    // limit.
    for (const auto& c : cases)
    {
        const std::string header = PngHeader(c.width, c.height);
        EXPECT_EQ(ReplacementPictureLimit::HeaderProblem(
                      std::span(reinterpret_cast<const uint8_t*>(header.data()), header.size())),
                  c.problem)
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(ReplacementPictureLimit::HeaderProblem({}), "") << "no header";
}

TEST_F(ModTextureReplacementTest, APictureTooLargeOnceDecodedIsRefusedFromItsHeader)
{
    // 1 MB whose header says 16384 x 16384: 1 GiB once decoded.
    const std::string huge = PngHeader(16384, 16384, 1 << 20);
    const std::filesystem::path title = Textures() / "Img" / "MAIN04I0.IMG.png";
    // Images are looked up in the Img folder, so the file has to go there. The same bytes also go
    // into a mod as a texture, because both sources must apply the limit.
    Write(title, huge);
    WriteMod("Huge", Manifest("Huge"), {{"Textures/112_3-0.png", huge}});
    MakeManager();
    ModTextureReplacement replacement = Make();

    std::shared_ptr<Texture2D> tex;
    // The import is made twice so that the count of 1 below shows the message is not repeated for
    // the same file.
    EXPECT_FALSE(replacement.TryImportImage("MAIN04I0.IMG", false, tex));
    EXPECT_FALSE(replacement.TryImportImage("MAIN04I0.IMG", false, tex));
    EXPECT_FALSE(tex);
    EXPECT_EQ(log.Count("Replacement picture " + title.string() + " is not used: it is 16384 x 16384 pixels, 1024 "
                        "MiB decoded, more than the 64 MiB a replacement picture may be."),
              1)
        << "said once";
    EXPECT_FALSE(log.Contains("Failed to import texture data")) << "never decoded";

    EXPECT_FALSE(replacement.TryImportTexture(112, 3, 0, tex)) << "a mod's picture";
    EXPECT_TRUE(log.Contains(LogType::Error, "Textures/112_3-0.png: it is 16384 x 16384 pixels, 1024 MiB decoded"));
}

TEST_F(ModTextureReplacementTest, BrokenPngFilesAreLoggedAndCountAsMissing)
{
    // Eleven bytes are too few for the header search, so this file fails before decoding.
    Write(Textures() / "112_3-0.png", std::string(11, 'x'));
    // Forty bytes keep the whole 33-byte header, so the size is found and the failure comes from
    // the decoder, with a different message from the first file.
    std::string undecodable = Png(Red).substr(0, 40);
    Write(Textures() / "112_4-0.png", undecodable);
    ModTextureReplacement replacement = Make();

    std::shared_ptr<Texture2D> tex;
    EXPECT_FALSE(replacement.TryImportTexture(112, 3, 0, tex));
    EXPECT_TRUE(log.Contains("Failed to find PNG resolution for " + (Textures() / "112_3-0.png").string()));
    EXPECT_FALSE(replacement.TryImportTexture(112, 4, 0, tex));
    EXPECT_TRUE(log.Contains("Failed to import texture data at " + (Textures() / "112_4-0.png").string()));
    EXPECT_FALSE(tex);
}

TEST_F(ModTextureReplacementTest, LooseFilesWinOverModsAndNeedAssetInjection)
{
    // The loose picture is red and 4 pixels wide, the mod's is blue and 2 wide, so colour and
    // width both tell which was used.
    Write(Textures() / "112_3-0.png", Png(Red, 4, 2));
    WriteMod("Fair", Manifest("Fair"), {{"Textures/112_3-0.png", Png(Blue)}, {"Textures/112_5-0.png", Png(Blue)}});
    MakeManager();
    // Set before the import because the filter is given to the texture then; the value 1 comes out
    // as Bilinear below.
    KorvanmereCore::Settings().SetMainFilterMode(1);
    ModTextureReplacement replacement = Make();

    std::shared_ptr<Texture2D> tex;
    ASSERT_TRUE(replacement.TryImportTexture(112, 3, 0, tex));
    EXPECT_EQ(tex->GetPixel32(0, 0), Red);
    EXPECT_EQ(tex->format(), TextureFormat::ARGB32);
    EXPECT_EQ(tex->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(tex->width(), 4);
    ASSERT_TRUE(replacement.TryImportTexture(112, 5, 0, TextureMap::Albedo, TextureImport::AllLocations, false, tex));
    EXPECT_EQ(tex->GetPixel32(0, 0), Blue);
    // The same texture was found one step before with AllLocations. Limiting the search to
    // LooseFiles hides it, since it exists only in the mod.
    EXPECT_FALSE(replacement.TryImportTexture(112, 5, 0, TextureMap::Albedo, TextureImport::LooseFiles, false, tex));
    EXPECT_TRUE(replacement.TextureExistsAmongLooseFiles(112, 3, 0, TextureMap::Albedo));

    KorvanmereCore::Settings().SetAssetInjection(false);
    EXPECT_FALSE(replacement.TryImportTexture(112, 3, 0, tex));
    EXPECT_FALSE(replacement.TryImportTexture("112_3-0", false, tex));
    EXPECT_FALSE(replacement.TextureExistsAmongLooseFiles(112, 3, 0, TextureMap::Albedo));
    // This call reads the file even with AssetInjection off, unlike the lookups by archive or by
    // name just above.
    ASSERT_TRUE(replacement.TryImportTextureFromDisk("112_3-0", false, false, false, tex)) << "an explicit path";
    EXPECT_EQ(tex->GetPixel32(0, 0), Red);
}

TEST_F(ModTextureReplacementTest, FrameSequencesStopAtTheFirstGap)
{
    // Frame 2 is left out, so frame 3 is on disk but is never reached and the sequence has two
    // frames. Record 2 has no frame 0, which counts as a failure and not as an empty success.
    for (const char* name : {"050_1-0.png", "050_1-1.png", "050_1-3.png"})
        Write(Textures() / name, Png(Red));
    ModTextureReplacement replacement = Make();
    std::vector<std::shared_ptr<Texture2D>> frames;
    ASSERT_TRUE(replacement.TryImportTexture(50, 1, frames));
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_FALSE(replacement.TryImportTexture(50, 2, frames));
}

TEST_F(ModTextureReplacementTest, NamedTexturesGetPngAddedOnlyWhenMissing)
{
    // The extension is compared with its case: TOcontrolUI.png is used as given, while ICON.PNG
    // does not end in .png and is looked up as ICON.PNG.png.
    Write(Textures() / "TOcontrolUI.png", Png(Red));
    Write(Textures() / "ICON.PNG.png", Png(Blue));
    Write(Textures() / "Img" / "PICK03I0.IMG.png", Png(Red));
    Write(Textures() / "CifRci" / "FACES.CIF_12-0.png", Png(Blue));
    ModTextureReplacement replacement = Make();
    std::shared_ptr<Texture2D> tex;
    EXPECT_TRUE(replacement.TryImportTexture("TOcontrolUI.png", false, tex));
    ASSERT_TRUE(replacement.TryImportTexture("ICON.PNG", false, tex));
    EXPECT_EQ(tex->GetPixel32(0, 0), Blue);
    // Images are searched in Img and CIF or RCI pictures in CifRci, each below Textures.
    EXPECT_TRUE(replacement.TryImportImage("PICK03I0.IMG", true, tex));
    EXPECT_TRUE(replacement.TryImportCifRci("FACES.CIF", 12, 0, false, tex));
    EXPECT_FALSE(replacement.TryImportCifRci("FACES.CIF", 12, 1, false, tex));
}

TEST_F(ModTextureReplacementTest, FilesAddedAfterTheListingAreSeenOnlyAfterARescan)
{
    ModTextureReplacement replacement = Make();
    // Written after Make on purpose, so the listing does not have it and the first import fails.
    Write(Textures() / "112_3-0.png", Png(Red));
    std::shared_ptr<Texture2D> tex;
    EXPECT_FALSE(replacement.TryImportTexture(112, 3, 0, tex));
    replacement.RescanLooseFiles();
    EXPECT_TRUE(replacement.TryImportTexture(112, 3, 0, tex));
}

TEST_F(ModTextureReplacementTest, ArraysFillMissingSlicesOnlyWithAFallback)
{
    // Writes records 0 to 9 except 7. Record 0 has to be among them, because an array without it
    // is refused outright.
    for (int32_t record = 0; record < 10; ++record)
        if (record != 7)
            Write(Textures() / ReplacementNames::GetName(302, record, 0).append(".png"), Png(Red));
    ModTextureReplacement replacement = Make();

    std::shared_ptr<TextureArray> array;
    ASSERT_TRUE(replacement.TryImportTextureArray(302, 10, TextureMap::Albedo, std::nullopt, array));
    EXPECT_EQ(array->layerCount(), 10);
    EXPECT_EQ(array->GetPixels32(6)[0], Red);
    // Without a fallback colour the missing slice is transparent black and the gap is logged; the
    // array as a whole still succeeds.
    EXPECT_EQ(array->GetPixels32(7)[0], Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("Failed to inject record 7 for texture archive 302 (Albedo) because texture data is not "
                             "available."));

    // The float blue of 1.0 becomes 255 in the slice, which makes it equal to Blue.
    ASSERT_TRUE(replacement.TryImportTextureArray(302, 10, TextureMap::Albedo, Color(0.0f, 0.0f, 1.0f, 1.0f), array));
    EXPECT_EQ(array->GetPixels32(7)[0], Blue);
    EXPECT_FALSE(replacement.TryImportTextureArray(303, 10, TextureMap::Albedo, std::nullopt, array))
        << "record 0 missing";
    // The array still held the result of the call before, so this shows that a refusal clears the
    // output.
    EXPECT_FALSE(array);
}

TEST_F(ModTextureReplacementTest, AModArrayOfTheWrongDepthIsRefusedByNameAndTheArrayIsBuiltFromTextures)
{
    // A mod can supply a whole array under two names, the array name or the name of record 0's
    // texture. Both must go through the same depth check.
    const struct
    {
        const char* file;
        const char* name;
    } cases[] = {
        {"Arrays/302-TexArray.texarray.json", "302-TexArray"},
        {"Arrays/302_0-0.texarray.json", "302_0-0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestartGame();
        // The array has three blue slices, while the other mod holds only two single textures,
        // both red. Colour therefore tells which source was used.
        WriteMod("Tiles", Manifest("Tiles"), {{c.file, R"({"Slices": ["a", "a", "a"]})"}, {"Textures/a.png", Png(Blue)}});
        WriteMod("Singles", Manifest("Singles"),
                 {{"Textures/302_0-0.png", Png(Red)}, {"Textures/302_1-0.png", Png(Red)}});
        MakeManager();
        ModTextureReplacement replacement = Make();
        // Drops what was logged up to here, so the depth error matched below must come from the
        // import.
        log.Clear();

        std::shared_ptr<TextureArray> array;
        ASSERT_TRUE(replacement.TryImportTextureArray(302, 2, TextureMap::Albedo, std::nullopt, array));
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("Texture array ") + c.name +
                                                     " has 3 slices where 2 are expected."));
        EXPECT_EQ(array->layerCount(), 2);
        EXPECT_EQ(array->GetPixels32(1)[0], Red) << "built from the single textures";

        // At a depth of 3 the mod's array is accepted. Slice 2 could not come from the single
        // textures, which stop at record 1.
        ASSERT_TRUE(replacement.TryImportTextureArray(302, 3, TextureMap::Albedo, std::nullopt, array));
        EXPECT_EQ(array->GetPixels32(2)[0], Blue) << "the mod's array at its own depth";
    }
}

TEST_F(ModTextureReplacementTest, LooseExtrasCustomizeAMaterial)
{
    Write(Textures() / "112_3-0_MetallicGloss.png", Png(Red));
    Write(Textures() / "112_3-0_Height.png", Png(Red));
    // One value is a number and the other is not, to show that a bad value does not spoil its
    // neighbour in the same sidecar.
    Write(Textures() / "112_3-0.xml", "<info><metallic>0.4</metallic><smoothness>x</smoothness></info>");
    // The elements are never closed, so the whole file fails to parse.
    Write(Textures() / "112_4-0.xml", "<info><metallic>");
    ModTextureReplacement replacement = Make();

    Material material(nullptr);
    replacement.CustomizeMaterial(112, 3, 0, material);
    EXPECT_TRUE(material.HasKeyword("_METALLICGLOSSMAP"));
    EXPECT_TRUE(material.HasKeyword("_PARALLAXMAP"));
    // The sidecar has no such value; the importer sets 0.35 itself.
    EXPECT_EQ(material.Get<float>("_Smoothness"), 0.35f);
    EXPECT_EQ(material.Get<float>("_Metallic"), 0.4f);
    EXPECT_EQ(material.Get<float>("_Glossiness"), 0.0f) << "no number";

    Material other(nullptr);
    replacement.CustomizeMaterial(112, 4, 0, other);
    // A malformed sidecar leaves the material value at 0, and the log names the texture.
    EXPECT_EQ(other.Get<float>("_Metallic"), 0.0f);
    EXPECT_TRUE(log.Contains("112_4-0"));
}

TEST_F(ModTextureReplacementTest, SidecarSizesKeepTheClassicLayout)
{
    Write(Textures() / "TOcontrolUI.xml", "<info><width>160</width><height>100</height></info>");
    Write(Textures() / "HALF.xml", "<info><width>160</width></info>");
    WriteMod("Fair", Manifest("Fair"),
             {{"Textures/Img/PICK03I0.IMG.xml", "<info><width>320</width><height>200</height></info>"},
              {"Textures/Img/BROKEN.IMG.xml", "<info>"}});
    MakeManager();
    ModTextureReplacement replacement = Make();

    Vector2 size;
    ASSERT_TRUE(replacement.TryGetSize("TOcontrolUI", size));
    EXPECT_EQ(size, Vector2(160.0f, 100.0f));
    // A sidecar needs both width and height. The size still held 160 x 100 from the call before,
    // so the zeros show that a failure resets it.
    EXPECT_FALSE(replacement.TryGetSize("HALF", size));
    EXPECT_EQ(size, Vector2(0.0f, 0.0f));

    // Twice the classic 320 x 200, so the size from the sidecar cannot be mistaken for the
    // texture's own.
    const Texture2D big(640, 400);
    EXPECT_EQ(replacement.GetSize(big, "PICK03I0.IMG", true), Vector2(320.0f, 200.0f));
    EXPECT_EQ(replacement.GetSize(big, "BROKEN.IMG", true), Vector2(640.0f, 400.0f))
        << "a malformed sidecar counts as absent; without classic data the texture's own size";
    EXPECT_TRUE(log.Contains("BROKEN.IMG"));
    KorvanmereCore::Settings().SetAssetInjection(false);
    // The valid sidecar is still there, but with the setting off the texture's own size is
    // returned.
    EXPECT_EQ(replacement.GetSize(big, "PICK03I0.IMG", true), Vector2(640.0f, 400.0f));
}

TEST_F(ModTextureReplacementTest, ALegacyButtonTakesItsTextureAndItsSidecarsLabel)
{
    Write(Textures() / "goButton.png", Png(Red));
    // Green is left out, so it must keep its starting value, as must alpha: the expected colour is
    // (0.5, 1, 0.25, 0.75).
    Write(Textures() / "goButton.xml", "<info><customtext>true</customtext><r>0.5</r><b>0.25</b></info>");
    Write(Textures() / "hushButton.png", Png(Blue));
    WriteMod("Fair", Manifest("Fair"),
             {{"Textures/hushButton.xml", "<info><customtext>notext</customtext></info>"},
              {"Textures/plainButton.png", Png(Blue)},
              {"Textures/plainButton.xml", "<info><customtext>maybe</customtext><r>0</r></info>"}});
    MakeManager();
    KorvanmereCore::Settings().SetGUIFilterMode(0);
    ModTextureReplacement replacement = Make();

    // The alpha of 0.75 is unusual on purpose: a colour rebuilt with full opacity would be
    // noticed.
    const Color start(1.0f, 1.0f, 1.0f, 0.75f);
    struct Case
    {
        const char* name;
        bool found;
        Color color;
        std::string text;
    };
    // In plainButton the text setting is neither true nor notext, so its red of 0 is ignored as
    // well and the label stays as it was.
    const Case cases[] = {
        {"goButton", true, Color(0.5f, 1.0f, 0.25f, 0.75f), "Save"}, // missing channels kept
        {"hushButton", true, start, ""},                              // a mod's sidecar empties the label
        {"plainButton", true, start, "Save"},                         // other values change nothing
        {"noButton", false, start, "Save"},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new button, so a texture or label from the case before cannot carry
        // over.
        Button button;
        button.Label().SetText("Save");
        button.Label().SetTextColor(start);
        EXPECT_EQ(replacement.TryCustomizeButton(button, c.name), c.found) << c.name;
        EXPECT_EQ(button.BackgroundTexture() != nullptr, c.found) << c.name;
        EXPECT_EQ(button.Label().TextColor(), c.color) << c.name;
        EXPECT_EQ(button.Label().Text(), c.text) << c.name;
        if (c.found)
        {
            // GUI pictures follow the GUI filter setting, where the 0 set above means Point.
            EXPECT_EQ(button.BackgroundTexture()->filterMode(), FilterMode::Point) << c.name;
            EXPECT_TRUE(log.Contains(std::string("Imported texture ") + c.name +
                                     " for legacy support of UI customization."))
                << c.name;
        }
    }
}

TEST_F(ModTextureReplacementTest, APaperDollPictureBringsItsRectangleAtTheDollsScale)
{
    // The dye is part of the sidecar's name, so only an item dyed Red leads to this file.
    Write(Textures() / "234_5-0_Red.xml", R"(<info><rect scale="2"><x>10</x><width>40</width></rect></info>)");
    WriteMod("Fair", Manifest("Fair"), {{"Textures/Img/BODY00I0.IMG.xml", "<info><rect><y>7</y></rect></info>"}});
    MakeManager();
    ModTextureReplacement replacement = Make();

    ImageData armour;
    armour.type = ImageTypes::TEXTURE;
    armour.filename = "TEXTURE.234";
    armour.record = 5;
    KorvanmereCoreItem item;
    item.dyeColor = DyeColors::Red;
    // Four different numbers, so that a field which was changed or swapped by mistake stands out.
    const Rect classic(1, 2, 3, 4);
    Rect rect = classic;
    // The factor is 8 / 2 = 4, which turns x from 10 to 40 and width from 40 to 160. y and height
    // are not in the sidecar and stay 2 and 4.
    replacement.OverridePaperdollItemRect(&item, armour, 8.0f, rect);
    EXPECT_EQ(rect, Rect(40, 2, 160, 4)) << "scaled by 8 / 2; unset fields kept";
    rect = classic;
    replacement.OverridePaperdollItemRect(nullptr, armour, 8.0f, rect);
    EXPECT_EQ(rect, classic) << "no item: the Chain picture, which has no sidecar";

    ImageData body;
    body.type = ImageTypes::IMG;
    body.filename = "BODY00I0.IMG";
    replacement.OverridePaperdollItemRect(nullptr, body, 8.0f, rect);
    // This sidecar gives no scale, so y is taken as 7 although the doll's scale is 8.
    EXPECT_EQ(rect, Rect(1, 7, 3, 4)) << "a mod's sidecar in Img";
    ImageData other;
    // The file name is the same as before, but this type has no sidecar lookup, so the rectangle
    // is left alone.
    other.type = ImageTypes::CFA;
    other.filename = "BODY00I0.IMG";
    rect = classic;
    replacement.OverridePaperdollItemRect(nullptr, other, 8.0f, rect);
    EXPECT_EQ(rect, classic);
    KorvanmereCore::Settings().SetAssetInjection(false);
    // The rectangle is still the classic one here, so the sidecar that gave y = 7 above would show
    // if it were read.
    replacement.OverridePaperdollItemRect(nullptr, body, 8.0f, rect);
    EXPECT_EQ(rect, classic);
}

} // namespace
} // namespace km
