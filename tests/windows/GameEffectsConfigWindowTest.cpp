/*
 * Runs the effects window through opening, selecting, closing and resetting. The window builds its
 * pages when it is first pushed: the nine of its own, then those a handler adds while the
 * registration event is raised. Selecting a row shows that page's panel, and a push reads the
 * settings into the pages again. The settings outlive the window, so the tests change them behind
 * its back and look at what it shows.
 */
#include "EffectsFixture.h"

#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "windows/settings/GameEffectsConfigWindow.h"
#include "windows/settings/effects/DitherConfigPage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Group = CoreGameEffectSettingsGroups;

// A mod's page: a key and a title, nothing else.
class ModPage : public IGameEffectConfigPage
{
public:
    // The parameters share the members' names: inside the parentheses the parameter is moved from,
    // outside them the member is named.
    ModPage(std::string key, std::string title) : key(std::move(key)), title(std::move(title)) {}
    std::string Key() const override { return key; }
    std::string Title() const override { return title; }
    void Setup(Panel*) override {}
    // Counts the calls, so a test can tell that the window read a mod's page as it does its own.
    void ReadSettings() override { ++reads; }
    void DeploySettings() override {}
    void SetDefaults() override {}
    std::string key, title;
    int reads = 0;
};

class GameEffectsConfigWindowTest : public fixtures::EffectsFixture
{
protected:
    // Makes the window without pushing it, so a test can add handlers, or look at it, before
    // set-up runs in Open.
    GameEffectsConfigWindowTest() { window = std::make_shared<GameEffectsConfigWindow>(&ui->UserInterfaceManager()); }
    void Open() { Push(window); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& item : window->EffectList()->ListItems())
            rows.push_back(item->textLabel->Text());
        return rows;
    }
    // Casting to a reference throws std::bad_cast for a page of another type, such as a ModPage,
    // so this suits the window's own pages.
    GameEffectConfigPage& PageOf(const std::string& key) const
    {
        return dynamic_cast<GameEffectConfigPage&>(*window->Page(key));
    }

    std::shared_ptr<GameEffectsConfigWindow> window;
};

TEST_F(GameEffectsConfigWindowTest, TheNinePagesComeInOrderThenTheModsPagesAndADuplicateKeyIsRefused)
{
    auto lanterns = std::make_shared<ModPage>("lanterns", "Lanterns");
    bool refused = false;
    // Added before Open, because the event is raised during set-up.
    window->OnRegisterCustomPages().Add([&] {
        window->AddConfigPage(lanterns);
        // Caught inside the handler, so the refusal does not escape into the window's set-up and
        // the remaining steps still run.
        try
        {
            window->AddConfigPage(std::make_shared<ModPage>("bloom", "Another bloom"));
        }
        catch (const std::invalid_argument&)
        {
            refused = true;
        }
    }).Release();
    Open();
    const std::vector<std::string> keys{"retroMode", "colorBoost",   "antialiasing", "ambientOcclusion", "bloom",
                                        "motionBlur", "vignette",    "depthOfField", "dither",           "lanterns"};
    EXPECT_EQ(window->PageKeys(), keys);
    EXPECT_TRUE(refused);
    std::vector<std::string> titles;
    // Stops before the last key: the mod's page brings its title as plain text, while the others
    // are looked up by key.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        titles.push_back(Internal(keys[i]));
    titles.push_back("Lanterns");
    EXPECT_EQ(Rows(), titles) << "no row for the refused page";
    EXPECT_EQ(window->SelectedKey(), "retroMode");
    ASSERT_NE(window->ShownPage(), nullptr);
    EXPECT_EQ(window->ShownPage()->Key(), "retroMode");
    EXPECT_EQ(lanterns->reads, 1) << "every page reads the settings at set-up";
    EXPECT_EQ(window->MainPanel()->HorizontalAlignment(), HorizontalAlignment::Right);
    EXPECT_EQ(window->MainPanel()->VerticalAlignment(), VerticalAlignment::Middle) << "no large HUD";
    EXPECT_TRUE(deploys.empty()) << "opening changes nothing";
}

TEST_F(GameEffectsConfigWindowTest, ASelectionShowsOnlyItsPageAndSurvivesClosingAndEveryPushReadsAgain)
{
    Open();
    // Index 4 counts from 0 in the page order above, which makes it bloom.
    window->EffectList()->SelectIndex(4);
    EXPECT_EQ(window->ShownPage()->Key(), "bloom");
    int shown = 0;
    for (const auto& [key, entry] : window->EffectPages())
        shown += entry.panel->Enabled() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // Done closes and writes the settings file.
    Settings().SetBloomIntensity(7.3f);
    ClickOn(*window->DoneButton());
    EXPECT_NE(Top(), window.get());
    // A newly made settings object takes its values from the file, so this checks what was saved
    // and not what is in memory.
    EXPECT_FLOAT_EQ(SettingsManager().BloomIntensity(), 7.3f) << "the file holds what was set";

    // Changed elsewhere, then reopened: the page shows the new value.
    Settings().SetBloomIntensity(2.5f);
    Settings().SetBloomEnable(true);
    Open();
    EXPECT_EQ(window->ShownPage()->Key(), "bloom");
    EXPECT_EQ(PageOf("bloom").Slider("intensity")->IndicatorText(), "2.5");
    EXPECT_TRUE(PageOf("bloom").CheckboxOf("enable")->IsChecked());

    // The back control closes too, and saves.
    Settings().SetBloomIntensity(3.5f);
    window->CancelWindow();
    Frame();
    Frame();
    EXPECT_NE(Top(), window.get());
    EXPECT_FLOAT_EQ(SettingsManager().BloomIntensity(), 3.5f);
}

TEST_F(GameEffectsConfigWindowTest, ResetPutsTheSelectedPageBackToItsDefaultsAndDeploysItOnce)
{
    // Two pages are moved off their defaults, so the reset of one can be seen to spare the other.
    Settings().SetDitherEnable(true);
    Settings().SetBloomIntensity(9.0f);
    Open();
    window->EffectList()->SelectIndex(8);
    // Guards the index 8: if the order of pages changes, the test stops here and does not reset
    // another page.
    ASSERT_EQ(window->SelectedKey(), "dither");
    EXPECT_TRUE(PageOf("dither").CheckboxOf("enable")->IsChecked());
    deploys.clear();
    ClickOn(*window->ResetDefaultsButton());
    EXPECT_FALSE(Settings().DitherEnable());
    EXPECT_FALSE(PageOf("dither").CheckboxOf("enable")->IsChecked());
    EXPECT_EQ(deploys, std::vector<Group>{Group::Dither});
    EXPECT_FLOAT_EQ(Settings().BloomIntensity(), 9.0f) << "other pages keep theirs";
}

// Without a push there are no pages, so a reset has nothing to do and returns quietly, while
// adding a page throws. A caller that handles a duplicate key separately must catch
// std::invalid_argument first, as it derives from std::logic_error.
TEST_F(GameEffectsConfigWindowTest, NothingIsSelectedOrResetBeforeSetUp)
{
    window->ResetSelectedPage();
    EXPECT_TRUE(window->PageKeys().empty());
    EXPECT_THROW(window->AddConfigPage(std::make_shared<ModPage>("early", "Early")), std::logic_error);
}

} // namespace
} // namespace km
