/*
 * Drives the player's own spell book through its handlers and compares three things after each
 * step: the rows, the selection and the spells the player holds. SetUp gives the player two spells
 * before Open builds the window. Changes made through the window show up at once, while tests that
 * change the player's spells directly pop and push the window again to make it reread them.
 * Questions to the player are message boxes, which AnswerTopBox answers by calling the window's
 * handler itself. Frames are run between a click and a look at the window stack.
 */
#include "SpellWindowsFixture.h"

#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"
#include "windows/services/spells/SpellIconPickerWindow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Window = KorvanmereSpellBookWindow;

// Expected texts are looked up in the same localized table the window uses, so rewording an entry
// does not break a test.
std::string Internal(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// The persistent spellbook as the UI root makes it, pushed over an empty stack.
class SpellBookWindowTest : public SpellWindowsFixture
{
protected:
    void SetUp() override
    {
        player->AddSpell(Spell("Ember Bolt", {Entry("Test-Bolt", 2)}));
        player->AddSpell(Spell("Aegis", {Entry("Test-Ward", 1), Entry("Test-Bolt", 1)}, TargetTypes::CasterOnly,
                               ElementTypes::Magic));
    }
    void Open()
    {
        window = std::dynamic_pointer_cast<Window>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::SpellBook,
            {static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager()), std::shared_ptr<IUserInterfaceWindow>(),
             false}));
        ASSERT_NE(window, nullptr);
        Push(window);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& item : window->SpellsListBox().ListItems())
            rows.push_back(item->textLabel->Text());
        return rows;
    }
    void Select(int32_t index) { window->SpellsListBox().SelectIndex(index); }
    int32_t Selected() const { return window->SpellsListBox().SelectedIndex(); }
    // Calls the given window handler directly, in place of a click on one of the box's buttons.
    // The local shared pointer keeps the box alive until the handler returns, even though
    // answering takes it off the stack.
    void AnswerTopBox(MessageBoxButtons answer, void (Window::*handler)(KorvanmereMessageBox*, MessageBoxButtons))
    {
        std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_NE(box, nullptr);
        ((*window).*handler)(box.get(), answer);
        Frame();
    }

    std::shared_ptr<Window> window;
};

TEST_F(SpellBookWindowTest, RowsShowTheCostAndNameAndGreyOnePointOverTheMagicka)
{
    // The magnitude of 9 would give an ordinary spell a real cost, so the 0 in its row can be put
    // down to the tag.
    player->AddSpell(Spell("Beast Form", {Entry("Test-Bolt", 9)}, TargetTypes::CasterOnly, ElementTypes::Magic,
                           Window::lycanthropeTag));
    const std::vector<EffectBundleSettings> spells = player->GetSpells();
    const int32_t ember = Points(spells[0]);
    ASSERT_GT(ember, 5) << "costs above the minimum tell the formula's hand";
    struct Case
    {
        int32_t magicka;
        bool emberGrey;
    };
    // Magicka equal to the cost still allows the spell; one point less turns its row grey.
    for (const Case c : {Case{ember, false}, Case{ember - 1, true}})
    {
        SCOPED_TRACE(c.magicka);
        player->SetCurrentMagicka(c.magicka);
        window.reset();
        // The window is opened anew for each case, after the magicka is set, so that rows and
        // label are built from that value.
        Open();
        EXPECT_EQ(Rows(), (std::vector<std::string>{std::to_string(ember) + " - Ember Bolt",
                                                    std::to_string(Points(spells[1])) + " - Aegis",
                                                    "0 - Beast Form"}));
        const ListBox::ListItem& row = window->SpellsListBox().GetItem(0);
        // Three quarters of the way from the default colour to mid grey: a channel of 1.0 would
        // become 1.0 - 0.75 * 0.5 = 0.625.
        const Color grey = Color::Lerp(KorvanmereUI::KorvanmereDefaultTextColor, Color(0.5f, 0.5f, 0.5f, 1), 0.75f);
        EXPECT_EQ(row.textColor == grey, c.emberGrey);
        // The werebeast's spell costs nothing and is never greyed.
        EXPECT_EQ(window->SpellsListBox().GetItem(2).textColor, KorvanmereUI::KorvanmereDefaultTextColor);
        EXPECT_EQ(window->MagickaLabel()->Text(), fmt::format("{0}/{1}", c.magicka, player->MaxMagicka()));
    }
}

