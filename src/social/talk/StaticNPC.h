#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "core/content/NameHelper.h"
#include "engine/scene/Component.h"
#include "player/activation/IActivatedPerson.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

// A placed, non-walking person: the people of dungeon blocks and building
// interiors, the flat people of towns. Its record is also the identity
// quests recognise it by (hash, map id, name seed, building key), so it
// comes out the same every time the same block is laid out. The player's
// activation clicks it as a placed person.
class StaticNPC : public Component, public IActivatedPerson
{
public:
    enum class Context : int32_t { Custom = 0, Dungeon = 1, Building = 2 };

    struct NPCData
    {
        int32_t hash = 0;
        int32_t flags = 0;
        int32_t factionID = 0;
        int32_t nameSeed = 0;
        Genders gender = Genders::Male;
        Races race = Races::None;
        Context context = Context::Custom;
        int32_t mapID = 0;
        int32_t locationID = 0;
        int32_t buildingKey = 0;
        NameHelper::BankTypes nameBank = NameHelper::BankTypes::Zizaru;
        int32_t billboardArchiveIndex = 0;
        int32_t billboardRecordIndex = 0;
    };

    static constexpr int32_t FemaleFlag = 32;
    static constexpr int32_t ChildFactionId = 514;

    StaticNPC();
    std::unique_ptr<Component> Clone() const override { return std::make_unique<StaticNPC>(*this); }

    NPCData Data() const { return npcData; }
    std::string GetDisplayName() const;
    // The name shown for a person's data: an individual's faction name, else its seeded full name.
    static std::string DisplayNameOf(const NPCData& data);
    bool IsChildNPC() const { return IsChildNPCData(npcData); }
    void SetNameBank(NameHelper::BankTypes bank) { npcData.nameBank = bank; }

    // --- layout data, one per source ---
    // A dungeon flat (its flat resource).
    void SetLayoutData(const KMBlock::RdbObject& obj);
    // A person of a building interior.
    void SetLayoutData(const KMBlock::RmbBlockPeopleRecord& obj, int32_t buildingKey);
    // A flat person of a town exterior; the flats table's gender is written
    // back into the record.
    void SetLayoutData(KMBlock::RmbBlockFlatObjectRecord& obj, int32_t mapId, int32_t locationIndex);
    // A given record.
    static void SetLayoutData(NPCData& data, int32_t x, int32_t y, int32_t z, int32_t flags, int32_t factionId,
                              int32_t archive, int32_t record, int64_t position, int32_t mapId,
                              int32_t locationIndex, int32_t buildingKey);
    // A person of a quest or a script: -1 as seed takes the position hash.
    void SetLayoutData(int32_t x, int32_t y, int32_t z, Genders gender, int32_t factionId, int32_t nameSeed);
    void SetLayoutData(int32_t hash, Genders gender, int32_t factionId, int32_t nameSeed);

    // Location id, building key of the interior's first exterior door and
    // the region's name bank.
    void SetRuntimeData();

    static int32_t GetPositionHash(int32_t x, int32_t y, int32_t z);
    static bool IsChildNPCData(const NPCData& data);
    static Races GetRaceFromFaction(int32_t factionId);
    // Bit 5 of the record's flags from the flats table's gender ("2" female).
    static void FixGender(KMBlock::RmbBlockFlatObjectRecord& obj);

    // --- as the player's activation sees it ---
    Kinds ActivationKind() const override { return Kinds::Placed; }
    std::string DisplayName() const override { return GetDisplayName(); }
    bool PickpocketByPlayerAttempted() const override { return pickpocketByPlayerAttempted; }
    void SetPickpocketByPlayerAttempted(bool value) override { pickpocketByPlayerAttempted = value; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetGenderAndRace();

    NPCData npcData;
    bool pickpocketByPlayerAttempted = false;
};

} // namespace km
