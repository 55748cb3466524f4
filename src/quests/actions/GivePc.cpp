/*
 * Delivers a quest's item or completion reward to the player, with a notice held back until he is
 * in town by day and a random delay has run out. Update settles the timing first and then picks
 * the delivery: a completion message with a reward container, a direct gift with a message, or a
 * silent gift. The pendingOffer pointer marks an offer that GivePendingOffer can bring forward,
 * and it is cleared when that offer is made, completed or destroyed.
 */
#include "quests/actions/GivePc.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "player/activation/ActivationServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/loot/KorvanmereLoot.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

GivePc::OnOfferPendingHandler& GivePc::OnOfferPending()
{
    // A function-local static is built on first use, so handlers can connect without depending on
    // the order in which globals are initialised.
    static OnOfferPendingHandler event;
    return event;
}

// Asking also tidies up: a stale pointer is cleared first, so the caller gets an offer still open
// or nullptr.
GivePc* GivePc::PendingOffer()
{
    // An offer whose quest ended is no longer one to make.
    if (pendingOffer && (!pendingOffer->parentQuest || pendingOffer->parentQuest->QuestComplete() ||
                         pendingOffer->IsComplete()))
        pendingOffer = nullptr;
    return pendingOffer;
}

bool GivePc::GivePendingOffer()
{
    GivePc* offer = PendingOffer();
    if (!offer)
        return false;
    // Cleared first, so one offer is brought forward once. The delivery itself happens in that
    // action's next Update, not in this call.
    pendingOffer = nullptr;
    offer->OfferImmediately();
    return true;
}

GivePc::~GivePc()
{
    // The pointer must not outlive the object, or PendingOffer would read a destroyed action.
    if (pendingOffer == this)
        pendingOffer = nullptr;
}

void GivePc::Dispose()
{
    if (pendingOffer == this)
        pendingOffer = nullptr;
    // The close handler captures this, so it is disconnected here to keep a later closing of the
    // box from calling into a disposed action.
    messageClosed.Disconnect();
}

bool GivePc::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    textId = ActionLine::IntOf(match, source, "id");
    // These two words work by presence: any text caught by the group sets the flag.
    isNothing = !ActionLine::Group(match, source, "nothing").empty();
    silently = !ActionLine::Group(match, source, "silently").empty();
    return true;
}

bool GivePc::InTownByDay()
{
    if (!IQuestWorld::Current().IsPlayerInTown())
        return false;
    // Without a core there is no clock to read, and hour 12 stands in.
    const int32_t hour = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->WorldTime().Now().Hour : 12;
    // Both bounds are inclusive and minutes are ignored, so the last hour counts through to its
    // 59th minute.
    return hour >= firstNoticeHour && hour <= lastNoticeHour;
}

void GivePc::OfferImmediately()
{
    // Zero ticks skip the countdown, and the flag set next skips the town and daytime test in
    // Update.
    ticksUntilFire = 0;
    offerImmediately = true;
    waitingForTown = false;
}

void GivePc::RaiseOnOfferPendingEvent(GivePc* sender)
{
    OnOfferPending().Raise(sender);
}

void GivePc::Update(Task& /*caller*/)
{
    if (IsNotice() && !offerImmediately)
    {
        if (!InTownByDay())
        {
            // Leaving town or nightfall also cancels a countdown already under way; a new delay is
            // drawn when the conditions hold again.
            waitingForTown = true;
            ticksUntilFire = 0;
            return;
        }
        if (waitingForTown)
        {
            // The delay is drawn once per wait, on the first update that finds the player in town
            // by day. Clearing waitingForTown keeps later updates from drawing again or raising
            // the event twice.
            ticksUntilFire = Random::Range(minTicksToFire, maxTicksToFire + 1);
            waitingForTown = false;
            RaiseOnOfferPendingEvent(this);
        }
    }
    // A count of 3 uses up three updates, and the fourth goes on to deliver.
    if (ticksUntilFire > 0)
    {
        --ticksUntilFire;
        return;
    }
    if (isNothing)
        OfferToPlayerWithQuestComplete(nullptr);
    else
    {
        auto* item = dynamic_cast<Item*>(parentQuest->GetResource(itemSymbol));
        if (!item)
        {
            Log::Error("Could not find Item resource symbol " + itemSymbol.Name());
            // Returns without completing and leaves offerImmediately set, so a retry does not go
            // back to waiting for town.
            return;
        }
        // The silent form outranks a message: with both given, textId is not shown.
        if (silently)
            DirectToPlayerWithoutNotify(*item);
        else if (textId != 0)
            DirectToPlayerWithNotify(*item);
        else
            OfferToPlayerWithQuestComplete(item);
        offerImmediately = false;
    }
    if (pendingOffer == this)
        pendingOffer = nullptr;
    SetComplete();
}

