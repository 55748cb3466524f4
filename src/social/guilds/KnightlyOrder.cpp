/*
 * Implements the knightly orders on top of Guild, adding the order itself and a set of flags that
 * record which gifts were received. Whatever touches the game around it, such as region, houses
 * and message boxes, goes through the functions in World(), which can be replaced one by one. The
 * flags have one bit per rank for armour and a mask for the house; the two Receive methods test
 * them before giving and set them afterwards, and they travel with the save. Older flags are
 * converted on restore.
 */
#include "social/guilds/KnightlyOrder.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/PlayerEntity.h"
#include "social/SocialServices.h"
#include "social/bank/KorvanmereBankManager.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <bitset>
#include <fmt/format.h>

namespace km {

namespace {

using S = KMCareer::Skills;

// Without a text manager the key itself is shown, so titles still come out as something readable.
std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

// Each function looks up the game when it is called, not here, so it also answers without a game
// or a loaded location: region -1 and an empty list of houses.
KnightlyOrder::Surroundings GameSurroundings()
{
    KnightlyOrder::Surroundings world;
    world.CurrentRegion = [] {
        PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        return gps && gps->HasCurrentLocation() ? gps->CurrentLocation().RegionIndex : -1;
    };
    world.OwnsHouse = [] { return KorvanmereBankManager::OwnsHouse(); };
    world.HousesForSale = [] {
        StreamingWorld* streaming = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
        BuildingDirectory* directory = streaming ? streaming->GetCurrentBuildingDirectory() : nullptr;
        return directory ? directory->GetHousesForSale() : std::vector<BuildingSummary>{};
    };
    world.GiveHouse = [](const BuildingSummary& house, int32_t regionIndex) {
        KorvanmereBankManager::AllocateHouseToPlayer(house, regionIndex);
    };
    world.ShowRecord = [](int32_t recordId, std::function<void()> closed) {
        std::shared_ptr<KorvanmereMessageBox> box = KorvanmereUI::MessageBox(recordId);
        // The handler is added only when there is both a box and a callback; callers pass nullptr
        // when nothing follows the message.
        if (box && closed)
            box->OnClose().Add(std::move(closed)).Release();
    };
    world.ShowText = [](const std::string& text) { KorvanmereUI::MessageBox(text); };
    return world;
}

// Writes the low 12 bits without leading zeros for the log: 5 gives "101" and 0 gives "0", where
// no 1 is found.
std::string Binary(int32_t value)
{
    std::string bits = std::bitset<12>(static_cast<uint32_t>(value)).to_string();
    const size_t first = bits.find('1');
    return first == std::string::npos ? "0" : bits.substr(first);
}

} // namespace

const IGuild::SkillList KnightlyOrder::guildSkills{S::Archery,  S::CriticalStrike, S::Dragonish, S::Etiquette,
                                                   S::Giantish, S::LongBlade,      S::Medical};

// Shared by all orders and built at the first call. The reference is not const, so a caller can
// exchange single functions; ResetWorld puts the game's own back.
KnightlyOrder::Surroundings& KnightlyOrder::World()
{
    static Surroundings world = GameSurroundings();
    return world;
}

void KnightlyOrder::ResetWorld()
{
    World() = GameSurroundings();
}

// The enum's values are the faction ids, so the cast number is its own answer once the switch has
// recognised it. Other ids throw std::out_of_range, which GuildManager relies on to refuse or skip
// them.
KnightlyOrder::Orders KnightlyOrder::GetOrder(int32_t factionId)
{
    switch (static_cast<Orders>(factionId))
    {
    case Orders::Dragon:
    case Orders::Candle:
    case Orders::Rose:
    case Orders::Flame:
    case Orders::Horn:
    case Orders::Owl:
    case Orders::Raven:
    case Orders::Wheel:
    case Orders::Scarab:
    case Orders::Hawk: return static_cast<Orders>(factionId);
    }
    throw std::out_of_range(fmt::format("There is no Order that matches the factionId: {0}", factionId));
}

// Only rank 5 has a title of its own for women; other members get the common title of their rank
// from Guild.
std::string KnightlyOrder::GetTitle()
{
    PlayerEntity* player = Player();
    if (player && player->Gender() == Genders::Female && rank == 5)
        return InternalText("knightSister");
    if (!IsMember())
        return InternalText("nonMember");
    return Guild::GetTitle();
}

// Ranks 4 and 6 announce a new privilege. At rank 9 the house is offered only to a player who owns
// none, matching the refusal in ReceiveHouse.
int32_t KnightlyOrder::GetPromotionMsgId(int32_t newRank)
{
    switch (newRank)
    {
    case 4: return PromotionFreeRoomsId;
    case 6: return PromotionFreeShipsId;
    case 9: return World().OwnsHouse() ? PromotionNoHouseId : PromotionHouseId;
    default: return PromotionMsgId;
    }
}

// From rank 4 on rooms are free everywhere. Below that they are free only while the player is in
// the region of the order's own faction.
bool KnightlyOrder::FreeTavernRooms()
{
    if (rank >= 4)
        return true;
    PlayerEntity* player = Player();
    FactionFile::FactionData faction;
    if (!player || !player->FactionData().GetFactionData(GetFactionId(), faction))
        return false;
    return faction.region == World().CurrentRegion();
}

bool KnightlyOrder::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Quests:
    // Open at every rank because ReceiveHouse itself turns away those below rank 9 with a message.
    case GuildServices::ReceiveHouse: return true;
    case GuildServices::ReceiveArmor: return IsMember();
    default: return false;
    }
}

