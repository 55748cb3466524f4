/*
 * Parses quest source into Quest objects, owns them, updates them at a limited rate and retires
 * them. A quest enters at once through StartQuest, or through ScheduleQuest, which queues it for
 * the next Tick; Tick then updates, tombstones and removes. The quests vector owns the objects,
 * while questByUID and the work lists hold raw pointers to them, so additions go through Add and
 * removals through RemoveQuest or ClearState, which keep these in step. Awake loads the tables,
 * and EnsureStarted registers actions and resources before the first parse.
 */
#include "quests/QuestMachine.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Time.h"
#include "quests/ActionTemplate.h"
#include "quests/IQuestAction.h"
#include "quests/Parser.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "quests/Quest.h"
#include "quests/QuestTalkLink.h"
#include "quests/actions/BuiltInActions.h"
#include "save/SaveLoadManager.h"
#include "ui/hud/HUDPlaceMarker.h"
#include "ui/hud/KorvanmereHUD.h"
#include "social/guilds/GuildManager.h"
#include "time/WorldTime.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace km {

namespace {

// The events belong to the program and not to one machine, so subscribers stay when a machine is
// destroyed; ResetStatics is what drops them.
struct Statics
{
    Event<> onRegisterCustomActions;
    Event<> onTick;
    Event<Quest&> onQuestStarted;
    Event<Quest&> onQuestEnded;
    Event<Quest&> onQuestErrorTermination;
};

// Built on first use, so code that subscribes during static initialisation finds the events
// constructed whatever the order of the source files.
Statics& S()
{
    static Statics statics;
    return statics;
}

// World time in seconds, or 0 without a core. At 0 the expiry test in Tick is not met, so no
// tombstoned quest is removed for its age.
uint64_t NowSeconds()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToSeconds() : 0;
}

} // namespace

std::function<uint32_t()> QuestMachine::SeedSource;

// SeedSource is read once, here, so it must be set before the machine is constructed; setting it
// later does not reseed this machine. Each table slot gets an object at once, so none is null
// before LoadTables runs.
QuestMachine::QuestMachine() : internalSeed(SeedSource ? SeedSource() : std::random_device{}())
{
    for (std::unique_ptr<Table>& table : tables)
        table = std::make_unique<Table>();
}

QuestMachine::~QuestMachine() = default;

// --- instance ---

QuestMachine* QuestMachine::Instance()
{
    return SingleInstance<QuestMachine>::Get(objectName);
}

bool QuestMachine::HasInstance()
{
    return SingleInstance<QuestMachine>::Current() != nullptr;
}

bool QuestMachine::FindQuestMachine(QuestMachine*& machine)
{
    machine = SingleInstance<QuestMachine>::Find();
    if (!machine)
        KorvanmereCore::LogMessage("Could not locate QuestMachine SceneObject instance in scene!");
    return machine != nullptr;
}

// The quest's own machine comes first, so a quest held by a second machine does not read the
// tables of the registered one. Null is returned when neither is found.
QuestMachine* QuestMachine::MachineOf(const Quest* quest)
{
    if (quest)
        if (QuestMachine* owner = quest->Machine())
            return owner;
    return SingleInstance<QuestMachine>::Find();
}

// For callers that need a reference: it throws where MachineOf would give null.
QuestMachine& QuestMachine::TablesOf(const Quest* quest)
{
    QuestMachine* machine = MachineOf(quest);
    if (!machine)
        throw std::runtime_error("There is no quest machine to read the quest tables from.");
    return *machine;
}

Event<>& QuestMachine::OnRegisterCustomActions() { return S().onRegisterCustomActions; }
Event<>& QuestMachine::OnTick() { return S().onTick; }
Event<Quest&>& QuestMachine::OnQuestStarted() { return S().onQuestStarted; }
Event<Quest&>& QuestMachine::OnQuestEnded() { return S().onQuestEnded; }
Event<Quest&>& QuestMachine::OnQuestErrorTermination() { return S().onQuestErrorTermination; }

