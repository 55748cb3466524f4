/*
 * Console commands that send the player across the world or out of an interior, switch levitation,
 * and change movement and mouse values. Execute gets the typed words, looks up the live component
 * through GameManager, and returns the text to show; missing components and bad input are answered
 * with a text as well. Tele2Pixel and Location share one refusal check, and SetJump and SetGrav
 * share one template that reads or writes a motor field. Changes go straight into the components
 * and nothing is stored here.
 */
#include "player/console/PlayerConsoleCommands.h"

#include "classic_data/files/TextCase.h"
#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "player/PlayerMouseLook.h"
#include "player/console/PlayerAimCommands.h"
#include "player/console/PlayerPlaceCommands.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <array>
#include <exception>

namespace km {

namespace {

// The refusal shared by the exterior teleports; empty when they may go ahead.
std::string ExteriorTeleportRefusal()
{
    // Callers use StreamingWorld without a null test of their own, so this check has to run first,
    // and an empty answer is their go-ahead. A missing PlayerEnterExit refuses too, because
    // nothing can then tell whether the player is outside.
    GameManager* manager = GameManager::Instance();
    if (!manager->StreamingWorld())
        return "Could not locate Streaming world object";
    PlayerEnterExit* enterExit = manager->PlayerEnterExit();
    if (!enterExit || enterExit->IsPlayerInside())
        return "PlayerEnterExit could not be found or player inside";
    return {};
}

struct Tele2Pixel
{
    static constexpr const char* name = "tele2pixel";
    static constexpr const char* description = "Send the player to the x,y coordinates";
    static constexpr const char* usage = "tele2pixel [x y]; where x is between 0 & 1000 and y is between 0 & 500";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() < 2)
            return HelpCommand::Block(name);
        if (std::string refusal = ExteriorTeleportRefusal(); !refusal.empty())
            return refusal;
        const std::optional<int32_t> x = ConsoleArgs::ParseInt(args[0]);
        const std::optional<int32_t> y = ConsoleArgs::ParseInt(args[1]);
        if (!x || !y)
            return "Invalid coordiantes";
        // Both ends of the range in the usage text are exclusive: x passes from 1 to 999 and y
        // from 1 to 499. So 0 100 and 1000 100 are refused, and 999 499 is the highest pair
        // accepted.
        if (*x < 1 || *y < 1)
            return "Invalid Coordinates";
        if (*x > 999 || *y > 499)
            return "Invalid coordiantes";
        GameManager::Instance()->StreamingWorld()->TeleportToCoordinates(*x, *y, RepositionMethods::Origin);
        return fmt::format("Teleporting player to: {0} {1}", *x, *y);
    }
};

struct Location
{
    static constexpr const char* name = "location";
    static constexpr const char* description = "Send the player to the predefined location";
    static constexpr const char* usage =
        "location [n]; where n is between 0 & 9:\n0 ... random location\n1 ... Korvanmere/Korvanmere\n2 ... "
        "Dererud/Dererud\n3 ... Vivoruze/Vivoruze\n4 ... Rezirezi Area/Rezirezi\n5 ... Tulvane/The Old "
        "Copperhollow Place\n6 ... Pothara/The Stronghold of Corvane\n7 ... Korvanmere/Corsair's Keep\n8 ... "
        "Dererud/Merwick Hollow\n9 ... Isle of Balvenna/Valenni Tower\n";
    // Random draws before the random form gives up, so a world without
    // locations answers instead of hanging.
    static constexpr int32_t maxRandomDraws = 100000;

