// The quest lists' hooks: the start-of-game quests, the vampire clans'
// quests and the one-time quests kept in the player's save record.
#include "quests/QuestsRegistration.h"

#include "core/game/StartServices.h"
#include "magic/MagicServices.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"
#include "save/SaveServices.h"

namespace km {

// The hooks capture nothing and fetch the manager when called, so they stay valid after
// ResetStatics.
void QuestsRegistration::RegisterLists()
{
    StartServices::InitAtGameStartQuests = [] { QuestListsManager::Instance().InitAtGameStartQuests(); };
    // The player is always treated as a member, and the level is passed where the pool rules
    // expect a guild rank.
    MagicServices::StartGuildQuest = [](int32_t guildGroup, int32_t factionId, int32_t reputation, int32_t level) {
        std::unique_ptr<Quest> quest = QuestListsManager::Instance().GetGuildQuest(
            static_cast<FactionFile::GuildGroups>(guildGroup), QuestListsManager::MembershipStatus::Member, factionId,
            reputation, level);
        // False covers a group without a list, an empty pool and a script that failed to load.
        if (!quest)
            return false;
        QuestMachine::Instance()->StartQuest(std::move(quest));
        return true;
    };
    SaveServices::GetOneTimeQuestsAccepted = []() -> std::optional<std::vector<std::string>> {
        // Saving must not create the manager and load all the lists just to report that nothing
        // was recorded.
        if (!QuestListsManager::HasInstance())
            return std::nullopt;
        return QuestListsManager::Instance().OneTimeQuestsAccepted();
    };
    SaveServices::RestoreOneTimeQuestsAccepted = [](const std::vector<std::string>& names) {
        QuestListsManager::Instance().SetOneTimeQuestsAccepted(names);
    };
}

} // namespace km
