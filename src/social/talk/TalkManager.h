#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/saves/RumorFile.h"
#include "classic_data/text/TextFile.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/OrderedTable.h"
#include "social/talk/RumorMillEntry.h"
#include "social/talk/RumorType.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkQuestRecords.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {

class MobilePersonNPC;
class KorvanmereTalkWindow;

// The conversation engine of the game scene (on its "TalkManager" object).
// The player's activation hands it the person clicked in Talk mode; it
// records the partner, rolls the partner's reaction, picks the greeting,
// pushes the talk window and answers the window's questions from the four
// topic lists it builds. It is the macro context of every talk text.
// Main thread only.
class TalkManager : public Component, public IMacroContextProvider
{
public:
    enum class NPCType : int32_t { Static, Mobile, Unset };
    // Flags.
    enum class NPCBehaviors : uint8_t { Default = 0, KnowEverything = 1, AlwaysFriendly = 2 };
    enum class QuestionType : int32_t
    {
        NoQuestion,
        News,
        WhereAmI,
        OrganizationInfo,
        Work,
        LocalBuilding,
        Regional,
        Person,
        Thing,
        QuestLocation,
        QuestPerson,
        QuestItem,
    };
    enum class NPCKnowledgeAboutItem : int32_t { NotSet, DoesNotKnowAboutItem, KnowsAboutItem };
    enum class KeySubjectType : int32_t { Unset, Building, Person, Thing, Work, QuestTopic, Organization };
    enum class ListItemType : int32_t { Item = 0, ItemGroup = 1, NavigationBack = 2 };
    // The talk window's tones (same values as its TalkTone).
    enum class Tone : int32_t { Polite = 0, Normal = 1, Blunt = 2 };
    using RumorType = km::RumorType;
    using RumorMillEntry = km::RumorMillEntry;
    // A quest message as the talk sees it: its text variants as tokens.
    using TokenVariants = std::vector<std::vector<TextFile::Token>>;

    struct ListItem;
    using ListItemPtr = std::shared_ptr<ListItem>;
    using ItemList = std::vector<ListItemPtr>;
    using ItemListPtr = std::shared_ptr<ItemList>;

    // One entry of the talk window's topic lists.
    struct ListItem
    {
        ListItemType type = ListItemType::Item;
        // None: the window shows the key instead.
        std::optional<std::string> caption = std::string("undefined");
        std::string key;
        int32_t factionID = -1;
        QuestionType questionType = QuestionType::NoQuestion;
        NPCKnowledgeAboutItem npcKnowledgeAboutItem = NPCKnowledgeAboutItem::NotSet;
        int32_t buildingKey = -1;
        bool npcInSameBuildingAsTopic = false;
        uint64_t questID = 0;
        int32_t index = -1;
        ItemListPtr listChildItems;
        // Held weakly: the parent list holds the group that holds this item.
        std::weak_ptr<ItemList> listParentItems;
    };

    // One building of the current town, its position in the town map's
    // layout space (the town's centre at 0, 0).
    struct BuildingInfo
    {
        std::string name;
        KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::None;
        int32_t buildingKey = 0;
        float x = 0;
        float y = 0;
    };

    // --- quest information (TalkManagerQuestInfo.cpp) ---
    enum class QuestInfoResourceType : int32_t { NotSet = 0, Location = 1, Person = 2, Thing = 3 };
    // What the player was told of a quest place; it only moves upward.
    enum class QuestResourceHintType : int32_t { None = 0, ReceivedDirectionalHints = 1, LocationWasMarkedOnMap = 2 };
    using TokenArray = std::vector<TextFile::Token>;
    using Answers = std::optional<std::vector<TokenArray>>;

    // What people may say about one resource of a quest.
    struct QuestResourceInfo
    {
        QuestInfoResourceType resourceType = QuestInfoResourceType::NotSet;
        Answers anyInfoAnswers;
        Answers rumorsAnswers;
        bool availableForDialog = true;
        bool hasEntryInTellMeAbout = false;
        bool hasEntryInWhereIs = false;
        QuestResourceHintType questPlaceResourceHintTypeReceived = QuestResourceHintType::None;
        std::vector<std::string> dialogLinkedLocations;
        std::vector<std::string> dialogLinkedPersons;
        std::vector<std::string> dialogLinkedThings;
        // The live resource; after a load only its symbol until relinked.
        std::shared_ptr<ITalkQuestResource> questResource;
    };

