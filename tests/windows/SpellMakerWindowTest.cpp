/*
 * Tests the effect settings editor alone and then the spell maker that embeds it. The editor tests
 * set spinners or whole entries and compare the resulting entry and cost label with the rules'
 * formulas. The maker tests walk the real window flow: add button, group picker, optional
 * sub-group picker, editor, and back to the slots, whose effects decide the allowed targets,
 * elements and costs. Windows change on the stack between steps, so the helpers run a Frame before
 * they look at the top window.
 */
#include "SpellWindowsFixture.h"

#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/UpDownSpinner.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/services/spells/KorvanmereEffectSettingsEditorWindow.h"
#include "windows/services/spells/KorvanmereSpellMakerWindow.h"
#include "windows/services/spells/SpellIconPickerWindow.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Maker = KorvanmereSpellMakerWindow;
using Editor = KorvanmereEffectSettingsEditorWindow;

// The editor with its state check reachable.
class OpenEditor : public Editor
{
public:
    using Editor::Editor;
    using Editor::InitControlState;
};

// A template without a spell maker description.
class MuteTestEffect : public EntityEffect<MuteTestEffect>
{
protected:
    // The station makes the template eligible for the spell maker while no description is
    // overridden, which is the combination the editor's error check needs.
    void SetProperties() override
    {
        properties.Key = "Test-Mute";
        properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker;
    }
};

class EffectSettingsEditorTest : public SpellWindowsFixture
{
protected:
    // The template is set before the push, so the editor has one when it is set up. The helper
    // returns void because a fatal assertion cannot be used in a function that returns a value.
    void Open(const char* key)
    {
        editor = std::make_shared<OpenEditor>(&ui->UserInterfaceManager());
        editor->SetEffectTemplate(broker->GetEffectTemplate(key));
        Push(editor);
        ASSERT_TRUE(editor->IsSetup());
    }
    UpDownSpinner& At(Editor::Spinner spinner) const { return editor->SpinnerAt(spinner); }

    std::shared_ptr<OpenEditor> editor;
};

TEST_F(EffectSettingsEditorTest, SpinnersKeepTheirRangesAndTheMagnitudePairsOrdered)
{
    Open(BoltTestEffect::EffectKey);
    for (int i = 0; i < Editor::spinnerCount; ++i)
        EXPECT_EQ(At(static_cast<Editor::Spinner>(i)).Value(), 1) << "a new effect starts at 1: " << i;
    struct Case
    {
        Editor::Spinner spinner;
        int32_t set, shown;
    };
    // Values outside a spinner's range are clamped rather than refused: 0 becomes 1, and 61
    // becomes 60 for the duration base. The upper limit differs by spinner: 60, 20 and 100 here.
    const Case cases[] = {{Editor::DurationBase, 0, 1},      {Editor::DurationBase, 61, 60},
                          {Editor::DurationPerLevel, 21, 20}, {Editor::ChancePlus, 101, 100},
                          {Editor::MagnitudePerLevel, 0, 1}};
    for (const Case& c : cases)
    {
        At(c.spinner).SetValue(c.set);
        EXPECT_EQ(At(c.spinner).Value(), c.shown) << c.spinner << " set " << c.set;
    }

    int changes = 0;
    editor->OnSettingsChanged().Add([&] { ++changes; }).Release();
    // The maximum goes up before the minimum, so 5 stays below 6 and neither value needs a
    // correction. The counter restarts after this preparation.
    At(Editor::MagnitudeBaseMax).SetValue(6);
    At(Editor::MagnitudeBaseMin).SetValue(5);
    changes = 0;
    // Raising the minimum to 8 passes the maximum of 6, which is pulled up to 8. That makes two
    // reports: one for the value set, one for the value corrected.
    At(Editor::MagnitudeBaseMin).SetValue(8);
    EXPECT_EQ(At(Editor::MagnitudeBaseMax).Value(), 8);
    EXPECT_EQ(changes, 2) << "the corrected spinner reports its own change";
    // The value set last wins in both directions: a minimum of 9 lifts the maximum to 9, then a
    // maximum of 4 draws the minimum down to 4.
    At(Editor::MagnitudePlusMin).SetValue(9);
    At(Editor::MagnitudePlusMax).SetValue(4);
    EXPECT_EQ(At(Editor::MagnitudePlusMin).Value(), 4);

    const EffectEntry entry = editor->GetEffectEntry();
    EXPECT_EQ(entry.Key, BoltTestEffect::EffectKey);
    // The entry carries the clamped values: the last duration base asked for was 61 and 60 is
    // stored.
    EXPECT_EQ(entry.Settings.DurationBase, 60);
    EXPECT_EQ(entry.Settings.MagnitudeBaseMin, 8);
    EXPECT_EQ(entry.Settings.MagnitudePlusMax, 4);
    EXPECT_EQ(editor->SpellCostLabel()->Text(),
              std::to_string(FormulaHelper::CalculateEffectCosts(entry, nullptr).spellPointCost));
}

