// The screens of play on the demo's own pictures and fonts, on a screen of
// 1280 x 800 with the scalable fonts the game draws: every word the game
// writes reads whole, inside its box and clear of the other parts.
#include "SettingsFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "fixtures/TempDir.h"
#include "fixtures/ScreenParts.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoLabelTable.h"
#include "fixtures/demo/DemoScreens.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/CharacterDocument.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/UpDownSpinner.h"
#include "utility/archives/ZipFileUtils.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/settings/KorvanmereControlsWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/StatsRollout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::ScreenParts;
using ::testing::IsEmpty;

class DemoScreensLayoutTest : public fixtures::SettingsFixture
{
protected:
    void SetUp() override
    {
        demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
        ASSERT_TRUE(fs::exists(demo)) << "the demo tool failed";
        Screen::SetSize(1280, 800);
        fixtures::DemoScreens::CopyPictures(demo, Classic());
        fixtures::DemoScreens::UseFonts(demo, *ui, true);
    }

    // The window's parts as they are drawn now.
    static ScreenParts Look(KorvanmereBaseWindow& window)
    {
        Frame();
        return ScreenParts(*window.NativePanel(), *window.NativePanel());
    }

    // The demo's painted words of `picture`, where the window shows it.
    std::vector<ScreenParts::Part> Words(const ScreenParts& parts, const char* picture, int32_t width,
                                         int32_t height) const
    {
        const ScreenParts::Part* shown = parts.ShowingPicture(width, height);
        EXPECT_NE(shown, nullptr) << picture;
        const std::vector<ScreenParts::Part> words =
            shown ? fixtures::DemoScreens::Words(labels, picture, shown->rect) : std::vector<ScreenParts::Part>{};
        EXPECT_FALSE(words.empty()) << picture;
        return words;
    }

    fs::path demo;
    std::vector<fixtures::DemoLabel> labels = fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA);
};

// The bonus points are written between the spinner's arrows, never under
// one, whatever their count.
TEST_F(DemoScreensLayoutTest, TheBonusPointsStandBetweenTheSpinnersArrows)
{
    auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
    window->SetKMClass(CharacterDocument::NewCharacter().career);
    window->Reroll();
    Push(window);
    UpDownSpinner& spinner = window->StatsRollout()->Spinner();
    for (const int32_t points : {7, 0, 12, 100})
    {
        SCOPED_TRACE(points);
        spinner.SetValue(points);
        const ScreenParts parts = Look(*window);
        const ScreenParts::Part* value = parts.Of(spinner.ValueLabel());
        ASSERT_NE(value, nullptr);
        for (const BaseScreenComponent* arrow : {static_cast<BaseScreenComponent*>(&spinner.UpButton()),
                                                  static_cast<BaseScreenComponent*>(&spinner.DownButton())})
        {
            const ScreenParts::Part* shown = parts.Of(*arrow);
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(ScreenParts::Overlap(value->rect, shown->rect)) << value->what << " under " << shown->what;
        }
        EXPECT_TRUE(ScreenParts::Holds(parts.Of(spinner)->rect, value->rect)) << value->what;
    }
}

// A weapon's six lines of information (the demo's record 1001, the last its
// worth) stay in the small box beside the item list.
TEST_F(DemoScreensLayoutTest, AnItemsInformationStaysInItsBox)
{
    // The demo's texts, and its item pictures and paper doll.
    for (const fs::directory_entry& entry : fs::directory_iterator(demo))
        if (const std::string name = entry.path().filename().string(); name == "TEXT.RSC" || name.starts_with("TEXTURE."))
            fs::copy_file(entry.path(), Classic() / name, fs::copy_options::overwrite_existing);
    const ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Shortsword, WeaponMaterialTypes::Iron);
    player->Items().AddItem(sword);
    auto window = std::make_shared<KorvanmereInventoryWindow>(&ui->UserInterfaceManager());
    Push(window);
    ASSERT_NE(window->ItemInfoPanelLabel(), nullptr);
    window->LocalItemListScroller_OnHover(sword);

    const ScreenParts parts = Look(*window);
    const ScreenParts::Part* box = parts.Of(*window->ItemInfoPanelLabel()->Parent());
    ASSERT_NE(box, nullptr);
    std::vector<std::string> lines;
    for (const auto& run : window->ItemInfoPanelLabel()->TextLabels())
    {
        const ScreenParts::Part* line = parts.Of(*run);
        ASSERT_NE(line, nullptr) << run->Text();
        lines.push_back(line->text);
        EXPECT_TRUE(ScreenParts::Holds(box->rect, line->rect)) << line->what << " spills out of " << box->what;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Worth: ", 0), 0u) << lines.back();
}

