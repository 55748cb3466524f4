/*
 * Turns a click on the province map into a race and asks the player to confirm it. The click
 * position is looked up in a second bitmap, whose byte values are the keys of the race dictionary.
 * The race is stored before the question is answered, so every way of backing out has to clear it
 * again. A race still set after closing is therefore the confirmed one.
 */
#include "windows/character/creation/CreateCharRaceSelect.h"

#include "classic_data/images/KMBitmap.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "player/InputManager.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationSupport.h"

#include <stdexcept>

namespace km {

CreateCharRaceSelect::CreateCharRaceSelect(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), raceDict(RaceTemplate::GetRaceDictionary())
{
}

CreateCharRaceSelect::~CreateCharRaceSelect() = default;

void CreateCharRaceSelect::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharRaceSelect");
    racePickerBitmap = KorvanmereUI::GetImgBitmap(racePickerImgName);
    nativePanel->SetBackgroundTexture(nativeTexture);

    promptLabel = KorvanmereUI::AddTextLabel(
        KorvanmereUI::DefaultFont(), Vector2(0.0f, 16.0f),
        CreationSupport::InternalText("pleaseSelectYourHomeProvince"),
        nativePanel.get());
    promptLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    promptLabel->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    promptLabel->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
    promptLabel->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);

    nativePanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2 position) { ClickHandler(position); }).Release();
}

void CreateCharRaceSelect::Reset()
{
    // Reset may come before Setup, when the prompt does not exist yet.
    selectedRace.reset();
    if (promptLabel)
        promptLabel->SetEnabled(true);
}

void CreateCharRaceSelect::Update()
{
    KorvanmerePopupWindow::Update();
    if (IsSetup() && InputManager::Instance()->GetBackButtonDown())
    {
        // The race is cleared before the cancel, so that whoever reacts to it finds no race
        // selected.
        selectedRace.reset();
        CancelWindow();
    }
}

void CreateCharRaceSelect::ClickHandler(Vector2 position)
{
    if (!racePickerBitmap || racePickerBitmap->Data.empty())
        return;
    const int64_t x = static_cast<int64_t>(position.x);
    const int64_t y = static_cast<int64_t>(position.y);
    // The bitmap is stored row by row, one byte per pixel: with a width of 320, a click at (10, 2)
    // reads index 650. The 64-bit arithmetic keeps the product from overflowing before the range
    // check.
    const int64_t index = x + static_cast<int64_t>(racePickerBitmap->Width) * y;
    if (index < 0 || index >= static_cast<int64_t>(racePickerBitmap->Data.size()))
        return;
    // Map areas whose value is no race's key, such as any outside the provinces, are ignored
    // without a message.
    const auto race = raceDict.find(racePickerBitmap->Data[static_cast<size_t>(index)]);
    if (race == raceDict.end())
        return;

    promptLabel->SetEnabled(false);
    // Provisional until the player answers; the description and the clip below are taken from it.
    selectedRace = race->second;

    auto box = CreationSupport::YesNoBox(uiManager, CreationSupport::TopWindowPtr(uiManager),
                                         CreationSupport::RscTokens(selectedRace->DescriptionID));
    // No cancels the box instead of closing it, so that it takes the same path through OnCancel as
    // the back control. Yes leaves the race set and closes this window.
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (button == MessageBoxButtons::No)
            sender->CancelWindow();
        else if (button == MessageBoxButtons::Yes)
            CloseWindow();
    }).Release();
    box->OnCancel().Add([this](KorvanmerePopupWindow*) { ConfirmCancelled(); }).Release();
    box->Show();

    // The clip is optional: without a UI root or an audio source the question is still shown, just
    // silently.
    if (KorvanmereUI* root = KorvanmereUI::Current())
        if (KorvanmereAudioSource* audio = root->KorvanmereAudioSource())
            audio->PlayOneShot(static_cast<int32_t>(selectedRace->ClipID), 1.0f, 1.0f);
}

void CreateCharRaceSelect::ConfirmCancelled()
{
    // Puts the window back to its state before the click, so another province can be picked.
    selectedRace.reset();
    promptLabel->SetEnabled(true);
}

} // namespace km