    // The quest information of one quest, by resource (symbol) name in the
    // order the resources were added.
    struct QuestResources
    {
        OrderedTable<std::string, QuestResourceInfo> resourceInfo;
    };

    using QuestInfoDictionary = OrderedTable<uint64_t, QuestResources>;

    // One townsperson of the work pool.
    struct NpcWorkEntry
    {
        StaticNPC::NPCData npc;
        FactionFile::SocialGroups socialGroup = FactionFile::SocialGroups::Commoners;
        std::string buildingName;
    };

    using WorkPool = OrderedTable<int32_t, NpcWorkEntry>;

    // The conversation state saved with the game ("ConversationData.txt").
    // A member that is none was absent from the file.
    struct SaveDataConversation
    {
        std::optional<QuestInfoDictionary> dictQuestInfo;
        std::optional<std::vector<RumorMillEntry>> listRumorMill;
        std::optional<OrderedTable<uint64_t, TokenArray>> dictQuestorPostQuestMessage;
        std::optional<WorkPool> npcsWithWork;
        std::optional<std::map<int32_t, bool>> castleNPCsSpokenTo = std::map<int32_t, bool>{};

        // The pretty JSON text, members by name in this order.
        std::string ToJsonText() const;
        // Throws JsonError when the text is no conversation record.
        static SaveDataConversation FromJsonText(const std::string& text);
    };

    // The partner of the conversation.
    struct NPCData
    {
        Races race = Races::None;
        FactionFile::SocialGroups socialGroup = FactionFile::SocialGroups::Commoners;
        FactionFile::GuildGroups guildGroup = FactionFile::GuildGroups::None;
        FactionFile::FactionData factionData;
        std::string npcFactionName, pcFactionName, allyFactionName, enemyFactionName;
        int32_t numAnswersGivenTellMeAboutOrRumors = 0;
        bool isSpyMaster = false;
    };

    // What one macro expansion is about.
    struct TalkManagerContext
    {
        ListItemPtr currentQuestionListItem;
        Races npcRace = Races::None;
        Genders potentialQuestorGender = Genders::Male;
    };

    // Answers the talk texts' macros.
    class TalkManagerDataSource : public MacroDataSource
    {
    public:
        TalkManagerDataSource(TalkManager& manager, TalkManagerContext context)
            : manager(manager), parent(std::move(context))
        {
        }
        std::optional<std::string> Name() override;
        std::optional<std::string> Pronoun() override;
        std::optional<std::string> Pronoun2() override;
        std::optional<std::string> Pronoun3() override;
        std::optional<std::string> Pronoun4() override;
        std::optional<std::string> Oath() override;
        std::optional<std::string> Direction() override;
        std::optional<std::string> DialogHint() override;
        std::optional<std::string> DialogHint2() override;
        std::optional<std::string> PotentialQuestorName() override;
        std::optional<std::string> PotentialQuestorLocation() override;
        std::optional<std::string> FemaleName() override;
        std::optional<std::string> MaleName() override;

    private:
        std::optional<std::string> Hint(bool second);

        TalkManager& manager;
        TalkManagerContext parent;
    };

