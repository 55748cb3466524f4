/*
 * Checks how a render target element picks its size, when it makes a new texture and when its
 * panel stack is drawn into that texture. Target adds the component to a new scene object, then
 * each test sets the screen, the custom size or the switch, runs Frame and reads the results from
 * the element, the log or the recorded draw commands. A frame comes between each change and its
 * checks.
 */
#include "../UIFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/UserInterfaceRenderTarget.h"

namespace km {
namespace {

class UserInterfaceRenderTargetTest : public fixtures::UIFixture
{
protected:
    UserInterfaceRenderTarget& Target(int32_t width, int32_t height)
    {
        auto* target = SceneObject::Create("Target")->AddComponent<UserInterfaceRenderTarget>();
        target->SetCustomWidth(width);
        target->SetCustomHeight(height);
        return *target;
    }

    // True when a recorded target switch names this element's texture. The texture is dereferenced
    // as soon as one switch was recorded, so run a frame that creates it first.
    static bool DrewInto(const UserInterfaceRenderTarget& target)
    {
        for (const SetTargetCommand& command : Graphics::recorder().CommandsOf<SetTargetCommand>())
            if (command.target == target.TargetTexture()->id())
                return true;
        return false;
    }
};

// A panel that counts its updates.
class CountingPanel : public Panel
{
public:
    void Update() override
    {
        ++updates;
        Panel::Update();
    }
    int updates = 0;
};

TEST_F(UserInterfaceRenderTargetTest, TheTargetHasTheCustomSizeOrTheScreensAndThePanelScalesToIt)
{
    Screen::SetSize(1920, 1080);
    const struct
    {
        // A custom size of 0 takes the screen's size on that axis alone. The scale is screen over
        // target for each axis: 1920 / 640 = 3 and 1080 / 400 = 2.7.
        int32_t width, height;
        Vector2 size, scale;
    } cases[] = {
        {0, 0, {1920, 1080}, {1, 1}},
        {640, 400, {640, 400}, {3.0f, 2.7f}},
        {640, 0, {640, 1080}, {3.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        UserInterfaceRenderTarget& target = Target(c.width, c.height);
        Frame();
        EXPECT_EQ(target.TargetSize(), c.size) << c.width << " x " << c.height;
        EXPECT_EQ(target.ParentPanel()->Scale(), c.scale) << c.width << " x " << c.height;
        EXPECT_EQ(target.ParentPanel()->RootSize(), c.size);
        ASSERT_TRUE(target.IsReady());
        EXPECT_EQ(target.TargetTexture()->width(), static_cast<int32_t>(c.size.x));
    }
}

TEST_F(UserInterfaceRenderTargetTest, ANewScreenSizeMakesOneNewTextureWithTheNextNumber)
{
    UserInterfaceRenderTarget& target = Target(0, 0);
    int created = 0;
    target.OnCreateTargetTexture().Add([&] { ++created; }).Release();
    fixtures::LogCapture logs;
    Frame();
    // A second frame at an unchanged size must not create another texture.
    Frame();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(target.TargetTexture()->name(), "KorvanmereUI RenderTexture 0");
    EXPECT_TRUE(logs.Contains("Created UI RenderTexture with dimensions 1280, 720"));

    Screen::SetSize(800, 600);
    Frame();
    Frame();
    EXPECT_EQ(created, 2);
    EXPECT_EQ(target.TargetTexture()->name(), "KorvanmereUI RenderTexture 1");
    EXPECT_EQ(target.CreateCount(), 2);
}

TEST_F(UserInterfaceRenderTargetTest, TheStackIsUpdatedAlwaysAndDrawnOnlyWhileSwitchedOn)
{
    UserInterfaceRenderTarget& target = Target(320, 200);
    auto child = std::make_shared<CountingPanel>();
    child->SetSize(Vector2(10, 10));
    child->SetBackgroundColor(Color::red());
    target.ParentPanel()->Components().Add(child);
    Frame();
    // One update for one frame, although the switch is still off and nothing goes into the
    // texture.
    EXPECT_EQ(child->updates, 1);
    EXPECT_FALSE(DrewInto(target));

    target.EnableCustomStack = true;
    Frame();
    EXPECT_EQ(child->updates, 2);
    EXPECT_TRUE(DrewInto(target));
}

} // namespace
} // namespace km
