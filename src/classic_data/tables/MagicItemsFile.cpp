/*
 * Loads a counted table of fixed-size magic item records into memory. The count is checked against
 * the file length before any record is read, and the finished list replaces the old one only at
 * the end.
 */
#include "classic_data/tables/MagicItemsFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

namespace km {

// The result of Load is dropped, so a failed load shows only as an empty list; exceptions from
// Load still reach the caller.
MagicItemsFile::MagicItemsFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool MagicItemsFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, "MAGIC.DEF"))
        return false;
    if (!managedFile.Load(filePath, usage, readOnly))
        return false;
    // A wrong name or failed open returns earlier and keeps the previous list.
    magicItems.clear();

    std::unique_ptr<BinaryReader> reader = managedFile.GetReader();
    if (!reader)
        return false;
    reader->SetPosition(0);
    // Zero or a negative count gives an empty list and still returns true.
    const int32_t count = reader->ReadInt32();
    // Checked before reading, so a bad count neither reserves nor reads
    // anything beyond the file.
    if (count > 0 && static_cast<int64_t>(count) * recordLength > reader->Length() - reader->Position())
        throw EndOfStreamError();

    std::vector<MagicItemTemplate> list;
    list.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t k = 0; k < count; ++k)
    {
        MagicItemTemplate item;
        item.index = reader->Position();
        item.name = FileProxy::ReadCString(*reader, nameLength);
        item.type = static_cast<MagicItemTypes>(reader->ReadByte());
        item.group = reader->ReadByte();
        item.groupIndex = reader->ReadByte();
        for (KorvanmereEnchantment& enchantment : item.enchantments)
        {
            enchantment.type = static_cast<EnchantmentTypes>(reader->ReadSByte());
            // Sign-extended: byte 0xFF becomes -1.
            enchantment.param = reader->ReadSByte();
        }
        item.uses = reader->ReadInt16();
        item.value = reader->ReadInt32();
        item.material = reader->ReadByte();
        list.push_back(std::move(item));
    }
    magicItems = std::move(list);
    return true;
}

} // namespace km
