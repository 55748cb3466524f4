#pragma once

#include "rules/records/EffectSettings.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace km {

// A potion: the effect that declares the recipe runs with its settings (and
// its secondary effects with the same settings) on the drinker. A recipe is
// identified by its set of ingredients only; its key is 17, then
// key * 23 + id over the ingredient ids in ascending order (32 bits,
// wrapping), so the order in which ingredients go in does not matter.
class PotionRecipe
{
public:
    // One ingredient: the item template index of an ingredient or gem.
    struct Ingredient
    {
        int32_t id = 0;

        bool operator==(const Ingredient&) const = default;
    };

    // The potion picture unless the declaring effect sets another.
    static constexpr int32_t defaultTextureRecord = 11;
    // The recipe keys of the classic recipe numbers 0 to 19.
    static const std::array<int32_t, 20> classicRecipeKeys;

    // Default settings (every field 1), no ingredients.
    PotionRecipe();
    // Sorts `ids` in place (the caller's list is changed) and takes one
    // ingredient per id; settings all 0.
    explicit PotionRecipe(std::vector<int32_t>& ids);
    // Sorts `ids` in place and takes one ingredient per id.
    PotionRecipe(std::string displayNameKey, int32_t price, const EffectSettings& settings, std::span<int32_t> ids);

    // Ingredients sorted by id; empty when the recipe has none.
    std::vector<Ingredient> Ingredients;
    int32_t TextureRecord = defaultTextureRecord;
    // Text key of the name (collection Internal) and a name that overrides it.
    std::string DisplayNameKey;
    std::string CustomDisplayName;
    int32_t Price = 0;
    EffectSettings Settings;
    // Keys of further effects the potion runs with the same settings.
    std::vector<std::string> SecondaryEffects;

    // The custom name, else the localized name key, else "unknownPowers".
    std::string DisplayName() const;
    bool HasRecipe() const { return !Ingredients.empty(); }
    void AddSecondaryEffect(const std::string& effectKey) { SecondaryEffects.push_back(effectKey); }

    // Equal ingredient arrays.
    bool operator==(const PotionRecipe& other) const { return Equals(Ingredients, other.Ingredients); }
    bool Equals(std::span<const Ingredient> ingredients) const { return Equals(Ingredients, ingredients); }
    // Equal lengths and ids position by position (two empty arrays are equal).
    static bool Equals(std::span<const Ingredient> ingredients1, std::span<const Ingredient> ingredients2);

    // The recipe key; 0 without ingredients.
    int32_t GetHashCode() const { return GetHashCode(Ingredients); }
    static int32_t GetHashCode(std::span<const Ingredient> ingredients);

    // The ingredient template names joined by ", " with "." after the last;
    // empty without ingredients.
    std::string ToString() const;

private:
    void TakeIngredients(std::span<int32_t> ids);
};

} // namespace km
