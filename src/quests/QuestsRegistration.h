#pragma once

namespace km {

class SceneObject;

// Registers the quest engine into the game: the hooks of the start of a
// game, magic, the rules, the HUD and the scene that ask about quests. The
// game calls RegisterWithGame once at start-up and BuildGameScene while it
// builds the game scene (before any start).
class QuestsRegistration
{
public:
    static void RegisterWithGame();
    // "QuestData.txt" and "QuestExceptions.txt" with the save files, and
    // the hooks that read the site links (QuestsSaveRegistration.cpp).
    static void RegisterSaveFiles();
    static void RegisterSiteLinks();
    // The hooks that read the quests' items, foes and places
    // (QuestsResourceRegistration.cpp).
    static void RegisterResources();
    // The quest lists' hooks (lists/QuestListsRegistration.cpp).
    static void RegisterLists();
    // The hooks of the quest resource component (QuestsBehaviourRegistration.cpp).
    static void RegisterBehaviour();
    // The "QuestMachine" object with its sound source and the machine.
    static SceneObject* BuildGameScene();
};

} // namespace km
