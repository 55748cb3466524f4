/*
 * Runs the potion mixing screen on working copies of the player's goods. Refresh clones the
 * unenchanted ingredients from the player's items and wagon into a private collection and gathers
 * the known recipes. Clicks and picked recipes then move single units between that collection and
 * the cauldron, and ShowLists redraws both lists after each move. The player's real items stay
 * untouched until MixCauldron finds a real unit for every cauldron entry, adds a potion if the mix
 * matches a recipe and uses the units up. Setup or OnPush has to have run Refresh before the lists
 * hold anything.
 */
#include "windows/services/crafting/KorvanmerePotionMakerWindow.h"

#include "engine/Log.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace km {

namespace {

using namespace ServicePopupSupport;

// Builds the item squares row by row, four rows of the given number of columns. With 3 columns the
// fifth rect is row 1, column 1, at (56, 38). The last one ends at 112 + 28 = 140 across and 114 +
// 28 = 142 down, which is the size of the ingredient list panel in Setup; 2 columns end at 84, the
// width of the cauldron's panel. Changing the spacing means changing those panels too.
std::vector<Rect> GridRects(int32_t columns)
{
    std::vector<Rect> rects;
    for (const float y : {0.0f, 38.0f, 76.0f, 114.0f})
        for (int32_t column = 0; column < columns; ++column)
            rects.emplace_back(56.0f * static_cast<float>(column), y, 28.0f, 28.0f);
    return rects;
}

} // namespace

KorvanmerePotionMakerWindow::KorvanmerePotionMakerWindow(IUserInterfaceManager* uiManager,
                                                         std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
    SetAllowCancel(true);
    // Alpha 0 leaves the parent panel clear; Setup reads this colour back when it paints that
    // panel.
    SetScreenDimColor(Color(0, 0, 0, 0));
}

KorvanmerePotionMakerWindow::~KorvanmerePotionMakerWindow() = default;

// Gives an owning pointer to this window, taken from the window stack because a new shared_ptr
// made from the raw this would be a second, separate owner. The result is null whenever another
// window is on top.
std::shared_ptr<IUserInterfaceWindow> KorvanmerePotionMakerWindow::Self() const
{
    std::shared_ptr<IUserInterfaceWindow> top = TopWindow();
    return top.get() == this ? top : nullptr;
}

std::string KorvanmerePotionMakerWindow::ItemLabelText(const ItemPtr& item)
{
    // A null item gives an empty label.
    std::string name = item ? item->ItemName() : std::string();
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for accented letters.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void KorvanmerePotionMakerWindow::Setup()
{
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundColor(Color(0, 0, 0, 0.6f));
    if (std::shared_ptr<Texture2D> picture = ImageReader::GetTexture(baseTextureName, 0, 0, true, alternateAlphaIndex))
        NativePanel()->SetBackgroundTexture(picture);

    nameLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(33, 185), NativePanel());
    goldLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(237, 185), NativePanel());

    recipesButton = KorvanmereUI::AddButton(Rect(169, 26, 36, 16), NativePanel());
    recipesButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { RecipesButton_OnMouseClick(); }).Release();
    mixButton = KorvanmereUI::AddButton(Rect(169, 42, 36, 16), NativePanel());
    mixButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { MixButton_OnMouseClick(); }).Release();
    exitButton = KorvanmereUI::AddButton(Rect(290, 178, 24, 16), NativePanel());
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ExitButton_OnMouseClick(); }).Release();

    // One label template for both lists: the small font, under the picture.
    labelTemplate = KorvanmereUI::AddTextLabel(KorvanmereUI::SmallFont(), Vector2(0, 26), "");
    labelTemplate->SetHorizontalAlignment(HorizontalAlignment::Center);

    // The 4 rows and 3 columns have to agree with the twelve rects from GridRects(3). The grid
    // starts 11 units in, so the scroller's width of 151 is 11 + 140.
    ingredientsListScroller = std::make_shared<ItemListScroller>(4, 3, Rect(11, 0, 140, 142), GridRects(3),
                                                                 *labelTemplate, DefaultToolTip(), 2, 0.8f, true, 5, 1);
    ingredientsListScroller->SetPosition(Vector2(5, 30));
    ingredientsListScroller->SetSize(Vector2(151, 142));
    ingredientsListScroller->SetLabelTextHandler(&ItemLabelText);
    ingredientsListScroller->OnItemClick.Add([this](const ItemPtr& item) { AddToCauldron(item); }).Release();
    NativePanel()->Components().Add(ingredientsListScroller);

    cauldronListScroller = std::make_shared<ItemListScroller>(4, 2, Rect(0, 0, 84, 142), GridRects(2),
                                                              *labelTemplate, DefaultToolTip(), 2, 1.0f, false, 0, 0);
    cauldronListScroller->SetPosition(Vector2(221, 30));
    cauldronListScroller->SetSize(Vector2(84, 142));
    cauldronListScroller->SetLabelTextHandler(&ItemLabelText);
    cauldronListScroller->OnItemClick.Add([this](const ItemPtr& item) { RemoveFromCauldron(item); }).Release();
    NativePanel()->Components().Add(cauldronListScroller);

    // The picker is built once and kept. Its previous window stays null here and is set each time
    // the recipes button opens it.
    recipePicker = std::make_shared<KorvanmereListPickerWindow>(UIManager(), nullptr, KorvanmereUI::SmallFont(), 12);
    recipePicker->OnItemPicked().Add([this](int32_t index, const std::string& name) {
        RecipePicker_OnItemPicked(index, name);
    }).Release();
    // Comes last because Refresh skips any label, list or picker that does not exist yet, which
    // would leave it unfilled.
    Refresh();
}

void KorvanmerePotionMakerWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // On a first opening before Setup there is nothing to fill, and Setup ends with its own
    // Refresh. Later openings need this call because OnPop has emptied the lists.
    if (IsSetup())
        Refresh();
}

// Drops the working copies and the recipes. The cauldron holds clones, so leaving without mixing
// costs the player nothing.
void KorvanmerePotionMakerWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    ingredients.Clear();
    ingredientsList.clear();
    cauldron.clear();
    recipes.clear();
}

void KorvanmerePotionMakerWindow::ShowLists()
{
    // The scroller takes a vector, so the collection is copied out afresh after each change.
    ingredientsList.clear();
    for (int32_t i = 0; i < ingredients.Count(); ++i)
        ingredientsList.push_back(ingredients.GetItemAt(i));
    if (ingredientsListScroller)
        ingredientsListScroller->SetItems(ingredientsList);
    if (cauldronListScroller)
        cauldronListScroller->SetItems(cauldron);
}

void KorvanmerePotionMakerWindow::Refresh()
{
    PlayerEntity* player = Player();
    if (goldLabel)
        goldLabel->SetText(std::to_string(player ? player->GetGoldAmount() : 0));
    ingredients.Clear();
    cauldron.clear();
    std::vector<ItemPtr> recipeItems;
    if (player)
        for (ItemCollection* items : {&player->Items(), &player->WagonItems()})
            for (int32_t i = 0; i < items->Count(); ++i)
            {
                const ItemPtr item = items->GetItemAt(i);
                // Cloning lets stacks be split and moved on this screen without changing what the
                // player owns. Recipe items are not altered here, so they are kept as they are.
                if (item->IsIngredient() && !item->IsEnchanted())
                    ingredients.AddItem(item->Clone());
                else if (item->IsPotionRecipe())
                    recipeItems.push_back(item);
            }
    ShowLists();

    recipes.clear();
    if (recipePicker)
        recipePicker->ListBox().ClearItems();
    EntityEffectBroker* broker = MagicRegistration::Broker();
    for (const ItemPtr& item : recipeItems)
    {
        const PotionRecipe* recipe = broker ? broker->GetPotionRecipe(item->PotionRecipeKey()) : nullptr;
        // Several items can carry the same recipe, and it is listed once. A key the broker does
        // not know adds nothing.
        if (recipe && std::find(recipes.begin(), recipes.end(), *recipe) == recipes.end())
            recipes.push_back(*recipe);
    }
    std::stable_sort(recipes.begin(), recipes.end(), [](const PotionRecipe& a, const PotionRecipe& b) {
        return a.DisplayName() < b.DisplayName();
    });
    // Filled after the sort and in the same order as recipes, since the picked row number is used
    // directly as an index into that vector.
    if (recipePicker)
        for (const PotionRecipe& recipe : recipes)
            recipePicker->ListBox().AddItem(recipe.DisplayName());
}

void KorvanmerePotionMakerWindow::AddToCauldron(const ItemPtr& item)
{
    // A click on an ingredient does nothing once the cauldron holds maxCauldron units.
    if (!item || static_cast<int32_t>(cauldron.size()) >= maxCauldron)
        return;
    if (nameLabel)
        nameLabel->SetText("");
    // A stack gives up one unit, while a single item moves whole. RemoveItem below is called in
    // both cases, so that what went into the cauldron is not also kept among the ingredients.
    ItemPtr unit = item->IsAStack() ? ingredients.SplitStack(item, 1) : item;
    cauldron.push_back(unit);
    ingredients.RemoveItem(unit.get());
    ShowLists();
}

void KorvanmerePotionMakerWindow::RemoveFromCauldron(const ItemPtr& item)
{
    // Compares pointers, so it looks for this very unit and not for another of the same kind. An
    // item that is not in the cauldron is ignored.
    const auto at = std::find(cauldron.begin(), cauldron.end(), item);
    if (at == cauldron.end())
        return;
    if (nameLabel)
        nameLabel->SetText("");
    cauldron.erase(at);
    ingredients.AddItem(item);
    ShowLists();
}

void KorvanmerePotionMakerWindow::ClearCauldron()
{
    while (!cauldron.empty())
        RemoveFromCauldron(cauldron.front());
}

void KorvanmerePotionMakerWindow::RecipesButton_OnMouseClick()
{
    if (recipes.empty())
    {
        KorvanmereUI::MessageBox(InternalText("noRecipes"));
        return;
    }
    if (recipePicker)
    {
        recipePicker->SetPreviousWindow(Self());
        UIManager()->PushWindow(recipePicker);
    }
}

