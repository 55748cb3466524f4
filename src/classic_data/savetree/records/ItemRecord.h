/*
 * Describes the decoded form of an item record and the class that fills it: opening a record of
 * the item type parses its data into the value struct, while other record types keep the struct's
 * defaults.
 */
#pragma once

#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"
#include "classic_data/tables/KorvanmereEnchantment.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

// The 107 bytes of an item record's data (ItemRecord::ItemRecordData).
struct ItemRecordData
{
    // Counts the stored bytes, not the size of this struct: 32 for the name, 35 for the numbers up
    // to `drawOrderOrEffect`, and 40 for the enchantments.
    static constexpr size_t Length = 107;

    std::string name;
    uint16_t group = 0;
    uint16_t index = 0;
    uint32_t value = 0;
    uint16_t unknown = 0;
    uint16_t flags = 0;
    uint16_t currentCondition = 0;
    uint16_t maxCondition = 0;
    uint8_t unknown2 = 0;
    uint8_t typeDependentData = 0;
    uint16_t image1 = 0;
    uint16_t image2 = 0;
    uint16_t material = 0;
    uint8_t color = 0;
    uint32_t weight = 0;
    uint16_t enchantmentPoints = 0;
    uint16_t message = 0;
    uint8_t variants = 0;
    uint8_t drawOrderOrEffect = 0;
    std::array<KorvanmereEnchantment, 10> magic{};

    bool operator==(const ItemRecordData&) const = default;
};

// A carried, stored or dropped item of a classic save.
class ItemRecord : public ParsedSaveTreeRecord<ItemRecordData>
{
public:
    using ItemRecordData = km::ItemRecordData;

    // Bits of ItemRecordData::flags.
    enum class ItemFlags : int32_t
    {
        None = 0,
        IngredientRegular = 1,
        OneHandedWeapon = 4,
        // Combines bit 8 with the ingredient bit 1, so a plain `& IngredientLiquid` is also
        // nonzero for a regular ingredient; compare the masked value with 9 instead.
        IngredientLiquid = 9,
        BluntWeapon = 16,
        Enchanted = 32,
    };

    ItemRecord() = default;
    ItemRecord(ByteCursor& reader, int32_t length);

protected:
    bool Parses() const override;
    ItemRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
