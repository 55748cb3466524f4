/*
 * Checks the value pickers against the demo's pictures and the UI of a started game. The first
 * test reads the two counter pictures straight from the demo folder and demands that they are
 * drawn only under the arrow buttons. The second starts the game first, because the pickers are
 * compared with the running UI's filter mode and font, and then clicks their buttons in code.
 */
#include "GameSceneFixture.h"

#include "classic_data/images/ImgFile.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/LeftRightSpinner.h"
#include "ui/elements/MultiTextBox.h"
#include "ui/elements/Paginator.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

// The value pickers of the character, spell and settings screens on the
// game's own content root and UI root, over the demo's counter pictures.
class ValuePickersWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The demo picture, read as the classic reader reads it.
    static std::shared_ptr<KMBitmap> DemoPicture(const std::string& name)
    {
        ImgFile img;
        // A picture that cannot be loaded gives null, which the tests assert on before they read
        // its size.
        if (!img.Load((DemoFolder() / "VESSA2" / name).string(), FileUsage::UseMemory, true))
            return nullptr;
        return img.GetKMBitmap();
    }

    // Whether every pixel that is not index 0 lies in one of the rectangles.
    static bool InkOnlyIn(const KMBitmap& bitmap, std::initializer_list<Rect> areas)
    {
        for (int32_t y = 0; y < bitmap.Height; ++y)
            for (int32_t x = 0; x < bitmap.Width; ++x)
            {
                if (bitmap.Data[static_cast<size_t>(y * bitmap.Width + x)] == 0)
                    continue;
                bool inside = false;
                // The rectangles are half-open: Rect(0, 13, 15, 7) covers rows 13 to 19, so the
                // last row of a picture 20 high is inside and a row 20 would not be.
                for (const Rect& a : areas)
                    inside = inside || (x >= a.x && x < a.xMax() && y >= a.y && y < a.yMax());
                if (!inside)
                    return false;
            }
        return true;
    }
};

TEST_F(ValuePickersWiringTest, TheDemoCountersHaveTheirArrowsUnderTheHotAreas)
{
    const std::shared_ptr<KMBitmap> upDown = DemoPicture(UpDownSpinner::nativeImgName);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->Width, 15);
    EXPECT_EQ(upDown->Height, 20);
    // Rows 7 to 12, between the arrows, must be blank.
    EXPECT_TRUE(InkOnlyIn(*upDown, {Rect(0, 0, 15, 7), Rect(0, 13, 15, 7)}));

    const std::shared_ptr<KMBitmap> leftRight = DemoPicture(LeftRightSpinner::nativeImgName);
    ASSERT_NE(leftRight, nullptr);
    EXPECT_EQ(leftRight->Width, 37);
    EXPECT_EQ(leftRight->Height, 9);
    // Columns 11 to 25 must be blank, which leaves the middle free between the two arrows.
    EXPECT_TRUE(InkOnlyIn(*leftRight, {Rect(0, 0, 11, 9), Rect(26, 0, 11, 9)}));
}

TEST_F(ValuePickersWiringTest, ThePickersWorkOnTheGamesRoots)
{
    ASSERT_TRUE(StartGame(2));
    KorvanmereUI* ui = KorvanmereUI::Current();
    ASSERT_NE(ui, nullptr);

    UpDownSpinner upDown;
    ASSERT_NE(upDown.NativeTexture(), nullptr);
    EXPECT_EQ(upDown.NativeTexture()->width(), 15);
    EXPECT_EQ(upDown.NativeTexture()->filterMode(), ui->GlobalFilterMode());
    upDown.SetRange(1, 60);
    // The spinner stands at the lower end of its range, 1, so one click up gives 2.
    upDown.UpButton().TriggerMouseClick();
    EXPECT_EQ(upDown.Value(), 2);
    EXPECT_EQ(upDown.ValueLabel().Text(), "2");

    LeftRightSpinner leftRight;
    ASSERT_NE(leftRight.NativeTexture(), nullptr);
    EXPECT_EQ(leftRight.Size(), Vector2(37, 9));
    int rights = 0;
    // The handler must stay connected after Release, since the click below has to reach it.
    leftRight.OnRightButtonClicked.Add([&] { ++rights; }).Release();
    leftRight.RightButton().TriggerMouseClick();
    EXPECT_EQ(rights, 1);

    Paginator paginator(3);
    EXPECT_EQ(paginator.Indicator().Font(), ui->Font3());
    // Three pages, starting at the first, so one step right shows "2/3".
    paginator.RightButton().TriggerMouseClick();
    EXPECT_EQ(paginator.Indicator().Text(), "2/3");

    auto pair =
        MultiTextBox::Make(Rect(0, 0, 40, 10), [](MultiTextBox& g) { g.DoLayout(std::vector<int32_t>{3, -7}); });
    EXPECT_EQ(pair->GetIntTuple(0), (Tuple<int32_t, int32_t>(3, -7)));

    EXPECT_FALSE(log.Contains(LogType::Error, "CHAR0"));
}

} // namespace
} // namespace km
