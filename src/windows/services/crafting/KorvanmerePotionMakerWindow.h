#pragma once

#include "magic/PotionRecipe.h"
#include "rules/items/ItemCollection.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class ItemListScroller;
class KorvanmereCoreItem;
class KorvanmereListPickerWindow;
class PlayerEntity;
class TextLabel;

// The alchemy screen: the ingredients the player carries (pack and wagon,
// as copies stacked together) go one by one into a cauldron of up to
// eight, by hand or from a known recipe; mixing looks the cauldron's
// recipe key up among the registered recipes and gives one potion of it,
// or fails. Either way one unit per cauldron item is used up from the
// player's items, but only once every unit is found: when one is missing
// the cauldron breaks, nothing is given or used and the lists start again.
// Persistent window of type PotionMaker. Main thread only.
class KorvanmerePotionMakerWindow : public KorvanmerePopupWindow
{
public:
    using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

    static constexpr const char* baseTextureName = "MASK00I0.IMG";
    static constexpr int32_t alternateAlphaIndex = 12;
    static constexpr int32_t maxCauldron = 8;

    KorvanmerePotionMakerWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~KorvanmerePotionMakerWindow() override;

    void OnPush() override;
    void OnPop() override;

    // --- the cauldron ---
    virtual void Refresh();
    virtual void AddToCauldron(const ItemPtr& item);
    virtual void RemoveFromCauldron(const ItemPtr& item);
    virtual void ClearCauldron();
    virtual void AddRecipeToCauldron(int32_t index, const std::string& recipeName);
    virtual void MixCauldron();
    void RecipesButton_OnMouseClick();
    void MixButton_OnMouseClick();
    void ExitButton_OnMouseClick();
    void RecipePicker_OnItemPicked(int32_t index, const std::string& name);

    // The text under an item: its name in upper case.
    static std::string ItemLabelText(const ItemPtr& item);

    // --- state ---
    ItemCollection& Ingredients() { return ingredients; }
    const std::vector<ItemPtr>& IngredientsList() const { return ingredientsList; }
    const std::vector<ItemPtr>& Cauldron() const { return cauldron; }
    const std::vector<PotionRecipe>& Recipes() const { return recipes; }
    KorvanmereListPickerWindow* RecipePicker() const { return recipePicker.get(); }
    TextLabel* NameLabel() const { return nameLabel.get(); }
    TextLabel* GoldLabel() const { return goldLabel.get(); }
    Button* RecipesButton() const { return recipesButton.get(); }
    Button* MixButton() const { return mixButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    ItemListScroller* IngredientsScroller() const { return ingredientsListScroller.get(); }
    ItemListScroller* CauldronScroller() const { return cauldronListScroller.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    void ShowLists();

    ItemCollection ingredients;
    std::vector<ItemPtr> ingredientsList;
    std::vector<ItemPtr> cauldron;
    std::vector<PotionRecipe> recipes;
    std::shared_ptr<KorvanmereListPickerWindow> recipePicker;
    std::shared_ptr<TextLabel> nameLabel, goldLabel, labelTemplate;
    std::shared_ptr<Button> recipesButton, mixButton, exitButton;
    std::shared_ptr<ItemListScroller> ingredientsListScroller, cauldronListScroller;
};

} // namespace km
