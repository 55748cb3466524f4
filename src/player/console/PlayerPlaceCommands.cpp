/*
 * Implements console commands as stateless structs, each holding its name, help texts and a static
 * Execute that takes the typed arguments and returns the reply to show. Execute fetches the game
 * objects it needs on each call, so nothing is kept between commands. The walk and run speed
 * commands differ only in their texts and one flag, so both hand a SpeedTexts to SetSpeed, which
 * does the work. Register passes the structs to ConsoleArgs as template arguments, and none can be
 * reached before it has run.
 */
#include "player/console/PlayerPlaceCommands.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/blocks/KMBlockJson.h"
#include "classic_data/world/MapsFile.h"
#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/StaticDoor.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>

namespace km {

namespace {

// Splits the typed name at its slash, looks the location up by region and name, and converts its
// longitude and latitude to a map pixel.
struct GetLocPixel
{
    static constexpr const char* name = "getlocpixel";
    static constexpr const char* description = "get pixel coordinates for a location";
    static constexpr const char* usage =
        "getlocpixel <region name>/<location name> (no space between region name & location name)";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return fmt::format("Invalid paramaters; \n {0}", usage);
        std::string joined;
        // Names may contain spaces, so the arguments are put back together first: "Old",
        // "Coast/North", "Gate" become "Old Coast/North Gate".
        for (size_t i = 0; i < args.size(); ++i)
            joined += (i ? " " : "") + args[i];
        const size_t slash = joined.find('/');
        KMLocation location;
        bool found = false;
        // Exactly one slash is accepted. With none or with two the reason goes to the log only,
        // found stays false, and the reply is the same as for an unknown location.
        if (slash == std::string::npos || joined.find('/', slash + 1) != std::string::npos)
            Log::Message(fmt::format("Multi name '{0}' does not follow the structure RegionName/LocationName.", joined));
        else
            found = KorvanmereCore::Instance()->ContentReader()->GetLocation(joined.substr(0, slash),
                                                                             joined.substr(slash + 1), location);
        if (!found)
            return "Invalid location.  Check spelling?";
        const KMPosition pixel =
            MapsFile::LongitudeLatitudeToMapPixel(location.MapTableData.Longitude, location.MapTableData.Latitude);
        return fmt::format("{0} found; Pixel Coordinates: \nx: {1} y: {2}", joined, pixel.X, pixel.Y);
    }
};

// Sets the player's position and runs no transition, so the player still counts as inside the
// dungeon afterwards.
struct Tele2Exit
{
    static constexpr const char* name = "tele2exit";
    static constexpr const char* description = "Teleport player to dungeon exit without leaving";
    static constexpr const char* usage = "tele2exit";

    static std::string Execute(const std::vector<std::string>&)
    {
        GameManager* manager = GameManager::Instance();
        SceneObject* player = manager->PlayerObject();
        PlayerEnterExit* enterExit = manager->PlayerEnterExit();
        KorvanmereDungeon* dungeon = enterExit ? enterExit->Dungeon() : nullptr;
        // The order matters: StartMarker is asked for last, once dungeon is known not to be null.
        if (!player || !enterExit || !enterExit->IsPlayerInsideDungeon() || !dungeon || !dungeon->StartMarker())
            return "Player not inside dungeon, or couldn't locate player";
        player->transform().SetPosition(dungeon->StartMarker()->transform().position());
        return "Transitioning to door position";
    }
};

// Takes the doors from the active scene instead of from the interior or dungeon, so one loop
// serves both.
struct OpenAllDoors
{
    static constexpr const char* name = "openalldoors";
    static constexpr const char* description = "Opens all doors in an interior or dungeon, regardless of locked state";
    static constexpr const char* usage = "openalldoors";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (!GameManager::Instance()->IsPlayerInside())
            return "You are not inside";
        int32_t opened = 0;
        int32_t doors = 0;
        for (KorvanmereActionDoor* door : ActiveSceneObjectDatabase::GetActiveActionDoors<KorvanmereActionDoor>(false))
        {
            // Null entries are skipped before counting and so do not show in the total.
            if (!door)
                continue;
            ++doors;
            // A door already open counts towards the total but not as opened: with five doors, two
            // of them open, the reply is "Opened 3 doors out of 5".
            if (door->IsOpen())
                continue;
            door->SetOpen(true, false, true);
            ++opened;
        }
        return fmt::format("Finished.  Opened {0} doors out of {1}", opened, doors);
    }
};

