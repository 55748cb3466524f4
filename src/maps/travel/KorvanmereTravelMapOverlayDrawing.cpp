// The travel map's overlays: the region picture, the location dots, the
// flash (the player's region on the overview, a crosshair on a region map)
// and the zoomed crop of all of them.
#include "maps/travel/KorvanmereTravelMapWindow.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "maps/travel/TravelTimeCalculator.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

// Keeps a copy of the last pixels sent and skips the upload when nothing has changed. With no
// texture it returns before the copy is updated, so the pixels still count as new once a texture
// exists. The counter is optional.
void KorvanmereTravelMapWindow::UploadIfChanged(std::shared_ptr<Texture2D>& texture,
                                                const TravelMapOverlays::Buffer& buffer,
                                                TravelMapOverlays::Buffer& uploaded, int32_t* uploads)
{
    if (!texture || buffer == uploaded)
        return;
    uploaded = buffer;
    texture->SetPixels32(buffer);
    texture->Upload(false);
    if (uploads)
        ++*uploads;
}

// Needs mapIndex to be a valid index into selectedRegionMapNames. Pictures are cached by name; one
// that fails to load is not cached, so the next call tries again, and the panel and dots stay as
// they were.
void KorvanmereTravelMapWindow::UpdateMapTextures()
{
    if (!RegionSelected() || selectedRegionMapNames.empty())
        return;
    const std::string& name = selectedRegionMapNames[static_cast<size_t>(mapIndex)];
    auto found = regionTextures.find(name);
    if (found == regionTextures.end())
    {
        std::shared_ptr<Texture2D> picture = ImageReader::GetTexture(name);
        if (!picture)
            return;
        found = regionTextures.emplace(name, std::move(picture)).first;
    }
    regionTextureOverlayPanel->SetBackgroundTexture(found->second);
    UpdateMapLocationDotsTexture();
}

// Rebuilds only when the selected region changes, so currentKMRegion must already belong to
// selectedRegion when this runs; otherwise the wrong table would stay cached.
void KorvanmereTravelMapWindow::BuildLocationIndex()
{
    if (locationIndexRegion == selectedRegion)
        return;
    locationIndex.clear();
    locationIndexRegion = selectedRegion;
    for (const KMRegion::RegionMapTable& entry : currentKMRegion.MapTable)
    {
        const KMPosition pixel = MapsFile::LongitudeLatitudeToMapPixel(entry.Longitude, entry.Latitude);
        MapSummary summary;
        // The key packs the pixel as x + y * 1000, which needs x below 1000: (207, 213) becomes
        // 213207, and % and / by 1000 give both back. A second entry on the same pixel replaces
        // the first.
        if (MapHasLocation(pixel.X, pixel.Y, summary))
            locationIndex[pixel.X + pixel.Y * 1000] = summary;
    }
}

// Discovery is checked on every redraw rather than stored in the index, so a newly found location
// shows up without a rebuild. With no region selected the dot list stays empty.
void KorvanmereTravelMapWindow::UpdateMapLocationDotsTexture()
{
    const KMPosition offset = ShownImageOffset();
    scale = GetRegionMapScale(selectedRegion);
    std::vector<TravelMapOverlays::Dot> dots;
    if (RegionSelected())
    {
        BuildLocationIndex();
        for (const auto& [id, summary] : locationIndex)
        {
            const int32_t x = id % 1000;
            const int32_t y = id / 1000;
            // The politic map stores a region as its index plus 128, so region 17 is matched by
            // 145. Locations on pixels of another region get no dot.
            if (PoliticIndex(x, y) != selectedRegion + 128)
                continue;
            MapSummary current = summary;
            if (!checkLocationDiscovered(current))
                continue;
            // -1 marks a location type that is not drawn, and it must not reach the colour table
            // as an index.
            const int32_t k = GetPixelColorIndex(current.LocationType);
            if (k == -1)
                continue;
            dots.push_back({x, y, locationPixelColors[static_cast<size_t>(k)]});
        }
    }
    TravelMapOverlays::DrawDots(locationDotsPixelBuffer, outlinesOn ? &locationDotsOutlinePixelBuffer : nullptr,
                                dotOutlineColor, offset, scale, dots);
    UploadIfChanged(locationDotsTexture, locationDotsPixelBuffer, uploadedDots, &dotsUploads);
    if (outlinesOn)
        UploadIfChanged(locationDotsOutlineTexture, locationDotsOutlinePixelBuffer, uploadedOutline);
}

