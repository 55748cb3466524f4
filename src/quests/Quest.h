#pragma once

#include "classic_data/text/TextFile.h"
#include "quests/Message.h"
#include "quests/QuestResource.h"
#include "quests/Task.h"
#include "scene/Symbol.h"
#include "scene/QuestServices.h"
#include "text/IQuestMacroContext.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

class KorvanmereMessageBox;
class MacroDataSource;
class Person;
class QuestMachine;

// One running instance of a quest script: its identity, messages,
// resources, tasks (in script order), questors, journal entries and end
// state. The quest machine updates it once per quest tick. Main thread only.
class Quest : public IQuestMacroContext, public IQuest
{
public:
    static constexpr int32_t QuestSuccessRep = 5;
    static constexpr int32_t QuestFailureRep = -2;
    static constexpr const char* compiledVersion = "1.1.1";
    // Lines of text per popup box.
    static constexpr int32_t popupLinesPerPage = 23;

    enum class QuestSmallerDungeonsState : int32_t
    {
        NotSet = 0,
        Disabled = 1,
        Enabled = 2,
    };

    struct LogEntry
    {
        int32_t stepID = 0;
        int32_t messageID = 0;
        // A copy of the world time (never the live clock).
        std::shared_ptr<KorvanmereDateTime> dateTime;
    };

    // A task as the HUD's quest debugger lists it.
    struct TaskState
    {
        Task::TaskType type = Task::TaskType::Headless;
        Symbol symbol;
        bool set = false;
    };

    struct QuestorData
    {
        Symbol symbol;
        std::string name;
    };

    struct QuestSaveData_v1
    {
        uint64_t uid = 0;
        bool questComplete = false;
        bool questSuccess = false;
        std::string questName;
        std::string displayName;
        int32_t factionId = 0;
        std::shared_ptr<KorvanmereDateTime> questStartTime;
        bool questTombstoned = false;
        std::shared_ptr<KorvanmereDateTime> questTombstoneTime;
        QuestSmallerDungeonsState smallerDungeonsState = QuestSmallerDungeonsState::NotSet;
        std::string compiledByVersion;
        std::vector<LogEntry> activeLogMessages;
        std::vector<Message::MessageSaveData_v1> messages;
        std::vector<QuestResource::ResourceSaveData_v1> resources;
        std::optional<std::map<std::string, QuestorData>> questors;
        std::vector<Task::TaskSaveData_v1> tasks;
        std::optional<std::vector<int32_t>> oneTimeDisplayedMessages;
    };

    // A quest of the machine (nullptr: the scene's machine); its uid is
    // the next of the content root.
    explicit Quest(QuestMachine* machine = nullptr);
    ~Quest() override;
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    // --- identity and state ---
    uint64_t UID() const override { return uid; }
    const std::string& QuestName() const { return questName; }
    void SetQuestName(std::string value) { questName = std::move(value); }
    const std::string& DisplayName() const { return displayName; }
    void SetDisplayName(std::string value) { displayName = std::move(value); }
    int32_t FactionId() const { return factionId; }
    void SetFactionId(int32_t value) { factionId = value; }
    bool QuestComplete() const { return questComplete; }
    bool QuestSuccess() const { return questSuccess; }
    void SetQuestSuccess(bool value) { questSuccess = value; }
    bool QuestTombstoned() const { return questTombstoned; }
    // Copies of the world time; nullptr until set.
    const std::shared_ptr<KorvanmereDateTime>& QuestTombstoneTime() const { return questTombstoneTime; }
    const std::shared_ptr<KorvanmereDateTime>& QuestStartTime() const { return questStartTime; }
    bool QuestBreak() const { return questBreak; }
    void SetQuestBreak(bool value) { questBreak = value; }
    QuestSmallerDungeonsState SmallerDungeonsState() const { return smallerDungeonsState; }
    const std::string& CompiledByVersion() const { return compiledByVersion; }
    bool OneTime = false;
    void SetCurrentLogMessageId(int32_t value) { currentLogMessageId = value; }
    int32_t TicksToEnd() const { return ticksToEnd; }
    QuestMachine* Machine() const;

    // --- lifecycle ---
    // Records the start time and the smaller-dungeons setting.
    void Start();
    void Update();
    // The rest of this update is cut short, the next runs in full, the one
    // after completes the quest.
    void EndQuest();
    void TombstoneQuest();
    void Dispose();

    // --- messages ---
    // Throws std::runtime_error for an id already present.
    void AddMessage(int32_t id, std::unique_ptr<Message> message);
    // The message (its localized text put in first); nullptr for none.
    Message* GetMessage(int32_t id);
    std::vector<int32_t> MessageIds() const;