// Finds the building through the interior's entry door: blockIndex gives the block, which is read
// again from the content reader, and recordIndex the building within it.
struct DumpBuilding
{
    static constexpr const char* name = "dumpbuilding";
    static constexpr const char* description = "Dump the current building player is inside to json file";
    static constexpr const char* usage = "dumpbuilding";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
        KorvanmereInterior* interior = enterExit ? enterExit->Interior() : nullptr;
        if (!enterExit || !enterExit->IsPlayerInsideBuilding() || !interior)
            return "Failed to dump building";
        const StaticDoor& door = interior->EntryDoor();
        KMBlock block;
        // An exception from the block reader becomes the same failure reply as standing outside.
        // The block is declared before the try because it is used after it.
        try
        {
            block = KorvanmereCore::Instance()->ContentReader()->BlockFileReader().GetBlock(door.blockIndex);
        }
        catch (const std::exception&)
        {
            return "Failed to dump building";
        }
        const auto& buildings = block.RmbBlock.FldHeader.BuildingDataList;
        const auto& subRecords = block.RmbBlock.SubRecords;
        // A negative index wraps to a huge number in this cast, so the condition below also tests
        // the signed field itself.
        const auto record = static_cast<size_t>(door.recordIndex);
        // The same index is read from both lists, so it has to fit both: with three buildings but
        // two sub records, index 2 is refused.
        if (block.Type != KMBlock::BlockTypes::Rmb || door.recordIndex < 0 || record >= buildings.size() ||
            record >= subRecords.size())
            return "Failed to dump building";
        // Only the type, quality and sub record are filled in; whatever else the structure holds
        // keeps its defaults.
        BuildingReplacementData building;
        building.BuildingType = static_cast<int32_t>(buildings[record].BuildingType);
        building.Quality = buildings[record].Quality;
        building.RmbSubRecord = subRecords[record];
        // Block "TOWN", index 12, record 3 gives "TOWN-12-building3.json". The block's name comes
        // from game data, so the whole name goes through ToBareFileName before it is joined to the
        // data folder.
        const std::filesystem::path path =
            SettingsManager::PersistentDataPath() /
            ConsoleArgs::ToBareFileName(fmt::format("{0}-{1}-building{2}.json", block.Name, door.blockIndex,
                                                    door.recordIndex));
        AtomicFile::Write(path, KMBlockJson::Serialize(building));
        return "Building data written to " + path.string();
    }
};

// set_walkspeed and set_runspeed, which differ in their texts and the speed they change.
struct SpeedTexts
{
    // The callers fill this structure by position, so a field moved or added here must be moved or
    // added in both of their brace lists.
    const char* name;
    const char* error;
    // This text, added and removed are format patterns: current takes the speed, added the UID and
    // then the speed, removed the typed UID. The other texts are joined on as they are.
    const char* current;
    const char* overrideSet;
    const char* cleared;
    const char* added;
    const char* removed;
    const char* failedSpeed;
    bool run;
};

