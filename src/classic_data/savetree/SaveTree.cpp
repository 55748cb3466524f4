/*
 * Loads a save tree from one cursor that passes over the header, the building block and the
 * records in file order, then links the records and lets callers search them depth first. The
 * dictionary takes ownership of the records, while parent and child links are plain pointers. Each
 * read clears the dictionary and replaces the root record, so record pointers from an earlier read
 * must not be kept. Saving patches the header into the loaded bytes; changes made to records or
 * buildings are not written.
 */
#include "classic_data/savetree/SaveTree.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/savetree/records/ContainerRecord.h"
#include "classic_data/savetree/records/DiseaseOrPoisonRecord.h"
#include "classic_data/savetree/records/GuildMembershipRecord.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "classic_data/savetree/records/SpellRecord.h"
#include "classic_data/savetree/records/TrappedSoulRecord.h"
#include "engine/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace km {

namespace {

// The typed record of a record type, reading the record at the cursor.
std::unique_ptr<SaveTreeBaseRecord> MakeRecord(RecordTypes type, ByteCursor& cursor, int32_t length)
{
    // Two guild types share one class. A type without a case, Light among them, keeps its raw
    // bytes and decoded root in a plain base record.
    switch (type)
    {
    case RecordTypes::Item: return std::make_unique<ItemRecord>(cursor, length);
    case RecordTypes::Character: return std::make_unique<CharacterRecord>(cursor, length);
    case RecordTypes::Spell: return std::make_unique<SpellRecord>(cursor, length);
    case RecordTypes::GuildMembership:
    case RecordTypes::OldGuild: return std::make_unique<GuildMembershipRecord>(cursor, length);
    case RecordTypes::DiseaseOrPoison: return std::make_unique<DiseaseOrPoisonRecord>(cursor, length);
    case RecordTypes::TrappedSoul: return std::make_unique<TrappedSoulRecord>(cursor, length);
    case RecordTypes::Container: return std::make_unique<ContainerRecord>(cursor, length);
    default: return std::make_unique<SaveTreeBaseRecord>(cursor, length);
    }
}

} // namespace

SaveTree::SaveTree() : rootRecord(std::make_unique<SaveTreeBaseRecord>()) {}

// The default constructor runs first, so the root record exists even when Open returns false, and
// RootRecord can always dereference it.
SaveTree::SaveTree(const std::string& saveTreePath, bool readOnly) : SaveTree()
{
    Open(saveTreePath, readOnly);
}

SaveTree::~SaveTree() = default;

