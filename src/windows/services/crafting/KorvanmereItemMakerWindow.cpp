/*
 * Lets the player pick an inventory item, put powers and side effects on it, name it and pay gold
 * to have it enchanted. Templates from the effect broker are sorted into powers and side effects,
 * and a primary picker of effects leads to a secondary picker of their variants. Choices land in
 * two lists that share one limit on slots. Changes to the item, the page or the lists end in a
 * refresh that recomputes labels and offered items from the current state. Nothing on the player
 * or the item changes until the enchant button has passed its checks.
 */
#include "windows/services/crafting/KorvanmereItemMakerWindow.h"

#include "engine/Log.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"
#include "magic/ForcedEnchantmentSet.h"
#include "magic/MagicRegistration.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/elements/EnchantmentListPicker.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/elements/ItemPictures.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using ServicePopupSupport::InternalText;
using ServicePopupSupport::PlayClick;

// Indexed by the TabPages value, so the order here must follow that enum. The same rectangles
// place the buttons and cut their unselected pictures out of the 320x200 base image.
constexpr std::array<Rect, 4> tabRects{Rect(175, 6, 81, 9), Rect(175, 15, 81, 9), Rect(175, 24, 81, 9),
                                       Rect(175, 33, 81, 9)};

bool Has(BaseEntityEffect& effect, ItemMakerFlags flag) { return effect.HasItemMakerFlags(flag); }

// Keeps the first entry for a key and the order of arrival, so an effect with many settings still
// gives one row in the primary picker.
void AddUnique(std::vector<std::pair<std::string, BaseEntityEffect*>>& templates, BaseEntityEffect* effect)
{
    const std::string& key = effect->Key();
    if (std::none_of(templates.begin(), templates.end(), [&](const auto& entry) { return entry.first == key; }))
        templates.emplace_back(key, effect);
}

} // namespace

KorvanmereItemMakerWindow::KorvanmereItemMakerWindow(IUserInterfaceManager* uiManager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
}

KorvanmereItemMakerWindow::~KorvanmereItemMakerWindow() = default;

// A shared pointer to this window, found through the window stack; null whenever another window is
// on top.
std::shared_ptr<IUserInterfaceWindow> KorvanmereItemMakerWindow::Self() const
{
    std::shared_ptr<IUserInterfaceWindow> top = ServicePopupSupport::TopWindow();
    return top.get() == this ? top : nullptr;
}

PlayerEntity* KorvanmereItemMakerWindow::Player() const { return ServicePopupSupport::Player(); }

// ---------------------------------------------------------------- set-up