TEST_F(EffectSettingsEditorTest, OnlyTheSupportedSettingsShowYetAllGoIntoTheEntry)
{
    Open(WardTestEffect::EffectKey);
    // Ward supports a duration and nothing else, so the first three spinners are enabled and the
    // rest are not.
    for (int i = 0; i < Editor::spinnerCount; ++i)
        EXPECT_EQ(At(static_cast<Editor::Spinner>(i)).Enabled(), i < 3) << i;
    // Level 7 also fills the settings whose spinners are disabled; the equality shows that these
    // survive the round trip through the editor.
    EffectEntry entry = Entry(WardTestEffect::EffectKey, 7);
    editor->SetEffectEntry(entry);
    EXPECT_EQ(editor->GetEffectEntry(), entry);
    // The cost of the effect alone may be below the whole spell's minimum of 5.
    entry = Entry(WardTestEffect::EffectKey, 1);
    editor->SetEffectEntry(entry);
    const int32_t alone = FormulaHelper::CalculateEffectCosts(entry, nullptr).spellPointCost;
    EXPECT_LT(alone, 5);
    EXPECT_EQ(editor->SpellCostLabel()->Text(), std::to_string(alone));
}

TEST_F(EffectSettingsEditorTest, ItsThreeErrors)
{
    Open(WardTestEffect::EffectKey);
    // The inner handler checks the message and throws again, because EXPECT_THROW checks the type
    // alone and needs the exception to leave its block.
    EXPECT_THROW(
        {
            try
            {
                editor->SetEffectEntry(Entry("Test-Unknown"));
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "SetEffectEntry() could not find effect key Test-Unknown");
                throw;
            }
        },
        std::runtime_error);
    // A null template is accepted here; the error comes when an entry is asked for. ADD_FAILURE
    // records a failure without throwing, so the handler below cannot swallow it.
    editor->SetEffectTemplate(nullptr);
    try
    {
        editor->GetEffectEntry();
        ADD_FAILURE() << "no template";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), Editor::noEffectTemplateError);
    }
    broker->RegisterEffectTemplate(BaseEntityEffect::Create<MuteTestEffect>());
    // Setting the template stays outside the try block: the error is expected from
    // InitControlState(), and one thrown earlier would fail the test.
    editor->SetEffectTemplate(broker->GetEffectTemplate("Test-Mute"));
    try
    {
        editor->InitControlState();
        ADD_FAILURE() << "no description";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "KorvanmereEffectSettingsEditorWindow: EffectTemplate Test-Mute does not present "
                                   "any spellmaker description text.");
    }
}

