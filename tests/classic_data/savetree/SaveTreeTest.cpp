/*
 * Checks SaveTree as a whole: reading the header, building block and length-prefixed records,
 * linking records into a tree, searching it, and writing the header back. SaveTreeWriter builds
 * the file bytes in memory, Read parses them, and the tests look records up by id or walk them
 * from the root. Malformed input is covered too, with a split between errors that stop the load
 * and oddities that are skipped, kept as failed records or noted. Only the save test uses real
 * files, since Save needs a tree opened from a path and not as read-only.
 */
#include "classic_data/files/FileErrors.h"
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "engine/AtomicFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/tables/CareerWriter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

using fixtures::SaveTreeRecordLayout;
using fixtures::RecordLayout;
using fixtures::SaveTreeWriter;

// The caller owns the tree and must keep it while using record pointers taken from it. Handing
// back a unique_ptr leaves the tree at one address.
std::unique_ptr<SaveTree> Read(const std::vector<uint8_t>& bytes)
{
    auto tree = std::make_unique<SaveTree>();
    tree->Read(bytes);
    return tree;
}

// Keeps the order of the input, so comparing the result checks the order of children and search
// hits as well as which records are there.
std::vector<uint32_t> Ids(const std::vector<SaveTreeBaseRecord*>& records)
{
    std::vector<uint32_t> ids;
    for (const auto* record : records)
        ids.push_back(record->RecordRoot().RecordID);
    return ids;
}

TEST(SaveTreeTest, HeaderBuildingsAndRootFieldsAreRead)
{
    // Type 4, id 77, parent id 0. The negative pitch and y check signs, and the z of 3000000 needs
    // more than 16 bits.
    SaveTreeRecordLayout record = RecordLayout(4, 77, 0);
    record.pitch = -5;
    record.yaw = 512;
    record.roll = 3;
    record.x = 1000;
    record.y = -200;
    record.z = 3000000;
    record.spriteIndex = 0x1234;
    record.parentType = 3;
    record.time = 99;
    fixtures::MapsBuilding building{101, 36, -2, 1701, 15, 12};
    const auto tree = Read(SaveTreeWriter()
                               .Position(5000, -64, 70000)
                               .MapId(0xBEEF)
                               .Environment(3)
                               .Building(building)
                               .Record(record)
                               .Build());

    const SaveTreeHeader& header = tree->Header();
    EXPECT_EQ(header.Version, 294);
    EXPECT_EQ(header.CharacterPosition.Position, (RecordPosition{5000, -64, 70000}));
    EXPECT_EQ(header.MapID, 0xBEEF);
    EXPECT_EQ(header.Environment, Environments::Dungeon);

    const auto& buildings = tree->BuildingRecords();
    ASSERT_EQ(buildings.NumberOfBuildings, 1);
    EXPECT_EQ(buildings.RecordData[0].NameSeed, 101);
    EXPECT_EQ(buildings.RecordData[0].FactionId, 36);
    EXPECT_EQ(buildings.RecordData[0].Sector, -2);
    EXPECT_EQ(buildings.RecordData[0].Quality, 12);

    SaveTreeBaseRecord* read = tree->RecordDictionary().Find(77);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->RecordType(), RecordTypes::CharacterPositionRecord);
    // The position is that of the record's first byte, after its length: 19 header bytes, 4 for
    // the building length, 26 for one building and 4 for the record length make 53.
    EXPECT_EQ(read->StreamPosition(), 19 + 4 + 26 + 4);
    const RecordRoot& root = read->RecordRoot();
    EXPECT_EQ(root.Pitch, -5);
    EXPECT_EQ(root.Yaw, 512);
    EXPECT_EQ(root.Roll, 3);
    EXPECT_EQ(root.Position, (RecordPosition{1000, -200, 3000000}));
    EXPECT_EQ(root.SpriteIndex, 0x1234);
    // Here the parent's type is read from the record's own field (3); no parent record is in the
    // file.
    EXPECT_EQ(root.ParentRecordType, RecordTypes::Character);
    EXPECT_EQ(root.Time, 99u);
}

