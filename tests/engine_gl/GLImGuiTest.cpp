#include "GLTestBase.h"

#include "engine/gui/GuiPass.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/render/Screen.h"

#include <imgui.h>

namespace km {
namespace {

using GLImGuiTest = GLTest;

// Dear ImGui's OpenGL 3 renderer loads GL by itself: a window it draws
// must show on the device's screen.
TEST_F(GLImGuiTest, AWindowBuiltInTheFrameIsDrawnOverTheScreen)
{
    Screen::SetSize(64, 64);
    device().BeginFrame(64, 64);
    Graphics::Clear(true, true, Color::black());
    std::string error;
    ASSERT_TRUE(ImGuiLayer::Start(error)) << error;
    EXPECT_TRUE(ImGuiLayer::drawing());
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ImVec4(0, 1, 0, 1);
    ImGui::GetStyle().WindowBorderSize = 0;
    ImGuiLayer::BeginFrame();
    ImGui::SetNextWindowPos(ImVec2(16, 16));
    ImGui::SetNextWindowSize(ImVec2(32, 32));
    ImGui::Begin("console", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::End();
    ImGuiLayer::EndFrame();
    device().EndFrame();
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 64, 64});
    EXPECT_EQ(pixels[static_cast<size_t>(32 * 64 + 32)], (Color32{0, 255, 0, 255})) << "inside the window";
    EXPECT_EQ(pixels[static_cast<size_t>(4 * 64 + 4)], (Color32{0, 0, 0, 255})) << "outside it";
    // The device goes on drawing as before.
    device().BeginFrame(64, 64);
    Graphics::Clear(true, true, Color::red());
    EXPECT_EQ(Graphics::ReadBack({32, 32, 1, 1}).at(0), (Color32{255, 0, 0, 255}));
    ImGuiLayer::Stop();
    EXPECT_FALSE(ImGuiLayer::started());
}

} // namespace
} // namespace km
