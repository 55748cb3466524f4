/*
 * Fills the handler table with functions that read the game state when a macro is expanded, not
 * when Add runs. Date symbols go through DateValue, which asks for the world clock on each call;
 * place lookups such as OtherCityName and TavernName start from the player's tracker and answer
 * none without it. Where the tracker is there but no city or tavern is found, a localized general
 * word stands in. Add assigns by symbol, so it replaces an entry that the table already holds
 * under the same symbol.
 */
#include "text/macros/PlaceAndTimeMacros.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "scene/towns/BuildingNames.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

namespace km {

namespace {

using Value = std::optional<std::string>;

// A value of the world clock's date; none without a clock.
template <typename Read>
MacroHelper::MacroHandler DateValue(Read read)
{
    // The reader is captured by value because the handler outlives the DateValue call that made
    // it. The context provider is ignored: the date is the same for any context.
    return [read](IMacroContextProvider*) -> Value {
        KorvanmereDateTime* now = MacroSupport::Now();
        // The clock is looked up here and not captured, so a handler registered before the content
        // core exists starts to work once the core is there.
        if (!now)
            return std::nullopt;
        return read(*now);
    };
}

// The first city of the current region's map table other than the current
// location: its localized name, else its map name; "korvanmere" when none.
Value OtherCityName()
{
    const PlayerGPS* gps = MacroSupport::Gps();
    if (!gps)
        return std::nullopt;
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (reader)
    {
        const KMRegion region = reader->MapFileReader().GetRegion(gps->CurrentRegionIndex());
        // An index of -1 matches no table entry, so outside a location the first city of the
        // region qualifies.
        const int32_t current = gps->HasCurrentLocation() ? gps->CurrentLocationIndex() : -1;
        // The type and the name of a location sit in two parallel tables; the loop stops at the
        // shorter one so that both can be indexed with i.
        for (size_t i = 0; i < region.MapTable.size() && i < region.MapNames.size(); ++i)
        {
            // With the player in entry 4 and cities at 4 and 9, entry 4 is skipped and the name of
            // entry 9 is returned. The choice is by table order, so the same place gives the same
            // city each time.
            if (static_cast<int32_t>(i) == current ||
                region.MapTable[i].LocationType != KMRegion::LocationTypes::TownCity)
                continue;
            return ContentServices::LocalizedLocationName(region.MapTable[i].MapId, region.MapNames[i]);
        }
    }
    // Reached without a content reader as well as when the region has no other city, so with a
    // tracker the macro still yields a word.
    return MacroSupport::Localized("korvanmere");
}

// A tavern of the current town chosen at random, by its discovered or built
// name; "tavern" when the town has none.
Value TavernName()
{
    PlayerGPS* gps = MacroSupport::Gps();
    if (!gps)
        return std::nullopt;
    // The cast gives nullptr both for an absent directory and for one of another type; either way
    // the general word is used.
    const auto* directory = dynamic_cast<const BuildingDirectory*>(StreamingWorldServices::CurrentBuildingDirectory());
    if (directory)
    {
        const std::vector<BuildingSummary> taverns = directory->GetBuildingsOfType(KMLocation::BuildingTypes::Tavern);
        if (!taverns.empty())
        {
            // The size is passed as the upper bound and the result is used as an index, so this
            // relies on Range leaving that bound out: three taverns need 0, 1 or 2. The check for
            // an empty list above has to come first, as there would be no valid index.
            const BuildingSummary& tavern =
                taverns[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(taverns.size())))];
            DiscoveredBuilding building;
            // When the lookup by key fails, no other tavern is tried and the code falls through to
            // the general word.
            if (gps->GetAnyBuilding(tavern.buildingKey, building))
                return building.displayName;
        }
    }
    return MacroSupport::Localized("tavern");
}

// The name of the building the player is inside; "[invalid]" outside.
Value EnteredBuildingName()
{
    const std::optional<IBuildingDirectory::Building> building =
        TextServices::GetEnteredBuilding ? TextServices::GetEnteredBuilding() : std::nullopt;
    // This test comes before the tracker test, so outside a building the marker text is given even
    // without a tracker.
    if (!building)
        return std::string("[invalid]");
    const PlayerGPS* gps = MacroSupport::Gps();
    if (!gps)
        return std::nullopt;
    // The name is built from the building's seed, type and faction together with the localized
    // place names, so it depends on the current location as well as on the building.
    return BuildingNames::GetName(building->NameSeed, building->BuildingType, building->FactionId,
                                  gps->CurrentLocalizedLocationName(), gps->CurrentLocalizedRegionName());
}

} // namespace