// Points at the location found by a search while it is being identified, and at the player
// otherwise. The summary's ID unpacks like the keys of the location index.
void KorvanmereTravelMapWindow::UpdateCrosshair()
{
    if (identifying && findingLocation && RegionSelected())
        UpdateIdentifyTextureForPosition(locationSummary.ID % 1000, locationSummary.ID / 1000,
                                         locationSummary.RegionIndex);
    else
        UpdateIdentifyTextureForPosition(TravelTimeCalculator::GetPlayerTravelPosition(), selectedRegion);
}

// A region of -1 stands for the player's own region.
void KorvanmereTravelMapWindow::UpdateIdentifyTextureForPosition(KMPosition pos, int32_t region)
{
    UpdateIdentifyTextureForPosition(pos.X, pos.Y, region == -1 ? GetPlayerRegion() : region);
}

void KorvanmereTravelMapWindow::UpdateIdentifyTextureForPosition(int32_t x, int32_t y, int32_t region)
{
    if (!RegionSelected())
        return;
    // The scale comes from the region passed in, while the offset belongs to the map image now
    // shown.
    TravelMapOverlays::DrawCrosshair(identifyPixelBuffer, identifyFlashColor, x, y, ShownImageOffset(),
                                     GetRegionMapScale(region), region == bellonyIndex);
    UploadIfChanged(identifyTexture, identifyPixelBuffer, uploadedIdentify);
    if (identifyOverlayPanel)
        identifyOverlayPanel->SetBackgroundTexture(identifyTexture);
}

// Serves the overview only; region maps use the crosshair instead. A replacement texture for the
// region wins over the flash drawn from the picker bitmap.
void KorvanmereTravelMapWindow::UpdateIdentifyTextureForPlayerRegion()
{
    if (RegionSelected())
        return;
    const int32_t region = GetPlayerRegion();
    if (region == -1)
        return;
    identifyPixelBuffer.assign(TravelMapOverlays::pixelCount, Color32(0, 0, 0, 0));
    auto imported = importedOverlays.find(region);
    if (imported == importedOverlays.end() && KorvanmereCore::Instance()->ContentReader())
    {
        const std::string name = fmt::format(
            "{0}-{1}", overworldImgName, KorvanmereCore::Instance()->ContentReader()->MapFileReader().GetRegionName(region));
        // Only a texture that was found is cached, so a region without one is looked up again on
        // each call.
        if (auto replacement = KorvanmereUI::GetTextureFromResources(name))
            imported = importedOverlays.emplace(region, std::move(replacement)).first;
    }
    if (imported != importedOverlays.end())
    {
        identifyOverlayPanel->SetBackgroundTexture(imported->second);
        return;
    }
    TravelMapOverlays::DrawRegionFlash(identifyPixelBuffer, identifyFlashColor, regionPickerBitmap,
                                       regionPickerWidth, regionPickerHeight, region);
    UploadIfChanged(identifyTexture, identifyPixelBuffer, uploadedIdentify);
    // Set even when nothing was uploaded, because the panel may still show an imported overlay.
    identifyOverlayPanel->SetBackgroundTexture(identifyTexture);
}

// A last change time of 0 makes AnimateIdentify switch the flash on at its next call, provided the
// clock is already past one interval.
void KorvanmereTravelMapWindow::StartIdentify()
{
    identifyLastChangeTime = 0;
    identifyChanges = 0;
    identifyState = false;
    identifying = true;
}

void KorvanmereTravelMapWindow::StopIdentify(bool createPopUp)
{
    // The pop-up is made while the identify state is still in place; AnimateIdentify keeps the
    // same order.
    if (createPopUp && FindingLocation())
        CreateConfirmationPopUp();
    identifyState = false;
    identifying = false;
    identifyLastChangeTime = 0;
    identifyChanges = 0;
}

