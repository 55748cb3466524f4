// The spellbook's own operations in normal mode: readying, deleting,
// moving, sorting, renaming and re-iconing spells, and effect descriptions.

#include "windows/services/spells/KorvanmereSpellBookWindow.h"

#include "core/game/GameManager.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectBundle.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicRegistration.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "text/macros/IMacroContextProvider.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/elements/TextBox.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/spells/SpellIconPickerWindow.h"

namespace km {

namespace {

// Carries out what the player does to the spells already in the book, and shows effect
// descriptions in buy mode as well. Handlers fetch the selected spell and the current player first
// and quietly do nothing when either is absent. Deleting and sorting wait for a yes/no box,
// renaming for an input box and re-iconing for the icon picker, so each of these is split into an
// opening handler and a later one that changes the player's spells. What must survive the wait is
// kept in window members such as deleteSpellIndex and renamedSpell. After a change the window is
// brought up to date before the page-turn sound.
std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// The effect's own settings macros, for its description.
class EffectMacros : public IMacroContextProvider
{
public:
    // Keeps a reference and no copy, so the effect must outlive this object; ShowEffectPopup
    // creates it on the stack for filling one box.
    explicit EffectMacros(BaseEntityEffect& effect) : effect(effect) {}
    MacroDataSource* GetMacroDataSource() override { return &effect.GetMacroDataSource(); }

private:
    BaseEntityEffect& effect;
};

} // namespace

void KorvanmereSpellBookWindow::ShowMessage(std::shared_ptr<KorvanmereMessageBox> box)
{
    // Closing on any click is what lets a box without buttons be dismissed, such as the
    // missing-spellbook and gold notices of buy mode.
    box->ClickAnywhereToClose = true;
    box->Show();
}

// ---------------------------------------------------------------- readying

void KorvanmereSpellBookWindow::SpellsListBox_OnUseSelectedItem()
{
    EffectBundleSettings spell;
    if (!SelectedPlayerSpell(spell))
        return;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    EntityEffectManager* manager = game ? game->PlayerEffectManager() : nullptr;
    if (!manager)
        return;
    // The effect manager makes the silence, cost and magicka checks.
    const bool noSpellPointCost = spell.Tag == lycanthropeTag;
    // A spell tagged lycanthropeTag is readied free of spell points; others pay the normal cost.
    manager->SetReadySpell(EntityEffectBundle(spell, game->PlayerEntityBehaviour()), noSpellPointCost);
    // The windows close whatever the manager decided, since its answer is not examined here.
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PopToHUD();
}

// ---------------------------------------------------------------- descriptions

void KorvanmereSpellBookWindow::SpellEffectPanelClick(BaseScreenComponent* sender)
{
    EffectBundleSettings spell;
    // The spell comes from the shop's offers in buy mode and from the player's own list otherwise;
    // the rest of the handler treats both alike.
    if (buyMode)
    {
        PlaySound(static_cast<int32_t>(SoundClips::ButtonClick));
        const EffectBundleSettings* offered = SelectedOfferedSpell();
        if (!offered)
            return;
        spell = *offered;
    }
    else if (!SelectedPlayerSpell(spell))
        return;
    if (spell.Version < 1 || spell.Effects.empty() || !sender)
        return;
    // Holds the clicked panel's position counted from 1, leaving 0 for a sender that is no effect
    // panel. Clicking the third panel gives 3, so a spell with two effects stops at the check
    // below, while one with three shows Effects[2].
    size_t needed = 0;
    for (size_t i = 0; i < spellEffectPanels.size(); ++i)
        if (sender == spellEffectPanels[i].get())
            needed = i + 1;
    if (needed == 0 || spell.Effects.size() < needed)
        return;
    EntityEffectBroker* broker = MagicRegistration::Broker();
    if (!broker)
        return;
    // The instance exists just to supply its description and is destroyed once the popup has been
    // filled and shown.
    if (std::unique_ptr<BaseEntityEffect> effect = broker->InstantiateEffect(spell.Effects[needed - 1]))
        ShowEffectPopup(*effect);
}

void KorvanmereSpellBookWindow::ShowEffectPopup(IEntityEffect& effect)
{
    // EffectMacros and the description need the base class, so an effect that implements just the
    // interface gets no popup.
    auto* entityEffect = dynamic_cast<BaseEntityEffect*>(&effect);
    if (!entityEffect)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
    EffectMacros macros(*entityEffect);
    box->SetTextTokens(entityEffect->SpellBookDescription(), &macros, true);
    ShowMessage(std::move(box));
}

// ---------------------------------------------------------------- deleting

void KorvanmereSpellBookWindow::DeleteButton_OnMouseClick()
{
    EffectBundleSettings spell;
    if (!SelectedPlayerSpell(spell))
        return;
    // Spells carrying the vampire or lycanthrope tag are refused before deleteSpellIndex is
    // touched, so no confirmation can follow for them.
    if (spell.Tag == vampireTag || spell.Tag == lycanthropeTag)
    {
        auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
        box->SetText(InternalText(spell.Tag == vampireTag ? "cannotDeleteVamp" : "cannotDeleteWere"));
        ShowMessage(std::move(box));
        return;
    }
    // The row is remembered now because the deletion happens in a later callback, which uses this
    // index and not the selection of that moment.
    deleteSpellIndex = spellsListBox->SelectedIndex();
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::YesNo,
                                                      InternalText("deleteSpell"), Self());
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        DeleteSpellConfirm_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

void KorvanmereSpellBookWindow::DeleteSpellConfirm_OnButtonClick(KorvanmereMessageBox* sender,
                                                                MessageBoxButtons button)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (button == MessageBoxButtons::Yes && deleteSpellIndex != -1 && player)
    {
        player->DeleteSpell(deleteSpellIndex);
        // Back to -1, the mark for nothing pending, so the same request cannot delete a second
        // row.
        deleteSpellIndex = -1;
        RefreshSpellsList(true);
        UpdateSelection();
        PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
    }
    sender->CloseWindow();
}

