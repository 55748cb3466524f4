/*
 * Stocks and runs the guild's two counter services, the locator shop and the care of the recall
 * mark, and makes the items they hand out. The shop turns the player's relic count into
 * locatorStock and discountedStock on the guild, then opens a trade window on that stock; a trade
 * comes back to LocatorPurchase_OnTrade, which compares the two fields to find the relics owed.
 * The mark service picks a message or a Yes/No question from the mark's wear and the player's
 * gold, and leaves the payment to the question's callback.
 */
#include "extensions/archaeologists/ArchaeologistsGuild.h"

#include "engine/Log.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <algorithm>

namespace km {
namespace {

// Shared by the shop's note and the relic payment, so both stop together: from rank 8 up neither
// the note is shown nor a relic taken.
constexpr int32_t HighestRankWithNote = 7;

// Type and spell must match within one enchantment, so an item that casts some other spell when
// used does not count. The list is tested for null before it is walked.
bool IsCastWhenUsed(const KorvanmereCoreItem& item, int32_t spell)
{
    if (!item.IsEnchanted() || !item.LegacyEnchantments())
        return false;
    for (const KorvanmereEnchantment& enchantment : *item.LegacyEnchantments())
        if (enchantment.type == EnchantmentTypes::CastWhenUsed && enchantment.param == spell)
            return true;
    return false;
}

// The template index only narrows the search to books of one kind; the message field holds the id
// that tells this book from the others.
bool IsLocationsBook(const ItemCollection& items)
{
    for (const ItemPtr& book : items.SearchItems(ItemGroups::Books, ArchaeologistsGuild::bookTemplateIndex))
        if (book->message == ArchaeologistsGuild::ArchGuildLocationsBookId)
            return true;
    return false;
}

} // namespace

std::shared_ptr<KorvanmereCoreItem> ArchaeologistsGuild::CreateMarkOfRecall()
{
    ItemPtr mark = ItemBuilder::CreateItem(ItemGroups::Jewellery, markTemplateIndex);
    // FindRecallMark recognises the mark by this enchantment, not by its name. Without it the
    // repair service would treat the owner as having lost the mark.
    mark->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, recallEffectId}});
    mark->shortName = "%it of Recall";
    mark->IdentifyItem();
    // A mark is handed out half worn, rounded down: a maximum of 61 gives 30. The repair service
    // therefore finds something to charge for on a mark that was never used.
    mark->currentCondition = mark->maxCondition / 2;
    return mark;
}

std::shared_ptr<KorvanmereCoreItem> ArchaeologistsGuild::CreateScarab()
{
    ItemPtr scarab = ItemBuilder::CreateItem(ItemGroups::ReligiousItems, scarabTemplateIndex);
    scarab->SetLegacyEnchantments(
        std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, quietUndeadEffectId}});
    scarab->shortName = "%it of Quiet Undead";
    scarab->value = scarabValue;
    // Both condition fields are set, as changing the maximum alone would leave the scarab with the
    // condition it was built with.
    scarab->maxCondition = scarabCondition;
    scarab->currentCondition = scarabCondition;
    scarab->IdentifyItem();
    return scarab;
}

void ArchaeologistsGuild::GivePlayerMarkOfRecall()
{
    if (PlayerEntity* player = Player())
        player->Items().AddItem(CreateMarkOfRecall(), ItemCollection::AddPosition::Back);
}

void ArchaeologistsGuild::GivePlayerLocationsBook()
{
    PlayerEntity* player = Player();
    if (!player)
        return;
    ItemPtr book = ItemBuilder::CreateBook(ArchGuildLocationsBookId);
    // The book comes from the game data, so it can be absent; the inventory is then left as it was
    // and only the log tells.
    if (!book)
    {
        Log::Error("Archaeologists: the guild's locations book (1000) is missing from the data; none is given.");
        return;
    }
    player->Items().AddItem(book, ItemCollection::AddPosition::Back);
}

