#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/world/FactionFile.h"
#include "core/content/NameHelper.h"
#include "quests/resources/PlacedQuestResource.h"
#include "social/talk/StaticNPC.h"

#include <optional>
#include <string>

namespace km {

class Place;

// One person of a quest: a named individual of the faction table, the
// questor the player clicked, or a generated member of a faction or
// career group with a home place of its own. Main thread only.
class Person : public PlacedQuestResource
{
public:
    static constexpr int32_t faceCount = 10;
    static constexpr const char* className = "Person";

    struct SaveData_v1
    {
        Races race = Races::Zizaru;
        NameHelper::BankTypes nameBank = NameHelper::BankTypes::Zizaru;
        Genders npcGender = Genders::Male;
        int32_t faceIndex = 0;
        int32_t nameSeed = -1;
        bool isQuestor = false;
        bool isIndividualNPC = false;
        bool isIndividualAtHome = false;
        std::string displayName;
        std::optional<Symbol> homePlaceSymbol;
        std::optional<Symbol> lastAssignedPlaceSymbol;
        bool assignedToHome = false;
        int32_t factionID = 0;
        std::string factionTableKey;
        StaticNPC::NPCData questorData;
        bool discoveredThroughTalkManager = false;
        bool isMuted = false;
        bool isDestroyed = false;
    };

    explicit Person(Quest* quest);
    // Throws when the line names no one the world can supply.
    Person(Quest* quest, const std::string& line);

    int32_t FactionIndex() const override { return factionData.id; }
    int32_t FaceIndex() const { return faceIndex; }
    int32_t NameSeed() const { return nameSeed; }
    void SetNameSeed(int32_t value) { nameSeed = value; }
    Races Race() const { return race; }
    bool IsQuestor() const override { return isQuestor; }
    void SetQuestor(bool value) { isQuestor = value; }
    bool IsIndividualNPC() const override { return isIndividualNPC; }
    bool IsIndividualAtHome() const { return isIndividualAtHome; }
    const std::string& DisplayName() const override { return displayName; }
    const FactionFile::FactionData& FactionData() const { return factionData; }
    const StaticNPC::NPCData& QuestorData() const { return questorData; }
    bool DiscoveredThroughTalkManager() const { return discoveredThroughTalkManager; }
    void SetDiscoveredThroughTalkManager(bool value) { discoveredThroughTalkManager = value; }
    bool IsMuted() const { return isMuted; }
    void SetMuted(bool value) { isMuted = value; }
    bool IsDestroyed() const { return isDestroyed; }
    void DestroyNPC() { isDestroyed = true; }

    std::string HomeTownName() const;
    std::string HomeRegionName() const;
    std::string HomeBuildingName() const;
    Place* GetHomePlace() const;
    // The last place the person was put at, else the home.
    Place* GetDialogPlace() const;
    void SetAssignedPlaceSymbol(std::optional<Symbol> value) { lastAssignedPlaceSymbol = std::move(value); }
    const std::optional<Symbol>& GetAssignedPlaceSymbol() const { return lastAssignedPlaceSymbol; }
    // Puts a generated person at a marker of its home; false for a questor,
    // an individual or a person without home.
    bool PlaceAtHome();

    // The faction id of a faction table key; -1 (logged) for none.
    static int32_t GetIndividualFactionID(const Quest* quest, const std::string& name);
    // The player's copy of the faction record (empty for id 0); throws for a
    // non-zero id the player's faction table lacks.
    static FactionFile::FactionData GetFactionData(int32_t factionId);

    Genders Gender() const override { return npcGender; }
    // A muted or destroyed person ignores the click (logged).
    void SetPlayerClicked() override;
    void SetResource(const std::string& line) override;
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;
    void Tick(Quest& caller) override;
    std::any GetSaveData() override;
    void RestoreSaveData(const std::any& dataIn) override;
    std::string TypeName() const override { return className; }
    Kinds Kind() const override { return Kinds::Person; }

    // --- as the scene builder places it ---
    PlacedKinds PlacedKind() const override { return PlacedKinds::Person; }
    int32_t QuestorArchive() const override { return questorData.billboardArchiveIndex; }
    int32_t QuestorRecord() const override { return questorData.billboardRecordIndex; }
    int32_t FactionFlat1() const override { return factionData.flat1; }
    int32_t FactionFlat2() const override { return factionData.flat2; }
    int32_t FactionFlags() const override { return factionData.flags; }
    // A placed person's townsperson component, at the marker's position.
    void AddStaticNPC(SceneObject& object, int32_t x, int32_t y, int32_t z) override;

private:
    void SetupIndividual(const std::string& name);
    bool SetupQuestor();
    void SetupCareer(const std::string& group);
    void SetupFactionType(const std::string& typeName);
    void SetupFactionAlliance(const std::string& name);
    int32_t CareerFactionId(const std::string& group) const;
    int32_t FactionTypeFactionId(const std::string& typeName) const;
    void AssignHome(const std::string& scope);
    Place* PlaceOf(const std::optional<Symbol>& placeSymbol) const;

    Races race = Races::Zizaru;
    NameHelper::BankTypes nameBank = NameHelper::BankTypes::Zizaru;
    Genders npcGender = Genders::Male;
    int32_t faceIndex = 0;
    int32_t nameSeed = -1;
    bool isQuestor = false;
    bool isIndividualNPC = false;
    bool isIndividualAtHome = false;
    std::string displayName;
    std::optional<Symbol> homePlaceSymbol;
    std::optional<Symbol> lastAssignedPlaceSymbol;
    bool assignedToHome = false;
    std::string factionTableKey;
    FactionFile::FactionData factionData;
    StaticNPC::NPCData questorData;
    bool discoveredThroughTalkManager = false;
    bool isMuted = false;
    bool isDestroyed = false;
};

} // namespace km
