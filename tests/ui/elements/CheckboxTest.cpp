/*
 * Checks how a checkbox and an image label size themselves and place their picture. Pictures get a
 * name, a frame lays out and draws the controls, and the quads recorded under that name are
 * compared with screen pixels. Sizes and caption positions are in native units, so a screen scale
 * of 2 doubles them in the expected quads.
 */
#include "../ControlsFixture.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ImageLabel.h"
#include "ui/elements/TextLabel.h"

namespace km {
namespace {

class CheckboxTest : public fixtures::ControlsFixture
{
};

TEST_F(CheckboxTest, TheBoxTakesThePictureAndCaptionSideBySideAndPlacesTheShorterBesideTheTaller)
{
    // The width is picture, gap and caption: 6 + 2 + 12 = 20. The shorter part is centred on the
    // taller, and the caption goes one unit lower still: (10 - 7) / 2 + 1 = 2.5, or 0 + 1 = 1. The
    // picture 4 high starts (7 - 4) / 2 = 1.5 units down, at pixel 40 + 3 = 43.
    struct Case
    {
        const char* what;
        int32_t pictureHeight; // the caption is 7 high
        Vector2 size;
        float pictureY;        // screen pixels, at 2 pixels a unit
        Vector2 captionAt;     // native units in the box
    };
    Screen().SetScale(Vector2(2, 2));
    for (const Case& c : {Case{"taller picture", 10, {20, 10}, 40, {8, 2.5f}},
                          Case{"shorter picture", 4, {20, 7}, 43, {8, 1}}})
    {
        RegisterPicture("checkbox_unchecked", 6, c.pictureHeight);
        RegisterPicture("checkbox_checked", 6, c.pictureHeight);
        auto box = std::make_shared<Checkbox>();
        box->SetPosition(Vector2(20, 20));
        box->Label().SetText("Yes"); // 12 units
        Add(box);
        Frame();
        EXPECT_EQ(box->Size(), c.size) << c.what;
        const std::vector<GuiQuad> picture = QuadsOf("checkbox_unchecked");
        ASSERT_EQ(picture.size(), 1u) << c.what;
        EXPECT_EQ(picture[0].rect, Rect(40, c.pictureY, 12, 2.0f * static_cast<float>(c.pictureHeight))) << c.what;
        EXPECT_EQ(picture[0].tint, KorvanmereUI::KorvanmereDefaultTextColor) << c.what;
        EXPECT_EQ(box->Label().Position(), c.captionAt) << c.what;
        // A box left on the screen would draw a second quad under the same picture name in the
        // next case.
        Screen().Components().Remove(box.get());
    }
}

TEST_F(CheckboxTest, AClickTogglesTheStateAndThePicture)
{
    RegisterPicture("checkbox_unchecked", 6, 6);
    RegisterPicture("checkbox_checked", 6, 6);
    auto box = Add(std::make_shared<Checkbox>());
    box->SetPosition(Vector2(100, 100));
    int toggles = 0;
    box->OnToggleState.Add([&] { ++toggles; }).Release();
    Frame();
    ClickAt(102, 102);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(QuadsOf("checkbox_checked").size(), 1u);
    EXPECT_TRUE(QuadsOf("checkbox_unchecked").empty());
    // The second that passes here keeps the two clicks from counting as a double click.
    Frame(1.0f);
    ClickAt(102, 102);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(toggles, 2);
}

TEST_F(CheckboxTest, WithoutItsPicturesTheBoxIsOnlyAsWideAsItsCaptionAndDrawsNoPicture)
{
    auto box = Add(std::make_shared<Checkbox>());
    box->Label().SetText("On");
    Frame();
    EXPECT_EQ(box->CheckTextureSize(), Vector2(0, 0));
    // Two letters of 4 units make 8, and the gap of 2 stays without a picture: 10.
    EXPECT_EQ(box->Size(), Vector2(10, 7));
    EXPECT_TRUE(QuadsOf("FONT0003.FNT atlas").empty());
}

TEST_F(CheckboxTest, AnImageLabelShowsItsPictureHalfItsMaximumWidthAcrossAndKeepsItsSizeWithoutOne)
{
    Screen().SetScale(Vector2(2, 2));
    auto label = Add(std::make_shared<ImageLabel>());
    label->SetPosition(Vector2(10, 10));
    label->SetSize(Vector2(5, 5));
    label->SetMaxWidth(100);
    Frame();
    EXPECT_EQ(label->Size(), Vector2(5, 5)); // no picture: no layout

    auto picture = std::make_shared<Texture2D>(50, 20);
    picture->SetName("woodcut");
    label->SetImage(picture);
    label->SetText("never drawn");
    Frame();
    // 2 x 100 x 0.5 = 100 pixels across; 100 / 50 x 20 x 2 x 0.5 = 40 down.
    EXPECT_EQ(label->ImageWidth(), 100.0f);
    EXPECT_EQ(label->ImageHeight(), 40.0f);
    const std::vector<GuiQuad> drawn = QuadsOf("woodcut");
    ASSERT_EQ(drawn.size(), 1u);
    // The maximum width covers 200 pixels from x 20, and the picture is centred in it: 20 + (200 -
    // 100) / 2 = 70.
    EXPECT_EQ(drawn[0].rect, Rect(70, 20, 100, 40));
    EXPECT_TRUE(QuadsOf("FONT0003.FNT atlas").empty());
}

} // namespace
} // namespace km