// The wagon counts too, so a player who merely stowed the book is not offered another one.
bool ArchaeologistsGuild::HasLocationsBook()
{
    PlayerEntity* player = Player();
    return player && (IsLocationsBook(player->Items()) || IsLocationsBook(player->WagonItems()));
}

// Searches the carried items only, unlike HasLocationsBook: a mark left in the wagon counts as not
// being with the player. With several marks the first match is returned, whatever its wear.
std::shared_ptr<KorvanmereCoreItem> ArchaeologistsGuild::FindRecallMark()
{
    PlayerEntity* player = Player();
    if (!player)
        return nullptr;
    for (const ItemPtr& item : player->Items().SearchItems(ItemGroups::Jewellery, markTemplateIndex))
        if (IsCastWhenUsed(*item, recallEffectId))
            return item;
    return nullptr;
}

// The price follows the missing condition: a mark at 40 of 60 costs 20 times repairCostPerPoint,
// and an unworn one costs 0, which RepairMarkService reads as nothing to repair.
int32_t ArchaeologistsGuild::CalculateRepairCost(const KorvanmereCoreItem& mark)
{
    return (mark.maxCondition - mark.currentCondition) * repairCostPerPoint;
}

// Counts pieces, not entries: a stack of 2 plain tomes plus one plain dagger gives 3. Enchanted
// tomes and daggers are left out, so a player's magic items are never priced as relics.
int32_t ArchaeologistsGuild::CountRelics(const ItemCollection& coll)
{
    int32_t relics = 0;
    for (int32_t index : {holyTomeTemplateIndex, holyDaggerTemplateIndex})
        for (const ItemPtr& item : coll.SearchItems(ItemGroups::ReligiousItems, index))
            if (!item->IsEnchanted())
                relics += item->stackCount;
    return relics;
}

// Returns the part of numItems still owed after this collection and template, which lets the
// caller pass it straight to the next call. Enchanted items are skipped, in line with CountRelics,
// and a number of 0 or less takes nothing.
int32_t ArchaeologistsGuild::RemoveItems(ItemCollection& coll, int32_t numItems, int32_t itemIndex)
{
    for (const ItemPtr& item : coll.SearchItems(ItemGroups::ReligiousItems, itemIndex))
    {
        if (numItems <= 0)
            break;
        if (item->IsEnchanted())
            continue;
        coll.RemoveOne(item.get());
        --numItems;
    }
    return numItems;
}

std::vector<std::string> ArchaeologistsGuild::LocatorMessageRows(int32_t relics)
{
    std::vector<std::string> rows{
        "   If you can supply the guild with either a holy tome or holy dagger,",
        "  then we can sell locator devices at a third of normal price per relic.",
        "    Locator prices will reduce as you gain higher ranks in the guild.",
        ""};
    if (relics > 0)
    {
        rows.push_back("      You currently have " + std::to_string(relics) +
                       " holy relics in your posession, so you can");
        rows.push_back("     purchase up to that many discounted locators at this time.");
    }
    else
    {
        rows.push_back("       You don't have any holy relics with you right now, so");
        rows.push_back("     unfortunately we can't offer you any discounts this time.");
    }
    rows.push_back("");
    rows.push_back("   I also have a Scarab of Quiet Undead for sale that will help if you");
    rows.push_back("  find you're having trouble with undead monstrosities in the field.");
    return rows;
}

// A number below 1 means no relics: the shelf then holds fullStockCount devices at full price.
// Otherwise it holds one device per relic at a third of the price, so discounted purchases cannot
// outnumber the relics counted.
std::unique_ptr<ItemCollection> ArchaeologistsGuild::GetLocatorDevices(int32_t number, int32_t value)
{
    auto stock = std::make_unique<ItemCollection>();
    const int32_t count = number < 1 ? fullStockCount : number;
    // Integer division drops the remainder: a value of 800 becomes 266 for each discounted device.
    const int32_t each = number < 1 ? value : value / 3;
    for (int32_t i = 0; i < count; ++i)
        stock->AddItem(std::make_shared<LocatorItem>(each), ItemCollection::AddPosition::DontCare, true);
    // The scarab joins either kind of stock at its own price, so code that counts devices
    // afterwards has to tell it apart from the locators.
    stock->AddItem(CreateScarab(), ItemCollection::AddPosition::Back);
    return stock;
}

