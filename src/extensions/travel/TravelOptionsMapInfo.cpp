// The travel-options map's information box: what the player has found out
// about the location under the pointer (its guild halls by name, and how
// many buildings of each other named kind).
#include "extensions/travel/TravelOptionsMapWindow.h"

#include "core/game/GameManager.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "scene/DiscoveredLocation.h"
#include "scene/towns/RMBLayout.h"
#include "text/TextManager.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>

namespace km {
namespace {

using Token = TextFile::Token;
using Formatting = TextFile::Formatting;

// Gives a JustifyCenter token, not a Formatting::NewLine one. LocationInfoTokens uses both kinds,
// so they should not be swapped for each other.
Token NewLine() { return Token(Formatting::JustifyCenter); }

Token Tab(int32_t x) { return Token(Formatting::PositionPrefix, "", x, 0); }

// Without a text manager the lookup key itself is shown as the label.
std::string BuildingLabel(KMLocation::BuildingTypes type)
{
    const std::string key = std::string("exteriorAutomapBuildingType") + RMBLayout::BuildingTypeName(type);
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

bool ShowsNoInfo(KMRegion::LocationTypes type)
{
    using T = KMRegion::LocationTypes;
    return type == T::DungeonLabyrinth || type == T::DungeonKeep || type == T::DungeonRuin || type == T::Graveyard ||
           type == T::Coven || type == T::None;
}

} // namespace

std::vector<TextFile::Token> TravelOptionsMapWindow::LocationInfoTokens(const std::string& locationName,
                                                                        const DiscoveredLocation& discovered)
{
    // The set lists a hall name once, however many buildings carry it, and in alphabetical order.
    // The map orders the other kinds by the numeric value of their type, not by label.
    std::set<std::string> halls;
    std::map<int32_t, int32_t> counts;
    if (discovered.discoveredBuildings)
        for (const auto& [key, building] : *discovered.discoveredBuildings)
        {
            if (!RMBLayout::IsNamedBuilding(building.buildingType))
                continue;
            std::string name = building.displayName;
            // Drops a leading article, so "The Old Hall" is listed and sorted as "Old Hall". The
            // blank is part of the test, which leaves a name such as "Theatre" whole.
            if (name.starts_with("The "))
                name.erase(0, 4);
            if (building.buildingType == KMLocation::BuildingTypes::GuildHall)
                halls.insert(name);
            else
                ++counts[static_cast<int32_t>(building.buildingType)];
        }
    std::vector<Token> tokens{Token(Formatting::TextHighlight, locationName, 0, 0), NewLine(), NewLine()};
    if (!halls.empty())
    {
        std::string names;
        for (const std::string& hall : halls)
            names += (names.empty() ? "" : ", ") + hall;
        tokens.emplace_back(Formatting::Text, TravelOptionsMod::Localize("MsgGuildHalls") + " " + names, 0, 0);
        tokens.push_back(NewLine());
        tokens.emplace_back(Formatting::NewLine);
    }
    // Two pairs of label and count share a line: the left count stands at 60, the second label at
    // 140 and its count at 200. Three kinds give one full line and a second line with only its
    // left half, which ends in the tab to 140.
    bool firstColumn = true;
    for (const auto& [type, count] : counts)
    {
        tokens.emplace_back(Formatting::Text, BuildingLabel(static_cast<KMLocation::BuildingTypes>(type)), 0, 0);
        tokens.push_back(Tab(firstColumn ? 60 : 200));
        tokens.emplace_back(Formatting::Text, std::to_string(count), 0, 0);
        if (firstColumn)
            tokens.push_back(Tab(140));
        else
            tokens.emplace_back(Formatting::NewLine);
        firstColumn = !firstColumn;
    }
    return tokens;
}

void TravelOptionsMapWindow::DisplayLocationInfo()
{
    const MapSummary summary = locationSummary;
    // For these types the key does nothing at all, not even the message that nothing is known.
    if (ShowsNoInfo(summary.LocationType))
        return;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    std::string name = GetLocationNameInCurrentRegion(summary.MapIndex);
    if (TextManager::HasInstance())
        name = TextManager::Instance()->GetLocalizedLocationName(summary.MapID, name);
    const DiscoveryDictionary* discovery = gps ? &gps->GetDiscoverySaveData() : nullptr;
    const auto found = discovery ? discovery->find(summary.ID) : DiscoveryDictionary::const_iterator();
    // The order of the tests matters: without discovery data the iterator is a default one and
    // must not be compared or followed. An entry without buildings counts as no knowledge.
    if (!discovery || found == discovery->end() || !found->second.discoveredBuildings ||
        found->second.discoveredBuildings->empty())
    {
        ShowMessage(fmt::format(fmt::runtime(TravelOptionsMod::Localize("MsgNoKnowledge")), name));
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, Self(), false);
    box->ClickAnywhereToClose = true;
    box->SetHighlightColor(Color::white());
    box->SetTextTokens(LocationInfoTokens(name, found->second), nullptr, true);
    // The handler refers to this window, so the window must still exist when the box closes.
    box->OnClose().AddHandler([this] { InfoBox_Close(); });
    // While this is set, Update opens neither another information box nor the help, even if a key
    // is held down. InfoBox_Close clears it.
    infoBoxOpen = true;
    box->Show();
}

void TravelOptionsMapWindow::InfoBox_Close() { infoBoxOpen = false; }

void TravelOptionsMapWindow::ShowMessage(const std::string& text)
{
    // Messages go through the mod's own hook; with no mod or no hook set, the text is dropped.
    TravelOptionsMod* travel = TravelOptionsMod::Instance();
    if (travel && travel->ShowMessageBox)
        travel->ShowMessageBox({text});
}

} // namespace km
