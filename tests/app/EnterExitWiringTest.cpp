#include "GameSceneFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/ActorServices.h"
#include "time/WorldTime.h"
#include "ui/elements/Panel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/UIServices.h"
#include "world/music/MusicServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The player's enter/exit component and the screen fade as the game wires
// them: on the player and the UI root, and answering the hooks below them.
class EnterExitWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The stand-in fade panel's quads of the last frame.
    static size_t StandInQuads()
    {
        size_t quads = 0;
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            if (batch.textureName == "StandInFadePanel")
                quads += batch.quads.size();
        return quads;
    }
};

TEST_F(EnterExitWiringTest, TheComponentsStandOnTheGamesObjectsAndTheHooksAnswer)
{
    ASSERT_TRUE(StartGame(2));
    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    auto* enterExit = player->GetComponent<PlayerEnterExit>();
    ASSERT_NE(enterExit, nullptr);
    EXPECT_EQ(GameManager::Instance()->PlayerEnterExit(), enterExit);
    EXPECT_TRUE(GameManager::HasPropertyReader(GameManager::Property::PlayerEnterExit));
    ASSERT_TRUE(enterExit->ExteriorParent && enterExit->InteriorParent && enterExit->DungeonParent);
    EXPECT_EQ(enterExit->ExteriorParent->name(), "Exterior");
    EXPECT_EQ(enterExit->InteriorParent->name(), "Interior");
    EXPECT_EQ(enterExit->DungeonParent->name(), "Dungeon");
    EXPECT_TRUE(enterExit->ExteriorParent->activeSelf());
    EXPECT_FALSE(enterExit->InteriorParent->activeSelf());
    EXPECT_FALSE(enterExit->DungeonParent->activeSelf());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // The place below follows the component.
    EXPECT_EQ(ActorServices::EnterExit(*player), &enterExit->SceneView());
    enterExit->EnableInteriorParent(false);
    enterExit->SetIsPlayerInsideOpenShop(true);
    EXPECT_TRUE(GameServices::Place().insideBuilding);
    EXPECT_TRUE(DungeonServices::PlayerInsideBuilding());
    EXPECT_TRUE(DungeonServices::PlayerInsideOpenShop());
    EXPECT_EQ(ActorServices::EnterExit(*player)->WorldContext(), 2);
    enterExit->EnableDungeonParent(false);
    enterExit->SetPlayerTeleportedIntoDungeon(true);
    EXPECT_TRUE(GameServices::Place().insideDungeon);
    EXPECT_FALSE(DungeonServices::PlayerInsideBuilding());
    EXPECT_FALSE(DungeonServices::PlayerInsideOpenShop()) << "a dungeon is no shop";
    EXPECT_TRUE(ActionServices::TeleportedIntoDungeon());
    EXPECT_EQ(DungeonServices::BuildingType(), KMLocation::BuildingTypes::None);
    EXPECT_EQ(MusicServices::CurrentBuilding().buildingType, KMLocation::BuildingTypes::None);
    EXPECT_EQ(DungeonServices::CurrentBuildingFaction(), 0);
    DungeonServices::SetCreating(true);
    EXPECT_TRUE(enterExit->IsCreatingDungeonObjects());
    enterExit->EnableExteriorParent(false);
    EXPECT_FALSE(GameServices::Place().inside);

    // The fade on the UI root's object.
    KorvanmereUI* ui = KorvanmereUI::Current();
    ASSERT_NE(ui, nullptr);
    FadeBehaviour* fade = ui->FadeBehaviour();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(&fade->sceneObject(), &ui->sceneObject());
    ASSERT_NE(fade->FadeTargetPanel(), nullptr);
    fade->FadeHUDFromBlack(0.5f);
    EXPECT_TRUE(UIServices::IsFadeInProgress());
    UIServices::ClearFade();
    EXPECT_FALSE(UIServices::IsFadeInProgress());
    // The game pushes the HUD at its start: the fade acts on the HUD's
    // parent panel, and the stand-in panel stays off the screen even while
    // the HUD is black.
    Screen::SetSize(160, 100); // the recorder composites the quad on the CPU
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    ASSERT_NE(hud, nullptr);
    fade->SmashHUDToBlack();
    EXPECT_EQ(hud->ParentPanel()->BackgroundColor(), Color(0, 0, 0, 1));
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(StandInQuads(), 0u);
    // Another panel taking over gets the fade; the stand-in stays off.
    Panel panel;
    UIServices::SetFadeTarget(&panel);
    fade->SmashHUDToBlack();
    EXPECT_EQ(panel.BackgroundColor(), Color(0, 0, 0, 1));
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(StandInQuads(), 0u);

    // Until the magic system comes, a magic round each game minute.
    int32_t rounds = 0;
    const Connection connection = EnterExitServices::OnNewMagicRound().Add([&rounds] { ++rounds; });
    Engine::RunFrame(FrameTime);
    rounds = 0;
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(60.0f);
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(rounds, 1);
}

} // namespace
} // namespace km