TEST(SaveTreeTest, BuildingLengthDecidesWhereRecordsStart)
{
    // 60 bytes hold two whole buildings; the first record length is at 23 + 52.
    fixtures::MapsBuilding building{1, 2, 3, 4, 5, 6};
    const auto bytes = SaveTreeWriter()
                           .Building(building)
                           .Building(building)
                           .Building(building)
                           .BuildingLength(60)
                           .Record(RecordLayout(1, 9))
                           .Build();
    // The writer put 60 bytes of building block; the reader must start at 75.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 75);
    // The first 75 bytes (19 + 4 + 2 * 26) were kept, so the record's length now stands straight
    // after the second building. The stated 60 bytes would end at 83, and a reader that went there
    // would miss it.
    const auto record = SaveTreeWriter::RecordBytes(RecordLayout(1, 9));
    fixtures::BinaryWriter tail;
    tail.I32(static_cast<int32_t>(record.size())).Bytes(record);
    cut.insert(cut.end(), tail.Data().begin(), tail.Data().end());

    const auto tree = Read(cut);
    // The stated length is kept as read, while the count is rounded down: 60 / 26 gives 2, with 8
    // bytes over.
    EXPECT_EQ(tree->BuildingRecords().RecordLength, 60);
    EXPECT_EQ(tree->BuildingRecords().NumberOfBuildings, 2);
    ASSERT_NE(tree->RecordDictionary().Find(9), nullptr);
    // The length stands at 75 and takes 4 bytes, so the record begins at 79.
    EXPECT_EQ(tree->RecordDictionary().Find(9)->StreamPosition(), 79);
}

