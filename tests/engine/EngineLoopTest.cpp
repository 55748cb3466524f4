#include "EngineTestBase.h"

#include "engine/Application.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/TempDir.h"

namespace km {
namespace {

using EngineLoopTest = EngineTest;

TEST_F(EngineLoopTest, DrawingPassRecordsClearThenDrawsInOrder)
{
    struct Painter : Component
    {
        Texture2D texture{2, 2};
        void Awake() override { texture.SetName("panel"); }
        void OnDrawGui() override
        {
            Engine::renderer().DrawTexture(Rect(10, 20, 30, 40), texture);
            Engine::renderer().DrawTexture(Rect(0, 0, 5, 5), texture, Rect(0, 0, 0.5f, 0.5f), Color::red());
        }
    };
    SceneObject::Create("o")->AddComponent<Painter>();
    Engine::SetClearColor(Color::blue());
    Engine::RunFrame(0.01f);
    HeadlessRenderer* recorder = Engine::headlessRenderer();
    ASSERT_NE(recorder, nullptr);
    const auto& calls = recorder->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].type, HeadlessRenderer::CallType::Clear);
    EXPECT_EQ(calls[0].color, Color::blue());
    EXPECT_EQ(calls[1].screenRect, Rect(10, 20, 30, 40));
    EXPECT_EQ(calls[1].textureName, "panel");
    EXPECT_EQ(calls[2].color, Color::red());
    EXPECT_EQ(calls[2].textureCoordinates, Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(recorder->framesRendered(), 1);
}

TEST_F(EngineLoopTest, HeadlessRunStopsAtTheFrameCountOrAtQuit)
{
    fixtures::TempDir dir("km-engine");
    Paths::SetPersistentDataPath(dir.Path());
    Preferences::Reset();

    int32_t built = 0;
    SceneManager::RegisterScene(0, [&] { ++built; });
    EngineOptions options;
    options.frames = 10;
    options.frameTime = 0.02f;
    EXPECT_EQ(Engine::Run(options), 0);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_EQ(built, 1);

    Engine::Reset();
    struct Quitter : Component
    {
        void Update() override
        {
            if (Time::frameCount() == 3)
                Application::Quit();
        }
    };
    bool quitting = false;
    SceneManager::RegisterScene(0, [] { SceneObject::Create("q")->AddComponent<Quitter>(); });
    auto connection = Application::quitting().Add([&] { quitting = true; });
    Preferences::SetInt("runs", 1);
    options.frames = -1;
    EXPECT_EQ(Engine::Run(options), 0);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_TRUE(quitting);
    EXPECT_EQ(SceneObject::Find("q"), nullptr); // everything destroyed at shutdown
    // Preferences are saved on the way out.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("runs"), 1);
    Preferences::Reset();
    Paths::Reset();
}

Routine EndOfFrameMarker(std::vector<std::string>* order)
{
    for (;;)
    {
        co_await WaitForEndOfFrame();
        order->push_back("endOfFrame");
    }
}

Routine FrameMarker(std::vector<std::string>* order)
{
    for (;;)
    {
        co_await NextFrame();
        order->push_back("routine");
    }
}

TEST_F(EngineLoopTest, RoutinePassesSitBetweenTheComponentPasses)
{
    std::vector<std::string> order;
    struct Host : Component
    {
        std::vector<std::string>* order;
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void OnDrawGui() override { order->push_back("OnDrawGui"); }
    };
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->order = &order;
    host->StartRoutine(FrameMarker(&order));
    host->StartRoutine(EndOfFrameMarker(&order));
    order.clear();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "routine", "LateUpdate", "OnDrawGui", "endOfFrame"}));
}

} // namespace
} // namespace km
