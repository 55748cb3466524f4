/*
 * Copies the quests and site links into save data and rebuilds them from it. Restoring runs in a
 * fixed order: links first, then quests one by one, then the uid counter, and last a sweep that
 * drops links whose quest did not come back. A quest that fails to load is reported and skipped,
 * so the rest still load.
 */
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace km {

QuestMachine::QuestMachineData_v1 QuestMachine::GetSaveData()
{
    QuestMachineData_v1 data;
    data.siteLinks = siteLinks;
    for (const std::unique_ptr<Quest>& quest : quests)
        data.quests.push_back(quest->GetSaveData());
    return data;
}

void QuestMachine::RestoreSaveData(const QuestMachineData_v1& data)
{
    siteLinks = data.siteLinks;
    // Stays 0 if no quest loads, which leaves the uid counter alone. If quests 7 and 12 load while
    // the counter is at 9, it moves to 13.
    uint64_t highestUID = 0;
    for (size_t i = 0; i < data.quests.size(); ++i)
    {
        const Quest::QuestSaveData_v1& saved = data.quests[i];
        try
        {
            // The unreadable list runs parallel to the quests and may be shorter. A non-empty
            // entry is the reason this quest could not be read, thrown here so it takes the same
            // path as any other failure.
            if (i < data.unreadable.size() && !data.unreadable[i].empty())
                throw std::runtime_error(data.unreadable[i]);
            if (GetQuest(saved.uid))
                throw std::runtime_error(fmt::format("A quest with UID {0} is present already.", saved.uid));
            auto quest = std::make_unique<Quest>(this);
            quest->RestoreSaveData(saved);
            Add(std::move(quest));
            highestUID = std::max(highestUID, saved.uid);
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Failed to load quest data for '{0} [{1}]' with UID {2}. This is expected after "
                                     "removing a mod with custom quest actions. Exception message is '{3}'",
                                     saved.displayName, saved.questName, saved.uid, error.what()));
            KorvanmereUI::AddHUDText(fmt::format("Failed to load quest '{0} [{1}]'. This is expected if quest mod "
                                                 "removed.",
                                                 saved.displayName, saved.questName),
                                     3.0f);
        }
    }
    // A quest started after the load never takes a restored quest's uid.
    if (highestUID != 0 && KorvanmereCore::CurrentUID() <= highestUID)
        KorvanmereCore::SetCurrentUID(highestUID + 1);
    // Must run after the quests are added, since before that GetQuest() would not find them and
    // their links would be dropped.
    std::erase_if(siteLinks, [this](const SiteLink& link) {
        if (GetQuest(link.questUID))
            return false;
        Log::Warning(fmt::format("Removing stale SiteLink {0}. Quest UID {1} not present.",
                                 link.placeSymbol.Original(), link.questUID));
        return true;
    });
}

} // namespace km
