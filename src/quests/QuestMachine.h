#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "quests/Quest.h"
#include "quests/QuestLogMessage.h"
#include "quests/QuestResource.h"
#include "quests/SiteDetails.h"
#include "scene/QuestServices.h"
#include "social/talk/StaticNPC.h"
#include "text/tables/Table.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class ActionTemplate;
class IQuestAction;
class KorvanmereMessageBox;
class Person;
class Quest;

// The quest engine's one component: it holds every started quest that has
// not been removed, ticks them ten times a second, starts the quests that
// actions scheduled, retires finished ones and forgets them seven game days
// later, isolates a quest that throws, owns the nine quest tables and the
// action templates, and writes "quest_log.txt". Main thread only.
class QuestMachine : public Component
{
public:
    static constexpr float startupDelay = 0.0f;
    static constexpr float ticksPerSecond = 10.0f;
    static constexpr const char* objectName = "QuestMachine";
    static constexpr const char* questSourceFolderName = "Quests";
    static constexpr const char* questTablesFolderName = "Tables";
    static constexpr const char* questLogFilename = "quest_log.txt";
    static constexpr const char* globalVarsTableFilename = "Quests-GlobalVars";
    static constexpr const char* staticMessagesTableFilename = "Quests-StaticMessages";
    static constexpr const char* placesTableFilename = "Quests-Places";
    static constexpr const char* soundsTableFilename = "Quests-Sounds";
    static constexpr const char* itemsTableFileName = "Quests-Items";
    static constexpr const char* factionsTableFileName = "Quests-Factions";
    static constexpr const char* foesTableFileName = "Quests-Foes";
    static constexpr const char* diseasesTableFileName = "Quests-Diseases";
    static constexpr const char* spellsTableFileName = "Quests-Spells";
    static constexpr const char* localizedFilenameSuffix = "-LOC";
    static constexpr const char* fileExtension = ".txt";
    static constexpr const char* textFolderName = "Text";
    static constexpr const char* questsFolderName = "Quests";
    static constexpr const char* questPersonTag = "QuestPerson";
    static constexpr size_t maxStoredExceptions = 100;
    // The most quests that run at once (started and not complete): a start
    // beyond them is refused and logged. Far above what play needs, it stops
    // quests that start one another from filling the game and its saves.
    static constexpr int32_t maxRunningQuests = 256;
    // Game seconds a retired quest is kept (it goes strictly after them).
    static constexpr uint64_t tombstoneKeepSeconds = 604800;

    // The fixed message ids that the engine asks a quest for.
    struct QuestMessages
    {
        static constexpr int32_t QuestorOffer = 1000;
        static constexpr int32_t RefuseQuest = 1001;
        static constexpr int32_t AcceptQuest = 1002;
        static constexpr int32_t QuestFail = 1003;
        static constexpr int32_t QuestComplete = 1004;
        static constexpr int32_t RumorsDuringQuest = 1005;
        static constexpr int32_t RumorsPostFailure = 1006;
        static constexpr int32_t RumorsPostSuccess = 1007;
        static constexpr int32_t QuestorPostSuccess = 1008;
        static constexpr int32_t QuestorPostFailure = 1009;
    };

    // An error of a running quest, kept for the save.
    struct StoredException
    {
        std::string questName;
        std::exception_ptr exception;
        // The exception's message.
        std::string message;
        std::string stackTrace;
    };

    // Makes a resource of a declaration keyword ("clock", "item", "person",
    // "foe", "place") from its line, or of a saved class (line empty).
    using ResourceFactory = std::function<std::shared_ptr<QuestResource>(Quest* quest, const std::string& line)>;

    QuestMachine();
    ~QuestMachine() override;

    // --- instance ---
    // The machine: found in the scene, else created on an object "QuestMachine".
    static QuestMachine* Instance();
    static bool HasInstance();
    // False (and logged) when the scene has none.
    static bool FindQuestMachine(QuestMachine*& machine);
    // The machine of the quest (the instance for none), or nullptr.
    static QuestMachine* MachineOf(const Quest* quest);
    // As MachineOf; throws std::runtime_error when there is none.
    static QuestMachine& TablesOf(const Quest* quest);