// Reads the first argument in this order: none shows the speed, text that is not a number is a
// modifier's UID to remove, -1 toggles the override, -2 clears the modifiers, zero or more adds a
// modifier. Other negative numbers get the failure reply.
std::string SetSpeed(const std::vector<std::string>& args, const SpeedTexts& texts)
{
    PlayerSpeedChanger* changer = GameManager::Instance()->SpeedChanger();
    if (!changer)
        return texts.error;
    // Refreshes the speed each time it is called, so a reply built after a change shows the new
    // value.
    const auto speed = [&] { return texts.run ? changer->RefreshRunSpeed() : changer->RefreshWalkSpeed(); };
    try
    {
        if (args.empty())
        {
            Console::Log(fmt::format(fmt::runtime(texts.current), speed()));
            return HelpCommand::Block(texts.name);
        }
        const std::optional<float> value = ConsoleArgs::ParseFloat(args[0]);
        if (!value)
        {
            // The flag limits the search to this command's own speed, walk or run.
            if (changer->RemoveSpeedMod(args[0], texts.run, true))
                return fmt::format(fmt::runtime(texts.removed), args[0]);
            return fmt::format("{0}{1}{2}", texts.error, texts.failedSpeed, speed());
        }
        // Whole numbers this small are exact in a float, so comparing with == is reliable here and
        // for -2. A value of -1.5 matches neither and ends at the failure reply.
        if (*value == -1.0f)
        {
            // A reference, so flipping it writes straight into the speed changer.
            bool& flag = texts.run ? changer->runSpeedOverride : changer->walkSpeedOverride;
            flag = !flag;
            return texts.overrideSet + ConsoleArgs::BoolText(flag);
        }
        if (*value == -2.0f)
        {
            // The two flags are opposites: the walk command passes true, false and the run command
            // false, true, which leaves the other speed's modifiers alone.
            changer->ResetSpeed(!texts.run, texts.run);
            return fmt::format("{0}{1}", texts.cleared, speed());
        }
        if (*value >= 0.0f)
        {
            // The reply quotes this UID because typing it as the argument is how the modifier is
            // removed again.
            std::string uid;
            if (texts.run)
                changer->AddRunSpeedMod(uid, *value, true);
            else
                changer->AddWalkSpeedMod(uid, *value, true);
            return fmt::format(fmt::runtime(texts.added), uid, speed());
        }
        return fmt::format("{0}{1}{2}", texts.error, texts.failedSpeed, speed());
    }
    catch (const std::exception&)
    {
        // An exception from the speed changer or from formatting ends in the command's help text
        // instead of reaching the console.
        return HelpCommand::Block(texts.name);
    }
}

struct SetWalkSpeed
{
    static constexpr const char* name = "set_walkspeed";
    static constexpr const char* description =
        "Set walk speed by multiplying current walk speed by inserted percentage. Set to -1 to disable or enable "
        "speed overrides. Set to -2 to clear out all speed modifiers";
    static constexpr const char* usage = "set_walkspeed [#]";
    static constexpr const char* error = "Failed to set walk speed - invalid setting or PlayerMotor object not found";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The values follow the field order of SpeedTexts; the closing false selects the walk
        // speed.
        return SetSpeed(args, {name, error, "Current Walk Speed: {0}", "Walk speed override set to: ",
                               "Walk speed modifiers cleared. Walk speed is ",
                               "Walk speed Modifier added (UID: {0}). Walk speed is {1}", "Walk speed modifier {0} removed",
                               " Walk speed: ", false});
    }
};

struct SetRunSpeed
{
    static constexpr const char* name = "set_runspeed";
    static constexpr const char* description =
        "Set run speed by multiplying current run speed by inserted percentage. Set to -1 to disable or enable "
        "speed overrides. Set to -2 to clear out all speed modifiers";
    static constexpr const char* usage = "set_runspeed [#]";
    static constexpr const char* error = "Failed to set run speed - invalid setting or PlayerMotor object not found.";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The closing true selects the run speed, its override flag and its modifiers.
        return SetSpeed(args, {name, error, "Current Run Speed: {0}", "Run speed override set to: ",
                               "Run speed modifiers cleared. Run speed is ",
                               "Run speed Modifier added (UID: {0}). Run speed is {1}", "Run speed modifier {0} removed",
                               " Run speed is ", true});
    }
};

} // namespace

void PlayerPlaceCommands::Register()
{
    ConsoleArgs::Register<GetLocPixel>();
    ConsoleArgs::Register<Tele2Exit>();
    ConsoleArgs::Register<OpenAllDoors>();
    ConsoleArgs::Register<DumpBuilding>();
    ConsoleArgs::Register<SetWalkSpeed>();
    ConsoleArgs::Register<SetRunSpeed>();
}

} // namespace km