// The persistent spell maker as the UI root makes it.
class SpellMakerWindowTest : public SpellWindowsFixture
{
protected:
    void Open()
    {
        // The factory knows this window type because the fixture's constructor registered the
        // spell windows. The cast gives null if another class was registered for it, which the
        // assertion catches.
        maker = std::dynamic_pointer_cast<Maker>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::SpellMaker, {static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager()),
                                       std::shared_ptr<IUserInterfaceWindow>()}));
        ASSERT_NE(maker, nullptr);
        Push(maker);
    }
    // Adds an effect through the pickers: the group's row, then the
    // sub-group's when it has them; leaves the editor open.
    void AddEffect(const std::string& group)
    {
        maker->AddEffectButton_OnMouseClick();
        Frame();
        ListBox& groups = maker->GroupPicker()->ListBox();
        ASSERT_EQ(Top(), maker->GroupPicker());
        groups.SelectIndex(groups.FindIndex(group));
        groups.UseSelectedItem();
        Frame();
        // The second picker appears for a group whose templates have sub-groups, such as Bolt with
        // Ember. Its preselected row is used as it stands, so this helper cannot choose among
        // several sub-groups.
        if (Top() == maker->SubGroupPicker())
        {
            maker->SubGroupPicker()->ListBox().UseSelectedItem();
            Frame();
        }
        ASSERT_EQ(Top(), maker->EffectEditor());
    }
    // Closing the editor ends the editing of its slot: the slot index goes back to -1.
    void CloseEditor()
    {
        maker->EffectEditor()->CloseWindow();
        Frame();
    }
    void DeleteSlot(int32_t slot)
    {
        // The choice box must be on top before its answer is sent, since it is passed to the
        // handler as the sender. The slot is emptied and later slots keep their places.
        maker->EditOrDeleteSlot(slot);
        Frame();
        EXPECT_EQ(BoxText(), "Edit or delete?");
        maker->EditOrDeleteSpell_OnButtonClick(TopBox().get(), MessageBoxButtons::Delete);
        Frame();
    }
    // One key per slot in slot order, with an empty string for a free slot, so gaps stay visible
    // in comparisons.
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const EffectEntry& entry : maker->EffectEntries())
            keys.push_back(entry.Key);
        return keys;
    }

    std::shared_ptr<Maker> maker;
};

TEST_F(SpellMakerWindowTest, EffectsGoIntoTheFirstFreeSlotThroughTheGroupPickers)
{
    Open();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "", ""}));
    AddEffect("Bolt");
    // The groups of the spell maker's templates, in name order.
    const ListBox& groups = maker->GroupPicker()->ListBox();
    EXPECT_LT(groups.FindIndex("Bolt"), groups.FindIndex("Ward"));
    // A strict comparison of neighbours proves both the order and that no group is listed twice.
    for (int32_t i = 1; i < groups.Count(); ++i)
        EXPECT_LT(groups.GetItem(i - 1).textLabel->Text(), groups.GetItem(i).textLabel->Text());
    EXPECT_EQ(maker->SlotLabel(0).Text(), broker->GetEffectTemplate("Test-Bolt")->DisplayName());
    EXPECT_EQ(maker->EditOrDeleteSlotIndex(), 0);
    // The editor's changes reach the slot and the costs at once.
    maker->EffectEditor()->SpinnerAt(Editor::MagnitudeBaseMax).SetValue(9);
    EXPECT_EQ(maker->EffectEntries()[0].Settings.MagnitudeBaseMax, 9);
    // The formula gets the three slots as they are, two of them still free, together with the
    // current target.
    std::vector<EffectEntry> entries(maker->EffectEntries().begin(), maker->EffectEntries().end());
    EXPECT_EQ(maker->TotalSpellPointCost(),
              FormulaHelper::CalculateTotalEffectCosts(entries, maker->SelectedTarget(), nullptr, false)
                  .spellPointCost);
    EXPECT_EQ(maker->GoldCostLabel().Text(), std::to_string(maker->TotalGoldCost()));
    CloseEditor();
    EXPECT_EQ(maker->EditOrDeleteSlotIndex(), -1);
    AddEffect("Ward"); // one template without a sub-group: no second picker
    CloseEditor();
    AddEffect("Bolt");
    CloseEditor();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Test-Bolt", "Test-Ward", "Test-Bolt"}));

    // A fourth effect is refused with a box and no picker opens, so the box is popped here before
    // the test goes on.
    maker->AddEffectButton_OnMouseClick();
    Frame();
    EXPECT_EQ(BoxText(), "Three effects at most.");
    ui->UserInterfaceManager().PopWindow();
    Frame();

    DeleteSlot(1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Test-Bolt", "", "Test-Bolt"}));
    EXPECT_EQ(maker->SlotLabel(1).Text(), "");
    EXPECT_EQ(maker->SlotLabel(2).Text(), broker->GetEffectTemplate("Test-Bolt")->DisplayName());
    // Slot 1 is the first free one although slot 2 is taken, so the new effect lands between the
    // two bolts.
    AddEffect("Ward");
    CloseEditor();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Test-Bolt", "Test-Ward", "Test-Bolt"})) << "the gap is refilled";
}