    struct Place
    {
        int32_t x;
        int32_t y;
        const char* text;
    };
    // The order is tied to the usage text, since the index is the typed number minus one: location
    // 3 reads places[2], Vivoruze at 397, 343. Adding a place means changing the array size, the
    // upper limit in Execute and the usage together.
    static constexpr std::array<Place, 9> places = {{
        {207, 213, "Korvanmere/Korvanmere"},
        {859, 244, "Dererud/Dererud"},
        {397, 343, "Vivoruze/Vivoruze"},
        {892, 146, "Rezirezi Area/Rezirezi"},
        {67, 119, "Tulvane/The Old Copperhollow Place"},
        {254, 408, "Pothara/The Stronghold of Corvane"},
        {109, 158, "Korvanmere/Corsair's Keep"},
        {860, 245, "Dererud/Merwick Hollow"},
        {718, 204, "Isle of Balvenna/Valenni Tower"},
    }};

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return HelpCommand::Block(name);
        if (std::string refusal = ExteriorTeleportRefusal(); !refusal.empty())
            return refusal;
        const std::optional<int32_t> n = ConsoleArgs::ParseInt(args[0]);
        if (!n || *n < 0 || *n > 9)
            return "Invalid location index";
        StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        if (*n > 0)
        {
            const Place& place = places[*n - 1];
            world->TeleportToCoordinates(place.x, place.y, RepositionMethods::RandomStartMarker);
            return std::string("Teleported player to ") + place.text;
        }
        IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
        // Without a content reader the loop body never runs and the answer is that nothing was
        // found. The ranges span about 500000 coordinate pairs and at most 100000 random ones are
        // tried, so giving up does not prove that the world has no locations.
        for (int32_t draw = 0; reader && draw < maxRandomDraws; ++draw)
        {
            const int32_t x = Random::Range(0, 1000);
            const int32_t y = Random::Range(0, 500);
            if (!reader->HasLocation(x, y))
                continue;
            world->TeleportToCoordinates(x + 1, y - 1, RepositionMethods::Origin);
            return fmt::format("Teleported player to location at: {0}, {1}", x, y);
        }
        return "No location found.";
    }
};

struct TransOut
{
    static constexpr const char* name = "trans_out";
    static constexpr const char* description =
        "Leave dungeon or building and load exterior area, only works if player inside";
    static constexpr const char* usage = "trans_out";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
        if (!enterExit || !enterExit->IsPlayerInside())
        {
            // The help goes to the log because the returned text is needed for the reason.
            Console::Log(HelpCommand::Block(name));
            return "Player not inside, or couldn't locate PlayerEnterExit";
        }
        // A standard exception thrown while leaving becomes an answer in the console instead of
        // reaching the caller. Dungeons have their own way out, and whatever else counts as inside
        // takes the other one.
        try
        {
            if (enterExit->IsPlayerInsideDungeon())
                enterExit->TransitionDungeonExterior();
            else
                enterExit->TransitionExterior();
            return "Transitioning to exterior";
        }
        catch (const std::exception&)
        {
            return "Error on transitioning";
        }
    }
};

struct Levitate
{
    static constexpr const char* name = "levitate";
    static constexpr const char* description = "Start or stop levitating.";
    static constexpr const char* usage = "levitate on|off";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Exactly one word is required and its case does not matter: ON works, a bare levitate
        // shows the help, and a word other than on or off changes nothing. There is no toggle.
        if (args.size() != 1)
            return HelpCommand::Block(name);
        SceneObject* player = GameManager::Instance()->PlayerObject();
        auto* levitate = player ? player->GetComponent<LevitateMotor>() : nullptr;
        if (!levitate)
            return "Could not find LevitateMotor component peered with PlayerMotor.";
        const std::string word = TextCase::ToLower(args[0]);
        if (word == "on")
        {
            levitate->SetLevitating(true);
            return "Player is now levitating";
        }
        if (word == "off")
        {
            levitate->SetLevitating(false);
            return "Player is no longer levitating";
        }
        return HelpCommand::Block(name);
    }
};

// set_jump and set_grav: one value of the acrobat motor, -1 for its default.
template <class T>
std::string SetAcrobatValue(const std::vector<std::string>& args, float AcrobatMotor::*field, float defaultValue,
                            const char* current, const char* done)
{
    // The pointer to member chooses which value is read and written, and T supplies the name and
    // error texts, so one more motor value needs only another small struct like the two below.
    AcrobatMotor* motor = GameManager::Instance()->AcrobatMotor();
    if (!motor)
        return T::error;
    if (args.empty())
    {
        // The format strings arrive as parameters, so fmt::runtime is needed to pass them without
        // the compile-time check. Each must fit a single float argument, because a bad one throws
        // only when the command runs.
        Console::Log(fmt::format(fmt::runtime(current), motor->*field));
        return HelpCommand::Block(T::name);
    }
    const std::optional<float> value = ConsoleArgs::ParseFloat(args[0]);
    // -1 is the one negative number let through and stands for the default: 0 and 6.5 are stored
    // as typed, -1 stores defaultValue, and -2 or text that is no number returns the error and
    // leaves the field alone. The exact comparison works because -1 has an exact float form.
    if (!value || (*value < 0.0f && *value != -1.0f))
        return T::error;
    motor->*field = *value == -1.0f ? defaultValue : *value;
    return fmt::format(fmt::runtime(done), motor->*field);
}

