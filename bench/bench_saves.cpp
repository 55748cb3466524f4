// Classic saves: opening a large save tree and walking it, and opening a
// whole save in game over a world of 62 regions with 100 locations each,
// every location marked discovered.
#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/world/MapsWriter.h"

#include <benchmark/benchmark.h>

namespace {

using km::fixtures::SaveTreeRecordLayout;
using km::fixtures::RecordLayout;

// Writes synthetic classic saves to temporary folders and times the real readers on them: opening
// a record tree, searching it for items, and opening a whole save against a generated world. The
// files are held in function-level statics, because the benchmark library may call a function
// several times while it settles on an iteration count. The in-game run also installs global
// service hooks, which have to be reset before it returns. The record count sets both the tree's
// size and the reported items per second.
constexpr uint32_t kRecordCount = 20000;
constexpr uint32_t kChainDepth = 1000;

// A world record, a chain of 1,000 records each under the one before, and
// then characters, items under them, lights and plain records up to 20,000.
std::vector<uint8_t> LargeTree()
{
    km::fixtures::SaveTreeWriter tree;
    tree.Record(RecordLayout(1, 1, 0, {}));
    // Ids 2 to 1001 each name the id before as parent, so record 1001 lies 1,000 levels under the
    // world record. That makes the reader cope with depth as well as with sheer number.
    for (uint32_t id = 2; id <= kChainDepth + 1; ++id)
        tree.Record(RecordLayout(34, id, id - 1, std::vector<uint8_t>(20)));
    const auto character =
        km::fixtures::EncodeCharacterData(km::fixtures::MakeCharacterData(), km::fixtures::MakeCareer("Mage"));
    // Until the first character appears at id 1010, items 1002 to 1004 hang directly under the
    // world record.
    uint32_t owner = 1;
    for (uint32_t id = kChainDepth + 2; id <= kRecordCount; ++id)
    {
        // The last digit picks the kind: of every ten ids one is a character, four are items, one
        // is a type 7 record and four are type 32. Items 1011 to 1014 therefore belong to
        // character 1010.
        switch (id % 10)
        {
        case 0:
            owner = id;
            tree.Record(RecordLayout(3, id, kChainDepth + 1, character));
            break;
        case 1:
        case 2:
        case 3:
        case 4: tree.Record(RecordLayout(2, id, owner, std::vector<uint8_t>(107, 1))); break;
        case 5: tree.Record(RecordLayout(7, id, 1, std::vector<uint8_t>(10))); break;
        // Plain records whose id divides by 7 go under the latest character and the others under
        // the world record: 1036 goes to 1030, while 1037 goes to 1.
        default: tree.Record(RecordLayout(32, id, id % 7 == 0 ? owner : 1, std::vector<uint8_t>(40))); break;
        }
    }
    return tree.Build();
}

// The folder member is initialised before the constructor body runs, so it is there when the tree
// is written into it.
struct TreeFile
{
    TreeFile() { km::fixtures::WriteFile(dir / "SAVETREE.DAT", LargeTree()); }
    std::string Path() const { return (dir / "SAVETREE.DAT").string(); }
    km::fixtures::TempDir dir{"km-bench-savetree"};
};

void BM_OpenSaveTree(benchmark::State& state)
{
    static const TreeFile file;
    for (auto _ : state)
    {
        // A new tree for each pass, so both opening and tearing down are timed.
        km::SaveTree tree;
        tree.Open(file.Path(), true);
        benchmark::DoNotOptimize(tree.RecordDictionary().Count());
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}
BENCHMARK(BM_OpenSaveTree)->Unit(benchmark::kMillisecond);

void BM_FindItemRecords(benchmark::State& state)
{
    static const TreeFile file;
    km::SaveTree tree;
    tree.Open(file.Path(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.FindRecords(km::RecordTypes::Item).size());
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}
BENCHMARK(BM_FindItemRecords)->Unit(benchmark::kMillisecond);

// 62 regions of 100 locations, each only a name and a map id.
std::vector<uint8_t> World()
{
    std::vector<km::fixtures::MapsRegion> regions(62);
    for (int32_t r = 0; r < 62; ++r)
        for (int32_t l = 0; l < 100; ++l)
        {
            km::fixtures::MapsLocation location;
            location.name = "Site " + std::to_string(r * 100 + l);
            // The factor 1000 keeps map ids unique while a region has fewer than 1,000 locations:
            // region 3, location 7 gets map id 3007, name "Site 307" and location id 307.
            location.mapId = r * 1000 + l;
            location.locationId = static_cast<uint16_t>(r * 100 + l);
            regions[static_cast<size_t>(r)].locations.push_back(location);
        }
    return km::fixtures::MapsWriter::Archive(regions);
}

struct VisitedWorld
{
    VisitedWorld()
    {
        km::fixtures::WriteFile(dir / "MAPS.BSA", World());
        maps.Load((dir / "MAPS.BSA").string(), km::FileUsage::UseMemory, true);
        km::fixtures::SaveFolderLayout save = km::fixtures::MakeSaveFolder();
        // One byte for each location, in the same 62 by 100 shape that World builds. The two must
        // change together, along with the 6200 checked after the timed loop.
        const std::vector<std::vector<uint8_t>> everyPlace(62, std::vector<uint8_t>(100, 0x40));
        save.mapSave = km::fixtures::MapSaveArchive(everyPlace);
        km::fixtures::WriteSavesFolder(dir / "saves", {save});
    }
    km::fixtures::TempDir dir{"km-bench-saves"};
    km::MapsFile maps;
};

void BM_OpenSaveInGame(benchmark::State& state)
{
    static VisitedWorld world;
    size_t discovered = 0;
    km::ClassicSaveServices::MapFileReader = [] { return &world.maps; };
    km::ClassicSaveServices::ClearDiscoveryData = [] {};
    // Holds a reference to a local counter, so the hook must not outlive this function. The reset
    // after the loop drops it.
    km::ClassicSaveServices::DiscoverLocation = [&](const std::string&, const std::string&) { ++discovered; };
    km::ClassicSaveServices::ImportClassicRumor = [](const km::RumorFile::KorvanmereRumor&) {};
    km::SaveGames saves((world.dir / "saves").string(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(saves.OpenSave(0, true));
    km::ClassicSaveServices::Reset();
    // Each pass has to report 62 * 100 = 6200 locations, so three passes give 18600. A save that
    // opened without applying its discoveries would look fast, and this turns it into an error.
    if (discovered != static_cast<size_t>(state.iterations()) * 6200)
        state.SkipWithError("not every location was discovered");
}
BENCHMARK(BM_OpenSaveInGame)->Unit(benchmark::kMillisecond);

} // namespace
