/*
 * Checks the shortcut table, then pushes a window with a label and a popup line and follows their
 * text to the screen. The window's Setup creates both texts; after two frames the test finds the
 * popup's line in the player's notebook and the letters of both in the recorded GUI batches. The
 * font's atlas name links the two sides, as it picks out the batches that belong to this text.
 */
#include "GameSceneFixture.h"

#include "core/game/GameManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/ToolTip.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The text and window frames as the game uses them: its shipped shortcut
// table, its fonts and materials, its settings.
class UITextWiringTest : public fixtures::GameSceneFixture
{
};

// A classic screen with one label and the HUD's popup lines.
class LabelWindow : public KorvanmereBaseWindow
{
public:
    using KorvanmereBaseWindow::KorvanmereBaseWindow;
    // Null until Setup has run; kept so that the test can count its rows.
    std::shared_ptr<PopupText> popup;

protected:
    void Setup() override
    {
        auto label = std::make_shared<TextLabel>(KorvanmereUI::DefaultFont());
        label->SetPosition(Vector2(10, 100));
        label->SetText("Harrowgate");
        NativePanel()->Components().Add(label);
        popup = std::make_shared<PopupText>();
        NativePanel()->Components().Add(popup);
        popup->AddText("Welcome", 2);
    }
};

TEST_F(UITextWiringTest, TheShippedShortcutTableGivesEveryButtonAKey)
{
    ASSERT_TRUE(StartGame(2));
    // Value 0 is skipped and the count itself is excluded, so the button values must run without
    // gaps.
    for (int32_t i = 1; i < KorvanmereShortcut::ButtonCount; ++i)
    {
        const auto button = static_cast<KorvanmereShortcut::Buttons>(i);
        EXPECT_NE(KorvanmereShortcut::GetBinding(button), HotkeySequence::None) << KorvanmereShortcut::ButtonName(button);
    }
    EXPECT_EQ(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::HUDToggle),
              HotkeySequence(static_cast<int32_t>(KeyCode::F7), HotkeySequence::KeyModifiers::None));
    EXPECT_FALSE(log.Contains("DialogShortcuts: no"));
}

TEST_F(UITextWiringTest, AGameWindowSetsUpAndDrawsItsLabelsInTheGamesFontAndMaterial)
{
    ASSERT_TRUE(StartGame(2));
    KorvanmereUI* ui = KorvanmereUI::Current();
    ASSERT_NE(ui, nullptr);
    auto window = std::make_shared<LabelWindow>(&ui->UserInterfaceManager());
    // Asked for before the push, so the tooltip has to exist from construction and not from Setup.
    ASSERT_NE(window->DefaultToolTip(), nullptr); // tooltips are on by default
    EXPECT_EQ(window->DefaultToolTip()->ToolTipDelay(), KorvanmereCore::Settings().ToolTipDelayInSeconds());
    ui->UserInterfaceManager().PushWindow(window);
    Engine::RunFrame(FrameTime);
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(window->IsSetup());
    // The popup line is shown and kept among the player's notebook messages.
    EXPECT_TRUE(UIServices::AddNotebookMessage);
    EXPECT_EQ(window->popup->TextRows().size(), 1u);
    const std::vector<std::vector<TextFile::Token>> messages =
        GameManager::Instance()->PlayerEntity()->Notebook().GetMessages();
    ASSERT_FALSE(messages.empty());
    // The last token of the newest message; the assertion above keeps the outer back() from being
    // called on an empty list.
    EXPECT_EQ(messages.back().back().text, "Welcome");

    const std::shared_ptr<KorvanmereFont> font = KorvanmereUI::DefaultFont();
    // A font that can draw from a distance field uses another atlas than the plain one, and
    // looking for the wrong name would count no glyphs.
    const std::string atlas = font->IsSDFCapable() ? font->SDFInfo().atlasTexture->name() : font->AtlasTexture()->name();
    ASSERT_NE(font->GetMaterial(), nullptr);
    size_t glyphs = 0;
    for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
        if (batch.textureName == atlas)
        {
            EXPECT_EQ(batch.shader, font->GetMaterial()->shader()->name());
            glyphs += batch.quads.size();
        }
    // One quad per letter: 10 for "Harrowgate" and 7 for "Welcome" make 17. Any other text drawn
    // from the same atlas in the recorded batches would raise the count and fail the test.
    EXPECT_EQ(glyphs, std::string("HarrowgateWelcome").size());
}

} // namespace
} // namespace km
