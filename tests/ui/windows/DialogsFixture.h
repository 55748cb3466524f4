#pragma once

#include "../TextFixture.h"

#include "engine/input/Input.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "player/InputManager.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <memory>
#include <vector>

namespace km::fixtures {

// A validated classic folder with the palette, the parchment ("SPOP.RCI"),
// the 21 dialog buttons ("BUTTONS.RCI", 32 x 16 each) and the picker
// background; a UI root and the input manager.
class DialogsFixture : public TextFixture
{
protected:
    DialogsFixture()
    {
        ValidatedCore();
        fixtures::WriteFile(Classic() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        fixtures::WriteFile(Classic() / "SPOP.RCI", CifRciFileWriter::BuildFixed(std::vector<std::vector<uint8_t>>(
                                                9, std::vector<uint8_t>(22 * 22, 40))));
        std::vector<std::vector<uint8_t>> buttons;
        for (int i = 0; i < 21; ++i)
            buttons.emplace_back(32 * 16, static_cast<uint8_t>(60 + i));
        fixtures::WriteFile(Classic() / "BUTTONS.RCI", CifRciFileWriter::BuildFixed(buttons));
        ui = MakeUI();
        input = InputManager::Instance();
        // Clicks in the first 0.3 s would pair with a never-made click at time 0.
        Frame(1.0f);
    }

    void WritePicker() const
    {
        ImgFileWriter img;
        img.width = 197;
        img.height = 127;
        img.pixels.assign(197 * 127, 50);
        fixtures::WriteFile(Classic() / "PICK00I0.IMG", img.Build());
    }

    std::shared_ptr<KorvanmereMessageBox> Box(std::shared_ptr<IUserInterfaceWindow> previous = nullptr)
    {
        return std::make_shared<KorvanmereMessageBox>(&ui->UserInterfaceManager(), std::move(previous));
    }

    // A key down in one frame and up in the next.
    static void Tap(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frame();
        Input::ReportKey(key, false);
        Frame();
    }

    static void Click(float afterSeconds = 0.2f)
    {
        Input::ReportMousePosition(Vector2(5.0f, 5.0f));
        Input::ReportMouseButton(0, true);
        Frame(afterSeconds);
        Input::ReportMouseButton(0, false);
        Frame();
    }

    IUserInterfaceWindow* Top() const { return ui->UserInterfaceManager().TopWindow(); }

    KorvanmereUI* ui = nullptr;
    InputManager* input = nullptr;
};

} // namespace km::fixtures
