#pragma once

#include "engine/Connection.h"
#include "ui/elements/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace km {

class TextLabel;

// A developer overlay of one running quest at a time: its name and uid,
// state and the game time, the state of each task, its clocks and, in the
// fuller view, the 64 quest global variables. Keys step through the quests
// and, inside dungeons, move the player between the dungeon's debugger
// markers. It works only with the setting EnableQuestDebugger on; the HUD
// shows it while its state is not Nothing (DebuggerToggle steps the state).
// Positions are in a 640 x 400 space scaled to fit. Main thread only.
class HUDQuestDebugger : public Panel
{
public:
    enum class DisplayState : int32_t
    {
        Nothing = 0,
        QuestState = 1,
        QuestStateFull = 2,
    };

    static constexpr int32_t maxTaskRows = 20;
    static constexpr int32_t maxTimerRows = 3;
    static constexpr int32_t maxGlobalRows = 31;
    static constexpr int32_t rowHeight = 10;
    static constexpr int32_t taskColWidth = 60;
    static constexpr int32_t timerColWidth = 100;
    static constexpr const char* noQuestsRunning = "NO QUESTS RUNNING";
    static constexpr const char* questRunning = "Running";
    static constexpr const char* questFinishedSuccess = "Finished (success)";
    static constexpr const char* questFinishedEnded = "Finished (ended)";
    static constexpr int32_t taskLabelPoolCount = 84;
    static constexpr int32_t timerLabelPoolCount = 20;
    static constexpr int32_t globalLabelPoolCount = 64;

    HUDQuestDebugger();
    ~HUDQuestDebugger() override;

    DisplayState State() const { return displayState; }
    void SetState(DisplayState value) { displayState = value; }
    // The uid of the quest shown; none without one.
    std::optional<uint64_t> CurrentQuest() const { return currentQuest; }
    int32_t CurrentQuestIndex() const { return currentQuestIndex; }

    // Nothing -> QuestState -> QuestStateFull -> Nothing; the global
    // variables show exactly in QuestStateFull.
    void NextState();

    // The children, then the list upkeep and the keys (see the class comment).
    void Update() override;

    // --- labels, for tests ---
    TextLabel& QuestNameLabel() const { return *questNameLabel; }
    TextLabel& ProcessLabel() const { return *processLabel; }
    TextLabel& TasksHeaderLabel() const { return *tasksHeaderLabel; }
    TextLabel& TimersHeaderLabel() const { return *timersHeaderLabel; }
    TextLabel& TaskLabel(int32_t index) const { return *taskLabelPool[static_cast<size_t>(index)]; }
    TextLabel& TimerLabel(int32_t index) const { return *timerLabelPool[static_cast<size_t>(index)]; }
    TextLabel& GlobalLabel(int32_t index) const { return *globalsLabelPool[static_cast<size_t>(index)]; }

private:
    std::shared_ptr<TextLabel> AddLabel(float x, float y, const Color& color, std::string text);
    void ClearCurrentQuest();
    void RefreshQuestsList();
    void FullRefresh();
    void SetCurrentQuest(uint64_t uid);
    void UpdateQuestStatus();
    void OnQuestTick();
    void StepQuest(int32_t step);
    void StepMarker(int32_t step);

    DisplayState displayState = DisplayState::Nothing;
    std::optional<uint64_t> currentQuest;
    int32_t currentQuestIndex = -1;
    std::optional<std::vector<uint64_t>> allQuests;
    int32_t currentMarkerIndex = -1;
    std::shared_ptr<TextLabel> questNameLabel, processLabel, tasksHeaderLabel, timersHeaderLabel;
    std::array<std::shared_ptr<TextLabel>, taskLabelPoolCount> taskLabelPool;
    std::array<std::shared_ptr<TextLabel>, timerLabelPoolCount> timerLabelPool;
    std::array<std::shared_ptr<TextLabel>, globalLabelPoolCount> globalsLabelPool;
    Connection onQuestStarted, onQuestEnded, onLoad, onTick;
};

} // namespace km