void KorvanmereItemMakerWindow::Setup()
{
    std::shared_ptr<Texture2D> base = ImageReader::GetTexture(baseTextureName, 0, 0, true, alternateAlphaIndex);
    std::shared_ptr<Texture2D> gold = ImageReader::GetTexture(goldTextureName);
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundColor(Color(0, 0, 0, 0.6f));
    if (base)
        NativePanel()->SetBackgroundTexture(base);
    // The selected pictures are stacked in the gold image in rows 9 high: tab 2 is cut at y = 18
    // of the 81x36 picture. If an image fails to load, its pictures stay null.
    for (size_t tab = 0; tab < tabButtons.size(); ++tab)
    {
        if (base)
            tabPictures[tab] = ImageReader::GetSubTexture(base, tabRects[tab], KMSize(320, 200));
        if (gold)
            selectedTabPictures[tab] =
                ImageReader::GetSubTexture(gold, Rect(0, 9.0f * static_cast<float>(tab), 81, 9), KMSize(81, 36));
        tabButtons[tab] = KorvanmereUI::AddButton(tabRects[tab], NativePanel());
        tabButtons[tab]->OnMouseClick.Add([this, tab](BaseScreenComponent*, Vector2) {
            PlayClick();
            SelectTabPage(static_cast<TabPages>(tab));
        }).Release();
    }
    const auto button = [this](const Rect& rect, std::function<void()> action) {
        std::shared_ptr<Button> made = KorvanmereUI::AddButton(rect, NativePanel());
        made->OnMouseClick.Add([action = std::move(action)](BaseScreenComponent*, Vector2) { action(); }).Release();
        return made;
    };
    powersButton = button(Rect(8, 183, 77, 10), [this] { PowersButton_OnMouseClick(); });
    sideEffectsButton = button(Rect(106, 183, 77, 10), [this] { SideEffectsButton_OnMouseClick(); });
    exitButton = button(Rect(202, 176, 39, 22), [this] { ExitButton_OnMouseClick(); });
    enchantButton = button(Rect(200, 115, 43, 15), [this] { EnchantButton_OnMouseClick(); });
    selectedItemButton = button(Rect(196, 68, 50, 37), [this] {
        PlayClick();
        ClearSelectedItem();
    });
    selectedItemButton->SetMargins(Margins::All, 2);
    selectedItemPanel = KorvanmereUI::AddPanel(selectedItemButton.get(), AutoSizeModes::ScaleToFit);
    selectedItemPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    selectedItemPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    selectedItemPanel->SetMaxAutoScale(1.0f);
    nameButton = button(Rect(4, 2, 157, 7), [this] { NameButton_OnMouseClick(); });

    itemNameLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(52, 3), NativePanel());
    availableGoldLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(71, 15), NativePanel());
    goldCostLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(64, 27), NativePanel());
    enchantmentCostLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(98, 39), NativePanel());

    // Builds the powers and the side effects list alike apart from their x position. Both report
    // back here, so a change inside a list also updates the cost labels.
    const auto list = [this](float x) {
        auto made = std::make_shared<EnchantmentListPicker>();
        made->SetPosition(Vector2(x, 58));
        made->SetSize(Vector2(75, 120));
        made->OnRefreshList.Add([this](EnchantmentListPicker*) { Refresh(); }).Release();
        // An enchantment may have brought others with it, possibly into the other list; they have
        // to go when it goes.
        made->OnRemoveItem.Add([this](EnchantmentListPicker::EnchantmentPanel* panel) {
            if (panel)
                RemoveForcedOf(panel->Enchantment());
        }).Release();
        NativePanel()->Components().Add(made);
        return made;
    };
    powersList = list(10);
    sideEffectsList = list(108);

    itemsListScroller = std::make_shared<ItemListScroller>(DefaultToolTip());
    itemsListScroller->SetPosition(Vector2(253, 49));
    itemsListScroller->SetSize(Vector2(60, 148));
    itemsListScroller->OnItemClick.Add([this](const ItemPtr& item) {
        PlayClick();
        SelectItem(item);
    }).Release();
    NativePanel()->Components().Add(itemsListScroller);

    // The two pickers are built once and reused. They start without a previous window, which is
    // set just before each push.
    const auto picker = [this](std::function<void()> onUse) {
        auto made = std::make_shared<KorvanmereListPickerWindow>(UIManager(), nullptr, KorvanmereUI::SmallFont(), 12);
        made->ListBox().OnUseSelectedItem.Add(std::move(onUse)).Release();
        return made;
    };
    enchantmentPrimaryPicker = picker([this] { EnchantmentPrimaryPicker_OnUseItem(); });
    enchantmentSecondaryPicker = picker([this] { EnchantmentSecondaryPicker_OnUseItem(); });

    // Comes after the widgets are built, because selecting a page runs Refresh, which writes to
    // the labels, the item scroller and the item panel.
    SelectTabPage(selectedTabPage);
    EnumerateEnchantments();
    Refresh();
}

void KorvanmereItemMakerWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // On a first push before Setup, the lists don't exist yet; Setup does its own enumeration and
    // refresh.
    if (!IsSetup())
        return;
    // The window object outlives one visit, so a new visit drops the earlier item and choices and
    // reads the templates afresh.
    selectedItem = nullptr;
    powersList->ClearEnchantments();
    sideEffectsList->ClearEnchantments();
    EnumerateEnchantments();
    Refresh();
}

