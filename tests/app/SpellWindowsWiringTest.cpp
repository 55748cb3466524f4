/*
 * Drives the spellbook and the spell maker through a running game scene, with the player loaded
 * from classic save 0. Both tests begin with StartAldric, open a window by key or by posted
 * message, and then work its controls directly. What the windows show is held against the player's
 * own spell list and gold and against the cost formula. Windows change over the frame loop, so
 * frames must run between an action and the check of its result.
 */
#include "GameSceneFixture.h"

#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "magic/EntityEffectManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/spells/KorvanmereEffectSettingsEditorWindow.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"
#include "windows/services/spells/KorvanmereSpellMakerWindow.h"
#include "windows/services/spells/SpellIconCollection.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The spellbook and the spell maker as the demo's player meets them: Aldric
// in Harrowgate from the classic save, with his two spells.
class SpellWindowsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The key is reported down for one whole frame before its release, so that a frame sees it
    // pressed; three more frames let the window it opens come up.
    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(3);
    }
    // False when the start fails or another character stands in the scene. The tests assert on it
    // before they use the player pointer.
    bool StartAldric()
    {
        // Set before StartGame, so that the start finds the request for save slot 0.
        CommandLine::Current().startMethod = "classic:0";
        if (!StartGame(3))
            return false;
        // The bound of 600 frames keeps a fade that never ends from hanging the test.
        for (int32_t i = 0; i < 600 && UIServices::IsFadeInProgress(); ++i)
            Frames(1);
        Frames(12);
        return PlayerEntity::Current() && PlayerEntity::Current()->Name() == "Aldric Vane";
    }
    // Joins the labels with nothing between them. Without a message box on top the text stays
    // empty, so a comparison with it fails instead of reading a null box.
    static std::string BoxText()
    {
        std::string text;
        if (const auto box = TopAs<KorvanmereMessageBox>())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
};

TEST_F(SpellWindowsWiringTest, BackspaceOpensAldricsSpellbookAndADoubleClickReadiesASpell)
{
    ASSERT_TRUE(StartAldric());
    PlayerEntity* player = PlayerEntity::Current();
    // The hook is tested for being set before it is called, as an empty std::function would throw.
    ASSERT_TRUE(UIServices::PlayerHasSpellbook && UIServices::PlayerHasSpellbook());
    auto* icons = dynamic_cast<SpellIconCollection*>(KorvanmereUI::SpellIconCollection());
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->GetSpellIcon(68), nullptr);
    EXPECT_TRUE(icons->HasPack("KorvanmereSigils"));
    ASSERT_TRUE(HUDServices::GetSpellIcon);
    // The HUD must hand out the very texture of the collection, compared by pointer, and not a
    // second copy of it.
    EXPECT_EQ(HUDServices::GetSpellIcon(SpellIcon{"KorvanmereSigils", 11}),
              icons->GetSpellIcon(SpellIcon{"KorvanmereSigils", 11}));

    Press(KeyCode::Backspace);
    std::shared_ptr<KorvanmereSpellBookWindow> book = TopAs<KorvanmereSpellBookWindow>();
    ASSERT_NE(book, nullptr);
    // The key brings up the persistent instance rather than a new window.
    EXPECT_EQ(book, KorvanmereUI::Instance()->GetPersistentWindow(UIWindowType::SpellBook));
    const std::vector<EffectBundleSettings> spells = player->GetSpells();
    ASSERT_EQ(spells.size(), 2u);
    ListBox& list = book->SpellsListBox();
    ASSERT_EQ(list.Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        // Rows follow the order of GetSpells and read "cost - name": a spell costing 5 would show
        // as "5 - Ember Bolt". The cost comes from the formula, so the test holds no number of its
        // own.
        const EffectBundleSettings& spell = spells[static_cast<size_t>(i)];
        const int32_t cost = FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, nullptr,
                                                                      spell.MinimumCastingCost)
                                 .spellPointCost;
        EXPECT_EQ(list.GetItem(i).textLabel->Text(), std::to_string(cost) + " - " + spell.Name);
    }
    EXPECT_EQ(spells[0].Name, "Ember Bolt");
    // Nothing has been selected by the test yet, so the first spell's icon must show from the
    // opening on.
    EXPECT_EQ(book->SpellIconPanel().BackgroundTexture(), icons->GetSpellIcon(spells[0].Icon));

    // The use of a row (a double click or Return) readies it and goes back to the HUD.
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(manager, nullptr);
    // Starts as true, so that the check below can pass only on a value read from the manager.
    bool noCost = true;
    std::string readied;
    manager->OnNewReadySpell().Add([&](const EntityEffectBundle& bundle) { readied = bundle.Settings.Name; })
        .Release();
    // UseSelectedItem takes no row, so the selection has to come first.
    list.SelectIndex(0);
    list.UseSelectedItem();
    Frames(3);
    EXPECT_EQ(readied, "Ember Bolt");
    ASSERT_TRUE(manager->HasReadySpell());
    EXPECT_EQ(manager->ReadySpell()->Settings.Name, "Ember Bolt");
    noCost = manager->ReadySpellDoesNotCostSpellPoints();
    EXPECT_FALSE(noCost);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD());
}