IGuild::Tokens KnightlyOrder::TokensIneligible(PlayerEntity& player)
{
    // A reputation of exactly 0 is not bad, so it gets the message about skills.
    return Random(GetReputation(player) < 0 ? IneligibleBadRepId : IneligibleLowSkillId);
}

GuildMembership_v1 KnightlyOrder::GetGuildData()
{
    GuildMembership_v1 data = Guild::GetGuildData();
    // The order is saved as its faction id, the same number GuildManager compares with a
    // building's order and passes to CreateGuildObj on loading.
    data.variant = static_cast<int32_t>(order);
    data.flags = flags;
    return data;
}

void KnightlyOrder::RestoreGuildData(const GuildMembership_v1& data)
{
    Guild::RestoreGuildData(data);
    order = GetOrder(data.variant);
    flags = data.flags;
    // Any of the per-rank bits shows that the record is already in the newer form, and the
    // conversion must not run on it.
    if ((flags & RankArmorFlags) != 0)
        return;
    // An older record knows only one armour flag: every rank below the
    // current one has had its gift, the current one when the flag is set.
    for (int32_t belowRank = 0; belowRank < rank && belowRank <= 9; ++belowRank)
        flags |= ArmorFlagStart << belowRank;
    // At rank 3 the loop marks ranks 0, 1 and 2, and this line adds 3 only if the old flag was
    // set. Rank -1 marks nothing. The old bits are kept, so a house already received stays
    // recorded.
    if ((data.flags & ArmorFlagMask) != 0 && rank >= 0 && rank <= 9)
        flags |= ArmorFlagStart << rank;
    Log::Message(fmt::format("Converted flags: {0}, rank: {1}, new flags: {2}", Binary(data.flags), rank,
                             Binary(flags)));
}

void KnightlyOrder::ReceiveArmor(PlayerEntity& player)
{
    // One bit for each rank, so every promotion opens one more gift. The clamp keeps the shift
    // from being negative at rank -1.
    const int32_t rankFlag = ArmorFlagStart << std::clamp(rank, 0, 9);
    if ((flags & rankFlag) != 0)
    {
        World().ShowRecord(NoArmorId, nullptr);
        return;
    }
    auto gifts = std::make_shared<ItemCollection>();
    // The upper bound is exclusive, as the house draw below also relies on: 3 to 6 plus 1 makes 4
    // to 7 pieces, of types 102 to 108. The same type may come up twice.
    const int32_t pieces = Random::Range(3, 7) + 1;
    // The material follows the rank: rank 3 gives 515.
    const auto material = static_cast<ArmorMaterialTypes>(std::clamp(rank, 0, 9) + 512);
    for (int32_t piece = 0; piece < pieces; ++piece)
    {
        const auto armor = static_cast<Armor>(Random::Range(102, 109));
        if (ItemPtr item = ItemBuilder::CreateArmor(player.Gender(), player.Race(), armor, material, -1))
            gifts->AddItem(item);
    }
    if (SocialServices::ChooseOneItem)
    {
        // The choice may outlive a membership that a load replaces: a shared
        // order is reached only while it lives.
        const std::weak_ptr<KnightlyOrder> self = weak_from_this();
        const bool shared = !self.expired();
        // The gift is marked only when an item is chosen, not when the pieces are offered. If a
        // load has replaced the shared order by then, lock gives nothing and no flag is written.
        SocialServices::ChooseOneItem(gifts, [this, self, shared, rankFlag](const ItemPtr&) {
            if (!shared)
                flags |= rankFlag;
            else if (const std::shared_ptr<KnightlyOrder> order = self.lock())
                order->flags |= rankFlag;
        });
    }
    // The inventory opens on the pieces once the box is closed.
    World().ShowRecord(ArmorId, [] { KorvanmereUI::PostMessage("kmuiOpenInventoryWindow"); });
}

// Each refusal has its own message, and the order of the tests decides which one is shown: rank
// first, then a house already received from the order, then a house owned by other means, then
// none for sale.
void KnightlyOrder::ReceiveHouse()
{
    if (rank < 9)
    {
        World().ShowRecord(NoHouseId, nullptr);
        return;
    }
    if ((flags & HouseFlagMask) != 0)
    {
        World().ShowText(InternalText("serviceReceiveHouseAlready"));
        return;
    }
    if (World().OwnsHouse())
    {
        World().ShowRecord(OwnsHouseId, nullptr);
        return;
    }
    const std::vector<BuildingSummary> houses = World().HousesForSale();
    if (houses.empty())
    {
        World().ShowRecord(NoHouseForSaleId, nullptr);
        return;
    }
    // The list was found not empty, which the draw needs: with 3 houses the index is 0, 1 or 2.
    // The reference points into the local list, which lives until the method returns.
    const BuildingSummary& house = houses[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(houses.size())))];
    World().GiveHouse(house, World().CurrentRegion());
    // Set only after the house is handed over, so every refusal above leaves the gift open for a
    // later visit.
    flags |= HouseFlagMask;
    World().ShowRecord(HouseId, nullptr);
}

} // namespace km
