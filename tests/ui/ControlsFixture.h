#pragma once

#include "TextFixture.h"

#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiEvents.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "player/InputManager.h"
#include "player/PlayerServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// The controls in a window on the UI root, as a screen holds them: the
// uniform classic fonts of TextFixture (4 units a character, 7 high), an
// input manager whose key presses reach the root, a pushed window whose
// full-screen panel is one pixel a unit, and a clock one second past
// start-up (a click in the first 0.3 s would pair with the never-made click
// at time 0). Mouse positions are screen pixels from the top-left.
class ControlsFixture : public TextFixture
{
protected:
    ControlsFixture()
    {
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        PlayerServices::OnKeyPress = [](int32_t keyCode, bool down) {
            if (KorvanmereUI* root = KorvanmereUI::Current())
                root->OnKeyPress(keyCode, down);
        };
        SceneObject* object = SceneObject::Create(KorvanmereUI::objectName);
        object->AddComponent<AudioSource>();
        ui = object->AddComponent<KorvanmereUI>();
        window = Window(*ui, "Controls", nullptr, false);
        ui->UserInterfaceManager().PushWindow(window);
        Frame(1.0f);
    }

    Panel& Screen() const { return *window->ParentPanel(); }

    template <typename T>
    std::shared_ptr<T> Add(std::shared_ptr<T> element)
    {
        Screen().Components().Add(element);
        return element;
    }

    // A built-in picture of white texels.
    static void RegisterPicture(const std::string& name, int32_t width, int32_t height)
    {
        const std::vector<Color32> pixels(static_cast<size_t>(width * height), Color32{255, 255, 255, 255});
        Resources::Register(name, Image::EncodePng(width, height, pixels));
    }

    static void MouseAt(float x, float y) { Input::ReportMousePosition(Vector2(x, 720.0f - y)); }
    static void MouseButton(bool held) { Input::ReportMouseButton(0, held); }
    // A left press and release at a point, a frame each.
    static void ClickAt(float x, float y, float seconds = 0.05f)
    {
        MouseAt(x, y);
        MouseButton(true);
        Frame(seconds);
        MouseButton(false);
        Frame(seconds);
    }

    // A key going down and the character it types, as the window reports
    // them: recorded in one frame's drawing pass, read in the next update.
    static void Type(KeyCode key, char32_t character = 0)
    {
        if (key != KeyCode::None)
            GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyDown, key));
        if (character != 0)
            GuiEvents::Post(GuiEvent::Character(character));
        Frame();
        Frame();
    }
    static void Type(const std::u32string& characters)
    {
        for (char32_t c : characters)
            Type(KeyCode::None, c);
    }

    // The UI messages waiting, taken from the queue.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> messages;
        for (std::string m = ui->UserInterfaceManager().GetMessage(); !m.empty();
             m = ui->UserInterfaceManager().GetMessage())
            messages.push_back(m);
        return messages;
    }

    // The quads drawn in the last frame with a texture of that name.
    static std::vector<GuiQuad> QuadsOf(const std::string& textureName)
    {
        std::vector<GuiQuad> quads;
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            if (batch.textureName == textureName)
                quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }

    KorvanmereUI* ui = nullptr;
    std::shared_ptr<TestWindow> window;
};

} // namespace km::fixtures
