/*
 * Checks how loose image files and their XML sidecars replace classic sprites, for static
 * billboards and for mobiles. The tests write files named archive_record-frame into the asset
 * folder, build a ModTextureReplacement over that folder and look at the material and the lists of
 * imported textures it fills in. The files are written first and the replacement is made
 * afterwards. The other cases cover what happens without a replacement, with a bad sidecar, with a
 * repeated request and with different render mode names.
 */
#include "engine/render/Image.h"
#include "fixtures/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "mods/replacement/BillboardReplacement.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "scene/BillboardSummary.h"
#include "scene/ReaderFixture.h"
#include "scene/mobiles/MobileBillboardImportedTextures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

std::string Png(Color32 color, int32_t width = 4, int32_t height = 4)
{
    const std::vector<Color32> pixels(static_cast<size_t>(width * height), color);
    const std::vector<uint8_t> bytes = Image::EncodePng(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

class BillboardReplacementTest : public fixtures::ReaderFixture
{
protected:
    BillboardReplacementTest() { Root(); }

    std::filesystem::path Textures() const { return Assets() / "Textures"; }
    // An output stream does not create folders and would fail silently, so the parent path is made
    // first. Binary mode keeps the PNG bytes from being changed as line ends.
    void Write(const std::filesystem::path& path, const std::string& bytes) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The replacement over the loose files written so far.
    ModTextureReplacement& Textures2()
    {
        // Every call destroys the replacement made before, so a reference from an earlier call is
        // no longer valid. A test that needs the same one twice has to keep the first reference.
        replacement = std::make_unique<ModTextureReplacement>(Assets());
        return *replacement;
    }
    // Builds a new replacement on each call, so nothing it held itself carries over from one call
    // to the next. The summary and the scale are filled in for the caller, and the fixture's
    // object is the one that gets scaled.
    std::shared_ptr<Material> Static(int32_t archive, int32_t record, BillboardSummary& summary, Vector2& scale)
    {
        return Textures2().GetStaticBillboardMaterial(*object, archive, record, summary, scale);
    }

    SceneObject* object = SceneObject::Create("Flat");
    std::unique_ptr<ModTextureReplacement> replacement;
    fixtures::LogCapture log;
};

TEST_F(BillboardReplacementTest, AStaticSpriteTakesEveryFrameAndEmissionFallsBackToAlbedo)
{
    for (int32_t frame = 0; frame < 4; ++frame)
        Write(Textures() / fmt::format("210_3-{}.png", frame), Png(Color32(10 * frame, 0, 0, 255)));
    // Frame 2 alone has an emission map, so the other three show what fills the gaps.
    Write(Textures() / "210_3-2_Emission.png", Png(Color32(0, 200, 0, 255)));
    // The sidecar lies beside frame 0 but its values hold for the whole record. uvY and scaleX are
    // left out to show their defaults.
    Write(Textures() / "210_3-0.xml", "<info><emission>true</emission><uvX>0.1</uvX><scaleY>2</scaleY></info>");

    BillboardSummary summary;
    Vector2 scale;
    const std::shared_ptr<Material> material = Static(210, 3, summary, scale);
    ASSERT_TRUE(material);
    const BillboardImportedTextures& imported = summary.ImportedTextures;
    EXPECT_TRUE(imported.HasImportedTextures);
    EXPECT_EQ(imported.FrameCount, 4);
    ASSERT_TRUE(imported.IsEmissive);
    // The emission list is as long as the albedo list, so one frame index serves both. Frames
    // without a map of their own share the albedo texture itself.
    ASSERT_EQ(imported.Emission.size(), 4u);
    EXPECT_EQ(imported.Emission[0], imported.Albedo[0]);
    EXPECT_EQ(imported.Emission[1], imported.Albedo[1]);
    EXPECT_EQ(imported.Emission[2]->name(), "210_3-2_Emission");
    EXPECT_EQ(imported.Emission[3], imported.Albedo[3]);
    EXPECT_TRUE(material->HasKeyword("_EMISSION"));

    EXPECT_FLOAT_EQ(summary.Rect.x, 0.1f);
    EXPECT_FLOAT_EQ(summary.Rect.y, 0.0f);
    // The uvX of 0.1 is cut from both sides: 1 - 2 * 0.1 = 0.8. Without a uvY the height stays 1.
    EXPECT_FLOAT_EQ(summary.Rect.width, 0.8f);
    EXPECT_FLOAT_EQ(summary.Rect.height, 1.0f);
    // The scale goes both onto the object and out to the caller; the missing scaleX counts as 1.
    EXPECT_EQ(object->transform().localScale(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(scale, Vector2(1.0f, 2.0f));
}

TEST_F(BillboardReplacementTest, NoReplacementOrNoInjectionLeavesTheClassicSprite)
{
    Write(Textures() / "210_3-0.png", Png(Color32(1, 2, 3, 255)));
    BillboardSummary summary;
    Vector2 scale;
    // Record 4 has no file. Record 3 does have one, so its refusal further down comes from the
    // setting alone.
    EXPECT_FALSE(Static(210, 4, summary, scale));
    EXPECT_FALSE(summary.ImportedTextures.HasImportedTextures);
    KorvanmereCore::Settings().SetAssetInjection(false);
    EXPECT_FALSE(Static(210, 3, summary, scale));
    EXPECT_EQ(scale, Vector2(1.0f, 1.0f));
}

TEST_F(BillboardReplacementTest, ABadEmissionValueIgnoresTheSidecar)
{
    Write(Textures() / "500_3-0.png", Png(Color32(1, 2, 3, 255)));
    // "yes" is not accepted as a truth value, and the sidecar is then dropped as a whole: the
    // valid scaleX of 3 is not applied either. The image is still used.
    Write(Textures() / "500_3-0.xml", "<info><emission>yes</emission><scaleX>3</scaleX></info>");
    BillboardSummary summary;
    Vector2 scale;
    ASSERT_TRUE(Static(500, 3, summary, scale));
    EXPECT_EQ(scale, Vector2(1.0f, 1.0f));
    EXPECT_FALSE(summary.ImportedTextures.IsEmissive);
    EXPECT_TRUE(log.Contains("500_3-0"));
}

TEST_F(BillboardReplacementTest, RenderModeNamesMustMatchExactly)
{
    // "fade" differs from "Fade" in case alone and still gets the billboard shader, just like an
    // empty name and "Cutout".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Korvanmere/Billboard"}, {"Cutout", "Korvanmere/Billboard"}, {"fade", "Korvanmere/Billboard"},
        {"Fade", "Standard"},         {"Transparent", "Standard"},        {"Opaque", "Standard"}};
    for (const auto& [mode, shader] : cases)
    {
        const std::shared_ptr<Material> material = BillboardReplacement::MakeBillboardMaterial(mode);
        ASSERT_TRUE(material) << mode;
        EXPECT_EQ(material->shader()->name(), shader) << mode;
    }
}

TEST_F(BillboardReplacementTest, TheSecondRequestForAFrameComesFromTheCache)
{
    Write(Textures() / "210_3-0.png", Png(Color32(1, 2, 3, 255)));
    ModTextureReplacement& textures = Textures2();
    BillboardReplacement billboards(textures);
    std::shared_ptr<Texture2D> first, second, emission;
    ASSERT_TRUE(billboards.LoadFromCacheOrImport(210, 3, 0, true, true, first, emission));
    // With the file gone, the second request can succeed only from what the first one left in the
    // cache. The equal pointers below show that it is the same texture and not a second import.
    std::filesystem::remove(Textures() / "210_3-0.png");
    ASSERT_TRUE(billboards.LoadFromCacheOrImport(210, 3, 0, true, true, second, emission));
    EXPECT_EQ(first, second);
    EXPECT_FALSE(emission);
}

TEST_F(BillboardReplacementTest, AMobileSpriteFillsWhatIsNotReplacedWithClassicFrames)
{
    // Six records of two frames, each 8 x 16. The one replacement is 16 x 32, so the width alone
    // tells an imported frame from a classic one.
    std::vector<fixtures::TextureRecordLayout> records;
    for (int32_t r = 0; r < 6; ++r)
        records.push_back(fixtures::TextureArchives::Animated(2, 8, 16, static_cast<uint8_t>(10 + r)));
    WriteArchive(385, records);
    Write(Textures() / "385_0-0.png", Png(Color32(250, 0, 0, 255), 16, 32));

    MobileBillboardImportedTextures imported;
    const std::shared_ptr<Material> material = Textures2().GetMobileBillboardMaterial(385, nullptr, imported);
    ASSERT_TRUE(material);
    EXPECT_TRUE(imported.HasImportedTextures);
    ASSERT_EQ(imported.Albedo.size(), 6u);
    EXPECT_EQ(imported.Albedo[0][0]->width(), 16) << "the replacement";
    // One file was written for this record, yet it has two frames: the count follows the classic
    // archive, not the files found.
    ASSERT_EQ(imported.Albedo[0].size(), 2u);
    // Record 0 starts at frame 1 because its frame 0 is the replacement. That leaves 11 of the 12
    // frames to come from the archive.
    for (size_t r = 0; r < 6; ++r)
        for (size_t f = (r == 0 ? 1 : 0); f < 2; ++f)
        {
            ASSERT_TRUE(imported.Albedo[r][f]) << r << "," << f;
            EXPECT_EQ(imported.Albedo[r][f]->width(), 8) << r << "," << f;
        }
    EXPECT_FALSE(imported.IsEmissive);
    EXPECT_TRUE(imported.EmissionMaps.empty());
}

TEST_F(BillboardReplacementTest, TheBillboardScaleMultipliesBySidecarValues)
{
    // No image is written: a sidecar on its own is enough to change the scale.
    Write(Textures() / "385_2-0.xml", "<info><scaleX>0.5</scaleX></info>");
    ModTextureReplacement& textures = Textures2();
    Vector2 size(10.0f, 20.0f);
    // The size is multiplied in place: 10 * 0.5 = 5, and 20 stays because there is no scaleY.
    // Record 3 has no sidecar, so the second call leaves the size as it is.
    textures.SetBillboardScale(385, 2, size);
    EXPECT_EQ(size, Vector2(5.0f, 20.0f));
    textures.SetBillboardScale(385, 3, size);
    EXPECT_EQ(size, Vector2(5.0f, 20.0f));
}

} // namespace
} // namespace km
