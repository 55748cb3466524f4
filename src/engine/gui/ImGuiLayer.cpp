/*
 * Runs a single Dear ImGui context: Start creates it, BeginFrame and EndFrame enclose the windows
 * built each frame, and Stop destroys it. The OpenGL renderer is set up only when the device draws
 * through GL, and the SDL backend only when there is also a window. The flags in ImGuiState record
 * which of them started and the later calls follow those flags, so frames can also run without a
 * window or drawing.
 */
#include "engine/gui/ImGuiLayer.h"

#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace km {

namespace {

struct ImGuiState
{
    bool started = false;
    bool renderer = false; // the OpenGL 3 backend
    bool platform = false; // the SDL2 backend
    bool inFrame = false;
};

ImGuiState& State()
{
    static ImGuiState state;
    return state;
}

// The device draws through GL when it is not the recorder.
bool DeviceIsGL() { return Graphics::recording() == nullptr; }

} // namespace

bool ImGuiLayer::Start(std::string& error)
{
    ImGuiState& s = State();
    if (s.started)
        return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // window positions are not kept between runs
    ImGui::StyleColorsDark();
    if (DeviceIsGL())
    {
        Window* window = Window::current();
        if (window)
            s.platform = ImGui_ImplSDL2_InitForOpenGL(window->sdlWindow(), window->glContext());
        const bool gles = Graphics::device().caps().gles;
        // The shader version has to suit the context, OpenGL ES or desktop core.
        s.renderer = ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
        if (!s.renderer)
        {
            if (s.platform)
                ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            // Puts the flags back to false, so Start can be tried again.
            s = ImGuiState{};
            error = "Dear ImGui's OpenGL 3 renderer cannot start (its loader found no libGL.so.1)";
            return false;
        }
    }
    s.started = true;
    return true;
}

void ImGuiLayer::Stop()
{
    ImGuiState& s = State();
    if (!s.started)
        return;
    // Ends an open frame without drawing it. The backends then shut down before the context, which
    // they still use.
    if (s.inFrame)
        ImGui::EndFrame();
    if (s.renderer)
        ImGui_ImplOpenGL3_Shutdown();
    if (s.platform)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s = ImGuiState{};
}

bool ImGuiLayer::started() { return State().started; }
bool ImGuiLayer::drawing() { return State().renderer; }
bool ImGuiLayer::inFrame() { return State().inFrame; }
// GetIO needs a context, so started is tested first.
bool ImGuiLayer::wantsKeyboard() { return State().started && ImGui::GetIO().WantCaptureKeyboard; }
bool ImGuiLayer::wantsMouse() { return State().started && ImGui::GetIO().WantCaptureMouse; }

void ImGuiLayer::BeginFrame()
{
    ImGuiState& s = State();
    if (!s.started || s.inFrame)
        return;
    ImGuiIO& io = ImGui::GetIO();
    if (s.renderer)
        ImGui_ImplOpenGL3_NewFrame();
    if (s.platform)
        ImGui_ImplSDL2_NewFrame();
    else
    {
        // Without the SDL backend, size and time are set by hand. ImGui wants a positive time
        // step, hence 1/60 for zero, and a built font atlas, which is otherwise the renderer's
        // work.
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        io.DeltaTime = Time::unscaledDeltaTime() > 0.0f ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
        if (!io.Fonts->IsBuilt())
            io.Fonts->Build();
    }
    ImGui::NewFrame();
    s.inFrame = true;
}

void ImGuiLayer::EndFrame()
{
    ImGuiState& s = State();
    if (!s.inFrame)
        return;
    // Cleared even when nothing is drawn, or the next BeginFrame would return early.
    s.inFrame = false;
    ImGui::Render();
    if (!s.renderer)
        return;
    // Over everything on the screen, after the quads queued before.
    GraphicsDevice& device = Graphics::device();
    if (device.activeTarget())
        device.SetTarget(nullptr);
    // The backend draws straight to GL, past the device's queue, so quads still waiting would end
    // up over the windows.
    device.FlushGui();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event)
{
    if (State().platform)
        ImGui_ImplSDL2_ProcessEvent(&event);
}

} // namespace km
