/*
 * Shows the live state of one quest in labels that are made once and then reused. The constructor
 * builds fixed pools for tasks, timers and global variables; SetCurrentQuest chooses the quest,
 * writes its title and task names and enables the labels it needs. Quest ticks lead to
 * UpdateQuestStatus, which fills in the colours, clock texts and the status line. Update keeps the
 * quest list in step with the live count and handles the keys. currentQuest, its index and
 * allQuests are shared by all these paths, and RefreshQuestsList ties the three together.
 */
#include "ui/hud/HUDQuestDebugger.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/HotkeySequence.h"
#include "player/motor/PlayerMotor.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace km {

namespace {

// For tasks and globals, green means set and grey unset. For clocks, red means finished, green
// enabled and grey neither.
constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};

// A pool of labels laid out in columns: `rows` a column, `columnWidth` apart.
Vector2 PoolPosition(Vector2 origin, int32_t index, int32_t rows, int32_t columnWidth)
{
    // The integer division picks the column and the remainder the row. Task 25 with 21 rows a
    // column lands in column 1, row 4, which from origin (0, 35) is (60, 75).
    return origin + Vector2(static_cast<float>(index / rows * columnWidth),
                            static_cast<float>(index % rows * HUDQuestDebugger::rowHeight));
}

std::string TimeOfDay()
{
    if (!KorvanmereCore::HasInstance())
        return {};
    return KorvanmereCore::Instance()->WorldTime().Now().MinTimeString();
}

} // namespace

HUDQuestDebugger::HUDQuestDebugger()
{
    const Color text = KorvanmereUI::KorvanmereDefaultTextColor;
    questNameLabel = AddLabel(0, 0, text, noQuestsRunning);
    processLabel = AddLabel(0, 10, Color::white(), "");
    tasksHeaderLabel = AddLabel(0, 25, text, "Tasks");
    timersHeaderLabel = AddLabel(0, 255, text, "Timers");
    // The row constants name the highest row index, so one is added: 84 task labels fill four
    // columns of 21. The last row sits at y = 35 + 200 = 235, above the timers header at 255.
    for (int32_t i = 0; i < taskLabelPoolCount; ++i)
    {
        const Vector2 p = PoolPosition(Vector2(0, 35), i, maxTaskRows + 1, taskColWidth);
        taskLabelPool[static_cast<size_t>(i)] = AddLabel(p.x, p.y, grey, fmt::format("label{0}", i));
        taskLabelPool[static_cast<size_t>(i)]->SetEnabled(false);
    }
    for (int32_t i = 0; i < timerLabelPoolCount; ++i)
    {
        const Vector2 p = PoolPosition(Vector2(0, 265), i, maxTimerRows + 1, timerColWidth);
        timerLabelPool[static_cast<size_t>(i)] = AddLabel(p.x, p.y, grey, fmt::format("label{0}", i));
        timerLabelPool[static_cast<size_t>(i)]->SetEnabled(false);
    }
    // The names are read just this once. A hook that is set after construction does not rename the
    // labels, and an index beyond the list gets an empty text.
    const std::vector<std::string> names = HUDServices::GlobalVarNames ? HUDServices::GlobalVarNames()
                                                                        : std::vector<std::string>();
    for (int32_t i = 0; i < globalLabelPoolCount; ++i)
    {
        const Vector2 p = PoolPosition(Vector2(550, 0), i, maxGlobalRows + 1, timerColWidth);
        const std::string name = static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : "";
        globalsLabelPool[static_cast<size_t>(i)] = AddLabel(p.x, p.y, grey, name);
        globalsLabelPool[static_cast<size_t>(i)]->SetEnabled(false);
    }

    onQuestStarted = HUDServices::OnQuestStarted().Add([this](uint64_t uid) { SetCurrentQuest(uid); });
    // An ended quest stays on show, so that its final status can still be read; only the list and
    // the index are renewed.
    onQuestEnded = HUDServices::OnQuestEnded().Add([this](uint64_t) { RefreshQuestsList(); });
    onLoad = GameServices::OnLoad().Add([this] { FullRefresh(); });
    onTick = HUDServices::OnQuestTick().Add([this] { OnQuestTick(); });
    // These two run after the pools are filled, because clearing dereferences every task and timer
    // label. RefreshQuestsList also gives allQuests its first value, which may be an empty list.
    ClearCurrentQuest();
    RefreshQuestsList();
}