// Forgets the instance without destroying it. A machine that is still alive keeps its quests and
// its seed, but is no longer the registered one.
void QuestMachine::ResetStatics()
{
    SingleInstance<QuestMachine>::Clear();
    S().onRegisterCustomActions.Clear();
    S().onTick.Clear();
    S().onQuestStarted.Clear();
    S().onQuestEnded.Clear();
    S().onQuestErrorTermination.Clear();
    SeedSource = nullptr;
}

// --- lifecycle ---

void QuestMachine::Awake()
{
    QuestMachine* current = SingleInstance<QuestMachine>::Current();
    if (!current)
        SingleInstance<QuestMachine>::Set(this);
    else if (current != this)
    {
        // The first machine stays registered. The duplicate destroys its whole scene object and
        // returns before loading tables, and OnDestroy leaves the registration alone because it
        // names the other machine.
        Log("Multiple QuestMachine instances detected in scene!");
        SceneObject::Destroy(&sceneObject());
        return;
    }
    LoadTables();
}

void QuestMachine::Start()
{
    EnsureStarted();
}

void QuestMachine::EnsureStarted()
{
    if (started)
        return;
    // Set before registering, since a handler of OnRegisterCustomActions may parse a quest and so
    // come back here; the flag makes that inner call return instead of registering everything
    // twice.
    started = true;
    ClearLog();
    RegisterBuiltInActions();
    RegisterBuiltInResources();
}

void QuestMachine::OnDestroy()
{
    if (SingleInstance<QuestMachine>::Current() == this)
        SingleInstance<QuestMachine>::Clear();
}

// Quests stand still without a UI, during a fade, and while a save is loading; a missing save
// manager also counts as not ready. Update leaves updateTimer untouched on such frames, so no
// ticks pile up meanwhile.
bool QuestMachine::CanTickThisFrame()
{
    if (!KorvanmereUI::Current() || UIServices::IsFadeInProgress())
        return false;
    const SaveLoadManager* saves = SaveLoadManager::Instance();
    return saves && !saves->LoadInProgress();
}

void QuestMachine::Update()
{
    if (waitingForStartup)
    {
        startupTimer += Time::deltaTime();
        if (startupTimer < startupDelay)
            return;
        waitingForStartup = false;
    }
    if (!CanTickThisFrame())
        return;
    // Time gathers until one tick's length is reached, then starts again from zero. If
    // ticksPerSecond were 10, frames of 0.03 s would give 0.03, 0.06, 0.09 and 0.12: the fourth
    // ticks and the extra 0.02 is dropped. A long frame therefore gives one tick, not several to
    // catch up.
    updateTimer += Time::deltaTime();
    if (updateTimer < 1.0f / ticksPerSecond)
        return;
    Tick();
    updateTimer = 0.0f;
}

// --- actions and resources ---

void QuestMachine::RegisterBuiltInActions()
{
    for (std::shared_ptr<IQuestAction>& actionTemplate : BuiltInActions::CreateTemplates())
        RegisterAction(std::move(actionTemplate));
    // Raised after the built-in templates are in the list, so custom ones follow them. A handler
    // must be subscribed before EnsureStarted first runs, as the event is raised once for each
    // machine.
    OnRegisterCustomActions().Raise();
}

void QuestMachine::RegisterAction(std::shared_ptr<IQuestAction> actionTemplate)
{
    // Null is dropped here because the searches below use each template without checking it.
    if (actionTemplate)
        actionTemplates.push_back(std::move(actionTemplate));
}

// The first template whose Test accepts the line wins, so registration order decides: a custom
// action cannot take a line that a built-in one already accepts.
IQuestAction* QuestMachine::GetActionTemplate(const std::string& source) const
{
    for (const std::shared_ptr<IQuestAction>& actionTemplate : actionTemplates)
        if (actionTemplate->Test(source))
            return actionTemplate.get();
    return nullptr;
}

// Finds a template by type name instead of by source line. Templates that do not derive from
// ActionTemplate are passed over, and one whose NewInstance gives null lets the search go on.
std::shared_ptr<ActionTemplate> QuestMachine::CreateActionOfType(const std::string& typeName, Quest* quest) const
{
    for (const std::shared_ptr<IQuestAction>& actionTemplate : actionTemplates)
        if (auto* base = dynamic_cast<ActionTemplate*>(actionTemplate.get()); base && base->TypeName() == typeName)
            if (std::shared_ptr<ActionTemplate> action = base->NewInstance(quest))
                return action;
    return nullptr;
}

