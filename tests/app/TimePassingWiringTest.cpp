/*
 * Checks on a running game that a jump of the clock reaches prices, weather and the player's own
 * time, that the enter/exit hooks answer, and that a classic save's items arrive. The first test
 * raises the clock by a day and runs one frame, in which the game must catch up, before it reads
 * the results. The second chooses the save on the command line before starting and then inspects
 * the imported items by position.
 */
#include "GameSceneFixture.h"

#include "core/game/StartGameBehaviour.h"
#include "engine/CommandLine.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>


namespace km {
namespace {

// Time passing, the regions and the classic import as the game wires them,
// on the demo data.
class TimePassingWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The command line is shared, so a start method left behind would make a later test in the
    // same process begin from the save.
    ~TimePassingWiringTest() override { CommandLine::Current().startMethod.clear(); }

    static PlayerEntity* Player() { return GameManager::Instance()->PlayerEntity(); }
};

TEST_F(TimePassingWiringTest, ANewGameStartsWithItsRegionsAndADayMovesPricesAndWeather)
{
    ASSERT_TRUE(StartGame(2));
    PlayerEntity* player = Player();
    ASSERT_NE(player, nullptr);
    const int32_t region = player->CurrentRegionIndex();
    ASSERT_EQ(region, 17);
    const uint16_t level = player->RegionData()[17].PriceAdjustment;
    // The start level is not one fixed number, so its range is tested and the value found is used
    // in the checks below.
    EXPECT_GE(level, 750);
    EXPECT_LE(level, 1250);
    EXPECT_TRUE(log.Contains(fmt::format("Regions: 12 simulation steps; Korvanmere price level {0}, legal reputation 0",
                                         level)));

    // A day later every province's price level has moved by 2 %, and the
    // climates' weathers (marked here as unset) are rolled again.
    std::array<uint16_t, PlayerEntity::RegionCount> before{};
    for (size_t r = 0; r < before.size(); ++r)
        before[r] = player->RegionData()[r].PriceAdjustment;
    PlayerWeather* weather = GameManager::Instance()->PlayerGPS()->GetComponent<PlayerWeather>();
    ASSERT_NE(weather, nullptr);
    // 255 marks a climate as not yet rolled; a value that survives the next frame shows a climate
    // that was passed over.
    weather->ClimateWeathers.assign(weather->ClimateWeathers.size(), 255);
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(86400.0f);
    Engine::RunFrame(FrameTime);
    const uint16_t after = player->RegionData()[17].PriceAdjustment;
    // Integer arithmetic as in the expected step: 1000 becomes 980 or 1020, and 751 becomes 735 or
    // 766, the fraction being dropped.
    EXPECT_TRUE(after == level * 49 / 50 || after == level * 51 / 50) << level << " to " << after;
    for (const uint8_t climate : weather->ClimateWeathers)
        EXPECT_NE(climate, 255);
    // After the frame the player's last minute has caught up with the clock, the raised day
    // included.
    EXPECT_EQ(player->LastGameMinutes(), KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime());

    // The enter/exit component's calendar and rentals come from the rules.
    ASSERT_TRUE(EnterExitServices::GetHolidayId);
    // The time is in minutes, 1440 to a day, so this is the moment 45 full days have passed.
    EXPECT_EQ(EnterExitServices::GetHolidayId(45 * 1440, 3), 10);
    const uint64_t now = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    // The last field is the expiry in seconds: one room has an hour and a half left, the other ran
    // out a second ago.
    player->RentedRooms() = {{"The Gilded Stag", 7, 9, 0, now + 5400}, {"Gone", 7, 10, 0, now - 1}};
    EnterExitServices::DropExpiredRentals();
    const std::vector<EnterExitServices::RentedRoom> rooms = EnterExitServices::RentedRooms(7);
    // Both entries carry the 7 asked for, so the missing one is gone because of its expiry.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "The Gilded Stag");
    // 5400 seconds are 1.5 hours, reported rounded up.
    EXPECT_EQ(rooms[0].remainingHours, 2);
}

TEST_F(TimePassingWiringTest, TheDemoSaveBringsItsItemsOver)
{
    // Must be set before StartGame, which begins from the save because of it.
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(1));
    PlayerEntity* player = Player();
    ASSERT_EQ(player->Name(), "Aldric Vane");
    // The order counts as well as the kinds, since the checks below pick items by index.
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < player->Items().Count(); ++i)
        kinds.push_back(player->Items().GetItemAt(i)->TemplateIndex());
    // The longsword, the ring, the soul gem, the summoned dagger and the spellbook.
    EXPECT_EQ(kinds, (std::vector<int32_t>{120, 135, 274, 113, 132}));
    EXPECT_TRUE(player->Items().GetItemAt(0)->IsEquipped());
    EXPECT_TRUE(player->Items().GetItemAt(1)->IsEnchanted());
    EXPECT_EQ(player->Items().GetItemAt(2)->trappedSoulType, MobileTypes::None);
    // The summoned dagger must still have time left, or it would be due to vanish at once.
    EXPECT_GT(player->Items().GetItemAt(3)->timeForItemToDisappear, player->LastGameMinutes());
    ASSERT_EQ(player->WagonItems().Count(), 1);
    EXPECT_EQ(player->WagonItems().GetItemAt(0)->TemplateIndex(), 247);
    EXPECT_TRUE(log.Contains("Classic save: 5 carried and 1 wagon items imported"));
}

} // namespace
} // namespace km