// ---------------------------------------------------------------- moving and sorting

void KorvanmereSpellBookWindow::SwapButton_OnMouseClick(bool down)
{
    PlayerEntity* player = PlayerEntity::Current();
    const int32_t index = spellsListBox->SelectedIndex();
    if (!player || index < 0)
        return;
    if (down)
    {
        // The last row has nothing below it: with five spells, index 4 stops here.
        if (index >= spellsListBox->Count() - 1)
            return;
        // Swap, refresh, then move the selection one row: in this order the highlight follows the
        // moved spell and does not stay on the one that took its place.
        player->SwapSpells(index, index + 1);
        RefreshSpellsList(true);
        spellsListBox->SelectNext();
        // Scrolls once the selection reaches the bottom visible row, keeping a further row in
        // view. With 10 visible rows and a scroll index of 3, that is row 12.
        if (spellsListBox->SelectedIndex() == spellsListBox->ScrollIndex() + spellsListRows - 1)
            spellsListBox->ScrollDown();
    }
    else
    {
        if (index < 1)
            return;
        player->SwapSpells(index, index - 1);
        RefreshSpellsList(true);
        spellsListBox->SelectPrevious();
        // The mirror of the downward case: reaching the top visible row scrolls up by one.
        if (spellsListBox->SelectedIndex() == spellsListBox->ScrollIndex())
            spellsListBox->ScrollUp();
    }
    UpdateSelection();
    PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
}

void KorvanmereSpellBookWindow::SortButton_OnMouseClick()
{
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::YesNo,
                                                      InternalText("sortSpells"), Self());
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        SortSpellsConfirm_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

void KorvanmereSpellBookWindow::SortSpellsConfirm_OnButtonClick(KorvanmereMessageBox* sender,
                                                               MessageBoxButtons button)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (button == MessageBoxButtons::Yes && player)
    {
        // A book already in name order is sorted by cost instead.
        const std::vector<EffectBundleSettings> before = player->GetSpells();
        // The sort works in place on the player's book, which is why a copy was taken first; an
        // unchanged book is the sign that it was in name order already. From an unsorted book, the
        // first Yes gives name order and a second gives cost order.
        player->SortSpellsAlpha();
        if (player->GetSpells() == before)
            player->SortSpellsPointCost();
        RefreshSpellsList(false);
        SetDefaults();
        PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
    }
    sender->CloseWindow();
}

// ---------------------------------------------------------------- renaming and icons

void KorvanmereSpellBookWindow::SpellNameLabel_OnMouseClick()
{
    // Testing buyMode first leaves renamedSpell untouched there. Otherwise the call fills the
    // member, which RenameSpellPromptHandler completes when the input arrives.
    if (buyMode || !SelectedPlayerSpell(renamedSpell))
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), Self());
    box->SetTextBoxLabel(InternalText("enterSpellName") + " ");
    box->TextBox().SetText(renamedSpell.Name);
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& input) {
        RenameSpellPromptHandler(input);
    }).Release();
    box->Show();
}

void KorvanmereSpellBookWindow::RenameSpellPromptHandler(const std::string& input)
{
    PlayerEntity* player = PlayerEntity::Current();
    const int32_t index = spellsListBox->SelectedIndex();
    // Empty input counts as no rename, so the old name stays.
    if (!player || index < 0 || input.empty())
        return;
    renamedSpell.Name = input;
    // Writes the whole stored spell to the row selected now, which relies on the selection not
    // having moved since the prompt opened.
    player->SetSpell(index, renamedSpell);
    RefreshSpellsList(true);
    UpdateSelection();
    PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
}

void KorvanmereSpellBookWindow::SpellIconPanel_OnMouseClick()
{
    if (buyMode || !iconPicker)
        return;
    PlaySound(static_cast<int32_t>(SoundClips::ButtonClick));
    // The same picker object is pushed on each click, so its way back to this window is set before
    // it is shown.
    iconPicker->SetPreviousWindow(Self());
    UIManager()->PushWindow(iconPicker);
}

void KorvanmereSpellBookWindow::IconPicker_OnClose()
{
    PlayerEntity* player = PlayerEntity::Current();
    EffectBundleSettings spell;
    // Closing the picker without a chosen icon leaves the spell as it was.
    if (!player || !SelectedPlayerSpell(spell) || !iconPicker->SelectedIcon())
        return;
    // The classic index of older spells stays as it was.
    spell.Icon = *iconPicker->SelectedIcon();
    // Name and row stay the same here, so RefreshSpellsList is not called as it is after a rename.
    player->SetSpell(spellsListBox->SelectedIndex(), spell);
    UpdateSelection();
    PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
}

} // namespace km
