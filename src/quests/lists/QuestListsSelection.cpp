// The quest lists' selection: loading a row's script, the start-of-game
// quests, quests by name and the guild and social pools.
#include "quests/lists/QuestListsManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "quests/Quest.h"
#include "quests/QuestEngineServices.h"
#include "quests/QuestMachine.h"
#include "text/TextParsing.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace km {

namespace fs = std::filesystem;

namespace {

// "Foo" becomes "Foo.txt" and "Foo.txt" stays as it is. The comparison is case-sensitive.
std::string WithExtension(const std::string& name)
{
    const std::string ext = QuestListsManager::QExt;
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name;
    return name + ext;
}

// Cuts off the last four characters without looking at them, so the caller must pass a name that
// already ends in the extension, as LoadQuest does.
std::string Stem(const std::string& fileName)
{
    const std::string ext = QuestListsManager::QExt;
    return fileName.size() > ext.size() ? fileName.substr(0, fileName.size() - ext.size()) : fileName;
}


// The file of that script name in the folder; none for a name that would
// leave it (separators, "..", absolute names).
std::optional<fs::path> ScriptIn(const std::string& folder, const std::string& fileName)
{
    if (!QuestMachine::IsValidName(fileName))
        return std::nullopt;
    return fs::path(folder) / fileName;
}

bool ScriptExists(const std::string& folder, const std::string& fileName)
{
    // The error-code form makes a failed file query count as "not there" instead of throwing.
    std::error_code error;
    const std::optional<fs::path> path = ScriptIn(folder, fileName);
    return path && fs::is_regular_file(*path, error);
}

// True only for a one-time row whose name is in the accepted list. While no list exists yet,
// nothing counts as taken.
bool OneTimeTaken(const std::optional<std::vector<std::string>>& accepted, const QuestData& row)
{
    return row.oneTime && accepted && std::find(accepted->begin(), accepted->end(), row.name) != accepted->end();
}

} // namespace

// Looks for the script in the row's own folder, then in the game's quest folder, then among the
// mods' text assets. An empty path skips both folders, and a name that ScriptIn refuses skips all
// three and throws. May also return null when parsing gives no quest.
std::unique_ptr<Quest> QuestListsManager::LoadQuest(const QuestData& questData, int32_t factionId, bool partialParse)
{
    const std::string fileName = WithExtension(questData.name);
    // Used only for the error text. The files are opened through the checked path below.
    const std::string fullName = (fs::path(questData.path) / fileName).string();
    std::vector<std::string> lines;
    std::error_code error;
    std::optional<fs::path> path = ScriptIn(questData.path, fileName);
    // A pack's row may name one of the game's own scripts.
    if (path && !questData.path.empty() && !fs::is_regular_file(*path, error))
        if (const std::optional<fs::path> shipped = ScriptIn(QuestMachine::QuestSourceFolder().string(), fileName);
            shipped && fs::is_regular_file(*shipped, error))
            path = shipped;
    if (path && !questData.path.empty() && fs::is_regular_file(*path, error))
        lines = TextParsing::ReadLines(*path).value_or(std::vector<std::string>());
    else if (const std::optional<std::vector<std::string>> modLines =
                 path && QuestEngineServices::ModTextAssetLines ? QuestEngineServices::ModTextAssetLines(fileName)
                                                                : std::nullopt)
        lines = *modLines;
    else
        throw std::runtime_error("Quest file " + fullName + " not found.");

    // The parser gets the name without its extension, whichever form the list row used.
    std::unique_ptr<Quest> quest = QuestMachine::Instance()->ParseQuest(Stem(fileName), lines, factionId, partialParse);
    if (quest)
        quest->OneTime = questData.oneTime;
    return quest;
}

std::unique_ptr<Quest> QuestListsManager::LoadQuest(const std::string& questName, const std::string& questPath,
                                                    int32_t factionId)
{
    // The fields left at their defaults include oneTime, so a quest loaded by name and folder is
    // not recorded as an accepted one-time quest.
    QuestData data;
    data.name = questName;
    data.path = questPath;
    return LoadQuest(data, factionId, false);
}

void QuestListsManager::InitAtGameStartQuests()
{
    for (const QuestData& row : init)
    {
        // The try block sits inside the loop, so a script that is missing or fails to parse costs
        // only its own quest and the remaining rows still start.
        try
        {
            if (std::unique_ptr<Quest> quest = LoadQuest(row, 0, false))
                QuestMachine::Instance()->StartQuest(std::move(quest));
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
        }
    }
}

// The first source that has the name wins: the game's quest folder, then mods, then the
// start-of-game, guild and social rows in that order. A quest found in the folder therefore hides
// a list row of the same name.
std::unique_ptr<Quest> QuestListsManager::GetQuest(const std::string& questName, int32_t factionId)
{
    const std::string fileName = questName + QExt;
    const std::string scripts = QuestMachine::QuestSourceFolder().string();
    if (ScriptExists(scripts, fileName))
        return LoadQuest(questName, scripts, factionId);
    // The empty path makes LoadQuest go straight to the mod text assets.
    if (QuestEngineServices::AnyModContainsQuest && QuestEngineServices::AnyModContainsQuest(questName))
        return LoadQuest(questName, std::string(), factionId);
    for (const QuestData& row : init)
    {
        if (row.name == questName)
            return LoadQuest(row, factionId, false);
        // This also finds a script that lies in the folder of a start-of-game row without being
        // named by that row. The guild and social rows below are matched by name alone.
        if (ScriptExists(row.path, fileName))
            return LoadQuest(questName, row.path, factionId);
    }
    for (const auto& [group, rows] : guilds)
        for (const QuestData& row : rows)
            if (row.name == questName)
                return LoadQuest(row, factionId, false);
    for (const auto& [group, rows] : social)
        for (const QuestData& row : rows)
            if (row.name == questName)
                return LoadQuest(row, factionId, false);
    return nullptr;
}

