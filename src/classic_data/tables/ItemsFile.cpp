/*
 * Loads the item table out of the executable and keeps its records in memory in stored form.
 * Opening checks the file name, loads the file, locates the table by its marker text and reads
 * every record; only then does the object count as open. Lookups convert a stored record to a
 * template on request. Each record remembers its file position, which is how a changed one is
 * later written back over the same bytes.
 */
#include "classic_data/tables/ItemsFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

#include <fmt/format.h>

namespace km {

ItemsFile::ItemsFile(const std::string& korvExePath)
{
    OpenKorvExeFile(korvExePath, FileUsage::UseMemory, true);
}

bool ItemsFile::OpenKorvExeFile(const std::string& korvExePath, FileUsage fileUsage, bool readOnly)
{
    // Cleared before any check, so a failed open leaves no items from an earlier file. A wrong
    // name or a failed load also leaves `lastException` empty; only the table search and the
    // reading set a message.
    items.clear();
    isOpen = false;
    lastException.clear();
    if (!TextCase::EqualsIgnoreCase(TableHelpers::FileNamePart(korvExePath), korvExeFilename))
        return false;
    if (!managedFile.Load(korvExePath, fileUsage, readOnly))
        return false;
    // The search must run first, since it settles the offset at which reading starts.
    if (!FindItemsTable() || !ReadItems())
        return false;
    isOpen = true;
    return true;
}

bool ItemsFile::FindItemsTable()
{
    // Tries the present offset before searching: the default, one set by the caller, or one found
    // by an earlier open. The bound keeps the four marker bytes inside the file.
    if (itemsOffset >= 0 && itemsOffset <= managedFile.Length() - 4 && managedFile.ReadCString(itemsOffset, 4) == rubyString)
        return true;
    // The marker search works on the memory buffer only; a file open on disk
    // finds nothing.
    const int32_t found = managedFile.FindString(rubyString, 0);
    if (found < 0)
    {
        lastException = fmt::format("The item table (marked by \"{0}\") was not found in {1}.", rubyString,
                                    managedFile.FilePath());
        return false;
    }
    // Kept for later opens too. The marker is the start of the first record's name, so the offset
    // needs no adjustment.
    itemsOffset = found;
    return true;
}

bool ItemsFile::ReadItems()
{
    try
    {
        std::unique_ptr<BinaryReader> reader = managedFile.GetReader();
        reader->SetPosition(itemsOffset);
        items.reserve(totalItems);
        for (int32_t i = 0; i < totalItems; ++i)
        {
            KMItem item;
            // Taken before the name is read, so it marks the record's start; with 48-byte records,
            // item 2 lies 96 bytes after `itemsOffset`. `RewriteItem` depends on it.
            item.position = reader->Position();
            // Names have a fixed width and are kept raw here, so rewriting can put back the same
            // bytes; `MakeTemplate` makes the text.
            reader->ReadExact(item.name.data(), item.name.size());
            item.baseWeightUnits = reader->ReadInt32();
            item.hitPoints = reader->ReadUInt16();
            item.capacityOrTarget = reader->ReadInt32();
            item.basePrice = reader->ReadInt32();
            item.enchantmentPoints = reader->ReadInt16();
            item.rarity = reader->ReadByte();
            item.variants = reader->ReadByte();
            item.drawOrderOrEffect = reader->ReadByte();
            item.propertiesBitfield = reader->ReadByte();
            item.worldTextureBitfield = reader->ReadInt16();
            item.playerTextureBitfield = reader->ReadInt16();
            items.push_back(item);
        }
        return true;
    }
    catch (const std::exception& e)
    {
        lastException = e.what();
        // Drops the records read before the error, so callers see a full table or none.
        items.clear();
        isOpen = false;
        return false;
    }
}

KMItem ItemsFile::GetItem(int32_t index) const
{
    if (index < 0 || index >= ItemsCount())
        return KMItem{};
    return items[static_cast<size_t>(index)];
}

ItemTemplate ItemsFile::GetItemDescription(int32_t index) const
{
    if (index < 0 || index >= ItemsCount())
        return ItemTemplate{};
    return MakeTemplate(items[static_cast<size_t>(index)], index);
}

ItemTemplate ItemsFile::MakeTemplate(const KMItem& item, int32_t index)
{
    ItemTemplate t;
    t.index = index;
    t.name = TableHelpers::FixedText(item.name.data(), item.name.size());
    // Weights are stored in quarter units, so 3 becomes 0.75.
    t.baseWeight = static_cast<float>(item.baseWeightUnits) * 0.25f;
    t.hitPoints = item.hitPoints;
    t.capacityOrTarget = item.capacityOrTarget;
    t.basePrice = item.basePrice;
    t.enchantmentPoints = item.enchantmentPoints;
    t.rarity = item.rarity;
    t.variants = item.variants;
    t.drawOrderOrEffect = item.drawOrderOrEffect;
    // The masks match the values of `ItemRecord::ItemFlags`; a liquid ingredient has 0x08 and 0x01
    // set, which makes both booleans true.
    t.isBluntWeapon = (item.propertiesBitfield & 0x10) != 0;
    t.isLiquid = (item.propertiesBitfield & 0x08) != 0;
    t.isOneHanded = (item.propertiesBitfield & 0x04) != 0;
    t.isIngredient = (item.propertiesBitfield & 0x01) != 0;
    // The low seven bits are the record and the bits above them the archive: 27141 is 212 * 128 +
    // 5, giving archive 212, record 5.
    t.worldTextureArchive = item.worldTextureBitfield >> 7;
    t.worldTextureRecord = item.worldTextureBitfield & 0x7F;
    t.playerTextureArchive = item.playerTextureBitfield >> 7;
    t.playerTextureRecord = item.playerTextureBitfield & 0x7F;
    return t;
}

// Changes the file only; `items` keeps the values read at opening until the file is opened again.
// The item's own position decides which bytes are overwritten, so start from one returned by
// `GetItem`.
void ItemsFile::RewriteItem(const KMItem& item)
{
    if (!isOpen || managedFile.Usage() != FileUsage::UseDisk || managedFile.ReadOnly())
        return;
    // A record must lie wholly inside the file: a writer asked for a position
    // past the end would stand at the start of the file instead.
    if (item.position < 0 || item.position + recordLength > managedFile.Length())
        return;
    std::unique_ptr<BinaryWriter> writer = managedFile.GetWriter(item.position);
    if (!writer)
        return;
    writer->SetPosition(item.position);
    // Fields go out in the order and widths `ReadItems` uses; a change to one needs the same
    // change in the other, or the following records would be damaged.
    writer->WriteBytes(item.name);
    writer->WriteInt32(item.baseWeightUnits);
    writer->WriteUInt16(item.hitPoints);
    writer->WriteInt32(item.capacityOrTarget);
    writer->WriteInt32(item.basePrice);
    writer->WriteInt16(item.enchantmentPoints);
    writer->WriteByte(item.rarity);
    writer->WriteByte(item.variants);
    writer->WriteByte(item.drawOrderOrEffect);
    writer->WriteByte(item.propertiesBitfield);
    writer->WriteInt16(item.worldTextureBitfield);
    writer->WriteInt16(item.playerTextureBitfield);
    writer->Flush();
}

} // namespace km