HUDQuestDebugger::~HUDQuestDebugger() = default;

std::shared_ptr<TextLabel> HUDQuestDebugger::AddLabel(float x, float y, const Color& color, std::string text)
{
    auto label = std::make_shared<TextLabel>();
    label->SetPosition(Vector2(x, y));
    label->SetTextColor(color);
    label->SetShadowPosition(Vector2(0, 0));
    label->SetText(std::move(text));
    Components().Add(label);
    return label;
}

void HUDQuestDebugger::NextState()
{
    switch (displayState)
    {
    case DisplayState::Nothing:
        displayState = DisplayState::QuestState;
        break;
    case DisplayState::QuestState:
        displayState = DisplayState::QuestStateFull;
        break;
    default:
        displayState = DisplayState::Nothing;
        break;
    }
    // The global labels are switched on and off here; OnQuestTick only colours them.
    const bool full = displayState == DisplayState::QuestStateFull;
    for (const std::shared_ptr<TextLabel>& label : globalsLabelPool)
        label->SetEnabled(full);
}

void HUDQuestDebugger::ClearCurrentQuest()
{
    // The global labels are left alone, since they belong to no single quest.
    currentQuest.reset();
    questNameLabel->SetText(noQuestsRunning);
    for (TextLabel* label : {tasksHeaderLabel.get(), timersHeaderLabel.get(), processLabel.get()})
        label->SetEnabled(false);
    for (const std::shared_ptr<TextLabel>& label : taskLabelPool)
        label->SetEnabled(false);
    for (const std::shared_ptr<TextLabel>& label : timerLabelPool)
        label->SetEnabled(false);
}

void HUDQuestDebugger::RefreshQuestsList()
{
    // The index stays -1 when no quest is chosen or the chosen one is no longer in the list.
    // SetCurrentQuest then prints it as 0, as in "[0 of 3]".
    currentQuestIndex = -1;
    allQuests = HUDServices::AllQuests ? HUDServices::AllQuests() : std::vector<uint64_t>();
    if (!currentQuest)
        return;
    const auto found = std::find(allQuests->begin(), allQuests->end(), *currentQuest);
    if (found != allQuests->end())
        currentQuestIndex = static_cast<int32_t>(found - allQuests->begin());
}

void HUDQuestDebugger::FullRefresh()
{
    ClearCurrentQuest();
    RefreshQuestsList();
    // RefreshQuestsList has just filled allQuests, so it can be dereferenced here.
    if (allQuests->empty())
    {
        currentQuestIndex = -1;
        return;
    }
    const std::vector<uint64_t> active =
        HUDServices::AllActiveQuests ? HUDServices::AllActiveQuests() : std::vector<uint64_t>();
    // The first active quest is preferred, otherwise the last one known. With quests 3, 7 and 9,
    // quest 7 is chosen if it alone is active, and 9 if none is.
    SetCurrentQuest(active.empty() ? allQuests->back() : active.front());
}