TEST_F(SpellMakerWindowTest, TargetsAreThoseEveryEffectAllowsAndElementsThoseAnyAllows)
{
    Open();
    EXPECT_EQ(maker->SelectedTarget(), TargetTypes::CasterOnly);
    EXPECT_EQ(maker->SelectedElement(), ElementTypes::Magic);
    // The selected target's button has a picture and the one not selected has none.
    EXPECT_NE(maker->TargetButtonImage(TargetTypes::CasterOnly), nullptr);
    EXPECT_EQ(maker->TargetButtonImage(TargetTypes::ByTouch), nullptr);
    AddEffect("Bolt");
    CloseEditor();
    // Bolt reaches others only: the caster-only choice moves to the first allowed.
    EXPECT_EQ(maker->AllowedTargets(), 30);
    EXPECT_EQ(maker->SelectedTarget(), TargetTypes::ByTouch);
    EXPECT_EQ(maker->AllowedElements(), 31);
    maker->SetSpellTarget(TargetTypes::CasterOnly);
    EXPECT_EQ(maker->SelectedTarget(), TargetTypes::ByTouch) << "a refused target changes nothing";
    maker->SetSpellElement(ElementTypes::Shock);
    EXPECT_EQ(maker->SelectedElement(), ElementTypes::Shock);
    AddEffect("Ward");
    CloseEditor();
    // Ward reaches only the caster: no target is left, the choice stays.
    EXPECT_EQ(maker->AllowedTargets(), 0);
    EXPECT_EQ(maker->SelectedTarget(), TargetTypes::ByTouch);
    // With Bolt gone, Ward alone decides: target mask 1 and element mask 16. Both selections lie
    // outside these masks, so each moves to the one value left.
    DeleteSlot(0);
    EXPECT_EQ(maker->AllowedTargets(), 1);
    EXPECT_EQ(maker->AllowedElements(), 16);
    EXPECT_EQ(maker->SelectedTarget(), TargetTypes::CasterOnly);
    EXPECT_EQ(maker->SelectedElement(), ElementTypes::Magic) << "shock is no longer allowed";
}

TEST_F(SpellMakerWindowTest, IconsStepAndWrapWithinTheirSet)
{
    Open();
    EXPECT_EQ(maker->SelectedIcon(), (SpellIcon{"", 1}));
    struct Case
    {
        SpellIcon from;
        bool next;
        SpellIcon to;
    };
    // The classic set has indices 0 to 68, so stepping wraps at both ends. An icon of an unknown
    // pack is not kept: the step from it ends in the classic set at index 2.
    const Case cases[] = {{{"", 68}, true, {"", 0}},
                          {{"", 0}, false, {"", 68}},
                          {{"", 5}, true, {"", 6}},
                          {{"Unknown", 70}, true, {"", 2}}};
    for (const Case& c : cases)
    {
        maker->SetIcon(c.from);
        if (c.next)
            maker->NextIconButton_OnMouseClick();
        else
            maker->PreviousIconButton_OnMouseClick();
        EXPECT_EQ(maker->SelectedIcon(), c.to) << c.from.key << " " << c.from.index;
    }
    auto* icons = dynamic_cast<SpellIconCollection*>(KorvanmereUI::SpellIconCollection());
    // The last case ended on classic icon 2, and the button must show that same texture.
    EXPECT_EQ(maker->SelectIconButton().BackgroundTexture(), icons->GetSpellIcon(2));
}