    // --- static events ---
    static Event<>& OnRegisterCustomActions();
    static Event<>& OnTick();
    static Event<Quest&>& OnQuestStarted();
    static Event<Quest&>& OnQuestEnded();
    static Event<Quest&>& OnQuestErrorTermination();
    // Forgets the instance, the events' handlers and the seed source (used
    // between tests).
    static void ResetStatics();
    // The seed of a new machine's own generator; unset, a fresh number from
    // the platform (tests fix it so that a game repeats its draws).
    static std::function<uint32_t()> SeedSource;

    // --- names, files and tables ---
    // A quest or table name: [A-Za-z0-9_$.-]{1,64} without "..".
    static bool IsValidName(const std::string& name);
    static std::filesystem::path QuestSourceFolder();
    static std::filesystem::path TablesSourceFolder();
    // The lines of the script; empty (and logged) when it is missing.
    std::vector<std::string> GetQuestSourceText(const std::string& questName) const;
    std::vector<std::string> GetTableSourceText(const std::string& tableName) const;
    // Reads the nine tables; one that cannot be built is logged and left empty.
    void LoadTables();
    const Table& GlobalVarsTable() const { return *tables[0]; }
    const Table& StaticMessagesTable() const { return *tables[1]; }
    const Table& PlacesTable() const { return *tables[2]; }
    const Table& SoundsTable() const { return *tables[3]; }
    const Table& ItemsTable() const { return *tables[4]; }
    const Table& FactionsTable() const { return *tables[5]; }
    const Table& FoesTable() const { return *tables[6]; }
    const Table& DiseasesTable() const { return *tables[7]; }
    const Table& SpellsTable() const { return *tables[8]; }
    // The next non-negative value of the machine's own generator.
    int32_t InternalSeed();
    bool IsDebugModeEnabled() const { return true; }

    // --- actions and resources ---
    // Registers the built-in templates, then raises OnRegisterCustomActions.
    void RegisterBuiltInActions();
    // Registers the clock, item, foe and place declarations (QuestMachineResources.cpp).
    void RegisterBuiltInResources();
    // Starts a new quest log and registers the templates, once: when the
    // engine starts the machine, or earlier when a quest is asked for first.
    void EnsureStarted();
    void RegisterAction(std::shared_ptr<IQuestAction> actionTemplate);
    // The first template whose pattern matches the line; nullptr for none.
    IQuestAction* GetActionTemplate(const std::string& source) const;
    size_t ActionTemplateCount() const { return actionTemplates.size(); }
    // A new action of the saved class for the quest; nullptr for an unknown class.
    std::shared_ptr<ActionTemplate> CreateActionOfType(const std::string& typeName, Quest* quest) const;
    // A keyword registered again replaces its earlier type.
    void RegisterResourceType(const std::string& keyword, const std::string& typeName, ResourceFactory factory);
    // The resource of a declaration line; nullptr (logged) for a kind not built.
    std::shared_ptr<QuestResource> CreateResource(const std::string& keyword, Quest* quest, const std::string& line);
    std::shared_ptr<QuestResource> CreateResourceOfType(const std::string& typeName, Quest* quest) const;

    // --- starting quests ---
    std::unique_ptr<Quest> ParseQuest(const std::string& questName);
    std::unique_ptr<Quest> ParseQuest(const std::string& questName, const std::vector<std::string>& questSource,
                                      int32_t factionId, bool partialParse);
    // Starts a parsed quest at once; a uid already present throws, and so
    // does a start when maxRunningQuests run already.
    Quest& StartQuest(std::unique_ptr<Quest> quest);
    // Parses and starts; nullptr when the quest could not be parsed.
    Quest* StartQuest(const std::string& questName, int32_t factionId = 0);
    // Starts the quest at the beginning of the next tick, unless a quest of
    // its name is running or waits to start already: that one is not
    // started again (false, logged). Quests that quests start come this way,
    // so a quest that starts itself runs once.
    bool ScheduleQuest(std::unique_ptr<Quest> quest);
    // Whether a quest of that name is running (started and not complete) or
    // scheduled to start.
    bool IsQuestRunning(const std::string& questName) const;
    // Quests started and not complete.
    int32_t RunningQuestCount() const;

    // --- running and ending ---
    void Tick();
    // Disposes and retires the quest and raises OnQuestEnded; asked for
    // during the quests' updates, it waits for the tick's retiring step.
    void TombstoneQuest(Quest& quest);
    bool RemoveQuest(Quest* quest);
    bool RemoveQuest(uint64_t questUID);
    int32_t PurgeAllQuests(bool keepStoryQuests);
    void ClearQuests();
    // Forgets every quest without retiring any or raising events.
    void ClearState();

