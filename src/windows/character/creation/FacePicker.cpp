/*
 * Shows one face out of a loaded set and steps through the set by two buttons. SetFaceTextures
 * keeps the race and gender and fills the texture array; the setter and the buttons change the
 * face number, and each of these paths ends in UpdateFace, which puts the chosen picture on the
 * panel. The number survives a change of race, so the same position is shown from the new set.
 */
#include "windows/character/creation/FacePicker.h"

#include "scene/readers/ImageReader.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

FacePicker::FacePicker()
{
    faceDisplayPanel = KorvanmereUI::AddPanel(Rect(247.0f, 25.0f, 64.0f, 40.0f), this);
    // Starts with no size; UpdateFace gives it the size of each picture, and the alignment keeps
    // it centred.
    facePanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 0.0f, 0.0f), faceDisplayPanel.get());
    facePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    facePanel->SetVerticalAlignment(VerticalAlignment::Middle);
    prevFaceButton = KorvanmereUI::AddButton(Rect(245.0f, 69.0f, 42.0f, 9.0f), this);
    prevFaceButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { PreviousFace(); }).Release();
    nextFaceButton = KorvanmereUI::AddButton(Rect(287.0f, 69.0f, 26.0f, 9.0f), this);
    nextFaceButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { NextFace(); }).Release();
}

FacePicker::~FacePicker() = default;

void FacePicker::SetFaceIndex(int32_t value)
{
    faceIndex = value;
    UpdateFace();
}

void FacePicker::SetFaceTextures(const RaceTemplate& race, Genders gender)
{
    raceTemplate = race;
    raceGender = gender;
    UpdateFaceTextures();
}

void FacePicker::PreviousFace()
{
    // Also brings a negative number back into range: both 0 and -5 lead to 9.
    faceIndex = faceIndex <= 0 ? faceCount - 1 : faceIndex - 1;
    UpdateFace();
}

void FacePicker::NextFace()
{
    faceIndex = faceIndex >= faceCount - 1 ? 0 : faceIndex + 1;
    UpdateFace();
}

void FacePicker::UpdateFaceTextures()
{
    if (!raceTemplate)
        return;
    // Refers into the picker's own copy of the race, so the caller's object need not outlive the
    // call.
    const std::string& file =
        raceGender == Genders::Male ? raceTemplate->PaperDollHeadsMale : raceTemplate->PaperDollHeadsFemale;
    for (int32_t i = 0; i < faceCount; ++i)
        faceTextures[static_cast<size_t>(i)] = ImageReader::GetImageData(file, i, 0, true, true, false, 0);
    UpdateFace();
}

void FacePicker::UpdateFace()
{
    // SetFaceIndex stores its value unchecked, so a number outside 0 to 9 is stopped here before
    // it can index the array.
    if (faceIndex < 0 || faceIndex >= faceCount)
        return;
    const ImageData& data = faceTextures[static_cast<size_t>(faceIndex)];
    if (!data.texture)
        return;
    currentFaceTexture = data.texture;
    facePanel->SetBackgroundTexture(currentFaceTexture);
    facePanel->SetSize(Vector2(static_cast<float>(data.width), static_cast<float>(data.height)));
}

} // namespace km