TEST_F(SpellMakerWindowTest, BuyingChecksInOrderThenInscribesTheSpell)
{
    Open();
    // Presses Buy, returns the message and pops its box, so the next attempt starts from the maker
    // again. Without a box the text is empty and nothing is popped.
    const auto buy = [&] {
        maker->BuyButton_OnMouseClick();
        Frame();
        std::string text = BoxText();
        if (TopBox())
        {
            ui->UserInterfaceManager().PopWindow();
            Frame();
        }
        return text;
    };
    // Gold stays at 0 through the first three attempts, so the spellbook and effect messages prove
    // that those checks come before the one for gold.
    player->SetGoldPieces(0);
    EXPECT_EQ(buy(), "You have no spellbook.");
    GiveSpellbookItem();
    EXPECT_EQ(buy(), TextManager::Instance()->GetLocalizedText("noEffectsError", TextCollections::Internal, false));
    AddEffect("Bolt");
    CloseEditor();
    ASSERT_GT(maker->TotalGoldCost(), 0);
    EXPECT_EQ(buy(), "Not enough gold.");
    // Ten more than the price makes the missing name the sole obstacle, and leaves 10 after the
    // purchase to show the exact amount taken.
    player->SetGoldPieces(maker->TotalGoldCost() + 10);
    EXPECT_EQ(buy(), "Name your spell first.");
    EXPECT_EQ(player->SpellbookCount(), 0);
    EXPECT_EQ(maker->EffectEntries()[0].Key, "Test-Bolt") << "a refused purchase keeps the design";

    maker->EnterName_OnGotUserInput("Spark");
    maker->SetIcon(SpellIcon{"", 7});
    // A copy, because the maker's slots are emptied once the confirmation box closes. The purchase
    // below skips the buy() helper, which would pop that box before the state behind it could be
    // checked.
    const EffectEntry effect = maker->EffectEntries()[0];
    maker->BuyButton_OnMouseClick();
    Frame();
    EXPECT_EQ(player->GoldPieces(), 10);
    ASSERT_EQ(player->SpellbookCount(), 1);
    EffectBundleSettings spell;
    ASSERT_TRUE(player->GetSpell(0, spell));
    EXPECT_EQ(spell.Name, "Spark");
    EXPECT_EQ(spell.Version, 1);
    EXPECT_EQ(spell.BundleType, BundleTypes::Spell);
    // Nobody chose this target: adding Bolt moved it away from caster-only. The element is still
    // the maker's initial one.
    EXPECT_EQ(spell.TargetType, TargetTypes::ByTouch);
    EXPECT_EQ(spell.ElementType, ElementTypes::Magic);
    EXPECT_EQ(spell.Icon, (SpellIcon{"", 7}));
    EXPECT_EQ(spell.IconIndex, 7);
    EXPECT_EQ(spell.Effects, std::vector<EffectEntry>{effect});
    EXPECT_TRUE(spell.Tag.empty());
    EXPECT_FALSE(spell.StandardSpellIndex.has_value());
    EXPECT_EQ(BoxText(), "The spell is inscribed.");
    EXPECT_EQ(maker->SpellNameLabel().Text(), "Spark") << "reset only when the box closes";
    TopBox()->CloseWindow();
    Frame();
    EXPECT_EQ(maker->SpellNameLabel().Text(), "");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(maker->SelectedIcon(), (SpellIcon{"", 1}));
    EXPECT_EQ(maker->TotalGoldCost(), 0);
}

} // namespace
} // namespace km::fixtures
