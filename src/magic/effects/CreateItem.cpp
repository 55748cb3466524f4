/*
 * Shows the player a list of items when the effect starts and puts the chosen one into the pack
 * with an expiry time. Start calls PromptPlayer, which pushes the picker; the pick comes back
 * later through ItemPicker_OnItemPicked, which builds the item, closes the list and ends the
 * effect. Row number, enum value and the tables below share one order, and the arithmetic in
 * MakeSelection depends on it. The last picked row is static, so it carries over from one cast to
 * the next.
 */
#include "magic/effects/CreateItem.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereListPickerWindow.h"

#include <array>

namespace km {

namespace {

// The order must match CreateItemSelection, because a picked row number is cast straight to that
// enum. With too few entries the array would still compile and end in null pointers.
constexpr std::array<const char*, CreateItem::selectionCount> selectionKeys{
    "LeatherCuirass",   "LeatherGauntlets",   "LeatherGreaves",      "LeatherLeftPauldron", "LeatherRightPauldron",
    "LeatherHelm",      "LeatherBoots",       "ChainCuirass",        "ChainGauntlets",      "ChainGreaves",
    "ChainLeftPauldron", "ChainRightPauldron", "ChainHelm",          "ChainBoots",          "SteelCuirass",
    "SteelGauntlets",   "SteelGreaves",       "SteelLeftPauldron",   "SteelRightPauldron",  "SteelHelm",
    "SteelBoots",       "SteelBuckler",       "SteelDagger",         "SteelLongsword",      "SteelStaff",
    "ShortBow",         "Arrows",             "SteelBattleAxe",      "Robes"};

// The armour pieces of each material, in selection order.
constexpr std::array<Armor, 7> armourPieces{Armor::Cuirass,        Armor::Gauntlets, Armor::Greaves, Armor::Left_Pauldron,
                                            Armor::Right_Pauldron, Armor::Helm,      Armor::Boots};
// Indexed by selection minus firstWeapon, so the order follows the enum from SteelDagger (22) to
// SteelBattleAxe (27): the axe is entry 27 - 22 = 5.
constexpr std::array<Weapons, 6> weapons{Weapons::Dagger,    Weapons::Longsword, Weapons::Staff,
                                         Weapons::Short_Bow, Weapons::Arrow,     Weapons::Battle_Axe};

constexpr int32_t firstWeapon = static_cast<int32_t>(CreateItem::CreateItemSelection::SteelDagger);
constexpr int32_t buckler = static_cast<int32_t>(CreateItem::CreateItemSelection::SteelBuckler);
constexpr int32_t robes = static_cast<int32_t>(CreateItem::CreateItemSelection::Robes);

// Splits the row numbers into ranges: 0 to 20 are armour, 21 the buckler, 22 to 27 weapons and 28
// the robes; anything else gives null. The tests run in ascending order, and each relies on the
// earlier ones having returned.
ItemPtr MakeSelection(int32_t selection, Genders gender, Races race)
{
    if (selection < 0)
        return nullptr;
    if (selection < buckler)
    {
        constexpr std::array<ArmorMaterialTypes, 3> materials{ArmorMaterialTypes::Leather, ArmorMaterialTypes::Chain,
                                                              ArmorMaterialTypes::Steel};
        // Each material takes seven rows in a row, so the remainder names the piece and the
        // quotient the material. Row 9 gives 9 % 7 = 2 (greaves) and 9 / 7 = 1 (chain), which is
        // ChainGreaves.
        const auto piece = static_cast<size_t>(selection) % armourPieces.size();
        const auto material = static_cast<size_t>(selection) / armourPieces.size();
        return ItemBuilder::CreateArmor(gender, race, armourPieces[piece], materials[material], -1);
    }
    if (selection == buckler)
        return ItemBuilder::CreateArmor(gender, race, Armor::Buckler, ArmorMaterialTypes::Steel, -1);
    if (selection < robes)
        return ItemBuilder::CreateWeapon(weapons[static_cast<size_t>(selection - firstWeapon)],
                                         WeaponMaterialTypes::Steel);
    if (selection == robes)
        return gender == Genders::Female
                   ? ItemBuilder::CreateWomensClothing(WomensClothing::Plain_robes, race, -1, DyeColors::Blue)
                   : ItemBuilder::CreateMensClothing(MensClothing::Plain_robes, race, -1, DyeColors::Blue);
    return nullptr;
}

} // namespace

// An index outside 0 to 28 gives an empty string, not null.
const char* CreateItem::SelectionKey(int32_t selection)
{
    return selection >= 0 && selection < selectionCount ? selectionKeys[static_cast<size_t>(selection)] : "";
}

CreateItem::~CreateItem() = default;

void CreateItem::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(2, 255), true, false, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
    properties.DurationCosts = MakeEffectCosts(60, 120);
}

void CreateItem::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    // The base start comes first because PromptPlayer reads the manager member, not the argument
    // passed in here.
    BaseEntityEffect::Start(newManager, newCaster);
    PromptPlayer();
}

// Built here rather than with the effect: templates and enemies' effects
// never offer it.
void CreateItem::PromptPlayer()
{
    // Without a UI, or on an entity that is not the player, no picker is made and nothing is
    // summoned.
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root || !manager || !manager->IsPlayerEntity())
        return;
    UserInterfaceManager& windows = root->UserInterfaceManager();
    itemPicker = std::make_shared<KorvanmereListPickerWindow>(&windows, windows.TopWindowPtr());
    // The pick handler is where the item is added and the effect ended, so the list has to be left
    // by picking a row.
    itemPicker->SetAllowCancel(false);
    km::ListBox& list = itemPicker->ListBox();
    for (const char* key : selectionKeys)
        list.AddItem(LocalizedText(key));
    list.SelectIndex(lastSelectedIndex);
    list.ScrollToSelected();
    // The handler holds a bare pointer to this effect, so the effect must outlive the connection.
    // It is attached before the window is pushed, so that no pick can go unheard.
    pickedConnection = itemPicker->OnItemPicked().Add(
        [this](int32_t index, const std::string& text) { ItemPicker_OnItemPicked(index, text); });
    windows.PushWindow(itemPicker);
}

void CreateItem::ItemPicker_OnItemPicked(int32_t index, const std::string& /*itemString*/)
{
    // Remembered before the item is built, so the row is kept even if no item comes of it.
    lastSelectedIndex = index;
    // The item is made while the effect still runs, since its expiry is worked out from the rounds
    // remaining; End comes last.
    if (ItemPtr item = CreateTempItem(static_cast<CreateItemSelection>(index)))
        if (PlayerEntity* player = PlayerEntity::Current())
            player->Items().AddItem(item, ItemCollection::AddPosition::Back);
    pickedConnection.Disconnect();
    // The picker stays held by the effect: it is still raising this event.
    itemPicker->CloseWindow();
    End();
}

ItemPtr CreateItem::CreateTempItem(CreateItemSelection selection) const
{
    const PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return nullptr;
    // Gender matters only for the robes here, where it chooses between the two clothing builders,
    // but it is passed on for armour as well.
    ItemPtr item = MakeSelection(static_cast<int32_t>(selection), player->Gender(), player->Race());
    // One remaining round counts as one classic minute: at minute 1000 with 5 rounds left the item
    // expires at 1005. A negative round count is raised to 0 first, as the cast to unsigned would
    // otherwise turn it into a huge number.
    if (item)
        item->timeForItemToDisappear =
            AfflictionSupport::ClassicMinuteNow() + static_cast<uint32_t>(std::max(0, RoundsRemaining()));
    return item;
}

} // namespace km
