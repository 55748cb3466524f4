// The inventory window's construction, pictures and controls.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/InventoryWindowSupport.h"

#include "classic_data/images/KMSize.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/gui/GuiEvent.h"
#include "player/InputManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "engine/render/Texture2D.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowType.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/elements/ItemPictures.h"
#include "windows/character/inventory/PaperDoll.h"

#include <stdexcept>

namespace km {

using InventoryWindowSupport::DropIcons;
using InventoryWindowSupport::InternalText;

namespace {

// Builds the inventory screen: reads its pictures, creates its controls, connects them to the
// window's operations and fills the accessory slots. The constructor makes only the texts, the
// paper doll and the new-game connection; Setup does the rest in a fixed order, pictures first,
// then controls, then the first tab, mode and item lists. Handlers call back into the window,
// mostly through virtual methods, so a derived window changes what a click does without wiring the
// controls again. The member itemInfoPanel links the steps: whether it exists decides if hover
// handlers are attached at all.
const KMSize nativeSize(320, 200);


// Slot i of the twelve accessory buttons.
constexpr std::array<EquipSlots, KorvanmereInventoryWindow::accessoryCount> accessorySlots{
    EquipSlots::Amulet0, EquipSlots::Amulet1, EquipSlots::Bracelet0, EquipSlots::Bracelet1,
    EquipSlots::Ring0,   EquipSlots::Ring1,   EquipSlots::Bracer0,   EquipSlots::Bracer1,
    EquipSlots::Mark0,   EquipSlots::Mark1,   EquipSlots::Crystal0,  EquipSlots::Crystal1,
};

} // namespace

KorvanmereInventoryWindow::KorvanmereInventoryWindow(IUserInterfaceManager* uiManager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous), 320, 200)
{
    kgSrc = InternalText("kgSrc");
    kgRep = InternalText("kgRep");
    damSrc = InternalText("damSrc");
    damRep = InternalText("damRep");
    arSrc = InternalText("arSrc");
    arRep = InternalText("arRep");
    goldAmount = InternalText("goldAmount");
    goldWeight = InternalText("goldWeight");
    wagonFullGold = InternalText("wagonFullGold");
    // Made here rather than in Setup, so GetPaperDoll returns a doll as soon as the window is
    // constructed. SetupPaperdoll later adds this same object to the native panel.
    paperDoll = std::make_shared<PaperDoll>(true);
    // The callback captures this, and the event belongs to the game start rather than to a control
    // of this window. The connection is therefore kept in a member, where the control handlers
    // below call Release on theirs.
    newGameConnection = StartGameBehaviour::OnNewGame().Add([this] { StartGameBehaviour_OnNewGame(); });
    SetAllowCancel(false);
}

KorvanmereInventoryWindow::~KorvanmereInventoryWindow() = default;

// Yields null in two cases: there is no UI root, or the persistent inventory window is absent or
// of an unrelated class. An instance of a derived window passes the cast too, so callers may
// receive one.
std::shared_ptr<KorvanmereInventoryWindow> KorvanmereInventoryWindow::FromRoot()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    return root ? std::dynamic_pointer_cast<KorvanmereInventoryWindow>(root->GetPersistentWindow(UIWindowType::Inventory))
                : nullptr;
}

// May return null when there is no current player, so callers must test the result. The pointer is
// also stored in playerEntity, which is only as fresh as the last call.
PlayerEntity* KorvanmereInventoryWindow::GetPlayerEntity()
{
    // Asked each time: a new game or a load may bring another entity.
    playerEntity = PlayerEntity::Current();
    return playerEntity;
}

// Goes through GetPlayerEntity, so it also refreshes playerEntity. The result points into the
// player's own collection: it is not a copy, and it is null without a player.
ItemCollection* KorvanmereInventoryWindow::PlayerItems()
{
    PlayerEntity* player = GetPlayerEntity();
    return player ? &player->Items() : nullptr;
}

