#pragma once

#include "CreationFixture.h"

#include "core/app/AppPaths.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/SingleInstance.h"
#include "fixtures/text/TextRscWriter.h"
#include "player/InputManager.h"
#include "player/PlayerServices.h"
#include "player/TouchscreenInputManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/SettingsWindowsRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km::fixtures {

// The creation windows' fixture with what the settings windows read: the
// game's own settings texts ("GameSettings" and the settings strings) and
// dialog shortcuts, the
// pause menu's and the controls screen's pictures in one colour each, the
// exit question (record 1069), and every store of the controls windows
// forgotten before and after.
class SettingsFixture : public CreationFixture
{
protected:
    static constexpr uint8_t OptionsColour = 90;

    SettingsFixture()
    {
        SettingsWindowsRegistration::ResetStatics();
        TouchscreenInputManager::Reset();
        for (const char* table : {"GameSettings.txt", "DialogShortcuts.txt"})
            WriteFile(AppPaths::StreamingAssetsPath() / TextManager::textFolderName / table,
                      ReadFile(SourceAsset("Text") / table));
        const std::filesystem::path settings = std::filesystem::path("en") / "Internal_Settings.json";
        WriteFile(Assets() / LocalizationStore::folderName / settings,
                  ReadFile(SourceAsset("Localization") / settings));
        // The text manager reads its tables when it is made: a new one reads these.
        if (TextManager* early = SingleInstance<TextManager>::Find())
            Object::DestroyImmediate(&early->sceneObject());
        SingleInstance<TextManager>::Clear();
        LocalizationStore::Reset();
        WritePicture("OPTN00I0.IMG", 150, 80, OptionsColour);
        WritePicture("CNFG00I0.IMG", 320, 200, 70);
        WritePicture("CNFG00I1.IMG", 168, 45, 71);
        TextRscWriter text;
        text.TextRecord(1069, "Leave the game?");
        WriteText(text);
        // Keys reach the interface's shortcuts as the game passes them on.
        PlayerServices::OnKeyPress = [](int32_t keyCode, bool down) {
            if (KorvanmereUI* root = KorvanmereUI::Current())
                root->OnKeyPress(keyCode, down);
        };
    }
    ~SettingsFixture() override
    {
        PlayerServices::OnKeyPress = nullptr;
        SettingsWindowsRegistration::ResetStatics();
    }

    static ControlsConfigManager& Manager() { return *ControlsConfigManager::Instance(); }
    static std::string Internal(const std::string& key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }
    // The text of the message box on top; empty when the top is no box.
    std::string BoxText() const
    {
        std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        std::string text;
        if (box)
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    // A key held for `frames` frames (long past the 0.05 s waits), then released for two.
    static void Tap(KeyCode key, int frames = 6)
    {
        Input::ReportKey(key, true);
        for (int i = 0; i < frames; ++i)
            Frame();
        Input::ReportKey(key, false);
        Frame();
        Frame();
    }
    // A left click at the middle of an element, then clear of the double-click window.
    static void ClickOn(BaseScreenComponent& element)
    {
        const Rect r = element.Rectangle();
        Input::ReportMousePosition(Vector2(r.x + r.width / 2.0f, 720.0f - (r.y + r.height / 2.0f)));
        Input::ReportMouseButton(0, true);
        Frame(0.05f);
        Input::ReportMouseButton(0, false);
        Frame(0.05f);
        Frame(0.4f);
    }
};

} // namespace km::fixtures
