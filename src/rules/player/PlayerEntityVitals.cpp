// The player's vitals, gold and letters of credit.
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "rules/RulesServices.h"

#include <algorithm>

namespace km {

namespace {

// The letter of credit among the miscellaneous items.
constexpr int32_t LetterOfCreditTemplate = 275;

} // namespace

int32_t PlayerEntity::SetHealth(int32_t amount, bool restoreMode)
{
    const int32_t effectiveMax = KorvanmereEntity::MaxHealth();
    if (godMode)
        return currentHealth = effectiveMax;
    // Restoring stores the amount unbounded, so a saved value above the current maximum survives.
    // Otherwise it is held between 0 and the maximum.
    if (restoreMode)
        currentHealth = amount;
    else
        currentHealth = amount < 0 ? 0 : std::min(amount, effectiveMax);
    if (currentHealth > 0)
        return currentHealth;
    // Reached at zero health or below. If the hook averts death, a tenth of the maximum is given
    // back, rounded down (85 gives 8), and no death event is raised.
    if (RulesServices::AvoidDeath && RulesServices::AvoidDeath())
        return currentHealth = static_cast<int32_t>(static_cast<float>(effectiveMax) * 0.1f);
    if (!quiesce)
        RaiseOnDeathEvent();
    return currentHealth;
}

int32_t PlayerEntity::SetFatigue(int32_t amount, bool restoreMode)
{
    if (godMode)
        return currentFatigue = KorvanmereEntity::MaxFatigue();
    return KorvanmereEntity::SetFatigue(amount, restoreMode);
}

int32_t PlayerEntity::SetMagicka(int32_t amount, bool restoreMode)
{
    // The modifier can be negative, so the maximum is floored at 0.
    if (godMode)
        return currentMagicka = std::max(0, RawMaxMagicka() + MaxMagickaModifier());
    return KorvanmereEntity::SetMagicka(amount, restoreMode);
}

int32_t PlayerEntity::GetGoldAmount() const
{
    return goldPieces + items.GetCreditAmount();
}

// Returns what could not be paid, 0 when all was. Coins are used first only if they cover
// everything; otherwise letters of credit go first. Owing 500 with 100 coins and letters of 300
// and 250, the first letter is used up, the second drops to 50 and the coins stay.
int32_t PlayerEntity::DeductGoldAmount(int32_t amount)
{
    if (goldPieces >= amount)
    {
        goldPieces -= amount;
        return 0;
    }
    while (amount > 0)
    {
        const ItemPtr letter = items.GetItem(ItemGroups::MiscItems, LetterOfCreditTemplate, true, true, false);
        if (!letter)
        {
            // With no letters left, the coins pay the rest. If they fall short they are all taken:
            // 200 still owed against 100 coins returns 100.
            if (goldPieces < amount)
            {
                const int32_t unpaid = amount - goldPieces;
                goldPieces = 0;
                return unpaid;
            }
            goldPieces -= amount;
            return 0;
        }
        // A letter worth exactly the amount is not kept at value 0: it falls through to removal
        // and the loop ends with nothing owed.
        if (letter->value > amount)
        {
            letter->value -= amount;
            return 0;
        }
        amount -= letter->value;
        items.RemoveItem(letter.get());
    }
    return 0;
}

} // namespace km
