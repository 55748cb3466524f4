// The teleport spell's anchor in the game: the position hooks answer from
// the player's save component, and the anchor rides in the player's record.
#include "GameSceneFixture.h"

#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "magic/effects/Teleport.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/components/SerializablePlayer.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class TeleportWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(TeleportWiringTest, TheAnchorIsThePlayersPositionAndComesBackWithHisRecord)
{
    ASSERT_TRUE(Arrive());
    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    ASSERT_NE(playerObject, nullptr);
    auto* component = playerObject->GetComponent<SerializablePlayer>();
    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_TRUE(component && entity);
    ASSERT_TRUE(MagicServices::GetPlayerPositionData && MagicServices::RestorePlayerPosition);

    const PlayerPositionData_v1 here = MagicServices::GetPlayerPositionData();
    EXPECT_EQ(here.worldPosX, component->GetPlayerPositionData().worldPosX);
    EXPECT_EQ(here.worldPosZ, component->GetPlayerPositionData().worldPosZ);
    entity->AnchorPosition = here;
    const std::optional<PlayerData_v1> saved = component->GetSaveData();
    ASSERT_TRUE(saved && saved->playerEntity);
    ASSERT_TRUE(saved->playerEntity->anchorPosition);
    EXPECT_EQ(saved->playerEntity->anchorPosition->worldPosX, here.worldPosX);

    const PlayerData_v1 read = SaveLoadManager::Deserialize<PlayerData_v1>(SaveLoadManager::Serialize(*saved));
    entity->AnchorPosition.reset();
    component->RestoreSaveData(read);
    ASSERT_TRUE(entity->AnchorPosition);
    EXPECT_EQ(entity->AnchorPosition->worldPosZ, here.worldPosZ);

    // A new character starts without one.
    entity->Reset();
    EXPECT_FALSE(entity->AnchorPosition);
}

// The spell's box sits over the HUD with the Anchor and Teleport buttons;
// Anchor keeps the player's place, and the box is gone.
TEST_F(TeleportWiringTest, TheSpellsBoxOffersAnchorAndTeleportAndAnchorKeepsThePlace)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_TRUE(manager && entity);
    EntityEffectBundle spell = manager->CreateSpellBundle(Teleport::EffectKey, ElementTypes::Magic);
    spell.Settings.TargetType = TargetTypes::CasterOnly;
    manager->AssignBundle(spell);
    Engine::RunFrame(FrameTime);
    UserInterfaceManager& ui = KorvanmereUI::Current()->UserInterfaceManager();
    // Held as the window stack holds the box it updates while a click lands.
    const std::shared_ptr<IUserInterfaceWindow> top = ui.TopWindowPtr();
    auto* box = dynamic_cast<KorvanmereMessageBox*>(top.get());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Buttons().size(), 2u);

    box->OnButtonClick().Raise(box, MessageBoxButtons::Anchor);
    for (int32_t frame = 0; frame < 10; ++frame)
        Engine::RunFrame(FrameTime);
    EXPECT_NE(ui.TopWindow(), top.get());
    ASSERT_TRUE(entity->AnchorPosition);
    EXPECT_EQ(entity->AnchorPosition->worldPosX, MagicServices::GetPlayerPositionData().worldPosX);
}

} // namespace
} // namespace km
