/*
 * Connects the maps to the game by handing window classes, save hooks, a save file owner and
 * console commands to their registries, and builds the scene objects that carry the two automap
 * components. The save callbacks look up the travel map window or the Automap when they run, not
 * when they are registered, so registration can come before either exists. Without a travel map
 * window default data is saved, without an Automap no text is, and loading into a missing one
 * changes nothing.
 */
#include "maps/MapsRegistration.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "maps/automap/Automap.h"
#include "maps/automap/AutomapStateFile.h"
#include "maps/automap/KorvanmereAutomapWindow.h"
#include "maps/town/ExteriorAutomap.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"
#include "maps/travel/KorvanmereTeleportPopUp.h"
#include "maps/travel/KorvanmereTransportWindow.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "maps/travel/KorvanmereTravelPopUp.h"
#include "maps/travel/TravelMapConsoleCommands.h"
#include "save/SaveFileOwners.h"
#include "save/SaveServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

namespace km {

namespace {

using Previous = std::shared_ptr<IUserInterfaceWindow>;

// Gives null when there is no UI, no persistent travel map, or a window of another class in its
// place, so callers test the result. The pointer does not own the window and is meant for
// immediate use.
KorvanmereTravelMapWindow* TravelMap()
{
    KorvanmereUI* ui = KorvanmereUI::Current();
    return ui ? dynamic_cast<KorvanmereTravelMapWindow*>(ui->GetPersistentWindow(UIWindowType::TravelMap).get())
              : nullptr;
}

// A choice added to the travel map has to be copied both here and in FromSave, or it is lost
// between saving and loading.
TravelMapSaveData ToSave(const TravelMapChoices& choices)
{
    TravelMapSaveData data;
    data.filterDungeons = choices.filterDungeons;
    data.filterTemples = choices.filterTemples;
    data.filterHomes = choices.filterHomes;
    data.filterTowns = choices.filterTowns;
    data.sleepInn = choices.sleepInn;
    data.speedCautious = choices.speedCautious;
    data.travelShip = choices.travelShip;
    return data;
}

TravelMapChoices FromSave(const TravelMapSaveData& data)
{
    // Values are matched by position, so their order must follow the one TravelMapChoices expects.
    // Two swapped flags of the same type would still compile.
    return {data.filterDungeons, data.filterTemples, data.filterHomes, data.filterTowns,
            data.sleepInn,       data.speedCautious, data.travelShip};
}

} // namespace

void MapsRegistration::RegisterWithGame()
{
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::TravelMap, UIWindowFactory::ClassOf<KorvanmereTravelMapWindow>(
                                     "KorvanmereTravelMapWindow", UIWindowConstructor<IUserInterfaceManager*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::TravelPopUp,
        UIWindowFactory::ClassOf<KorvanmereTravelPopUp>(
            "KorvanmereTravelPopUp", UIWindowConstructor<IUserInterfaceManager*, Previous, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::TeleportPopUp,
        UIWindowFactory::ClassOf<KorvanmereTeleportPopUp>(
            "KorvanmereTeleportPopUp", UIWindowConstructor<IUserInterfaceManager*, Previous, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Transport,
        UIWindowFactory::ClassOf<KorvanmereTransportWindow>("KorvanmereTransportWindow",
                                                            UIWindowConstructor<IUserInterfaceManager*>{},
                                                            UIWindowConstructor<IUserInterfaceManager*, Previous>{}));

    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Automap,
        UIWindowFactory::ClassOf<KorvanmereAutomapWindow>("KorvanmereAutomapWindow",
                                                          UIWindowConstructor<IUserInterfaceManager*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::ExteriorAutomap,
        UIWindowFactory::ClassOf<KorvanmereExteriorAutomapWindow>("KorvanmereExteriorAutomapWindow",
                                                                  UIWindowConstructor<IUserInterfaceManager*>{}));

    SaveServices::GetTravelMapSaveData = [] {
        KorvanmereTravelMapWindow* map = TravelMap();
        return map ? ToSave(map->GetTravelMapSaveData()) : TravelMapSaveData{};
    };
    SaveServices::SetTravelMapFromSaveData = [](const TravelMapSaveData& data) {
        if (KorvanmereTravelMapWindow* map = TravelMap())
            map->SetTravelMapFromSaveData(FromSave(data));
    };

    // The 3D map's memory of places, written with every save; a save
    // without it, or with a file of another shape, brings no memory.
    SaveFileOwners::Register(SaveFileOwners::Automap(
        []() -> std::optional<std::string> {
            Automap* automap = Automap::instance();
            // An empty optional keeps the case of no Automap apart from an Automap that has
            // nothing to remember.
            if (!automap)
                return std::nullopt;
            return AutomapStateFile::Write(automap->GetState());
        },
        [](const std::string& text) -> std::function<void()> {
            // Loading has two steps: the text is parsed now, and the returned function applies the
            // result when it is called. If Read throws, states keeps its default value, and
            // applying it replaces whatever the Automap held before.
            AutomapDungeonStates states;
            try
            {
                states = AutomapStateFile::Read(text);
            }
            catch (const std::exception& error)
            {
                Log::Message(fmt::format("Failed to load automap state. Message: {0}", error.what()));
            }
            // The states are moved out when applied, hence mutable, so the function is good for
            // one call.
            return [states = std::move(states)]() mutable {
                if (Automap* automap = Automap::instance())
                    automap->SetState(std::move(states));
            };
        }));

    // A failure here is only logged, so the subscription below is still made.
    try
    {
        TravelMapConsoleCommands::RegisterCommands();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Error Registering Travelmap Console commands: {0}", error.what()));
    }

    // Once, when the world first stands: the region the map will flash.
    static Connection firstStand;
    static bool logged = false;
    // The initialiser of a static local runs once per program, so a repeated registration needs
    // this assignment to log the region again.
    logged = false;
    firstStand = PlayerGPS::OnMapPixelChanged().Add([](KMPosition) {
        if (logged)
            return;
        const int32_t region = KorvanmereTravelMapWindow::GetPlayerRegion();
        // A negative region leaves the flag unset, so the next change of map pixel tries again.
        if (region < 0)
            return;
        logged = true;
        Log::Message(fmt::format("Travel map: the player is in region {0}", region));
    });
}

// The names matter: Automap::Start logs an error unless its own object is called "InteriorAutomap"
// and an object called "Automap" exists.
void MapsRegistration::BuildGameScene()
{
    SceneObject* automap = SceneObject::Create("Automap");
    SceneObject* interior = SceneObject::Create("InteriorAutomap", &automap->transform());
    interior->AddComponent<Automap>();
    SceneObject* exterior = SceneObject::Create("ExteriorAutomap", &automap->transform());
    exterior->AddComponent<ExteriorAutomap>();
}

} // namespace km