    // --- tables ---
    static constexpr int32_t minNeutralReaction = 0;
    static constexpr int32_t minLikeReaction = 10;
    static constexpr int32_t minVeryLikeReaction = 30;
    static constexpr int32_t maxNumAnswersNpcGivesTellMeAboutOrRumors = 1;
    static constexpr std::array<int16_t, 5> etiquetteReactionMods = {-10, 5, 10, 15, -15};
    static constexpr std::array<int16_t, 5> streetwiseReactionMods = {10, 5, -10, -15, 15};
    static constexpr std::array<int16_t, 8> questionTypeReactionMods = {5, 0, 0, 0, 5, 0, 0, 0};
    static constexpr std::array<std::array<int16_t, 5>, 8> knowledgeModifiers = {{
        {5, 7, 0, 0, 4},
        {1, 2, -2, 3, 7},
        {-3, 0, 7, 2, 4},
        {4, 3, -2, -4, -3},
        {0, 3, 5, 2, 0},
        {-4, -3, -6, -3, 4},
        {-7, -5, 7, 0, 1},
        {-1, 1, 6, 4, 2},
    }};
    // Well known, ordinary, refusal by greeting index 0-8.
    static constexpr std::array<std::array<int32_t, 3>, 9> greetings = {{
        {8550, 8551, 8552},
        {8553, 8554, 8555},
        {8556, 8557, 8558},
        {8559, 8560, 8561},
        {8562, 8562, 8563},
        {8564, 8564, 8565},
        {8566, 8566, 8567},
        {8568, 8568, 8569},
        {8570, 8570, 8571},
    }};
    // Index reaction class + 3 x social group, + 15 when the partner knows.
    static constexpr std::array<int32_t, 30> answersToDirections = {
        7251, 7266, 7281, 7250, 7265, 7280, 7252, 7267, 7282, 7253, 7268, 7283, 7304, 7269, 7284,
        7256, 7271, 7286, 7255, 7270, 7285, 7257, 7272, 7287, 7258, 7273, 7288, 7259, 7274, 7289};
    static constexpr std::array<int32_t, 30> answersToNonDirections = {
        7251, 7266, 7281, 7250, 7265, 7280, 7252, 7267, 7282, 7253, 7268, 7283, 7304, 7269, 7284,
        7261, 7276, 7291, 7260, 7275, 7290, 7262, 7277, 7292, 7263, 7278, 7293, 7264, 7279, 7294};
    // The 34 organizations of the tell-me-about list.
    static constexpr std::array<int32_t, 34> infoFactionIDs = {
        42, 40, 108, 129, 306, 353, 41, 67, 82, 84, 88, 92, 94, 106, 36, 83, 85,
        89, 93, 95, 99, 107, 37, 368, 408, 409, 410, 411, 413, 414, 415, 416, 417, 98};

    // A row of the regional table: a faction (rows 0-19) or a building type
    // (rows 20-29) looked for in the town, the only region the row is
    // offered in (-1 any), and the location-key code.
    struct RegionalRow
    {
        int32_t faction;
        KMLocation::BuildingTypes buildingType;
        int32_t region;
        uint8_t code;
    };
    static const std::array<RegionalRow, 30>& RegionalTable();

    TalkManager();
    ~TalkManager() override;

    // The single talk manager; looked for and, failing that, made on a new
    // "TalkManager" object.
    static TalkManager* Instance();
    static bool HasInstance();

    // --- the conversation's partner (TalkManagerPartner.cpp) ---
    void TalkToStaticNPC(StaticNPC& targetNPC, bool menu = false, bool isSpyMaster = false);
    void TalkToMobileNPC(MobilePersonNPC& targetNPC);
    int32_t GetReactionToPlayer(const FactionFile::FactionData& faction) const;
    int32_t GetReactionToPlayer_0_1_2(QuestionType questionType, FactionFile::SocialGroups socialGroup);
    NPCKnowledgeAboutItem GetNPCKnowledgeAboutItem(ListItem& item);
    bool CheckNPCcanKnowAboutTellMeAboutTopic(const ListItem& item) const;
    bool CheckNPCisInSameBuildingAsTopic(ListItem& item);
    void ResetNPCKnowledge();
    bool GetStaticNPCFactionData(int32_t factionId, KMLocation::BuildingTypes buildingType,
                                 FactionFile::FactionData& factionData);
    bool IsNpcOfferingQuest(int32_t nameSeed);
    bool IsCastleNpcOfferingQuest(int32_t nameSeed);
    void GetPortraitIndexFromStaticNPCBillboard(int32_t& archive, int32_t& record);
    void TalkToNpc();
    static int32_t GetClassicQuestionIndex(QuestionType type);
    // The People (type 15) or Court (14) faction of the current region: the
    // lowest id when the region has two (logged once per region), a zeroed
    // record with none.
    FactionFile::FactionData RegionFactionOfType(int32_t type);