// Builds two views of the broker's templates for powers and for side effects: the flat settings,
// searched by effect key for the secondary picker, and one entry per effect for the primary
// picker. Clears them first, so it can be run again; without a broker they stay empty.
void KorvanmereItemMakerWindow::EnumerateEnchantments()
{
    groupedPowerTemplates.clear();
    groupedSideEffectTemplates.clear();
    enumeratedPowerEnchantments.clear();
    enumeratedSideEffectEnchantments.clear();
    EntityEffectBroker* broker = MagicRegistration::Broker();
    if (!broker)
        return;
    for (BaseEntityEffect* effect : broker->GetEnchantmentEffectTemplates(false))
    {
        std::vector<EnchantmentSettings> settings;
        try
        {
            settings = effect->GetEnchantmentSettings();
        }
        catch (const std::exception& error)
        {
            // One template that cannot list its settings leaves the others offered.
            Log::Warning(fmt::format("Effect template '{0}' could not list its enchantments: {1}", effect->Key(),
                                     error.what()));
            continue;
        }
        if (settings.empty())
        {
            Log::Warning(fmt::format("Effect template '{0}' returned no settings from GetEnchantmentSettings()",
                                     effect->Key()));
            continue;
        }
        for (const EnchantmentSettings& setting : settings)
        {
            // A cost of 1 or more makes a power; 0 and below make a side effect. AddWithForced
            // splits by the same test, and the two must agree.
            const bool power = setting.EnchantCost >= 1;
            (power ? enumeratedPowerEnchantments : enumeratedSideEffectEnchantments).push_back(setting);
            // An effect whose settings fall on both sides of that test is grouped under both.
            AddUnique(power ? groupedPowerTemplates : groupedSideEffectTemplates, effect);
        }
    }
}

// ---------------------------------------------------------------- costs and items

int32_t KorvanmereItemMakerWindow::GetTotalEnchantmentCost() const
{
    // The two totals are simply added, so a negative side effects total makes room for more
    // powers: 300 and -100 give 200. A list not built yet counts as 0.
    return (powersList ? powersList->GetTotalEnchantmentCost(false) : 0) +
           (sideEffectsList ? sideEffectsList->GetTotalEnchantmentCost(false) : 0);
}

int32_t KorvanmereItemMakerWindow::GetTotalGoldCost() const
{
    // Ten gold for each point the powers list reports, so 120 points cost 1200. Side effects
    // neither add to the price nor lower it.
    return 10 * (powersList ? powersList->GetTotalEnchantmentCost(true) : 0);
}

bool KorvanmereItemMakerWindow::IsEnchantableIngredient(const KorvanmereCoreItem& item)
{
    // Being an ingredient is not enough: the item must also belong to the gems group.
    return item.IsIngredient() && item.ItemGroup() == ItemGroups::Gems;
}

bool KorvanmereItemMakerWindow::IsEnchantableMiscItem(const KorvanmereCoreItem& item)
{
    const ItemGroups group = item.ItemGroup();
    return group == ItemGroups::MensClothing || group == ItemGroups::WomensClothing || group == ItemGroups::Jewellery;
}

// Decides whether an item appears on a page. Enchanted items and potions are refused before the
// page is looked at, which is also why a finished item drops out of the list.
bool KorvanmereItemMakerWindow::IsOffered(const KorvanmereCoreItem& item, TabPages tab)
{
    if (item.IsEnchanted() || item.IsPotion())
        return false;
    switch (tab)
    {
    case TabPages::WeaponsAndArmor:
        // Arrows share the weapons group but are left out by their template index.
        return item.ItemGroup() == ItemGroups::Armor ||
               (item.ItemGroup() == ItemGroups::Weapons && item.TemplateIndex() != arrowsTemplate);
    case TabPages::MagicItems:
        // This page lists nothing.
        return false;
    case TabPages::ClothingAndMisc:
        return IsEnchantableMiscItem(item);
    case TabPages::Ingredients:
        return IsEnchantableIngredient(item);
    }
    return false;
}

