#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "magic/SpellReference.h"
#include "quests/resources/PlacedQuestResource.h"
#include "rules/items/ItemData_v1.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class ItemCollection;
class KorvanmereCoreItem;

// A kind and number of enemies a quest places or spawns ("Foe _sym_ is
// [count] name"), with what its conditions watch (injured, killed,
// restrained) and the spells and items queued for its enemies. Main thread only.
class Foe : public PlacedQuestResource
{
public:
    static constexpr int32_t maxSpawnCount = 8;
    static constexpr const char* className = "Foe";

    struct SaveData_v2
    {
        int32_t spawnCount = 0;
        int32_t foeId = 0;
        Genders humanoidGender = Genders::Male;
        bool injuredTrigger = false;
        bool restrained = false;
        int32_t killCount = 0;
        std::string displayName;
        std::string typeName;
        std::optional<std::vector<SpellReference>> spellQueue;
        std::optional<std::vector<ItemData_v1>> itemQueue;
    };
    // Older saves: the enemy kind as `foeType`.
    struct SaveData_v1
    {
        int32_t spawnCount = 0;
        MobileTypes foeType = MobileTypes::Rat;
        Genders humanoidGender = Genders::Male;
        bool injuredTrigger = false;
        bool restrained = false;
        int32_t killCount = 0;
        std::string displayName;
        std::string typeName;
        std::optional<std::vector<SpellReference>> spellQueue;
        std::optional<std::vector<ItemData_v1>> itemQueue;
    };

    explicit Foe(Quest* quest);
    // Throws for a name the foes table does not hold.
    Foe(Quest* quest, const std::string& line);
    ~Foe() override;

    int32_t SpawnCount() const override { return spawnCount; }
    MobileTypes FoeType() const override { return foeType; }
    bool InjuredTrigger() const { return injuredTrigger; }
    bool DeathTrigger() const { return deathTrigger; }
    bool IsRestrained() const { return restrained; }
    int32_t KillCount() const override { return killCount; }
    const std::string& DisplayName() const override { return displayName; }
    const std::string& FoeTypeName() const { return typeName; }
    // None until the first spell is queued.
    const std::optional<std::vector<SpellReference>>& SpellQueue() const { return spellQueue; }

    void SetInjured() { injuredTrigger = true; }
    void RearmInjured() override { injuredTrigger = false; }
    void Kill() { deathTrigger = true; }
    void SetRestrained() { restrained = true; }
    void ClearRestrained() { restrained = false; }
    void IncrementKills(int32_t amount = 1) { killCount += amount; }
    void QueueSpell(const SpellReference& spell);
    // Adds at the back of the queue, stacking as a collection does.
    void QueueItem(std::shared_ptr<KorvanmereCoreItem> item);
    int32_t ItemQueueCount() const;
    // Copies of every queued item; none for no queue or an empty one.
    std::optional<std::vector<std::shared_ptr<KorvanmereCoreItem>>> GetClonedItemQueue() const;

    Genders Gender() const override;
    void SetResource(const std::string& line) override;
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;
    std::any GetSaveData() override;
    // Takes a version-2 record or an older version-1 one.
    void RestoreSaveData(const std::any& dataIn) override;
    std::string TypeName() const override { return className; }
    Kinds Kind() const override { return Kinds::Foe; }
    PlacedKinds PlacedKind() const override { return PlacedKinds::Foe; }

    static SaveData_v2 Upgrade(const SaveData_v1& old);

private:
    void MakeNames();

    int32_t spawnCount = 1;
    MobileTypes foeType = MobileTypes::Rat;
    Genders humanoidGender = Genders::Male;
    bool injuredTrigger = false;
    bool deathTrigger = false;
    bool restrained = false;
    int32_t killCount = 0;
    std::string displayName;
    std::string typeName;
    std::optional<std::vector<SpellReference>> spellQueue;
    std::unique_ptr<ItemCollection> itemQueue;
};

} // namespace km
