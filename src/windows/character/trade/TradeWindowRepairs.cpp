// The trade window's Repair mode: the counter of items left at the shop,
// repair costs and times, the counter's labels and colours, and taking
// items back.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/elements/ItemListScroller.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

bool InstantRepairs() { return KorvanmereCore::Settings().InstantRepairs(); }

// Nothing left to do: a finished repair, or an undamaged item not left.
bool RepairDone(const KorvanmereCoreItem& item)
{
    const ItemRepairData& data = item.RepairData();
    return data.IsBeingRepaired() ? data.IsRepairFinished() : item.currentCondition >= item.maxCondition;
}

} // namespace

// Rebuilds the visible counter and then the estimates based on it. UpdateRepairTimes,
// PayForRepairs and ClearCounter all work from remoteItemsFiltered, so this has to run before them
// whenever the counter's contents change.
void KorvanmereTradeWindow::FilterRepairCounter()
{
    remoteItemsFiltered.clear();
    if (!remoteItems)
        return;
    for (int32_t i = 0; i < remoteItems->Count(); ++i)
    {
        const ItemPtr item = remoteItems->GetItemAt(i);
        if (!item)
            continue;
        ItemRepairData& data = item->RepairData();
        // New items and those left at this shop are shown; one under repair elsewhere stays in
        // remoteItems but is hidden here.
        if (!data.IsBeingRepaired() || data.IsBeingRepairedHere())
            remoteItemsFiltered.push_back(item);
        // The condition is restored when the list is built, not at the moment the repair time runs
        // out. This also covers finished items that are hidden here.
        if (data.IsRepairFinished())
            item->currentCondition = item->maxCondition;
    }
    UpdateRepairTimes(false);
}

// Works out how long the items on the counter take. Without commit it writes only estimates, for
// display before payment; with commit it leaves new items for repair, adds a notebook entry for
// each if there is a player, and writes the real repair times. Instant repairs need neither.
void KorvanmereTradeWindow::UpdateRepairTimes(bool commit)
{
    if (windowMode != WindowModes::Repair || InstantRepairs())
        return;
    Log::Message("UpdateRepairTimes called");
    PlayerEntity* player = GetPlayerEntity();
    const auto store = [commit](ItemRepairData& data, int32_t time) {
        if (commit)
            data.SetRepairTime(time);
        else
            data.SetEstimatedRepairTime(time);
    };
    const auto stored = [commit](const ItemRepairData& data) {
        return commit ? data.RepairTime() : data.EstimatedRepairTime();
    };
    // Remembers the repair time of items already under way, because the loop below overwrites it
    // when committing.
    std::vector<std::pair<ItemPtr, int32_t>> underWay;
    int64_t sum = 0;
    int32_t largest = 0;
    ItemPtr longest;
    for (const ItemPtr& item : remoteItemsFiltered)
    {
        if (RepairDone(*item))
            continue;
        ItemRepairData& data = item->RepairData();
        if (data.IsBeingRepaired())
            underWay.emplace_back(item, data.RepairTime());
        const int32_t time = FormulaHelper::CalculateItemRepairTime(item->currentCondition, item->maxCondition);
        // Only items not yet left get a note, so adding goods to a counter with work in progress
        // does not note the older ones again.
        if (commit && !data.IsBeingRepaired())
        {
            data.LeaveForRepair(time);
            if (player)
                player->Notebook().AddNote(fmt::format(fmt::runtime(InternalText("repairNote")), item->LongName(),
                                                       buildingDiscoveryData.displayName));
        }
        store(data, time);
        sum += time;
        if (!longest || time > largest)
        {
            largest = time;
            longest = item;
        }
    }
    // The item that takes longest also bears half the time of the others, while they keep their
    // own. Times of 10, 6 and 4 add up to 20, so the longest becomes 10 + (20 - 10) / 2 = 15. On a
    // tie the first one found bears it.
    if (longest)
        store(longest->RepairData(), static_cast<int32_t>(largest + (sum - largest) / 2));
    // A repair under way never gets shorter than the time it already had: one set to 12 that now
    // works out at 9 stays at 12. This must follow the adjustment above, which may have raised the
    // same item.
    for (const auto& [item, before] : underWay)
        store(item->RepairData(), std::max(stored(item->RepairData()), before));
}

// Refuses enchanted items when the setting forbids them, then items whose template cannot be
// repaired, then undamaged ones. The order decides which message the player sees when several
// reasons apply.
void KorvanmereTradeWindow::PutOnCounter(const ItemPtr& item)
{
    if (item->IsEnchanted() && !KorvanmereCore::Settings().AllowMagicRepairs())
    {
        KorvanmereUI::MessageBox(magicItemsCannotBeRepairedTextId);
        return;
    }
    if (item->ItemTemplate().isNotRepairable)
    {
        KorvanmereUI::MessageBox(InternalText("cannotBeRepaired"));
        return;
    }
    if (item->currentCondition >= item->maxCondition)
    {
        KorvanmereUI::MessageBox(doesNotNeedToBeRepairedTextId);
        return;
    }
    TransferItem(item, localItems, remoteItems);
}

