#pragma once

#include <string>

union SDL_Event;

namespace km {

// Dear ImGui for the developer console and overlays. Started on demand by
// the code that needs it; while started, the drawing pass begins an ImGui
// frame before the GUI events and draws it over everything after the
// repaint, so windows are built in OnDrawGui (or Update). With the game
// window it runs on Dear ImGui's SDL2 and OpenGL 3 backends; with only a GL
// device (off-screen) on the OpenGL 3 one; headless without either, so that
// widgets can still be built and their logic tested, but nothing is drawn.
class ImGuiLayer
{
public:
    // False, with the reason in `error`, when the GL renderer cannot start.
    static bool Start(std::string& error);
    static void Stop();
    static bool started();
    // True when a draw reaches the device (not headless).
    static bool drawing();
    // True between BeginFrame and EndFrame: widgets and draw lists may be built.
    static bool inFrame();
    // True while Dear ImGui wants the keyboard or the mouse (a field has
    // the focus, the pointer is over a window): game input should hold off.
    static bool wantsKeyboard();
    static bool wantsMouse();

    // Frame loop use (GuiPass).
    static void BeginFrame();
    static void EndFrame();
    // Window use: an SDL event for the platform backend.
    static void ProcessEvent(const SDL_Event& event);
};

} // namespace km