    // --- greetings, questions and answers (TalkManagerAnswers.cpp) ---
    MacroDataSource* GetMacroDataSource() override;
    static std::string TokensToString(const std::vector<TextFile::Token>& tokens, bool addSpaceAtTokenEnd = true);
    // The tokens' texts joined with single spaces.
    static std::string JoinTokensWithSpaces(const std::vector<TextFile::Token>& tokens);
    std::string ExpandRandomTextRecord(int32_t recordIndex);
    std::string GetNPCQuestGreeting();
    int32_t GetNPCGreetingRecord();
    int32_t GetGreetingIndex(int32_t& reputation, const FactionFile::FactionData& npcGroupFaction);
    std::string GetPCGreetingText(Tone tone);
    std::string GetPCFollowUpText(Tone tone);
    std::string GetPCGreetingOrFollowUpText();
    std::string GetWorkString();
    std::string GetQuestionText(const ListItemPtr& listItem, Tone tone);
    std::string GetAnswerText(const ListItemPtr& listItem);
    std::string GetAnswerWhereAmI();
    std::string GetOrganizationInfo(const ListItem& item);
    std::string GetAnswerWhereIs(ListItem& item);
    std::string GetAnswerTellMeAboutTopic(ListItem& item);
    std::string GetAnswerWhereIsRegionalBuilding(const ListItem& item);
    bool GetRegionalLocationCityName(const ListItem& item);
    static int32_t CheckLocationKeyForRegionalBuilding(uint32_t key, uint8_t code, int16_t faction);
    std::string GetFactionName() const;
    std::string GetHonoric() const;
    std::string GetOldLeaderFateString(int32_t index) const;

    // --- directions, hints and map marking (TalkManagerDirections.cpp) ---
    static constexpr float ChanceToRevealLocationOnMap = 0.35f;
    // The compass word key of a direction (y north); "resolvingError" for none.
    static std::string DirectionVector2DirectionHintString(float x, float y);
    // Inside: the building the player is in; otherwise the town's first
    // palace; an empty record (key 0 at 0, 0) without one.
    BuildingInfo GetBuildingInfoCurrentBuildingOrPalace();
    // The localized compass word from the player to the building, or "thisPlace".
    std::string GetBuildingCompassDirection(int32_t buildingKey);
    // From the player's map pixel to the place's town; "resolvingError" when
    // the region has no such town.
    std::string GetLocationCompassDirection(const TalkSiteDetails& questPlace);
    std::string GetKeySubjectLocationCompassDirection();
    std::string GetKeySubjectBuildingDirection();
    std::string GetKeySubjectBuildingOnMap();
    std::string GetKeySubjectBuildingHint();
    std::string GetKeySubjectPersonHint();
    std::string GetDialogHint(const ListItem& item);
    std::string GetDialogHint2(const ListItem& item);
    std::string GetAnswerFromTokensArray(uint64_t questID, const std::vector<TokenArray>& answers);
    void MarkKeySubjectLocationOnMap();
    // The player's scene position reduced into the town map's layout space
    // of the current terrain tile (floored, so negative coordinates of the
    // floating origin land where their positive twins do).
    static void ReducePlayerPosition(float x, float z, float& px, float& py);

    // --- quest topics and quest information (TalkManagerQuestInfo.cpp) ---
    static QuestInfoResourceType GetQuestInfoResourceType(const ITalkQuestResource* resource);
    void AddQuestTopicWithInfoAndRumors(ITalkQuest& quest);
    void AddQuestTopicWithInfoAndRumors(uint64_t questID, std::shared_ptr<ITalkQuestResource> questResource,
                                        const std::string& resourceName, QuestInfoResourceType resourceType,
                                        Answers anyInfoAnswers, Answers rumorsAnswers);
    void AddDialogForQuestInfoResource(uint64_t questID, const std::string& resourceName,
                                       QuestInfoResourceType resourceType, bool instantRebuildTopicLists = true);
    void DialogLinkForQuestInfoResource(uint64_t questID, const std::string& resourceName,
                                        QuestInfoResourceType resourceType, const std::string& linkedResourceName = {},
                                        QuestInfoResourceType linkedResourceType = QuestInfoResourceType::NotSet);
    void RemoveQuestInfoTopicsForSpecificQuest(uint64_t questID);
    bool IsBuildingQuestResource(int32_t mapID, int32_t buildingKey, std::string& overrideBuildingName,
                                 bool& pcLearnedAboutExistence, bool& receivedDirectionalHints,
                                 bool& locationWasMarkedOnMapByNPC);
    // Throws std::invalid_argument for no message.
    void AddQuestorPostQuestMessage(uint64_t questID, const ITalkMessage* message);
    void RemoveQuestorPostQuestMessage(uint64_t questID);
    // Throws std::runtime_error naming what is missing.
    void GetPersonResource(uint64_t questID, const std::string& resourceName, std::shared_ptr<ITalkPerson>& person);
    int32_t GetPersonBuildingKey(const ITalkPerson* person);
    TalkSiteDetails GetPersonSiteDetails(const ITalkPerson* person);
    const QuestInfoDictionary& DictQuestInfo() const { return dictQuestInfo; }
    const OrderedTable<uint64_t, TokenArray>& DictQuestorPostQuestMessage() const
    {
        return dictQuestorPostQuestMessage;
    }
    // The info of a quest's resource; nullptr when either is unknown.
    QuestResourceInfo* FindQuestResourceInfo(uint64_t questID, const std::string& resourceName);