// Calls Collect only once the item has really left the remote list. ReturnToLocal may refuse, for
// instance when the wagon is full, and the repair data must then stay as it is.
void KorvanmereTradeWindow::CollectFromCounter(const ItemPtr& item)
{
    ReturnToLocal(item);
    if (!remoteItems || !remoteItems->Contains(item.get()))
        item->RepairData().Collect();
}

// An item that is finished or not yet paid for comes back at once. One still under repair needs a
// Yes first, since taking it interrupts the work.
void KorvanmereTradeWindow::TakeFromCounter(const ItemPtr& item)
{
    const ItemRepairData& data = item->RepairData();
    if (!data.IsBeingRepaired() || data.IsRepairFinished())
    {
        CollectFromCounter(item);
        return;
    }
    // Kept in a member because the answer arrives later, after this method has returned; the
    // handler clears it whichever button is pressed.
    itemBeingRepaired = item;
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(),
                                                      root->UserInterfaceManager().TopWindowPtr());
    box->SetText(InternalText("interruptRepair"));
    box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        // The question closes first, so that a message from ReturnToLocal about a full wagon is
        // not opened beneath it or closed in its place.
        sender->CloseWindow();
        if (button == MessageBoxButtons::Yes && itemBeingRepaired)
            CollectFromCounter(itemBeingRepaired);
        itemBeingRepaired = nullptr;
    }).Release();
    box->Show();
}

// Sums the cost of the items not yet left for repair; those under way are skipped so they are not
// charged twice. anyCounted tells a counter with new items from one without, even when the total
// is 0.
int32_t KorvanmereTradeWindow::RepairCost(bool& anyCounted) const
{
    anyCounted = false;
    int32_t total = 0;
    if (!remoteItems)
        return 0;
    for (int32_t i = 0; i < remoteItems->Count(); ++i)
    {
        const ItemPtr item = remoteItems->GetItemAt(i);
        if (!item || item->RepairData().IsBeingRepaired())
            continue;
        // The formula gives the cost for one unit, so a stack of 3 at 20 each adds 60.
        total += FormulaHelper::CalculateItemRepairCost(item->value, buildingDiscoveryData.quality,
                                                        item->currentCondition, item->maxCondition, guild) *
                 item->stackCount;
        anyCounted = true;
    }
    return total;
}

// Called once the gold is deducted. Instant repairs restore the condition here, while normal ones
// commit their times and the condition follows when FilterRepairCounter finds them finished.
void KorvanmereTradeWindow::PayForRepairs()
{
    if (InstantRepairs())
    {
        for (const ItemPtr& item : remoteItemsFiltered)
            item->currentCondition = item->maxCondition;
        return;
    }
    UpdateRepairTimes(true);
}

// Returns new and finished items to the local side, but paid work still in progress stays at the
// shop.
void KorvanmereTradeWindow::ClearCounter()
{
    if (!remoteItems || !localItems)
        return;
    // A copy, so the loop does not depend on the visible list staying unchanged while items move.
    const std::vector<ItemPtr> counter = remoteItemsFiltered;
    for (const ItemPtr& item : counter)
    {
        const ItemRepairData& data = item->RepairData();
        if (data.IsBeingRepaired() && !data.IsRepairFinished())
            continue;
        localItems->Transfer(item, remoteItems);
        item->RepairData().Collect();
    }
}

void KorvanmereTradeWindow::SetupRepairCallbacks()
{
    // The tint marks restored items when repairs are instant and items left at a shop otherwise; a
    // transparent colour means no mark.
    remoteItemListScroller->SetBackgroundColourHandler([](const ItemPtr& item) {
        if (!item)
            return Color(0, 0, 0, 0);
        const bool marked = InstantRepairs() ? item->currentCondition >= item->maxCondition
                                             : item->RepairData().IsBeingRepaired();
        return marked ? repairItemBackgroundColor : Color(0, 0, 0, 0);
    });
    remoteItemListScroller->SetLabelTextHandler([](const ItemPtr& item) {
        if (!item)
            return std::string();
        if (RepairDone(*item))
            return InternalText("repairDone");
        std::string text = InternalText("repairDays");
        // Only the first %d is replaced. A translation without one is shown as it stands, with no
        // number of days.
        if (const size_t at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(item->RepairData().EstimatedDaysUntilRepaired()));
        return text;
    });
}

} // namespace km