void PlaceAndTimeMacros::Add(MacroSupport::HandlerTable& handlers)
{
    handlers["%cn"] = &MacroHelper::CityName;
    handlers["%cn2"] = [](IMacroContextProvider*) { return OtherCityName(); };
    handlers["%crn"] = [](IMacroContextProvider*) -> Value {
        const PlayerGPS* gps = MacroSupport::Gps();
        return gps ? Value(gps->CurrentLocalizedRegionName()) : std::nullopt;
    };
    handlers["%reg"] = [](IMacroContextProvider*) -> Value {
        // A region set in MacroHelper::idRegion takes precedence over the player's own; -1 means
        // none is set. As it is tested first, a set region gives a name even without a tracker.
        if (MacroHelper::idRegion != -1)
            return TextManager::Instance()->GetLocalizedRegionName(MacroHelper::idRegion);
        const PlayerGPS* gps = MacroSupport::Gps();
        return gps ? Value(gps->CurrentLocalizedRegionName()) : std::nullopt;
    };
    handlers["%ct"] = [](IMacroContextProvider*) -> Value {
        // LocationTypeName takes no tracker from here, so its absence is ruled out before the
        // call.
        if (!MacroSupport::Gps())
            return std::nullopt;
        return MacroHelper::LocationTypeName();
    };
    handlers["%lp"] = [](IMacroContextProvider*) -> Value {
        const PlayerGPS* gps = MacroSupport::Gps();
        if (!gps)
            return std::nullopt;
        // Race value 1 selects "highRock" and any other value "sunmarch", so there is no third
        // outcome for a new race.
        return MacroSupport::Localized(static_cast<int32_t>(gps->GetRaceOfCurrentRegion()) == 1 ? "highRock"
                                                                                                : "sunmarch");
    };
    handlers["%nt"] = [](IMacroContextProvider*) { return TavernName(); };
    handlers["%rt"] = &MacroHelper::RegentTitle;
    // Two symbols share one handler; a change to RegentTitle shows in both.
    handlers["%t"] = &MacroHelper::RegentTitle;
    handlers["%rn"] = &MacroHelper::RegentName;
    handlers["%cbd"] = [](IMacroContextProvider*) { return EnteredBuildingName(); };
    handlers["%map"] = [](IMacroContextProvider*) -> Value {
        const PlayerGPS* gps = MacroSupport::Gps();
        return gps ? Value(gps->LocationRevealedByMapItem()) : std::nullopt;
    };
    handlers["%jok"] = [](IMacroContextProvider*) -> Value {
        if (!KorvanmereCore::HasInstance())
            return std::nullopt;
        const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
        // A core can exist without a text provider, so the pointer is tested separately from the
        // core.
        return provider ? Value(provider->GetRandomText(200)) : std::nullopt;
    };

    // Both parts are padded to two digits: hour 7 and minute 5 give "07:05". The separate hour and
    // minute symbols below are not padded and give "7" and "5".
    handlers["%tim"] = DateValue([](KorvanmereDateTime& now) { return fmt::format("{0:02}:{1:02}", now.Hour, now.Minute); });
    handlers["%dat"] = DateValue([](KorvanmereDateTime& now) { return now.DateString(); });
    handlers["%day"] = DateValue([](KorvanmereDateTime& now) { return std::to_string(now.DayOfMonth()); });
    handlers["%mon"] = DateValue([](KorvanmereDateTime& now) { return std::to_string(now.MonthOfYear()); });
    handlers["%year"] = DateValue([](KorvanmereDateTime& now) { return std::to_string(now.Year); });
    handlers["%dayn"] = DateValue([](KorvanmereDateTime& now) { return now.DayName(); });
    handlers["%monn"] = DateValue([](KorvanmereDateTime& now) { return now.MonthName(); });
    handlers["%days"] = DateValue([](KorvanmereDateTime& now) { return now.DayOfMonthWithSuffix(); });
    handlers["%min"] = DateValue([](KorvanmereDateTime& now) { return std::to_string(now.Minute); });
    handlers["%hour"] = DateValue([](KorvanmereDateTime& now) { return std::to_string(now.Hour); });
    handlers["%sign"] = DateValue([](KorvanmereDateTime& now) { return now.BirthSignName(); });
    handlers["%sea"] = DateValue([](KorvanmereDateTime& now) { return now.SeasonName(); });
}

} // namespace km