void HUDQuestDebugger::SetCurrentQuest(uint64_t uid)
{
    // Clearing hides the labels of the previous quest: after one with 30 tasks, a quest with 5
    // must not leave labels 5 to 29 on show. The uid is set next because RefreshQuestsList looks
    // it up to find the index used in the title.
    ClearCurrentQuest();
    currentQuest = uid;
    RefreshQuestsList();
    const std::optional<HUDQuestView> quest = HUDServices::GetQuest ? HUDServices::GetQuest(uid) : std::nullopt;
    // For index 1 of three quests, the pieces join to "[2 of 3] Q1 'The Visit' [UID=12]". When
    // GetQuest gives nothing, the name part drops out and the title is "[2 of 3] [UID=12]".
    std::string name = fmt::format("[{0} of {1}] ", currentQuestIndex + 1, allQuests->size());
    if (quest)
    {
        name += quest->displayName.empty() ? fmt::format("{0} ", quest->questName)
                                           : fmt::format("{0} '{1}' ", quest->questName, quest->displayName);
    }
    name += fmt::format("[UID={0}]", uid);
    questNameLabel->SetText(std::move(name));
    for (TextLabel* label : {tasksHeaderLabel.get(), timersHeaderLabel.get(), processLabel.get()})
        label->SetEnabled(true);
    if (!quest)
        return;
    // Tasks beyond the pool are not shown: of 90 tasks the first 84 get a label. UpdateQuestStatus
    // applies the same limit, so label i stands for task i in both.
    const size_t tasks = std::min(quest->tasks.size(), static_cast<size_t>(taskLabelPoolCount));
    for (size_t i = 0; i < tasks; ++i)
    {
        const HUDQuestTask& task = quest->tasks[i];
        TextLabel& label = *taskLabelPool[i];
        if (task.type == HUDQuestTask::Types::Headless)
            label.SetText("startup");
        else if (task.type == HUDQuestTask::Types::PersistUntil)
            label.SetText(fmt::format("until_{0}", task.targetSymbolName));
        else
            label.SetText(task.symbolName);
        label.SetEnabled(true);
    }
    // Clocks are only enabled here; their text and colour come from UpdateQuestStatus.
    const size_t clocks = std::min(quest->clocks.size(), static_cast<size_t>(timerLabelPoolCount));
    for (size_t i = 0; i < clocks; ++i)
        timerLabelPool[i]->SetEnabled(true);
}

void HUDQuestDebugger::UpdateQuestStatus()
{
    if (!currentQuest || !HUDServices::GetQuest)
        return;
    // The view is fetched again on each call, because task flags, clocks and completion change
    // while the quest runs.
    const std::optional<HUDQuestView> quest = HUDServices::GetQuest(*currentQuest);
    if (!quest)
        return;
    const size_t tasks = std::min(quest->tasks.size(), static_cast<size_t>(taskLabelPoolCount));
    for (size_t i = 0; i < tasks; ++i)
        taskLabelPool[i]->SetTextColor(quest->tasks[i].set ? green : grey);
    const size_t clocks = std::min(quest->clocks.size(), static_cast<size_t>(timerLabelPoolCount));
    for (size_t i = 0; i < clocks; ++i)
    {
        const HUDQuestClock& clock = quest->clocks[i];
        TextLabel& label = *timerLabelPool[i];
        label.SetText(fmt::format("{0} [{1}]", clock.sourceText, clock.remainingTime));
        // Finished is tested first, so a clock that is both finished and enabled shows red.
        label.SetTextColor(clock.finished ? red : clock.enabled ? green : grey);
    }
    // Success counts only once the quest is complete; a running quest reads "Running" whatever its
    // success flag says.
    const char* state = !quest->complete ? questRunning : quest->success ? questFinishedSuccess : questFinishedEnded;
    processLabel->SetText(fmt::format("[{0}] - {1}", TimeOfDay(), state));
}

void HUDQuestDebugger::OnQuestTick()
{
    // The 64 variables are queried only in the view that shows them.
    if (displayState == DisplayState::QuestStateFull)
        for (int32_t i = 0; i < globalLabelPoolCount; ++i)
        {
            const bool set = HUDServices::GlobalVar && HUDServices::GlobalVar(i);
            globalsLabelPool[static_cast<size_t>(i)]->SetTextColor(set ? green : grey);
        }
    // This asks for the live list rather than using allQuests, which may date from before this
    // tick.
    const std::vector<uint64_t> quests = HUDServices::AllQuests ? HUDServices::AllQuests() : std::vector<uint64_t>();
    if (!quests.empty())
    {
        // With nothing chosen, the first quest is taken, and its status is filled in during the
        // same tick.
        if (!currentQuest)
            SetCurrentQuest(quests.front());
        UpdateQuestStatus();
    }
    else if (currentQuest)
    {
        ClearCurrentQuest();
    }
}