TEST_F(SpellBookWindowTest, TheSelectionShowsNameEffectsAndIcons)
{
    // No effect is known under this key, which makes it the case for the error text below.
    player->AddSpell(Spell("Lost", {Entry("Test-Gone")}));
    Open();
    // Opening the window selects the first row without any call to Select.
    ASSERT_EQ(Selected(), 0);
    EXPECT_EQ(window->SpellNameLabel().Text(), "Ember Bolt");
    EXPECT_EQ(window->GetEffectLabels(0).first->Text(), "Bolt");
    EXPECT_EQ(window->GetEffectLabels(0).second->Text(), "Ember");
    // Ember Bolt has a single effect, so the labels of the second slot must be blank and not hold
    // leftovers.
    EXPECT_EQ(window->GetEffectLabels(1).first->Text(), "");
    auto* icons = dynamic_cast<SpellIconCollection*>(KorvanmereUI::SpellIconCollection());
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(window->SpellIconPanel().BackgroundTexture(), icons->GetSpellIcon(3));
    EXPECT_EQ(window->SpellTargetIconPanel().BackgroundTexture(), icons->GetSpellTargetIcon(TargetTypes::ByTouch));
    EXPECT_EQ(window->SpellTargetIconPanel().ToolTipText(), Internal("byTouch"));
    EXPECT_EQ(window->SpellElementIconPanel().ToolTipText(), Internal("fireBased"));
    EXPECT_TRUE(window->SpellIconPanel().Enabled());

    Select(1);
    EXPECT_EQ(window->GetEffectLabels(0).first->Text(), "Ward");
    EXPECT_EQ(window->GetEffectLabels(1).first->Text(), "Bolt");
    EXPECT_EQ(window->SpellElementIconPanel().BackgroundTexture(), icons->GetSpellElementIcon(ElementTypes::Magic));
    Select(2);
    // For an effect that cannot be found, the first label carries the error and the second the raw
    // key, so a player can tell which effect is lacking.
    EXPECT_EQ(window->GetEffectLabels(0).first->Text(), Internal("effectNotFoundError"));
    EXPECT_EQ(window->GetEffectLabels(0).second->Text(), "Test-Gone");

    // An empty book: nothing selected, nothing shown.
    for (int i = 0; i < 3; ++i)
        player->DeleteSpell(0);
    Frame();
    // The spells were deleted behind the window's back; pushing it again makes it refill its list.
    ui->UserInterfaceManager().PopWindow();
    Push(window);
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(window->SpellNameLabel().Text(), "");
    EXPECT_FALSE(window->SpellIconPanel().Enabled());
    EXPECT_FALSE(window->SpellElementIconPanel().Enabled());
}

