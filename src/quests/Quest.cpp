/*
 * Runs one quest from start to tombstone and keeps all its state. An update ticks the resources,
 * runs the tasks in list order, handles the popups and click rearms each task queued, then
 * post-ticks the resources. Tasks and popups steer that loop through shared flags: questBreak ends
 * the current update, while ticksToEnd counts down to questComplete, which stops later updates.
 * The quest owns its messages, resources and tasks; the by-name maps hold raw pointers into those
 * lists, so list and map must change together. Saving copies this state out, and restoring
 * rebuilds it through the same AddResource and AddTask as a fresh load.
 */
#include "quests/Quest.h"


#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/math/Color.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "social/talk/StaticNPC.h"
#include "quests/QuestMacroDataSource.h"
#include "quests/QuestTalkLink.h"
#include "quests/resources/Person.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PlayerEntity.h"
#include "rules/player/PlayerNotebook.h"
#include "text/TextManager.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"
#include "time/WorldTime.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using F = TextFile::Formatting;

// Keeps empty lines, so "a\n\nb" gives "a", "" and "b", and a trailing line feed gives a last
// empty line. Empty text gives one empty line, so the result has at least one entry.
std::vector<std::string> SplitAtLineFeeds(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start))
    {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// The uid is taken here even for a quest about to be restored; RestoreSaveData then overwrites it
// with the saved one.
Quest::Quest(QuestMachine* machine) : machine(machine), uid(KorvanmereCore::NextUID()) {}

// Defaulted here because the header only forward-declares MacroDataSource, and its unique_ptr
// needs the complete type to delete it.
Quest::~Quest() = default;

QuestMachine* Quest::Machine() const
{
    // The scene's machine, never a new one.
    return machine ? machine : QuestMachine::MachineOf(nullptr);
}

// Callers store the result as a start, journal or tombstone time. Handing out the live clock
// instead of a clone would let those stored times move on with the world.
std::shared_ptr<KorvanmereDateTime> Quest::Now()
{
    if (KorvanmereCore* core = KorvanmereCore::Instance())
        return core->WorldTime().Now().Clone();
    return std::make_shared<KorvanmereDateTime>();
}

// --- lifecycle ---

void Quest::Start()
{
    questStartTime = Now();
    // The setting is read once and kept with the quest, so a later change of it does not alter a
    // quest already running.
    smallerDungeonsState = KorvanmereCore::Settings().SmallerDungeons() ? QuestSmallerDungeonsState::Enabled
                                                                        : QuestSmallerDungeonsState::Disabled;
}

void Quest::Update()
{
    if (questComplete)
        return;
    // EndQuest sets 2: the next update lowers it to 1 and runs in full, the one after reaches 0
    // and completes the quest. At 0 the first test fails, so no countdown runs.
    if (ticksToEnd > 0 && --ticksToEnd == 0)
        questComplete = true;

    // Loops over a copy of the list, so a Tick that adds a resource cannot invalidate the
    // iteration, and the copied shared_ptrs keep each resource alive meanwhile. In the completing
    // update the resources still tick once, although no task runs any more.
    for (const std::shared_ptr<QuestResource>& resource : std::vector(resources))
        resource->Tick(*this);

    for (const std::unique_ptr<Task>& task : tasks)
    {
        if (task->IsDropped())
            continue;
        // Tested before each task that is not dropped, so a break raised by one task stops those
        // after it and the post-ticks too. Clearing the flag limits the break to this update; the
        // next one starts again at the first task.
        if (questBreak || questComplete)
        {
            questBreak = false;
            return;
        }
        task->Update();
        // Both queues are drained after every task that runs, so boxes and rearms queued by one
        // task are dealt with before the next task updates, even when that task also asked for a
        // break.
        ShowPendingPopups();
        ConsumeClickRearms();
    }
    // A break asked for by the last task ends this update like any other,
    // rather than swallowing the next one.
    if (questBreak)
    {
        questBreak = false;
        return;
    }
    // Shows boxes queued by the resource ticks when no task ran to drain them, as in a quest whose
    // tasks are all dropped.
    ShowPendingPopups();
    for (const std::shared_ptr<QuestResource>& resource : std::vector(resources))
        resource->PostTick(*this);
}

// Starts the countdown rather than completing at once, so the quest gets one more full update.
// SetQuestSuccess must be called before this, since the reputation change and the notebook entry
// both read questSuccess here.
void Quest::EndQuest()
{
    ticksToEnd = 2;
    QuestTalkLink::RemoveQuestProgressRumorsFromRumorMill(uid);
    QuestTalkLink::RemoveQuestorPostQuestMessage(uid);
    PlayerEntity* player = PlayerEntity::Current();
    // Success adds 5 and failure takes 2. A faction id of 0 or below means no reputation changes.
    if (factionId > 0 && player)
        player->FactionData().ChangeReputation(factionId, questSuccess ? QuestSuccessRep : QuestFailureRep, true);
    if (!activeLogMessages.empty() && player)
    {
        // Journal entries whose message id is unknown are left out, so count equals the number of
        // valid indexes for messageTokens. Two entries out of three with a message give count 2
        // and indexes 0 and 1.
        std::vector<Message*> logged;
        for (const LogEntry& entry : activeLogMessages)
            if (Message* message = GetMessage(entry.messageID))
                logged.push_back(message);
        PlayerNotebook::QuestMessages entry;
        entry.displayName = displayName;
        entry.success = questSuccess;
        entry.count = logged.size();
        // The lambda copies the pointers, not the text, so it may be called only while this quest
        // still owns those messages.
        entry.messageTokens = [logged](size_t index) { return logged[index]->GetTextTokens(-1, true); };
        player->Notebook().AddFinishedQuest(entry);
    }
}

// Sets questComplete directly, without the countdown, so Update returns at once from now on.
// Success picks messages 1007 and 1008, failure 1006 and 1009; an id the quest has no message for
// is skipped.
void Quest::TombstoneQuest()
{
    questTombstoned = true;
    questComplete = true;
    questTombstoneTime = Now();
    if (Message* rumour = GetMessage(questSuccess ? 1007 : 1006))
        QuestTalkLink::AddOrReplaceQuestProgressRumor(uid, *rumour);
    if (Message* words = GetMessage(questSuccess ? 1008 : 1009))
        QuestTalkLink::AddQuestorPostQuestMessage(uid, *words);
    QuestTalkLink::RemoveQuestRumorsFromRumorMill(uid);
    QuestTalkLink::RemoveQuestInfoTopicsForSpecificQuest(uid);
    DropAllQuestors();
}

// Resources are disposed before the task actions. Neither list is emptied, so pointers to
// resources and tasks stay valid until the quest itself goes.
void Quest::Dispose()
{
    for (const std::shared_ptr<QuestResource>& resource : resources)
        resource->Dispose();
    for (const std::unique_ptr<Task>& task : tasks)
        task->DisposeActions();
}

// --- messages ---

void Quest::AddMessage(int32_t id, std::unique_ptr<Message> message)
{
    if (!messages.emplace(id, std::move(message)).second)
        throw std::runtime_error(fmt::format("An item with the same key has already been added. Key: {0}", id));
}

// Looks for localized text on every call, so the stored message is rewritten each time a
// translation is found. The machine's text wins over the text manager's; with neither, the message
// stays as it is. The quest keeps ownership, and the pointer lasts until RestoreSaveData clears
// the messages.
Message* Quest::GetMessage(int32_t id)
{
    const auto it = messages.find(id);
    if (it == messages.end())
        return nullptr;
    // Quest name and id form the key: message 1007 of a quest named "Q" is looked up as "Q.1007".
    const std::string key = fmt::format("{0}.{1}", questName, id);
    std::optional<std::string> localized;
    if (QuestMachine* owner = Machine())
        localized = owner->LocalizedQuestText(key);
    if (!localized && TextManager::HasInstance())
    {
        std::string text;
        if (TextManager::Instance()->TryGetLocalizedText(TextCollections::TextQuests, key, text))
            localized = text;
    }
    if (localized)
        it->second->ReplaceMessage(id, SplitAtLineFeeds(*localized));
    return it->second.get();
}

std::vector<int32_t> Quest::MessageIds() const
{
    std::vector<int32_t> ids;
    for (const auto& [id, message] : messages)
        ids.push_back(id);
    return ids;
}

// --- resources ---

void Quest::AddResource(std::shared_ptr<QuestResource> resource)
{
    if (!resource || !resource->GetSymbol() || resource->GetSymbol()->Name().empty())
        throw std::runtime_error("QuestResource must have a named symbol.");
    const Symbol& symbol = *resource->GetSymbol();
    if (resourceByName.count(symbol.Name()))
        throw std::runtime_error(fmt::format("Duplicate QuestResource symbol name found: {0}", symbol.Original()));
    // The name must be registered before AddQuestor runs, because AddQuestor finds the person
    // through GetResource and would otherwise only log a warning.
    resourceByName.emplace(symbol.Name(), resource.get());
    // A questor person answers for the quest when clicked.
    if (const auto* person = dynamic_cast<const Person*>(resource.get()); person && person->IsQuestor())
        AddQuestor(symbol);
    resources.push_back(std::move(resource));
}

QuestResource* Quest::GetResource(const Symbol& symbol) const
{
    const auto it = resourceByName.find(symbol.Name());
    return it == resourceByName.end() ? nullptr : it->second;
}

QuestResource* Quest::GetResource(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // The map is keyed by std::string and has no lookup by view, hence the temporary copy.
    const auto it = resourceByName.find(std::string(name));
    return it == resourceByName.end() ? nullptr : it->second;
}

std::vector<QuestResource*> Quest::GetAllResources() const
{
    std::vector<QuestResource*> all;
    for (const std::shared_ptr<QuestResource>& resource : resources)
        all.push_back(resource.get());
    return all;
}

IQuestPlace* Quest::GetPlace(const std::string& symbol)
{
    // The symbol is reduced to its inner name, the form the map is searched by. The cast gives
    // nullptr both for an unknown name and for a resource that is no place.
    return dynamic_cast<IQuestPlace*>(GetResource(std::string_view(Symbol::GetInnerSymbolName(symbol))));
}

IPlacedQuestResource* Quest::GetPlacedResource(const std::string& symbol)
{
    return dynamic_cast<IPlacedQuestResource*>(GetResource(std::string_view(Symbol::GetInnerSymbolName(symbol))));
}

// --- tasks ---

void Quest::AddTask(std::unique_ptr<Task> task)
{
    if (!task)
        return;
    if (Task* existing = GetTask(task->GetSymbol().Name()))
    {
        // The existing task keeps its position in the script order and takes over the actions; the
        // incoming task is destroyed on return, so callers must not keep a pointer to it.
        existing->CopyQuestActions(*task);
        return;
    }
    // The raw pointer stays valid as the vector grows, because only the unique_ptr moves, not the
    // task.
    taskByName.emplace(task->GetSymbol().Name(), task.get());
    tasks.push_back(std::move(task));
}

Task* Quest::GetTask(const Symbol& symbol) const
{
    return GetTask(symbol.Name());
}

Task* Quest::GetTask(const std::string& name) const
{
    const auto it = taskByName.find(name);
    return it == taskByName.end() ? nullptr : it->second;
}

void Quest::StartTask(const Symbol& symbol)
{
    // A symbol without a task is ignored silently, here and in ClearTask.
    if (Task* task = GetTask(symbol))
        task->SetTriggerValue(true);
}

void Quest::ClearTask(const Symbol& symbol)
{
    if (Task* task = GetTask(symbol))
        task->SetTriggerValue(false);
}

std::vector<Quest::TaskState> Quest::GetTaskStates() const
{
    std::vector<TaskState> states;
    for (const std::unique_ptr<Task>& task : tasks)
        states.push_back({task->Type(), task->GetSymbol(), task->GetTriggerValue()});
    return states;
}

std::vector<Task*> Quest::Tasks() const
{
    std::vector<Task*> all;
    for (const std::unique_ptr<Task>& task : tasks)
        all.push_back(task.get());
    return all;
}

// --- questors ---

void Quest::AddQuestor(const std::optional<Symbol>& personSymbol)
{
    if (!personSymbol || personSymbol->Name().empty())
        throw std::runtime_error("AddQuestor() must receive a named symbol.");
    if (questors.count(personSymbol->Name()))
    {
        Log::Warning(fmt::format("Person {0} is already a questor for quest {1} [{2}]", personSymbol->Original(), uid,
                                 displayName));
        return;
    }
    QuestResource* person = GetResource(*personSymbol);
    if (!person || person->Kind() != IQuestResource::Kinds::Person)
    {
        Log::Warning(fmt::format("Could not find matching Person resource to add questor {0}",
                                 personSymbol->Original()));
        return;
    }
    auto* questor = dynamic_cast<Person*>(person);
    if (questor)
        questor->SetQuestor(true);
    std::string name;
    person->ExpandMacro(QuestMacroHelper::MacroTypes::NameMacro1, name);
    questors.emplace(personSymbol->Name(), QuestorData{*personSymbol, name});
    if (questor && questor->IsIndividualNPC())
        LinkIndividualToSceneNpcs(*questor);
}

void Quest::LinkIndividualToSceneNpcs(Person& person)
{
    // The individual's townspeople in the scene answer for the questor.
    for (km::QuestResourceBehaviour* behaviour : ActiveSceneObjectDatabase::GetActiveStaticNPCQuestResourceBehaviours(false))
    {
        // Several townspeople may match the faction; each of them gets the person as its resource,
        // and the person is handed each behaviour in turn.
        const StaticNPC* npc = behaviour->sceneObject().GetComponent<StaticNPC>();
        if (!npc || npc->Data().factionID != person.FactionIndex())
            continue;
        behaviour->AssignResource(&person);
        person.SetQuestResourceBehaviour(behaviour);
    }
}

void Quest::DropQuestor(const std::optional<Symbol>& personSymbol)
{
    if (!personSymbol || personSymbol->Name().empty())
        throw std::runtime_error("DropQuestor() must receive a named symbol.");
    // Erasing a name that is not in the map does nothing, so dropping twice is no error here.
    questors.erase(personSymbol->Name());
    // A generated person's component goes; its townsperson stays.
    auto* person = dynamic_cast<Person*>(GetResource(*personSymbol));
    if (person && !person->IsIndividualNPC())
        if (Component* behaviour = person->QuestResourceBehaviour())
            Object::Destroy(behaviour);
}

void Quest::DropAllQuestors()
{
    // Works on a copy of the symbols, because DropQuestor erases from the map that a direct loop
    // would be walking.
    std::vector<Symbol> names = GetQuestors();
    for (const Symbol& symbol : names)
        DropQuestor(symbol);
}

std::vector<Symbol> Quest::GetQuestors() const
{
    std::vector<Symbol> symbols;
    for (const auto& [name, data] : questors)
        symbols.push_back(data.symbol);
    return symbols;
}

// --- journal ---

void Quest::AddLogStep(int32_t stepID, int32_t messageID)
{
    // Keeps at most one entry per step and puts the newest last: with steps 0 and 1 logged,
    // logging step 0 again gives the order 1, 0.
    RemoveLogStep(stepID);
    activeLogMessages.push_back({stepID, messageID, Now()});
}

void Quest::RemoveLogStep(int32_t stepID)
{
    std::erase_if(activeLogMessages, [stepID](const LogEntry& entry) { return entry.stepID == stepID; });
}

std::optional<std::vector<Quest::LogEntry>> Quest::GetLogMessages() const
{
    // No value means the quest is complete; an empty list means a running quest with no entries.
    if (questComplete)
        return std::nullopt;
    return activeLogMessages;
}

// Takes the first entry with the current message id that has a time, and falls back to the start
// time, which is nullptr before Start. The caller shares the stored time rather than getting a
// clone.
std::shared_ptr<KorvanmereDateTime> Quest::GetCurrentLogMessageTime() const
{
    for (const LogEntry& entry : activeLogMessages)
        if (entry.messageID == currentLogMessageId && entry.dateTime)
            return entry.dateTime;
    return questStartTime;
}

// --- popups ---

std::vector<Message::Tokens> Quest::SplitPopupPages(const Message::Tokens& tokens)
{
    std::vector<Message::Tokens> pages;
    Message::Tokens page;
    int32_t lines = 0;
    for (const TextFile::Token& token : tokens)
    {
        page.push_back(token);
        if (token.formatting == F::JustifyLeft || token.formatting == F::JustifyCenter ||
            token.formatting == F::Nothing)
        {
            // Only line-ending tokens count, and the page closes right after the one that fills
            // it. With 50 such tokens the pages hold 23, 23 and 4 lines.
            if (++lines == popupLinesPerPage)
            {
                pages.push_back(std::move(page));
                page.clear();
                lines = 0;
            }
        }
    }
    // Keeps a short last page, including trailing tokens that end no line, and avoids an empty
    // page when the text ends exactly at a page limit.
    if (!page.empty())
        pages.push_back(std::move(page));
    return pages;
}

std::shared_ptr<KorvanmereMessageBox> Quest::ShowMessagePopup(int32_t id, bool immediate, bool oncePerQuest)
{
    Message* message = GetMessage(id);
    if (!message)
        return nullptr;
    const Message::Tokens tokens = message->GetTextTokens(-1, true);
    const bool shownBefore = std::find(oneTimeDisplayedMessages.begin(), oneTimeDisplayedMessages.end(), id) !=
                             oneTimeDisplayedMessages.end();
    if (tokens.empty() || (oncePerQuest && shownBefore))
        return nullptr;
    // Without an interface the call returns before the id is recorded, so a once-per-quest message
    // can still be shown later.
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
    {
        Log::Warning(fmt::format("Quest {0} has no interface to show message {1} in.", questName, id));
        return nullptr;
    }
    UserInterfaceManager& manager = root->UserInterfaceManager();
    for (Message::Tokens& page : SplitPopupPages(tokens))
    {
        auto box = std::make_shared<KorvanmereMessageBox>(&manager, nullptr, false, -1);
        // Pages are split before this expansion, so the line limit applies to the tokens as they
        // were then. mcp is nullptr unless an external provider was set.
        MacroHelper::ExpandMacros(page, mcp);
        box->SetTextTokens(page, mcp, false);
        box->ClickAnywhereToClose = true;
        box->SetAllowCancel(true);
        box->ParentPanel()->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
        pendingMessageBoxStack.push_back(std::move(box));
    }
    // Recorded when the boxes are queued, not when they are shown. A showing without oncePerQuest
    // is not recorded and so does not block a later once-only request.
    if (oncePerQuest)
        oneTimeDisplayedMessages.push_back(id);
    // The tokens were not empty, so at least one box was pushed and back() is valid. It is the box
    // of the last page; all pages stay pending until the stack is next drained.
    if (!immediate)
        return pendingMessageBoxStack.back();
    questBreak = true;
    ShowPendingPopups();
    return nullptr;
}

void Quest::ShowPendingPopups()
{
    // The box pushed last is shown first, so the first page ends on top.
    while (!pendingMessageBoxStack.empty())
    {
        // The box leaves the stack before it is shown, so a nested drain during Show would not
        // meet it again.
        std::shared_ptr<KorvanmereMessageBox> box = std::move(pendingMessageBoxStack.back());
        pendingMessageBoxStack.pop_back();
        box->Show();
    }
}

// Holds a raw pointer, so the resource must live until the queue is drained after a task.
// Scheduling it twice rearms it twice.
void Quest::ScheduleClickRearm(QuestResource* resource)
{
    if (resource)
        pendingClickRearms.push_back(resource);
}

void Quest::ConsumeClickRearms()
{
    // RearmPlayerClick must not schedule another rearm, since growing the vector would invalidate
    // this loop.
    for (QuestResource* resource : pendingClickRearms)
        resource->RearmPlayerClick();
    pendingClickRearms.clear();
}

// --- macros ---

MacroDataSource* Quest::GetMacroDataSource()
{
    // The source keeps nothing but the quest, so one made anew per call
    // answers as this one does; it stays while the quest lives, for callers
    // that hold it during an expansion.
    if (!macroDataSource)
        macroDataSource = std::make_unique<QuestMacroDataSource>(*this);
    return macroDataSource.get();
}

// --- saves ---

Quest::QuestSaveData_v1 Quest::GetSaveData()
{
    QuestSaveData_v1 data;
    data.uid = uid;
    data.questComplete = questComplete;
    data.questSuccess = questSuccess;
    data.questName = questName;
    data.displayName = displayName;
    data.factionId = factionId;
    data.questStartTime = questStartTime ? questStartTime->Clone() : nullptr;
    data.questTombstoned = questTombstoned;
    data.questTombstoneTime = questTombstoneTime ? questTombstoneTime->Clone() : nullptr;
    data.smallerDungeonsState = smallerDungeonsState;
    data.compiledByVersion = compiledByVersion;
    data.activeLogMessages = activeLogMessages;
    // Read straight from the map in id order, without the localized lookup that GetMessage does.
    for (const auto& [id, message] : messages)
        data.messages.push_back(message->GetSaveData());
    // Resources and tasks are saved in list order, which RestoreSaveData keeps by adding them back
    // one by one.
    for (const std::shared_ptr<QuestResource>& resource : resources)
        data.resources.push_back(resource->GetResourceSaveData());
    data.questors = questors;
    for (const std::unique_ptr<Task>& task : tasks)
        data.tasks.push_back(task->GetSaveData());
    data.oneTimeDisplayedMessages = oneTimeDisplayedMessages;
    return data;
}

void Quest::RestoreSaveData(const QuestSaveData_v1& data)
{
    uid = data.uid;
    questComplete = data.questComplete;
    questSuccess = data.questSuccess;
    questName = data.questName;
    displayName = data.displayName;
    factionId = data.factionId;
    questStartTime = data.questStartTime ? data.questStartTime->Clone() : nullptr;
    questTombstoned = data.questTombstoned;
    questTombstoneTime = data.questTombstoneTime ? data.questTombstoneTime->Clone() : nullptr;
    smallerDungeonsState = data.smallerDungeonsState;
    compiledByVersion = data.compiledByVersion;
    activeLogMessages = data.activeLogMessages;
    messages.clear();
    for (const Message::MessageSaveData_v1& saved : data.messages)
    {
        auto message = std::make_unique<Message>(this);
        message->RestoreSaveData(saved);
        // Assignment lets the last of two saved messages with one id win, where AddMessage would
        // throw.
        messages[saved.id] = std::move(message);
    }
    // Needs questName restored first, as the name selects the text to parse.
    if (QuestMachine* owner = Machine())
        owner->ParseLocalizedQuestText(questName);
    resources.clear();
    resourceByName.clear();
    // These point into the list just cleared and would dangle if kept.
    lastResourceReferenced = nullptr;
    lastPlaceReferenced = nullptr;
    for (const QuestResource::ResourceSaveData_v1& saved : data.resources)
    {
        std::shared_ptr<QuestResource> resource = Machine() ? Machine()->CreateResourceOfType(saved.type, this) : nullptr;
        if (!resource)
            throw std::runtime_error(fmt::format("Could not restore quest resource of type {0}", saved.type));
        // The saved data must go in before AddResource, which throws for a resource without a
        // named symbol.
        resource->RestoreResourceSaveData(saved);
        AddResource(std::move(resource));
    }
    // Adding the resources may have registered questors on the way; the saved map replaces them,
    // names included. A save without the map leaves no questors.
    questors = data.questors.value_or(std::map<std::string, QuestorData>{});
    tasks.clear();
    taskByName.clear();
    for (const Task::TaskSaveData_v1& saved : data.tasks)
    {
        auto task = std::make_unique<Task>(this);
        // Restored before AddTask, which reads the task's symbol to tell a new task from one to
        // merge.
        task->RestoreSaveData(saved);
        AddTask(std::move(task));
    }
    oneTimeDisplayedMessages = data.oneTimeDisplayedMessages.value_or(std::vector<int32_t>{});
}

} // namespace km