    // --- the work pool (TalkManagerWorkPool.cpp) ---
    bool WorkAvailable() const { return !npcsWithWork.empty(); }
    void SetRandomQuestor();
    std::string GetQuestorName();
    Genders GetQuestorGender();
    std::string GetQuestorLocation();
    void RemoveNpcQuestor(int32_t nameSeed);
    const WorkPool& NpcsWithWork() const { return npcsWithWork; }
    int32_t SelectedNpcWorkKey() const { return selectedNpcWorkKey; }
    int32_t ExteriorUsedForQuestors() const { return exteriorUsedForQuestors; }
    const std::map<int32_t, bool>& CastleNPCsSpokenTo() const { return castleNPCsSpokenTo; }

    // --- the conversation save (TalkManagerSave.cpp) ---
    SaveDataConversation GetConversationSaveData() const;
    // None: the save has no "ConversationData.txt".
    void RestoreConversationData(std::optional<SaveDataConversation> data);
    // Drops, last to first, the quest rumours whose quest is gone (a log
    // line each); common rumours always stay.
    static void RemoveOrphanedRumors(std::vector<RumorMillEntry>& rumors);

    // --- the rumour mill (TalkManagerRumors.cpp) ---
    // Text records that may appear on a bulletin board.
    static constexpr std::array<int32_t, 7> allowedBulletinTextIds = {1475, 1476, 1477, 1478, 1479, 1482, 1483};
    // A new common rumour is told for 29 days and 23 hours (classic minutes).
    static constexpr uint64_t CommonRumorLifetime = 43140;
    // The list exists from construction; kept for callers that make sure of it.
    void SetupRumorMill() {}
    // Appends a quest rumour holding every variant of the message,
    // unexpanded. Throws std::runtime_error for a missing message.
    void AddQuestRumorToRumorMill(uint64_t questID, const TokenVariants* message);
    // Appends a quest rumour of the variants; nothing when there are none.
    void AddQuestRumorToRumorMill(uint64_t questID, const TokenVariants& listTokens);
    // The quest's first progress rumour takes the message's variants, or a
    // new one is appended. Throws std::runtime_error for a missing message.
    void AddOrReplaceQuestProgressRumor(uint64_t questID, const TokenVariants* message);
    void RemoveQuestRumorsFromRumorMill(uint64_t questID);
    void RemoveQuestProgressRumorsFromRumorMill(uint64_t questID);
    // Appends a common rumour: a random variant of the text record, told for
    // CommonRumorLifetime from now. Nothing (a warning) when the record is
    // missing.
    void AddNonQuestRumor(int32_t faction1, int32_t faction2, int32_t regionID, int32_t type, int32_t textId);
    // Removes the entries whose time limit has passed, and those without one.
    void RefreshRumorMill();
    // Appends a classic save's rumour as a common rumour; skips notices
    // (flags 1), flags 4 and rumours of a person.
    void ImportClassicRumor(const RumorFile::KorvanmereRumor& rumor);
    // The entries that may be told now, in list order: on a bulletin board
    // (readingSign) or in a conversation.
    std::vector<const RumorMillEntry*> GetValidRumors(bool readingSign);
    // One of the valid entries, by weight (a quest rumour weighs the
    // QuestRumorWeight setting, a common one 1); nullptr for none.
    virtual const RumorMillEntry* WeightedRandomRumor(const std::vector<const RumorMillEntry*>& valid);
    // The weighted choice with the draw given: draw(n) is a number in 0 .. n - 1.
    static const RumorMillEntry* WeightedChoice(const std::vector<const RumorMillEntry*>& valid,
                                                int32_t questRumorWeight,
                                                const std::function<int32_t(int32_t)>& draw);
    // The news answer of the conversation (record 1457 when the partner has
    // none left to tell).
    std::string GetNewsOrRumors();
    // The first notice for a bulletin board, expanded; none without one.
    std::optional<std::vector<TextFile::Token>> GetNewsOrRumorsForBulletinBoard();
    static int32_t GetFlagsForNewRumor(int32_t type);
    // The live list (saved with the conversation data), and its replacement on load.
    const std::vector<RumorMillEntry>& RumorMill() const { return listRumorMill; }
    void SetRumorMill(std::vector<RumorMillEntry> list) { listRumorMill = std::move(list); }

