/*
 * Charges the player an amount and branches the quest on the result: one task starts when it was
 * paid, another when it was not.
 */
#include "quests/actions/PayMoney.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool PayMoney::Configure(const std::string& source, const TextRegex& match)
{
    amount = ActionLine::IntOf(match, source, "amount");
    goldOnly = ActionLine::Group(match, source, "type") == "gold";
    paidTaskSymbol = ActionLine::SymbolOf(match, source, "paidTaskName");
    notTaskSymbol = ActionLine::SymbolOf(match, source, "notTaskName");
    return true;
}

void PayMoney::Update(Task& /*caller*/)
{
    PlayerEntity* player = PlayerEntity::Current();
    // An amount of 0 or less, or no player, starts neither task.
    if (amount > 0 && player)
    {
        bool paid = false;
        // Payment is all or nothing. For 100 with 60 gold pieces and a GetGoldAmount() of 150, the
        // gold form takes nothing and starts notTaskSymbol, while the other deducts 100.
        if (goldOnly && player->GoldPieces() >= amount)
        {
            player->SetGoldPieces(player->GoldPieces() - amount);
            paid = true;
        }
        else if (!goldOnly && player->GetGoldAmount() >= amount)
        {
            player->DeductGoldAmount(amount);
            paid = true;
        }
        parentQuest->StartTask(paid ? paidTaskSymbol : notTaskSymbol);
    }
    SetComplete();
}

} // namespace km
