/*
 * Runs the game from the demo's classic save with the fair's mod package and checks that each kind
 * of content it adds comes out through the game's own readers and seams. The first test goes from
 * log lines and map data to the block, its variant across a save and load, the song and the book.
 * The second teleports to the fairground and waits for the arrival to be logged. Both tests name
 * the mod folder before they call Arrive.
 */
#include "GameSceneFixture.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/IContentReader.h"
#include "core/game/GameServices.h"
#include "core/game/StartServices.h"
#include "engine/Paths.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "mods/replacement/WorldDataVariants.h"
#include "player/transitions/EnterExitServices.h"
#include "quests/QuestEngineServices.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/readers/SoundReplacement.h"
#include "text/TextServices.h"
#include "ui/root/UIServices.h"
#include "world/music/MusicServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The demo's classic save with The Lantern Fair's package: its fairground,
// block, song and book reach the game.
class LanternFairWorldWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The start method is set in the constructor, so it is in place before a test body calls
    // Arrive.
    LanternFairWorldWiringTest() { CommandLine::Current().startMethod = "classic:0"; }

    // Saves, waits for the save flag to drop, runs a few frames, then does the same for the load.
    // Loading before the save has ended could read an unfinished save. The result only says that
    // the load is no longer running; what was restored is for the caller to check.
    bool QuickSaveAndLoad()
    {
        GameServices::QuickSave(false);
        fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->SaveInProgress(); });
        Frames(3);
        GameServices::QuickLoad();
        fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->LoadInProgress(); });
        Frames(5);
        return !SaveLoadManager::Instance()->LoadInProgress();
    }
};

TEST_F(LanternFairWorldWiringTest, TheFairgroundItsSongAndItsBookReachTheGame)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    // Each seam is turned into a bool, so one loop can check callables of different types. The
    // check is non-fatal and goes on through the whole list.
    for (bool registered : {bool(EnterExitServices::SetLastLocationKey), bool(RulesServices::ClearWorldVariants),
                            bool(QuestEngineServices::SetBlockVariant), bool(MusicServices::TryImportMidiSong),
                            bool(UIServices::TryImportMovie), bool(TextServices::TryImportReplacementBook),
                            bool(RulesServices::BookMeetsConditions)})
        EXPECT_TRUE(registered);

    // The fairground joins region 17 after its five places; its block is numbered after the archive's.
    EXPECT_TRUE(log.Contains("Added 1 new KMLocation's to region 17, indexes: 5 - 5"));
    IContentReader& reader = *KorvanmereCore::Instance()->ContentReader();
    // The count serves as the expected index: with N archive blocks numbered from 0, the first
    // added block gets N.
    const int32_t blocks = reader.BlockFileReader().Count();
    EXPECT_TRUE(log.Contains("Found a new KMBlock: FAIRAA01.RMB, (assigned index: " + std::to_string(blocks) + ")"));
    IContentReader::MapSummary summary;
    ASSERT_TRUE(reader.HasLocation(176, 146, summary));
    EXPECT_TRUE(summary.Discovered);
    KMLocation fair;
    ASSERT_TRUE(reader.GetLocation(summary.RegionIndex, summary.MapIndex, fair));
    EXPECT_EQ(fair.Name, "Lantern Fairground");
    // Five places take indexes 0 to 4, so the fairground gets 5, the same index the log line
    // gives.
    EXPECT_EQ(summary.MapIndex, 5);

    // The block of stalls, and packed away: lamps only, kept by a save.
    KMBlock block;
    ASSERT_TRUE(reader.GetBlock("FAIRAA01.RMB", block));
    EXPECT_FALSE(block.RmbBlock.Misc3dObjectRecords.empty());
    EXPECT_FALSE(block.RmbBlock.MiscFlatObjectRecords.empty());
    EXPECT_TRUE(WorldDataVariants::SetBlockVariant("FAIRAA01.RMB", "closed", WorldDataVariants::AnyLocationKey));
    ASSERT_TRUE(QuickSaveAndLoad());
    // The variant lookup takes only a block name, so the current location is set first: region 17,
    // index 5, the fairground. The variant was stored under the any-location key and has to be
    // found from here.
    WorldDataVariants::SetLastLocationKeyTo(17, 5);
    EXPECT_EQ(WorldDataVariants::GetBlockVariant("FAIRAA01.RMB"), "closed") << "restored by the load";
    // The block is read again into the same variable, so the empty model list below shows that the
    // variant replaced the earlier records and did not add to them.
    ASSERT_TRUE(reader.GetBlock("FAIRAA01.RMB", block));
    EXPECT_TRUE(block.RmbBlock.Misc3dObjectRecords.empty()) << "lamps only";
    EXPECT_FALSE(block.RmbBlock.MiscFlatObjectRecords.empty());

    // The general store's tune.
    std::vector<uint8_t> song;
    ASSERT_TRUE(MusicServices::TryImportMidiSong("gshop.mid", song));
    // A standard MIDI file opens with the four bytes "MThd", so this tells a real song from
    // arbitrary data.
    EXPECT_EQ(std::string(song.begin(), song.begin() + 4), "MThd");

    // The catalogue's 21 demo books and the fair's, which becomes an item from the package's file.
    ItemHelper& catalogue = KorvanmereCore::ItemHelper();
    EXPECT_EQ(catalogue.BookTable().size(), 22u);
    ASSERT_TRUE(catalogue.BookTable().contains(801));
    EXPECT_EQ(catalogue.BookTable().at(801), "The Lantern Fair of Harrowgate");
    const ItemPtr book = ItemBuilder::CreateBook(801);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->value, 120) << "the fair's book's price";
    EXPECT_EQ(catalogue.GetBookFileName(801), "LANTERN1.TXT");
}

TEST_F(LanternFairWorldWiringTest, TeleportedToTheFairgroundThePlayerEntersIt)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(StartServices::TeleportToMapPixel);
    StartServices::TeleportToMapPixel(176, 146, false);
    // The wait asserts nothing itself; the expectation after it decides whether the arrival was
    // logged.
    fixtures::RunFramesUntil([this] { return log.Contains("Player entered Lantern Fairground"); }, FrameTime);
    EXPECT_TRUE(log.Contains("Player entered Lantern Fairground"));
}

} // namespace
} // namespace km