    // --- topic lists (TalkManagerTopics.cpp) ---
    void StartNewConversation();
    void AssembleTopicLists(bool isInstantRebuild = false);
    void ForceTopicListsUpdate();
    void GetBuildingList();
    KMLocation::BuildingTypes GetBuildingTypeForBuildingKey(int32_t buildingKey);
    std::string GetBuildingNameForBuildingKey(int32_t buildingKey);
    static std::string BuildingTypeToGroupString(KMLocation::BuildingTypes type);
    static bool CheckBuildingTypeInSkipList(KMLocation::BuildingTypes type);
    void AddRegionalItems(ItemList& group);

    // --- state ---
    NPCType CurrentNPCType() const { return currentNPCType; }
    StaticNPC* GetStaticNPC() const { return lastTargetStaticNPC.Get(); }
    MobilePersonNPC* MobileNPC() const { return lastTargetMobileNPC.Get(); }
    const std::string& NameNPC() const { return nameNPC; }
    const std::string& GreetingNameNPC() const { return greetingNameNPC; }
    const std::string& NPCGreetingText() const { return npcGreetingText; }
    const ListItemPtr& CurrentQuestionListItem() const { return currentQuestionListItem; }
    const std::string& CurrentKeySubject() const { return currentKeySubject; }
    KeySubjectType CurrentKeySubjectType() const { return currentKeySubjectType; }
    bool MarkLocationOnMap() const { return markLocationOnMap; }
    const ItemListPtr& ListTopicTellMeAbout() const { return listTopicTellMeAbout; }
    const ItemListPtr& ListTopicLocation() const { return listTopicLocation; }
    const ItemListPtr& ListTopicPerson() const { return listTopicPerson; }
    const ItemListPtr& ListTopicThings() const { return listTopicThing; }
    bool HasNPCsWithWork() const { return !npcsWithWork.empty(); }
    const std::vector<BuildingInfo>& ListBuildings() const { return listBuildings; }
    const std::optional<NPCData>& PartnerData() const { return npcData; }
    int32_t ReactionToPlayer() const { return reactionToPlayer; }
    int32_t ReactionClass() const { return reactionToPlayer_0_1_2; }
    bool SameTalkTargetAsBefore() const { return sameTalkTargetAsBefore; }
    bool AlreadyRejectedOnce() const { return alreadyRejectedOnce; }
    const std::array<int32_t, 3>& ToneReactionForTalkSession() const { return toneReactionForTalkSession; }
    int32_t LastToneIndex() const { return lastToneIndex; }
    int32_t NumQuestionsAsked() const { return numQuestionsAsked; }
    Tone CurrentTalkTone() const { return currentTalkTone; }
    const std::string& LocationOfRegionalBuilding() const { return locationOfRegionalBuilding; }
    bool RebuildTopicLists() const { return rebuildTopicLists; }
    // The text record of the last where-is or tell-me-about answer; -1 for none.
    int32_t LastAnswerRecord() const { return lastAnswerRecord; }
    // The townsperson becomes the partner speaking for the faction, without
    // the greeting and the window (tools and tests).
    void SetPartner(MobilePersonNPC& person, const FactionFile::FactionData& faction);
    void SetReactionToPlayer(int32_t value) { reactionToPlayer = value; }
    // The town's building list as given (tools and tests).
    void SetBuildingList(std::vector<BuildingInfo> buildings)
    {
        listBuildings = std::move(buildings);
        hasBuildingList = true;
    }
    // The topic asked about as if the player had asked it (tools and tests).
    void SetCurrentTopic(const ListItemPtr& item, int32_t buildingKey)
    {
        currentQuestionListItem = item;
        currentKeySubjectBuildingKey = buildingKey;
    }

    // --- the console's switches (TalkManagerConsole.cpp) ---
    uint8_t BehaviorOverride() const { return consoleCommand_NPCBehaviorOverride; }
    void SetBehaviorOverride(uint8_t value) { consoleCommand_NPCBehaviorOverride = value; }
    bool NPCsKnowEverything() const { return (consoleCommand_NPCBehaviorOverride & 1) != 0; }
    bool NPCsAlwaysFriendly() const { return (consoleCommand_NPCBehaviorOverride & 2) != 0; }
    static void RegisterConsoleCommands();
    static std::string BehaviorNames(uint8_t value);

