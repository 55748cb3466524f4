/*
 * Exercises the static TextureReplacement calls in three situations: with no replacement current,
 * with a recording stub whose answers and call log the test controls, and with a material filled
 * in by hand. The import tests check both the returned bool and the output argument, because a
 * failed import must not leave an old result behind. The last test needs a real archive written
 * first, since the results it inspects include the opened texture file.
 */
#include "ReaderFixture.h"

#include "classic_data/images/TextureFile.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class TextureReplacementTest : public fixtures::ReaderFixture
{
};

TEST_F(TextureReplacementTest, WithoutAReplacementNothingIsImported)
{
    // Stops the test at once if a replacement is current, because every expectation below is about
    // the case where there is none.
    ASSERT_FALSE(TextureReplacement::Current());
    // The texture and the one-element frame list start out filled, so the checks after the calls
    // prove that a failed import clears its output instead of leaving it alone.
    std::shared_ptr<Texture2D> texture = fixtures::RecordingTextureReplacement::Texture(1, 1, Color32());
    std::vector<std::shared_ptr<Texture2D>> frames{texture};
    std::shared_ptr<TextureArray> array;
    std::shared_ptr<Material> material;
    EXPECT_FALSE(TextureReplacement::TryImportTexture(1, 2, 3, TextureMap::Albedo, TextureImport::AllLocations, true,
                                                      texture));
    EXPECT_FALSE(texture);
    // The texture is already null here, so from this call on only the return value tells anything.
    EXPECT_FALSE(TextureReplacement::TryImportTexture(1, 2, 3, texture));
    EXPECT_FALSE(TextureReplacement::TryImportTexture(1, 2, frames));
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(TextureReplacement::TryImportImage("TITL00I0.IMG", true, texture));
    EXPECT_FALSE(TextureReplacement::TryImportCifRci("FACES.CIF", 0, 0, true, texture));
    EXPECT_FALSE(TextureReplacement::TryImportTextureArray(302, 56, TextureMap::Albedo, Color::white(), array));
    EXPECT_FALSE(TextureReplacement::TextureExistsAmongLooseFiles(1, 2, 3, TextureMap::Albedo));
    EXPECT_FALSE(TextureReplacement::TryImportMaterial(1, 2, 3, material));
    // Starts with no values, so an empty list after CustomizeMaterial shows that nothing was
    // written to it.
    Material plain(nullptr);
    TextureReplacement::CustomizeMaterial(1, 2, 3, plain);
    EXPECT_TRUE(plain.values().empty());
}

TEST_F(TextureReplacementTest, NoImportAsksNothingAndAnEmptyAnswerIsNoReplacement)
{
    auto& stub = Stub();
    std::shared_ptr<Texture2D> texture;
    // With TextureImport::None the request is turned down before the stub is reached, which is why
    // its call log stays empty.
    EXPECT_FALSE(TextureReplacement::TryImportTexture(1, 2, 3, TextureMap::Albedo, TextureImport::None, true, texture));
    EXPECT_TRUE(stub.calls.empty());
    stub.textures[{1, 2, 3, TextureMap::Normal}] = nullptr; // a replacement that says yes but gives nothing
    EXPECT_FALSE(TextureReplacement::TryImportTexture(1, 2, 3, TextureMap::Normal, TextureImport::LooseFiles, true,
                                                      texture));
    // The log must hold exactly one entry before calls[0] is read. It is the Normal request, as
    // the earlier None request left no trace.
    ASSERT_EQ(stub.calls.size(), 1u);
    EXPECT_EQ(stub.calls[0].import, TextureImport::LooseFiles);
    EXPECT_TRUE(stub.calls[0].readOnly);
}

TEST_F(TextureReplacementTest, PureHelpers)
{
    const std::pair<TextureMap, bool> maps[] = {
        {TextureMap::Albedo, false}, {TextureMap::Normal, true},        {TextureMap::Height, true},
        {TextureMap::Emission, false}, {TextureMap::MetallicGloss, true}, {TextureMap::Mask, false},
    };
    for (const auto& [map, linear] : maps)
        EXPECT_EQ(TextureReplacement::IsLinearTextureMap(map), linear) << static_cast<int>(map);

    // The whole suffix after the dot has to be a decimal number: "012" gives 12, not octal 10,
    // while "012X" gives -1 instead of stopping at the X.
    const std::pair<const char*, int32_t> names[] = {
        {"TEXTURE.012", 12}, {"texture.210", 210}, {"TEXTURE.", -1}, {"TEXTURE.ABC", -1}, {"TEXTURE.012X", -1},
    };
    for (const auto& [name, archive] : names)
        EXPECT_EQ(TextureReplacement::FileNameToArchive(name), archive) << name;
}

TEST_F(TextureReplacementTest, ResultsAndFilterOfAModMaterial)
{
    // Four records get indices 0 to 3, so record 3 used below is the last one and RecordCount()
    // has to be 4.
    WriteArchive(9, std::vector<fixtures::TextureRecordLayout>(4, fixtures::TextureArchives::Solid(8, 8, 3)));
    // Differs from the Bilinear that the untouched texture still reports at the end, so a changed
    // filter can be told from an unchanged one.
    Reader().MainFilterMode = FilterMode::Trilinear;
    auto material = MaterialReader::CreateDefaultMaterial();
    auto albedo = fixtures::RecordingTextureReplacement::Texture(4, 4, Color32());
    auto emission = fixtures::RecordingTextureReplacement::Texture(4, 4, Color32());
    // Stored as a pointer to the base Texture, the same type the Get call at the end of the test
    // asks for.
    material->Set("_MainTex", std::shared_ptr<Texture>(albedo));
    material->Set("_EmissionMap", std::shared_ptr<Texture>(emission));
    // A control: AssignFiltermode must skip a texture under a property name it does not handle.
    material->Set("_Unknown", std::shared_ptr<Texture>(fixtures::RecordingTextureReplacement::Texture(1, 1, Color32())));

    const GetTextureResults results = TextureReplacement::MakeResults(*material, 9, 3);
    EXPECT_EQ(results.albedoMap, albedo);
    EXPECT_FALSE(results.normalMap);
    EXPECT_EQ(results.emissionMap, emission);
    EXPECT_EQ(results.singleRect, Rect(0, 0, 1, 1));
    EXPECT_TRUE(results.isWindow);
    EXPECT_TRUE(results.isEmissive);
    ASSERT_TRUE(results.textureFile);
    EXPECT_EQ(results.textureFile->RecordCount(), 4);

    TextureReplacement::AssignFiltermode(*material);
    EXPECT_EQ(albedo->filterMode(), FilterMode::Trilinear);
    EXPECT_EQ(emission->filterMode(), FilterMode::Trilinear);
    EXPECT_EQ(material->Get<std::shared_ptr<Texture>>("_Unknown")->filterMode(), FilterMode::Bilinear);
}

} // namespace
} // namespace km
