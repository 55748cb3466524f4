// The trade window's cost strip and prices. Every price goes through the
// formula helper, so that a mod's replacement reaches the shop.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "classic_data/world/FactionFile.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "windows/character/trade/TradeServices.h"

#include <stdexcept>

namespace km {

namespace {

using Holidays = KMLocation::Holidays;

// Lets an enumerator be compared with the plain number that CurrentHolidayId returns.
constexpr int32_t Holiday(Holidays holiday) { return static_cast<int32_t>(holiday); }

} // namespace

int32_t KorvanmereTradeWindow::CurrentHolidayId() const
{
    const PlayerEntity* player = PlayerEntity::Current();
    return player ? FormulaHelper::GetHolidayId(PlayerEntity::GameMinutes(), player->CurrentRegionIndex()) : 0;
}

int32_t KorvanmereTradeWindow::BasketLineCost(const KorvanmereCoreItem& item, int32_t holiday) const
{
    // Condition is not passed here, unlike in Sell mode, so wear does not change the shop's price.
    int32_t line = FormulaHelper::CalculateCost(item.value, buildingDiscoveryData.quality, -1) * item.stackCount;
    // The three cases are joined by "or", so a line is halved once at most. Outside a guild one
    // holiday covers weapons and another covers everything; inside one, only the Mages Guild's
    // holiday counts.
    const bool halved =
        (!guild && holiday == Holiday(Holidays::Warriors_Festival) && item.ItemGroup() == ItemGroups::Weapons) ||
        (guild && holiday == Holiday(Holidays::Tales_and_Tallow) &&
         TradeServices::FactionOf(guild) == static_cast<int32_t>(FactionFile::FactionIDs::The_Mages_Guild)) ||
        (!guild && holiday == Holiday(Holidays::Merchants_Festival));
    // The whole line is halved, not the single piece: 3 pieces at 15 make 45 and then 22, where
    // halving each piece first would give 21.
    if (halved)
        line /= 2;
    return line;
}

int32_t KorvanmereTradeWindow::RemoteItemCost(const KorvanmereCoreItem& item, bool& counts) const
{
    counts = true;
    const int32_t quality = buildingDiscoveryData.quality;
    switch (windowMode)
    {
    case WindowModes::Sell:
        return FormulaHelper::CalculateCost(item.value, quality, item.ConditionPercentage()) * item.stackCount;
    case WindowModes::SellMagic:
        return FormulaHelper::CalculateCost(item.value, quality, -1);
    case WindowModes::Identify:
        // An identified item adds neither cost nor a reason to act, so a remote side holding
        // nothing else leaves the mode button off.
        if (item.IsIdentified())
        {
            counts = false;
            return 0;
        }
        // With the spell the item costs 0 but still counts, so the button is enabled although the
        // total is 0.
        return usingIdentifySpell ? 0 : FormulaHelper::CalculateItemIdentifyCost(item.value, guild);
    default:
        counts = false;
        return 0;
    }
}

void KorvanmereTradeWindow::SetModeActionEnabled(bool enabled)
{
    // The button is missing until set-up has made it.
    if (modeActionButton)
        modeActionButton->SetEnabled(enabled);
}

void KorvanmereTradeWindow::UpdateCostAndGold()
{
    cost = 0;
    if (windowMode == WindowModes::Buy)
    {
        // Looked up once for the whole basket, and not at all when it is empty.
        const int32_t holiday = basketItems.Count() > 0 ? CurrentHolidayId() : 0;
        for (int32_t i = 0; i < basketItems.Count(); ++i)
            if (const ItemPtr item = basketItems.GetItemAt(i))
                cost += BasketLineCost(*item, holiday);
        SetModeActionEnabled(basketItems.Count() > 0);
    }
    else if (windowMode == WindowModes::Repair)
    {
        bool anyCounted = false;
        cost = RepairCost(anyCounted);
        SetModeActionEnabled(anyCounted);
    }
    else
    {
        bool anyCounted = false;
        if (remoteItems)
            for (int32_t i = 0; i < remoteItems->Count(); ++i)
                if (const ItemPtr item = remoteItems->GetItemAt(i))
                {
                    bool counts = false;
                    cost += RemoteItemCost(*item, counts);
                    anyCounted = anyCounted || counts;
                }
        // Depends on the items counted and not on the cost, so that free identification can go
        // ahead.
        SetModeActionEnabled(anyCounted);
    }
    if (costLabel)
        costLabel->SetText(std::to_string(cost));
    if (goldLabel)
    {
        PlayerEntity* player = GetPlayerEntity();
        goldLabel->SetText(std::to_string(player ? player->GetGoldAmount() : 0));
    }
}

// Works from the cost stored by the last UpdateCostAndGold, so that must have run since the items
// changed. Identify returns the cost as it is; the other trades pass it through the price formula,
// whose last argument is true when the player sells.
int32_t KorvanmereTradeWindow::GetTradePrice()
{
    const int32_t quality = buildingDiscoveryData.quality;
    switch (windowMode)
    {
    case WindowModes::Identify:
        return cost;
    case WindowModes::Sell:
    case WindowModes::SellMagic:
        return FormulaHelper::CalculateTradePrice(cost, quality, true);
    case WindowModes::Buy:
    case WindowModes::Repair:
        return FormulaHelper::CalculateTradePrice(cost, quality, false);
    case WindowModes::Inventory:
        break;
    }
    throw std::logic_error("Unexpected windowMode");
}

} // namespace km
