/*
 * Defines three console commands, each a struct of static texts and an Execute that returns the
 * line to show. The disease and poison commands check their argument fully before they touch the
 * player, and report a bad one as text. Register hands the structs to ConsoleArgs, and a command
 * that is not named there does not exist for the console.
 */
#include "magic/console/MagicConsoleCommands.h"

#include "classic_data/character/LycanthropyTypes.h"
#include "classic_data/files/TextCase.h"
#include "core/console/ConsoleArgs.h"
#include "core/game/GameManager.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "rules/records/Diseases.h"
#include "rules/records/Poisons.h"

#include <fmt/format.h>

#include <array>

namespace km {

namespace {

struct DiseasePlayer
{
    // The registered description holds the syntax and the usage the sentence.
    static constexpr const char* name = "diseaseplayer";
    static constexpr const char* description = "diseaseplayer index (a number 0-16) OR diseaseplayer vampire|werewolf|wereboar";
    static constexpr const char* usage = "Infect player with a classic disease.";
    // Indexed by the same number that is cast to Diseases, so the order has to follow that enum
    // and the length has to match the 0-16 check in Execute.
    static constexpr std::array<const char*, 17> diseaseNames = {
        "WitchesPox", "Plague",   "YellowFever", "StomachRot",   "Consumption", "BrainFever",
        "SwampRot",   "CalvaronsCurse", "Cholera", "Leprosy",    "WoundRot",    "RedDeath",
        "BloodRot",   "TyphoidFever",   "Dementia", "Chrondiasis", "WizardFever"};

    // Tries the three words first and reads the argument as a number only when none matches. The
    // words infect with the SpecialInfection flag, the numbered diseases with BypassSavingThrows.
    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() != 1)
            return description;
        EntityEffectManager& manager = *GameManager::Instance()->PlayerEffectManager();
        // Lower case lets "Vampire" match too; the number parser and its error message still get
        // the argument as typed.
        const std::string word = TextCase::ToLower(args[0]);
        if (word == "vampire")
        {
            manager.AssignBundle(manager.CreateVampirismDisease(), AssignBundleFlags::SpecialInfection);
            return "Player infected with vampirism.";
        }
        if (word == "werewolf" || word == "wereboar")
        {
            // Only the two lycanthropy words reach this line, so anything but "werewolf" must be
            // "wereboar".
            const LycanthropyTypes type = word == "werewolf" ? LycanthropyTypes::Werewolf : LycanthropyTypes::Wereboar;
            manager.AssignBundle(manager.CreateLycanthropyDisease(type), AssignBundleFlags::SpecialInfection);
            return "Player infected with " + word + " lycanthropy.";
        }
        const std::optional<int32_t> index = ConsoleArgs::ParseInt(args[0]);
        // The optional tells text that is no number from a valid 0.
        if (!index)
            return fmt::format("Could not parse argument `{0}` to a number", args[0]);
        // Guards both the enum cast and the name lookup below: -1 and 17 stop here, 0 and 16 pass.
        if (*index < 0 || *index > 16)
            return fmt::format("Index {0} is out range. Must be 0-16.", *index);
        manager.AssignBundle(manager.CreateDisease(static_cast<Diseases>(*index)),
                             AssignBundleFlags::BypassSavingThrows);
        return std::string("Player infected with ") + diseaseNames[*index];
    }
};

// Takes a number from 0 to 11 and shifts it by firstPoison to get the Poisons value.
struct PoisonPlayer
{
    static constexpr const char* name = "poisonplayer";
    static constexpr const char* description = "poisonplayer index (a number 0-11)";
    static constexpr const char* usage = "Infect player with a classic poison.";
    // Index 0 becomes 128 and index 11 becomes 139. The offset goes into the enum value only;
    // poisonNames is read with the plain index.
    static constexpr int32_t firstPoison = 128;
    static constexpr std::array<const char*, 12> poisonNames = {
        "Nux_Vomica", "Arsenic",      "Moonseed", "Drothweed", "Somnalius", "Pyrrhic_Acid",
        "Magebane",   "Thyrwort",     "Indulcet", "Sursum",    "Quaesto_Vil", "Aegrotat"};

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() != 1)
            return description;
        const std::optional<int32_t> index = ConsoleArgs::ParseInt(args[0]);
        if (!index)
            return fmt::format("Could not parse argument `{0}` to a number", args[0]);
        // Keeps the lookup in the twelve names within bounds, so a longer list needs this limit,
        // its message and the description changed together.
        if (*index < 0 || *index > 11)
            return fmt::format("Index {0} is out range. Must be 0-11.", *index);
        PlayerEntity& player = *GameManager::Instance()->PlayerEntity();
        // The player is passed for both entity arguments, as no other entity takes part.
        FormulaHelper::InflictPoison(player, player, static_cast<Poisons>(firstPoison + *index), true);
        return std::string("Player poisoned with ") + poisonNames[*index];
    }
};

// The analysis goes to the log; the console itself shows just "Finished".
struct IngredUsage
{
    static constexpr const char* name = "ingredUsage";
    static constexpr const char* description = "Log an analysis of potion recipe usage of ingredients";
    static constexpr const char* usage = "ingredUsage";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Takes no arguments, so any extra word brings back the usage text and nothing is logged.
        if (!args.empty())
            return usage;
        GameManager::Instance()->EntityEffectBroker()->LogRecipeIngredientUsage();
        return "Finished";
    }
};

} // namespace

void MagicConsoleCommands::Register()
{
    ConsoleArgs::Register<DiseasePlayer>();
    ConsoleArgs::Register<PoisonPlayer>();
    ConsoleArgs::Register<IngredUsage>();
}

} // namespace km
