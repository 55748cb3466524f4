/*
 * Builds potion recipes and derives the integer key that identifies them. Both constructors that
 * take ids go through TakeIngredients, whose sorting lets Equals and GetHashCode compare position
 * by position.
 */
#include "magic/PotionRecipe.h"

#include "core/content/KorvanmereCore.h"
#include "rules/items/ItemHelper.h"
#include "text/TextCollections.h"
#include "text/TextManager.h"

#include <algorithm>

namespace km {

// The position is the classic recipe number, so the entries must keep their order.
const std::array<int32_t, 20> PotionRecipe::classicRecipeKeys{
    221871,  239524,  4975678, 5017404, 5188896, 111516185, 4826108, 216843,  224588,    220192,
    240081,  4937012, 228890,  221117,  4870452, 5361377,   112080144, 4842851, 4815872, 2031019196,
};

PotionRecipe::PotionRecipe()
    : Settings{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}
{
}

PotionRecipe::PotionRecipe(std::vector<int32_t>& ids) { TakeIngredients(ids); }

PotionRecipe::PotionRecipe(std::string displayNameKey, int32_t price, const EffectSettings& settings,
                           std::span<int32_t> ids)
    : DisplayNameKey(std::move(displayNameKey)), Price(price), Settings(settings)
{
    TakeIngredients(ids);
}

// Neither Equals nor GetHashCode sorts, so a span handed straight to them must already be in
// ascending order.
void PotionRecipe::TakeIngredients(std::span<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    Ingredients.reserve(ids.size());
    for (const int32_t id : ids)
        Ingredients.push_back({id});
}

std::string PotionRecipe::DisplayName() const
{
    if (!CustomDisplayName.empty())
        return CustomDisplayName;
    const std::string& key = DisplayNameKey.empty() ? std::string("unknownPowers") : DisplayNameKey;
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

bool PotionRecipe::Equals(std::span<const Ingredient> ingredients1, std::span<const Ingredient> ingredients2)
{
    // The form with both end iterators returns false for unequal lengths instead of reading past
    // the shorter span.
    return std::equal(ingredients1.begin(), ingredients1.end(), ingredients2.begin(), ingredients2.end());
}

int32_t PotionRecipe::GetHashCode(std::span<const Ingredient> ingredients)
{
    if (ingredients.empty())
        return 0;
    // Unsigned arithmetic makes the wrapping well defined. Ids 1 and 2 give 17 * 23 + 1 = 392,
    // then 392 * 23 + 2 = 9018.
    uint32_t key = 17;
    for (const Ingredient& ingredient : ingredients)
        key = key * 23u + static_cast<uint32_t>(ingredient.id);
    return static_cast<int32_t>(key);
}

std::string PotionRecipe::ToString() const
{
    std::string text;
    for (size_t i = 0; i < Ingredients.size(); ++i)
    {
        text += KorvanmereCore::ItemHelper().GetItemTemplate(Ingredients[i].id).name;
        // Written as i + 1 < size, since size - 1 would wrap on an empty list.
        text += i + 1 < Ingredients.size() ? ", " : ".";
    }
    return text;
}

} // namespace km