void ArchaeologistsGuild::LocatorService(IUserInterfaceWindow* window)
{
    // The cast yields null when the group's guild object is of another class, and that ends the
    // service below together with a missing player.
    auto guild = std::dynamic_pointer_cast<ArchaeologistsGuild>(
        GuildManager::Instance().GetGuild(GuildManager::GuildGroups::GGroup0));
    PlayerEntity* player = Player();
    if (!guild || !player)
    {
        Log::Warning("Archaeologists: the locator shop needs a member and a player.");
        return;
    }
    const int32_t relics = CountRelics(player->Items()) + CountRelics(player->WagonItems());
    // Keeps the index into the price table within 0 to 9, whatever rank the guild reports.
    const int32_t rank = std::clamp(guild->Rank(), 0, 9);
    // The guild owns the stock, because the trade window receives only a raw pointer to it.
    // Opening the shop again replaces the collection and destroys the previous one.
    guild->locatorStock = GetLocatorDevices(relics, RankLocatorCosts[static_cast<size_t>(rank)]);
    // Remembers how many devices were put out at the discount; 0 marks a full-price stock, for
    // which no relics are owed.
    guild->discountedStock = relics > 0 ? relics : 0;

    if (KorvanmereUI::Current())
    {
        IUserInterfaceManager* manager = &KorvanmereUI::Current()->UserInterfaceManager();
        using Trade = KorvanmereTradeWindow;
        auto trade = std::dynamic_pointer_cast<Trade>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::Trade,
            {manager, std::shared_ptr<IUserInterfaceWindow>(), Trade::WindowModes::Buy, static_cast<IGuild*>(guild.get())}));
        if (trade)
        {
            trade->SetMerchantItems(guild->locatorStock.get());
            manager->PushWindow(trade);
            // The handler holds the guild by shared pointer, so the guild and the stock it owns
            // live at least as long as the handler does.
            trade->OnTrade()
                .Add([guild](Trade::WindowModes mode, int32_t numItems, int32_t value) {
                    guild->LocatorPurchase_OnTrade(static_cast<int32_t>(mode), numItems, value);
                })
                .Release();
        }
    }
    // Shown after the trade window is pushed, so that the note lies on top of it and is read
    // first.
    if (guild->Rank() <= HighestRankWithNote)
        ArchaeologistsUI::Show(LocatorMessageRows(relics));
    (void)window;
}

// Runs after a trade and may run several times for one opening of the shop. It relies on bought
// devices already being gone from locatorStock, since it works from what remains there.
void ArchaeologistsGuild::LocatorPurchase_OnTrade(int32_t mode, int32_t numItems, int32_t value)
{
    PlayerEntity* player = Player();
    if (!player)
        return;
    if (mode == static_cast<int32_t>(KorvanmereTradeWindow::WindowModes::Buy) && numItems > 0 &&
        rank <= HighestRankWithNote && discountedStock > 0)
    {
        // Only the discounted devices that left the stock cost a relic; the
        // scarab is paid in gold alone.
        int32_t left = 0;
        // Each entry counts as one device, so the locators must stay unstacked in the stock for
        // this number to be right.
        for (int32_t i = 0; locatorStock && i < locatorStock->Count(); ++i)
            if (const ItemPtr item = locatorStock->GetItemAt(i); item && LocatorItem::IsLocator(*item))
                ++left;
        // With 3 discounted devices, buying 2 and the scarab gives numItems 3 and left 1, so owed
        // is min(3, 2) = 2 and the scarab adds nothing.
        int32_t owed = std::min(numItems, discountedStock - left);
        // The remainder becomes the base for the next trade. In the example above it is 1, so
        // buying the last device later owes 1 relic and not 3.
        discountedStock = left;
        if (owed > 0)
        {
            // What one call leaves owed goes on to the next: tomes before daggers, and carried
            // relics before those in the wagon.
            for (int32_t index : {holyTomeTemplateIndex, holyDaggerTemplateIndex})
                owed = RemoveItems(player->Items(), owed, index);
            for (int32_t index : {holyTomeTemplateIndex, holyDaggerTemplateIndex})
                owed = RemoveItems(player->WagonItems(), owed, index);
        }
    }
    // Stands outside the purchase branch, so a trade worth nothing costs reputation at any rank
    // and with full-price stock as well.
    if (value == 0)
        player->FactionData().ChangeReputation(FactionId, theftReputationLoss, true);
}

