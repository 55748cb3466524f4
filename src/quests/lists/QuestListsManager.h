#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/world/FactionFile.h"
#include "engine/Connection.h"
#include "quests/lists/QuestData.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Quest;

// The quest lists: text tables naming quest scripts and who may receive
// them, read once from the built-in lists, the quest packs folder and the
// lists mods contribute, and sorted into pools by guild group, by social
// group and into the start-of-game list. Selects the quests the guilds,
// townspeople, covens, quest actions and the vampire curse hand out, and
// remembers the one-time quests the player has accepted. Created on first use.
class QuestListsManager
{
public:
    static constexpr const char* InitAtGameStart = "InitAtGameStart";
    static constexpr const char* QuestListPrefix = "QuestList-";
    static constexpr const char* QuestPacksFolderName = "QuestPacks";
    static constexpr const char* QExt = ".txt";

    // Membership characters of the list rows.
    enum class MembershipStatus : char
    {
        Nonmember = 'N',
        Member = 'M',
        Prospect = 'P',
        Vararud = 'T',
        Dudud = 'A',
        Varuvuz = 'D',
        Vivorozu = 'J',
        Rizizero = 'K',
        Reza = 'R',
        Zazedazi = 'S',
        Rozurodu = 'Z',
    };

    using QuestPool = std::vector<QuestData>;

    QuestListsManager();
    ~QuestListsManager();
    QuestListsManager(const QuestListsManager&) = delete;
    QuestListsManager& operator=(const QuestListsManager&) = delete;

    // The manager, created (lists loaded) on the first call.
    static QuestListsManager& Instance();
    static bool HasInstance();
    // Drops the manager and the registered list names (used between games in one process).
    static void ResetStatics();

    // Adds a list name (a pack's file path or a mod's list name) unless it
    // is there; true when added. A name registered after the manager was
    // created is not loaded.
    static bool RegisterQuestList(const std::string& name);
    static const std::vector<std::string>& RegisteredQuestLists();
    static std::filesystem::path QuestPacksFolder();

    // Loads and starts every start-of-game quest; a missing script is logged and skipped.
    void InitAtGameStartQuests();
    // The quest of that name from the quest folder, a mod's loose quests or
    // the lists; none when nothing has it. Throws when a row's script is missing.
    std::unique_ptr<Quest> GetQuest(const std::string& questName, int32_t factionId);
    // Reads and parses the row's script; throws "Quest file … not found." when it is missing.
    std::unique_ptr<Quest> LoadQuest(const QuestData& questData, int32_t factionId, bool partialParse);
    std::unique_ptr<Quest> LoadQuest(const std::string& questName, const std::string& questPath, int32_t factionId);

    // The rows of the guild group the player may receive; none when the group has no list.
    std::optional<QuestPool> GetGuildQuestPool(FactionFile::GuildGroups guildGroup, MembershipStatus status,
                                               int32_t factionId, int32_t rep, int32_t rank);
    // One random row of the pool, loaded; none for an empty pool or a failed load.
    std::unique_ptr<Quest> SelectQuest(const QuestPool& pool, int32_t factionId);
    std::unique_ptr<Quest> GetGuildQuest(FactionFile::GuildGroups guildGroup, MembershipStatus status,
                                         int32_t factionId, int32_t rep, int32_t rank);
    std::unique_ptr<Quest> GetSocialQuest(FactionFile::SocialGroups socialGroup, int32_t factionId, Genders gender,
                                          int32_t rep, int32_t level);

    // The one-time quests accepted; none before the first pool was asked.
    const std::optional<std::vector<std::string>>& OneTimeQuestsAccepted() const { return oneTimeQuestsAccepted; }
    void SetOneTimeQuestsAccepted(std::optional<std::vector<std::string>> names);

    const std::map<FactionFile::GuildGroups, QuestPool>& GuildLists() const { return guilds; }
    const std::map<FactionFile::SocialGroups, QuestPool>& SocialLists() const { return social; }
    const QuestPool& InitList() const { return init; }

private:
    void DiscoverQuestPackLists();
    void LoadQuestLists();
    void LoadQuestList(const std::vector<std::string>& lines, const std::string& listName, const std::string& folder);
    void FileRow(QuestData row);
    bool PassesCommonRules(const QuestData& row) const;
    void OnQuestStarted(Quest& quest);

    std::map<FactionFile::GuildGroups, QuestPool> guilds;
    std::map<FactionFile::SocialGroups, QuestPool> social;
    QuestPool init;
    std::optional<std::vector<std::string>> oneTimeQuestsAccepted;
    Connection questStarted;
};

} // namespace km