void KorvanmerePotionMakerWindow::RecipePicker_OnItemPicked(int32_t index, const std::string& name)
{
    Log::Message(fmt::format("Picked recipe {0} at idx {1}.", name, index));
    if (recipePicker)
        recipePicker->CloseWindow();
    PlayClick();
    // The index is checked here because AddRecipeToCauldron uses it without a check.
    if (index >= 0 && index < static_cast<int32_t>(recipes.size()))
        AddRecipeToCauldron(index, name);
}

void KorvanmerePotionMakerWindow::AddRecipeToCauldron(int32_t index, const std::string& recipeName)
{
    const PotionRecipe& recipe = recipes[static_cast<size_t>(index)];
    // One place per ingredient id of the recipe, filled from the list in order.
    std::vector<std::pair<int32_t, ItemPtr>> found;
    // Repeated ids share one place: ids 10, 12, 10 would give two places, 10 and 12.
    for (const PotionRecipe::Ingredient& ingredient : recipe.Ingredients)
        if (std::none_of(found.begin(), found.end(), [&](const auto& entry) { return entry.first == ingredient.id; }))
            found.emplace_back(ingredient.id, nullptr);
    for (int32_t i = 0; i < ingredients.Count(); ++i)
    {
        const ItemPtr item = ingredients.GetItemAt(i);
        // The first matching item takes the place and later ones of the same id are passed over,
        // so a recipe draws on one item or stack per id.
        for (auto& [id, place] : found)
            if (!place && item->TemplateIndex() == id)
            {
                place = item;
                break;
            }
    }
    // Tested before the cauldron is emptied, so a recipe that lacks an ingredient leaves the
    // current mixture as it was.
    if (std::any_of(found.begin(), found.end(), [](const auto& entry) { return !entry.second; }))
    {
        KorvanmereUI::MessageBox(InternalText("reqIngredients"));
        return;
    }
    ClearCauldron();
    for (const auto& [id, item] : found)
        AddToCauldron(item);
    // Has to follow the moves above, as AddToCauldron blanks the name each time.
    if (nameLabel)
        nameLabel->SetText(recipeName);
}

void KorvanmerePotionMakerWindow::MixButton_OnMouseClick()
{
    PlayClick();
    if (!cauldron.empty())
        MixCauldron();
}

// Works in three steps: match each cauldron clone to a real unit, look up the mix and give the
// potion, then remove the units.
void KorvanmerePotionMakerWindow::MixCauldron()
{
    PlayerEntity* player = Player();
    if (!player)
        return;
    // Every unit is found before anything is given or used: the cauldron's
    // copies may no longer match the player's items.
    std::unordered_map<const KorvanmereCoreItem*, int32_t> taken;
    std::vector<std::pair<ItemCollection*, ItemPtr>> units;
    for (const ItemPtr& item : cauldron)
    {
        ItemPtr unit;
        ItemCollection* owner = nullptr;
        for (ItemCollection* items : {&player->Items(), &player->WagonItems()})
        {
            for (const ItemPtr& candidate : items->SearchItems(item->ItemGroup(), item->TemplateIndex()))
                if (!candidate->IsEnchanted() && taken[candidate.get()] < candidate->stackCount)
                {
                    unit = candidate;
                    owner = items;
                    break;
                }
            if (unit)
                break;
        }
        if (!unit)
        {
            Log::Message("The cauldron broke");
            // Nothing has been given or removed yet, so rebuilding from the player's real items is
            // enough. Refresh empties the cauldron this loop is walking over, so the return must
            // follow at once.
            Refresh();
            return;
        }
        ++taken[unit.get()];
        units.emplace_back(owner, unit);
    }

    std::vector<int32_t> ids;
    for (const ItemPtr& item : cauldron)
        ids.push_back(item->TemplateIndex());
    const PotionRecipe mix(ids);
    EntityEffectBroker* broker = MagicRegistration::Broker();
    // The hash of the template indices is the recipe key, used both for this lookup and to create
    // the potion.
    const PotionRecipe* recipe = broker ? broker->GetPotionRecipe(mix.GetHashCode()) : nullptr;
    if (recipe)
    {
        Log::Message(fmt::format("Potion matched: {0}", recipe->DisplayName()));
        player->Items().AddItem(ItemBuilder::CreatePotion(mix.GetHashCode(), 1));
        KorvanmereUI::MessageBox(InternalText("potionMixed"));
        ServicePopupSupport::Play(SoundClips::MakePotion);
    }
    else
        KorvanmereUI::MessageBox(InternalText("potionFailed"));
    // The units are used up whether or not a recipe matched, each from the collection it was found
    // in.
    for (const auto& [owner, unit] : units)
        owner->RemoveOne(unit.get());
    // The ingredient list needs no redraw, since these clones left it when they were put in the
    // cauldron.
    cauldron.clear();
    if (cauldronListScroller)
        cauldronListScroller->SetItems(cauldron);
}

void KorvanmerePotionMakerWindow::ExitButton_OnMouseClick()
{
    PlayClick();
    CloseWindow();
}

} // namespace km
