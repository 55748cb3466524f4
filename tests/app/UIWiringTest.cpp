#include "GameSceneFixture.h"

#include "core/app/AScreen.h"
#include "core/game/GameServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Graphics.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "player/PlayerServices.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/retro/RetroViewServices.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIRegistration.h"
#include "ui/windows/IUserInterfaceWindow.h"
#include "world/music/KorvanmereSongPlayer.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The interface as the game wires it: its root object and the hooks through
// which the core, the player's input and the retro view reach it.
class UIWiringTest : public fixtures::GameSceneFixture
{
};

// Draws one debug label in every repaint.
struct LabelProbe : Component
{
    void OnDrawGui() override { GuiLabel::Draw(Rect(10, 10, 300, 20), "Harrowgate"); }
};

TEST_F(UIWiringTest, TheGameSceneHasTheRootObjectWithItsTwoDimensionalSounds)
{
    ASSERT_TRUE(StartGame(2));
    SceneObject* object = Find(KorvanmereUI::objectName);
    ASSERT_NE(object, nullptr);
    KorvanmereUI* ui = object->GetComponent<KorvanmereUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(KorvanmereUI::Current(), ui);
    ASSERT_NE(ui->AudioSource(), nullptr);
    EXPECT_EQ(ui->AudioSource()->spatialBlend(), 0.0f);
    EXPECT_NE(ui->KorvanmereAudioSource(), nullptr);
    // The song player keeps an object of its own.
    EXPECT_EQ(ui->KorvanmereSongPlayer(), nullptr);
    EXPECT_NE(SceneObject::FindObjectOfType<KorvanmereSongPlayer>(), nullptr);

    // The persistent windows were asked for in the first frame; every one
    // has a class now (the journal was the last), so none is named as without.
    EXPECT_FALSE(ui->PersistentWindowsPending());
    EXPECT_FALSE(log.Contains("Persistent window types without a registered class: "));
    for (const UIWindowType type : {UIWindowType::PauseOptions, UIWindowType::Controls, UIWindowType::JoystickControls,
                                    UIWindowType::CoreMouseControls, UIWindowType::CharacterSheet,
                                    UIWindowType::Inventory})
        EXPECT_NE(ui->GetPersistentWindow(type), nullptr) << UIWindowTypeName(type);
    // The demo's parchment border has its nine pieces.
    Panel popup;
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, popup);
    EXPECT_TRUE(popup.EnableBorder());
    EXPECT_FALSE(log.Contains(LogType::Error, "Panel border pieces missing"));
}

TEST_F(UIWiringTest, TheCoreAndThePlayersInputReachTheRootThroughTheirHooks)
{
    ASSERT_TRUE(StartGame(2));
    KorvanmereUI* ui = KorvanmereUI::Current();
    ASSERT_NE(ui, nullptr);

    ASSERT_TRUE(GameServices::PostMessage);
    GameServices::PostMessage("kmuiOpenInventoryWindow");
    EXPECT_EQ(ui->UserInterfaceManager().PeekMessage(), "kmuiOpenInventoryWindow");
    // The HUD is the bottom (and only) window; it does not pause the game.
    const std::optional<TopWindowView> top = GameServices::TopWindow();
    ASSERT_TRUE(top.has_value());
    EXPECT_TRUE(top->isHUD);
    EXPECT_FALSE(top->pauseWhileOpen);
    EXPECT_EQ(GameServices::WindowCount(), 0);
    EXPECT_TRUE(GameServices::HasHUD());
    GameServices::SetHUDEnabled(false);
    EXPECT_FALSE(ui->KorvanmereHUD()->Enabled());
    GameServices::SetShowVersionText(true);
    EXPECT_TRUE(ui->ShowVersionText());
    int changes = 0;
    GameServices::OnWindowChange().Add([&] { ++changes; }).Release();
    ui->UserInterfaceManager().PopWindow();
    EXPECT_EQ(changes, 1);

    PlayerServices::OnKeyPress(static_cast<int32_t>(KeyCode::F1), true);
    EXPECT_EQ(ui->LastKeyCode(), static_cast<int32_t>(KeyCode::F1));
    ASSERT_TRUE(PlayerServices::TimeClosedInputMessageBox().has_value());
    EXPECT_LE(*PlayerServices::TimeClosedInputMessageBox(), Time::realtimeSinceStartup());

    ui->SetGlobalFilterMode(FilterMode::Trilinear);
    EXPECT_EQ(InterfaceServices::CurrentFilterMode(), FilterMode::Trilinear);

    // Viewports run from the bottom-left; the root keeps top-left pixels.
    const float height = static_cast<float>(AScreen::height());
    RetroViewServices::CustomScreenRect(Rect(0, 0.2f * height, 1000, 0.8f * height));
    ASSERT_TRUE(ui->CustomScreenRect().has_value());
    EXPECT_EQ(*ui->CustomScreenRect(), Rect(0, 0, 1000, 0.8f * height));
    RetroViewServices::CustomScreenRect(std::nullopt);
    EXPECT_EQ(ui->CustomScreenRect(), std::nullopt);
}

TEST_F(UIWiringTest, DebugLabelsDrawInTheInterfacesDefaultFont)
{
    ASSERT_TRUE(StartGame(2));
    SceneObject::Create("LabelProbe")->AddComponent<LabelProbe>();
    Engine::RunFrame(FrameTime);
    const std::shared_ptr<KorvanmereFont> font = KorvanmereUI::DefaultFont();
    const std::string atlas = font->IsSDFCapable() ? font->SDFInfo().atlasTexture->name() : font->AtlasTexture()->name();
    size_t glyphs = 0;
    for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
        if (batch.textureName == atlas && batch.scissor == Rect(10, 10, 300, 20))
            glyphs += batch.quads.size();
    EXPECT_EQ(glyphs, 10u);
}

} // namespace
} // namespace km
