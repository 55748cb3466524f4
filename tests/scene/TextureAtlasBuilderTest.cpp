/*
 * Exercises the builder that packs textures of different archives into one atlas and answers
 * lookups by archive, record and frame. Items are added first and Rebuild then places them; only
 * after that do rectangles, texture and material exist. A rebuild that fails or a Clear takes the
 * earlier places away again. The last test covers the integer key that the lookups rest on.
 */
#include "ReaderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "scene/readers/TextureAtlasBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using Replacement = fixtures::RecordingTextureReplacement;

class TextureAtlasBuilderTest : public fixtures::ReaderFixture
{
protected:
    TextureAtlasBuilderTest() { Root(); }
};

TEST_F(TextureAtlasBuilderTest, PlacesItemsOfAnyArchiveAndAnswersWhereTheyLanded)
{
    TextureAtlasBuilder builder;
    EXPECT_EQ(builder.MaxAtlasDim(), 2048);
    EXPECT_TRUE(builder.MipMaps());
    EXPECT_EQ(builder.Padding(), 4);
    // A key of −1 marks an item that is not there, so callers test the key and need not expect an
    // exception.
    EXPECT_EQ(builder.GetAtlasItem(210, 0).key, -1) << "nothing before Rebuild";

    // A side of 256 gives the rectangles below simple fractions, such as 16 / 256 for the width of
    // the blue item.
    builder.SetMaxAtlasDim(256);
    builder.AddTextureItem(Replacement::Texture(32, 32, Color32(255, 0, 0, 255)), 210, 0, 0, 2, Vector2(32, 32),
                           Vector2(1, 1));
    builder.AddTextureItem(Replacement::Texture(32, 32, Color32(0, 255, 0, 255)), 210, 0, 1, 2, Vector2(32, 32),
                           Vector2(1, 1));
    builder.AddTextureItem(Replacement::Texture(16, 64, Color32(0, 0, 255, 255)), 182, 300, 0, 1, Vector2(16, 64),
                           Vector2(2, 2));
    // Only frame 1 of this record is added. The frame count is looked up through frame 0, so it is
    // reported as 0 further down.
    builder.AddTextureItem(Replacement::Texture(8, 8, Color32(9, 9, 9, 255)), 199, 4, 1, 1, Vector2(8, 8),
                           Vector2(1, 1));
    // Archive 210, record 0, frame 1 has been added already, and a second item with the same key
    // throws.
    EXPECT_THROW(builder.AddTextureItem(Replacement::Texture(8, 8, Color32()), 210, 0, 1, 2, Vector2(), Vector2()),
                 std::invalid_argument);

    // Has to be set before Rebuild, since the atlas takes over the reader's filter mode when it is
    // made.
    Reader().MainFilterMode = FilterMode::Bilinear;
    builder.Rebuild(0);
    const std::shared_ptr<Texture2D>& atlas = builder.AtlasTexture();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->width(), 256);
    EXPECT_FALSE(atlas->isReadable());
    const TextureAtlasBuilder::AtlasItem blue = builder.GetAtlasItem(182, 300, 0);
    // Record 300 is stored as 44, that is 300 − 256, yet asking for 300 finds it because the
    // lookup makes the same cut.
    EXPECT_EQ(blue.key, TextureAtlasBuilder::MakeTextureKey(182, 44, 0));
    EXPECT_FLOAT_EQ(blue.rect.width, 16 / 256.0f);
    EXPECT_FLOAT_EQ(blue.rect.height, 64 / 256.0f);
    EXPECT_EQ(blue.textureItem.scale, Vector2(2, 2));
    EXPECT_EQ(builder.GetAtlasItem(blue.key).rect, blue.rect);

    EXPECT_EQ(builder.GetFrameCount(210, 0), 2);
    EXPECT_EQ(builder.GetFrameCount(199, 4), 0) << "only frame 0 counts";

    const std::shared_ptr<Material>& material = builder.AtlasMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "SuperAtlas Material");
    EXPECT_EQ(material->shader()->name(), "Korvanmere/Billboard");
    EXPECT_EQ(material->Get<std::shared_ptr<Texture>>("_MainTex"), atlas);
    EXPECT_EQ(atlas->filterMode(), FilterMode::Bilinear);
    // The atlas material uses the billboard shader, while a material asked for by blend mode gets
    // the default one.
    EXPECT_EQ(builder.GetMaterial(MaterialReader::CustomBlendMode::Opaque)->shader()->name(), "Korvanmere/Default");

    // A border pulls every rectangle in.
    const Rect before = builder.GetAtlasItem(210, 0, 1).rect;
    builder.Rebuild(2);
    const Rect after = builder.GetAtlasItem(210, 0, 1).rect;
    // The left edge moves in by the border of 2, and the width loses 2 at each side, 4 in all.
    EXPECT_FLOAT_EQ(after.x, before.x + 2 / 256.0f);
    EXPECT_FLOAT_EQ(after.width, before.width - 4 / 256.0f);

    // After Clear neither the lookup nor the texture gives anything.
    builder.Clear();
    EXPECT_EQ(builder.GetAtlasItem(210, 0, 1).key, -1);
    EXPECT_FALSE(builder.AtlasTexture());
}

TEST_F(TextureAtlasBuilderTest, AnAtlasThatCannotBeMadeIsRefusedWithAReasonAndLeavesNothing)
{
    struct Case
    {
        int32_t maxAtlasDim;
        int32_t border;
        const char* reason;
    };
    const Case cases[] = {
        {0, 0, "an atlas of 0 pixels a side cannot be made"},
        {100000, 0, "an atlas of 100000 pixels a side cannot be made"},
        // Four 32-pixel items squeezed into 8 × 8 keep no pixels inside a border of 4.
        {8, 4, "4 textures with a border of 4 do not fit an atlas of 8 pixels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TextureAtlasBuilder builder;
        // An atlas that works is built first, so that the refused rebuild has something to throw
        // away.
        for (int32_t frame = 0; frame < 4; ++frame)
            builder.AddTextureItem(Replacement::Texture(32, 32, Color32(255, 0, 0, 255)), 210, 0, frame, 4,
                                   Vector2(32, 32), Vector2(1, 1));
        builder.SetMaxAtlasDim(64);
        builder.Rebuild(0);
        ASSERT_TRUE(builder.AtlasTexture());
        builder.SetMaxAtlasDim(c.maxAtlasDim);
        // Starts listening only after the good build, so the message found must come from the
        // refused one.
        fixtures::LogCapture log;
        builder.Rebuild(c.border);
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason));
        EXPECT_FALSE(builder.AtlasTexture());
        EXPECT_EQ(builder.GetAtlasItem(210, 0, 1).key, -1) << "the earlier atlas's places are gone";
    }
}

TEST_F(TextureAtlasBuilderTest, KeysKeepTheLowByteOfRecordAndFrame)
{
    // The archive starts at bit 16, the record's low byte at bit 8 and the frame's at bit 0:
    // 13762560 + 11264 + 1 = 13773825.
    EXPECT_EQ(TextureAtlasBuilder::MakeTextureKey(210, 300, 1), 210 << 16 | 44 << 8 | 1);
    int32_t archive = 0, record = 0, frame = 0;
    // The cut cannot be undone: 300 comes back as 44, so records 44 and 300 of one archive share a
    // key.
    TextureAtlasBuilder::ReverseTextureKey(TextureAtlasBuilder::MakeTextureKey(210, 300, 1), archive, record, frame);
    EXPECT_EQ(std::tuple(archive, record, frame), std::tuple(210, 44, 1));
}

} // namespace
} // namespace km