void GivePc::OfferToPlayerWithQuestComplete(Item* item)
{
    parentQuest->SetQuestSuccess(true);
    const std::shared_ptr<KorvanmereMessageBox> box = parentQuest->ShowMessagePopup(questCompleteMessageId);
    // For a "nothing" line the item is null, and the success mark and the message are the whole
    // outcome.
    if (!item || !item->KorvanmereCoreItem())
        return;
    const std::shared_ptr<KorvanmereCoreItem>& reward = item->KorvanmereCoreItem();
    PlayerEntity* player = PlayerEntity::Current();
    if (player)
        player->ReleaseQuestItemForReoffer(parentQuest->UID(), reward.get(), true);
    item->MakePermanent();
    SceneObject* playerObject = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
    if (!playerObject)
    {
        // With no one to put the container under, the reward stays with the player.
        if (player)
            player->Items().AddItem(reward, ItemCollection::AddPosition::Front);
        Log::Warning(fmt::format("Quest {0}: no player object for the reward container; the reward was given directly.",
                                 parentQuest->QuestName()));
        return;
    }
    KorvanmereLoot* loot =
        SceneObjectHelper::CreateDroppedLootContainer(*playerObject, KorvanmereCore::NextUID(), rewardIconArchive, -1);
    // Kept so that the close handler can look the container up again through RewardLoot instead of
    // holding the raw pointer.
    rewardLoot = loot;
    loot->ContainerImage = KorvanmereLoot::InventoryContainerImages::Merchant;
    loot->Items().AddItem(reward);
    if (!box)
    {
        // No quest-complete message to wait for: the container lies under the player, nothing opens.
        QuestMachine::Log(*parentQuest, "The reward of " + parentQuest->QuestName() +
                                            " lies in a container under the player (the quest has no message " +
                                            std::to_string(questCompleteMessageId) + ").");
        return;
    }
    // The inventory opens after the player closes the message. The connection is stored so that
    // Dispose can cut it.
    messageClosed = box->OnClose().Add([this] { QuestCompleteMessage_OnClose(); });
}

KorvanmereLoot* GivePc::RewardLoot() const
{
    return dynamic_cast<KorvanmereLoot*>(rewardLoot.Get());
}

void GivePc::QuestCompleteMessage_OnClose()
{
    KorvanmereLoot* loot = RewardLoot();
    // Without the container there is nothing to show, so the inventory is not opened.
    if (!loot)
        return;
    // The target is set before the window message is posted, so it is in place when the inventory
    // opens. With no SetLootTarget installed the inventory is still requested.
    if (ActivationServices::SetLootTarget)
        ActivationServices::SetLootTarget(*loot);
    KorvanmereUI::PostMessage(KorvanmereUIMessages::kmuiOpenInventoryWindow);
}

void GivePc::DirectToPlayerWithNotify(Item& item)
{
    // The item is handed over before the message about it is requested.
    DirectToPlayerWithoutNotify(item);
    parentQuest->ShowMessagePopup(textId);
}

void GivePc::DirectToPlayerWithoutNotify(Item& item)
{
    // Unlike the completion offer, this neither marks the quest a success nor makes the item
    // permanent.
    if (PlayerEntity* player = PlayerEntity::Current(); player && item.KorvanmereCoreItem())
        player->Items().AddItem(item.KorvanmereCoreItem(), ItemCollection::AddPosition::Front);
}

} // namespace km
