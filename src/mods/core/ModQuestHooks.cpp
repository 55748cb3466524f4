/*
 * Connects the quest engine to the mods by assigning three callbacks in QuestEngineServices. Each
 * callback asks for ModManager::Instance() when it is called, not when it is registered, so the
 * manager may be created later. Without a manager they answer with an empty list, nullopt and
 * false.
 */
#include "mods/core/ModQuestHooks.h"

#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "quests/QuestEngineServices.h"

namespace km {

void ModQuestHooks::RegisterWithGame()
{
    // Names follow the reverse mod order, and within a mod its own list order. A name that two
    // mods contribute appears twice.
    QuestEngineServices::ModQuestLists = [] {
        std::vector<std::string> names;
        if (const ModManager* manager = ModManager::Instance())
            for (const Mod* mod : manager->EnumerateEnabledModsReverse())
                if (mod->Enabled && mod->modInfo.Contributes && mod->modInfo.Contributes->QuestLists)
                    for (const std::string& name : *mod->modInfo.Contributes->QuestLists)
                        names.push_back(name);
        return names;
    };
    // nullopt means that no text was found, so the caller can tell this from a text that was
    // found.
    QuestEngineServices::ModTextAssetLines = [](const std::string& assetName) -> std::optional<std::vector<std::string>> {
        const ModManager* manager = ModManager::Instance();
        std::shared_ptr<TextAsset> text;
        if (!manager || !manager->TryGetAsset<TextAsset>(assetName, false, text) || !text)
            return std::nullopt;
        return ModManager::GetTextAssetLines(text->text());
    };
    QuestEngineServices::AnyModContainsQuest = [](const std::string& questName) {
        const ModManager* manager = ModManager::Instance();
        return manager && manager->AnyModContainsQuest(questName);
    };
}

} // namespace km