// Does nothing without a UI root, so click handlers can call it unconditionally.
void KorvanmereInventoryWindow::PlayClick()
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
}

// Fills the texture members that the later steps read. It must run before any of them: Setup uses
// baseTexture on the next lines, and the scrollers and accessory buttons show magicAnimation.
void KorvanmereInventoryWindow::LoadTextures()
{
    baseTexture = ImageReader::GetTexture(baseTextureName);
    goldTexture = ImageReader::GetTexture(goldTextureName);
    // Both sheets are required, because every tab and mode picture is cut from the pair. Throwing
    // here stops Setup before a control is made.
    if (!baseTexture || !goldTexture)
        throw std::runtime_error("KorvanmereInventoryWindow: Could not load native texture.");
    // Cuts the same rectangle from both sheets: the base sheet gives the unselected look, the gold
    // sheet the selected one. Rectangles are in 320 x 200 units, and nativeSize tells the reader
    // so. The button is later placed at that same rectangle, so a derived window that moves one
    // must do it before this runs, and moves the cut-out with it.
    const auto cut = [this](const Rect& rect) {
        return ButtonTextures{ImageReader::GetSubTexture(baseTexture, rect, nativeSize),
                              ImageReader::GetSubTexture(goldTexture, rect, nativeSize)};
    };
    weaponsAndArmorTextures = cut(weaponsAndArmorRect);
    magicItemsTextures = cut(magicItemsRect);
    clothingAndMiscTextures = cut(clothingAndMiscRect);
    ingredientsTextures = cut(ingredientsRect);
    wagonTextures = cut(wagonButtonRect);
    infoTextures = cut(infoButtonRect);
    equipTextures = cut(equipButtonRect);
    removeTextures = cut(removeButtonRect);
    useTextures = cut(useButtonRect);
    // This picture is optional, unlike the two sheets. When it is missing infoTexture stays null
    // and the information panel is shown without a background.
    if (const std::shared_ptr<Texture2D> info = ImageReader::GetTexture(infoTextureName))
        infoTexture = ImageReader::GetSubTexture(info, infoCutoutRect, nativeSize);

    // Collects the frames of one record of the animation file. They are copied one by one because
    // a vector of Texture2D pointers does not convert to the vector of Texture pointers the
    // controls take.
    const auto frames = [](int32_t record) {
        std::vector<std::shared_ptr<Texture>> textures;
        const ImageData data = ImageReader::GetImageData(coinsAnimTextureName, record, 0, true, false, true);
        for (const std::shared_ptr<Texture2D>& frame : data.animatedTextures)
            textures.push_back(frame);
        return textures;
    };
    coinsAnimation = frames(6);
    magicAnimation = frames(5);
}

// The order matters. Textures come before the controls that show them, the information panel
// before the controls that test for it, and all controls before the selections and updates at the
// end. Several steps are virtual, so a derived window's versions run here.
void KorvanmereInventoryWindow::Setup()
{
    LoadTextures();
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundTexture(baseTexture);

    SetupPaperdoll();
    // Without this setting itemInfoPanel and its label stay null. SetupActionButtons,
    // SetupItemListScrollers and SetupAccessoryElements check the panel to decide on hover
    // handlers, so it has to be created before them.
    if (KorvanmereCore::Settings().EnableInventoryInfoPanel())
    {
        itemInfoPanel = KorvanmereUI::AddPanel(itemInfoPanelRect, NativePanel());
        SetupItemInfoPanel();
    }
    SetupTargetIconPanels();
    SetupTabPageButtons();
    SetupActionButtons();
    SetupItemListScrollers();
    SetupAccessoryElements();

    SetupExitButton(KorvanmereShortcut::Buttons::InventoryExit);

    SelectTabPage(TabPages::WeaponsAndArmor);
    // With a loot target already set the window opens in Remove mode, otherwise in Equip mode. A
    // caller must therefore set the target before Setup for it to count here.
    SelectActionMode(lootTarget ? ActionModes::Remove : ActionModes::Equip);
    CheckWagonAccess();
    FilterLocalItems();
    FilterRemoteItems();
    // The scrollers are handed the filtered lists, so both filters have to run first.
    localItemListScroller->SetItems(localItemsFiltered);
    remoteItemListScroller->SetItems(remoteItemsFiltered);
    UpdateAccessoryItemsDisplay();
    UpdateLocalTargetIcon();
    UpdateRemoteTargetIcon();
    SetupClosedBinding();
}