void QuestMachine::RegisterResourceType(const std::string& keyword, const std::string& typeName,
                                        ResourceFactory factory)
{
    // A keyword has one entry: registering it again removes the old factory and puts the new one
    // at the end of the list.
    std::erase_if(resourceTypes, [&](const ResourceType& type) { return type.keyword == keyword; });
    resourceTypes.push_back({keyword, typeName, std::move(factory)});
}

std::shared_ptr<QuestResource> QuestMachine::CreateResource(const std::string& keyword, Quest* quest,
                                                            const std::string& line)
{
    for (const ResourceType& type : resourceTypes)
        if (type.keyword == keyword)
            return type.factory(quest, line);
    // An unknown keyword is logged once in the machine's life, however many lines use it; each
    // such line still yields null.
    if (std::find(resourceKindsLogged.begin(), resourceKindsLogged.end(), keyword) == resourceKindsLogged.end())
    {
        resourceKindsLogged.push_back(keyword);
        Log(fmt::format("Quest resource {0} is not built yet; ignoring '{1}'", keyword, line));
    }
    return nullptr;
}

std::shared_ptr<QuestResource> QuestMachine::CreateResourceOfType(const std::string& typeName, Quest* quest) const
{
    // The factory gets an empty line because there is no source text to read here. If several
    // keywords share a type name, the earliest entry builds the resource.
    for (const ResourceType& type : resourceTypes)
        if (type.typeName == typeName)
            return type.factory(quest, std::string());
    return nullptr;
}

int32_t QuestMachine::InternalSeed()
{
    // Clears the top bit so that the value fits a non-negative int32_t: 0xFFFFFFFF becomes
    // 2147483647 and 0x80000000 becomes 0.
    return static_cast<int32_t>(internalSeed() & 0x7FFFFFFFu);
}

// --- starting quests ---

std::unique_ptr<Quest> QuestMachine::ParseQuest(const std::string& questName)
{
    // A parse can be asked for before Start has run, and it needs the action templates and
    // resource types.
    EnsureStarted();
    const std::vector<std::string> source = GetQuestSourceText(questName);
    if (source.empty())
    {
        Log(fmt::format("Could not load quest '{0}' or source file is empty/invalid.", questName));
        return nullptr;
    }
    return ParseQuest(questName, source, 0, false);
}

std::unique_ptr<Quest> QuestMachine::ParseQuest(const std::string& questName,
                                                const std::vector<std::string>& questSource, int32_t factionId,
                                                bool partialParse)
{
    EnsureStarted();
    Log(fmt::format("\r\n\r\nParsing quest {0}", questName));
    // Reseeds the shared random generator from the machine's own, so the draws made while parsing
    // do not continue whatever sequence the game had reached.
    Random::InitState(InternalSeed());
    try
    {
        std::unique_ptr<Quest> quest = Parser(*this).Parse(questSource, factionId, partialParse);
        if (ParseLocalizedQuestText(questName))
            quest->SetDisplayName(GetLocalizedQuestDisplayName(questName));
        return quest;
    }
    catch (const std::exception& error)
    {
        // A failed parse is logged and becomes null, so callers test the result and need not
        // catch. The half-built quest is destroyed with the exception.
        Log(fmt::format("Parsing quest {0} FAILED!\r\n{1}", questName, error.what()));
        return nullptr;
    }
}

