// The SDL2 backend of Input, under SDL's offscreen video driver: events are
// pushed into SDL's queue (or made by virtual controllers) and go through
// the same handler as in the game.
#include "EngineTestBase.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace km {
namespace {

class SdlInputTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        {
            const std::string reason = std::string("SDL offscreen driver unavailable: ") + SDL_GetError();
            if (std::getenv("CI"))
                FAIL() << reason;
            GTEST_SKIP() << reason;
        }
        initialised = true;
        input = std::make_unique<SdlInput>();
        Drain();
    }

    void TearDown() override
    {
        input.reset();
        if (initialised)
            SDL_Quit();
        EngineTest::TearDown();
    }

    // Hands every queued event to the backend, then makes it this frame's input.
    void Drain()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input->Handle(event);
    }

    void Frame(float seconds = 0.1f)
    {
        Drain();
        Time::BeginFrame(seconds);
        Input::Poll();
    }

    static void PushKey(SDL_Scancode scancode, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }

    // A virtual two-stick pad; returns its SDL joystick once the backend opened it.
    SDL_Joystick* AttachPad()
    {
        const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(deviceIndex, 0) << SDL_GetError();
        Drain();
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
        EXPECT_NE(joystick, nullptr);
        return joystick;
    }

    bool initialised = false;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, ScancodesBecomeTheGamesKeyCodes)
{
    struct Case
    {
        SDL_Scancode scancode;
        int32_t code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_GRAVE, 96},      // BackQuote
        {SDL_SCANCODE_KP_ENTER, 271},  // KeypadEnter
        {SDL_SCANCODE_A, 97},
        {SDL_SCANCODE_F16, 670},
        {SDL_SCANCODE_LCTRL, 306},
        {SDL_SCANCODE_RSHIFT, 303},
    };
    for (const Case& c : cases)
    {
        PushKey(c.scancode, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(c.code))) << SDL_GetScancodeName(c.scancode);
        PushKey(c.scancode, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(static_cast<KeyCode>(c.code))) << SDL_GetScancodeName(c.scancode);
    }
}

TEST_F(SdlInputTest, ControllersAreNumberedAndTheirButtonsCountForBothCodes)
{
    SDL_Joystick* first = AttachPad();
    SDL_Joystick* second = AttachPad();
    ASSERT_TRUE(first && second);
    Frame();
    EXPECT_TRUE(Input::controllerConnected());

    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 1);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(373))); // Joystick2Button3
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton3));
    EXPECT_FALSE(Input::GetKey(KeyCode::Joystick1Button3));

    // The generic button stays held while either controller holds it.
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_Y, 1);
    Frame();
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 0);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton3));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::JoystickButton3));
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_Y, 0);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton3));

    // A, B, X on 0..2, as the default controller bindings expect.
    struct Case
    {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0},
                          Case{SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1},
                          Case{SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2},
                          Case{SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7}})
    {
        SDL_JoystickSetVirtualButton(first, c.button, 1);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GameControllerGetStringForButton(c.button);
        SDL_JoystickSetVirtualButton(first, c.button, 0);
        Frame();
    }
}

