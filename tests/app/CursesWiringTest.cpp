/*
 * Takes the player through both curses in the running game and back out again. The first test lets
 * a bite run its course by moving the clock: dream movie, death movie, waking in a cemetery, then
 * the checks that interface, text and inventory answer from the curse until the console cures it.
 * The second sets lycanthropy and then vampirism directly through the classic start's hook. Both
 * read the state from the player's EntityEffectManager, and after a cure they run a few frames
 * before they look, since the effect does not end within the command.
 */
#include "GameSceneFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "magic/EntityEffectManager.h"
#include "core/game/StartServices.h"
#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/VampirismEffect.h"
#include "magic/effects/VampirismInfection.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "text/TextServices.h"
#include "ui/hud/HUDServices.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/UserInterfaceManager.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDoll.h"
#include "scene/readers/ImageData.h"
#include "ui/elements/Panel.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// The vampire's bite in the running game: the infection's two movies on the
// demo data, the night in the demo's cemetery and the console's cure.
class CursesWiringTest : public fixtures::GameSceneFixture
{
protected:
    // False when there is no interface yet, when no window is open and when the top window is of
    // another kind, as the cast then gives null.
    static bool MovieOnTop()
    {
        KorvanmereUI* root = KorvanmereUI::Current();
        return root && dynamic_cast<KorvanmereVidPlayerWindow*>(root->UserInterfaceManager().TopWindow());
    }

    // Runs frames until a movie is on top and then until it has closed; the
    // movies seen are counted.
    bool WatchMovie()
    {
        // Two waits, each with its limit: 120 frames for a movie to appear and 1200 for it to
        // close. A movie that never closes is still counted, but the result is false, so the
        // caller's assert stops the test.
        for (int32_t i = 0; i < 120 && !MovieOnTop(); ++i)
            Engine::RunFrame(FrameTime);
        if (!MovieOnTop())
            return false;
        ++moviesWatched;
        for (int32_t i = 0; i < 1200 && MovieOnTop(); ++i)
            Engine::RunFrame(FrameTime);
        return !MovieOnTop();
    }

    static void ToNextDay(int32_t days, int32_t minute = 5)
    {
        WorldTime& clock = KorvanmereCore::Instance()->WorldTime();
        const uint32_t minuteOfDay = clock.Now().ToClassicKorvanmereTime() % 1440;
        // Goes to the given minute past midnight, days midnights ahead. At 10:00 minuteOfDay is
        // 600, so one day gives 0 + 1440 - 600 + 5 = 845 minutes, which is 00:05 tomorrow; three
        // days add 2880 more. The factor 60 turns minutes into seconds for RaiseTime. days must be
        // at least 1, since 0 would aim at 00:05 of the present day.
        clock.Now().RaiseTime(static_cast<float>(((days - 1) * 1440 + 1440 - minuteOfDay + minute) * 60));
    }

    static int32_t VampireSpells(const PlayerEntity& player)
    {
        // Kept in a local so that begin and end belong to the same vector.
        const std::vector<EffectBundleSettings> spells = player.GetSpells();
        return static_cast<int32_t>(std::count_if(spells.begin(), spells.end(), [](const EffectBundleSettings& s) {
            return s.Tag == PlayerEntity::vampireSpellTag;
        }));
    }

    int32_t moviesWatched = 0;
};