TEST_F(SpellWindowsWiringTest, TheSpellMakerSellsAldricANewSpell)
{
    ASSERT_TRUE(StartAldric());
    PlayerEntity* player = PlayerEntity::Current();
    player->SetGoldPieces(5000);
    KorvanmereUI::PostMessage("kmuiOpenSpellMakerWindow");
    Frames(3);
    std::shared_ptr<KorvanmereSpellMakerWindow> maker = TopAs<KorvanmereSpellMakerWindow>();
    ASSERT_NE(maker, nullptr);

    // The first group's effect (through its sub-groups when it has them).
    maker->AddEffectButton_OnMouseClick();
    Frames(2);
    ASSERT_EQ(Windows().TopWindow(), maker->GroupPicker());
    maker->GroupPicker()->ListBox().SelectIndex(0);
    maker->GroupPicker()->ListBox().UseSelectedItem();
    Frames(2);
    // A group without sub-groups goes straight to the effect editor, so this step runs only when
    // the second picker is on top.
    if (Windows().TopWindow() == maker->SubGroupPicker())
    {
        maker->SubGroupPicker()->ListBox().UseSelectedItem();
        Frames(2);
    }
    ASSERT_EQ(Windows().TopWindow(), maker->EffectEditor());
    // The editor is closed with no setting changed; the effect then stands in the first entry.
    maker->EffectEditor()->CloseWindow();
    Frames(2);
    const std::string key = maker->EffectEntries()[0].Key;
    ASSERT_FALSE(key.empty());
    // Target and price are read before the purchase, so the later checks don't rest on what the
    // maker shows after the sale.
    const TargetTypes target = maker->SelectedTarget();
    maker->EnterName_OnGotUserInput("Spark");
    const int32_t price = maker->TotalGoldCost();
    EXPECT_EQ(maker->GoldCostLabel().Text(), std::to_string(price));
    // With a price of 0 the gold check below would pass without any payment.
    ASSERT_GT(price, 0);

    maker->BuyButton_OnMouseClick();
    Frames(2);
    EXPECT_EQ(player->GetGoldAmount(), 5000 - price);
    ASSERT_EQ(player->SpellbookCount(), 3);
    // The two spells from the save keep their places, so the new one is the third, at index 2.
    const EffectBundleSettings spark = player->GetSpells()[2];
    EXPECT_EQ(spark.Name, "Spark");
    // Version, element and icon were not touched by the test: these are the values a spell gets
    // when just an effect and a name are given.
    EXPECT_EQ(spark.Version, 1);
    EXPECT_EQ(spark.ElementType, ElementTypes::Magic);
    EXPECT_EQ(spark.Icon, (SpellIcon{"", 1}));
    EXPECT_EQ(spark.TargetType, target);
    ASSERT_EQ(spark.Effects.size(), 1u);
    EXPECT_EQ(spark.Effects[0].Key, key);
    EXPECT_EQ(BoxText(), "The spell is written into your book.");
}

} // namespace
} // namespace km
