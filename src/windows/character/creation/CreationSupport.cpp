/*
 * Gathers what the creation windows share: text lookups, texture loading, a yes/no box and a
 * centred picture panel. Failures are handled in two ways. Token lookups return an empty result
 * both when there is no core or provider and when the record is not found, so callers cannot tell
 * these apart, whereas a native texture that does not load throws.
 */
#include "windows/character/creation/CreationSupport.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "text/TextManager.h"
#include "scene/readers/TextureReplacement.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <stdexcept>

namespace km::CreationSupport {

std::shared_ptr<IUserInterfaceWindow> TopWindowPtr(IUserInterfaceManager* manager)
{
    // The cast gives null for a null manager as well as for another implementation of the
    // interface, and both end in a null window.
    if (auto* concrete = dynamic_cast<UserInterfaceManager*>(manager))
        return concrete->TopWindowPtr();
    return nullptr;
}

namespace {

ITextProvider* Provider()
{
    // Tested first so that a lookup made without a core yields null instead of reaching for the
    // instance.
    if (!KorvanmereCore::HasInstance())
        return nullptr;
    return KorvanmereCore::Instance()->TextProvider().get();
}

} // namespace

Tokens RscTokens(int32_t id)
{
    if (ITextProvider* provider = Provider())
        if (std::optional<Tokens> tokens = provider->GetRSCTokens(id))
            return std::move(*tokens);
    return {};
}

Tokens RscTokens(const std::string& key)
{
    if (ITextProvider* provider = Provider())
        if (std::optional<Tokens> tokens = provider->GetRSCTokens(key))
            return std::move(*tokens);
    return {};
}

std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

std::shared_ptr<Texture2D> LoadNativeTexture(const std::string& imgName, const char* windowClass)
{
    std::shared_ptr<Texture2D> texture = KorvanmereUI::GetTextureFromImg(imgName, TextureFormat::ARGB32, true);
    // Callers can dereference the result unchecked. The class name leads the message, as in
    // "CreateCharSummary: Could not load native texture."
    if (!texture)
        throw std::runtime_error(std::string(windowClass) + ": Could not load native texture.");
    return texture;
}

std::shared_ptr<KorvanmereMessageBox> YesNoBox(IUserInterfaceManager* manager,
                                               std::shared_ptr<IUserInterfaceWindow> previous, const Tokens& tokens)
{
    // The box is returned without being shown, so the caller can attach its handlers first. Only
    // the No button is given a click sound here, and none when there is no current UI.
    auto box = std::make_shared<KorvanmereMessageBox>(manager, std::move(previous), false, -1);
    box->SetTextTokens(tokens, nullptr);
    box->AddButton(MessageBoxButtons::Yes);
    std::shared_ptr<Button> no = box->AddButton(MessageBoxButtons::No);
    if (KorvanmereUI* root = KorvanmereUI::Current())
        no->SetClickSound(root->GetAudioClip(SoundClips::ButtonClick));
    return box;
}

std::shared_ptr<Panel> AddChoicePanel(Panel& nativePanel, const std::shared_ptr<Texture2D>& texture,
                                      const std::string& imgName)
{
    auto panel = std::make_shared<Panel>();
    // The texture is dereferenced and must not be null.
    panel->SetSize(TextureReplacement::GetSize(*texture, imgName, false));
    panel->SetHorizontalAlignment(HorizontalAlignment::Center);
    panel->SetVerticalAlignment(VerticalAlignment::Middle);
    panel->SetBackgroundTexture(texture);
    panel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    nativePanel.Components().Add(panel);
    return panel;
}

std::string DataFolder()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->Vessa2Path() : std::string();
}

} // namespace km::CreationSupport
