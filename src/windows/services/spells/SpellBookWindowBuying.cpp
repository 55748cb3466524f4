// The spellbook in buy mode: the spells for sale, their price and the purchase.

#include "windows/services/spells/KorvanmereSpellBookWindow.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/spells/SpellbookItem.h"
#include "windows/services/spells/SpellbookMacroDataSource.h"

#include <algorithm>

namespace km {

// Builds the list of spells for sale, prices the selected one and carries a purchase from the buy
// click through a yes/no offer to the payment. The trade price is worked out on demand from
// presentedCost and the shop's quality, so both must be set for the selected spell before the
// click. The click tests selection, spellbook and gold in that order, and no gold is taken until
// the offer box answers Yes. The macro source is owned by the window and rebuilt on each request,
// so a pointer from an earlier request ends with the next one.
MacroDataSource* KorvanmereSpellBookWindow::GetMacroDataSource()
{
    macroDataSource = std::make_unique<SpellbookMacroDataSource>(*this);
    return macroDataSource.get();
}

void KorvanmereSpellBookWindow::LoadSpellsForSale()
{
    offeredSpells.clear();
    EntityEffectBroker* broker = MagicRegistration::Broker();
    // Without standard spells the list stays empty: the return also skips the custom bundles
    // below.
    if (!broker || broker->StandardSpells().empty())
    {
        Log::Error("Failed to load SPELLS.STD for spellbook in buy mode.");
        return;
    }
    for (const auto& [id, record] : broker->StandardSpells())
    {
        // Records whose name begins with "!" are kept off the shelf.
        if (record.spellName.starts_with("!"))
            continue;
        SpellRecordData copy = record;
        EffectBundleSettings settings;
        if (broker->ClassicSpellRecordDataToEffectBundleSettings(copy, BundleTypes::Spell, settings))
            offeredSpells.push_back(std::move(settings));
    }
    for (EffectBundleSettings& offer :
         broker->GetCustomSpellBundles(EntityEffectBroker::CustomSpellBundleOfferUsage::SpellsForSale))
        offeredSpells.push_back(std::move(offer));
    // Sorting comes last so that standard and custom offers mix by name; being stable, it leaves
    // offers of the same name in the order they were added, standard before custom.
    std::stable_sort(offeredSpells.begin(), offeredSpells.end(),
                     [](const EffectBundleSettings& a, const EffectBundleSettings& b) { return a.Name < b.Name; });
}

int32_t KorvanmereSpellBookWindow::GetTradePrice()
{
    return FormulaHelper::CalculateTradePrice(presentedCost, buildingDiscoveryData.quality, false);
}

void KorvanmereSpellBookWindow::BuyButton_OnMouseClick()
{
    PlaySound(static_cast<int32_t>(SoundClips::ButtonClick));
    if (!SelectedOfferedSpell())
        return;
    const int32_t price = GetTradePrice();
    PlayerEntity* player = PlayerEntity::Current();
    if (!SpellbookItem::PlayerCarriesOne())
    {
        ShowMessage(std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing,
                                                           noSpellBook, Self()));
        return;
    }
    if (!player || player->GetGoldAmount() < price)
    {
        ShowMessage(std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing,
                                                           notEnoughGold, Self()));
        return;
    }
    // The offer's wording follows how far the shop's price is from the presented cost.
    int32_t record = 261;
    // With a presented cost of 100 the limits are 50 and 75: a price of 49 picks record 260, 50 to
    // 74 keeps 261, and 75 or more picks 262.
    if (price < (presentedCost >> 1))
        record = 260;
    else if (price >= presentedCost - (presentedCost >> 2))
        record = 262;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
    if (KorvanmereCore::HasInstance())
        if (const auto& provider = KorvanmereCore::Instance()->TextProvider())
            if (auto tokens = provider->GetRandomTokens(record, false))
                box->SetTextTokens(*tokens, this);
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        ConfirmTrade_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

void KorvanmereSpellBookWindow::ConfirmTrade_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    PlayerEntity* player = PlayerEntity::Current();
    const EffectBundleSettings* spell = SelectedOfferedSpell();
    if (button == MessageBoxButtons::Yes && player && spell)
    {
        // Price and spell are read again here instead of being handed over by the offer box, so
        // both follow the selection at the time of the answer. A lost player or selection makes
        // Yes act like No.
        player->DeductGoldAmount(GetTradePrice());
        PlaySound(static_cast<int32_t>(SoundClips::GoldPieces));
        player->AddSpell(*spell);
        UpdateGold();
    }
    sender->CloseWindow();
}

} // namespace km
