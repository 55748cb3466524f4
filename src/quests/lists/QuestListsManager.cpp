/*
 * Builds the quest pools from list tables and owns the one shared manager that holds them.
 * Creating the manager first collects list names from the packs folder and from mods, then reads
 * the built-in tables followed by each registered one, and files every usable row under its group.
 * The registered names live outside the manager, so mods can add theirs before it exists. After
 * loading, the manager listens for started quests and notes the one-time ones, which the selection
 * code then leaves out of its pools.
 */
#include "quests/lists/QuestListsManager.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "quests/QuestEngineServices.h"
#include "quests/QuestMachine.h"
#include "social/guilds/GuildGroupNames.h"
#include "text/TextParsing.h"
#include "text/tables/Table.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace km {

namespace fs = std::filesystem;

namespace {

// The names are kept beside the manager and not inside it, since registration has to work before
// the manager is built and its constructor reads them.
struct ListsState
{
    std::vector<std::string> questLists;
    std::unique_ptr<QuestListsManager> instance;
};

// A static local is built on the first call, so registering a list works even while other statics
// are still being initialised.
ListsState& State()
{
    static ListsState state;
    return state;
}

using S = FactionFile::SocialGroups;

// The count must match the entries. A spare slot would hold a null text, which ParseSocialGroup
// would then compare with the name.
constexpr std::array<std::pair<S, const char*>, 11> SocialGroupNames{{
    {S::Commoners, "Commoners"},
    {S::Merchants, "Merchants"},
    {S::Scholars, "Scholars"},
    {S::Nobility, "Nobility"},
    {S::Underworld, "Underworld"},
    {S::SGroup5, "SGroup5"},
    {S::SupernaturalBeings, "SupernaturalBeings"},
    {S::GuildMembers, "GuildMembers"},
    {S::SGroup8, "SGroup8"},
    {S::SGroup9, "SGroup9"},
    {S::SGroup10, "SGroup10"},
}};

// The match is exact and case-sensitive: "Merchants" is found, "merchants" is not.
std::optional<S> ParseSocialGroup(const std::string& name)
{
    for (const auto& [group, text] : SocialGroupNames)
        if (name == text)
            return group;
    return std::nullopt;
}

// A whole decimal 32-bit integer, nothing else.
std::optional<int32_t> ParseInt(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    size_t used = 0;
    try
    {
        // The text "12x" stops after two characters, so used is 2 against a size of 3 and it is
        // refused. 3000000000 fits the wider type but fails the 32-bit range test, and a number
        // too large even for that type throws and is caught below.
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}


} // namespace

QuestListsManager::QuestListsManager()
{
    // Discovery has to come before loading, because LoadQuestLists walks the names that discovery
    // registers.
    DiscoverQuestPackLists();
    LoadQuestLists();
    // The handler captures this, so the manager must stay at one address for as long as the
    // subscription lasts. Copying is disabled for the class and the shared one sits behind a
    // unique_ptr.
    questStarted = QuestMachine::OnQuestStarted().Add([this](Quest& quest) { OnQuestStarted(quest); });
}

QuestListsManager::~QuestListsManager() = default;

QuestListsManager& QuestListsManager::Instance()
{
    ListsState& state = State();
    if (!state.instance)
        state.instance = std::make_unique<QuestListsManager>();
    return *state.instance;
}

// Lets a caller ask without creating the manager, which would load all the lists.
bool QuestListsManager::HasInstance() { return State().instance != nullptr; }

void QuestListsManager::ResetStatics()
{
    // The names are cleared along with the manager. If they stayed, the next manager would find
    // each pack already registered and log an error for it.
    State().instance.reset();
    State().questLists.clear();
}

bool QuestListsManager::RegisterQuestList(const std::string& name)
{
    KorvanmereCore::LogMessage("RegisterQuestList: " + name);
    std::vector<std::string>& lists = State().questLists;
    if (std::find(lists.begin(), lists.end(), name) != lists.end())
        return false;
    // The order of registration is also the order of loading, and so the order of the rows within
    // a pool.
    lists.push_back(name);
    return true;
}

const std::vector<std::string>& QuestListsManager::RegisteredQuestLists() { return State().questLists; }

fs::path QuestListsManager::QuestPacksFolder() { return Paths::AssetsPath() / QuestPacksFolderName; }

void QuestListsManager::DiscoverQuestPackLists()
{
    std::error_code error;
    const fs::path folder = QuestPacksFolder();
    if (fs::is_directory(folder, error))
    {
        // Sorted, so that the packs load in the same order on every machine.
        std::vector<fs::path> found;
        // The error-code forms keep an unreadable folder from throwing. The walk then ends early
        // and the lists found up to that point are still registered.
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        {
            // A file counts as a list when its name starts with the prefix and ends with the
            // extension, in any subfolder. "QuestList-Foo.txt" is taken, "MyQuestList-Foo.txt" is
            // not.
            const std::string name = it->path().filename().string();
            if (it->is_regular_file(error) && name.rfind(QuestListPrefix, 0) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, QExt) == 0)
                found.push_back(it->path());
        }
        std::sort(found.begin(), found.end());
        // The full path is registered, which is how LoadQuestLists later tells a pack's file from
        // a mod's list name.
        for (const fs::path& path : found)
            if (!RegisterQuestList(path.string()))
                Log::Error(fmt::format("QuestList already registered. {0}", path.string()));
    }
    if (QuestEngineServices::ModQuestLists)
        for (const std::string& name : QuestEngineServices::ModQuestLists())
            if (!RegisterQuestList(name))
                Log::Error(fmt::format("QuestList {0} is already registered.", name));
}