// Toggles the flash once per interval and counts only the switches to on.
void KorvanmereTravelMapWindow::AnimateIdentify()
{
    const float now = Time::realtimeSinceStartup();
    if (!(now > identifyLastChangeTime + identifyFlashInterval))
        return;
    identifyLastChangeTime = now;
    identifyState = !identifyState;
    if (!identifyState)
        return;
    identifyChanges += 1;
    const float count = locationSelected ? identifyFlashCountSelected : identifyFlashCount;
    // With a count of 4, the flash shows four times; the fifth switch to on ends it and is taken
    // back below.
    if (identifyChanges > count)
    {
        if (FindingLocation())
            CreateConfirmationPopUp();
        identifyState = false;
        identifying = false;
        identifyLastChangeTime = 0;
        identifyChanges = 0;
    }
}

// Crops a panel to the zoomed part of its texture. Offsets are in overlay pixels and are scaled to
// the texture's own size, so pictures of different resolutions stay aligned. At zoom factor 2, a
// texture twice the overlay's size is cropped to half its width and height, which is the overlay's
// size in texture pixels.
void KorvanmereTravelMapWindow::ApplyCrop(Panel& panel, const std::shared_ptr<Texture2D>& texture,
                                          Vector2 displacement)
{
    if (!zoom || !RegionSelected() || !texture)
    {
        // Also undoes an earlier crop once the zoom ends.
        panel.SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
        return;
    }
    const float sx = static_cast<float>(texture->width()) / TravelMapOverlays::width;
    const float sy = static_cast<float>(texture->height()) / TravelMapOverlays::height;
    const float z = static_cast<float>(zoomfactor);
    panel.SetBackgroundTextureLayout(BackgroundLayout::Cropped);
    panel.SetBackgroundCroppedRect(Rect((zoomOffset.x + displacement.x) * sx, (zoomOffset.y + displacement.y) * sy,
                                        TravelMapOverlays::width / z * sx, TravelMapOverlays::height / z * sy));
}

void KorvanmereTravelMapWindow::ZoomMapTextures()
{
    if (!regionTextureOverlayPanel)
        return;
    if (RegionSelected() && zoom)
    {
        const auto found = regionTextures.find(selectedRegionMapNames[static_cast<size_t>(mapIndex)]);
        // Returns before any panel is touched, so the overlays are not zoomed over a picture that
        // is not loaded.
        if (found == regionTextures.end())
            return;
        // Must be set before the ApplyCrop calls, which all read it.
        zoomOffset = TravelMapOverlays::ZoomOffset(zoomPosition);
        ApplyCrop(*regionTextureOverlayPanel, found->second, Vector2());
    }
    else
    {
        regionTextureOverlayPanel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    }
    ApplyCrop(*locationDotsOverlayPanel, locationDotsTexture, Vector2());
    ApplyCrop(*identifyOverlayPanel, identifyTexture, Vector2());
    // Falls back to 1 so that the displacements below are never divided by zero.
    const float nativeScale = NativePanel()->LocalScale().x > 0.0f ? NativePanel()->LocalScale().x : 1.0f;
    // Every outline panel shows the same texture, shifted by its own displacement. Dividing by the
    // native scale turns screen pixels into overlay pixels: at scale 4, a shift of 1 becomes 0.25.
    // Each panel needs an entry at the same index in outlineDisplacements.
    for (size_t i = 0; i < locationDotsOutlineOverlayPanels.size(); ++i)
        if (locationDotsOutlineOverlayPanels[i])
            ApplyCrop(*locationDotsOutlineOverlayPanels[i], locationDotsOutlineTexture,
                      outlineDisplacements[i] / nativeScale);
    UpdateBorder();
}

// The border frames a whole region map, so it is hidden on the overview and while zoomed.
void KorvanmereTravelMapWindow::UpdateBorder()
{
    if (borderPanel)
        borderPanel->SetEnabled(RegionSelected() && !zoom);
}

} // namespace km