// Takes exactly one path per visit: too little gold, repair, no wear, a new locations book, or a
// replacement mark. Gold is checked before a question is put, and nothing is paid or changed until
// the player answers Yes.
void ArchaeologistsGuild::RepairMarkService(IUserInterfaceWindow* window)
{
    Log::Message("Repair Recall Mark service.");
    PlayerEntity* player = Player();
    if (!player)
        return;
    const ItemPtr mark = FindRecallMark();
    if (mark)
    {
        const int32_t cost = CalculateRepairCost(*mark);
        if (player->GetGoldAmount() < cost)
        {
            if (ArchaeologistsUI::ShowTextRecord)
                ArchaeologistsUI::ShowTextRecord(notEnoughGoldId);
            return;
        }
        if (cost > 0)
        {
            if (ArchaeologistsUI::AskYesNo)
                ArchaeologistsUI::AskYesNo(
                    window, {"Repairing your Mark of Recall will cost " + std::to_string(cost) + " gp, okay?"}, false,
                    [] {
                        // The answer comes after this function has returned, so player, mark and
                        // cost are all looked up anew; if either the player or the mark is gone by
                        // then, nothing is charged.
                        PlayerEntity* payer = Player();
                        const ItemPtr again = FindRecallMark();
                        if (!payer || !again)
                            return;
                        payer->DeductGoldAmount(CalculateRepairCost(*again));
                        again->currentCondition = again->maxCondition;
                        ArchaeologistsUI::Show({"Your Mark of Recall is now as good as new."});
                    });
            return;
        }
        // Reached only with an unworn mark. The book is offered here alone, so a player with a
        // worn mark must have it repaired before being asked about a lost book.
        if (HasLocationsBook())
        {
            ArchaeologistsUI::Show({"Your Mark of Recall shows no signs of wear that I can see."});
            return;
        }
        if (ArchaeologistsUI::AskYesNo)
            ArchaeologistsUI::AskYesNo(window,
                                       {"Your Mark of Recall shows no signs of wear that I can see.", "",
                                        "  However, you do appear to have misplaced your guild hall",
                                        "      locations book. Would you like a replacement?"},
                                       true, [] {
                                           GivePlayerLocationsBook();
                                           ArchaeologistsUI::Show({"Here's your replacement guild hall locations book."});
                                       });
        return;
    }
    // No mark is being carried from here on, so the only offer left is a new one, made to players
    // who can pay for it.
    if (player->GetGoldAmount() < replaceMarkCost)
    {
        ArchaeologistsUI::Show({"   You don't appear to have your Mark of Recall on you,",
              "   and a replacement costs 10,000 gold, which is more",
              "      than you have with you. Come back when you",
              "      can afford one."});
        return;
    }
    if (ArchaeologistsUI::AskYesNo)
        ArchaeologistsUI::AskYesNo(window,
                                   {"   You don't appear to have your Mark of Recall on you.",
                                    "   If you have been careless and lost or broken it, then",
                                    "      I can replace it at a cost of 10,000 gold.", "",
                                    "      Would you like a replacement Mark of Recall?"},
                                   true, [] {
                                       PlayerEntity* payer = Player();
                                       if (!payer)
                                           return;
                                       // Payment comes first, then the mark; both happen only when
                                       // a player still exists at the moment of the answer.
                                       payer->DeductGoldAmount(replaceMarkCost);
                                       GivePlayerMarkOfRecall();
                                       ArchaeologistsUI::Show({"Here's your replacement Mark of Recall, take more care in future!"});
                                   });
}

} // namespace km
