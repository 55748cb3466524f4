/*
 * Lets the player pick one of five values in a column and marks the choice with a strip of a
 * picture. A click goes to SetPlayerReflexes, which stores the value and works out the strip;
 * Update then fetches the chosen button's place on screen and Draw paints the strip there.
 */
#include "windows/character/creation/ReflexPicker.h"

#include "classic_data/images/ImgFile.h"
#include "classic_data/images/KMBitmap.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"

#include <filesystem>

namespace km {

ReflexPicker::ReflexPicker() { SetupControl(); }

ReflexPicker::~ReflexPicker() = default;

void ReflexPicker::SetupControl()
{
    // Leaving here keeps the button array null, which is why Update tests the pointer.
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->IsReady())
        return;
    const std::filesystem::path folder = KorvanmereCore::Instance()->Vessa2Path();
    ImgFile img;
    if (img.Load((folder / highlightImgName).string(), FileUsage::UseMemory, true))
    {
        const std::string palette = img.PaletteName();
        // A picture that names no palette file is used as it is; a named palette that fails to
        // load means no highlight, though the buttons are still made.
        if (palette.empty() || img.LoadPalette((folder / palette).string()))
        {
            const std::shared_ptr<KMBitmap> bitmap = img.GetKMBitmap(0, 0);
            if (bitmap->Width > 0 && bitmap->Height > 0)
            {
                highlightTexture =
                    std::make_shared<Texture2D>(bitmap->Width, bitmap->Height, TextureFormat::ARGB32, false);
                highlightTexture->SetPixels32(img.GetColor32(*bitmap, 0));
                highlightTexture->Upload(false, false);
                if (const KorvanmereUI* root = KorvanmereUI::Current())
                    highlightTexture->SetFilterMode(root->GlobalFilterMode());
            }
        }
    }
    for (int32_t i = 0; i < reflexCount; ++i)
    {
        auto button = KorvanmereUI::AddButton(Rect(0.0f, 9.0f * static_cast<float>(i), 66.0f, 9.0f), this);
        button->SetTag(i);
        button->OnMouseClick.Add(
            [this, i](BaseScreenComponent*, Vector2) { SetPlayerReflexes(static_cast<PlayerReflexes>(i)); }).Release();
        selectButtons[static_cast<size_t>(i)] = std::move(button);
    }
    SetSize(Vector2(66.0f, 45.0f));
    SetPlayerReflexes(PlayerReflexes::Average);
}

void ReflexPicker::SetPlayerReflexes(PlayerReflexes value)
{
    playerReflexes = value;
    // Texture coordinates count from the bottom while the values count from the top, so the order
    // is turned round: value 0 gives 0.8, the top fifth, 2 gives 0.4 and 4 gives 0.
    highlightRect = Rect(0.0f, static_cast<float>(4 - static_cast<int32_t>(value)) * 0.2f, 1.0f, 0.2f);
}

void ReflexPicker::Update()
{
    Panel::Update();
    // Read again on each update, so the highlight follows the button when the layout moves or
    // scales it.
    if (const auto& button = selectButtons[static_cast<size_t>(playerReflexes)])
        buttonRect = button->Rectangle();
}

void ReflexPicker::Draw()
{
    // The base class draws first so that the highlight lies on top of the panel.
    Panel::Draw();
    if (Enabled() && highlightTexture)
        KorvanmereUI::DrawTextureWithTexCoords(buttonRect, *highlightTexture, highlightRect, true);
}

} // namespace km
