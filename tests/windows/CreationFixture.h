#pragma once

#include "rules/player/PlayerFixture.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/media/FntWriter.h"
#include "player/InputManager.h"
#include "player/KeyBindings.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/elements/Panel.h"
#include "ui/windows/KorvanmereBaseWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/media/FlcWriter.h"
#include "fixtures/text/TextRscWriter.h"
#include "windows/WindowsServices.h"
#include "windows/character/creation/CreationRandom.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <string>
#include <vector>

namespace km::fixtures {

// The player's classic folder with the palette, the parchment and the
// dialog buttons, fonts of glyphs 4 units wide, the game's English strings,
// a UI root with the input manager, and a small TEXT.RSC (the race descriptions 2000 to 2007, the class descriptions 2100
// to 2117, the gender question 2200, record 35 and the reflexes text 307).
// Clicks land on native points of a full 320 x 200 screen (1280 x 720:
// scale 3.6, 64 pixels of border on the left). Creation draws are scripted
// with Script().
class CreationFixture : public PlayerFixture
{
protected:
    CreationFixture()
    {
        CreationRandom::Reset();
        WindowsServices::Reset();
        ResetInterface();
        Screen::SetSize(1280, 720);
        const std::filesystem::path localization = Assets() / LocalizationStore::folderName;
        WriteFile(localization / "en" / "Internal_RSC.json",
                  ReadFile(SourceAsset("Localization") / "en" / "Internal_RSC.json"));
        for (int i = 0; i < 5; ++i)
            fixtures::WriteFile(Assets() / "Fonts" / ("FONT000" + std::to_string(i) + ".FNT"), UniformFont());
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        core->MaterialReader().ReadableTextures = true;
        fixtures::WriteFile(Classic() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        fixtures::WriteFile(Classic() / "SPOP.RCI", CifRciFileWriter::BuildFixed(std::vector<std::vector<uint8_t>>(
                                                9, std::vector<uint8_t>(22 * 22, 40))));
        std::vector<std::vector<uint8_t>> buttons;
        for (int i = 0; i < 21; ++i)
            buttons.emplace_back(32 * 16, static_cast<uint8_t>(60 + i));
        fixtures::WriteFile(Classic() / "BUTTONS.RCI", CifRciFileWriter::BuildFixed(buttons));
        // The root's sources as the game makes them, so the windows' sounds
        // reach the audio log.
        SceneObject* root = SceneObject::Create(KorvanmereUI::objectName);
        root->AddComponent<AudioSource>();
        root->AddComponent<KorvanmereAudioSource>();
        ui = root->AddComponent<KorvanmereUI>();
        input = InputManager::Instance();
        // Clicks in the first 0.3 s would pair with a never-made click at time 0.
        Frame(1.0f);
        TextRscWriter text;
        for (uint16_t i = 0; i < 8; ++i)
            text.TextRecord(static_cast<uint16_t>(2000 + i), "Race " + std::to_string(i));
        for (uint16_t i = 0; i < 18; ++i)
            text.TextRecord(static_cast<uint16_t>(2100 + i), "Class " + std::to_string(i));
        text.TextRecord(2200, "Man or woman?");
        text.TextRecord(35, "Merchants %r2.");
        text.TextRecord(307, "Reflexes");
        WriteText(text);
    }
    ~CreationFixture() override
    {
        CreationRandom::Reset();
        WindowsServices::Reset();
        ResetInterface();
    }

    static void ResetInterface()
    {
        KorvanmereUI::ResetStatics();
        KeyBindings::ResetStatics();
        TextureReplacement::Reset();
    }

    std::filesystem::path Classic() const { return Data() / "classic" / "VESSA2"; }

    // Each glyph, the space too, 3 wide and 7 high: 4 units a character.
    static std::vector<uint8_t> UniformFont()
    {
        FntWriter font(4, 7);
        for (int i = 0; i < 240; ++i)
        {
            FntWriter::Rows rows{};
            rows[0] = 0xE000;
            font.Glyph(i, 3, rows);
        }
        return font.Build();
    }

    static void Frame(float seconds = 1.0f / 60.0f) { Engine::RunFrame(seconds); }
    IUserInterfaceWindow* Top() const { return ui->UserInterfaceManager().TopWindow(); }
    // The box on top, held while a test clicks it; nullptr when the top is no box.
    std::shared_ptr<KorvanmereMessageBox> TopBox() const
    {
        return std::dynamic_pointer_cast<KorvanmereMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
    }

    void WritePicker() const
    {
        WritePicture("PICK00I0.IMG", 197, 127, 50);
    }

    void WriteText(TextRscWriter& text) const { fixtures::WriteFile(Classic() / "TEXT.RSC", text.Build()); }

    // An IMG picture of one colour (with a header).
    void WritePicture(const std::string& name, int width, int height, uint8_t colour = 70) const
    {
        WritePixels(name, width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, colour));
    }
    void WritePixels(const std::string& name, int width, int height, std::vector<uint8_t> pixels) const
    {
        ImgFileWriter img;
        img.width = static_cast<int16_t>(width);
        img.height = static_cast<int16_t>(height);
        img.pixels = std::move(pixels);
        fixtures::WriteFile(Classic() / name, img.Build());
    }

    // An animation of `frames` frames, `delay` ms each.
    void WriteAnimation(const std::string& name, int frames = 3, int delay = 100) const
    {
        FlcWriter fli(16, 8, 0xAF11);
        fli.Delay(delay);
        std::vector<uint8_t> pixels(16 * 8, 1);
        fli.Frame({FlcWriter::Palette(FlcWriter::kColor64, 0, std::vector<uint8_t>(768, 20)),
                   FlcWriter::ByteRun(pixels, 16, 8)});
        for (int f = 1; f < frames; ++f)
        {
            std::vector<uint8_t> next(16 * 8, static_cast<uint8_t>(1 + f));
            fli.Frame({FlcWriter::DeltaFli(pixels, next, 16, 8)});
            pixels = next;
        }
        fixtures::WriteFile(Classic() / name, fli.Build());
    }

    // The next creation draws are these values, in order (then the engine's).
    void Script(std::vector<int32_t> values)
    {
        scripted.assign(values.begin(), values.end());
        CreationRandom::SetSource([this](int32_t min, int32_t) {
            if (scripted.empty())
                return min;
            const int32_t value = scripted.front();
            scripted.pop_front();
            return value;
        });
    }

    static Vector2 ScreenOf(float x, float y) { return Vector2(64.0f + 3.6f * x, 3.6f * y); }
    static void MouseAtNative(float x, float y)
    {
        const Vector2 screen = ScreenOf(x, y);
        Input::ReportMousePosition(Vector2(screen.x, 720.0f - screen.y));
    }
    // A left click at a native point, pressed for one frame.
    static void ClickNative(float x, float y)
    {
        MouseAtNative(x, y);
        Input::ReportMouseButton(0, true);
        Frame(0.05f);
        Input::ReportMouseButton(0, false);
        Frame(0.05f);
        // Clear of the double-click window before the next click.
        Frame(0.4f);
    }
    // A key pressed in one frame and released in the next.
    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frame();
        Input::ReportKey(key, false);
        Frame();
    }

    void Push(std::shared_ptr<IUserInterfaceWindow> window)
    {
        ui->UserInterfaceManager().PushWindow(std::move(window));
        Frame();
        Frame();
    }

    std::deque<int32_t> scripted;
    KorvanmereUI* ui = nullptr;
    InputManager* input = nullptr;
};

} // namespace km::fixtures
