#pragma once

#include <array>
#include <cstdint>

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace km {

// Passes SDL2's input events on to Input and applies what game code asked of
// the platform through Input (cursor lock and visibility, pointer capture,
// the place of the text composition window, the mouse as a finger) and the
// system keyboard (text input while its field is shown). Game controllers are opened as
// they are plugged in and numbered 1 to 8 in that order; a free number is
// reused by the next controller.
class SdlInput
{
public:
    // `window` (may be null) is asked whether an on-screen keyboard is shown.
    explicit SdlInput(SDL_Window* window = nullptr);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Reports one event to Input; false when it is no input event.
    bool Handle(const SDL_Event& event);
    // Applies the state game code set in Input since the last call.
    void ApplyState();
    // The number (1..8) of the open controller with this SDL instance id, 0 when none.
    int32_t ControllerNumber(int32_t instanceId) const;

private:
    struct Controller
    {
        _SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
        std::array<bool, 4> pad{}; // up, down, left, right
    };

    void Open(int32_t deviceIndex);
    void Close(int32_t instanceId);
    void ReportPadButton(int32_t number, int32_t padButton, bool pressed);

    SDL_Window* window_;
    std::array<Controller, 8> controllers_;
    bool relativeMode_ = false;
    bool cursorVisible_ = true;
    bool mouseSendsTouches_ = false;
    bool keyboardShown_ = false;
    float compositionX_ = -1.0f;
    float compositionY_ = -1.0f;
};

} // namespace km