void HUDQuestDebugger::StepQuest(int32_t step)
{
    if (!allQuests || allQuests->empty())
        return;
    const int32_t count = static_cast<int32_t>(allQuests->size());
    // Stepping wraps at both ends: with three quests, 2 + 1 goes to 0 and 0 - 1 goes to 2. From an
    // index of -1, a step forward gives the first quest and a step back the last.
    int32_t index = currentQuestIndex + step;
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    SetCurrentQuest((*allQuests)[static_cast<size_t>(index)]);
}

void HUDQuestDebugger::StepMarker(int32_t step)
{
    // The markers exist for dungeons only, so elsewhere the keys do nothing.
    if (!GameServices::Place().insideDungeon || !HUDServices::DungeonDebuggerMarkers)
        return;
    const std::optional<std::vector<Vector3>> markers = HUDServices::DungeonDebuggerMarkers();
    if (!markers || markers->empty())
        return;
    const int32_t count = static_cast<int32_t>(markers->size());
    if (step < 0)
        currentMarkerIndex = currentMarkerIndex <= 0 ? count - 1 : currentMarkerIndex - 1;
    else
        currentMarkerIndex = currentMarkerIndex + 1 >= count ? 0 : currentMarkerIndex + 1;
    if (SceneObject* player = HUDPlayer::Object())
    {
        player->transform().SetLocalPosition((*markers)[static_cast<size_t>(currentMarkerIndex)]);
        try
        {
            GameManager::Instance()->PlayerMotor<PlayerMotor>()->FixStanding(0.0f, 0.0f);
        }
        catch (const std::exception&)
        {
            // Without a motor the player stays where the marker is.
        }
    }
    Log::Message(fmt::format("Moved to {0} marker - index {1}", step < 0 ? "previous" : "next", currentMarkerIndex));
}

void HUDQuestDebugger::Update()
{
    Panel::Update();
    // With the setting off the state is forced to Nothing, and the list upkeep and keys below are
    // skipped.
    if (!KorvanmereCore::Settings().EnableQuestDebugger())
    {
        displayState = DisplayState::Nothing;
        return;
    }
    // During a fade or a load neither the list nor the keys are handled; the upkeep resumes on the
    // first call afterwards.
    if (UIServices::IsFadeInProgress() || (GameServices::LoadInProgress && GameServices::LoadInProgress()))
        return;
    const int32_t count = HUDServices::QuestCount();
    if (count == 0 && currentQuest)
    {
        ClearCurrentQuest();
        FullRefresh();
        return;
    }
    // FullRefresh may switch to another quest, so it runs only when the stored list is missing or
    // its size differs from the live count. The started and ended handlers renew the list
    // themselves.
    if (!allQuests || static_cast<int32_t>(allQuests->size()) != count)
        FullRefresh();
    if (static_cast<int32_t>(displayState) > 2)
        displayState = DisplayState::Nothing;

    // The modifiers are read once, so all four bindings are tested against the same keyboard
    // state. In each pair "previous" wins if both are down.
    const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
    using Buttons = KorvanmereShortcut::Buttons;
    if (KorvanmereShortcut::GetBinding(Buttons::DebuggerPrevQuest).IsDownWith(modifiers))
        StepQuest(-1);
    else if (KorvanmereShortcut::GetBinding(Buttons::DebuggerNextQuest).IsDownWith(modifiers))
        StepQuest(1);
    if (KorvanmereShortcut::GetBinding(Buttons::DebuggerPrevMarker).IsDownWith(modifiers))
        StepMarker(-1);
    else if (KorvanmereShortcut::GetBinding(Buttons::DebuggerNextMarker).IsDownWith(modifiers))
        StepMarker(1);
}

} // namespace km