// Brings the labels, the item list and the item picture in line with the current selection and
// page. It leaves the name label alone while an item is selected, so a name the player has typed
// survives adding and removing enchantments.
void KorvanmereItemMakerWindow::Refresh()
{
    PlayerEntity* player = Player();
    // The label is null until Setup makes it, so a call before then does nothing.
    if (!availableGoldLabel || !player)
        return;
    availableGoldLabel->SetText(std::to_string(player->GetGoldAmount()));
    if (selectedItem)
    {
        // Shown as used/available, for example "200/450" when the choices cost 200 and the item
        // can hold 450.
        enchantmentCostLabel->SetText(fmt::format("{0}/{1}", GetTotalEnchantmentCost(),
                                                  FormulaHelper::GetItemEnchantmentPower(selectedItem.get())));
        goldCostLabel->SetText(std::to_string(GetTotalGoldCost()));
    }
    else
    {
        itemNameLabel->SetText("");
        enchantmentCostLabel->SetText("");
        goldCostLabel->SetText("");
    }
    itemsFiltered.clear();
    for (int32_t i = 0; i < player->Items().Count(); ++i)
    {
        const ItemPtr item = player->Items().GetItemAt(i);
        // The selected item is shown in its own box and is therefore left out of the list.
        if (item != selectedItem && IsOffered(*item, selectedTabPage))
            itemsFiltered.push_back(item);
    }
    itemsListScroller->SetItems(itemsFiltered);
    if (selectedItem)
    {
        const ImageData picture = InventoryPictureOrNone(*selectedItem);
        selectedItemPanel->SetBackgroundTexture(picture.texture);
        selectedItemPanel->SetSize(Vector2(static_cast<float>(picture.width), static_cast<float>(picture.height)));
    }
    else
        selectedItemPanel->SetBackgroundTexture(nullptr);
}

void KorvanmereItemMakerWindow::SelectTabPage(TabPages tab)
{
    // Must be set before the loop, since TabPicture compares each tab with it.
    selectedTabPage = tab;
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (tabButtons[i])
            tabButtons[i]->SetBackgroundTexture(TabPicture(static_cast<TabPages>(i)));
    Refresh();
}

std::shared_ptr<Texture2D> KorvanmereItemMakerWindow::TabPicture(TabPages tab) const
{
    const size_t i = static_cast<size_t>(tab);
    return tab == selectedTabPage ? selectedTabPictures[i] : tabPictures[i];
}

// Makes the item the one being worked on. Earlier choices are dropped because they were checked
// against the previous item, for instance by the weapon-only rule. The name label then starts from
// the item's short name.
void KorvanmereItemMakerWindow::SelectItem(const ItemPtr& item)
{
    selectedItem = item;
    powersList->ClearEnchantments();
    sideEffectsList->ClearEnchantments();
    Refresh();
    itemNameLabel->SetText(item ? item->shortName : std::string());
}

// With no item selected, the refresh also empties the name and cost labels and puts the item back
// in the list if its page offers it.
void KorvanmereItemMakerWindow::ClearSelectedItem()
{
    selectedItem = nullptr;
    powersList->ClearEnchantments();
    sideEffectsList->ClearEnchantments();
    Refresh();
}

// ---------------------------------------------------------------- pickers

EnchantmentListPicker& KorvanmereItemMakerWindow::EditedList() const
{
    // The flag is set when the primary picker opens and holds until it is next opened, so handlers
    // of both pickers work on the same list.
    return selectingPowers ? *powersList : *sideEffectsList;
}