// Takes ownership and throws when the quest is null, the limit is reached or the UID is taken.
// These checks come before Start, so a refused quest has had no effect; it is destroyed with the
// argument.
Quest& QuestMachine::StartQuest(std::unique_ptr<Quest> quest)
{
    if (!quest)
        throw std::invalid_argument("StartQuest() needs a quest.");
    if (RunningQuestCount() >= maxRunningQuests)
        throw std::runtime_error(fmt::format("{0} quests are running, the most the game runs at once",
                                             maxRunningQuests));
    if (questByUID.count(quest->UID()))
        throw std::runtime_error(fmt::format("An item with the same key has already been added. Key: {0}",
                                             quest->UID()));
    quest->Start();
    QuestTalkLink::AddQuestTopicWithInfoAndRumors(*quest);
    // The reference is taken before the move empties the pointer. It stays valid because Add moves
    // the pointer, not the Quest. Both events follow Add, so their handlers can already find the
    // quest by UID.
    Quest& started = *quest;
    Add(std::move(quest));
    OnQuestStarted().Raise(started);
    HUDServices::OnQuestStarted().Raise(started.UID());
    // The NPC the player clicked now stands for the quest's questor.
    if (lastNPCClicked)
        for (StaticNPC* npc : ActiveSceneObjectDatabase::GetActiveStaticNPCs(false))
            if (IsNPCDataEqual(npc->Data(), *lastNPCClicked))
                AssignQuestResourceBehaviour(*npc);
    return started;
}

// Null means the quest could not be loaded or parsed; the other overload's exceptions for the
// limit and a repeated UID still pass through to the caller.
Quest* QuestMachine::StartQuest(const std::string& questName, int32_t factionId)
{
    std::unique_ptr<Quest> quest = ParseQuest(questName);
    if (!quest)
        return nullptr;
    quest->SetFactionId(factionId);
    return &StartQuest(std::move(quest));
}

bool QuestMachine::ScheduleQuest(std::unique_ptr<Quest> quest)
{
    if (!quest)
        return false;
    // Compares names, whereas StartQuest compares UIDs. The queue is searched too, so scheduling
    // one name twice before the next tick queues it once.
    if (IsQuestRunning(quest->QuestName()))
    {
        Log(fmt::format("Quest {0} is running already; it is not started again.", quest->QuestName()));
        return false;
    }
    questsToInvoke.push_back(std::move(quest));
    return true;
}

bool QuestMachine::IsQuestRunning(const std::string& questName) const
{
    for (const std::unique_ptr<Quest>& quest : quests)
        if (!quest->QuestComplete() && quest->QuestName() == questName)
            return true;
    for (const std::unique_ptr<Quest>& quest : questsToInvoke)
        if (quest && quest->QuestName() == questName)
            return true;
    return false;
}

// Completed quests stay in the registry for a while as tombstones but do not count towards
// maxRunningQuests. Queued quests count only once they have started.
int32_t QuestMachine::RunningQuestCount() const
{
    return static_cast<int32_t>(std::count_if(quests.begin(), quests.end(), [](const std::unique_ptr<Quest>& quest) {
        return !quest->QuestComplete();
    }));
}

void QuestMachine::Add(std::unique_ptr<Quest> quest)
{
    // The raw pointer is stored first, as the move on the next line leaves the argument empty.
    questByUID.emplace(quest->UID(), quest.get());
    quests.push_back(std::move(quest));
}

// --- running and ending ---

