/*
 * Lists the player's potions and cast-when-used items and uses the one picked.
 * UpdateUsableMagicItems must run before the window is pushed, because the push only copies the
 * names of the items already gathered into the list box. List box rows and magicUseItems share the
 * same order, which lets ItemPicked turn a row index straight into an item. Popping the window
 * empties the gathered items, so each opening needs a new count.
 */
#include "windows/character/sheet/KorvanmereUseMagicItemWindow.h"

#include "player/InputManager.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "rules/records/EffectTypes.h"
#include "sound/SoundClips.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/InventoryServices.h"

#include <algorithm>

namespace km {

KorvanmereUseMagicItemWindow::KorvanmereUseMagicItemWindow(IUserInterfaceManager* uiManager,
                                                           std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereListPickerWindow(uiManager, std::move(previous), nullptr, 0)
{
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    // The window does its own closing in Update, where the back control and the toggle key follow
    // the same press-then-release rule.
    SetAllowCancel(false);
}

KorvanmereUseMagicItemWindow::~KorvanmereUseMagicItemWindow() = default;

int32_t KorvanmereUseMagicItemWindow::UpdateUsableMagicItems()
{
    magicUseItems.clear();
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return 0;
    ItemCollection& items = player->Items();
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        const ItemPtr item = items.GetItemAt(i);
        if (!item)
            continue;
        const auto& legacy = item->LegacyEnchantments();
        // An enchanted item that has this list is judged by it alone; the potion test is reached
        // only by items that are not enchanted or have no such list.
        if (item->IsEnchanted() && legacy)
        {
            // One matching enchantment is enough, and any_of stops there, so an item with several
            // is still listed once.
            if (std::any_of(legacy->begin(), legacy->end(), [](const KorvanmereEnchantment& e) {
                    return e.type == EnchantmentTypes::CastWhenUsed;
                }))
                magicUseItems.push_back(item);
        }
        else if (item->IsPotion())
            magicUseItems.push_back(item);
    }
    return static_cast<int32_t>(magicUseItems.size());
}

void KorvanmereUseMagicItemWindow::Setup()
{
    KorvanmereListPickerWindow::Setup();
    OnItemPicked().Add([this](int32_t index, const std::string&) { ItemPicked(index); }).Release();
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::UseMagicItem);
    // Fills the box for the first opening, since OnPush skips the refill until setup is done.
    Refresh();
}

void KorvanmereUseMagicItemWindow::Refresh()
{
    ListBox().ClearItems();
    for (const ItemPtr& item : magicUseItems)
        ListBox().AddItem(item->LongName());
}

void KorvanmereUseMagicItemWindow::OnPush()
{
    KorvanmereListPickerWindow::OnPush();
    isCloseWindowDeferred = false;
    // Read again at each push, so a key rebound since the last opening also closes the window.
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::UseMagicItem);
    if (IsSetup())
        Refresh();
}

void KorvanmereUseMagicItemWindow::OnPop()
{
    KorvanmereListPickerWindow::OnPop();
    magicUseItems.clear();
}

void KorvanmereUseMagicItemWindow::Update()
{
    KorvanmereListPickerWindow::Update();
    if (!InputManager::HasInstance())
        return;
    InputManager& input = *InputManager::Instance();
    // A binding of 0 means no key and is not polled. The press only arms the flag and the release
    // closes, so the release of the key press that opened the window does nothing here.
    if ((toggleClosedBinding != 0 && input.GetKeyDown(toggleClosedBinding, true)) || input.GetBackButtonDown())
        isCloseWindowDeferred = true;
    else if (((toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true)) || input.GetBackButtonUp()) &&
             isCloseWindowDeferred)
    {
        isCloseWindowDeferred = false;
        CloseWindow();
    }
}

void KorvanmereUseMagicItemWindow::ItemPicked(int32_t index)
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
    // Guards the lookup below against an index outside the gathered items; such a pick leaves the
    // window open.
    if (index < 0 || index >= static_cast<int32_t>(magicUseItems.size()))
        return;
    // Held by value on purpose: closing can lead to OnPop, which clears magicUseItems, and a
    // reference into it would then dangle.
    const ItemPtr item = magicUseItems[static_cast<size_t>(index)];
    CloseWindow();
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return;
    if (item->IsPotion())
    {
        if (InventoryServices::DrinkPotion)
            InventoryServices::DrinkPotion(*player, *item);
        // Takes one potion off the player's collection, not off magicUseItems, which is rebuilt by
        // the next count.
        player->Items().RemoveOne(item.get());
    }
    else if (item->IsEnchanted() && RulesServices::DoItemEnchantmentPayloads)
        RulesServices::DoItemEnchantmentPayloads(*player, EnchantmentPayloadFlags::Used, *item, &player->Items(), 0);
}

} // namespace km