// The doll ends up shared: the window holds one reference and the native panel's components
// another. Left, right and middle clicks go to separate virtual methods, each given only the
// clicked point.
void KorvanmereInventoryWindow::SetupPaperdoll()
{
    NativePanel()->Components().Add(paperDoll);
    paperDoll->SetPosition(Vector2(49.0f, 13.0f));
    paperDoll->OnMouseMove.Add([this](int32_t x, int32_t y) { PaperDoll_OnMouseMove(x, y); }).Release();
    paperDoll->OnMouseClick.Add([this](BaseScreenComponent*, Vector2 p) { PaperDoll_OnLeftMouseClick(p); }).Release();
    paperDoll->OnRightMouseClick.Add([this](BaseScreenComponent*, Vector2 p) {
        PaperDoll_OnRightMouseClick(p);
    }).Release();
    paperDoll->OnMiddleMouseClick.Add([this](BaseScreenComponent*, Vector2 p) {
        PaperDoll_OnMiddleMouseClick(p);
    }).Release();
    paperDoll->SetToolTip(DefaultToolTip());
    paperDoll->Refresh(GetPlayerEntity());
}

// Requires itemInfoPanel to exist; Setup calls it only right after creating the panel.
void KorvanmereInventoryWindow::SetupItemInfoPanel()
{
    if (infoTexture)
        itemInfoPanel->SetBackgroundTexture(infoTexture);
    itemInfoPanelLabel = std::make_shared<MultiFormatTextLabel>();
    itemInfoPanelLabel->SetPosition(Vector2(itemInfoMargin, 0.0f));
    itemInfoPanelLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    itemInfoPanelLabel->SetMinTextureDimTextLabel(16);
    itemInfoPanelLabel->SetTextScale(itemInfoTextScale);
    // Wrapped within the panel, a margin on either side.
    itemInfoPanelLabel->SetMaxTextWidth(static_cast<int32_t>(itemInfoPanelRect.width - 2.0f * itemInfoMargin));
    // With the default rectangle, 37 wide, and a margin of 2 on each side, the width set above is
    // 37 - 4 = 33 units.
    itemInfoPanelLabel->SetWrapText(true);
    itemInfoPanelLabel->SetWrapWords(true);
    itemInfoPanelLabel->SetExtraLeading(itemInfoLeading);
    itemInfoPanelLabel->SetTextColor(KorvanmereUI::KorvanmereInfoPanelTextColor);
    itemInfoPanelLabel->SetShadowPosition(Vector2(0.5f, 0.5f));
    itemInfoPanelLabel->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
    itemInfoPanel->Components().Add(itemInfoPanelLabel);
}

void KorvanmereInventoryWindow::SetupTargetIconPanels()
{
    // Makes one icon panel with its caption. The panel is returned, while the label comes back
    // through the reference parameter, so each call fills two members.
    const auto iconPanel = [this](const Rect& rect, std::shared_ptr<TextLabel>& label) {
        std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(rect, NativePanel());
        panel->SetBackgroundTextureLayout(BackgroundLayout::ScaleToFit);
        label = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(1.0f, 2.0f), panel.get());
        label->SetTextColor(KorvanmereUI::KorvanmereCoreDefaultToolTipTextColor);
        return panel;
    };
    localTargetIconPanel = iconPanel(localTargetIconRect, localTargetIconLabel);
    remoteTargetIconPanel = iconPanel(remoteTargetIconRect, remoteTargetIconLabel);
    // Only the remote panel reacts to clicks, since it is the one that shows the drop pile's
    // picture: left steps forward, right steps back, middle moves to the next archive.
    remoteTargetIconPanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { DropIconNext(); }).Release();
    remoteTargetIconPanel->OnRightMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        DropIconPrevious();
    }).Release();
    remoteTargetIconPanel->OnMiddleMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        DropIconNextArchive();
    }).Release();
}