struct SetJump
{
    static constexpr const char* name = "set_jump";
    static constexpr const char* description = "Set jump speed. Use -1 for default (namely, 4.5)";
    static constexpr const char* usage = "set_jump [#]";
    static constexpr const char* error = "Failed to set jump speed - invalid setting or PlayerMotor object not found";

    static std::string Execute(const std::vector<std::string>& args)
    {
        return SetAcrobatValue<SetJump>(args, &AcrobatMotor::jumpSpeed, AcrobatMotor::defaultJumpSpeed,
                                        "Current Jump Speed: {0}", "Jump speed set to: {0}");
    }
};

struct SetGrav
{
    static constexpr const char* name = "set_grav";
    static constexpr const char* description = "Set gravity. Use -1 for default (namely, 20)";
    static constexpr const char* usage = "set_grav [#]";
    static constexpr const char* error = "Failed to set gravity - invalid setting or PlayerMotor object not found";

    static std::string Execute(const std::vector<std::string>& args)
    {
        return SetAcrobatValue<SetGrav>(args, &AcrobatMotor::gravity, AcrobatMotor::defaultGravity,
                                        "Current gravity: {0}", "Gravity set to: {0}");
    }
};

struct Tac
{
    static constexpr const char* name = "tac";
    static constexpr const char* description = "Toggle air control, which allows player to move while in the air.";
    static constexpr const char* usage = "tac";

    static std::string Execute(const std::vector<std::string>&)
    {
        AcrobatMotor* motor = GameManager::Instance()->AcrobatMotor();
        if (!motor)
            return "Failed to toggle air control - PlayerMotor object not found?";
        // The flag is flipped before the answer is built, so the text shows the new state.
        motor->airControl = !motor->airControl;
        return "air control set to: " + ConsoleArgs::BoolText(motor->airControl);
    }
};

struct SetMspeed
{
    static constexpr const char* name = "set_mspeed";
    static constexpr const char* description = "Set mouse sensitivity. Default is 1.5";
    static constexpr const char* usage = "set_mspeed [#]";

    static std::string Execute(const std::vector<std::string>& args)
    {
        PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook();
        // The empty test comes first because args[0] needs an element. A missing argument and an
        // unreadable number then take the same path: the current values, if the component exists,
        // followed by the help.
        const std::optional<float> value = args.empty() ? std::nullopt : ConsoleArgs::ParseFloat(args[0]);
        if (!value)
        {
            if (look)
                Console::Log(fmt::format("Current mouse sensitivity: ({0:.2f}, {1:.2f})", look->sensitivity.x,
                                         look->sensitivity.y));
            return HelpCommand::Block(name);
        }
        if (!look)
            return "Failed to set mouse sensitivity- invalid setting or PlayerMouseLook object not found";
        // One number sets both axes: 2 gives (2, 2). The axes are separate fields and may differ
        // until then, which is why the current setting is printed as a pair.
        look->sensitivity = Vector2(*value, *value);
        return fmt::format("Set mouse sensitivity to: {0}", *value);
    }
};

} // namespace

void PlayerConsoleCommands::Register()
{
    ConsoleArgs::Register<Tele2Pixel>();
    ConsoleArgs::Register<Location>();
    ConsoleArgs::Register<TransOut>();
    ConsoleArgs::Register<Levitate>();
    ConsoleArgs::Register<SetJump>();
    ConsoleArgs::Register<SetGrav>();
    ConsoleArgs::Register<Tac>();
    ConsoleArgs::Register<SetMspeed>();
    // The place and aim commands are registered from here too, so one call of this function brings
    // in all three groups.
    PlayerPlaceCommands::Register();
    PlayerAimCommands::Register();
}

} // namespace km