    // --- queries ---
    Quest* GetQuest(uint64_t questUID) const;
    bool IsQuestComplete(uint64_t questUID) const;
    bool IsQuestTombstoned(uint64_t questUID) const;
    std::vector<uint64_t> GetAllQuests() const;
    std::vector<uint64_t> GetAllActiveQuests() const;
    std::vector<uint64_t> FindQuests(const std::string& questName, bool activeOnly = false) const;

    // --- the journal's log ---
    // Every log entry of every running quest (quest by quest in registry
    // order, entries in the order their steps were added) whose message the
    // quest has.
    std::vector<QuestLogMessage> GetAllQuestLogMessages() const;
    int32_t QuestCount() const { return static_cast<int32_t>(quests.size()); }
    int32_t SiteLinkCount() const { return static_cast<int32_t>(siteLinks.size()); }
    size_t ScheduledQuestCount() const { return questsToInvoke.size(); }

    // --- faction listeners ---
    bool HasFactionListener(int32_t factionID) const { return factionListeners.count(factionID) > 0; }
    // The first listener of a faction stays.
    void AddFactionListener(int32_t factionID, IQuestAction* owner);
    void RemoveFactionListener(int32_t factionID) { factionListeners.erase(factionID); }

    // --- quest people (QuestMachineNpcs.cpp) ---
    const std::optional<StaticNPC::NPCData>& LastNPCClicked() const { return lastNPCClicked; }
    // Stores the NPC the player clicked last and marks every quest person
    // standing for it clicked; none forgets it.
    void SetLastNPCClicked(std::optional<StaticNPC::NPCData> npc);
    // Some unfinished quest has the last clicked NPC as a questor; that
    // quest then takes the macro context given.
    bool IsLastNPCClickedAnActiveQuestor(IMacroContextProvider* mcp = nullptr);
    // The questor of the faction, of the last quest that has one; nullptr for none.
    Person* ActiveQuestor(int32_t factionID) const;
    Person* ActiveQuestor(const StaticNPC::NPCData& npc) const;
    // Every person of the faction in an unfinished quest.
    std::vector<Person*> ActiveFactionPersons(int32_t factionID) const;
    // Unmutes every muted quest person; how many were muted.
    int32_t UnmuteQuestNPCs();
    // The same NPC: building key, name seed, hash and map id.
    static bool IsNPCDataEqual(const StaticNPC::NPCData& a, const StaticNPC::NPCData& b);
    // Links the placed NPC to the active questor it is, unless it already
    // carries a quest resource component.
    void AssignQuestResourceBehaviour(StaticNPC& npc) const;

    // --- the log and exceptions ---
    static std::filesystem::path LogPath();
    static void ClearLog();
    // Appends the text and CR LF to the quest log (control characters
    // escaped) and writes it, trimmed, to the engine log.
    static void Log(const std::string& text);
    static void Log(const Quest& quest, const std::string& text);
    static bool IsProtectedQuest(const Quest& quest);
    void StoreQuestException(const Quest& quest, const std::exception_ptr& exception, const std::string& message);
    std::vector<StoredException> GetStoredExceptions() const { return storedExceptions; }
    void SetStoredExceptions(std::vector<StoredException> list) { storedExceptions = std::move(list); }

    // --- localized texts ---
    bool ParseLocalizedQuestText(const std::string& questName);
    std::string GetLocalizedQuestDisplayName(const std::string& questName);
    bool RestoreLocalizedQuestMessages(const std::string& questName) { return ParseLocalizedQuestText(questName); }
    // The localized text of "<quest>.<id>"; none when there is none.
    std::optional<std::string> LocalizedQuestText(const std::string& key) const;

    // --- saves (QuestMachineSave.cpp) ---
    struct QuestMachineData_v1
    {
        std::vector<SiteLink> siteLinks;
        std::vector<Quest::QuestSaveData_v1> quests;
        // Not saved: why a quest's record could not be read (empty when it
        // could), one per quest; such a quest is dropped on restore.
        std::vector<std::string> unreadable;
    };
    QuestMachineData_v1 GetSaveData();
    // Into a cleared machine: the links, then every quest that restores
    // (the others dropped with a warning and a HUD text), then links of
    // quests not present are removed. The next uid lies past every quest's.
    void RestoreSaveData(const QuestMachineData_v1& data);

