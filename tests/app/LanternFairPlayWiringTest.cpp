#include "TransitionsFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "mods/replacement/ComponentsInChildren.h"
#include "mods/replacement/WorldDataVariants.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/MusicServices.h"
#include "world/music/SongManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

// The Lantern Fair's package as a player meets it: the general store plays
// the fair's tune, and the fairground is laid out again with the packed-away
// stalls once its block's variant changes.
class LanternFairPlayWiringTest : public fixtures::TransitionsFixture
{
protected:
    static constexpr int32_t FairX = 176, FairY = 146;

    // The vertices of every mesh under the object: the stalls are merged
    // into the block's combined model, so their absence shows as fewer.
    static int32_t Vertices(SceneObject& root)
    {
        int32_t count = 0;
        for (MeshFilter* filter : ComponentsInChildren<MeshFilter>(root.transform()))
            if (filter->sharedMesh())
                count += filter->sharedMesh()->vertexCount();
        return count;
    }
};

TEST_F(LanternFairPlayWiringTest, TheGeneralStorePlaysTheFairsTune)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    // Note which songs the package answers for, passing each call on.
    std::vector<std::string> answered;
    auto fairSongs = MusicServices::TryImportMidiSong;
    ASSERT_TRUE(fairSongs);
    MusicServices::TryImportMidiSong = [&](const std::string& name, std::vector<uint8_t>& bytes) {
        const bool found = fairSongs(name, bytes);
        if (found)
            answered.push_back(name);
        return found;
    };

    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 0, door));
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, false, false));
    ASSERT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::GeneralStore);
    Run(2.0f);

    auto* songs = SceneObject::FindObjectOfType<SongManager>();
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->CurrentSong(), SongFiles::song_gshop);
    KorvanmereSongPlayer* player = songs->SongPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Song, SongFiles::song_gshop);
    EXPECT_TRUE(player->IsPlaying);
    EXPECT_EQ(answered, std::vector<std::string>{"gshop.mid"}) << "the store's tune came from the package";
    MusicServices::TryImportMidiSong = fairSongs;
}

TEST_F(LanternFairPlayWiringTest, TheFairgroundIsLaidOutAgainWithItsVariant)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(TeleportTo(FairX, FairY));
    SceneObject* open = Block("FAIRAA01.RMB");
    ASSERT_NE(open, nullptr) << "the fairground's block stands";
    const int32_t withStalls = Vertices(*open);

    // Packed away for every location; the next visit lays out lamps only.
    ASSERT_TRUE(WorldDataVariants::SetBlockVariant("FAIRAA01.RMB", "closed", WorldDataVariants::AnyLocationKey));
    ASSERT_TRUE(TeleportTo(HarrowgateX, HarrowgateY));
    ASSERT_TRUE(TeleportTo(FairX, FairY));
    SceneObject* closed = Block("FAIRAA01.RMB");
    ASSERT_NE(closed, nullptr);
    EXPECT_LT(Vertices(*closed), withStalls) << "the stalls are gone";

    // And back to the fair's stalls when the variant is lifted.
    EXPECT_FALSE(WorldDataVariants::SetBlockVariant("FAIRAA01.RMB", "", WorldDataVariants::AnyLocationKey))
        << "it had the variant";
    ASSERT_TRUE(TeleportTo(HarrowgateX, HarrowgateY));
    ASSERT_TRUE(TeleportTo(FairX, FairY));
    ASSERT_NE(Block("FAIRAA01.RMB"), nullptr);
    EXPECT_EQ(Vertices(*Block("FAIRAA01.RMB")), withStalls);
}

} // namespace
} // namespace km
