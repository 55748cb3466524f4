// The spellbook drawn on a GL device at 1280 x 720 (a native unit is 3.6
// pixels, 64 pixels of border on the left): its icon panel at native
// (179.75, 32), 16 x 16, shows the selected spell's icon.
#include "engine_gl/OffscreenGL.h"
#include "windows/SpellWindowsFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

class SpellBookGLTest : public OffscreenGLTest<fixtures::SpellWindowsFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::SpellWindowsFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 720);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    }
    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }
    bool Is(Color32 a, uint8_t index) const
    {
        const KMColor b = palette.Get(index);
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }

    KMPalette palette;
};

TEST_F(SpellBookGLTest, TheIconPanelShowsTheSelectedSpellsIcon)
{
    // Classic icon 3 is palette index 4 all over; icon 25 index 26.
    EffectBundleSettings first = Spell("Ember Bolt", {Entry("Test-Bolt")});
    first.Icon = SpellIcon{"", 3};
    EffectBundleSettings second = Spell("Aegis", {Entry("Test-Ward")});
    second.Icon = SpellIcon{"", 25};
    player->AddSpell(first);
    player->AddSpell(second);
    auto book = std::make_shared<KorvanmereSpellBookWindow>(&ui->UserInterfaceManager());
    Push(book);
    ASSERT_TRUE(book->IsSetup());
    const Rect panel = book->SpellIconPanel().Rectangle();
    EXPECT_NEAR(panel.x, 64.0f + 179.75f * 3.6f, 0.01f);
    EXPECT_NEAR(panel.y, 32.0f * 3.6f, 0.01f);
    EXPECT_NEAR(panel.width, 16.0f * 3.6f, 0.01f);
    EXPECT_TRUE(Is(At(740, 144), 4)) << "the first spell's icon at the panel's centre";
    EXPECT_FALSE(Is(At(740, 144 + 40), 4)) << "below the panel";
    book->SpellsListBox().SelectIndex(1);
    Frame();
    EXPECT_TRUE(Is(At(740, 144), 26)) << "the second spell's icon";
}

} // namespace
} // namespace km
