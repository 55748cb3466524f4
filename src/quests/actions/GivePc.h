#pragma once

#include "engine/Event.h"
#include "engine/scene/Handle.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

class Item;
class KorvanmereLoot;

// The quest's reward: "give pc nothing" (the quest-complete message only),
// "give pc _i_" (offered in a container under the player with that
// message), "give pc _i_ notify 1015" (put in the player's items with a
// notice) and "give pc _i_ silently". A notice or a silent gift waits until
// the player is outside in a town between 7:00 and 18:59, then a further 40
// to 500 ticks unless the offer is made at once. Runs once.
class GivePc : public QuestAction<GivePc>
{
public:
    static constexpr const char* className = "GivePc";
    static constexpr int32_t questCompleteMessageId = 1004;
    static constexpr int32_t firstNoticeHour = 7;
    static constexpr int32_t lastNoticeHour = 18;
    static constexpr int32_t minTicksToFire = 40;
    static constexpr int32_t maxTicksToFire = 500;
    static constexpr int32_t rewardIconArchive = 216;

    struct SaveData_v1
    {
        Symbol itemSymbol;
        int32_t textId = 0;
        bool isNothing = false;
        bool silently = false;
    };

    using OnOfferPendingHandler = Event<GivePc*>;
    // Raised when a gift that waited for a town becomes pending.
    static OnOfferPendingHandler& OnOfferPending();
    // The pending gift the player's next travel or rest request makes at
    // once; nullptr for none, or once its action is gone or its quest ended.
    static GivePc* PendingOffer();
    static void SetPendingOffer(GivePc* offer) { pendingOffer = offer; }
    // Makes the pending offer at once; false when there is none.
    static bool GivePendingOffer();

    explicit GivePc(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }
    ~GivePc() override;

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    void Dispose() override;
    SaveData_v1 Save() const { return {itemSymbol, textId, isNothing, silently}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        textId = data.textId;
        isNothing = data.isNothing;
        silently = data.silently;
    }

    // The next update fires, whatever the place and hour.
    void OfferImmediately();
    virtual void RaiseOnOfferPendingEvent(GivePc* sender);
    // Marks the quest successful and queues its quest-complete message; an
    // item goes, no longer a quest item, into a container under the player
    // that the inventory shows when the message closes. Without that
    // message the container stays where it lies (logged).
    void OfferToPlayerWithQuestComplete(Item* item);
    void DirectToPlayerWithNotify(Item& item);
    void DirectToPlayerWithoutNotify(Item& item);
    void QuestCompleteMessage_OnClose();

    const Symbol& ItemSymbol() const { return itemSymbol; }
    int32_t TextId() const { return textId; }
    bool IsNothing() const { return isNothing; }
    bool Silently() const { return silently; }
    bool WaitingForTown() const { return waitingForTown; }
    int32_t TicksUntilFire() const { return ticksUntilFire; }
    // The reward container of the offer; nullptr for none or once it is gone.
    KorvanmereLoot* RewardLoot() const;

private:
    bool IsNotice() const { return !isNothing && (silently || textId != 0); }
    static bool InTownByDay();

    static inline GivePc* pendingOffer = nullptr;

    Symbol itemSymbol;
    int32_t textId = 0;
    bool isNothing = false;
    bool silently = false;
    bool offerImmediately = false;
    bool waitingForTown = false;
    int32_t ticksUntilFire = 0;
    Handle<Component> rewardLoot;
    Connection messageClosed;
};

} // namespace km