bool SaveTree::Open(const std::string& saveTreePath, bool readOnly)
{
    // On a false return Read has not run, so the header, buildings and records of an earlier read
    // are still there.
    if (!managedFile.Load(saveTreePath, FileUsage::UseDisk, readOnly))
        return false;
    const auto bytes = managedFile.GetBytes();
    Read(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    return true;
}

void SaveTree::Read(std::span<const uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    header.Read(cursor);
    buildingRecords.Read(cursor);
    ReadRecords(cursor);
    LinkRecords();
}

void SaveTree::ReadRecords(ByteCursor& cursor)
{
    recordDictionary.Clear();
    rootRecord = std::make_unique<SaveTreeBaseRecord>();
    duplicateRecordCount = 0;
    recordCutShort.reset();

    // A record the file ends inside stops the reading, and is noted: the
    // records that would follow it are lost, which an import must not hide.
    while (cursor.Position() < cursor.Length())
    {
        const auto position = static_cast<int64_t>(cursor.Position());
        const int32_t length = cursor.I32();
        // A length below 1 has no body, so the next length field follows at once. The four bytes
        // already read keep the loop moving forward.
        if (length < 1)
            continue;
        // Checked before anything is parsed. A length field at offset 1000 that states 200 with
        // 150 bytes left gives the note {1000, 200, 150}.
        if (static_cast<uint64_t>(length) > cursor.Remaining())
        {
            recordCutShort = CutRecord{position, length, static_cast<int64_t>(cursor.Remaining())};
            break;
        }
        // The loop relies on the record's constructor to move the cursor past the body, on to the
        // next length field. The type is only peeked, because the record reads its type byte again
        // as part of its own bytes.
        auto record = MakeRecord(PeekRecordType(cursor), cursor, length);
        // The first record with an id wins. The cursor is already past a dropped one, so reading
        // goes on normally.
        if (!recordDictionary.Add(std::move(record)))
            ++duplicateRecordCount;
    }
}

void SaveTree::LinkRecords()
{
    // Linking waits until every record is read, since a parent may stand later in the file than
    // its child.
    for (const auto& record : recordDictionary)
    {
        SaveTreeBaseRecord* parent = recordDictionary.Find(record->RecordRoot().ParentRecordID);
        if (parent)
        {
            record->SetParent(parent);
            parent->Children().push_back(record.get());
        }
        else
        {
            // A record whose parent id is not in the dictionary goes under the root, but its
            // Parent() stays null: the root is reachable downwards only.
            rootRecord->Children().push_back(record.get());
        }
    }
}

// Calls `visit` on each record reached, until it returns false. Both searches below are built on
// this.
template <typename Visit>
void SaveTree::Walk(const SaveTreeBaseRecord* root, Visit&& visit) const
{
    // Iterative, so a deep chain cannot exhaust the stack; the visited set
    // keeps a parent cycle from looping.
    std::vector<SaveTreeBaseRecord*> pending{const_cast<SaveTreeBaseRecord*>(root ? root : rootRecord.get())};
    std::unordered_set<const SaveTreeBaseRecord*> visited;
    // One more than the dictionary holds, for the root record, which is not in it.
    visited.reserve(recordDictionary.Count() + 1);
    while (!pending.empty())
    {
        SaveTreeBaseRecord* record = pending.back();
        pending.pop_back();
        // If A and B are each other's parent, a walk from A visits A, then B, and drops the second
        // A here.
        if (!visited.insert(record).second)
            continue;
        if (!visit(*record))
            return;
        const auto& children = record->Children();
        // Pushed in reverse because the stack hands back the last entry first: for children A and
        // B, B is pushed before A, so A and everything below it come out before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
}

SaveTreeBaseRecord* SaveTree::FindRecord(RecordTypes type, const SaveTreeBaseRecord* root) const
{
    SaveTreeBaseRecord* found = nullptr;
    Walk(root, [&](SaveTreeBaseRecord& record) {
        // True means go on. The starting record is tested too, so a search from a record of the
        // wanted type returns that record itself.
        if (record.RecordType() != type)
            return true;
        found = &record;
        return false;
    });
    return found;
}

std::vector<SaveTreeBaseRecord*> SaveTree::FindRecords(RecordTypes type, const SaveTreeBaseRecord* root) const
{
    std::vector<SaveTreeBaseRecord*> found;
    Walk(root, [&](SaveTreeBaseRecord& record) {
        if (record.RecordType() == type)
            found.push_back(&record);
        return true;
    });
    return found;
}

std::vector<SaveTreeBaseRecord*> SaveTree::FilterRecordsByParentType(const std::vector<SaveTreeBaseRecord*>& source,
                                                                     RecordTypes parentType)
{
    std::vector<SaveTreeBaseRecord*> result;
    // Top-level records have a null Parent(), so they match no type here, not even Null. Null
    // entries in `source` are skipped.
    for (SaveTreeBaseRecord* record : source)
        if (record && record->Parent() && record->Parent()->RecordType() == parentType)
            result.push_back(record);
    return result;
}

void SaveTree::Save()
{
    if (managedFile.Length() == 0)
        throw std::runtime_error("SaveTree must be opened to invoke Save() method.");
    if (managedFile.ReadOnly())
        throw std::runtime_error("SaveTree must be opened with readOnly=false to invoke Save() method.");

    auto bytes = managedFile.GetBytes();
    // Makes sure the header copy below stays inside the buffer.
    if (!bytes || bytes->size() < static_cast<size_t>(header.StreamPosition + SaveTreeHeader::HeaderLength))
        throw std::runtime_error("SaveTree file is shorter than its header.");
    // Changed header fields reach RawData only through Encode, so it must run before the copy.
    header.Encode();
    std::memcpy(bytes->data() + header.StreamPosition, header.RawData.data(), header.RawData.size());

    // The path and the bytes are fetched before Close because both are needed after it, when the
    // file on disk is replaced.
    const std::string path = managedFile.FilePath();
    managedFile.Close();
    AtomicFile::Write(path, *bytes);
}

// Takes 12 bytes in the order X, Y, Z; WritePosition must keep the same order.
RecordPosition SaveTree::ReadPosition(ByteCursor& reader)
{
    RecordPosition position;
    position.WorldX = reader.I32();
    position.WorldY = reader.I32();
    position.WorldZ = reader.I32();
    return position;
}

void SaveTree::WritePosition(BinaryWriter& writer, const RecordPosition& position)
{
    writer.WriteInt32(position.WorldX);
    writer.WriteInt32(position.WorldY);
    writer.WriteInt32(position.WorldZ);
}

RecordTypes SaveTree::PeekRecordType(const ByteCursor& reader)
{
    // Reading from a copy moves the copy's position and leaves the caller's alone.
    ByteCursor peek = reader;
    return static_cast<RecordTypes>(peek.U8());
}

} // namespace km