    // --- resources ---
    // Throws on a missing or repeated symbol name.
    void AddResource(std::shared_ptr<QuestResource> resource);
    QuestResource* GetResource(const Symbol& symbol) const;
    QuestResource* GetResource(std::string_view name) override;
    std::vector<QuestResource*> GetAllResources() const;
    // The scene's view: a resource that is a place, or one the scene places.
    IQuestPlace* GetPlace(const std::string& symbol) override;
    IPlacedQuestResource* GetPlacedResource(const std::string& symbol) override;
    // Items generated for the quest: only the first loggedGeneratedItems are
    // logged one by one, the rest counted (a quest of 200,000 items would
    // otherwise fill the log).
    static constexpr int32_t loggedGeneratedItems = 100;
    int32_t CountGeneratedItem() { return ++generatedItemCount; }
    int32_t GeneratedItemCount() const { return generatedItemCount; }

    // --- tasks ---
    // A task whose name exists already adds its actions to that task.
    void AddTask(std::unique_ptr<Task> task);
    Task* GetTask(const Symbol& symbol) const;
    Task* GetTask(const std::string& name) const;
    void StartTask(const Symbol& symbol);
    void ClearTask(const Symbol& symbol);
    std::vector<TaskState> GetTaskStates() const;
    std::vector<Task*> Tasks() const;

    // --- questors ---
    void AddQuestor(const std::optional<Symbol>& personSymbol);
    void DropQuestor(const std::optional<Symbol>& personSymbol);
    void DropAllQuestors();
    // Links the scene's townspeople of an individual's faction to the person.
    void LinkIndividualToSceneNpcs(Person& person);
    std::vector<Symbol> GetQuestors() const;

    // --- journal ---
    void AddLogStep(int32_t stepID, int32_t messageID);
    void RemoveLogStep(int32_t stepID);
    // None once the quest is complete.
    std::optional<std::vector<LogEntry>> GetLogMessages() const;
    std::shared_ptr<KorvanmereDateTime> GetCurrentLogMessageTime() const;

    // --- popups ---
    // The tokens split into pages of at most 23 lines (Nothing, JustifyLeft
    // and JustifyCenter end lines).
    static std::vector<Message::Tokens> SplitPopupPages(const Message::Tokens& tokens);
    // Pages of the message in boxes on the pending stack (first page on
    // top); nullptr for no message, no text or a once-per-quest message
    // already shown. Immediate: shown now (and the update is cut short).
    std::shared_ptr<KorvanmereMessageBox> ShowMessagePopup(int32_t id, bool immediate = false,
                                                          bool oncePerQuest = false);
    size_t PendingPopupCount() const { return pendingMessageBoxStack.size(); }
    void ScheduleClickRearm(QuestResource* resource);

    // --- macros ---
    class QuestMacroDataSource;
    MacroDataSource* GetMacroDataSource() override;
    // The person or foe, and the place, whose macro was expanded last;
    // nullptr before any (and after a restore).
    QuestResource* LastResourceReferenced() const { return lastResourceReferenced; }
    void SetLastResourceReferenced(QuestResource* value) { lastResourceReferenced = value; }
    QuestResource* LastPlaceReferenced() const { return lastPlaceReferenced; }
    void SetLastPlaceReferenced(QuestResource* value) { lastPlaceReferenced = value; }
    IMacroContextProvider* ExternalMCP() override { return mcp; }
    void SetExternalMCP(IMacroContextProvider* value) { mcp = value; }

    // --- saves (in memory) ---
    QuestSaveData_v1 GetSaveData();
    void RestoreSaveData(const QuestSaveData_v1& data);

private:
    void ShowPendingPopups();
    void ConsumeClickRearms();
    // A copy of the world time (the default date without a content root).
    static std::shared_ptr<KorvanmereDateTime> Now();

    QuestMachine* machine = nullptr;
    std::map<int32_t, std::unique_ptr<Message>> messages;
    std::vector<std::unique_ptr<Task>> tasks;
    std::unordered_map<std::string, Task*> taskByName;
    std::vector<std::shared_ptr<QuestResource>> resources;
    std::unordered_map<std::string, QuestResource*> resourceByName;
    std::map<std::string, QuestorData> questors;
    uint64_t uid = 0;
    bool questComplete = false;
    bool questSuccess = false;
    std::vector<LogEntry> activeLogMessages;
    int32_t currentLogMessageId = -1;
    std::string questName;
    std::string displayName;
    std::shared_ptr<KorvanmereDateTime> questStartTime;
    int32_t factionId = 0;
    IMacroContextProvider* mcp = nullptr;
    bool questTombstoned = false;
    std::shared_ptr<KorvanmereDateTime> questTombstoneTime;
    QuestSmallerDungeonsState smallerDungeonsState = QuestSmallerDungeonsState::NotSet;
    std::string compiledByVersion = compiledVersion;
    bool questBreak = false;
    std::vector<std::shared_ptr<KorvanmereMessageBox>> pendingMessageBoxStack;
    std::vector<QuestResource*> pendingClickRearms;
    int32_t ticksToEnd = 0;
    std::vector<int32_t> oneTimeDisplayedMessages;
    std::unique_ptr<MacroDataSource> macroDataSource;
    QuestResource* lastResourceReferenced = nullptr;
    QuestResource* lastPlaceReferenced = nullptr;
    int32_t generatedItemCount = 0;
};

} // namespace km