// The checks that guild and social pools share. Callers create the accepted list first, though a
// missing list would simply let one-time rows through.
bool QuestListsManager::PassesCommonRules(const QuestData& row) const
{
    if (row.adult && !KorvanmereCore::Settings().PlayerNudity())
        return false;
    return !OneTimeTaken(oneTimeQuestsAccepted, row);
}

std::optional<QuestListsManager::QuestPool> QuestListsManager::GetGuildQuestPool(FactionFile::GuildGroups guildGroup,
                                                                                 MembershipStatus status,
                                                                                 int32_t /*factionId*/, int32_t rep,
                                                                                 int32_t rank)
{
    // Creating the list here switches on the recording in OnQuestStarted, even when the group
    // turns out to have no quests.
    if (!oneTimeQuestsAccepted)
        oneTimeQuestsAccepted.emplace();
    const auto list = guilds.find(guildGroup);
    // No list for the group gives an empty optional, which differs from a pool that is empty
    // because no row qualified.
    if (list == guilds.end())
        return std::nullopt;
    // The enumerator values are the very characters used in the membership column, so the two can
    // be compared directly.
    const char statusChar = static_cast<char>(status);
    QuestPool pool;
    // With rank 2 and reputation 25, a row asking 3 fails on rank, while a row asking 20 passes on
    // reputation. A row asking 0 is open to a non-member whatever the rank, even a negative one.
    for (const QuestData& row : list->second)
    {
        // In a temple every status but non-member counts as member.
        const bool member = row.membership == statusChar ||
                            (guildGroup == FactionFile::GuildGroups::HolyOrder && status != MembershipStatus::Nonmember &&
                             row.membership == static_cast<char>(MembershipStatus::Member));
        // Requirements below 10 are guild ranks, from 10 up reputation.
        const bool required = (status == MembershipStatus::Nonmember && row.minReq == 0) ||
                              (row.minReq <= 9 && rank >= row.minReq) || (row.minReq >= 10 && rep >= row.minReq);
        if (member && required && PassesCommonRules(row))
            pool.push_back(row);
    }
    return pool;
}

std::unique_ptr<Quest> QuestListsManager::SelectQuest(const QuestPool& pool, int32_t factionId)
{
    Log::Message(fmt::format("Quest pool has {0}", pool.size()));
    if (pool.empty())
        return nullptr;
    // The index relies on Range leaving out its upper bound: a pool of 3 must give 0, 1 or 2.
    const QuestData& row = pool[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(pool.size())))];
    try
    {
        return LoadQuest(row, factionId, false);
    }
    catch (const std::exception& error)
    {
        // The failure is logged and ends as null, just like an empty pool. No other row is tried
        // in its place.
        KorvanmereCore::LogMessage("Exception for quest " + row.name + " during quest compile: " + error.what());
        return nullptr;
    }
}

std::unique_ptr<Quest> QuestListsManager::GetGuildQuest(FactionFile::GuildGroups guildGroup, MembershipStatus status,
                                                        int32_t factionId, int32_t rep, int32_t rank)
{
    const std::optional<QuestPool> pool = GetGuildQuestPool(guildGroup, status, factionId, rep, rank);
    return pool ? SelectQuest(*pool, factionId) : nullptr;
}

// Works like the guild pool but reads the membership column differently: 'M' and 'F' stand for the
// player's gender and 'N' for either, so a row with any other letter is offered to nobody. The
// faction does not filter rows and is only passed on to the loaded quest.
std::unique_ptr<Quest> QuestListsManager::GetSocialQuest(FactionFile::SocialGroups socialGroup, int32_t factionId,
                                                         Genders gender, int32_t rep, int32_t level)
{
    if (!oneTimeQuestsAccepted)
        oneTimeQuestsAccepted.emplace();
    const auto list = social.find(socialGroup);
    if (list == social.end())
        return nullptr;
    QuestPool pool;
    for (const QuestData& row : list->second)
    {
        // Enough reputation always qualifies, and level is a second way in only for requirements
        // up to 9. With reputation 2, a row asking 5 passes at level 6, but a row asking 20 fails
        // even at level 25.
        const bool required = rep >= row.minReq || (row.minReq <= 9 && level >= row.minReq);
        const bool gendered = row.membership == 'N' || (row.membership == 'F' && gender == Genders::Female) ||
                              (row.membership == 'M' && gender == Genders::Male);
        if (required && gendered && PassesCommonRules(row))
            pool.push_back(row);
    }
    return SelectQuest(pool, factionId);
}

} // namespace km