// Fills the primary picker with the effects that can still be added to the selected item and shows
// it. Without an item or a free slot, the player gets a message instead.
void KorvanmereItemMakerWindow::OpenPrimaryPicker(bool powers)
{
    PlayClick();
    if (!selectedItem)
    {
        KorvanmereUI::MessageBox(noItemId);
        return;
    }
    // Both lists draw on one limit, so a full powers list also blocks side effects.
    if (powersList->EnchantmentCount() + sideEffectsList->EnchantmentCount() >= maxEnchantSlots)
    {
        KorvanmereUI::MessageBox(powers ? noRoomForPowerId : noRoomForSideEffectId);
        return;
    }
    ListBox& list = enchantmentPrimaryPicker->ListBox();
    list.ClearItems();
    // Has to come before the loop, where EditedList reads it.
    selectingPowers = powers;
    const std::vector<EnchantmentSettings> chosenPowers = powersList->GetEnchantments();
    const std::vector<EnchantmentSettings> chosenSideEffects = sideEffectsList->GetEnchantments();
    for (const auto& [key, effect] : powers ? groupedPowerTemplates : groupedSideEffectTemplates)
    {
        if (!Has(*effect, ItemMakerFlags::AllowMultiplePrimaryInstances) && EditedList().ContainsEnchantmentKey(key))
            continue;
        if (Has(*effect, ItemMakerFlags::WeaponOnly) && selectedItem->ItemGroup() != ItemGroups::Weapons)
            continue;
        // No variant has been chosen yet, so nullopt asks about the effect as a whole. Both lists
        // are checked, as a power can clash with a side effect. Clashes of a single variant are
        // sorted out later, when the secondary picker is filled.
        if (effect->IsEnchantmentExclusiveTo(chosenPowers, std::nullopt) ||
            effect->IsEnchantmentExclusiveTo(chosenSideEffects, std::nullopt))
            continue;
        // The tag must hold exactly a BaseEntityEffect*, the type the use handler casts back to.
        list.AddItem(effect->GroupName(), -1, std::any(effect));
    }
    enchantmentPrimaryPicker->SetPreviousWindow(Self());
    UIManager()->PushWindow(enchantmentPrimaryPicker);
}

// Takes the chosen effect and either adds its one variant directly or offers its variants in the
// secondary picker.
void KorvanmereItemMakerWindow::EnchantmentPrimaryPicker_OnUseItem()
{
    ListBox& list = enchantmentPrimaryPicker->ListBox();
    // Emptied first, so rows of an effect chosen earlier can't mix with the new ones.
    enchantmentSecondaryPicker->ListBox().ClearItems();
    if (list.SelectedIndex() < 0)
        return;
    const ListBox::ListItemPtr& entry = list.SelectedValue();
    // The pointer form of any_cast gives null for a tag of another type instead of throwing, so a
    // wrong tag and a missing entry end in the same error below.
    BaseEntityEffect* const* tag = entry ? std::any_cast<BaseEntityEffect*>(&entry->tag) : nullptr;
    if (!tag || !*tag)
        throw std::runtime_error(fmt::format("ListItem '{0}' has no IEntityEffect tag", list.SelectedItem()));
    BaseEntityEffect& effect = **tag;
    std::vector<EnchantmentSettings> candidates;
    for (const EnchantmentSettings& setting :
         selectingPowers ? enumeratedPowerEnchantments : enumeratedSideEffectEnchantments)
        if (setting.EffectKey == effect.Key())
            candidates.push_back(setting);
    // Enumeration stores a setting along with each effect it groups, so an offered effect with no
    // candidates means the two views disagree.
    if (candidates.empty())
        throw std::runtime_error(
            fmt::format(fmt::runtime(selectingPowers ? "Found no power enchantments for effect key '{0}'"
                                                     : "Found no side-effect enchantments for effect key '{0}'"),
                        effect.Key()));
    // A single candidate is added at once, with the enchantments it forces
    // and the room check, the same as a choice from the secondary list.
    if (candidates.size() == 1 && candidates.front().ClassicType != EnchantmentTypes::SoulBound)
    {
        // When there is no room, the picker stays open and the player can choose something else.
        if (AddWithForced(candidates.front()))
            ClosePicker(*enchantmentPrimaryPicker);
        return;
    }
    // Reached with several candidates, or with a lone SoulBound one, which is still shown for the
    // player to confirm. The stable sort keeps equal names in their enumerated order.
    if (Has(effect, ItemMakerFlags::AlphaSortSecondaryList))
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.SecondaryDisplayName < b.SecondaryDisplayName;
        });
    const std::vector<EnchantmentSettings> chosenPowers = powersList->GetEnchantments();
    const std::vector<EnchantmentSettings> chosenSideEffects = sideEffectsList->GetEnchantments();
    ListBox& secondary = enchantmentSecondaryPicker->ListBox();
    for (const EnchantmentSettings& candidate : candidates)
    {
        if (!Has(effect, ItemMakerFlags::AllowMultipleSecondaryInstances) && EditedList().ContainsEnchantment(candidate))
            continue;
        // Now the exact variant is known, so exclusivity is tested again with its parameters.
        const EnchantmentParam param{candidate.ClassicParam, candidate.CustomParam};
        if (effect.IsEnchantmentExclusiveTo(chosenPowers, param) ||
            effect.IsEnchantmentExclusiveTo(chosenSideEffects, param))
            continue;
        // The tag holds a copy of the setting, which stays valid after the local candidates are
        // gone.
        secondary.AddItem(candidate.SecondaryDisplayName, -1, std::any(candidate));
    }
    // Filtering may leave no rows; the picker then opens empty, and its use handler returns
    // because nothing is selected.
    if (secondary.Count() > 0)
        secondary.SelectIndex(0);
    // Takes whatever window is on top rather than Self(), which gives null while the primary
    // picker covers this window.
    enchantmentSecondaryPicker->SetPreviousWindow(ServicePopupSupport::TopWindow());
    UIManager()->PushWindow(enchantmentSecondaryPicker);
}