TEST_F(CursesWiringTest, ABittenPlayerWakesAVampireInTheDemoCemeteryAndTheConsoleCuresHim)
{
    ASSERT_TRUE(StartGame(10));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_TRUE(player && manager);
    player->SetLevel(2);
    ASSERT_EQ(ConsoleCommandsDatabase::ExecuteCommand("vamp_feedme", {}), "Player is not a vampire.");
    ASSERT_TRUE(CombatServices::AssignVampirism);
    CombatServices::AssignVampirism(*player);
    // The bite alone brings the infection, not the curse; HasVampirism is expected to stay false
    // until the second movie has been seen.
    ASSERT_NE(manager->FindIncumbentEffect<VampirismInfection>(), nullptr);

    // The dream after the first midnight, the death movie from the fourth day.
    ToNextDay(1);
    ASSERT_TRUE(WatchMovie());
    EXPECT_FALSE(manager->HasVampirism());
    // Counted from the day of the dream: one midnight passed already and three more make the
    // fourth day after the bite.
    ToNextDay(3);
    ASSERT_TRUE(WatchMovie());
    EXPECT_EQ(moviesWatched, 2);
    ASSERT_TRUE(manager->HasVampirism());
    // The infection counts as a disease, so zero shows that it ended when the curse took its
    // place.
    EXPECT_EQ(manager->DiseaseCount(), 0);

    // He wakes at 19:00 in the region's cemetery, with his clan's spells.
    PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
    // Waits for both conditions, as the end of the respawn alone does not show that a dungeon is
    // there. The checks that follow catch a wait that ran out.
    fixtures::RunFramesUntil([&] { return !enterExit->IsRespawning() && enterExit->Dungeon(); }, FrameTime);
    EXPECT_TRUE(enterExit->IsPlayerInsideDungeon());
    ASSERT_NE(enterExit->Dungeon(), nullptr);
    EXPECT_EQ(enterExit->Dungeon()->Summary().LocationData.Name, "Ashvale Cemetery");
    EXPECT_EQ(KorvanmereCore::Instance()->WorldTime().Now().Hour, 19);
    EXPECT_GT(VampireSpells(*player), 0);
    const auto* curse = dynamic_cast<VampirismEffect*>(manager->GetRacialOverrideEffect());
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(player->GetLiveRaceTemplate().Name, curse->CustomRace().Name);
    // The same command that was refused before the bite. It has to come before the check on rest
    // below, which expects a sated vampire.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("vamp_feedme", {}), "Your thirst has been sated.");
    // The seams answer from the curse: his head, his clan's name for
    // "%vam", a sated vampire's rest and the inventory left open.
    ASSERT_TRUE(HUDServices::RacialOverrideHead && TextServices::GetVampireClanName);
    EXPECT_NE(HUDServices::RacialOverrideHead(), nullptr);
    EXPECT_EQ(TextServices::GetVampireClanName(), curse->GetClanName());
    EXPECT_FALSE(curse->GetClanName().empty());
    EXPECT_TRUE(UIServices::RacialOverrideAllowsRest());
    EXPECT_FALSE(InventoryServices::SuppressInventory(*player));
    // His paper doll shows the vampire's background and head.
    std::shared_ptr<Texture2D> background;
    ASSERT_TRUE(manager->GetRacialOverrideEffect()->GetCustomPaperDollBackgroundTexture(*player, background));
    ASSERT_NE(background, nullptr);
    ImageData head;
    ASSERT_TRUE(InventoryServices::CustomHeadImage && InventoryServices::CustomHeadImage(*player, head));
    EXPECT_NE(head.texture, nullptr);
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_NE(inventory, nullptr);
    // Opens the inventory by message, gives it three frames to draw the doll and takes the
    // background's pointer. The window is popped again so that the next call opens it afresh and
    // the doll is built for the player's state at that time.
    const auto dollBackground = [&inventory] {
        KorvanmereUI::PostMessage("kmuiOpenInventoryWindow");
        Frames(3);
        const std::shared_ptr<Texture> shown = inventory->GetPaperDoll()->BackgroundPanel()->BackgroundTexture();
        KorvanmereUI::Current()->UserInterfaceManager().PopWindow();
        Frames(2);
        return shown;
    };
    // Compares pointers, not pixels: the doll must show the very texture the curse handed out
    // above.
    EXPECT_EQ(dollBackground(), background);

    // The console's cure takes hold at the next magic round.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("vamp_cureme", {}), "You have been cured of vampirism.");
    for (int32_t i = 0; i < 5; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_FALSE(manager->HasVampirism());
    const std::shared_ptr<Texture> ordinary = dollBackground();
    // Checked apart from the next line, because a missing background would also differ from the
    // vampire's.
    EXPECT_NE(ordinary, nullptr);
    EXPECT_NE(ordinary, background) << "the doll's own background again";
    EXPECT_EQ(VampireSpells(*player), 0);
    // A second cure is refused like the first command of the test, so the console too sees an
    // ordinary player again.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("vamp_cureme", {}), "Player is not a vampire.");
}

TEST_F(CursesWiringTest, AClassicStartRestoresEitherCurseAndTheConsoleSatesAndCuresTheLycanthrope)
{
    ASSERT_TRUE(StartGame(10));
    PlayerEntity* player = GameManager::Instance()->PlayerEntity();
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_TRUE(player && manager);
    ASSERT_TRUE(StartServices::RestoreClassicCurses);
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("were_sateme", {}), "Player is not a werewolf/wereboar.");

    // The arguments choose the curse: false for no vampire, a clan of 0 that plays no part here,
    // and 2, which comes out as Wereboar.
    StartServices::RestoreClassicCurses(false, 0, 2);
    ASSERT_TRUE(manager->HasLycanthropy());
    EXPECT_EQ(manager->LycanthropyType(), LycanthropyTypes::Wereboar);
    // Fetches the spells again at each call, so the same lambda gives 1 under the curse and 0
    // after the cure.
    const auto lycanthropeSpells = [player] {
        const std::vector<EffectBundleSettings> spells = player->GetSpells();
        return std::count_if(spells.begin(), spells.end(), [](const EffectBundleSettings& s) {
            return s.Tag == PlayerEntity::lycanthropySpellTag;
        });
    };
    EXPECT_EQ(lycanthropeSpells(), 1);
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("were_sateme", {}), "Your urge to kill has been sated.");
    // Each curse's commands answer for that curse alone: a lycanthrope is refused the vampire's
    // cure and keeps his curse for the cure that follows.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("vamp_cureme", {}), "Player is not a vampire.");
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("were_cureme", {}), "You have been cured of lycanthropy.");
    for (int32_t i = 0; i < 5; ++i)
        Engine::RunFrame(FrameTime);
    // The lycanthropy must be gone before vampirism is restored below, so that the racial override
    // read at the end can only be the vampire's.
    EXPECT_FALSE(manager->HasLycanthropy());
    EXPECT_EQ(lycanthropeSpells(), 0);

    // A classic vampire keeps his clan.
    StartServices::RestoreClassicCurses(true, 155, 0);
    ASSERT_TRUE(manager->HasVampirism());
    EXPECT_TRUE(log.Contains("Setting vampire clan to 155"));
    // The classic number 155 is followed to its end: logged as given, then held by the effect as
    // the clan Khulvar.
    EXPECT_EQ(dynamic_cast<VampirismEffect*>(manager->GetRacialOverrideEffect())->VampireClan(),
              VampireClans::Khulvar);
}

} // namespace
} // namespace km
