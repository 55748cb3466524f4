/*
 * Fills the static hooks of the start, magic, rules, HUD, scene, talk and UI services, so that
 * code knowing only those services can reach the quests. No hook captures a machine: the lambdas
 * look it up when they are called, so they can be installed before a scene holds one. Hooks that
 * read or retire quests use Machine() and give an empty answer, or do nothing, when it finds none.
 * Hooks that start a quest go through QuestMachine::Instance() instead. BuildGameScene makes the
 * object that carries the machine those lookups are after.
 */
#include "quests/QuestsRegistration.h"

#include "quests/console/QuestConsoleCommands.h"
#include "core/console/DefaultCommands.h"
#include "core//game/StartServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "magic/MagicServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/GivePc.h"
#include "quests/resources/Clock.h"
#include "quests/talk/TalkQuestsAdapter.h"
#include "rules/RulesServices.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/player/PlayerEntity.h"
#include "scene/QuestServices.h"
#include "social/talk/TalkServices.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/UIServices.h"

namespace km {

namespace {

// The machine of the scene, without creating one.
QuestMachine* Machine()
{
    return SingleInstance<QuestMachine>::Find();
}

// The key of row `index` of the global variables table; none past its end.
std::optional<std::string> GlobalVarNameOf(const QuestMachine& machine, int32_t index)
{
    const Table& table = machine.GlobalVarsTable();
    // A negative primary column means the table has no key column to read. The bounds are tested
    // before the casts below, since a negative index cast to size_t would become a huge one. With
    // 3 rows, indexes 0 to 2 give a key, and -1 or 3 gives none.
    if (table.PrimaryColumnIndex() < 0 || index < 0 || index >= table.RowCount())
        return std::nullopt;
    return table.Columns()[static_cast<size_t>(table.PrimaryColumnIndex())].values[static_cast<size_t>(index)];
}

// Takes the quest as non-const because Task::GetTriggerValue is not const: for a task linked to a
// global variable it refreshes the task's cached value from the player.
HUDQuestView ViewOf(Quest& quest)
{
    HUDQuestView view;
    view.uid = quest.UID();
    view.questName = quest.QuestName();
    view.displayName = quest.DisplayName();
    view.complete = quest.QuestComplete();
    view.success = quest.QuestSuccess();
    for (Task* task : quest.Tasks())
    {
        HUDQuestTask shown;
        // A plain numeric cast, so HUDQuestTask::Types must keep the same numbers as
        // Task::TaskType.
        shown.type = static_cast<HUDQuestTask::Types>(task->Type());
        shown.symbolName = task->GetSymbol().Name();
        // The header reader gives a target only to an "until" task; for other tasks the name stays
        // empty.
        if (task->TargetSymbol())
            shown.targetSymbolName = task->TargetSymbol()->Name();
        shown.set = task->GetTriggerValue();
        view.tasks.push_back(std::move(shown));
    }
    // The quest's clocks, as the debugger lists them.
    for (QuestResource* resource : quest.GetAllResources())
        if (const auto* clock = dynamic_cast<const Clock*>(resource))
            view.clocks.push_back({clock->GetSymbol() ? clock->GetSymbol()->Original() : std::string(),
                                   Clock::GetTimeString(clock->RemainingTimeInSeconds()), clock->Enabled(),
                                   clock->Finished()});
    return view;
}

// Tombstones the quests that `matches` accepts. Quests already tombstoned are passed over before
// the predicate is asked, so no quest is retired a second time here.
void RetireQuestsWhere(const std::function<bool(const Quest&)>& matches)
{
    QuestMachine* machine = Machine();
    if (!machine)
        return;
    for (const uint64_t uid : machine->GetAllQuests())
        if (Quest* quest = machine->GetQuest(uid); quest && !quest->QuestTombstoned() && matches(*quest))
            machine->TombstoneQuest(*quest);
}

void RegisterStart()
{
    // Without a machine there is no quest state to clear, so nothing is created just to be
    // emptied.
    StartServices::ClearQuestState = [] {
        if (QuestMachine* machine = Machine())
            machine->ClearState();
    };
    StartServices::StartQuest = [](const std::string& name) { QuestMachine::Instance()->StartQuest(name, 0); };
}

void RegisterMagic()
{
    MagicServices::StartQuest = [](const std::string& name, int32_t factionId) {
        QuestMachine::Instance()->StartQuest(name, factionId);
    };
    MagicServices::HasQuest = [](const std::string& name) {
        QuestMachine* machine = Machine();
        return machine && !machine->FindQuests(name).empty();
    };
    MagicServices::TombstoneQuests = [](const std::string& name) {
        RetireQuestsWhere([&](const Quest& quest) { return quest.QuestName() == name; });
    };
    // rfind with start 0 can match only at the front of the name: prefix "AB" takes "ABC1" but not
    // "XAB". An empty prefix takes every quest that is not complete. Completed quests are left as
    // they are.
    MagicServices::TombstoneActiveQuestsStartingWith = [](const std::string& prefix) {
        RetireQuestsWhere([&](const Quest& quest) {
            return !quest.QuestComplete() && quest.QuestName().rfind(prefix, 0) == 0;
        });
    };
}

void RegisterRules()
{
    // Unlike the magic hook, this one reports whether a quest came back from the start.
    RulesServices::StartQuest = [](const std::string& name, int32_t factionId) {
        return QuestMachine::Instance()->StartQuest(name, factionId) != nullptr;
    };
    RulesServices::GlobalVarName = [](int32_t index) -> std::optional<std::string> {
        QuestMachine* machine = Machine();
        return machine ? GlobalVarNameOf(*machine, index) : std::nullopt;
    };
    // Three answers: set, not set, or none when the question cannot be answered (no machine, no
    // player, a name the table lacks, or an id out of range). Callers must not read "none" as
    // false.
    RulesServices::QuestGlobalVarSet = [](const std::string& name) -> std::optional<bool> {
        QuestMachine* machine = Machine();
        PlayerEntity* player = PlayerEntity::Current();
        if (!machine || !player || !machine->GlobalVarsTable().HasValue(name))
            return std::nullopt;
        const int32_t index = machine->GlobalVarsTable().GetInt("id", name);
        // The id comes from table data, so it is checked against the size of the player's
        // variables before it is used as an index.
        if (index < 0 || index >= PersistentGlobalVars::totalGlobalVars)
            return std::nullopt;
        return player->GlobalVars().GetGlobalVar(index);
    };
}

void RegisterHUD()
{
    HUDServices::AllQuests = [] {
        QuestMachine* machine = Machine();
        return machine ? machine->GetAllQuests() : std::vector<uint64_t>{};
    };
    HUDServices::AllActiveQuests = [] {
        QuestMachine* machine = Machine();
        return machine ? machine->GetAllActiveQuests() : std::vector<uint64_t>{};
    };
    HUDServices::GetQuest = [](uint64_t uid) -> std::optional<HUDQuestView> {
        QuestMachine* machine = Machine();
        Quest* quest = machine ? machine->GetQuest(uid) : nullptr;
        if (!quest)
            return std::nullopt;
        return ViewOf(*quest);
    };
    // With a machine the list has exactly totalGlobalVars entries, and entry i is the key of table
    // row i. Rows past the table's end give empty names instead of being skipped, so later
    // positions do not shift. Without a machine the list is empty.
    HUDServices::GlobalVarNames = [] {
        std::vector<std::string> names;
        if (QuestMachine* machine = Machine())
            for (int32_t i = 0; i < PersistentGlobalVars::totalGlobalVars; ++i)
                names.push_back(GlobalVarNameOf(*machine, i).value_or(std::string()));
        return names;
    };
}

void RegisterScene()
{
    // Active here means known and not tombstoned, so a completed quest still counts until it is
    // tombstoned.
    QuestServices::IsQuestActive = [](uint64_t uid) {
        QuestMachine* machine = Machine();
        const Quest* quest = machine ? machine->GetQuest(uid) : nullptr;
        return quest && !quest->QuestTombstoned();
    };
    // Hands out a bare pointer to the machine's quest, tombstoned or not; the caller does not own
    // it.
    QuestServices::GetQuest = [](uint64_t uid) -> IQuest* {
        QuestMachine* machine = Machine();
        return machine ? machine->GetQuest(uid) : nullptr;
    };
}

void RegisterTalk()
{
    // The adapter holds no state: every view finds the scene's machine anew.
    static TalkQuestsAdapter adapter;
    // The pointer stays valid between calls because the adapter is a function static.
    TalkServices::Quests = [] { return static_cast<ITalkQuests*>(&adapter); };
}

void RegisterOffers()
{
    // The UI root's travel and rest requests make the last pending reward
    // offer at once; an offer whose action or quest is gone is dropped.
    static Connection pending;
    // The connection is kept in a static so that it outlives this function. An action that reports
    // an offer becomes the pending one, and the UI hook below later makes that offer.
    pending = GivePc::OnOfferPending().Add([](GivePc* sender) { GivePc::SetPendingOffer(sender); });
    UIServices::GivePendingOffer = [] { return GivePc::GivePendingOffer(); };
}

} // namespace

void QuestsRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&QuestConsoleCommands::Register);
    RegisterStart();
    RegisterMagic();
    RegisterRules();
    RegisterHUD();
    RegisterScene();
    RegisterTalk();
    RegisterOffers();
    RegisterSaveFiles();
    RegisterSiteLinks();
    RegisterResources();
    RegisterLists();
    RegisterBehaviour();
}

// The two sound components are added first, so they are already on the object when the machine is
// attached. The object is returned without being kept here.
SceneObject* QuestsRegistration::BuildGameScene()
{
    SceneObject* object = SceneObject::Create(QuestMachine::objectName);
    object->AddComponent<AudioSource>();
    object->AddComponent<KorvanmereAudioSource>();
    object->AddComponent<QuestMachine>();
    return object;
}

} // namespace km