// Taps shorter than a frame, as a player at a low frame rate makes them: a
// press and release queued within one frame are a press in that frame and a
// release in the next, for keys, mouse buttons and controller buttons alike.
TEST_F(SdlInputTest, EveryTapCountsAtAnyFrameRate)
{
    SDL_Joystick* pad = AttachPad();
    ASSERT_TRUE(pad);
    const SDL_JoystickID padId = SDL_JoystickInstanceID(pad);
    Frame();

    struct Device
    {
        const char* name;
        KeyCode key;
        std::function<void(bool down)> push;
    };
    const Device devices[] = {
        {"Escape", KeyCode::Escape, [](bool down) { PushKey(SDL_SCANCODE_ESCAPE, down); }},
        {"left mouse button", KeyCode::Mouse0,
         [](bool down) {
             SDL_Event event{};
             event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
             event.button.button = SDL_BUTTON_LEFT;
             event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
             SDL_PushEvent(&event);
         }},
        {"controller A", KeyCode::Joystick1Button0,
         [padId](bool down) {
             SDL_Event event{};
             event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
             event.cbutton.which = padId;
             event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
             event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
             SDL_PushEvent(&event);
         }},
    };
    // What each frame sees: down, held, up.
    const auto expect = [](const Device& device, const char* when, bool down, bool held, bool up) {
        EXPECT_EQ(Input::GetKeyDown(device.key), down) << device.name << ", " << when;
        EXPECT_EQ(Input::GetKey(device.key), held) << device.name << ", " << when;
        EXPECT_EQ(Input::GetKeyUp(device.key), up) << device.name << ", " << when;
    };
    for (const Device& device : devices)
    {
        // Two taps inside one 100 ms frame: two presses; the first is
        // released in the next frame, where the second press follows.
        device.push(true);
        device.push(false);
        device.push(true);
        device.push(false);
        Frame(0.1f);
        expect(device, "two taps, frame 1", true, true, false);
        Frame(0.1f);
        expect(device, "two taps, frame 2", true, true, true);
        Frame(0.1f);
        expect(device, "two taps, frame 3", false, false, true);
        Frame(0.1f);
        expect(device, "two taps, frame 4", false, false, false);

        // One tap at 5 frames a second.
        device.push(true);
        device.push(false);
        Frame(0.2f);
        expect(device, "tap at 5 fps, frame 1", true, true, false);
        Frame(0.2f);
        expect(device, "tap at 5 fps, frame 2", false, false, true);

        // A hold across frames is down once, held, then up once.
        device.push(true);
        Frame(0.1f);
        expect(device, "hold, frame 1", true, true, false);
        Frame(0.1f);
        expect(device, "hold, frame 2", false, true, false);
        device.push(false);
        Frame(0.1f);
        expect(device, "hold, release", false, false, true);
    }
    // The controller's tap holds the generic button with it.
    devices[2].push(true);
    devices[2].push(false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
}

TEST_F(SdlInputTest, SticksDriveTheNumberedAxesUpPositive)
{
    SDL_Joystick* pad = AttachPad();
    ASSERT_TRUE(pad);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, -32768); // pushed left
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // pushed down
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis1"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis2"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis4"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis5"), -1.0f);

    // The smoothed axis rises towards the raw value at 3 per second.
    EXPECT_NEAR(Input::GetAxis("Axis2"), 0.3f, 1e-5f);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Axis2"), 0.6f, 1e-5f);
    Frame(0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Axis2"), 1.0f);

    // Drift inside the dead zone reads 0.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Axis1"), 0.0f);
}

TEST_F(SdlInputTest, TextEditingSetsTheCompositionAndTypedTextEndsIt)
{
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strncpy(editing.edit.text, "ka", sizeof editing.edit.text - 1);
    editing.edit.length = 2;
    SDL_PushEvent(&editing);
    Frame();
    EXPECT_EQ(Input::compositionString(), "ka");
    Frame();
    EXPECT_EQ(Input::compositionString(), "ka"); // it lasts until the text is typed

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, "\xE3\x81\x8B", sizeof typed.text.text - 1);
    SDL_PushEvent(&typed);
    Frame();
    EXPECT_EQ(Input::inputString(), "\xE3\x81\x8B");
    EXPECT_EQ(Input::compositionString(), "");
}

TEST_F(SdlInputTest, MouseButtonsAndMotion)
{
    Screen::SetSize(640, 480);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 80;
    motion.motion.xrel = 5;
    motion.motion.yrel = 2;
    SDL_PushEvent(&motion);
    struct Case
    {
        uint8_t sdlButton;
        int32_t button;
    };
    for (const Case& c : {Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}, Case{SDL_BUTTON_X2, 4}})
    {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = c.sdlButton;
        SDL_PushEvent(&press);
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << int(c.sdlButton);
    }
    EXPECT_TRUE(Input::mousePosition() == Vector3(100, 400, 0));
}

} // namespace
} // namespace km
