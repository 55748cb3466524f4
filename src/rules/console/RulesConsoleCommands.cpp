/*
 * Defines the console commands that show or change the player's modes, health, level, crime and
 * legal reputation. Every command is a struct of static members, its three texts and an Execute,
 * and Register hands the types to ConsoleArgs. Player() looks the entity up anew on each call, so
 * no pointer is kept from one command to the next. The state itself lives in the player entity,
 * and several replies read it back after the change instead of repeating what was typed.
 */
#include "rules/console/RulesConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/game/GameManager.h"
#include "utility/LayerMask.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/PlayerHealth.h"
#include "rules/console/CrimeNames.h"
#include "rules/console/RulesItemCommands.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Asks whether a game manager exists before using it, so a command typed without one gets a null
// player that it can report.
PlayerEntity* Player()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerEntity() : nullptr;
}

struct Tgm
{
    static constexpr const char* name = "tgm";
    static constexpr const char* description = "Toggle god mode";
    static constexpr const char* usage = "tgm";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        // The mode is kept on the player entity, but the command also refuses to run while the
        // health component is absent.
        if (!GameManager::Instance()->PlayerHealth() || !player)
            return "Failed to set God Mode - Player health object not found?";
        player->SetGodMode(!player->GodMode());
        // Read back from the player after the switch, so the reply shows the new state.
        return "Godmode enabled: " + ConsoleArgs::BoolText(player->GodMode());
    }
};

// Switches three things together: the player's noclip flag, levitation and the collision layer.
// The flag leads and the other two are set from it.
struct Tcl
{
    static constexpr const char* name = "tcl";
    static constexpr const char* description = "Toggle noclip by turning off all collisions and activates levitate";
    static constexpr const char* usage = "tcl";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        SceneObject* playerObject = GameManager::Instance()->PlayerObject();
        auto* levitate = playerObject ? playerObject->GetComponent<LevitateMotor>() : nullptr;
        // Both parts are checked before anything is changed, so a failure cannot leave the flag
        // switched without the levitation. A missing player object also ends here, as it leaves
        // levitate null.
        if (!player || !levitate)
            return "Failed to set TCL, PlayerEntity or Levitate could not be found";
        player->SetNoClipMode(!player->NoClipMode());
        // Takes the flag's new value instead of toggling levitation by itself. If the player was
        // already levitating, turning noclip on keeps it so and turning it off ends it.
        levitate->SetLevitating(player->NoClipMode());
        // The layer goes back to "Player" when noclip ends, so it too must be chosen after the
        // flag has changed.
        playerObject->SetLayer(LayerMask::NameToLayer(player->NoClipMode() ? "NoclipLayer" : "Player"));
        return "Noclip enabled: " + ConsoleArgs::BoolText(player->NoClipMode());
    }
};

struct Nt
{
    static constexpr const char* name = "nt";
    static constexpr const char* description = "Toggle NoTarget mode";
    static constexpr const char* usage = "nt";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        if (!player)
            return "Failed to set NoTarget mode";
        // The new state is the opposite of the stored one, so typing the command twice restores
        // the first state.
        player->SetNoTargetMode(!player->NoTargetMode());
        return "NoTarget enabled: " + ConsoleArgs::BoolText(player->NoTargetMode());
    }
};

struct SetHealth
{
    static constexpr const char* name = "set_health";
    static constexpr const char* description = "Set Health";
    static constexpr const char* usage = "set_Health [#]";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The empty check comes first because args[0] does not exist without words. Further words
        // are ignored: "set_health 50 now" sets 50.
        const std::optional<int32_t> amount = args.empty() ? std::nullopt : ConsoleArgs::ParseInt(args[0]);
        // A missing word and one that is not a number both end here and show the command's help.
        if (!amount)
            return HelpCommand::Block(name);
        PlayerEntity* player = Player();
        if (!player)
            return "Failed to set health - invalid setting or player object not found";
        player->SetHealth(*amount, false);
        // Reports the health the player now has, which shows the outcome even if SetHealth
        // adjusted the amount.
        return fmt::format("Set health to: {0}", player->CurrentHealth());
    }
};

struct RerollMaxHealth
{
    static constexpr const char* name = "reroll_maxhealth";
    static constexpr const char* description =
        "Repair permanently reduced maximum health caused by a level-up bug in 0.10.3 and earlier. This bug is "
        "resolved in 0.10.4 and later but some older save games might still need repair. Note that new maximum "
        "health is set by forumla and may be slightly higher or lower than before bug.";
    static constexpr const char* usage = "reroll_maxhealth";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity& player = *Player();
        // The formula works from the player as it is now, and its result replaces the old maximum.
        // The current health is not set here.
        player.SetMaxHealth(FormulaHelper::RollMaxHealth(player));
        return fmt::format("Your new maximum health is {0}", player.MaxHealth());
    }
};

struct Suicide
{
    static constexpr const char* name = "suicide";
    static constexpr const char* description = "Kill self";
    static constexpr const char* usage = "suicide";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        if (!player)
            return "Failed to suicide :D";
        // Uses the same call as set_health, with an amount of 0.
        player->SetHealth(0, false);
        return "Are you still there?";
    }
};

