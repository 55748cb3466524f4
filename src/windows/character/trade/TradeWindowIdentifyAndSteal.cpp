// The trade window's identification by spell and shoplifting.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

namespace km {

namespace {

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

constexpr float stealMessageSeconds = 2.0f;

} // namespace

// Each unidentified item in the remote list gets its own roll at identifySpellChance, while items
// already identified count towards the total without a roll. With 5 items, 2 of them known and 1
// roll won, the message reports 3 and 5.
void KorvanmereTradeWindow::IdentifyBySpell()
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player || !remoteItems)
        return;
    if (player->CurrentMagicka() < identifySpellCost && !player->GodMode())
    {
        KorvanmereUI::MessageBox(InternalText("notEnoughSpellpointsLeft"));
        return;
    }
    int32_t identified = 0;
    for (int32_t i = 0; i < remoteItems->Count(); ++i)
    {
        const ItemPtr item = remoteItems->GetItemAt(i);
        if (!item)
            continue;
        if (item->IsIdentified())
            ++identified;
        else if (Dice100::SuccessRoll(identifySpellChance))
        {
            item->IdentifyItem();
            ++identified;
        }
    }
    // One payment covers the whole list, however many rolls fail, and an empty list costs nothing.
    if (remoteItems->Count() > 0)
        player->DecreaseMagicka(identifySpellCost);
    // Shown before ClearSelectedItems, which moves the items back out of the list that Count()
    // reads.
    KorvanmereUI::MessageBox(fmt::format(fmt::runtime(InternalText("totalIdentified")), identified,
                                         remoteItems->Count()));
    ClearSelectedItems();
    Refresh(true);
}

void KorvanmereTradeWindow::DoSteal()
{
    if (windowMode != WindowModes::Buy || cost <= 0)
        return;
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return;
    // The weight is cut to whole units before it is added: 3 entries weighing 7.8 give 3 + 7 = 10.
    const int32_t weightAndNumItems = basketItems.Count() + static_cast<int32_t>(basketItems.GetWeight());
    const int32_t chance =
        FormulaHelper::CalculateShopliftingChance(*player, buildingDiscoveryData.quality, weightAndNumItems);
    player->TallySkill(KMCareer::Skills::Pickpocket, 1);
    // The chance is that of being caught, so a failed roll means the theft succeeds.
    if (Dice100::FailedRoll(chance))
    {
        KorvanmereUI::AddHUDText(InternalText("stealSuccess"), stealMessageSeconds);
        // Raised while the goods are still in the basket, since the transfer below empties it. A
        // value of 0 beside a real item count marks goods taken without payment.
        RaiseOnTradeHandler(basketItems.GetNumItems(), 0);
        player->Items().TransferAll(&basketItems);
        player->TallyCrimeGuildRequirements(true, 1);
    }
    else
    {
        KorvanmereUI::AddHUDText(InternalText("stealFailure"), stealMessageSeconds);
        RaiseOnTradeHandler(0, 0);
        player->SetCrimeCommitted(Crimes::Theft);
        player->SpawnCityGuards(true);
    }
    CloseWindow();
}

} // namespace km