void KorvanmereItemMakerWindow::EnchantmentSecondaryPicker_OnUseItem()
{
    ListBox& list = enchantmentSecondaryPicker->ListBox();
    if (list.SelectedIndex() < 0)
        return;
    const ListBox::ListItemPtr& entry = list.SelectedValue();
    const EnchantmentSettings* chosen = entry ? std::any_cast<EnchantmentSettings>(&entry->tag) : nullptr;
    if (!chosen)
        throw std::runtime_error(fmt::format("ListItem '{0}' has no EnchantmentSettings tag", list.SelectedItem()));
    // No room: both pickers stay open and the lists are unchanged.
    if (!AddWithForced(*chosen))
        return;
    // The secondary picker must go first. ClosePicker pops a picker just when it is on top, so in
    // the reverse order the primary one would stay open.
    ClosePicker(*enchantmentSecondaryPicker);
    ClosePicker(*enchantmentPrimaryPicker);
}

// Adds the chosen enchantment together with those it forces, or adds nothing. The forced ones are
// collected first, so the room check counts the whole set before either list is touched. Returns
// false after telling the player there is no room.
bool KorvanmereItemMakerWindow::AddWithForced(const EnchantmentSettings& chosen)
{
    std::vector<EnchantmentSettings> forcedPowers, forcedSideEffects;
    EntityEffectBroker* broker = MagicRegistration::Broker();
    BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(chosen.EffectKey) : nullptr;
    const EnchantmentParam param{chosen.ClassicParam, chosen.CustomParam};
    if (effect)
        if (const std::optional<ForcedEnchantmentSet> set = effect->GetForcedEnchantments(param))
            for (const ForcedEnchantment& forced : set->forcedEffects)
            {
                BaseEntityEffect* forcedEffect = broker->GetEffectTemplate(forced.key);
                std::optional<EnchantmentSettings> setting =
                    forcedEffect ? forcedEffect->GetEnchantmentSettings(forced.param) : std::nullopt;
                // A forced key without a template, or without a setting for its parameter, is
                // skipped and takes no slot.
                if (!setting)
                    continue;
                // Ties the forced enchantment to the chosen one; RemoveForcedOf looks for this
                // same hash. Any change to a setting that alters its hash after this point would
                // break the link.
                setting->ParentEnchantment = chosen.GetHashCode();
                (setting->EnchantCost >= 1 ? forcedPowers : forcedSideEffects).push_back(*setting);
            }
    // The final 1 is the chosen enchantment itself. With 4 powers and 2 side effects present, a
    // choice forcing one of each needs 4 + 2 + 1 + 1 + 1 = 9 slots.
    const size_t total = static_cast<size_t>(powersList->EnchantmentCount() + sideEffectsList->EnchantmentCount()) +
                         forcedPowers.size() + forcedSideEffects.size() + 1;
    if (total > static_cast<size_t>(maxEnchantSlots))
    {
        KorvanmereUI::MessageBox(InternalText("noRoomInItem"));
        return false;
    }
    // The chosen one goes to the list being edited, while forced ones go by their cost, so a power
    // can place a side effect in the other list.
    AddEnchantment(chosen);
    for (const EnchantmentSettings& forced : forcedPowers)
        powersList->AddEnchantment(forced);
    for (const EnchantmentSettings& forced : forcedSideEffects)
        sideEffectsList->AddEnchantment(forced);
    Refresh();
    return true;
}