void QuestListsManager::LoadQuestLists()
{
    // Starting from empty pools keeps a repeated load from adding every row twice.
    guilds.clear();
    social.clear();
    init.clear();
    const fs::path tables = QuestMachine::TablesSourceFolder();
    const std::string scripts = QuestMachine::QuestSourceFolder().string();
    for (const char* builtIn : {"QuestList-Classic", "QuestList-KMC"})
    {
        const std::string fileName = std::string(builtIn) + QExt;
        if (const std::optional<std::vector<std::string>> lines = TextParsing::ReadLines(tables / fileName))
            LoadQuestList(*lines, fileName, scripts);
        else
            Log::Error(fmt::format("QuestList {0} not found in the quest tables folder.", builtIn));
    }
    for (const std::string& name : RegisteredQuestLists())
    {
        std::error_code error;
        if (fs::is_regular_file(name, error))
        {
            // The rows take the list's own folder as their path, so a pack's scripts are looked
            // for beside its list.
            if (const std::optional<std::vector<std::string>> lines = TextParsing::ReadLines(name))
                LoadQuestList(*lines, fs::path(name).filename().string(), fs::path(name).parent_path().string());
            continue;
        }
        // A mod registers only the middle part of the name: "Foo" is requested as
        // "QuestList-Foo.txt".
        const std::string assetName = QuestListPrefix + name + QExt;
        const std::optional<std::vector<std::string>> lines =
            QuestEngineServices::ModTextAssetLines ? QuestEngineServices::ModTextAssetLines(assetName) : std::nullopt;
        if (!lines)
        {
            Log::Error(fmt::format("QuestList {0} not found in a mod or in quest packs folder.", name));
            continue;
        }
        // The empty folder marks the rows as a mod's, and LoadQuest then goes to the mod text
        // assets for their scripts.
        LoadQuestList(*lines, assetName, std::string());
    }
}

void QuestListsManager::LoadQuestList(const std::vector<std::string>& lines, const std::string& listName,
                                      const std::string& folder)
{
    try
    {
        const Table table(lines);
        for (int32_t row = 0; row < table.RowCount(); ++row)
        {
            // A row without a whole number here is skipped quietly and the next one is read. This
            // comes first, so such a row never reaches the check for empty cells.
            const std::optional<int32_t> minReq = ParseInt(table.GetValue("minReq", row));
            if (!minReq)
                continue;
            QuestData data;
            data.name = table.GetValue("name", row);
            data.group = table.GetValue("group", row);
            const std::string& membership = table.GetValue("membership", row);
            const std::string& flag = table.GetValue("flag", row);
            // Unlike a bad minReq, an empty cell ends the whole table. Rows already filed stay in
            // their pools and the rest are not read. The check also guards the front() calls
            // below, which need a non-empty string.
            if (membership.empty() || flag.empty())
                throw std::runtime_error(fmt::format("row {0} has an empty membership or flag cell", row + 1));
            data.membership = membership.front();
            data.minReq = *minReq;
            // The flag cell carries one meaning at a time: '1' makes the row one-time, 'X' makes
            // it adult, and any other first character sets neither.
            data.oneTime = flag.front() == '1';
            data.adult = flag.front() == 'X';
            data.path = folder;
            FileRow(std::move(data));
        }
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("QuestListsManager unable to parse quest list table {0} with exception message {1}",
                               listName, error.what()));
    }
}

// Guild names are tried first, then social groups, then the start-of-game marker, and the row
// lands in the first pool that matches. A group that matches none is dropped without a log entry.
void QuestListsManager::FileRow(QuestData row)
{
    if (const std::optional<FactionFile::GuildGroups> guild = GuildGroupNames::Parse(row.group))
        guilds[*guild].push_back(std::move(row));
    else if (const std::optional<FactionFile::SocialGroups> group = ParseSocialGroup(row.group))
        social[*group].push_back(std::move(row));
    else if (row.group == InitAtGameStart)
        init.push_back(std::move(row));
}

void QuestListsManager::OnQuestStarted(Quest& quest)
{
    // Names are recorded only once the optional holds a list, which the first pool request or a
    // restored save brings about. A quest started twice is listed twice, which does not change the
    // lookup.
    if (quest.OneTime && oneTimeQuestsAccepted)
        oneTimeQuestsAccepted->push_back(quest.QuestName());
}

void QuestListsManager::SetOneTimeQuestsAccepted(std::optional<std::vector<std::string>> names)
{
    // Replaces the whole list, with no merging. Passing an empty optional returns to the state
    // before the first pool request.
    oneTimeQuestsAccepted = std::move(names);
}

} // namespace km