void QuestMachine::Tick()
{
    // 1. Scheduled quests start; one that throws does not stop the others.
    std::vector<std::unique_ptr<Quest>> scheduled;
    // Swapping empties the queue before anything starts, so a quest scheduled by one that is
    // starting waits for the next tick and does not change the vector being walked.
    scheduled.swap(questsToInvoke);
    for (std::unique_ptr<Quest>& quest : scheduled)
    {
        if (!quest)
            continue;
        // Copied now because the quest has been moved away by the time the catch block needs its
        // name.
        const std::string name = quest->QuestName();
        try
        {
            StartQuest(std::move(quest));
        }
        catch (const std::exception& error)
        {
            Log(fmt::format("QuestMachine encountered an exception while starting quest {0}. Quest will not be "
                            "started. Exception message: '{1}'",
                            name, error.what()));
        }
    }

    // 2. The work lists of this tick.
    questsToTombstone.clear();
    questsToRemove.clear();

    // 3. Every quest updates; the registry does not change meanwhile.
    const uint64_t now = NowSeconds();
    std::vector<Quest*> running;
    running.reserve(quests.size());
    for (const std::unique_ptr<Quest>& quest : quests)
        running.push_back(quest.get());
    // While this is set, TombstoneQuest only queues the quest, so it is not disposed of in the
    // middle of its own update.
    updatingQuests = true;
    for (Quest* quest : running)
    {
        if (!quest->QuestComplete())
        {
            try
            {
                quest->Update();
            }
            catch (const std::exception& error)
            {
                HandleUpdateException(*quest, std::current_exception(), error.what());
            }
            catch (...)
            {
                HandleUpdateException(*quest, std::current_exception(), "Unknown exception");
            }
        }
        if (quest->QuestComplete() && !quest->QuestTombstoned() &&
            std::find(questsToTombstone.begin(), questsToTombstone.end(), quest) == questsToTombstone.end())
            questsToTombstone.push_back(quest);
        // The wait is strict: a quest tombstoned at second 1000 with a keep time of 500 is still
        // held at 1500 and goes at 1501. Until then its UID can be looked up.
        if (quest->QuestTombstoned() && quest->QuestTombstoneTime() &&
            now > quest->QuestTombstoneTime()->ToSeconds() + tombstoneKeepSeconds)
            questsToRemove.push_back(quest);
    }
    updatingQuests = false;

    // 4. Retire, 5. remove, 6. tell.
    for (Quest* quest : std::vector(questsToTombstone))
        if (!quest->QuestTombstoned())
            TombstoneQuest(*quest);
    // Both loops walk copies because RemoveQuest erases from questsToTombstone and questsToRemove.
    // A failed quest that was not tombstoned above is tombstoned inside RemoveQuest, so it still
    // raises the ended events.
    for (Quest* quest : std::vector(questsToRemove))
        RemoveQuest(quest);
    OnTick().Raise();
    HUDServices::OnQuestTick().Raise();
}

void QuestMachine::HandleUpdateException(Quest& quest, const std::exception_ptr& exception,
                                         const std::string& message)
{
    // A protected quest stays in the registry after an exception and is updated again on the next
    // tick unless it is complete; other quests are queued for removal in this one.
    if (IsProtectedQuest(quest))
    {
        Log(quest, "Exception in protected quest. Logging only.");
        StoreQuestException(quest, exception, message);
        Log(message);
        return;
    }
    Log(quest, "Error in quest follows. Terminating quest runtime.");
    Log(message);
    StoreQuestException(quest, exception, message);
    OnQuestErrorTermination().Raise(quest);
    if (std::find(questsToRemove.begin(), questsToRemove.end(), &quest) == questsToRemove.end())
        questsToRemove.push_back(&quest);
}

// Ends the quest but leaves it in the registry, so handlers of the ended events can still read it.
// Nothing here checks for an earlier tombstone; Tick and RemoveQuest do so before calling, which
// keeps the events from being raised twice.
void QuestMachine::TombstoneQuest(Quest& quest)
{
    if (updatingQuests)
    {
        // Asked for from inside a quest's update: it waits for step 4.
        if (std::find(questsToTombstone.begin(), questsToTombstone.end(), &quest) == questsToTombstone.end())
            questsToTombstone.push_back(&quest);
        return;
    }
    quest.Dispose();
    quest.TombstoneQuest();
    RemoveAllQuestSiteLinks(quest.UID());
    GuildManager::Instance().QuestEnded(quest.QuestName(), quest.QuestSuccess());
    OnQuestEnded().Raise(quest);
    HUDServices::OnQuestEnded().Raise(quest.UID());
}

bool QuestMachine::RemoveQuest(Quest* quest)
{
    if (!quest)
        return false;
    if (!quest->QuestTombstoned())
    {
        const bool wasUpdating = updatingQuests;
        // Lowered for the moment so that TombstoneQuest acts at once; otherwise it would only
        // queue a pointer to a quest that is destroyed below.
        updatingQuests = false;
        TombstoneQuest(*quest);
        updatingQuests = wasUpdating;
    }
    // Read before the erasures, because erasing from quests destroys the object and the pointer
    // must not be used afterwards.
    const uint64_t uid = quest->UID();
    std::erase(questsToTombstone, quest);
    std::erase(questsToRemove, quest);
    questByUID.erase(uid);
    std::erase_if(quests, [uid](const std::unique_ptr<Quest>& held) { return held->UID() == uid; });
    return true;
}

bool QuestMachine::RemoveQuest(uint64_t questUID)
{
    return RemoveQuest(GetQuest(questUID));
}

