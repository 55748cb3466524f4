#pragma once

namespace km {

class EntityEffectBroker;
class SceneObject;

// Registers magic's answers into the seams of the libraries below it: the
// standard spells and their names, spell traps, the starting spells, the
// effect templates, the potion recipes and the magic round. The game calls
// RegisterWithGame once at start-up and AddBroker while it builds the game
// scene.
class MagicRegistration
{
public:
    static void RegisterWithGame();
    // The scene object "EntityEffectBroker" with its broker.
    static EntityEffectBroker* AddBroker();
    // The game scene's broker; nullptr outside a game scene.
    static EntityEffectBroker* Broker();
    // The player's effect manager beside its entity behaviour.
    static void AddPlayerManager(SceneObject& player);

private:
    // The effect managers: the enemy template's step and the seams that
    // assign, ready, cast and report live bundles.
    static void RegisterEffectManagers();
    // Diseases and poisons from bites and weapons, item payloads and the
    // player's health status.
    static void RegisterAfflictions();
    // The live bundles in the save records, the enemy of a load id, the
    // shield and the incumbent paralysis (MagicRegistrationSave.cpp).
    static void RegisterSaveAndRulesSeams();
    // The magic candle's template and the concealment breaks of the
    // fight code (MagicRegistrationWorldSpells.cpp).
    static void RegisterWorldSpells();
    // Detection, knowledge and utility effects: soul traps and comprehend
    // languages (MagicRegistrationUtility.cpp).
    static void RegisterUtilityEffects();
    // The lock and open spells' door hooks and the teleport spell's player
    // position (MagicRegistrationDoors.cpp).
    static void RegisterDoorsAndTeleport();
    // The item code's enchanting step (MagicRegistrationEnchantments.cpp).
    static void RegisterEnchantments();
    // The artifact powers the combat rules call: the Ring of Nisreth
    // (MagicRegistrationArtifacts.cpp).
    static void RegisterArtifacts();
    // The curses: bites, the racial override's answers to the rules, the
    // HUD, the interface and the text macros, the classic start's curses
    // and the console commands (MagicRegistrationCurses.cpp).
    static void RegisterCurses();
};

} // namespace km