struct SetLevel
{
    static constexpr const char* name = "setlevel";
    static constexpr const char* description = "Change player level to a value from 1 to 30. Does not allow player "
                                               "to distribute points, only changes level value.";
    static constexpr const char* usage = "setlevel <level>";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Unlike set_health this wants exactly one word, so "setlevel 5 6" shows the help and
        // changes nothing.
        const std::optional<int32_t> level = args.size() == 1 ? ConsoleArgs::ParseInt(args[0]) : std::nullopt;
        if (!level)
            return HelpCommand::Block(name);
        // Values outside the range are moved to its nearest end and not refused: 45 becomes 30,
        // and 0 or -3 becomes 1. The reply does not mention the adjustment.
        Player()->SetLevel(std::clamp(*level, 1, 30));
        return "Finished";
    }
};

struct PrintCrimeCommitted
{
    static constexpr const char* name = "print_crimecommitted";
    static constexpr const char* description = "Output active crime state";
    static constexpr const char* usage = "print_crimecommitted";

    // A crime value without a name is printed as its number, as CrimeName falls back to that.
    static std::string Execute(const std::vector<std::string>&) { return CrimeName(Player()->CrimeCommitted()); }
};

struct ClearCrimeCommitted
{
    static constexpr const char* name = "clear_crimecommitted";
    static constexpr const char* description = "Clear active crime state";
    static constexpr const char* usage = "clear_crimecommitted";

    static std::string Execute(const std::vector<std::string>&)
    {
        // Overwrites the stored crime alone; the regions' legal reputation is left to
        // clear_negativelegalrep.
        Player()->SetCrimeCommitted(Crimes::None);
        return "Cleared active crime state";
    }
};

// Turns the key from LegalStandingKey into the words to show, with the same lookup that
// RulesText::Text makes.
std::string LocalizedText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

struct PrintLegalRep
{
    static constexpr const char* name = "print_legalrep";
    static constexpr const char* description = "Output current legal status and reputation value for all regions";
    static constexpr const char* usage = "print_legalrep";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        if (!player)
            return "Could not read legal reputation data.";
        std::string reply;
        const auto& regions = player->RegionData();
        // The position in the region data doubles as the region number for the name lookup. A
        // reputation of 25 gives the key "admired", and the line ends with the localized word and
        // [25].
        for (int32_t i = 0; i < static_cast<int32_t>(regions.size()); ++i)
            fmt::format_to(std::back_inserter(reply), "In '{0}' you are {1} [{2}]\n",
                           TextManager::Instance()->GetLocalizedRegionName(i),
                           LocalizedText(LegalStandingKey(regions[i].LegalRep)), regions[i].LegalRep);
        // The region lines already end in a line break, so "Finished" stands on its own line. With
        // no regions it is the whole reply.
        return reply + "Finished";
    }
};

struct ClearNegativeLegalRep
{
    static constexpr const char* name = "clear_negativelegalrep";
    static constexpr const char* description =
        "Negative legal reputation and banishment state for all regions is set back to 0. Does not affect positive "
        "legal reputation. Does not change factional reputation.";
    static constexpr const char* usage = "clear_negativelegalrep";

    static std::string Execute(const std::vector<std::string>&)
    {
        PlayerEntity* player = Player();
        if (!player)
            return "Could not read legal reputation data.";
        std::string reply;
        // Must stay a reference: a copy would take the changes below and leave the player's own
        // data as it was.
        auto& regions = player->RegionData();
        for (int32_t i = 0; i < static_cast<int32_t>(regions.size()); ++i)
        {
            // Regions at zero or above are passed over and get no line in the reply, so the reply
            // lists just the regions that were changed.
            if (regions[i].LegalRep >= 0)
                continue;
            // Raises the value to exactly 0, whether it was -1 or -90, which LegalStandingKey
            // reads as "aCommonCitizen".
            regions[i].LegalRep = 0;
            regions[i].SeverePunishmentFlags = 0;
            fmt::format_to(std::back_inserter(reply), "Cleared negative legal reputation for '{0}'.\n",
                           TextManager::Instance()->GetLocalizedRegionName(i));
        }
        return reply + "Finished";
    }
};

} // namespace

// Makes the commands known to the console. A struct above can be typed as a command once it has
// its line here, so a new one needs both.
void RulesConsoleCommands::Register()
{
    ConsoleArgs::Register<Tgm>();
    ConsoleArgs::Register<Tcl>();
    ConsoleArgs::Register<Nt>();
    ConsoleArgs::Register<SetHealth>();
    ConsoleArgs::Register<RerollMaxHealth>();
    ConsoleArgs::Register<Suicide>();
    ConsoleArgs::Register<SetLevel>();
    ConsoleArgs::Register<PrintCrimeCommitted>();
    ConsoleArgs::Register<ClearCrimeCommitted>();
    ConsoleArgs::Register<PrintLegalRep>();
    ConsoleArgs::Register<ClearNegativeLegalRep>();
    // The item commands are registered by functions of their own, so they are not listed one by
    // one here.
    RegisterRulesItemCommands();
    RegisterRulesTypedItemCommands();
}

} // namespace km
