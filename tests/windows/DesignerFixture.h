#pragma once

#include "CreationFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "sound/SoundClips.h"
#include "ui/elements/ListBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "sound/SoundServices.h"
#include "sound/SoundSourceFixture.h"
#include "windows/character/creation/CreateCharCustomClass.h"

#include <functional>
#include <memory>
#include <vector>

namespace km::fixtures {

// A class designer pushed on its pictures (designer, dagger, advantage list
// and overlay, reputations), the picker, its texts ("Record <n>" for 300 to
// 306 and the help 2400 to 2407), and the click ("click") and dice ("dice")
// sounds.
class DesignerFixture : public CreationFixture
{
protected:
    DesignerFixture()
    {
        clips.clips[static_cast<int32_t>(SoundClips::ButtonClick)] = AudioClip::Create("click", std::vector<float>(64, 0.25f), 1, 11025);
        clips.clips[static_cast<int32_t>(SoundClips::DiceRoll)] = AudioClip::Create("dice", std::vector<float>(64, 0.25f), 1, 11025);
        previousClipSource = SoundServices::ClipSource;
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        WritePicture("CUST00I0.IMG", 320, 200);
        WritePicture("CUST08I0.IMG", 24, 9, 90);
        WritePicture("CUST01I0.IMG", 165, 200, 110);
        WritePicture("CUST02I0.IMG", 160, 30, 120);
        WritePicture("CUST03I0.IMG", 170, 186, 100);
        WritePicture("CHAR02I1.IMG", 15, 20);
        WritePicker();
        fixtures::TextRscWriter text;
        for (uint16_t record : {300, 301, 302, 303, 306, 2400, 2401, 2402, 2403, 2404, 2405, 2406, 2407})
            text.TextRecord(record, "Record " + std::to_string(record));
        WriteText(text);
        designer = std::make_shared<CreateCharCustomClass>(&ui->UserInterfaceManager());
        designer->OnClose().Add([this] { ++closes; }).Release();
        Push(designer);
    }
    ~DesignerFixture() override { SoundServices::ClipSource = previousClipSource; }

    // The panels on the native panel drawn with the dagger's picture, the dagger first.
    std::vector<BaseScreenComponent*> Daggers() const
    {
        std::vector<BaseScreenComponent*> found;
        for (const auto& part : designer->NativePanel()->Components())
            if (part.get() == designer->DaggerPanel() ||
                (part->BackgroundColorTexture() &&
                 part->BackgroundColorTexture() == designer->DaggerPanel()->BackgroundTexture()))
                found.push_back(part.get());
        return found;
    }

    // Fills every skill button with the first free name, picked in the picker.
    void FillSkills()
    {
        for (int32_t i = 0; i < CreateCharCustomClass::skillButtonCount; ++i)
        {
            designer->OpenSkillPicker(i);
            Frame();
            ListBox& list = designer->SkillPicker()->ListBox();
            list.SelectIndex(0);
            list.UseSelectedItem();
            Frame();
        }
    }

    FakeClips clips;
    std::function<ISoundClipSource*(KorvanmereCore&)> previousClipSource;
    std::shared_ptr<CreateCharCustomClass> designer;
    int closes = 0;
};

} // namespace km::fixtures
