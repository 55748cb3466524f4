// The interface side of the texture replacement: legacy button dressing and
// the paper doll's rectangles.
#include "mods/replacement/ModTextureReplacement.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "mods/replacement/ReplacementNames.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/readers/ImageData.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

// Nothing is done to the button until the picture has been found, so a false result leaves its
// background and label as they were. The sidecar is optional: a picture without one still counts
// as success.
bool ModTextureReplacement::TryCustomizeButton(Button& button, const std::string& colorName)
{
    std::shared_ptr<Texture2D> texture;
    if (!TryImportTexture(colorName, false, texture) || !texture)
        return false;
    // This has to come before the background is set, because the move there leaves `texture`
    // empty.
    texture->SetFilterMode(KorvanmereUI::FilterModeOfSetting(KorvanmereCore::Settings().GUIFilterMode()));
    button.SetBackgroundTexture(std::move(texture));
    if (const std::optional<XMLManager> xml = ReadSidecar(index_.TexturesPath(), colorName))
    {
        std::string customText;
        if (xml->TryGetString("customtext", customText))
        {
            // Any other value leaves the label alone, as does a sidecar without the key.
            if (customText == "true")
                button.Label().SetTextColor(xml->GetColor(button.Label().TextColor()));
            else if (customText == "notext")
                button.Label().SetText(std::string());
        }
    }
    LogLegacyUICustomizationMessage(colorName);
    return true;
}

void ModTextureReplacement::LogLegacyUICustomizationMessage(const std::string& textureName)
{
    Log::Warning(fmt::format("Imported texture {0} for legacy support of UI customization. This feature has been "
                             "deprecated in favor of UIWindowFactory.",
                             textureName));
}

// The dye matters for TEXTURE pictures alone; the other types ignore it. On false, `folder` and
// `name` keep what the caller had in them.
bool ModTextureReplacement::MakeName(const ImageData& imageData, DyeColors dye, std::filesystem::path& folder,
                                     std::string& name) const
{
    switch (imageData.type)
    {
    case ImageTypes::TEXTURE:
        folder = index_.TexturesPath();
        // With archive 7, record 2, frame 1 and Red this gives "007_2-1_Red"; with Chain it is
        // "007_2-1", since Albedo adds no suffix.
        name = ReplacementNames::GetName(TextureReplacement::FileNameToArchive(imageData.filename), imageData.record,
                                         imageData.frame, TextureMap::Albedo, dye);
        return true;
    case ImageTypes::IMG:
        folder = index_.ImagesPath();
        name = imageData.filename;
        return true;
    case ImageTypes::CIF:
    case ImageTypes::RCI:
        folder = index_.CifRciPath();
        // No metal is passed, so one sidecar serves a picture in all its metals: "X.CIF", record
        // 2, frame 0 gives "X.CIF_2-0".
        name = ReplacementNames::GetNameCifRci(imageData.filename, imageData.record, imageData.frame);
        return true;
    default:
        return false;
    }
}

void ModTextureReplacement::OverridePaperdollItemRect(const KorvanmereCoreItem* item, const ImageData& imageData,
                                                      float paperdollScale, Rect& rect) const
{
    std::filesystem::path folder;
    std::string name;
    // The setting is tested first, so no name is built while it is off.
    if (!AssetInjection() || !MakeName(imageData, item ? item->dyeColor : DyeColors::Chain, folder, name))
        return;
    // The present `rect` goes in as the default, for a sidecar that has no "rect" of its own.
    if (const std::optional<XMLManager> xml = ReadSidecar(folder, name))
        rect = xml->GetRect("rect", rect, paperdollScale);
}

} // namespace km