TEST(SaveTreeTest, ShortAndBadFilesFailWithAnError)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message; // empty: end of data
    };
    const std::vector<uint8_t> good = SaveTreeWriter().Record(RecordLayout(1, 1)).Build();
    // The cuts at 10 and 21 fall inside the 19-byte header and inside the 4-byte building length
    // after it. Version 293 is one below the required 0x126, which is 294. The last case has a
    // complete head, but its 50 data bytes run out while the item is parsed.
    const std::vector<Case> cases = {
        {"empty", {}, ""},
        {"cut header", std::vector<uint8_t>(good.begin(), good.begin() + 10), ""},
        {"no building length", std::vector<uint8_t>(good.begin(), good.begin() + 21), ""},
        {"wrong version", SaveTreeWriter().Version(293).Build(),
         "SaveTree file has an invalid version number, must be 0x126."},
        // A building block far longer than the file: refused before anything is sized by it.
        {"huge building block", fixtures::BinaryWriter().I32(294).Fill(0, 15).I32(0x7FFFFFF0).Take(), ""},
        {"record length cut", SaveTreeWriter().RawBytes({5, 0}).Build(), ""},
        // A parsed kind shorter than its head.
        {"short item", SaveTreeWriter().RawLength(10).RawBytes(std::vector<uint8_t>(10, 2)).Build(), "71-byte head"},
        {"item data cut", SaveTreeWriter().Record(RecordLayout(2, 1, 0, std::vector<uint8_t>(50))).Build(), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SaveTree tree;
        try
        {
            tree.Read(c.bytes);
            // Reached only when Read returns normally. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        }
        catch (const EndOfStreamError&)
        {
            // Handlers are tried in order, so the specific one stands first. A case that expects a
            // message fails here, since its text is not empty.
            EXPECT_STREQ(c.message, "");
        }
        catch (const std::runtime_error& e)
        {
            // An end-of-data case must not arrive as another kind of error. Without this check the
            // search below would pass, because an empty string is found in every text.
            ASSERT_STRNE(c.message, "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SaveTreeTest, RecordLengthsAndTheEndOfTheFile)
{
    // Lengths 0 and -3 are skipped (4 bytes each); a short record of a plain
    // type stays as a failed record; a record that would end past the file
    // stops the reading.
    const auto full = SaveTreeWriter()
                          .RawLength(0)
                          .Record(RecordLayout(1, 1))
                          .RawLength(-3)
                          .Record(RecordLayout(1, 2))
                          .RawLength(5)
                          .RawBytes({6, 1, 2, 3, 4})
                          .Record(RecordLayout(1, 3))
                          .Build();
    const auto tree = Read(full);
    EXPECT_TRUE(tree->RecordDictionary().Contains(1));
    EXPECT_TRUE(tree->RecordDictionary().Contains(2));
    EXPECT_TRUE(tree->RecordDictionary().Contains(3)); // ends exactly at the end of the file
    // The five-byte record has no readable id and is therefore filed under 0.
    SaveTreeBaseRecord* failed = tree->RecordDictionary().Find(0);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->IsFailedRecord());
    // The type still comes from the first byte, 6, while the rest of the root keeps its defaults.
    EXPECT_EQ(failed->RecordType(), RecordTypes::Interactable3dObject);
    EXPECT_EQ(failed->RecordRoot(), RecordRoot{});
    // A failed record has no data part, so asking for it is an error and not an empty result.
    EXPECT_THROW(failed->RecordData(), std::runtime_error);

    EXPECT_FALSE(tree->RecordCutShort());

    // One byte less is enough: the last record no longer fits and is left out, while those before
    // it stay.
    std::vector<uint8_t> cut(full.begin(), full.end() - 1);
    const auto shorter = Read(cut);
    EXPECT_TRUE(shorter->RecordDictionary().Contains(2));
    EXPECT_FALSE(shorter->RecordDictionary().Contains(3));
    // The record the file ends inside is noted: where its length stands, the
    // bytes it claims and the bytes that are left.
    ASSERT_TRUE(shorter->RecordCutShort());
    // Counted back from the end of the uncut file: the last record's bytes, then the 4 bytes of
    // its length. A record without data is 71 bytes, so the note holds 71 stated and 70 left.
    const int64_t lastLength = static_cast<int64_t>(full.size()) - 4 - SaveTreeWriter::RecordLength(RecordLayout(1, 3));
    EXPECT_EQ(shorter->RecordCutShort()->Position, lastLength);
    EXPECT_EQ(shorter->RecordCutShort()->StatedLength, SaveTreeWriter::RecordLength(RecordLayout(1, 3)));
    EXPECT_EQ(shorter->RecordCutShort()->BytesLeft, SaveTreeWriter::RecordLength(RecordLayout(1, 3)) - 1);
}

TEST(SaveTreeTest, LightLengthsCountIn39ByteUnits)
{
    SaveTreeRecordLayout light = RecordLayout(7, 4, 0, std::vector<uint8_t>(10, 0xCC)); // 81 bytes, 3 units
    SaveTreeRecordLayout after = RecordLayout(1, 5);
    const auto bytes = SaveTreeWriter().Record(light).Record(after).Build();
    const auto tree = Read(bytes);
    SaveTreeBaseRecord* read = tree->RecordDictionary().Find(4);
    ASSERT_NE(read, nullptr);
    // 81 bytes round up to 3 units, and 3 * 39 = 117. The file states the 3, so the reader has to
    // multiply.
    EXPECT_EQ(read->StreamLength(), 117);
    EXPECT_EQ(read->StreamData().size(), 117u);
    // The padding counts as data: 10 real bytes and 36 of filler make 46.
    EXPECT_EQ(read->RecordLength(), 117 - 71);
    // Found only if the reader moved on by 117 bytes; a step of 3 would land inside the Light
    // record.
    EXPECT_TRUE(tree->RecordDictionary().Contains(5));

    // A last Light record whose units run past the end takes the bytes that remain.
    SaveTreeRecordLayout last = light;
    // Claims 4 units, 156 bytes, where the file holds 117. Other types are dropped when they run
    // past the end, but Light is kept.
    last.statedLength = 4;
    const auto cutTree = Read(SaveTreeWriter().Record(last).Build());
    const auto* cutLight = cutTree->RecordDictionary().Find(4);
    ASSERT_NE(cutLight, nullptr);
    // The stream length stays as claimed, so here it is larger than the bytes held. Code that
    // walks the bytes must go by the size of StreamData.
    EXPECT_EQ(cutLight->StreamLength(), 4 * 39);
    EXPECT_EQ(cutLight->StreamData().size(), 117u);
}

TEST(SaveTreeTest, RecordsLinkByParentIdInFileOrder)
{
    const auto character = fixtures::EncodeCharacterData(fixtures::MakeCharacterData(), fixtures::MakeCareer("Mage"));
    // 5 is repeated (the second is dropped), 8 names a missing parent, 6 is
    // its own parent, 9 and 10 form a cycle.
    const auto tree = Read(SaveTreeWriter()
                               .Record(RecordLayout(1, 5))
                               .Record(RecordLayout(2, 5, 0, std::vector<uint8_t>(107)))
                               .Record(RecordLayout(3, 7, 5, character))
                               .Record(RecordLayout(2, 11, 7, std::vector<uint8_t>(107)))
                               .Record(RecordLayout(2, 12, 5, std::vector<uint8_t>(107)))
                               .Record(RecordLayout(1, 8, 404))
                               .Record(RecordLayout(1, 6, 6))
                               .Record(RecordLayout(1, 9, 10))
                               .Record(RecordLayout(1, 10, 9))
                               .Build());
    EXPECT_EQ(tree->DuplicateRecordCount(), 1);
    SaveTreeBaseRecord* five = tree->RecordDictionary().Find(5);
    // The first record with an id wins: World stays, and the later Item with id 5 is only counted.
    EXPECT_EQ(five->RecordType(), RecordTypes::World);
    EXPECT_EQ(Ids(five->Children()), (std::vector<uint32_t>{7, 12}));
    // Record 8 hangs under the root although its parent 404 does not exist, so a search still
    // reaches it. Its own parent pointer stays null, as the next check shows. Records 6, 9 and 10
    // have parents that exist, so they are not under the root.
    EXPECT_EQ(Ids(tree->RootRecord().Children()), (std::vector<uint32_t>{5, 8}));
    EXPECT_EQ(tree->RecordDictionary().Find(8)->Parent(), nullptr);

    SaveTreeBaseRecord* six = tree->RecordDictionary().Find(6);
    // A self-parent is linked as stated, so code that climbs through Parent() needs its own stop
    // condition.
    EXPECT_EQ(six->Parent(), six);
    EXPECT_EQ(Ids(six->Children()), (std::vector<uint32_t>{6}));

    // Depth first, children before the next sibling; unreachable records are not found.
    EXPECT_EQ(Ids(tree->FindRecords(RecordTypes::World)), (std::vector<uint32_t>{5, 8}));
    // Item 11 lies deeper, under 7, yet comes before 12, because 7 is the earlier child of 5.
    // FindRecord returns the first hit in this order.
    EXPECT_EQ(Ids(tree->FindRecords(RecordTypes::Item)), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(tree->FindRecord(RecordTypes::Item)->RecordRoot().RecordID, 11u);
    EXPECT_EQ(tree->FindRecord(RecordTypes::Light), nullptr);
    // From a record inside a cycle or under itself each record is met once.
    EXPECT_EQ(Ids(tree->FindRecords(RecordTypes::World, tree->RecordDictionary().Find(9))),
              (std::vector<uint32_t>{9, 10}));
    EXPECT_EQ(Ids(tree->FindRecords(RecordTypes::World, six)), (std::vector<uint32_t>{6}));
    // The root itself counts when it has the type.
    EXPECT_EQ(Ids(tree->FindRecords(RecordTypes::Character, tree->RecordDictionary().Find(7))),
              (std::vector<uint32_t>{7}));

    // Of the two items only 11 is directly under the character; 12 is under the World record 5. In
    // the second filter, 8 has no parent pointer, which the filter has to cope with.
    const auto items = tree->FindRecords(RecordTypes::Item);
    EXPECT_EQ(Ids(SaveTree::FilterRecordsByParentType(items, RecordTypes::Character)), (std::vector<uint32_t>{11}));
    EXPECT_EQ(Ids(SaveTree::FilterRecordsByParentType(tree->FindRecords(RecordTypes::World), RecordTypes::World)),
              (std::vector<uint32_t>{}));
}

TEST(SaveTreeTest, RecordDataCanBeReplacedOnlyByDataOfTheSameLength)
{
    const auto tree = Read(SaveTreeWriter().Record(RecordLayout(1, 1, 0, {1, 2, 3})).Build());
    SaveTreeBaseRecord* record = tree->RecordDictionary().Find(1);
    EXPECT_EQ(record->RecordData(), (std::vector<uint8_t>{1, 2, 3}));
    const std::vector<uint8_t> other{7, 8, 9};
    record->SetRecordData(other);
    EXPECT_EQ(record->RecordData(), other);
    // The new data must also reach the raw stream bytes, whose tail they are; otherwise the two
    // views of the record would differ.
    EXPECT_EQ(record->StreamData().back(), 9);
    try
    {
        // One byte against three: a different length is refused, not padded or cut.
        record->SetRecordData(std::vector<uint8_t>{1});
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "New record data length != original record data length.");
    }

    SaveTreeBaseRecord copy;
    record->CopyTo(copy);
    EXPECT_EQ(copy.StreamData(), record->StreamData());
    EXPECT_EQ(copy.RecordRoot(), record->RecordRoot());
    // Compared as pointers: the copy refers to the same parent record, not to a duplicate of it.
    EXPECT_EQ(copy.Parent(), record->Parent());
}

TEST(SaveTreeTest, SaveWritesTheHeaderBackThroughAReplacedFile)
{
    fixtures::TempDir dir;
    const auto path = (dir / "SAVETREE.DAT").string();
    const auto bytes = SaveTreeWriter().Position(1, 2, 3).MapId(7).Record(RecordLayout(1, 1, 0, {4, 5})).Build();
    fixtures::WriteFile(path, bytes);

    SaveTree readOnly;
    ASSERT_TRUE(readOnly.Open(path, true));
    // The inner handler checks the exact text and then throws again, because EXPECT_THROW must
    // itself see the exception leave the block.
    EXPECT_THROW(
        {
            try
            {
                readOnly.Save();
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "SaveTree must be opened with readOnly=false to invoke Save() method.");
                throw;
            }
        },
        std::runtime_error);
    SaveTree unopened;
    // A missing file is reported by a false return, not an exception, and the tree then has
    // nothing it can save.
    EXPECT_FALSE(unopened.Open((dir / "missing.dat").string(), false));
    EXPECT_THROW(unopened.Save(), std::runtime_error);

    SaveTree tree;
    ASSERT_TRUE(tree.Open(path, false));
    // Edits change only the tree in memory until Save runs.
    tree.Header().CharacterPosition.Position = {-10, 20, 30};
    tree.Header().MapID = 4242;
    tree.Header().Environment = Environments::Building;

    // A write that fails before the rename leaves the old file whole.
    AtomicFile::SetStageHook([](AtomicFile::Stage stage) {
        if (stage == AtomicFile::Stage::BeforeRename)
            throw std::runtime_error("disk full");
    });
    // EXPECT_THROW does not end the test when it fails, so the hook is cleared on the next line
    // either way.
    EXPECT_THROW(tree.Save(), std::exception);
    // The hook is static and outlives this block. Left in place, it would make the second save
    // below fail as well.
    AtomicFile::SetStageHook({});
    // Opened afresh, so the map id of 7 comes from the disk and not from the edited tree.
    SaveTree unchanged;
    ASSERT_TRUE(unchanged.Open(path, true));
    EXPECT_EQ(unchanged.Header().MapID, 7);

    // The same edits on a newly opened tree, now with no hook in the way.
    SaveTree again;
    ASSERT_TRUE(again.Open(path, false));
    again.Header().CharacterPosition.Position = {-10, 20, 30};
    again.Header().MapID = 4242;
    again.Header().Environment = Environments::Building;
    again.Save();

    SaveTree reread;
    ASSERT_TRUE(reread.Open(path, true));
    EXPECT_EQ(reread.Header().CharacterPosition.Position, (RecordPosition{-10, 20, 30}));
    EXPECT_EQ(reread.Header().MapID, 4242);
    EXPECT_EQ(reread.Header().Environment, Environments::Building);
    // The records must come through a header save unchanged, so the saved file has to contain more
    // than the new header.
    EXPECT_EQ(reread.RecordDictionary().Find(1)->RecordData(), (std::vector<uint8_t>{4, 5}));
}

} // namespace
} // namespace km