void KorvanmereInventoryWindow::SetupTabPageButtons()
{
    using B = KorvanmereShortcut::Buttons;
    // The handler outlives this helper, so it captures page by value; a reference would dangle
    // once Setup moves on. A hotkey is set on the same button, and the tab change happens before
    // the sound.
    const auto tab = [this](const Rect& rect, TabPages page, B shortcut) {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, NativePanel());
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
        button->OnMouseClick.Add([this, page](BaseScreenComponent*, Vector2) {
            SelectTabPage(page);
            PlayClick();
        }).Release();
        return button;
    };
    weaponsAndArmorButton = tab(weaponsAndArmorRect, TabPages::WeaponsAndArmor, B::InventoryWeapons);
    magicItemsButton = tab(magicItemsRect, TabPages::MagicItems, B::InventoryMagic);
    clothingAndMiscButton = tab(clothingAndMiscRect, TabPages::ClothingAndMisc, B::InventoryClothing);
    ingredientsButton = tab(ingredientsRect, TabPages::Ingredients, B::InventoryIngredients);
}

void KorvanmereInventoryWindow::SetupActionButtons()
{
    using B = KorvanmereShortcut::Buttons;
    // Shared recipe for the action buttons. The action is moved into the click handler, which then
    // owns it, and playing the click sound is left to each action.
    const auto button = [this](const Rect& rect, B shortcut, std::function<void()> action) {
        std::shared_ptr<Button> made = KorvanmereUI::AddButton(rect, NativePanel());
        made->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
        made->OnMouseClick.Add([action = std::move(action)](BaseScreenComponent*, Vector2) { action(); }).Release();
        return made;
    };
    // Returns the action for a mode button. The chosen mode is copied into the inner function
    // because that runs long after this call has returned.
    const auto mode = [this](ActionModes chosen) {
        return [this, chosen] {
            SelectActionMode(chosen);
            PlayClick();
        };
    };
    wagonButton = button(wagonButtonRect, B::InventoryWagon, [this] {
        // Without a game manager, or without its enter-exit object, the player counts as being
        // outside a dungeon.
        PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
        const bool inDungeon = enterExit && enterExit->IsPlayerInsideDungeon();
        // Outside a dungeon owning a wagon is enough; inside, allowDungeonWagonAccess must be set
        // as well. An allowed click toggles between the wagon and the previous view. A refused one
        // explains itself: an owner can only be refused inside a dungeon and is told the exit is
        // too far, anyone else that there is no wagon.
        if (OwnsWagon() && (!inDungeon || allowDungeonWagonAccess))
            ShowWagon(!usingWagon);
        else
            KorvanmereUI::MessageBox(InternalText(OwnsWagon() ? "exitTooFar" : "noWagon"));
        PlayClick();
    });
    infoButton = button(infoButtonRect, B::InventoryInfo, mode(ActionModes::Info));
    equipButton = button(equipButtonRect, B::InventoryEquip, mode(ActionModes::Equip));
    removeButton = button(removeButtonRect, B::InventoryRemove, mode(ActionModes::Remove));
    useButton = button(useButtonRect, B::InventoryUse, mode(ActionModes::Use));
    goldButton = button(goldButtonRect, B::InventoryGold, [this] { GoldButton_OnMouseClick(); });
    if (itemInfoPanel)
        goldButton->OnMouseEnter.Add([this](BaseScreenComponent*) { GoldButton_OnMouseEnter(); }).Release();
}