int32_t QuestMachine::PurgeAllQuests(bool keepStoryQuests)
{
    // A list of UIDs, not of pointers: removal changes the registry, and a quest that a handler
    // has already removed is then simply not found.
    const std::vector<uint64_t> uids = GetAllQuests();
    if (uids.empty())
        return 0;
    if (!keepStoryQuests)
    {
        for (const uint64_t uid : uids)
            RemoveQuest(uid);
        ClearState();
        return static_cast<int32_t>(uids.size());
    }
    int32_t removed = 0;
    for (const uint64_t uid : uids)
    {
        Quest* quest = GetQuest(uid);
        // Tests for a prefix, since rfind from position 0 can match only at the start: S0000999 is
        // kept, while a name with S0000 further along is removed.
        if (quest && quest->QuestName().rfind("S0000", 0) != 0)
        {
            RemoveQuest(quest);
            ++removed;
        }
    }
    return removed;
}

void QuestMachine::ClearQuests()
{
    PurgeAllQuests(false);
    SetLastNPCClicked(std::nullopt);
}

// Drops everything at once, queued quests included, without tombstoning, so no ended events are
// raised from here; PurgeAllQuests removes the quests one by one first for that reason.
void QuestMachine::ClearState()
{
    ++stateGeneration;
    // The HUD's place marker forgets the sites of the quests that go.
    if (KorvanmereHUD* hud = KorvanmereHUD::Current(); hud && hud->PlaceMarker())
        hud->PlaceMarker()->ClearSiteTargets();
    quests.clear();
    questByUID.clear();
    siteLinks.clear();
    questsToTombstone.clear();
    questsToRemove.clear();
    questsToInvoke.clear();
}

// --- queries ---

Quest* QuestMachine::GetQuest(uint64_t questUID) const
{
    const auto it = questByUID.find(questUID);
    return it == questByUID.end() ? nullptr : it->second;
}

bool QuestMachine::IsQuestComplete(uint64_t questUID) const
{
    const Quest* quest = GetQuest(questUID);
    return quest && quest->QuestComplete();
}

bool QuestMachine::IsQuestTombstoned(uint64_t questUID) const
{
    const Quest* quest = GetQuest(questUID);
    return quest && quest->QuestTombstoned();
}

std::vector<uint64_t> QuestMachine::GetAllQuests() const
{
    std::vector<uint64_t> uids;
    for (const std::unique_ptr<Quest>& quest : quests)
        uids.push_back(quest->UID());
    return uids;
}

// A quest that is complete but not yet tombstoned is left out here, while FindQuests with
// activeOnly still returns it.
std::vector<uint64_t> QuestMachine::GetAllActiveQuests() const
{
    std::vector<uint64_t> uids;
    for (const std::unique_ptr<Quest>& quest : quests)
        if (!quest->QuestComplete() && !quest->QuestTombstoned())
            uids.push_back(quest->UID());
    return uids;
}

std::vector<uint64_t> QuestMachine::FindQuests(const std::string& questName, bool activeOnly) const
{
    std::vector<uint64_t> uids;
    for (const std::unique_ptr<Quest>& quest : quests)
        if (quest->QuestName() == questName && !(activeOnly && quest->QuestTombstoned()))
            uids.push_back(quest->UID());
    return uids;
}

void QuestMachine::AddFactionListener(int32_t factionID, IQuestAction* owner)
{
    factionListeners.emplace(factionID, owner);
}

void QuestMachine::StoreQuestException(const Quest& quest, const std::exception_ptr& exception,
                                       const std::string& message)
{
    // At the limit the oldest entry makes room for the new one, so the latest failures are kept.
    if (storedExceptions.size() >= maxStoredExceptions)
        storedExceptions.erase(storedExceptions.begin());
    storedExceptions.push_back({quest.QuestName(), exception, message, std::string()});
}

bool QuestMachine::IsProtectedQuest(const Quest& quest)
{
    std::string name = quest.QuestName();
    // Works on an upper-case copy, so _serwenn matches too. The unsigned char parameter matters:
    // toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "S0000999" || name == "S0000977" || name == "_SERWENN";
}

} // namespace km
