// The travel map's search of a location by a (perhaps misspelt) name, and
// the list of a region's locations.
#include "maps/travel/KorvanmereTravelMapWindow.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "engine/Log.h"
#include "maps/travel/KorvanmereDistance.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

namespace km {

std::vector<std::string> KorvanmereTravelMapWindow::GetCurrentRegionLocalizedMapNames()
{
    localizedMapNameLookup.clear();
    std::vector<std::string> names;
    for (size_t j = 0; j < currentKMRegion.MapTable.size(); ++j)
    {
        const std::string classic = j < currentKMRegion.MapNames.size() ? currentKMRegion.MapNames[j] : std::string();
        const std::string name =
            TextManager::HasInstance()
                ? TextManager::Instance()->GetLocalizedLocationName(currentKMRegion.MapTable[j].MapId, classic)
                : classic;
        if (localizedMapNameLookup.emplace(name, static_cast<int32_t>(j)).second)
            names.push_back(name);
    }
    return names;
}

bool KorvanmereTravelMapWindow::FindLocation(const std::string& name, std::vector<DistanceMatch>& matching)
{
    matching.clear();
    if (name.empty())
        return false;
    if (!distance || distanceRegionName != currentKMRegion.Name)
    {
        distanceRegionName = currentKMRegion.Name;
        distance = KorvanmereDistance::GetDistance();
        distance->SetDictionary(GetCurrentRegionLocalizedMapNames());
    }
    std::optional<MatchesCutOff> cutOff;
    for (const DistanceMatch& match : distance->FindBestMatches(name, maxMatchingResults))
    {
        const auto found = localizedMapNameLookup.find(match.text);
        if (found == localizedMapNameLookup.end())
        {
            Log::Warning(fmt::format(
                "Error: location name '{0}' key not found in localizedMapNameLookup dictionary for this region.",
                match.text));
            continue;
        }
        const KMRegion::RegionMapTable& entry = currentKMRegion.MapTable[static_cast<size_t>(found->second)];
        const KMPosition pixel = MapsFile::LongitudeLatitudeToMapPixel(entry.Longitude, entry.Latitude);
        MapSummary summary;
        // The cut-off comes from the best match, discovered or not, so that an
        // undiscovered exact name finds nothing rather than another place.
        if (!cutOff)
            cutOff.emplace(match.relevance);
        else if (!cutOff->Keep(match.relevance))
            break;
        if (!MapHasLocation(pixel.X, pixel.Y, summary) || !checkLocationDiscovered(summary))
            continue;
        if (matching.empty())
            locationSummary = summary;
        matching.push_back(match);
    }
    return !matching.empty();
}

void KorvanmereTravelMapWindow::HandleLocationFindEvent(KorvanmereInputMessageBox*, const std::string& locationName)
{
    std::vector<DistanceMatch> matches;
    if (!FindLocation(locationName, matches))
    {
        auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::Nothing, 13,
                                                          TopWindowShared());
        box->ClickAnywhereToClose = true;
        box->Show();
        return;
    }
    if (matches.size() == 1)
    {
        StartIdentify();
        locationSelected = true;
        findingLocation = true;
        UpdateCrosshair();
        return;
    }
    std::vector<std::string> names;
    for (const DistanceMatch& match : matches)
        names.push_back(match.text);
    ShowLocationPicker(names, false);
}

void KorvanmereTravelMapWindow::FindlocationButtonClickHandler(BaseScreenComponent*, Vector2)
{
    if (!RegionSelected())
        return;
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
    std::string prompt = "Find location:";
    if (TextManager::HasInstance())
        prompt = TextManager::Instance()->GetLocalizedText("findLocationPrompt", TextCollections::Internal, false);
    auto box = std::make_shared<KorvanmereInputMessageBox>(uiManager, nullptr, 32, prompt, true, TopWindowShared());
    box->TextPanelDistanceY = 5;
    box->TextBox().SetWidthOverride(308);
    box->TextBox().SetMaxCharacters(32);
    box->OnGotUserInput().AddHandler([this](KorvanmereInputMessageBox* sender, const std::string& text) {
        HandleLocationFindEvent(sender, text);
    });
    box->Show();
}

void KorvanmereTravelMapWindow::ShowLocationPicker(const std::vector<std::string>& locations, bool applyFilters)
{
    auto picker = std::make_shared<KorvanmereListPickerWindow>(uiManager, TopWindowShared());
    picker->ListBox().SetMaxCharacters(29);
    for (const std::string& name : locations)
    {
        if (applyFilters)
        {
            const auto found = localizedMapNameLookup.find(name);
            if (found == localizedMapNameLookup.end() ||
                GetPixelColorIndex(currentKMRegion.MapTable[static_cast<size_t>(found->second)].LocationType) == -1)
                continue;
        }
        picker->ListBox().AddItem(name);
    }
    picker->OnItemPicked().AddHandler(
        [this](int32_t index, const std::string& name) { HandleLocationPickEvent(index, name); });
    uiManager->PushWindow(picker);
}

void KorvanmereTravelMapWindow::HandleLocationPickEvent(int32_t, const std::string& locationName)
{
    if (!RegionSelected() || currentKMRegion.LocationCount == 0)
        return;
    CloseWindow();
    HandleLocationFindEvent(nullptr, locationName);
}

bool KorvanmereTravelMapWindow::CanFindPlace(const std::string& regionName, const std::string& name)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader())
        return false;
    KMLocation location;
    if (!KorvanmereCore::Instance()->ContentReader()->GetLocation(regionName, name, location))
        return false;
    const KMPosition pixel = MapsFile::LongitudeLatitudeToMapPixel(location.MapTableData.Longitude,
                                                                   location.MapTableData.Latitude);
    MapSummary summary;
    return MapHasLocation(pixel.X, pixel.Y, summary) && checkLocationDiscovered(summary);
}

} // namespace km