void KorvanmereInventoryWindow::SetupItemListScrollers()
{
    // Builds either list in the same way, so the two differ only in rectangle and in the handlers
    // attached afterwards.
    const auto scroller = [this](const Rect& rect) {
        auto made = std::make_shared<ItemListScroller>(DefaultToolTip(), false);
        made->SetPosition(Vector2(rect.x, rect.y));
        made->SetSize(Vector2(rect.width, rect.height));
        NativePanel()->Components().Add(made);
        made->SetBackgroundColourHandler([this](const ItemPtr& item) { return ItemBackgroundColourHandler(item); });
        // The item may be null, so it is tested before its enchantment. An empty vector means no
        // animation is drawn over the item.
        made->SetForegroundAnimationHandler([this](const ItemPtr& item) {
            return item && item->IsEnchanted() ? magicAnimation : std::vector<std::shared_ptr<Texture>>{};
        });
        made->SetForegroundAnimationDelay(magicAnimationDelay);
        return made;
    };
    localItemListScroller = scroller(localItemListScrollerRect);
    remoteItemListScroller = scroller(remoteItemListScrollerRect);
    // Left clicks act in the selected mode, right clicks in the right-click
    // mode, middle clicks cycle the item's variant; the list's own click
    // handler decides what the mode does there.
    const auto clicks = [this](ItemListScroller& list,
                               void (KorvanmereInventoryWindow::*click)(const ItemPtr&, ActionModes)) {
        // selectedActionMode is read when the click happens, not when the handler is made, so a
        // mode chosen later takes effect without rewiring.
        list.OnItemClick.Add([this, click](const ItemPtr& item) { (this->*click)(item, selectedActionMode); }).Release();
        list.OnItemRightClick.Add([this, click](const ItemPtr& item) {
            (this->*click)(item, GetActionModeRightClick());
        }).Release();
        // Only this handler filters out a null item itself; left and right clicks pass the item on
        // as it comes, leaving that check to the click methods.
        list.OnItemMiddleClick.Add([this](const ItemPtr& item) {
            if (item)
                NextVariant(item);
        }).Release();
    };
    // These pointers name virtual methods, so the calls made through them still reach a derived
    // window's override.
    clicks(*localItemListScroller, &KorvanmereInventoryWindow::LocalItemListScroller_OnItemClick);
    clicks(*remoteItemListScroller, &KorvanmereInventoryWindow::RemoteItemListScroller_OnItemClick);
    if (itemInfoPanel)
    {
        localItemListScroller->OnItemHover.Add([this](const ItemPtr& item) {
            LocalItemListScroller_OnHover(item);
        }).Release();
        remoteItemListScroller->OnItemHover.Add([this](const ItemPtr& item) {
            RemoteItemListScroller_OnHover(item);
        }).Release();
    }
}

// The shortcut is a parameter so that another window built on this one can reuse the button with
// its own key.
void KorvanmereInventoryWindow::SetupExitButton(KorvanmereShortcut::Buttons shortcut)
{
    exitButton = KorvanmereUI::AddButton(exitButtonRect, NativePanel());
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        PlayClick();
        CloseWindow();
    }).Release();
    // From the keyboard the key going down marks the close, the key coming
    // up closes.
    KorvanmereUI::ActOnKeyRelease(
        *exitButton, isCloseWindowDeferred, [this] { PlayClick(); }, [this] { CloseWindow(); });
}

