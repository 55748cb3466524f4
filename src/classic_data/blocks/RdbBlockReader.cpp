/*
 * Parses a binary RDB record by following the offsets in it, copies an RDI record as raw bytes,
 * and patches a few RDB blocks by index. ReadRdbBlock takes the header and fixed tables in
 * sequence, then the unknown-object chain, the root offsets, and finally the object chain of each
 * root. The helpers share one reader position, so one that jumps away must restore it or run when
 * nothing sequential is left to read. ApplyCorrections is a separate step that expects a block
 * already read.
 */
#include "classic_data/blocks/RdbBlockReader.h"

#include "classic_data/files/FileProxy.h"

#include <stdexcept>
#include <string>

namespace km {

namespace {

constexpr int32_t kModelReferenceCount = 750;
// Next and Previous take 8 bytes, the coordinates 12, the type 1 and the resource offset 4,
// matching the reads in ReadObject.
constexpr int32_t kObjectSize = 25;

class RdbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> ReadExactBytes(BinaryReader& reader, size_t count)
{
    std::vector<uint8_t> bytes(count);
    reader.ReadExact(bytes.data(), count);
    return bytes;
}

void ReadObject(BinaryReader& reader, KMBlock::RdbObject& object, int32_t position, int32_t index)
{
    reader.SetPosition(position);
    object.Position = position;
    object.Next = reader.ReadInt32();
    object.Previous = reader.ReadInt32();
    object.Index = index;
    object.XPos = reader.ReadInt32();
    object.YPos = reader.ReadInt32();
    object.ZPos = reader.ReadInt32();
    object.Type = static_cast<KMBlock::RdbResourceTypes>(reader.ReadByte());
    object.ResourceOffset = reader.ReadUInt32();
    // -1 means no link, since 0 is a valid object index. It is set while the objects are first
    // read because ReadModelResource later writes PreviousObjectOffset into other objects, and a
    // reset at that stage would wipe links already made.
    object.Resources.ModelResource.ActionResource.PreviousObjectOffset = -1;
    object.Resources.ModelResource.ActionResource.NextObjectIndex = -1;
}

void ReadModelResource(BinaryReader& reader, std::vector<KMBlock::RdbObject>& objects, size_t o)
{
    KMBlock::RdbObject& object = objects[o];
    KMBlock::RdbModelResource& model = object.Resources.ModelResource;
    reader.SetPosition(object.ResourceOffset);
    model.XRotation = reader.ReadInt32();
    model.YRotation = reader.ReadInt32();
    model.ZRotation = reader.ReadInt32();
    model.ModelIndex = reader.ReadUInt16();
    model.TriggerFlag_StartingLock = reader.ReadUInt32();
    model.SoundIndex = reader.ReadByte();
    model.ActionOffset = reader.ReadInt32();
    // Zero or a negative offset means the model has no action, and NextObjectIndex keeps the -1
    // from ReadObject.
    if (model.ActionOffset <= 0)
        return;

    // The action links this object to the next one of its chain.
    KMBlock::RdbActionResource& action = model.ActionResource;
    reader.SetPosition(model.ActionOffset);
    action.Position = model.ActionOffset;
    action.Axis = reader.ReadByte();
    action.Duration = reader.ReadUInt16();
    action.Magnitude = reader.ReadUInt16();
    action.NextObjectOffset = reader.ReadInt32();
    action.Flags = reader.ReadByte();
    if (action.NextObjectOffset < 0)
        return;
    // Only objects of the same root are searched. If object 2 at 5000 names 5100 and object 3
    // starts there, object 2 gets NextObjectIndex 3 and object 3 gets PreviousObjectOffset 5000.
    // Without a match the index stays -1.
    for (KMBlock::RdbObject& target : objects)
    {
        if (target.Position == action.NextObjectOffset)
        {
            action.NextObjectIndex = target.Index;
            target.Resources.ModelResource.ActionResource.PreviousObjectOffset = object.Position;
            break;
        }
    }
}

void ReadFlatResource(BinaryReader& reader, KMBlock::RdbObject& object)
{
    KMBlock::RdbFlatResource& flat = object.Resources.FlatResource;
    reader.SetPosition(object.ResourceOffset);
    flat.Position = object.ResourceOffset;
    flat.TextureBitfield = reader.ReadUInt16();
    // The upper 9 bits are the archive and the lower 7 the record: 25733 is 201 * 128 + 5, so
    // archive 201 and record 5.
    flat.TextureArchive = flat.TextureBitfield >> 7;
    flat.TextureRecord = flat.TextureBitfield & 0x7F;
    flat.Flags = reader.ReadUInt16();
    flat.Magnitude = reader.ReadByte();
    flat.SoundIndex = reader.ReadByte();
    // The same two bytes taken as one 16-bit number, low byte first: 44 and 1 give 300.
    flat.FactionOrMobileId = static_cast<uint16_t>(flat.Magnitude + flat.SoundIndex * 256);
    flat.NextObjectOffset = reader.ReadInt32();
    flat.Action = reader.ReadByte();
}

void ReadLightResource(BinaryReader& reader, KMBlock::RdbObject& object)
{
    KMBlock::RdbLightResource& light = object.Resources.LightResource;
    reader.SetPosition(object.ResourceOffset);
    light.Unknown1 = reader.ReadUInt32();
    light.Unknown2 = reader.ReadUInt32();
    light.Radius = reader.ReadUInt16();
}

// Works in three passes: count the chain, read the objects, then resolve their resources.
void ReadObjectRoot(BinaryReader& reader, KMBlock::RdbObjectRoot& root)
{
    // A chain cannot hold more objects than fit in the record; a longer one
    // leads back to an earlier object and would never end.
    const int64_t maxObjects = reader.Length() / kObjectSize;
    int64_t count = 0;
    int32_t position = root.RootOffset;
    while (position >= 0)
    {
        if (++count > maxObjects)
            throw RdbError("RDB object chain is longer than its record; the chain loops.");
        reader.SetPosition(position);
        position = reader.ReadInt32();
    }

    root.RdbObjects.resize(static_cast<size_t>(count));
    position = root.RootOffset;
    for (int32_t i = 0; i < static_cast<int32_t>(count); ++i)
    {
        ReadObject(reader, root.RdbObjects[static_cast<size_t>(i)], position, i);
        position = root.RdbObjects[static_cast<size_t>(i)].Next;
    }

    // Needs a pass of its own, because ReadModelResource finds link targets by Position and an
    // action may point to an object later in the chain.
    for (size_t o = 0; o < root.RdbObjects.size(); ++o)
    {
        switch (root.RdbObjects[o].Type)
        {
        case KMBlock::RdbResourceTypes::Flat: ReadFlatResource(reader, root.RdbObjects[o]); break;
        case KMBlock::RdbResourceTypes::Light: ReadLightResource(reader, root.RdbObjects[o]); break;
        case KMBlock::RdbResourceTypes::Model: ReadModelResource(reader, root.RdbObjects, o); break;
        // ReadObject casts the type byte without a check, so a value outside the three kinds is
        // caught here.
        default: throw RdbError("Unknown RDB resource type encountered.");
        }
    }
}

// The index field of the first record is the length of the list. A record with a negative next
// offset ends the chain and is not stored, so a length of 3 allows three stored records and a
// fourth that ends it. If the chain ends sooner, the remaining entries keep their defaults.
void ReadUnknownObjects(BinaryReader& reader, KMBlock::RdbBlockDesc& block)
{
    const int64_t resume = reader.Position();
    reader.SetPosition(block.ObjectHeader.UnknownOffset);
    for (int32_t b = 0;; ++b)
    {
        const int32_t position = static_cast<int32_t>(reader.Position());
        const int32_t next = reader.ReadInt32();
        const int32_t index = reader.ReadInt16();
        const uint32_t unknownOffset = reader.ReadUInt32();
        if (b == 0)
        {
            if (index < 0)
                throw RdbError("RDB unknown-object list has a negative length.");
            block.UnknownObjectList.resize(static_cast<size_t>(index));
        }
        if (next < 0)
            break;
        // This also ends a chain that loops, since b grows with each step while the list size is
        // fixed by the first record.
        if (b >= static_cast<int32_t>(block.UnknownObjectList.size()))
            throw RdbError("RDB unknown-object list is longer than its first entry says.");
        block.UnknownObjectList[static_cast<size_t>(b)] = {position, next, index, unknownOffset};
        reader.SetPosition(next);
    }
    // ReadRdbBlock reads on from here and compares this position with the root offset in the
    // header.
    reader.SetPosition(resume);
}

// --- corrections ---

KMBlock::RdbObjectRoot& Root(KMBlock::RdbBlockDesc& block, size_t r)
{
    if (r >= block.ObjectRootList.size())
        throw RdbError("RDB correction names a root the block does not have.");
    return block.ObjectRootList[r];
}

// Throws when the root or the object is missing, so a call whose result is ignored serves as a
// test that the object exists.
KMBlock::RdbObject& Object(KMBlock::RdbBlockDesc& block, size_t r, size_t o)
{
    KMBlock::RdbObjectRoot& root = Root(block, r);
    if (o >= root.RdbObjects.size())
        throw RdbError("RDB correction names an object the block does not have.");
    return root.RdbObjects[o];
}

void AddModel(KMBlock::RdbBlockDesc& block, size_t r, int32_t x, int32_t y, int32_t z, int32_t yRotation,
              uint16_t modelIndex)
{
    auto& objects = Root(block, r).RdbObjects;
    KMBlock::RdbObject object;
    object.Type = KMBlock::RdbResourceTypes::Model;
    object.Index = static_cast<int32_t>(objects.size());
    object.XPos = x;
    object.YPos = y;
    object.ZPos = z;
    object.Resources.ModelResource.YRotation = yRotation;
    object.Resources.ModelResource.ModelIndex = modelIndex;
    // This may move the vector's storage, so references into the same root taken earlier must not
    // be used afterwards.
    objects.push_back(object);
}

void SetModel(KMBlock::RdbBlockDesc& block, size_t r, size_t o, uint16_t modelIndex)
{
    Object(block, r, o).Resources.ModelResource.ModelIndex = modelIndex;
}

void Correct1025(KMBlock::RdbBlockDesc& block)
{
    // Check everything the correction touches before changing anything.
    Object(block, 5, 39);
    Object(block, 8, 0);
    Object(block, 4, 5);

    uint16_t m = 0;
    for (size_t i = 0; i < block.ModelReferenceList.size(); ++i)
    {
        KMBlock::RdbModelReference& reference = block.ModelReferenceList[i];
        // ParseUnsigned gives 0 for empty or non-numeric text too, so such entries count as free.
        // m keeps the slot for the model added at the end.
        if (reference.ModelIdNum == 0)
        {
            reference = {"72100", 72100, "DOR"};
            m = static_cast<uint16_t>(i);
            break;
        }
    }

    KMBlock::RdbObject& door = Object(block, 5, 39);
    // Copied before the door moves, because the other placements are measured from its first
    // position. A door at x 1000, z 2000 goes to 1064, 1936, and the added model to 1064, 2064.
    const int32_t x = door.XPos;
    const int32_t y = door.YPos;
    const int32_t z = door.ZPos;
    door.Resources.ModelResource.ModelIndex = 35;
    door.XPos = x + 64;
    door.ZPos = z - 64;
    door.Resources.ModelResource.YRotation = -512;

    KMBlock::RdbObject& a = Object(block, 8, 0);
    a.XPos = x + 64;
    a.ZPos = z + 62;
    KMBlock::RdbObject& b = Object(block, 4, 5);
    b.XPos = x + 64;
    b.ZPos = z - 64;

    // Comes last because it appends to root 8, which the reference a points into.
    AddModel(block, 8, x + 64, y, z + 64, -512, m);
}

} // namespace

// Trims spaces and tabs, allows one plus sign, and returns 0 unless only digits remain, so a
// result of 0 does not tell a real zero from bad text. "+721 " gives 721 and "72 1" gives 0.
uint32_t RdbBlockReader::ParseUnsigned(const std::string& text)
{
    size_t i = 0;
    size_t end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (i < end && text[i] == '+')
        ++i;
    if (i == end)
        return 0;
    uint64_t value = 0;
    for (; i < end; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text is.
        // 4294967295 passes and 4294967296 gives 0.
        if (value > UINT32_MAX)
            return 0;
    }
    return static_cast<uint32_t>(value);
}

void RdbBlockReader::ReadRdbBlock(BinaryReader& reader, KMBlock::RdbBlockDesc& block)
{
    // Nothing from an earlier read survives in a reused block. If a later step throws, the block
    // is left partly filled.
    block = KMBlock::RdbBlockDesc{};
    reader.SetPosition(0);
    block.Position = 0;
    block.Header.Unknown1 = reader.ReadUInt32();
    block.Header.Width = reader.ReadUInt32();
    block.Header.Height = reader.ReadUInt32();
    block.Header.ObjectRootOffset = reader.ReadUInt32();
    block.Header.Unknown2 = reader.ReadUInt32();

    block.ModelReferenceList.resize(kModelReferenceCount);
    for (KMBlock::RdbModelReference& reference : block.ModelReferenceList)
    {
        reference.ModelId = FileProxy::ReadCString(reader, 5);
        reference.ModelIdNum = ParseUnsigned(reference.ModelId);
        reference.Description = FileProxy::ReadCString(reader, 3);
    }

    block.ModelDataList.resize(kModelReferenceCount);
    for (KMBlock::RdbModelData& data : block.ModelDataList)
        data.Unknown1 = reader.ReadUInt32();

    KMBlock::RdbObjectHeader& header = block.ObjectHeader;
    header.UnknownOffset = reader.ReadUInt32();
    header.Unknown1 = reader.ReadUInt32();
    header.Unknown2 = reader.ReadUInt32();
    header.Unknown3 = reader.ReadUInt32();
    header.Length = reader.ReadUInt32();
    header.Unknown4 = ReadExactBytes(reader, 32);
    header.Kovr = FileProxy::ReadCString(reader, 4);
    header.Unknown5 = ReadExactBytes(reader, 456);

    ReadUnknownObjects(reader, block);

    if (reader.Position() != static_cast<int64_t>(block.Header.ObjectRootOffset))
        throw RdbError("Start of ObjectRoot section does not match header offset.");
    // Widened before multiplying, as 65536 by 65536 would be 0 in 32 bits.
    const uint64_t rootCount = static_cast<uint64_t>(block.Header.Width) * block.Header.Height;
    // A root offset takes 4 bytes, so with 100 bytes left 25 roots pass and 26 throw. The clamp to
    // 0 is needed because a negative remainder would become a huge unsigned number.
    if (rootCount * 4 > static_cast<uint64_t>(std::max<int64_t>(reader.Length() - reader.Position(), 0)))
        throw EndOfStreamError();
    block.ObjectRootList.resize(static_cast<size_t>(rootCount));
    // The offsets are read in full before a root is followed, since ReadObjectRoot moves the
    // reader away from this table.
    for (KMBlock::RdbObjectRoot& root : block.ObjectRootList)
        root.RootOffset = reader.ReadInt32();

    for (KMBlock::RdbObjectRoot& root : block.ObjectRootList)
        if (root.RootOffset >= 0)
            ReadObjectRoot(reader, root);
}

// Meant to run once on a freshly read block: some cases append a model, which a second run would
// add again. An index without a case leaves the block unchanged.
void RdbBlockReader::ApplyCorrections(int32_t blockIndex, KMBlock::RdbBlockDesc& block)
{
    switch (blockIndex)
    {
    case 945:
    // The root itself stays in the list, so the numbers of the other roots do not shift.
    case 946: Root(block, 2).RdbObjects.clear(); break;
    case 958: Object(block, 0, 36).YPos = -300; break;
    case 975: Object(block, 0, 24).XPos = 543; break;
    case 994:
        // Called only for its check, so a missing object throws before the first change is made.
        // SetModel checks its own object before writing.
        Object(block, 5, 8);
        SetModel(block, 4, 18, 10);
        Object(block, 4, 18).XPos = 640;
        SetModel(block, 5, 8, 11);
        break;
    case 1025: Correct1025(block); break;
    case 1034:
        Object(block, 4, 38);
        Object(block, 5, 40);
        Root(block, 6);
        Object(block, 2, 0);
        SetModel(block, 4, 38, 10);
        Object(block, 4, 38).Resources.ModelResource.YRotation = -512;
        SetModel(block, 5, 40, 10);
        Object(block, 5, 40).Resources.ModelResource.YRotation = -2560;
        AddModel(block, 6, 1152, -1792, 1920, -512, 11);
        SetModel(block, 2, 0, 23);
        break;
    case 1036:
        Object(block, 4, 15);
        Object(block, 5, 34);
        SetModel(block, 4, 15, 5);
        SetModel(block, 5, 34, 7);
        Object(block, 5, 34).Resources.ModelResource.YRotation = -512;
        AddModel(block, 5, 1152, -384, 1408, 512, 4);
        break;
    default: break;
    }
}

void RdbBlockReader::ReadRdiBlock(BinaryReader& reader, KMBlock::RdiBlockDesc& block)
{
    reader.SetPosition(0);
    block.Data = ReadExactBytes(reader, 512);
}

} // namespace km
