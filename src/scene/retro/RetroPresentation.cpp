/*
 * Copies the retro target to the camera's destination, ignoring the camera's own image;
 * OnRenderImage dereferences the target unchecked, so HasImageStep must have returned true first.
 */
#include "scene/retro/RetroPresentation.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace km {

bool RetroPresentation::HasImageStep() const
{
    return RetroPresentationSource && KorvanmereCore::Settings().RetroRenderingMode() != 0;
}

void RetroPresentation::OnRenderImage(Camera&, RenderTexture&, RenderTexture& destination)
{
    Graphics::Blit(*RetroPresentationSource, &destination);
}

} // namespace km