    // The talk window the manager fills (the UI root's persistent one).
    static std::shared_ptr<KorvanmereTalkWindow> TalkWindow();
    // A window of our own while the UI root has made no persistent one.
    static std::shared_ptr<KorvanmereTalkWindow>& OwnWindow();
    // The TextServices view of the conversation for the talk macros.
    struct TalkStateView;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class TalkManagerDataSource;

    void SetTargetNPC(StaticNPC& targetNPC, const FactionFile::FactionData& faction, bool& sameTalkTargetAsBefore);
    void SetTargetNPC(MobilePersonNPC& targetNPC, const FactionFile::FactionData& faction,
                      bool& sameTalkTargetAsBefore);
    void MakeNPCData(const FactionFile::FactionData& faction, bool townsperson, Races race);
    // The hash code of the partner object that seeds the classic generator.
    std::optional<int32_t> PartnerHash() const;
    bool IsPlayerInsideBuilding() const;
    int32_t CurrentBuildingKey() const;
    std::string InternalText(const std::string& key) const;
    void AssembleTopiclistTellMeAbout();
    void AssembleTopicListLocation();
    void AssembleTopicListPerson();
    void AssembleTopicListThing();
    void OnLocationChanged();
    // A common rumour's variant expanded with its factions and region.
    std::vector<TextFile::Token> ExpandCommonRumor(const RumorMillEntry& entry);
    bool FactionHidesRumor(int32_t factionId) const;
    // Draws the work pool from the town's interiors while the building list
    // is rebuilt for a new location.
    void PopulateWorkPool();
    void UndiscoverQuestResidence(uint64_t questID, const std::string& symbolName);
    bool IsPartnerQuestPerson(const ITalkPerson& person) const;
    const NpcWorkEntry* SelectedQuestor() const;
    void AddQuestTopicsToTellMeAbout();
    void AddQuestResidences(const std::function<ListItemPtr()>& general);

    static TalkManager* instance;

    Handle<StaticNPC> targetStaticNPC, lastTargetStaticNPC;
    Handle<MobilePersonNPC> lastTargetMobileNPC;
    std::optional<NPCData> npcData;
    NPCType currentNPCType = NPCType::Unset;
    bool sameTalkTargetAsBefore = false;
    bool alreadyRejectedOnce = false;
    uint8_t consoleCommand_NPCBehaviorOverride = 0;
    std::string nameNPC, greetingNameNPC, npcGreetingText;
    bool rebuildTopicLists = true;
    ListItemPtr currentQuestionListItem;
    std::string currentKeySubject;
    KeySubjectType currentKeySubjectType = KeySubjectType::Unset;
    int32_t currentKeySubjectBuildingKey = -1;
    int32_t reactionToPlayer = 0;
    int32_t reactionToPlayer_0_1_2 = 0;
    std::array<int32_t, 3> toneReactionForTalkSession{};
    int32_t lastToneIndex = -1;
    ItemListPtr listTopicTellMeAbout, listTopicLocation, listTopicPerson, listTopicThing;
    int32_t numQuestionsAsked = 0;
    std::string questionOpeningText;
    bool markLocationOnMap = false;
    Tone currentTalkTone = Tone::Normal;
    std::vector<BuildingInfo> listBuildings;
    bool hasBuildingList = false;
    std::string locationOfRegionalBuilding;
    int32_t lastAnswerRecord = -1;
    std::map<int32_t, bool> castleNPCsSpokenTo;
    QuestInfoDictionary dictQuestInfo;
    OrderedTable<uint64_t, TokenArray> dictQuestorPostQuestMessage;
    WorkPool npcsWithWork;
    // -1: no location drawn yet, so a region's first town (index 0) gets its pool.
    int32_t exteriorUsedForQuestors = -1;
    int32_t selectedNpcWorkKey = -1;
    bool instantRebuildTopicListTellMeAbout = false, instantRebuildTopicListLocation = false,
         instantRebuildTopicListPerson = false, instantRebuildTopicListThing = false;
    std::set<int32_t> regionsWithTwoFactionsLogged;
    std::unique_ptr<TalkManagerDataSource> dataSource;
    std::vector<RumorMillEntry> listRumorMill;
    Connection mapPixelConnection, exteriorConnection, dungeonExteriorConnection, dungeonInteriorConnection,
        newGameConnection, loadConnection;
};

} // namespace km
