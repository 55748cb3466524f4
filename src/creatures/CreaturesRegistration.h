#pragma once

namespace km {

class SceneObject;

// Registers the creatures' answers into the seams of the libraries below
// them and adds their components to the scene's templates. The game calls
// it once at start-up, after the scene's templates are registered. Each
// kind of creature registers in a function of its own.
class CreaturesRegistration
{
public:
    static void RegisterWithGame();
    // The townsperson template's own step: the entity behaviour of a
    // civilian, the walking motor and the person.
    static void AddTownspersonComponents(SceneObject& root);
    // The enemy template's own step: the entity behaviour, the set-up, the
    // senses, the motor and the sound source.
    static void AddEnemyComponents(SceneObject& root);

private:
    // The town crowd: the navigation grid and population of each town the
    // streamer lays out, the crowd the rules read, the townsperson template.
    static void RegisterTowns();
    // Enemies: the monster tables, the enemy template and its light, the
    // seams of the scene, the rules, the game and the streamer.
    static void RegisterEnemies();
    // Missiles: the arrow and element templates, the archers' and the
    // player's arrows, the streamer's missile test.
    static void RegisterMissiles();
    // Encounters: the random-encounter tables, the foe spawner and its
    // registry walk, the city watch.
    static void RegisterEncounters();
};

} // namespace km
