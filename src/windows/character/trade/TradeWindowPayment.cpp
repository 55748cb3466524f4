// The trade window's confirmation box and the payment that a Yes settles.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

namespace km {

namespace {

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// Gives an empty token list when there is no core instance, no text provider or no text for the
// id, so callers need no check of their own.
std::vector<TextFile::Token> RandomTokens(int32_t id)
{
    if (!KorvanmereCore::HasInstance())
        return {};
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    return provider ? provider->GetRandomTokens(id, false).value_or(std::vector<TextFile::Token>{})
                    : std::vector<TextFile::Token>{};
}

bool Selling(KorvanmereTradeWindow::WindowModes mode)
{
    return mode == KorvanmereTradeWindow::WindowModes::Sell || mode == KorvanmereTradeWindow::WindowModes::SellMagic;
}

} // namespace

// The spell acts at once and is paid in magicka; the other cases go through the confirmation box
// and are settled in gold.
void KorvanmereTradeWindow::DoModeAction()
{
    if (usingIdentifySpell)
        IdentifyBySpell();
    else
        ShowTradePopup();
}

// Asks for confirmation of the price. Nothing changes hands here: the box's button handler settles
// the trade.
void KorvanmereTradeWindow::ShowTradePopup()
{
    PlayerEntity* player = GetPlayerEntity();
    const int32_t price = GetTradePrice();
    const bool selling = Selling(windowMode);
    // The gold check applies only when the player pays. Without a player the purchase is refused
    // as if the gold were missing.
    if (!selling && (!player || player->GetGoldAmount() < price))
    {
        KorvanmereUI::MessageBox(NotEnoughGoldId);
        return;
    }
    // Chooses the wording by how the price compares with the cost. For a cost of 100, a price of
    // 49 gives offset 0, 50 to 74 gives 1, and 75 or more gives 2. The divisions are whole-number
    // ones.
    int32_t offset = 1;
    if (price < cost / 2)
        offset = 0;
    else if (price >= cost - cost / 4)
        offset = 2;
    // Selling has its own three messages after the buying ones, so its offsets run from 3 to 5.
    if (selling)
        offset += 3;
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(),
                                                      root->UserInterfaceManager().TopWindowPtr());
    box->SetTextTokens(RandomTokens(TradeMessageBaseId + offset), this);
    box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        ConfirmTrade_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

// Pays the player in coin if the added weight fits within the maximum encumbrance, and otherwise
// with a letter of credit that carries the whole amount as its value. The payment is never split
// between the two. madeLetterOfCredit is only ever set to true, so the caller must start it at
// false.
void KorvanmereTradeWindow::CompleteSale(int32_t amount, bool& madeLetterOfCredit)
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return;
    const float goldWeight = static_cast<float>(amount) * goldUnitWeightInKg;
    if (GetCarriedWeight() + goldWeight <= static_cast<float>(player->MaxEncumbrance()))
        player->SetGoldPieces(player->GoldPieces() + amount);
    else
    {
        ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, letterOfCreditTemplateIndex);
        letter->value = amount;
        player->Items().AddItem(letter, ItemCollection::AddPosition::Front);
        madeLetterOfCredit = true;
    }
}

// Settles the trade on Yes; any other button only closes the box. Each mode handles its own
// payment and goods, then the sound, the Mercantile tally and the refresh are common to them.
void KorvanmereTradeWindow::ConfirmTrade_OnButtonClick(KorvanmereMessageBox*, MessageBoxButtons button)
{
    // Closing goes through this window: it pops the box on top and the
    // trade window stays.
    if (button != MessageBoxButtons::Yes)
    {
        CloseWindow();
        return;
    }
    PlayerEntity* player = GetPlayerEntity();
    const int32_t amount = GetTradePrice();
    bool madeLetterOfCredit = false;
    // Units, not list entries, are reported to listeners; a missing list counts as 0.
    const int32_t remoteUnits = remoteItems ? remoteItems->GetNumItems() : 0;
    switch (windowMode)
    {
    case WindowModes::Buy:
        if (player)
        {
            player->DeductGoldAmount(amount);
            // The event comes before the transfer because the basket is empty afterwards and would
            // report 0 units.
            RaiseOnTradeHandler(basketItems.GetNumItems(), amount);
            player->Items().TransferAll(&basketItems);
        }
        break;
    case WindowModes::Repair:
        if (player)
            player->DeductGoldAmount(amount);
        // Runs after the payment: it either restores the items at once or starts their repair
        // times.
        PayForRepairs();
        RaiseOnTradeHandler(remoteUnits, amount);
        break;
    case WindowModes::Identify:
        if (player)
            player->DeductGoldAmount(amount);
        if (remoteItems)
            for (int32_t i = 0; i < remoteItems->Count(); ++i)
                if (const ItemPtr item = remoteItems->GetItemAt(i))
                    item->IdentifyItem();
        RaiseOnTradeHandler(remoteUnits, amount);
        break;
    case WindowModes::Sell:
    case WindowModes::SellMagic:
        CompleteSale(amount, madeLetterOfCredit);
        RaiseOnTradeHandler(remoteUnits, amount);
        // Sold goods leave the game's lists here; they are not moved to the shop's stock.
        if (remoteItems)
            remoteItems->Clear();
        break;
    case WindowModes::Inventory:
        break;
    }
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(madeLetterOfCredit ? SoundClips::ParchmentScratching : SoundClips::GoldPieces);
    if (player)
        player->TallySkill(KMCareer::Skills::Mercantile, 1);
    Refresh(true);
    CloseWindow();
    // Opened only after CloseWindow, which pops the topmost window and would otherwise take this
    // message away instead of the confirmation box.
    if (madeLetterOfCredit)
        KorvanmereUI::MessageBox(InternalText("letterOfCredit"));
}

// Passes on the window mode with the numbers, so listeners can tell a sale from a purchase.
// DoSteal uses it too, with a value of 0 for stolen goods and 0 for both numbers when caught.
void KorvanmereTradeWindow::RaiseOnTradeHandler(int32_t numItems, int32_t value)
{
    onTrade.Raise(windowMode, numItems, value);
}

} // namespace km