TEST_F(SpellBookWindowTest, MovesSwapNeighboursAndStopSilentlyAtTheEnds)
{
    player->AddSpell(Spell("Cinder", {Entry("Test-Bolt")}));
    Open();
    // Recording starts after the window is open, because the whole list of sounds is compared
    // below.
    HearSounds();
    // False moves the selected spell up and true moves it down.
    window->SwapButton_OnMouseClick(false);
    EXPECT_TRUE(Heard().empty()) << "the first spell cannot go up";
    window->SwapButton_OnMouseClick(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aegis", "Ember Bolt", "Cinder"}));
    // The selection travels with the spell, so repeated clicks keep moving the same one: Ember
    // Bolt goes from 0 to 1 and then to 2.
    EXPECT_EQ(Selected(), 1);
    window->SwapButton_OnMouseClick(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aegis", "Cinder", "Ember Bolt"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"page", "page"}));
    window->SwapButton_OnMouseClick(true);
    EXPECT_EQ(Heard().size(), 2u) << "the last spell cannot go down";
    window->SwapButton_OnMouseClick(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aegis", "Ember Bolt", "Cinder"}));
    EXPECT_EQ(window->SpellNameLabel().Text(), "Ember Bolt");
}

TEST_F(SpellBookWindowTest, SortingOrdersByNameAndAnOrderedBookByCost)
{
    // Names and costs in opposite orders.
    player->DeleteSpell(0);
    // The second deletion at index 0 removes the other spell from SetUp, leaving an empty book.
    player->DeleteSpell(0);
    player->AddSpell(Spell("Cinder", {Entry("Test-Bolt", 1)}));
    player->AddSpell(Spell("Blaze", {Entry("Test-Bolt", 3)}));
    player->AddSpell(Spell("Arc", {Entry("Test-Bolt", 6)}));
    Open();
    // If the costs did not differ, sorting by cost could not be told from leaving the book alone.
    ASSERT_LT(Points(player->GetSpells()[0]), Points(player->GetSpells()[2]));
    // The book starts as Cinder, Blaze, Arc, which is not name order, so the first sort goes by
    // name. That result is in name order, so the second goes by cost, cheapest first, and the
    // third returns to names.
    const std::vector<std::vector<std::string>> orders = {
        {"Arc", "Blaze", "Cinder"}, {"Cinder", "Blaze", "Arc"}, {"Arc", "Blaze", "Cinder"}};
    for (const auto& order : orders)
    {
        window->SortButton_OnMouseClick();
        Frame();
        EXPECT_EQ(BoxText(), Internal("sortSpells"));
        AnswerTopBox(MessageBoxButtons::Yes, &Window::SortSpellsConfirm_OnButtonClick);
        EXPECT_EQ(Names(), order);
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(Top(), window.get());
    }
    window->SortButton_OnMouseClick();
    Frame();
    // Answering No must leave the order of the last sort in place.
    AnswerTopBox(MessageBoxButtons::No, &Window::SortSpellsConfirm_OnButtonClick);
    EXPECT_EQ(Names(), orders.back());
}

TEST_F(SpellBookWindowTest, DeletingAsksFirstAndRefusesTheVampiresAndWerebeastsSpells)
{
    player->AddSpell(Spell("Blood", {Entry("Test-Bolt")}, TargetTypes::ByTouch, ElementTypes::Magic,
                           Window::vampireTag));
    player->AddSpell(Spell("Howl", {Entry("Test-Bolt")}, TargetTypes::ByTouch, ElementTypes::Magic,
                           Window::lycanthropeTag));
    Open();
    // SetUp's spells take rows 0 and 1, so the two tagged ones are at 2 and 3.
    for (const auto& [index, key] : {std::pair{2, "cannotDeleteVamp"}, std::pair{3, "cannotDeleteWere"}})
    {
        Select(index);
        window->DeleteButton_OnMouseClick();
        Frame();
        ASSERT_NE(TopBox(), nullptr);
        EXPECT_EQ(BoxText(), Internal(key));
        // A refusal asks nothing, so the box is simply popped and no handler is called.
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
    EXPECT_EQ(player->SpellbookCount(), 4);

    // The last row deleted: the new last row is selected.
    player->DeleteSpell(3);
    player->DeleteSpell(2);
    ui->UserInterfaceManager().PopWindow();
    Push(window);
    Select(1);
    window->DeleteButton_OnMouseClick();
    Frame();
    AnswerTopBox(MessageBoxButtons::No, &Window::DeleteSpellConfirm_OnButtonClick);
    EXPECT_EQ(player->SpellbookCount(), 2);
    // Row 1 is still selected after the No, so the button can be pressed again without a new
    // Select.
    window->DeleteButton_OnMouseClick();
    Frame();
    EXPECT_EQ(BoxText(), Internal("deleteSpell"));
    AnswerTopBox(MessageBoxButtons::Yes, &Window::DeleteSpellConfirm_OnButtonClick);
    EXPECT_EQ(Names(), std::vector<std::string>{"Ember Bolt"});
    // Row 1 no longer exists, so the selection steps back to 0. Once the last spell is gone it
    // becomes -1.
    EXPECT_EQ(Selected(), 0);
    window->DeleteButton_OnMouseClick();
    Frame();
    AnswerTopBox(MessageBoxButtons::Yes, &Window::DeleteSpellConfirm_OnButtonClick);
    EXPECT_EQ(player->SpellbookCount(), 0);
    EXPECT_EQ(Selected(), -1);
    window->DeleteButton_OnMouseClick();
    Frame();
    EXPECT_EQ(Top(), window.get()) << "nothing selected, nothing asked";
}

TEST_F(SpellBookWindowTest, RenamingAndReIconingEditTheSelectedSpell)
{
    Open();
    Select(1);
    window->SpellNameLabel_OnMouseClick();
    Frame();
    auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TextBox().Text(), "Aegis");
    // The handler is called with the text directly, which leaves the input box open; it is popped
    // further down before the icon is clicked.
    window->RenameSpellPromptHandler("");
    EXPECT_EQ(Names()[1], "Aegis") << "an empty name keeps the old one";
    window->RenameSpellPromptHandler("Bulwark");
    EXPECT_EQ(Names()[1], "Bulwark");
    EXPECT_EQ(Rows()[1], std::to_string(Points(player->GetSpells()[1])) + " - Bulwark");
    ui->UserInterfaceManager().PopWindow();
    Frame();

    window->SpellIconPanel_OnMouseClick();
    Frame();
    // The picker is read again after it has closed, so it has to outlive its time on the window
    // stack.
    SpellIconPickerWindow* picker = window->IconPicker();
    ASSERT_EQ(Top(), picker);
    // The first classic icon sits at (2, 24) of the grid, native (27, 36).
    ClickNative(30.0f, 39.0f);
    ASSERT_TRUE(picker->SelectedIcon().has_value());
    EXPECT_EQ(*picker->SelectedIcon(), (SpellIcon{"", 0}));
    EXPECT_EQ(Top(), window.get());
    EffectBundleSettings spell;
    ASSERT_TRUE(player->GetSpell(1, spell));
    EXPECT_EQ(spell.Icon, (SpellIcon{"", 0}));
    // Picking an icon writes the Icon member and leaves IconIndex at its earlier value.
    EXPECT_EQ(spell.IconIndex, 3) << "the classic index of older spells stays";
    EXPECT_EQ(spell.Name, "Bulwark");
}

TEST_F(SpellBookWindowTest, AnEffectPanelDescribesOnlyAnEffectTheSpellHas)
{
    Open();
    Select(1);
    // Panels are counted from 0, and the clicked one is identified by its address. Aegis has
    // effects 0 and 1, so panel 2 must not open a box.
    window->SpellEffectPanelClick(&window->SpellEffectPanel(2));
    Frame();
    EXPECT_EQ(Top(), window.get()) << "panel 3 of a two-effect spell";
    window->SpellEffectPanelClick(&window->SpellEffectPanel(1));
    Frame();
    ASSERT_NE(TopBox(), nullptr);
    // Panel 1 belongs to Aegis's second effect, Test-Bolt, whose description is expected here.
    EXPECT_EQ(BoxText(), "A bolt of fire");
}

} // namespace
} // namespace km::fixtures