    // --- site links (QuestMachineSiteLinks.cpp) ---
    // Links the quest's place to its site; throws for a place the quest lacks.
    static void CreateSiteLink(Quest& parentQuest, const Symbol& placeSymbol);
    // True when the quest has a link to the place's site already; throws
    // for a place the quest lacks.
    static bool HasSiteLink(Quest& parentQuest, const Symbol& placeSymbol);
    void AddSiteLink(const SiteLink& siteLink) { siteLinks.push_back(siteLink); }
    // Copies of the links of the site, in order; a building key or dungeon
    // index of 0 matches any.
    std::vector<SiteLink> GetSiteLinks(SiteTypes siteType, int32_t mapId, int32_t buildingKey = 0,
                                       int32_t magicNumberIndex = 0) const;
    const std::vector<SiteLink>& AllSiteLinks() const { return siteLinks; }
    void RemoveAllQuestSiteLinks(uint64_t questUID);
    // Takes the resource off the selected markers of the places its quest linked.
    void CullResourceTarget(const QuestResource& resource);
    // The sites of every place of every unfinished quest.
    std::vector<SiteDetails> GetAllActiveQuestSites() const;
    // The selected marker of the first link of the building or dungeon the
    // player is in, and the building's origin; false outdoors or without one.
    bool GetCurrentLocationQuestMarker(QuestMarker& marker, Vector3& buildingOrigin) const;
    // The player's faction data knows the faction as an individual.
    static bool IsIndividualNPC(int32_t factionID);
    // A link's place holds the faction's individual, away from home.
    bool IsIndividualQuestNPCAtSiteLink(int32_t factionID) const;
    // A placed NPC that is an individual: hidden (false) while a quest has
    // it elsewhere, else given a quest resource component, linked to the
    // first person of that faction in an unfinished quest.
    bool SetupIndividualStaticNPC(SceneObject& object, int32_t factionID);

    // --- prompts (QuestMachinePrompt.cpp) ---
    // A quest as a box that outlives its action knows it: a load or a new
    // game in between (ClearState) makes the handle stale.
    struct QuestHandle
    {
        uint64_t questUID = 0;
        uint64_t stateGeneration = 0;
    };
    QuestHandle HandleOf(const Quest& quest) const;
    // The quest of the handle while it still runs in the same state; else nullptr.
    static Quest* StillRunning(const QuestHandle& handle);
    // A Yes/No box of the quest's message (no close by clicking anywhere, no
    // cancel, clear panel), not shown; nullptr for a message the quest lacks.
    std::shared_ptr<KorvanmereMessageBox> CreateMessagePrompt(Quest& quest, int32_t id);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(std::unique_ptr<Quest> quest);
    // Logs the exception of a quest's update and isolates the quest.
    void HandleUpdateException(Quest& quest, const std::exception_ptr& exception, const std::string& message);
    static bool CanTickThisFrame();

    std::unique_ptr<Table> tables[9];
    std::vector<std::shared_ptr<IQuestAction>> actionTemplates;
    std::vector<std::unique_ptr<Quest>> quests;
    std::optional<StaticNPC::NPCData> lastNPCClicked;
    std::unordered_map<uint64_t, Quest*> questByUID;
    std::vector<SiteLink> siteLinks;
    std::vector<Quest*> questsToTombstone;
    std::vector<Quest*> questsToRemove;
    std::vector<std::unique_ptr<Quest>> questsToInvoke;
    std::vector<StoredException> storedExceptions;
    bool waitingForStartup = true;
    float startupTimer = 0.0f;
    float updateTimer = 0.0f;
    // Set while the quests update, when retiring waits for its step.
    bool updatingQuests = false;
    bool started = false;
    std::map<int32_t, IQuestAction*> factionListeners;
    std::map<std::string, std::string> localizedQuestNames;
    std::map<std::string, std::string> localizedQuestTexts;
    struct ResourceType
    {
        std::string keyword;
        std::string typeName;
        ResourceFactory factory;
    };
    std::vector<ResourceType> resourceTypes;
    std::vector<std::string> resourceKindsLogged;
    std::mt19937 internalSeed;
    // Counts ClearState calls (prompts' handles).
    uint64_t stateGeneration = 0;
};

} // namespace km