void KorvanmereItemMakerWindow::AddEnchantment(const EnchantmentSettings& settings)
{
    EditedList().AddEnchantment(settings);
}

// Does nothing unless the given picker is the top window, so it can't pop some other window by
// mistake.
void KorvanmereItemMakerWindow::ClosePicker(KorvanmereListPickerWindow& picker)
{
    if (UIManager() && UIManager()->TopWindow() == &picker)
        UIManager()->PopWindow();
}

// Removes what the given enchantment had forced from both lists, since a forced one may sit in the
// list opposite its parent.
void KorvanmereItemMakerWindow::RemoveForcedOf(const EnchantmentSettings& removed)
{
    const int32_t hash = removed.GetHashCode();
    powersList->RemoveForcedEnchantments(hash);
    sideEffectsList->RemoveForcedEnchantments(hash);
    Refresh();
}

// ---------------------------------------------------------------- naming and enchanting

void KorvanmereItemMakerWindow::NameButton_OnMouseClick()
{
    PlayClick();
    // The box starts with the current label text. Confirming it changes just the label; the item
    // is renamed when it is enchanted.
    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), Self());
    box->SetTextBoxLabel(InternalText("enterNewName"));
    box->TextBox().SetText(itemNameLabel->Text());
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& name) { SetItemName(name); })
        .Release();
    box->Show();
}

void KorvanmereItemMakerWindow::SetItemName(const std::string& name) { itemNameLabel->SetText(name); }

// Checks for an item, at least one enchantment, enough gold and enough power, in that order, and
// stops with a message at the first that fails. Payment and changes to the item come after the
// last check.
void KorvanmereItemMakerWindow::EnchantButton_OnMouseClick()
{
    PlayClick();
    PlayerEntity* player = Player();
    if (!player)
        return;
    if (!selectedItem)
    {
        KorvanmereUI::MessageBox(noItemId);
        return;
    }
    if (powersList->EnchantmentCount() == 0 && sideEffectsList->EnchantmentCount() == 0)
    {
        KorvanmereUI::MessageBox(InternalText("noEnchantments"));
        return;
    }
    const int32_t goldCost = GetTotalGoldCost();
    if (player->GetGoldAmount() < goldCost)
    {
        KorvanmereUI::MessageBox(notEnoughGoldId);
        return;
    }
    // A cost equal to the item's power passes: 450 of 450 is accepted, 451 is not.
    if (FormulaHelper::GetItemEnchantmentPower(selectedItem.get()) < GetTotalEnchantmentCost())
    {
        KorvanmereUI::MessageBox(notEnoughPowerId);
        return;
    }
    player->DeductGoldAmount(goldCost);
    KorvanmereUI::MessageBox(itemEnchantedId);
    // One piece is split off a stack, so the rest of the stack stays unenchanted.
    ItemPtr item = selectedItem->IsAStack() ? player->Items().SplitStack(selectedItem, 1) : selectedItem;
    // Powers come first and side effects after them, joined into the single list the item takes.
    std::vector<EnchantmentSettings> enchantments = powersList->GetEnchantments();
    for (const EnchantmentSettings& sideEffect : sideEffectsList->GetEnchantments())
        enchantments.push_back(sideEffect);
    item->SetEnchantments(enchantments, player);
    // The label holds the item's short name unless the player typed another. An emptied label
    // leaves the item's name as it was.
    if (!itemNameLabel->Text().empty())
        item->RenameItem(itemNameLabel->Text());
    ServicePopupSupport::Play(SoundClips::MakeItem);
    // Comes last because it drops the selection and blanks the name label, both read above. Its
    // refresh also shows the gold left after paying.
    ClearSelectedItem();
}

void KorvanmereItemMakerWindow::ExitButton_OnMouseClick()
{
    PlayClick();
    CloseWindow();
}

} // namespace km