void KorvanmereInventoryWindow::SetupAccessoryElements()
{
    for (int32_t i = 0; i < accessoryCount; ++i)
    {
        // Even indices form the left column and odd ones the right; each pair moves down 31 units.
        // Index 5, Ring1, lands at x = 24 and y = 11 + 31 * 2 = 73. The last row starts at 166 and
        // ends at 186, inside the 200 units of height, and the right column ends at 45, short of
        // the doll at 49.
        const float x = i % 2 == 0 ? 1.0f : 24.0f;
        const float y = 11.0f + 31.0f * static_cast<float>(i / 2);
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(Rect(x, y, 21.0f, 20.0f), NativePanel());
        button->SetMargins(Margins::All, accessoryButtonMarginSize);
        button->SetToolTip(DefaultToolTip());
        button->SetAnimationDelayInSeconds(magicAnimationDelay);
        button->SetTag(static_cast<int32_t>(accessorySlots[static_cast<size_t>(i)]));
        // The handlers capture this slot value, not the loop index, so they stay independent of
        // the order of the buttons.
        const int32_t slot = static_cast<int32_t>(accessorySlots[static_cast<size_t>(i)]);
        button->OnMouseClick.Add([this, slot](BaseScreenComponent*, Vector2) {
            AccessoryItemsButton_OnLeftMouseClick(slot);
        }).Release();
        button->OnRightMouseClick.Add([this, slot](BaseScreenComponent*, Vector2) {
            AccessoryItemsButton_OnRightMouseClick(slot);
        }).Release();
        if (itemInfoPanel)
            button->OnMouseEnter.Add([this, slot](BaseScreenComponent*) {
                AccessoryItemsButton_OnMouseEnter(slot);
            }).Release();
        // The icon is a child of the button and scales to fit it, but the limit of 1 below keeps
        // small pictures at their own size instead of enlarging them.
        std::shared_ptr<Panel> icon = KorvanmereUI::AddPanel(button.get(), AutoSizeModes::ScaleToFit);
        icon->SetHorizontalAlignment(HorizontalAlignment::Center);
        icon->SetVerticalAlignment(VerticalAlignment::Middle);
        icon->SetMaxAutoScale(1.0f);
        accessoryButtons[static_cast<size_t>(i)] = button;
        accessoryIconPanels[static_cast<size_t>(i)] = icon;
    }
}

// Without an input manager the binding keeps its current value, initially 0. It is a copy, so it
// does not follow a later key change by itself.
void KorvanmereInventoryWindow::SetupClosedBinding()
{
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::Inventory);
}

void KorvanmereInventoryWindow::UpdateAccessoryItemsDisplay()
{
    PlayerEntity* player = GetPlayerEntity();
    // The first button stands for all twelve, as SetupAccessoryElements fills the array in one
    // loop. Before Setup the call therefore does nothing. Without a player it also returns early
    // and leaves the pictures as they were.
    if (!player || !accessoryButtons[0])
        return;
    for (int32_t i = 0; i < accessoryCount; ++i)
    {
        Button& button = *accessoryButtons[static_cast<size_t>(i)];
        Panel& icon = *accessoryIconPanels[static_cast<size_t>(i)];
        const ItemPtr item = player->ItemEquipTable().GetItem(accessorySlots[static_cast<size_t>(i)]);
        if (!item)
        {
            // An empty slot has to be cleared explicitly; otherwise the picture, tooltip and glow
            // of an item just taken off would remain.
            icon.SetBackgroundTexture(nullptr);
            button.SetToolTipText(std::string());
            button.SetAnimatedBackgroundTextures({});
            continue;
        }
        const ImageData image = InventoryPictureOrNone(*item);
        icon.SetBackgroundTexture(image.texture);
        // The size stated by the image data wins, and the texture's own size is the fallback. With
        // neither, the icon keeps the size it had, which does not show because there is no
        // texture.
        if (image.width > 0 && image.height > 0)
            icon.SetSize(Vector2(static_cast<float>(image.width), static_cast<float>(image.height)));
        else if (image.texture)
            icon.SetSize(Vector2(static_cast<float>(image.texture->width()), static_cast<float>(image.texture->height())));
        button.SetToolTipText(item->LongName());
        // An item without enchantment gets an empty list, which also removes the animation left by
        // an enchanted item worn there before.
        button.SetAnimatedBackgroundTextures(item->IsEnchanted() ? magicAnimation
                                                                 : std::vector<std::shared_ptr<Texture>>{});
    }
}

} // namespace km
