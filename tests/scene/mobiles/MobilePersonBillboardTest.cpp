/*
 * Checks how MobilePersonBillboard picks a texture archive for a person and then a record,
 * mirroring and frame for the camera's position. The archive choice is a static function tested on
 * its own; the other tests call SetPerson first, move the camera and run a frame, because the
 * shown record is worked out during the update.
 */
#include "MobileFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "fixtures/LogCapture.h"
#include "scene/mobiles/MobilePersonBillboard.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// People archives hold records 0-15 of four frames.
class MobilePersonBillboardTest : public fixtures::MobileFixture
{
protected:
    // Writes just archives 385 and 399, the ones chosen for a male DarkElf in outfit 0 and for a
    // guard. A test that sets another person would need its archive written here too.
    MobilePersonBillboardTest()
    {
        std::vector<fixtures::TextureRecordLayout> records;
        for (int32_t r = 0; r < 16; ++r)
            records.push_back(fixtures::TextureArchives::Animated(4, 16, 32, static_cast<uint8_t>(20 + r)));
        for (const int32_t archive : {385, 399})
            WriteArchive(archive, records);
        person = SceneObject::Create("Sprite", &root->transform())->AddComponent<MobilePersonBillboard>();
    }

    MobilePersonBillboard* person = nullptr;
};

TEST(MobilePersonArchiveTest, ArchivesByRaceGenderOutfitAndGuard)
{
    struct Case
    {
        Races race;
        Genders gender;
        int32_t variant;
        bool guard;
        int32_t archive;
    };
    // The guard case uses the race and gender of the first case but gets 399, so the guard flag
    // overrides the outfit.
    const Case cases[] = {
        {Races::Vardan, Genders::Female, 2, false, 451}, {Races::Qasirin, Genders::Male, 3, false, 384},
        {Races::Qasirin, Genders::Female, 0, false, 395}, {Races::Zizaru, Genders::Female, 1, false, 454},
        {Races::DarkElf, Genders::Male, 0, false, 385}, {Races::WoodElf, Genders::Male, 3, false, 394},
        {Races::Vardan, Genders::Female, 3, true, 399},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobilePersonBillboard::PersonArchive(c.race, c.gender, c.variant, c.guard), c.archive)
            << static_cast<int32_t>(c.race) << " " << c.variant;

    fixtures::LogCapture log;
    // An outfit out of range is logged as an error and still yields a usable archive, so the
    // caller gets no failure value.
    EXPECT_EQ(MobilePersonBillboard::PersonArchive(Races::Vardan, Genders::Male, 7, false), 387);
    EXPECT_TRUE(log.Contains(LogType::Error, "outfit variant 7"));
}

TEST_F(MobilePersonBillboardTest, WalksInEightViewsMirroredOnOneSide)
{
    // The sprite is expected to be walking and to have its size as soon as SetPerson returns,
    // before any frame runs.
    person->SetPerson(Races::DarkElf, Genders::Male, 0, false, 0, 0);
    EXPECT_EQ(person->Archive(), 385);
    EXPECT_FALSE(person->IsIdle());
    EXPECT_NEAR(person->GetSize().y, 32 * 0.025f, 1e-6f);

    PlaceCamera(Vector3(5.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.01f);
    const int32_t record = person->LastRecord();
    const bool mirrored = person->LastMirrored();
    EXPECT_GE(record, 1);
    EXPECT_LE(record, 3);
    PlaceCamera(Vector3(-5.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.01f);
    EXPECT_EQ(person->LastRecord(), record);
    EXPECT_NE(person->LastMirrored(), mirrored);

    // Four frames a second: a frame of 0.3 s passes one frame of the walk.
    Engine::RunFrame(0.3f);
    EXPECT_EQ(person->CurrentFrame(), 1);
}

TEST_F(MobilePersonBillboardTest, IdlePeopleShowTheFrontRecordFromAnySide)
{
    // The idle record is 5 for ordinary people and 15 for guards.
    const std::pair<bool, int32_t> cases[] = {{false, 5}, {true, 15}};
    for (const auto& [guard, record] : cases)
    {
        person->SetPerson(Races::DarkElf, Genders::Male, 0, guard, 0, 0);
        person->SetIsIdle(true);
        // The camera stands behind the person, where a walker would show its back; an idle one
        // must still report view 0.
        PlaceCamera(Vector3(0.0f, 0.0f, -5.0f));
        Engine::RunFrame(0.01f);
        EXPECT_EQ(person->LastRecord(), record) << guard;
        EXPECT_EQ(person->LastOrientation(), 0);
        EXPECT_TRUE(person->IsIdle());
    }
    EXPECT_TRUE(person->IsUsingGuardTexture());
}

TEST_F(MobilePersonBillboardTest, APersonOfNoRaceLeavesTheSpriteUnchanged)
{
    // Without a race no archive can be chosen, so the archive stays at -1 and the size at zero.
    // The layer mask comes from the scene object and works regardless.
    person->SetPerson(Races::None, Genders::Male, 0, false, 0, 0);
    EXPECT_EQ(person->Archive(), -1);
    EXPECT_EQ(person->GetSize(), Vector3());
    EXPECT_EQ(person->GetLayerMask(), 1u << person->sceneObject().layer());
}

} // namespace
} // namespace km