// The captions of the three bars keep to the menu as its buttons do: as
// far from the picture's edges as the nearest hot area, clear of the bars
// and of the ticks' boxes.
TEST_F(DemoScreensLayoutTest, ThePauseMenusCaptionsStayInsideTheMenu)
{
    auto window = std::make_shared<KorvanmerePauseOptionsWindow>(&ui->UserInterfaceManager());
    Push(window);
    const ScreenParts parts = Look(*window);
    const Rect menu = parts.Native(*window->OptionsPanel());
    const std::vector<ScreenParts::Part> words = Words(parts, "OPTN00I0.IMG", static_cast<int32_t>(menu.width),
                                                       static_cast<int32_t>(menu.height));
    EXPECT_THAT(ScreenParts::WordFaults(parts.All(), words), IsEmpty());

    float margin = menu.width;
    for (Button* hot : {window->SaveButton(), window->LoadButton(), window->ExitButton(), window->FullScreenButton(),
                        window->HeadBobbingButton(), window->ControlsButton(), window->ContinueButton()})
    {
        const Rect r = parts.Native(*hot);
        margin = std::min({margin, r.x - menu.x, r.y - menu.y, menu.x + menu.width - (r.x + r.width),
                           menu.y + menu.height - (r.y + r.height)});
    }
    ASSERT_GT(margin, 0.0f);
    const Rect inside(menu.x + margin, menu.y + margin, menu.width - 2 * margin, menu.height - 2 * margin);
    for (const ScreenParts::Part& word : words)
        EXPECT_TRUE(ScreenParts::Holds(inside, word.rect))
            << word.what << " at " << ScreenParts::Describe(word.rect) << " sticks out of the menu's frame "
            << ScreenParts::Describe(inside);
}

// Every key's name fits its binding button, and no caption of the picture
// runs into a button's text ("Float down" beside "Page Down").
TEST_F(DemoScreensLayoutTest, TheControlsScreensKeysFitTheirButtons)
{
    auto window = std::make_shared<KorvanmereControlsWindow>(&ui->UserInterfaceManager());
    Push(window);
    const ScreenParts parts = Look(*window);
    EXPECT_THAT(parts.TextFaults(), IsEmpty());
    std::vector<ScreenParts::Part> words = Words(parts, "CNFG00I0.IMG", 320, 200);
    const std::vector<ScreenParts::Part> patch = Words(parts, "CNFG00I1.IMG", 168, 45);
    words.insert(words.end(), patch.begin(), patch.end());
    EXPECT_THAT(ScreenParts::WordFaults(parts.All(), words), IsEmpty());
    for (const KeyBindings::Actions action : {KeyBindings::Actions::FloatDown, KeyBindings::Actions::CastSpell})
    {
        const Button* button = window->BindingButton(static_cast<int32_t>(action));
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->Label().Text().find_first_of("BP"), std::string::npos) << "Page Down, Backspace";
    }
}

// The menu stands centred under the title, on the demo's own picture and on
// the one its fair mod brings (twice the size, in the classic layout).
TEST_F(DemoScreensLayoutTest, TheTitleMenusButtonsStandUnderItsTitle)
{
    auto window = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(window);
    const ScreenParts parts = Look(*window);
    float left = 320.0f, right = 0.0f;
    for (Button* button : {window->LoadGameButton(), window->NewGameButton(), window->ExitButton()})
    {
        const Rect r = parts.Native(*button);
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
    }
    const float menu = (left + right) / 2.0f;

    std::vector<ScreenParts::Part> words = Words(parts, "PICK03I0.IMG", 320, 200);
    const auto title = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.what == "\"KORVANMERE\""; });
    ASSERT_NE(title, words.end());
    EXPECT_NEAR(title->rect.x + title->rect.width / 2.0f, menu, 1.0f) << "the demo's title " << title->what;
    EXPECT_THAT(ScreenParts::WordFaults(parts.All(), words), IsEmpty());

    // The fair's title: the columns of its gilt letters in the picture's top band.
    fixtures::TempDir unpacked("km-fair-title");
    ZipFileUtils::UnzipFile(KM_LANTERN_FAIR_PACKAGE, unpacked.Path().string());
    std::ifstream png(unpacked.Path() / "Textures" / "PICK03I0.IMG.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    std::string error;
    const std::optional<Image> picture = Image::Decode(bytes, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, 640);
    const Color32 gilt(240, 200, 90, 255);
    int32_t first = picture->width, last = -1;
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < picture->width; ++x)
            if (picture->pixels[static_cast<size_t>((picture->height - 1 - y) * picture->width + x)] == gilt)
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GE(last, first) << "the fair's title has no gilt letters at the top";
    EXPECT_NEAR((first + last + 1) / 4.0f, menu, 1.0f) << "the fair's title from texel " << first << " to " << last;
}

} // namespace
} // namespace km
